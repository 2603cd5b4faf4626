// Inside the GUI toolkit: what a VgmWidget handle is, and how Qt's events
// become the toolkit's events. Only the toolkit's own sources include this.
#pragma once

#include "toolkit/gui/keys_holder.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_types.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QEventLoop;
class QMdiArea;
class QTimer;
struct ResNode;
struct VgmMenu;
struct VgmMenuBar;

// What a window has beyond a widget.
struct VgmWindowState {
  VgmWindowState();
  ~VgmWindowState();   // where VgmMenuBar is complete
  int type = 1;        // 0 document (MDI), 1 dialog, 2 the main window
  int closeReply = 0;  // 2 inside event 171 keeps the window open
  bool closingByProgram = false;
  bool destroyed = false;
  QEventLoop* modalLoop = nullptr;
  bool inModalRun = false;  // from the start of Vgm_RunModal, its hook included
  bool modalEnded = false;
  int modalCode = -1;
  int* modalResult = nullptr;  // the running Vgm_RunModal's code, which outlives the window
  // A dialog: where the keys were before it took them, given back as it goes.
  std::optional<KeysHolder> keysBefore;
  std::map<int, QTimer*> timers;
  std::unique_ptr<VgmMenuBar> menuBar;
  std::vector<std::unique_ptr<VgmMenu>> popups;  // pop-up menus loaded for the window
  QPointer<QMdiSubWindow> mdiWindow;
  QPointer<QWidget> lastKeyed;  // the widget of the window that took the user's last key
  std::vector<char> record;  // the zeroed record of Vgm_LoadWindowEx
  int chosenCommand = 0;     // the last menu or tool-bar command
  long chosenValue = 0;      // the value stored with a generated menu item
};

struct VgmWidget {
  int cls = VgmClass_None;
  std::string name;
  int index = -1;
  VgmWidget* parent = nullptr;
  VgmWidget* window = nullptr;  // the window holding it (itself for a window)
  std::vector<std::unique_ptr<VgmWidget>> children;
  QPointer<QWidget> qt;           // the outer Qt widget
  QPointer<QWidget> focusTarget;  // the Qt widget that takes the focus and the keys
  VgmCallback callback = nullptr;
  std::map<int, VgmCallback> handlers;
  void* userData = nullptr;
  bool dead = false;
  std::string fontName;  // a font of the font table ("Font1", ...)
  int alignment = VgmAlign_Left;
  // Follows its window's size: 0 no, 1 keeps its left edge and width and
  // reaches to the bottom, 2 reaches to the right and the bottom.
  int dock = 0;
  // The `stretch` attribute: how far the left, top, right and bottom edges
  // move, in percent of how much the parent grew since the widget was put
  // at stretchBase (the parent then stretchParent). Unstretched widgets
  // keep their place.
  bool stretched = false;
  int stretch[4] = {};
  QRect stretchBase;
  QSize stretchParent;
  // A window, panel or page: the size its children were last laid out for
  // (invalid until known).
  QSize laidOut;
  std::unique_ptr<VgmWindowState> win;  // windows only
};

// ---- texts at the boundary ------------------------------------------------
QString qt_text(const char* ansi);
QString qt_text(const std::string& ansi);
std::string ansi_text(const QString& text);

// ---- events ---------------------------------------------------------------
// Sends an event to the widget's handler for that event, else its callback,
// else runs its default handling. `action` is the default handling (null:
// none); it runs when the receiver calls Vgm_DefaultHandler (or has no
// callback). Returns the receiver's result; *defaulted tells whether the
// default ran.
long vgm_dispatch(VgmWidget* w, int event, void* data, const std::function<long()>& action, bool* defaulted = nullptr);

// Routes a Qt event of a Qt widget that belongs to owner. base runs Qt's
// own handling. Returns what QWidget::event must return.
bool route_qt_event(VgmWidget* owner, QWidget* target, QEvent* e, const std::function<bool(QEvent*)>& base);

// A Qt widget class whose events go through the toolkit first.
template <class Base>
class Routed : public Base {
 public:
  using Base::Base;
  VgmWidget* owner = nullptr;

 protected:
  bool event(QEvent* e) override {
    return route_qt_event(owner, this, e, [this](QEvent* ev) { return Base::event(ev); });
  }
};

// The handle behind a Qt widget, or null.
VgmWidget* widget_of(QObject* object);
void bind_widget(VgmWidget* w, QWidget* outer, QWidget* focusTarget);

