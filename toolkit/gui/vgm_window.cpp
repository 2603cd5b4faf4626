#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/vgm_opening.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/window_widget.h"

#include <QApplication>
#include <QPointer>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>
#include <set>

namespace {

VgmModalHook modalHook = nullptr;
VgmWidget* mainWindow = nullptr;
int screenWidth = 0;
int screenHeight = 0;
int look = 7;
int beeps = 0;

// The windows that exist, owned here until they are destroyed.
std::vector<std::unique_ptr<VgmWidget>>& owned_windows() {
  static std::vector<std::unique_ptr<VgmWidget>> windows;
  return windows;
}

std::set<const VgmWidget*>& existing() {
  static std::set<const VgmWidget*> set;
  return set;
}

bool alive(const VgmWidget* w) { return w && existing().count(w) && !w->dead && w->win && !w->win->destroyed; }

void mark_dead(VgmWidget* w) {
  w->dead = true;
  for (auto& child : w->children) mark_dead(child.get());
}

// Keeps a destroyed window's handles readable until events are processed.
class Graveyard : public QObject {
 public:
  std::unique_ptr<VgmWidget> window;
};

// Runs the closing of a window: event 171, whose default handling destroys
// it. Returns true when the window is gone.
bool run_closing(VgmWidget* w) {
  w->win->closeReply = 0;
  std::function<long()> action = [w]() -> long {
    if (!alive(w) || w->win->closeReply == 2) return 0;
    if (w->win->inModalRun && !w->win->modalEnded && !w->win->closingByProgram) {
      // Closed by the system during a modal run, also before its events
      // run (from the modal hook): the run ends, and whoever ran it closes
      // the window.
      Vgm_EndModal(w, -1);
      return 0;
    }
    destroy_window(w);
    return 1;
  };
  vgm_dispatch(w, Ev_WindowClosing, nullptr, action);
  return !alive(w);
}

MainWindowWidget* main_widget() {
  return mainWindow && alive(mainWindow) ? dynamic_cast<MainWindowWidget*>(mainWindow->qt.data()) : nullptr;
}

}  // namespace

std::vector<VgmWidget*>& live_windows() {
  static std::vector<VgmWidget*> windows;
  return windows;
}

QWidget* main_qt_window() { return mainWindow && alive(mainWindow) ? mainWindow->qt.data() : nullptr; }

QMdiArea* main_work_area() {
  auto* main = dynamic_cast<MainWindowWidget*>(main_qt_window());
  return main ? main->mdi : nullptr;
}

void register_window(std::unique_ptr<VgmWidget> window) {
  existing().insert(window.get());
  live_windows().push_back(window.get());
  owned_windows().push_back(std::move(window));
}

// The window worked with before the closing one: the container would
// activate the window created after it, or the first one, which may be
// another project's (whose outline then took the keys meant for this one).
static QMdiSubWindow* window_before(QMdiArea* area, QMdiSubWindow* closing) {
  QMdiSubWindow* before = nullptr;
  for (QMdiSubWindow* candidate : area->subWindowList(QMdiArea::ActivationHistoryOrder)) {
    if (candidate != closing && candidate->isVisible() && !candidate->isMinimized()) before = candidate;
  }
  return before;
}

// The closing window's place goes to the window worked with before it; a
// maximised closing window leaves that one maximised, as the windows were
// before.
static void hand_on(QMdiArea* area, QMdiSubWindow* next, bool maximized) {
  if (!next) return;
  // The window is activated first: its activation may give the focus to a
  // widget of its own (a project window's outline), which maximising would
  // take to the frame.
  area->setActiveSubWindow(next);
  if (!maximized || next->isMaximized()) return;
  QPointer<QWidget> focus = QApplication::focusWidget();
  next->showMaximized();
  if (focus && next->isAncestorOf(focus) && focus->isVisible()) focus->setFocus(Qt::OtherFocusReason);
}

