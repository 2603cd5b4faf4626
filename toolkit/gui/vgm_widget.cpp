/*
 * Carries events between Qt and the toolkit's callbacks, and gives access to what the widget
 * classes share: the tree, focus, geometry, colours and fonts. A Qt event enters through
 * route_qt_event, which turns some kinds into toolkit events and leaves the rest to Qt.
 * vgm_dispatch calls the handler or callback with the default action parked on a stack of frames,
 * and Vgm_DefaultHandler finds that frame and runs the action when the receiver asks for it. Keys
 * take a longer path: the window is asked first, its default handling asks the widget, and the
 * widget's default is Qt's own. The key being handled lies on a second stack, so a key handled
 * inside another does not overwrite it.
 */
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_opening.h"

#include "toolkit/core/codepage.h"
#include "toolkit/gui/widget_impl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace {

// One default handling waiting for its receiver to ask for it.
struct Frame {
  VgmWidget* widget;
  int event;
  // Points at the function object held by the caller of vgm_dispatch. That is enough because the
  // frame is dropped before the dispatch returns. Null when there is no default action.
  const std::function<long()>* action;
  // Set once default handling has been asked for, even if no action ran. It reaches the caller of
  // vgm_dispatch as the defaulted flag.
  bool done;
  long result;
};
// Innermost dispatch last. A handler may dispatch again and make the vector grow, so a frame is
// found again by index after any call; a reference may dangle.
std::vector<Frame> frames;

std::vector<VgmCurrentKey> keys;

// The Qt property that leads from a QWidget back to its handle; bind_widget writes it and
// widget_of reads it.
const char* const widgetProperty = "vgmWidget";

// Folds the letters A to Z and nothing else, byte by byte, so accented letters of the code page
// must match exactly.
bool same_name(const std::string& a, const char* b) {
  std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool is_edit(const VgmWidget* w) { return w && (w->cls == VgmClass_Edit || w->cls == VgmClass_TextArea); }

// The handle can outlive its Qt widget: closing marks it dead first, and the QWidget is deleted
// later. Functions that touch the Qt side test this before they do.
bool usable(const VgmWidget* w) { return w && !w->dead && w->qt; }

// The key event of a widget: the window sees it first; its default
// handling passes it on to the widget, whose default is Qt's own.
bool route_key(VgmWidget* owner, QKeyEvent* e, const std::function<bool(QEvent*)>& base) {
  // The widget that takes a key is where the user works in its window:
  // the window's return to the front gives it the focus again.
  if (VgmWidget* holder = owner ? owner->window : nullptr; holder && holder->win && holder->qt) {
    QWidget* focus = QApplication::focusWidget();
    // Recorded only when the focus lies inside this window. MainWindowWidget gives this field the
    // focus back when the document window is activated again.
    if (focus && holder->qt->isAncestorOf(focus)) holder->win->lastKeyed = focus;
  }
  VgmCurrentKey key;
  key.key = e->key();
  key.modifiers = static_cast<int>(e->modifiers());
  key.text = e->text();
  key.kind = key_kind_of(key.key, key.modifiers, key.text);
  // Pushed before any dispatch, because handlers and Vgm_DefaultHandler read the key through
  // current_key().
  push_current_key(key);
  std::function<long()> qtDefault = [&] { return base(e) ? 1L : 0L; };
  int widgetEvent = Ev_Key;
  if (is_edit(owner)) {
    // In a text area Tab and Shift+Tab are sent as navigation; in a single-line field they arrive
    // as Ev_EditKey like other keys.
    bool navigation = owner->cls == VgmClass_TextArea && (key.key == Qt::Key_Tab || key.key == Qt::Key_Backtab);
    widgetEvent = navigation ? Ev_PanelNavigation : Ev_EditKey;
  }
  bool fieldPassed = false;  // the field's own handling let the key through
  std::function<long()> toWidget = [&]() -> long {
    // The window's handler runs before this and may have closed the window.
    if (!usable(owner)) return 0;
    bool ran = false;
    long r = vgm_dispatch(owner, widgetEvent, nullptr, qtDefault, &ran);
    fieldPassed = ran;
    // When the field kept the key for itself, the window's handler gets 0 whatever the field's
    // handler returned.
    return ran ? r : 0;
  };
  bool ran = false;
  VgmWidget* window = owner->window;
  if (window && window != owner && usable(window)) {
    // The widget's turn is the window's default action: a window callback that does not call
    // Vgm_DefaultHandler keeps the key from the widget altogether.
    vgm_dispatch(window, Ev_Key, nullptr, toWidget, &ran);
  } else {
    vgm_dispatch(owner, owner->cls == VgmClass_Window ? Ev_Key : widgetEvent, nullptr, qtDefault, &ran);
    fieldPassed = ran;
  }
  // A key consumed after the widget's own handling let it pass is not
  // handed on to the widgets around it (the window would get it twice).
  const bool discarded = current_key() && current_key()->discarded;
  // The discarded flag lives in this record, so it is read before the pop. The entry event below
  // is sent after it, so its handler no longer sees this key as the current one.
  pop_current_key();
  // Qt offers an ignored key to the parent widget next, even though true is returned; accepting it
  // ends that. If the default handling ran and the key was not discarded, Qt's own verdict on the
  // event stands.
  if (!ran || discarded) e->accept();
  // Return in a single-line field that neither the window nor the field
  // took for itself accepts the field's entry (the calculator and the
  // clipboard commands send the same event with 1 for their own writes).
  if (owner->cls == VgmClass_Edit && key.kind == KeyKind_Accept && fieldPassed && !discarded && usable(owner))
    Res_SendEvent(owner, Ev_EditAccepted);
  return true;
}

}  // namespace

