/*
 * Stands in for the user and the screen in GUI tests. Input helpers build Qt events and send them
 * at once to the Qt widget behind a VgmWidget; picture helpers grab that widget and read or save
 * the image. Keys and focus changes go to the focus target if there is one, the mouse and pixel
 * reads to a scroll area's viewport. Those taking a widget or window do nothing, or return an
 * empty result, when its Qt side is gone.
 */
#include "gui_test_support.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <cstdlib>

#include "support/state/test_patience.h"

MemoryModules::MemoryModules(const std::string& text) : file_(Res_OpenMemory(text, "test.res")) {}

MemoryModules::~MemoryModules() { Res_CloseFile(file_); }

bool events_until(const std::function<bool()>& condition) {
  // The condition is tested before any waiting, so one that already holds returns at once.
  return QTest::qWaitFor(condition, static_cast<int>(patience_left().count()));
}

void press_key(VgmWidget* widget, int key, int modifiers, const std::string& text) {
  if (!widget || !widget->qt) return;
  QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
  // The text is what an edit field inserts; with a key code alone it stays empty and no character
  // is typed.
  QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString::fromStdString(text));
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers), QString::fromStdString(text));
  QApplication::sendEvent(target, &release);
}

void activate_window(VgmWidget* widget) {
  if (!widget || !widget->qt) return;
  QWidget* top = widget->qt->window();
  top->activateWindow();
  QApplication::processEvents();
  // Forced only when the platform has not followed the request by now.
  if (QApplication::activeWindow() != top) QApplication::setActiveWindow(top);
}

void type_key(VgmWidget* widget, int key, int modifiers) {
  if (!widget || !widget->qt) return;
  QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
  activate_window(widget);
  // Skipped when the target already has the focus, so that no extra focus events reach it.
  if (QApplication::focusWidget() != target) target->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
}

void send_focus_change(VgmWidget* widget, bool in, int reason) {
  if (!widget || !widget->qt) return;
  QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
  // Only the event is sent: Qt's own focus widget stays as it was.
  QFocusEvent change(in ? QEvent::FocusIn : QEvent::FocusOut, static_cast<Qt::FocusReason>(reason));
  QApplication::sendEvent(target, &change);
}

void click_at(VgmWidget* widget, int x, int y, int modifiers) {
  if (!widget || !widget->qt) return;
  QWidget* target = widget->qt;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
  QPointF point(x, y);
  QMouseEvent press(QEvent::MouseButtonPress, point, target->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                    Qt::KeyboardModifiers(modifiers));
  QApplication::sendEvent(target, &press);
  // The last button argument is the state after the event, so a release has none held where the
  // press has the left one.
  QMouseEvent release(QEvent::MouseButtonRelease, point, target->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                      Qt::KeyboardModifiers(modifiers));
  QApplication::sendEvent(target, &release);
}

void wheel_down(VgmWidget* widget, int notches) {
  if (!widget || !widget->qt) return;
  QWidget* target = widget->qt;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
  const QPointF point(target->width() / 2.0, target->height() / 2.0);
  for (int i = 0; i < notches; ++i) {
    // One notch is -120, and three notches are three events, not one of -360, so handlers run once
    // a notch.
    QWheelEvent wheel(point, target->mapToGlobal(point), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
  }
}

unsigned pixel_at(VgmWidget* widget, int x, int y) {
  if (!widget || !widget->qt) return 0;
  QWidget* target = widget->qt;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
  const QImage image = target->grab().toImage();
  if (!image.valid(x, y)) return 0;
  // The mask drops the alpha byte: 0xFF336699 becomes 0x336699. Black gives 0 as well, the same as
  // a point outside.
  return image.pixel(x, y) & 0xFFFFFFu;
}

// A point (x, y) stands at (y - rect.y) * rect.width + (x - rect.x): in a rectangle at 10, 20 that
// is 3 wide, point 11, 21 is number 4. Points outside keep their place as 0, so the numbering
// holds.
std::vector<unsigned> pixels_in(VgmWidget* widget, const VgmRect& rect) {
  std::vector<unsigned> points;
  if (!widget || !widget->qt) return points;
  QWidget* target = widget->qt;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
  const QImage image = target->grab().toImage();
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x)
      points.push_back(image.valid(x, y) ? image.pixel(x, y) & 0xFFFFFFu : 0);
  }
  return points;
}

bool grab_to_png(VgmWidget* window, const std::string& path) {
  if (!window || !window->qt) return false;
  // A window inside the main window's MDI area is grabbed by its subwindow, which brings its frame
  // into the picture.
  QWidget* top =
      window->win && window->win->mdiWindow ? static_cast<QWidget*>(window->win->mdiWindow.data()) : window->qt.data();
  QPixmap picture = top->grab();
  return picture.save(QString::fromStdString(path), "PNG");
}

bool render_test_picture(VgmWidget* window, const std::string& name) {
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  // A variable set to nothing counts as not set.
  const bool keep = folder && *folder;
  const QString dir = keep ? QString::fromLocal8Bit(folder) : QDir::tempPath();
  if (keep) QDir().mkpath(dir);
  const std::string path = (dir + "/" + QString::fromStdString(name) + ".png").toStdString();
  // Pending layout and paint events run first, so the picture shows the window's present state.
  Vgm_ProcessEvents();
  const bool written = grab_to_png(window, path);
  if (!keep) QFile::remove(QString::fromStdString(path));
  return written;
}

void system_close(VgmWidget* window) {
  if (!window || !window->qt) return;
  QWidget* top =
      window->win && window->win->mdiWindow ? static_cast<QWidget*>(window->win->mdiWindow.data()) : window->qt.data();
  // The window gets a close event and may refuse it, so it can still be open afterwards.
  top->close();
}

// No user closes these windows: the fixture that made them does, as the
// program closes its own.
void tear_down_window(VgmWidget* window) { Vgm_CloseWindow(window); }

VgmRect grow_and_measure(VgmWidget* window, int width, int height) {
  VgmRect reach{0, 0, 0, 0};
  if (!window || !window->qt) return reach;
  // As a window manager does it: the size comes after the window has laid
  // itself out.
  QWidget* top = window->qt->window();
  top->resize(width, height);
  // Lets the layout answer the new size before the children are measured.
  QApplication::processEvents();
  QRect united;
  for (const auto& child : window->children) {
    // Only direct children count, in their parent's coordinates; hidden ones would stretch the
    // reach with places nobody sees.
    if (child->qt && child->qt->isVisible()) united = united.united(child->qt->geometry());
  }
  // QRect's right edge is the last pixel inside: a child at x 10, 50 wide, has right 59, and 60 is
  // returned. With no visible child right is -1, which gives 0.
  return VgmRect{united.x(), united.y(), united.right() + 1, united.bottom() + 1};
}

bool modal_run_ended(const VgmWidget* window) {
  return window && window->win && window->win->modalEnded;
}
