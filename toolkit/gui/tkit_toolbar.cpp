// Tool bars: buttons keyed by command number (the widget class TBar).
#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/widget_impl.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

namespace {

// Key of the action property that holds the VgmIcon pointer beside the QIcon built from it, since
// a QIcon cannot be turned back into the pointer that Tkit_ToolBarIcon must return.
const char* const iconProperty = "vgmIcon";

QToolBar* bar_of(const VgmWidget* w) {
  return w && !w->dead && w->cls == VgmClass_ToolBar ? qobject_cast<QToolBar*>(w->qt.data()) : nullptr;
}

// Searches the bar's actions in order, so the first of two buttons with the same command wins.
// Commands of 0 or less find nothing: an action without a number also reads as 0 through toInt().
QAction* button(const VgmWidget* w, int command) {
  QToolBar* bar = bar_of(w);
  if (!bar || command <= 0) return nullptr;
  for (QAction* a : bar->actions()) {
    if (!a->isSeparator() && a->data().toInt() == command) return a;
  }
  return nullptr;
}

}  // namespace

void make_toolbar(VgmWidget* w, const ResNode& node, QWidget* parent) {
  auto* main = qobject_cast<QMainWindow*>(parent);
  // A main window takes the bar over in addToolBar below, so it starts without a parent there;
  // under any other parent it is an ordinary child widget.
  auto* bar = new QToolBar(main ? nullptr : parent);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(attribute_int(node, "iconsize", 20), attribute_int(node, "iconsize", 20)));
  for (const ResNode& b : node.children) {
    if (b.kind == "separator") {
      bar->addSeparator();
      continue;
    }
    if (b.kind != "button") continue;
    int command = attribute_int(b, "command", 0);
    const VgmIcon* icon = icon_reference(b.attribute("icon"), "q3_tbar");
    QAction* a = bar->addAction(qt_icon(icon), qt_text(b.attribute("hint")));
    a->setData(command);
    a->setProperty(iconProperty, QVariant::fromValue(const_cast<void*>(static_cast<const void*>(icon))));
    a->setToolTip(qt_text(b.attribute("hint")));
    if (attribute_int(b, "toggle", 0)) a->setCheckable(true);
    // Qt flips a checkable action before it emits triggered, so a handler of the command already
    // reads the new state from Tkit_ToolBarIsPressed.
    QObject::connect(a, &QAction::triggered, a, [w, command] { choose_command(w->window, command, 0); });
  }
  if (main) main->addToolBar(Qt::TopToolBarArea, bar);
  bind_widget(w, bar, bar);
}

int Tkit_ToolBarButtonCount(const VgmWidget* w) {
  QToolBar* bar = bar_of(w);
  if (!bar) return 0;
  int n = 0;
  for (QAction* a : bar->actions()) n += a->isSeparator() ? 0 : 1;
  return n;
}

// The index counts buttons only: in a bar of button, separator, button, index 1 is the second
// button. An index out of range gives 0.
int Tkit_ToolBarCommandAt(const VgmWidget* w, int i) {
  QToolBar* bar = bar_of(w);
  if (!bar) return 0;
  int n = 0;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) continue;
    if (n++ == i) return a->data().toInt();
  }
  return 0;
}

int Tkit_ToolBarHasButton(const VgmWidget* w, int command) { return button(w, command) ? 1 : 0; }

void Tkit_ToolBarEnable(VgmWidget* w, int command, int enabled) {
  if (QAction* a = button(w, command)) a->setEnabled(enabled != 0);
}

int Tkit_ToolBarIsEnabled(const VgmWidget* w, int command) {
  QAction* a = button(w, command);
  return a && a->isEnabled() ? 1 : 0;
}

void Tkit_ToolBarSetPressed(VgmWidget* w, int command, int pressed) {
  QAction* a = button(w, command);
  if (!a) return;
  // Qt ignores setChecked on an action that is not checkable, so the button is made a toggle first
  // and stays one. setChecked does not emit triggered, so no command is sent.
  a->setCheckable(true);
  a->setChecked(pressed != 0);
}

int Tkit_ToolBarIsPressed(const VgmWidget* w, int command) {
  QAction* a = button(w, command);
  return a && a->isChecked() ? 1 : 0;
}

void Tkit_ToolBarSetHint(VgmWidget* w, int command, const char* hint) {
  if (QAction* a = button(w, command)) {
    a->setText(qt_text(hint));
    a->setToolTip(qt_text(hint));
  }
}

std::string Tkit_ToolBarHint(const VgmWidget* w, int command) {
  QAction* a = button(w, command);
  return a ? ansi_text(a->toolTip()) : std::string();
}

void Tkit_ToolBarSetIcon(VgmWidget* w, int command, const VgmIcon* icon) {
  QAction* a = button(w, command);
  if (!a) return;
  a->setIcon(qt_icon(icon));
  a->setProperty(iconProperty, QVariant::fromValue(const_cast<void*>(static_cast<const void*>(icon))));
}

const VgmIcon* Tkit_ToolBarIcon(const VgmWidget* w, int command) {
  QAction* a = button(w, command);
  return a ? static_cast<const VgmIcon*>(a->property(iconProperty).value<void*>()) : nullptr;
}

// Sends the command directly instead of triggering the action, so a toggle button keeps its
// pressed state here, unlike under a user's click. A disabled button sends nothing.
void Tkit_ToolBarPress(VgmWidget* w, int command) {
  QAction* a = button(w, command);
  if (a && a->isEnabled()) choose_command(w->window, command, 0);
}