// ---- texts --------------------------------------------------------------------

QString qt_text(const char* ansi) {
  if (!ansi || !*ansi) return QString();
  return QString::fromStdString(ansi_to_utf8(ansi));
}

QString qt_text(const std::string& ansi) {
  return ansi.empty() ? QString() : QString::fromStdString(ansi_to_utf8(ansi));
}

std::string ansi_text(const QString& text) { return text.isEmpty() ? std::string() : utf8_to_ansi(text.toStdString()); }

// ---- dispatch ---------------------------------------------------------------

long vgm_dispatch(VgmWidget* w, int event, void* data, const std::function<long()>& action, bool* defaulted) {
  // Cleared before the early return, so a caller reads false for a null or closed widget.
  if (defaulted) *defaulted = false;
  if (!w || w->dead) return 0;
  VgmCallback handler = nullptr;
  // A handler set for this one event goes before the general callback; the callback does not see
  // the event then.
  auto it = w->handlers.find(event);
  if (it != w->handlers.end())
    handler = it->second;
  else
    handler = w->callback;
  frames.push_back({w, event, action ? &action : nullptr, false, 0});
  // The index of this dispatch's own frame. With a window's Ev_Key in frame 0, the field's
  // Ev_EditKey sits in frame 1, and cutting the stack back to 1 leaves the window's frame in
  // place.
  std::size_t mine = frames.size() - 1;
  long result = 0;
  if (handler) {
    result = handler(w, event, data);
  } else {
    // With neither handler nor callback the default action runs directly, as if the receiver had
    // asked for it.
    result = Vgm_DefaultHandler(w, event, data);
  }
  if (defaulted) *defaulted = frames[mine].done;
  frames.resize(mine);
  return result;
}

// Searches from the innermost frame outwards for the same widget and event, so a handler that has
// sent other events meanwhile still reaches its own frame. Without a match nothing runs and the
// result is 0.
long Vgm_DefaultHandler(VgmWidget* widget, int event, void* data) {
  (void)data;
  for (std::size_t i = frames.size(); i-- > 0;) {
    Frame& f = frames[i];
    if (f.widget != widget || f.event != event) continue;
    // The action runs at most once per dispatch: a second request gets the first one's result.
    // Setting done before the action also stops a request made from within it, which gets 0.
    if (f.done) return f.result;
    f.done = true;
    const VgmCurrentKey* key = current_key();
    bool keyEvent = event == Ev_Key || event == Ev_EditKey || event == Ev_PanelNavigation;
    // A discarded key does not reach the action, yet done is already set, so the dispatcher sees
    // the default as asked for. That is why route_key tests discarded separately.
    if (keyEvent && key && key->discarded) return 0;
    if (f.action) {
      long r = (*f.action)();
      // The frame vector may have grown and moved meanwhile.
      frames[i].result = r;
      return r;
    }
    return 0;
  }
  return 0;
}

