// The Qt widgets behind windows: a plain window (dialogs and the windows of
// the MDI container) and the main window with its MDI container. Internal.
#pragma once

#include "toolkit/gui/widget_impl.h"

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;
class QStackedWidget;

class WindowWidget : public QWidget {
 public:
  explicit WindowWidget(QWidget* parent = nullptr) : QWidget(parent) {}
  VgmWidget* owner = nullptr;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
};

class MainWindowWidget : public QMainWindow {
 public:
  MainWindowWidget();
  VgmWidget* owner = nullptr;
  QMdiArea* mdi = nullptr;
  QStackedWidget* menuStack = nullptr;  // the menu bar of the active window

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void subWindowActivated(QMdiSubWindow* sub);
  void give_back_focus(QMdiSubWindow* sub, QWidget* field);
  QPointer<QMdiSubWindow> activeSub_;
};

// The close request of a window: event 205 when the system asks, then 171.
void handle_close_request(VgmWidget* window, QCloseEvent* e);
// Shows the menu bar of the window in the main window (the main window's
// own when the window has none).
void show_menu_bar_for(VgmWidget* window);