void destroy_window(VgmWidget* w) {
  if (!alive(w)) return;
  VgmWindowState& st = *w->win;
  st.destroyed = true;
  for (auto& timer : st.timers) {
    timer.second->stop();
    timer.second->deleteLater();
  }
  st.timers.clear();
  if (st.modalLoop && !st.modalEnded) {
    st.modalEnded = true;
    st.modalLoop->exit(0);
  }
  mark_dead(w);
  existing().erase(w);
  auto& live = live_windows();
  live.erase(std::remove(live.begin(), live.end(), w), live.end());
  if (w == mainWindow) mainWindow = nullptr;
  QWidget* top = st.mdiWindow ? static_cast<QWidget*>(st.mdiWindow.data()) : w->qt.data();
  if (top) {
    QMdiSubWindow* sub = st.mdiWindow;
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    const bool maximized = sub && sub->isMaximized();
    // Only the window in front hands on its place; the one before it is
    // known only until the container activates another.
    QMdiSubWindow* next = area && area->activeSubWindow() == sub ? window_before(area, sub) : nullptr;
    top->hide();
    if (area) hand_on(area, next, maximized);
    if (st.keysBefore) st.keysBefore->give_back();
    top->deleteLater();
  }
  auto& owned = owned_windows();
  auto it = std::find_if(owned.begin(), owned.end(), [w](const auto& p) { return p.get() == w; });
  if (it != owned.end()) {
    auto* grave = new Graveyard;
    grave->window = std::move(*it);
    owned.erase(it);
    grave->deleteLater();
  }
}

void deliver_activation(VgmWidget* window, bool active) {
  if (!alive(window)) return;
  vgm_dispatch(window, active ? Ev_WindowActivated : Ev_WindowDeactivated, nullptr, [] { return 0L; });
}

void handle_close_request(VgmWidget* w, QCloseEvent* e) {
  if (!alive(w)) {
    e->accept();
    return;
  }
  if (!w->win->closingByProgram) vgm_dispatch(w, Ev_SystemClose, nullptr, nullptr);
  if (!alive(w)) {
    e->accept();
    return;
  }
  if (run_closing(w))
    e->accept();
  else
    e->ignore();
}

// ---- the Qt widgets -----------------------------------------------------------

namespace {

constexpr int wholeShare = 100;

void follow_stretch(VgmWidget* child, const QSize& parent) {
  if (!child->stretchParent.isValid()) child->stretchParent = parent;
  const int dx = parent.width() - child->stretchParent.width();
  const int dy = parent.height() - child->stretchParent.height();
  const QRect& b = child->stretchBase;
  const int left = b.x() + dx * child->stretch[0] / wholeShare;
  const int top = b.y() + dy * child->stretch[1] / wholeShare;
  const int right = b.x() + b.width() + dx * child->stretch[2] / wholeShare;
  const int bottom = b.y() + b.height() + dy * child->stretch[3] / wholeShare;
  child->qt->setGeometry(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

}  // namespace

void follow_docked_children(VgmWidget* owner, int width, int height) {
  const QSize size(width, height);
  owner->laidOut = size;
  for (auto& child : owner->children) {
    if (!child->qt) continue;
    if (child->stretched) {
      follow_stretch(child.get(), size);
      continue;
    }
    if (!child->dock) continue;
    QRect g = child->qt->geometry();
    int w = child->dock == 2 ? std::max(10, width - g.x()) : g.width();
    child->qt->setGeometry(g.x(), g.y(), w, std::max(10, height - g.y()));
  }
}

void restart_stretch(VgmWidget* w) {
  if (!w->stretched || !w->qt) return;
  w->stretchBase = w->qt->geometry();
  w->stretchParent = w->parent ? w->parent->laidOut : QSize();
}

bool WindowWidget::event(QEvent* e) {
  if (owner && e->type() == QEvent::Resize) {
    const bool changed = owner->laidOut != size();
    follow_docked_children(owner, width(), height());
    // The window lays out what its widgets' places do not say (the widths
    // of a grid's columns).
    bool resized = QWidget::event(e);
    if (changed && !owner->dead) vgm_dispatch(owner, Ev_WindowResized, nullptr, [] { return 0L; });
    return resized;
  }
  if (owner && isWindow() && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)) {
    bool r = QWidget::event(e);
    deliver_activation(owner, e->type() == QEvent::WindowActivate);
    return r;
  }
  return route_qt_event(owner, this, e, [this](QEvent* ev) { return QWidget::event(ev); });
}

void WindowWidget::closeEvent(QCloseEvent* e) { handle_close_request(owner, e); }

MainWindowWidget::MainWindowWidget() {
  mdi = new QMdiArea(this);
  mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi);
  menuStack = new QStackedWidget(this);
  setMenuWidget(menuStack);
  connect(mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) { subWindowActivated(sub); });
}