void Res_SetCallback(VgmWidget* widget, VgmCallback callback) {
  if (widget) widget->callback = callback;
}

void Vgm_SetEventHandler(VgmWidget* widget, int event, VgmCallback handler) {
  if (!widget) return;
  // A null handler removes the entry, and the event goes to the general callback again.
  if (handler)
    widget->handlers[event] = handler;
  else
    widget->handlers.erase(event);
}

long Res_SendEvent(VgmWidget* widget, int event) { return Res_SendEventData(widget, event, nullptr); }

long Res_SendEventData(VgmWidget* widget, int event, void* data) {
  if (!widget || widget->dead) return 0;
  return vgm_dispatch(widget, event, data, nullptr);
}

// ---- Qt events ------------------------------------------------------------------

bool route_qt_event(VgmWidget* owner, QWidget* target, QEvent* e, const std::function<bool(QEvent*)>& base) {
  // Qt can still deliver events to a widget whose handle is already dead; they go straight to Qt's
  // handling.
  if (!usable(owner)) return base(e);
  // The outer widget and the focus target share one handle. Testing for the focus target keeps one
  // press or focus change from being dispatched for both.
  const bool isFocusTarget = owner->focusTarget == target;
  switch (e->type()) {
    case QEvent::ShortcutOverride:
      // Menu keys of the main window take precedence over Qt's editing
      // keys; a key no menu claims arrives as an ordinary key press.
      e->ignore();
      return false;
    case QEvent::KeyPress:
      if (!isFocusTarget && owner->cls != VgmClass_Window) return base(e);
      return route_key(owner, static_cast<QKeyEvent*>(e), base);
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      if (!isFocusTarget || owner->cls == VgmClass_Window) return base(e);
      // A menu opening over the widget (or the menu bar taking the keys) and
      // closing again leaves the widget the focus owner: its window must not
      // act as if the user had moved on (a grid would drop the cells a copy
      // needs).
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
      if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) return base(e);
      // Qt's own focus handling runs only if the receiver asks for the default, so a callback that
      // skips Vgm_DefaultHandler leaves it undone.
      std::function<long()> action = [&] { return base(e) ? 1L : 0L; };
      bool ran = false;
      vgm_dispatch(owner, e->type() == QEvent::FocusIn ? Ev_FocusGot : Ev_FocusLost, nullptr, action, &ran);
      return true;
    }
    case QEvent::MouseButtonPress: {
      // A static text or picture hears a left press too: a label or a
      // swatch can be what the user clicks to choose something.
      const bool staticPress =
          owner->cls == VgmClass_Static && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton;
      if ((!is_edit(owner) && !staticPress) || !isFocusTarget) return base(e);
      std::function<long()> action = [&] { return base(e) ? 1L : 0L; };
      bool ran = false;
      vgm_dispatch(owner, Ev_Press, nullptr, action, &ran);
      // Nobody asked for Qt's handling, so the press is marked as taken and Qt does not offer it
      // to the parent widget.
      if (!ran) e->accept();
      return true;
    }
    case QEvent::Paint: {
      if (!is_edit(owner) || !isFocusTarget) return base(e);
      PaintScope scope(target, nullptr);
      std::function<long()> action = [&] { return base(e) ? 1L : 0L; };
      // Qt paints the field at the moment the handler asks for the default; the handler can draw
      // before or after that call, or replace Qt's painting by not calling it.
      vgm_dispatch(owner, Ev_DrawEdit, nullptr, action);
      return true;
    }
    default: return base(e);
  }
}

// Looks at this object alone, not at its parents, and may return a dead handle, so callers check.
VgmWidget* widget_of(QObject* object) {
  if (!object) return nullptr;
  QVariant v = object->property(widgetProperty);
  return v.isValid() ? static_cast<VgmWidget*>(v.value<void*>()) : nullptr;
}