// ---- the key being handled --------------------------------------------------
struct VgmCurrentKey {
  int key = 0;
  int modifiers = 0;
  QString text;
  int kind = 0;
  bool discarded = false;  // Vgm_DiscardKey: the default handling does nothing
};
int key_kind_of(int key, int modifiers, const QString& text);
void push_current_key(const VgmCurrentKey& key);
VgmCurrentKey* current_key();
void pop_current_key();

// ---- windows ----------------------------------------------------------------
VgmWidget* build_window(const ResNode& definition, const std::string& module);
void destroy_window(VgmWidget* window);
void register_window(std::unique_ptr<VgmWidget> window);
void fill_children(VgmWidget* parent, QWidget* container, const ResNode& definition, const std::string& module);
QFont font_for(const std::string& fontName);
void apply_widget_font(VgmWidget* w);
// Every live window, in the order they were made.
std::vector<VgmWidget*>& live_windows();
QWidget* main_qt_window();
// The main window's work area, where the document windows stand (null
// without a main window).
QMdiArea* main_work_area();
void deliver_activation(VgmWidget* window, bool active);

// ---- drawing ------------------------------------------------------------------
class QPainter;
// A widget in its paint event lends a painter to the drawing calls: the one
// given, or one made on the widget when a drawing call first needs it.
class PaintScope {
 public:
  PaintScope(QWidget* widget, QPainter* painter);
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
};
// The painter of the widget's paint event, or null outside it.
QPainter* painter_of(QWidget* widget);
// The painter of the drawing begun last (Vgm_BeginDraw), or null.
QPainter* current_draw_painter();
// While a grid reads back what a cell shows, the texts its owner draws
// itself (Vgm_DrawText) are added here too; null otherwise.
QString*& drawn_text_record();

struct VgmIcon;
class QIcon;
class QRect;
void paint_icon(QPainter& painter, const QRect& rect, const VgmIcon* icon);
QIcon qt_icon(const VgmIcon* icon);
// "module:name" or "name" of the given module.
const VgmIcon* icon_reference(const std::string& reference, const char* defaultModule);
VgmColor color_value(const std::string& text, VgmColor fallback);

// Gives the window the menu bar of a "menubar" resource.
void attach_menu_bar(VgmWidget* window, const ResNode& definition);
// Sends event 194 for a chosen command to the window.
void choose_command(VgmWidget* window, int command, long value);
// The Qt menu bar of a menu bar.
QWidget* menu_bar_widget(VgmMenuBar* bar);

// The widget classes, each made from its layout node inside a parent.
void make_edit(VgmWidget* w, const ResNode& node, QWidget* parent);
void make_button(VgmWidget* w, const ResNode& node, QWidget* parent);
void make_combo(VgmWidget* w, const ResNode& node, QWidget* parent);
void make_static(VgmWidget* w, const ResNode& node, QWidget* parent);
// Containers return the Qt widget that holds their children.
QWidget* make_panel(VgmWidget* w, const ResNode& node, QWidget* parent);
QWidget* make_notebook(VgmWidget* w, const ResNode& node, QWidget* parent);
QWidget* make_page(VgmWidget* w, const ResNode& node, VgmWidget* notebook);
void make_list(VgmWidget* w, const ResNode& node, QWidget* parent);
void make_outline(VgmWidget* w, const ResNode& node, QWidget* parent);
void make_diagram(VgmWidget* w, const ResNode& node, QWidget* parent);
void make_chart(VgmWidget* w, const ResNode& node, QWidget* parent);
void make_toolbar(VgmWidget* w, const ResNode& node, QWidget* parent);
void make_area(VgmWidget* w, const ResNode& node, QWidget* parent);
// Docked children (dock=left: the height, dock=fill: both) and stretched
// ones follow the size of their window, panel or page.
void follow_docked_children(VgmWidget* owner, int width, int height);
// A stretched widget put somewhere by the program keeps that place for the
// parent's present size.
void restart_stretch(VgmWidget* w);
void apply_alignment(VgmWidget* w);
void align_edit(VgmWidget* w);
void align_static(VgmWidget* w);
void align_panel(VgmWidget* w);
void align_combo(VgmWidget* w);
void align_button(VgmWidget* w);
Qt::Alignment qt_alignment(int alignment);

int attribute_int(const ResNode& node, const char* key, int fallback);