void MainWindowWidget::subWindowActivated(QMdiSubWindow* sub) {
  if (sub == activeSub_) return;
  QPointer<QMdiSubWindow> previous = activeSub_;
  activeSub_ = sub;
  if (previous) deliver_activation(widget_of(previous->widget()), false);
  VgmWidget* now = sub ? widget_of(sub->widget()) : nullptr;
  show_menu_bar_for(now ? now : owner);
  if (now) deliver_activation(now, true);
  if (now && alive(now)) give_back_focus(sub, now->win->lastKeyed);
}

// Ctrl+Tab away from a maximised window moves its focus on to the next
// field as the window goes behind the other, so that typing after the way
// back went into that field. Once the window is in front
// again and nothing else took the focus meanwhile, the field the user last
// typed into has it again; a click that brings the window to the front
// gives the focus where it clicked instead.
void MainWindowWidget::give_back_focus(QMdiSubWindow* sub, QWidget* field) {
  if (!field || QApplication::mouseButtons() != Qt::NoButton) return;
  QPointer<QWidget> target = field;
  QPointer<QWidget> focusNow = QApplication::focusWidget();
  QPointer<QMdiSubWindow> window = sub;
  QTimer::singleShot(0, this, [this, target, focusNow, window] {
    if (!target || !window || mdi->activeSubWindow() != window) return;
    if (QApplication::focusWidget() != focusNow || target == focusNow) return;
    if (target->isVisible() && target->isEnabled()) target->setFocus(Qt::ActiveWindowFocusReason);
  });
}

bool MainWindowWidget::event(QEvent* e) {
  if (owner && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)) {
    bool r = QMainWindow::event(e);
    bool active = e->type() == QEvent::WindowActivate;
    deliver_activation(owner, active);
    // The active document window follows the main window, so that the
    // project of the window in front is the current one again.
    if (active && activeSub_) deliver_activation(widget_of(activeSub_->widget()), true);
    return r;
  }
  return route_qt_event(owner, this, e, [this](QEvent* ev) { return QMainWindow::event(ev); });
}

void MainWindowWidget::closeEvent(QCloseEvent* e) { handle_close_request(owner, e); }

// ---- loading ------------------------------------------------------------------------

VgmWidget* Vgm_LoadWindow(const char* module, const char* name) {
  ResHandle* handle = Res_LoadResource(module, name);
  const ResNode* node = Res_Definition(handle);
  VgmWidget* w = nullptr;
  if (node && node->kind == "window") w = build_window(*node, module ? module : "");
  Res_Free(handle);
  return w;
}

VgmWidget* Vgm_LoadWindowEx(const char* module, const char* name, std::size_t recordSize) {
  VgmWidget* w = Vgm_LoadWindow(module, name);
  if (w) w->win->record.assign(recordSize, 0);
  return w;
}

void* Vgm_WindowRecord(VgmWidget* window) {
  return alive(window) && !window->win->record.empty() ? window->win->record.data() : nullptr;
}

VgmWidget* Vgm_CreateWindow(const ResNode& definition) { return build_window(definition, std::string()); }

int Vgm_WindowExists(const VgmWidget* window) { return alive(window) ? 1 : 0; }

namespace {

// The container puts a new window where it overlaps the others least, which
// may lie beyond its visible part; such a window comes back inside, as far
// as its size allows.
void keep_inside_container(QMdiSubWindow* sub) {
  if (!sub->mdiArea() || sub->isMaximized() || sub->isMinimized()) return;
  const QSize view = sub->mdiArea()->viewport()->size();
  const QRect g = sub->geometry();
  const int x = std::max(0, std::min(g.x(), view.width() - g.width()));
  const int y = std::max(0, std::min(g.y(), view.height() - g.height()));
  if (x != g.x() || y != g.y()) sub->move(x, y);
}

// A dialog remembers, as it first shows or its run starts, where the keys
// were, and gives them back there as it goes (destroy_window).
void take_keys(VgmWidget* dialog) {
  VgmWindowState& st = *dialog->win;
  if (st.keysBefore || st.mdiWindow || st.type != 1) return;
  st.keysBefore = KeysHolder::taken_now(dialog->qt);
}

}  // namespace