void bind_widget(VgmWidget* w, QWidget* outer, QWidget* focusTarget) {
  w->qt = outer;
  w->focusTarget = focusTarget ? focusTarget : outer;
  // The cast to void* matters: widget_of reads the variant back as void*, and the stored type has
  // to match.
  outer->setProperty(widgetProperty, QVariant::fromValue(static_cast<void*>(w)));
  if (focusTarget && focusTarget != outer) {
    focusTarget->setProperty(widgetProperty, QVariant::fromValue(static_cast<void*>(w)));
  }
}

// ---- the key being handled --------------------------------------------------------

void push_current_key(const VgmCurrentKey& key) { keys.push_back(key); }

void pop_current_key() {
  if (!keys.empty()) keys.pop_back();
}

// Points into the stack, so it holds only until the next push or pop; ask again after anything
// that may handle another key.
VgmCurrentKey* current_key() { return keys.empty() ? nullptr : &keys.back(); }

// Named keys are decided first, whatever their modifiers, then Ctrl and Alt combinations, then
// printable text. Home gives RowStart and Ctrl+Home gives Home, while End gives RowEnd with or
// without Ctrl.
int key_kind_of(int key, int modifiers, const QString& text) {
  const bool ctrl = (modifiers & Qt::ControlModifier) != 0;
  switch (key) {
    case Qt::Key_Escape: return KeyKind_Cancel;
    case Qt::Key_Backspace: return KeyKind_Backspace;
    case Qt::Key_Delete: return KeyKind_Delete;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyKind_Accept;
    case Qt::Key_Tab: return (modifiers & Qt::ShiftModifier) ? KeyKind_PrevCell : KeyKind_NextCell;
    case Qt::Key_Backtab: return KeyKind_PrevCell;
    case Qt::Key_Home: return ctrl ? KeyKind_Home : KeyKind_RowStart;
    case Qt::Key_End: return KeyKind_RowEnd;
    case Qt::Key_Up: return KeyKind_Up;
    case Qt::Key_Down: return KeyKind_Down;
    case Qt::Key_Left: return KeyKind_Left;
    case Qt::Key_Right: return KeyKind_Right;
    case Qt::Key_PageUp: return KeyKind_PageUp;
    case Qt::Key_PageDown: return KeyKind_PageDown;
    default: break;
  }
  // Needed before the text test, because Alt with a letter can carry that letter as its text and
  // would count as typing.
  if (ctrl || (modifiers & Qt::AltModifier)) return KeyKind_Other;
  if (!text.isEmpty() && text.at(0).isPrint()) return KeyKind_Character;
  return KeyKind_Other;
}

// ---- the tree -------------------------------------------------------------------

VgmWidget* Vgm_Child(VgmWidget* parent, int index) {
  if (!parent || parent->dead || index < 0 || index >= static_cast<int>(parent->children.size())) return nullptr;
  return parent->children[static_cast<std::size_t>(index)].get();
}

int Vgm_ChildCount(VgmWidget* parent) {
  return parent && !parent->dead ? static_cast<int>(parent->children.size()) : 0;
}

// At each level the direct children are compared before any of them is searched. With a panel
// holding "OK" followed by a button "OK" in the window, the window's own button is found. The
// root's own name is not compared.
VgmWidget* Vgm_ChildByName(VgmWidget* root, const char* name) {
  if (!root || root->dead || !name) return nullptr;
  for (auto& child : root->children) {
    if (same_name(child->name, name)) return child.get();
  }
  for (auto& child : root->children) {
    if (VgmWidget* found = Vgm_ChildByName(child.get(), name)) return found;
  }
  return nullptr;
}

// This and the simple readers below test for null only: they read the handle's own fields, which
// stay readable for a while after the window has closed.
VgmWidget* Vgm_Parent(VgmWidget* widget) { return widget ? widget->parent : nullptr; }

VgmWidget* Vgm_WindowOf(VgmWidget* widget) { return widget ? widget->window : nullptr; }

int Vgm_WidgetClass(const VgmWidget* widget) { return widget ? widget->cls : VgmClass_None; }

