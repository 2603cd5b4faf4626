/*
 * Changes or reads the state of a window's outer Qt widget, which frame_of looks up afresh on each
 * call; for a window that no longer exists, the calls do nothing and the queries answer 0. Changes
 * of state travel the other way: a SizeStateWatcher on the window's own widget passes them on as a
 * toolkit event.
 */
#include "toolkit/gui/vgm_frame.h"

#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/window_widget.h"

#include <QApplication>
#include <QMdiArea>
#include <QPixmap>

namespace {

QWidget* frame_of(const VgmWidget* window) {
  if (!Vgm_WindowExists(window) || !window->qt) return nullptr;
  // A window of the MDI area has its sub-window as frame.
  if (window->win && window->win->mdiWindow) return window->win->mdiWindow.data();
  return window->qt->window();
}

// Turns the window system's state changes into event 172 of the window.
class SizeStateWatcher : public QObject {
 public:
  SizeStateWatcher(VgmWidget* window, QObject* parent) : QObject(parent), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::WindowStateChange && Vgm_WindowExists(window_) && watched == window_->qt.data()) {
      vgm_dispatch(window_, Ev_ComboChosen, nullptr, [] { return 0L; });
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  VgmWidget* window_;
};

}  // namespace

void Vgm_MaximizeWindow(VgmWidget* window) {
  if (QWidget* frame = frame_of(window)) frame->showMaximized();
}

void Vgm_MinimizeWindow(VgmWidget* window) {
  if (QWidget* frame = frame_of(window)) frame->showMinimized();
}

void Vgm_RestoreWindow(VgmWidget* window) {
  if (QWidget* frame = frame_of(window)) frame->showNormal();
}

int Vgm_IsMaximized(const VgmWidget* window) {
  QWidget* frame = frame_of(window);
  // The state is a set of flags: a window minimised while maximised can carry both, so
  // Vgm_IsMinimized may answer 1 as well.
  return frame && (frame->windowState() & Qt::WindowMaximized) ? 1 : 0;
}

int Vgm_IsMinimized(const VgmWidget* window) {
  QWidget* frame = frame_of(window);
  return frame && (frame->windowState() & Qt::WindowMinimized) ? 1 : 0;
}

void Vgm_BringToFront(VgmWidget* window) {
  QWidget* frame = frame_of(window);
  if (!frame) return;
  frame->raise();
  frame->activateWindow();
}

void Vgm_ReportSizeStateChanges(VgmWidget* window) {
  if (!Vgm_WindowExists(window) || !window->qt) return;
  // The widget owns the watcher, which goes with it. Each call adds another one, so call this once
  // per window or a change is reported repeatedly.
  window->qt->installEventFilter(new SizeStateWatcher(window, window->qt));
}

void Vgm_SetProgramIcon(const VgmIcon* icon) {
  if (icon) QApplication::setWindowIcon(qt_icon(icon));
}

void Tkit_MdiSetBackColor(VgmColor color) {
  auto* main = dynamic_cast<MainWindowWidget*>(main_qt_window());
  if (!main) return;
  // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0x336699 gives 51, 102, 153.
  main->mdi->setBackground(QColor(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                                  static_cast<int>(color & 0xFF)));
}

int Vgm_SaveWindowPicture(VgmWidget* window, const char* path) {
  QWidget* frame = frame_of(window);
  if (!frame || !path) return 0;
  // grab() renders the widget itself, so windows lying over it do not appear in the picture.
  return frame->grab().save(QString::fromLocal8Bit(path), "PNG") ? 1 : 0;
}