void Vgm_ShowWindow(VgmWidget* window) {
  if (!alive(window)) return;
  if (QMdiSubWindow* sub = window->win->mdiWindow) {
    const bool first = !sub->isVisible();
    sub->show();
    if (first) keep_inside_container(sub);
  }
  // A dialog takes its modality as it first shows (every dialog of the
  // program runs modal): a window system takes a new modality only from a
  // window shown again, and a dialog hidden and shown at once can stay
  // unmapped under a window manager.
  if (!window->win->mdiWindow && window->win->type == 1 && !window->qt->isVisible()) {
    window->qt->setWindowModality(Qt::ApplicationModal);
    take_keys(window);
  }
  window->qt->show();
}

VgmWidget* Vgm_ActivateWindow(VgmWidget* window) {
  if (!alive(window)) return window;
  if (window->win->mdiWindow) {
    if (MainWindowWidget* main = main_widget()) main->mdi->setActiveSubWindow(window->win->mdiWindow);
    return window;
  }
  window->qt->raise();
  window->qt->activateWindow();
  return window;
}

VgmWidget* Vgm_ActiveWindow() {
  VgmWidget* w = widget_of(QApplication::activeWindow());
  return alive(w) ? w : nullptr;
}

int Vgm_CloseWindow(VgmWidget* window) {
  if (!alive(window)) return 1;
  window->win->closingByProgram = true;
  bool gone = run_closing(window);
  if (!gone) window->win->closingByProgram = false;
  return gone ? 1 : 0;
}

void Vgm_RequestClose(VgmWidget* window) {
  if (!alive(window)) return;
  QWidget* top = window->win->mdiWindow ? static_cast<QWidget*>(window->win->mdiWindow.data()) : window->qt.data();
  if (top) top->close();
}

void Vgm_SetCloseReply(VgmWidget* window, int reply) {
  if (alive(window)) window->win->closeReply = reply;
}

int Vgm_WindowType(const VgmWidget* window) { return alive(window) ? window->win->type : 1; }

std::string Vgm_WindowTitle(const VgmWidget* window) {
  return alive(window) ? ansi_text(window->qt->windowTitle()) : std::string();
}

void Vgm_SetWindowTitle(VgmWidget* window, const char* title) {
  if (alive(window)) window->qt->setWindowTitle(qt_text(title));
}

void Vgm_SetWindowRect(VgmWidget* window, int x, int y, int width, int height) {
  if (!alive(window)) return;
  width = std::max(1, width);
  height = std::max(1, height);
  if (QMdiSubWindow* sub = window->win->mdiWindow) {
    // The subwindow's frame lies around the window: keep the window's offset in it.
    QPoint inner = window->qt->mapTo(sub, QPoint(0, 0));
    QSize frame = sub->size() - window->qt->size();
    QPoint origin = sub->parentWidget()->mapFromGlobal(QPoint(x, y)) - inner;
    sub->setGeometry(origin.x(), origin.y(), width + frame.width(), height + frame.height());
    return;
  }
  window->qt->setGeometry(x, y, width, height);
}

void Vgm_WindowRect(const VgmWidget* window, VgmRect* rect) {
  if (!rect) return;
  *rect = VgmRect{};
  if (!alive(window)) return;
  QWidget* top = window->win->mdiWindow ? static_cast<QWidget*>(window->win->mdiWindow.data()) : window->qt.data();
  QPoint origin = top->isWindow() ? top->frameGeometry().topLeft() : top->parentWidget()->mapToGlobal(top->pos());
  *rect = {origin.x(), origin.y(), top->frameGeometry().width(), top->frameGeometry().height()};
}

void Vgm_FixWindowSize(VgmWidget* window) {
  if (!alive(window) || window->win->mdiWindow || !window->qt->isWindow()) return;
  window->qt->setFixedSize(window->qt->size());
}

VgmMenuBar* Vgm_WindowMenuBar(VgmWidget* window) { return alive(window) ? window->win->menuBar.get() : nullptr; }

int Vgm_MenuChosenId(const VgmWidget* window) { return alive(window) ? window->win->chosenCommand : 0; }

long Vgm_MenuChosenValue(const VgmWidget* window) { return alive(window) ? window->win->chosenValue : 0; }

// ---- modal runs -----------------------------------------------------------------------