const char* Vgm_WidgetName(const VgmWidget* widget) { return widget ? widget->name.c_str() : ""; }

int Vgm_WidgetIndex(const VgmWidget* widget) { return widget ? widget->index : -1; }

bool Vgm_IsEditClass(const VgmWidget* widget) { return is_edit(widget); }

void* Vgm_UserData(const VgmWidget* widget) { return widget ? widget->userData : nullptr; }

void Vgm_SetUserData(VgmWidget* widget, void* data) {
  if (widget) widget->userData = data;
}

// ---- common state -------------------------------------------------------------------

void Vgm_SetVisible(VgmWidget* widget, int visible) {
  if (!usable(widget)) return;
  if (widget->cls == VgmClass_Window) {
    if (visible)
      widget->qt->show();
    else
      widget->qt->hide();
    return;
  }
  widget->qt->setVisible(visible != 0);
}

// Qt counts a widget as visible only if its ancestors are too, so a field on a hidden page gives 0
// although it was never hidden itself.
int Vgm_IsVisible(const VgmWidget* widget) { return usable(widget) && widget->qt->isVisible() ? 1 : 0; }

void Vgm_Enable(VgmWidget* widget, int enabled) {
  if (usable(widget)) widget->qt->setEnabled(enabled != 0);
}

int Vgm_IsEnabled(const VgmWidget* widget) { return usable(widget) && widget->qt->isEnabled() ? 1 : 0; }

void Vgm_SetFocus(VgmWidget* widget) {
  if (!usable(widget)) return;
  // The widget inside a composite that takes the keys; the outer one stands in when that pointer
  // is null.
  QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
  target->setFocus(Qt::OtherFocusReason);
}

int Vgm_HasFocus(const VgmWidget* widget) {
  if (!usable(widget)) return 0;
  QWidget* focus = QApplication::focusWidget();
  return focus && (focus == widget->focusTarget || focus == widget->qt) ? 1 : 0;
}

int Vgm_KeysInWindowOf(const VgmWidget* widget) {
  if (!usable(widget)) return 0;
  QWidget* front = QApplication::activeWindow();
  return front && widget->qt->window() == front ? 1 : 0;
}

void Vgm_SetTabOrder(VgmWidget* first, VgmWidget* second) {
  if (!usable(first) || !usable(second)) return;
  QWidget::setTabOrder(first->focusTarget ? first->focusTarget.data() : first->qt.data(),
                       second->focusTarget ? second->focusTarget.data() : second->qt.data());
}

VgmWidget* Vgm_FocusWidget() {
  // The focus may sit on an inner Qt widget without a handle, so the search climbs to the nearest
  // one that has one. If that handle is dead the answer is null, and the climb does not go on.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (VgmWidget* v = widget_of(w)) return v->dead ? nullptr : v;
  }
  return nullptr;
}

VgmWidget* Vgm_WindowFocusWidget(VgmWidget* window) {
  if (!usable(window)) return nullptr;
  // Qt remembers this widget per window, so there is an answer even while another window has the
  // keys. The climb can leave a document window for the main window around it; the window test
  // turns that into null.
  for (QWidget* w = window->qt->focusWidget(); w; w = w->parentWidget()) {
    if (VgmWidget* v = widget_of(w)) return v->dead || v->window != window ? nullptr : v;
  }
  return nullptr;
}

VgmWidget* Vgm_FocusedChild(VgmWidget* parent) {
  if (!usable(parent)) return nullptr;
  VgmWidget* focus = Vgm_FocusWidget();
  // Climbs until the parent matches. For a focused field in a panel, asking the window gives the
  // panel and asking the panel gives the field; a parent that has the focus itself gives null.
  for (VgmWidget* w = focus; w; w = w->parent) {
    if (w->parent == parent) return w;
  }
  return nullptr;
}

void Vgm_GetRect(const VgmWidget* widget, VgmRect* rect) {
  if (!rect) return;
  *rect = VgmRect{};
  if (!usable(widget)) return;
  if (widget->cls == VgmClass_Window) {
    QPoint origin = widget->qt->mapToGlobal(QPoint(0, 0));
    *rect = {origin.x(), origin.y(), widget->qt->width(), widget->qt->height()};
    return;
  }
  QRect g = widget->qt->geometry();
  *rect = {g.x(), g.y(), g.width(), g.height()};
}

