/*
 * Paints a start-up picture into a pixmap and shows it in one centred splash window at a time.
 * Vgm_ShowSplash needs a running QApplication and paints the window at once, without waiting for
 * the event loop; the window stays until Vgm_CloseSplash, and the other calls report on it through
 * one shared guarded pointer.
 */
#include "toolkit/gui/vgm_splash.h"

#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QSplashScreen>

namespace {

// Becomes null by itself when the window is deleted, so each test of it also covers a splash that
// is gone.
QPointer<QSplashScreen> splash;

// Red is the highest of the three bytes: 0x336699 gives 51, 102, 153.
QColor colour(VgmColor c) {
  return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF));
}

QPixmap draw_picture(const VgmSplashPicture& picture) {
  const int w = std::max(160, picture.width);
  const int h = std::max(100, picture.height);
  QPixmap pixmap(w, h);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  const int bandHeight = h * 11 / 20;
  QLinearGradient gradient(0, 0, w, bandHeight);
  gradient.setColorAt(0, colour(picture.band).lighter(115));
  gradient.setColorAt(1, colour(picture.band).darker(125));
  p.fillRect(0, 0, w, bandHeight, gradient);
  p.fillRect(0, bandHeight, w, 4, colour(picture.accent));

  // A rising bar chart at the right of the band: what the program is about.
  const int bars = 5;
  const int barWidth = w / 28;
  const int base = bandHeight - 18;
  for (int i = 0; i < bars; ++i) {
    // Heights rise from 2/6 to 6/6 of half the band. For a band of 165 the first bar is 82 * 2 / 6
    // = 27 high and the last 82.
    int barHeight = (bandHeight / 2) * (i + 2) / (bars + 1);
    QColor c = colour(picture.text);
    c.setAlpha(70 + 30 * i);
    p.fillRect(w - 26 - (bars - i) * (barWidth + 6), base - barHeight, barWidth, barHeight, c);
  }

  QFont titleFont = QApplication::font();
  titleFont.setPixelSize(std::max(18, h / 7));
  titleFont.setBold(true);
  p.setFont(titleFont);
  p.setPen(colour(picture.text));
  // The title sits at the bottom of the band's upper six tenths and the subtitle starts 6 pixels
  // below, so they stay together at any picture size.
  p.drawText(QRect(28, 0, w - 56, bandHeight * 6 / 10), Qt::AlignLeft | Qt::AlignBottom, qt_text(picture.title));

  QFont subtitleFont = QApplication::font();
  subtitleFont.setPixelSize(std::max(11, h / 20));
  p.setFont(subtitleFont);
  p.drawText(QRect(30, bandHeight * 6 / 10 + 6, w * 6 / 10, bandHeight * 4 / 10 - 12),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, qt_text(picture.subtitle));

  QFont footerFont = QApplication::font();
  footerFont.setPixelSize(std::max(10, h / 24));
  p.setFont(footerFont);
  p.setPen(QColor(0x5A, 0x60, 0x6A));
  p.drawText(QRect(30, bandHeight + 4, w - 60, h - bandHeight - 4), Qt::AlignLeft | Qt::AlignVCenter,
             qt_text(picture.footer));

  p.setPen(QColor(0xB0, 0xB6, 0xBE));
  p.setBrush(Qt::NoBrush);
  // An outline one pixel wide reaches one pixel past the given size, hence the - 1 to keep it
  // inside.
  p.drawRect(0, 0, w - 1, h - 1);
  return pixmap;
}

}  // namespace

void Vgm_ShowSplash(const VgmSplashPicture& picture) {
  if (splash || !QApplication::instance()) return;
  QPixmap pixmap = draw_picture(picture);
  splash = new QSplashScreen(pixmap, Qt::WindowStaysOnTopHint);
  int screenWidth = 0, screenHeight = 0;
  Vgm_ScreenSize(&screenWidth, &screenHeight);
  splash->move((screenWidth - pixmap.width()) / 2, (screenHeight - pixmap.height()) / 2);
  splash->show();
  splash->repaint();
  splash->setFocus();
  // Lets the window system show the splash now, while clicks and keys are held back so that none
  // is handled during start-up.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int Vgm_SplashShown() { return splash && splash->isVisible() ? 1 : 0; }

void Vgm_SplashRect(VgmRect* rect) {
  if (!rect) return;
  *rect = VgmRect{};
  if (splash) *rect = {splash->x(), splash->y(), splash->width(), splash->height()};
}

void Vgm_CloseSplash() {
  if (!splash) return;
  splash->close();
  // Deleting clears the guarded pointer, so a later Vgm_ShowSplash can make a new window.
  delete splash.data();
}