int Vgm_RunModal(VgmWidget* window) {
  if (!alive(window)) return -1;
  VgmWindowState& st = *window->win;
  int code = -1;
  st.modalEnded = false;
  st.modalCode = -1;
  st.modalResult = &code;
  st.inModalRun = true;
  take_keys(window);
  // Qt takes a new modality only when the window is shown again, and the
  // dialogs are usually on screen before their run starts.
  if (window->qt->windowModality() != Qt::ApplicationModal) {
    const bool shown = window->qt->isVisible();
    if (shown) window->qt->hide();
    window->qt->setWindowModality(Qt::ApplicationModal);
  }
  Vgm_ShowWindow(window);
  Vgm_ActivateWindow(window);
  if (modalHook) modalHook(window);
  if (alive(window) && !st.modalEnded) {
    QEventLoop loop;
    st.modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
  }
  // A window the program destroyed meanwhile may be freed already.
  if (alive(window)) {
    st.modalLoop = nullptr;
    st.inModalRun = false;
    st.modalResult = nullptr;
  }
  return code;
}

void Vgm_EndModal(VgmWidget* window, int code) {
  if (!window || !window->win || window->win->modalEnded) return;
  window->win->modalEnded = true;
  window->win->modalCode = code;
  if (window->win->modalResult) *window->win->modalResult = code;
  if (window->win->modalLoop) window->win->modalLoop->exit(0);
}

bool Vgm_ModalEnded(const VgmWidget* window) { return window && window->win && window->win->modalEnded; }

void Vgm_SetModalHook(VgmModalHook hook) { modalHook = hook; }

VgmModalHook Vgm_ModalHook() { return modalHook; }

// ---- changed settings ------------------------------------------------------------------

namespace {

void (*localeChangeHook)() = nullptr;

// The application hears the window system's notices.
class LocaleWatcher : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == QCoreApplication::instance() && e->type() == QEvent::LocaleChange && localeChangeHook)
      localeChangeHook();
    return QObject::eventFilter(watched, e);
  }
};

}  // namespace

void Vgm_SendToEveryWindow(int event) {
  // A window may close or open others meanwhile: the list is taken first
  // and each is asked whether it is still there.
  const std::vector<VgmWidget*> windows = live_windows();
  for (VgmWidget* w : windows) {
    if (alive(w)) vgm_dispatch(w, event, nullptr, nullptr);
  }
}

std::vector<VgmWidget*> Vgm_OpenWindows() {
  std::vector<VgmWidget*> windows;
  for (VgmWidget* w : live_windows()) {
    if (alive(w)) windows.push_back(w);
  }
  return windows;
}

void Vgm_SetLocaleChangeHook(void (*hook)()) {
  localeChangeHook = hook;
  static QPointer<LocaleWatcher> watcher;
  QCoreApplication* app = QCoreApplication::instance();
  if (hook && app && !watcher) {
    watcher = new LocaleWatcher(app);
    app->installEventFilter(watcher);
  }
}

// ---- timers -----------------------------------------------------------------------------

namespace {

// While timers are held (tests), a timer is set and reported but the clock
// never runs it out: only Vgm_FireTimer does, so that a test does not
// depend on how fast the machine is.
bool timersHeld = false;
const char* const heldProperty = "vgmHeld";

bool timer_running(const QTimer* timer) { return timer->isActive() || timer->property(heldProperty).toBool(); }

}  // namespace

void Vgm_SetTimer(VgmWidget* window, int id, int milliseconds) {
  if (!alive(window)) return;
  Vgm_KillTimer(window, id);
  auto* timer = new QTimer(window->qt);
  timer->setInterval(std::max(1, milliseconds));
  QObject::connect(timer, &QTimer::timeout, timer, [window, id] {
    if (alive(window)) {
      vgm_dispatch(window, Ev_Timer, reinterpret_cast<void*>(static_cast<std::intptr_t>(id)), nullptr);
    }
  });
  window->win->timers[id] = timer;
  if (timersHeld) {
    timer->setProperty(heldProperty, true);
  } else {
    timer->start();
  }
}

int Vgm_TimerInterval(const VgmWidget* window, int id) {
  if (!alive(window)) return 0;
  auto it = window->win->timers.find(id);
  return it != window->win->timers.end() && timer_running(it->second) ? it->second->interval() : 0;
}