void Vgm_MoveWidget(VgmWidget* widget, int x, int y, int width, int height) {
  if (!usable(widget)) return;
  if (widget->cls == VgmClass_Window && !widget->win->mdiWindow) {
    widget->qt->move(x, y);
    widget->qt->resize(std::max(1, width), std::max(1, height));
    return;
  }
  widget->qt->setGeometry(x, y, std::max(0, width), std::max(0, height));
  // Makes the new place the base for later stretching. Otherwise the next resize of the parent
  // would compute from the old base and undo the move. From base x 10 with a left share of 50, a
  // parent 100 wider puts the left edge at 60.
  restart_stretch(widget);
}

void Vgm_PointToScreen(const VgmWidget* widget, int* x, int* y) {
  if (!usable(widget) || !x || !y) return;
  QPoint p = widget->qt->mapToGlobal(QPoint(*x, *y));
  *x = p.x();
  *y = p.y();
}

int Vgm_Alignment(const VgmWidget* widget) { return widget ? widget->alignment : VgmAlign_Left; }

void apply_alignment(VgmWidget* widget);  // in the widget classes' file

void Vgm_SetAlignment(VgmWidget* widget, int alignment) {
  if (!usable(widget)) return;
  widget->alignment = alignment;
  apply_alignment(widget);
}

void Vgm_SetWidgetForeColor(VgmWidget* widget, VgmColor color) {
  if (!usable(widget)) return;
  QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
  QPalette p = target->palette();
  // Qt draws text with a different role in entry fields, labels and buttons, so the three are set
  // together. Vgm_WidgetForeColor relies on this when it reads WindowText alone.
  p.setColor(QPalette::Text, QColor::fromRgb(color));
  p.setColor(QPalette::WindowText, QColor::fromRgb(color));
  p.setColor(QPalette::ButtonText, QColor::fromRgb(color));
  target->setPalette(p);
}

void Vgm_SetWidgetBackColor(VgmWidget* widget, VgmColor color) {
  if (!usable(widget)) return;
  QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
  QPalette p = target->palette();
  p.setColor(QPalette::Base, QColor::fromRgb(color));
  p.setColor(QPalette::Window, QColor::fromRgb(color));
  target->setPalette(p);
  // A plain widget such as a label does not fill its own ground by default, and the new colour
  // would not show.
  target->setAutoFillBackground(true);
  target->update();
}

VgmColor Vgm_WidgetBackColor(const VgmWidget* widget) {
  if (!usable(widget)) return 0xFFFFFF;
  QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
  bool editLike = is_edit(widget) || widget->cls == VgmClass_List || widget->cls == VgmClass_Combo;
  // A read-only field's own ground is clear: the window's shows through.
  const QColor base = target->palette().color(QPalette::Base);
  // The mask drops Qt's alpha byte: 0xFF1A5A9E becomes 0x1A5A9E, the form of a VgmColor.
  return (editLike && base.alpha() != 0 ? base : target->palette().color(QPalette::Window)).rgb() & 0xFFFFFF;
}

VgmColor Vgm_WidgetForeColor(const VgmWidget* widget) {
  if (!usable(widget)) return 0;
  QWidget* target = widget->focusTarget ? widget->focusTarget.data() : widget->qt.data();
  return target->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF;
}

void Vgm_SetWidgetFont(VgmWidget* widget, const char* fontName) {
  if (!usable(widget) || !fontName) return;
  widget->fontName = fontName;
  apply_widget_font(widget);
}

// The text belongs to the handle; the pointer is good until the font is set again or the handle is
// freed.
const char* Vgm_WidgetFont(const VgmWidget* widget) { return widget ? widget->fontName.c_str() : ""; }

void Vgm_Redraw(VgmWidget* widget) {
  if (!usable(widget)) return;
  widget->qt->update();
  if (widget->focusTarget && widget->focusTarget != widget->qt) widget->focusTarget->update();
}