void Vgm_KillTimer(VgmWidget* window, int id) {
  if (!alive(window)) return;
  auto it = window->win->timers.find(id);
  if (it == window->win->timers.end()) return;
  it->second->stop();
  it->second->deleteLater();
  window->win->timers.erase(it);
}

void Vgm_HoldTimers(int held) { timersHeld = held != 0; }

namespace {

// Waits for the release of the mouse button that is held, then runs its
// action from the event loop, after the release has reached its widget.
// A child of the window's widget: it goes with the window.
class ReleaseWatcher : public QObject {
 public:
  ReleaseWatcher(VgmWidget* window, std::function<void()> action)
      : QObject(window->qt), window_(window), action_(std::move(action)) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease || released_) return false;
    released_ = true;
    qApp->removeEventFilter(this);
    QTimer::singleShot(0, this, [this] {
      if (alive(window_)) action_();
      deleteLater();
    });
    return false;
  }

 private:
  VgmWidget* window_;
  std::function<void()> action_;
  bool released_ = false;
};

}  // namespace

void Vgm_AfterClick(VgmWidget* window, std::function<void()> action) {
  if (!alive(window) || !action) return;
  if (QGuiApplication::mouseButtons() == Qt::NoButton) {
    action();
    return;
  }
  new ReleaseWatcher(window, std::move(action));
}

int Vgm_FireTimer(VgmWidget* window, int id) {
  if (!alive(window)) return 0;
  auto it = window->win->timers.find(id);
  if (it == window->win->timers.end() || !timer_running(it->second)) return 0;
  // As when its interval ran out: the timer goes on, and the handler may
  // set it again or kill it.
  vgm_dispatch(window, Ev_Timer, reinterpret_cast<void*>(static_cast<std::intptr_t>(id)), nullptr);
  return 1;
}

// ---- the main window and the MDI container ---------------------------------------------------

void Vgm_SetMainWindow(VgmWidget* window) {
  mainWindow = alive(window) && dynamic_cast<MainWindowWidget*>(window->qt.data()) ? window : nullptr;
}

VgmWidget* Vgm_MainWindow() { return alive(mainWindow) ? mainWindow : nullptr; }

int Tkit_MdiAddWindow(VgmWidget* window) {
  MainWindowWidget* main = main_widget();
  if (!main || !alive(window) || window->win->mdiWindow || window == mainWindow) return 0;
  // The layout's size is the client area: the frame goes around it.
  const QSize client = window->qt->size();
  QMdiSubWindow* sub = main->mdi->addSubWindow(window->qt);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  sub->ensurePolished();
  const QMargins frame = sub->contentsMargins();
  const int titleHeight = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
  sub->resize(client.width() + frame.left() + frame.right(),
              client.height() + frame.top() + frame.bottom() + titleHeight);
  window->win->mdiWindow = sub;
  window->win->type = 0;
  return 1;
}

int Tkit_MdiWindowCount() {
  MainWindowWidget* main = main_widget();
  if (!main) return 0;
  int n = 0;
  for (QMdiSubWindow* sub : main->mdi->subWindowList(QMdiArea::CreationOrder)) {
    if (alive(widget_of(sub->widget()))) ++n;
  }
  return n;
}

VgmWidget* Tkit_MdiWindowAt(int i) {
  MainWindowWidget* main = main_widget();
  if (!main || i < 0) return nullptr;
  int n = 0;
  for (QMdiSubWindow* sub : main->mdi->subWindowList(QMdiArea::CreationOrder)) {
    VgmWidget* w = widget_of(sub->widget());
    if (!alive(w)) continue;
    if (n++ == i) return w;
  }
  return nullptr;
}

VgmWidget* Tkit_MdiActiveWindow() {
  MainWindowWidget* main = main_widget();
  if (!main || !main->mdi->activeSubWindow()) return nullptr;
  VgmWidget* w = widget_of(main->mdi->activeSubWindow()->widget());
  return alive(w) ? w : nullptr;
}

namespace {

// Places the shown, not minimized windows of the container in creation
// order: place(i, n, area) gives window i of n its frame.
void arrange_windows(const std::function<QRect(int, int, QSize)>& place) {
  MainWindowWidget* main = main_widget();
  if (!main) return;
  std::vector<QMdiSubWindow*> shown;
  for (QMdiSubWindow* sub : main->mdi->subWindowList(QMdiArea::CreationOrder)) {
    if (sub->isVisible() && !sub->isMinimized()) shown.push_back(sub);
  }
  const QSize area = main->mdi->viewport()->size();
  const int n = static_cast<int>(shown.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = shown[static_cast<std::size_t>(i)];
    if (sub->isMaximized()) sub->showNormal();
    sub->setGeometry(place(i, n, area));
    sub->raise();
  }
}

}  // namespace

// Qt's own cascade shrinks the windows to their size hints, which leaves
// the outline windows a bare title bar: each window here keeps the area's
// size less the steps of the windows after it.
void Tkit_MdiCascade() {
  const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  arrange_windows([title](int i, int n, QSize area) {
    const int step = std::max(8, std::min(title + 4, std::min(area.width(), area.height()) / (2 * n)));
    return QRect(i * step, i * step, std::max(1, area.width() - (n - 1) * step),
                 std::max(1, area.height() - (n - 1) * step));
  });
}

// Qt places a new window where it overlaps the others least, which for a
// third window of the outline's size lies partly beyond the area's edge:
// each new one stands a cascade step right of and below the window made
// before it, back at the corner when that step would leave the area, and
// no larger than the area leaves it from there.
void Tkit_MdiPlaceNewWindow(VgmWidget* window) {
  MainWindowWidget* main = main_widget();
  if (!main || !alive(window) || !window->win->mdiWindow) return;
  QMdiSubWindow* sub = window->win->mdiWindow;
  if (sub->isMaximized() || sub->isMinimized()) return;
  QMdiSubWindow* before = nullptr;
  for (QMdiSubWindow* other : main->mdi->subWindowList(QMdiArea::CreationOrder)) {
    if (other != sub && other->isVisible() && !other->isMinimized()) before = other;
  }
  const QSize area = main->mdi->viewport()->size();
  const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const int step = title + 4;
  QPoint at(0, 0);
  if (before && !before->isMaximized()) at = before->pos() + QPoint(step, step);
  // A window squeezed below a third of the area is of no use: it starts
  // again at the corner.
  if (at.x() + area.width() / 3 > area.width() || at.y() + area.height() / 3 > area.height()) at = QPoint(0, 0);
  const QSize size(std::min(sub->width(), area.width() - at.x()), std::min(sub->height(), area.height() - at.y()));
  sub->setGeometry(QRect(at, size));
}

// Direction 0 stacks the windows in full-width rows, 1 puts them side by
// side in full-height columns; the last one takes what division leaves.
void Tkit_MdiTile(int direction) {
  arrange_windows([direction](int i, int n, QSize area) {
    const int whole = direction == 0 ? area.height() : area.width();
    const int step = whole / n;
    const int start = i * step;
    const int length = i == n - 1 ? whole - start : step;
    return direction == 0 ? QRect(0, start, area.width(), length) : QRect(start, 0, length, area.height());
  });
}

bool Tkit_MdiClientRect(VgmRect* rect) {
  MainWindowWidget* main = main_widget();
  if (!main || !rect) return false;
  QWidget* area = main->mdi->viewport();
  QPoint origin = area->mapToGlobal(QPoint(0, 0));
  *rect = {origin.x(), origin.y(), area->width(), area->height()};
  return true;
}

// ---- the pointer ----------------------------------------------------------------------------

void Vgm_SetWindowCursor(VgmWidget* window, int busy) {
  if (!alive(window)) return;
  if (busy)
    window->qt->setCursor(Qt::WaitCursor);
  else
    window->qt->unsetCursor();
}

// ---- the display ------------------------------------------------------------------------------

void Vgm_Beep() {
  ++beeps;
  QApplication::beep();
}

int Vgm_BeepCount() { return beeps; }

void Vgm_UpdateDisplay() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void Vgm_ProcessEvents() {
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Vgm_ScreenSize(int* width, int* height) {
  int w = screenWidth, h = screenHeight;
  if (w <= 0 || h <= 0) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    w = g.width();
    h = g.height();
  }
  if (width) *width = w;
  if (height) *height = h;
}

void Vgm_SetScreenSize(int width, int height) {
  screenWidth = width;
  screenHeight = height;
}

int Vgm_GetLook() { return look; }

void Vgm_SetLook(int value) { look = value; }
