/*
 * Keeps a tree of menus beside Qt's own, in which items are addressed by their position and carry
 * an id, a value and a tip. Bars and pop-ups are built from resource nodes by fill_menu, which
 * calls itself for submenus. A choice in a bar runs from the QAction's signal to choose_command,
 * which stores the command in the window's state and then dispatches Ev_MenuCommand. A pop-up
 * belongs to no bar, so its choice comes back as the index that Vgm_PopupMenu returns. Qt objects
 * are held through QPointer and tested before use, since Qt may delete them first.
 */
#include "toolkit/gui/vgm_menu.h"

#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/window_widget.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>

struct VgmMenu {
  struct Item {
    QPointer<QAction> action;
    int id = 0;
    long value = 0;
    // Owned by the item; null for plain items and separators.
    std::unique_ptr<VgmMenu> sub;
    // Kept apart from the action because QAction::toolTip gives the item's text when no tip was
    // set.
    std::string tip;
  };
  int id = 0;
  QPointer<QMenu> qmenu;
  // Null in a pop-up and its submenus; submenus take it over from their parent menu.
  VgmMenuBar* bar = nullptr;
  std::vector<Item> items;
};

struct VgmMenuBar {
  VgmWidget* window = nullptr;
  QPointer<QMenuBar> qbar;
  std::vector<std::unique_ptr<VgmMenu>> menus;
  ~VgmMenuBar() {
    // Deleted when the event loop next runs, because the bar may go while a choice from one of its
    // menus is still being handled. The pointer is already null if Qt deleted the bar first.
    if (qbar) qbar->deleteLater();
  }
};

namespace {
VgmPopupHook popupHook = nullptr;
}  // namespace

// Defined after the menu types because destroying a unique_ptr needs the complete type it points
// to.
VgmWindowState::VgmWindowState() = default;
VgmWindowState::~VgmWindowState() = default;

QWidget* menu_bar_widget(VgmMenuBar* bar) { return bar ? bar->qbar.data() : nullptr; }

namespace {

// With three items, positions 0 to 2 pass if their actions still exist; -1 and 3 do not.
// Separators pass as well, since they have actions.
bool valid(const VgmMenu* menu, int i) {
  return menu && menu->qmenu && i >= 0 && i < static_cast<int>(menu->items.size()) &&
         menu->items[static_cast<std::size_t>(i)].action;
}

QAction* action_at(const VgmMenu* menu, int i) {
  return valid(menu, i) ? menu->items[static_cast<std::size_t>(i)].action.data() : nullptr;
}

void connect_item(VgmMenu* menu, QAction* action, int id, long value) {
  VgmMenuBar* bar = menu->bar;
  // The action is also the context object, so the connection ends with it. The id and value sent
  // are copies of those passed here. With a null bar, as in a pop-up, the handler does nothing.
  QObject::connect(action, &QAction::triggered, action, [bar, id, value] {
    if (bar && bar->window) choose_command(bar->window, id, value);
  });
}

void fill_menu(VgmMenu* menu, const ResNode& definition);

VgmMenu* add_submenu(VgmMenu* menu, const QString& text, int id, long value) {
  auto sub = std::make_unique<VgmMenu>();
  sub->id = id;
  sub->bar = menu->bar;
  sub->qmenu = menu->qmenu->addMenu(text);
  VgmMenu::Item item;
  // The submenu's own menu action stands for the entry, so text, tip and enabling work through the
  // same calls as for a plain item. It is not connected to choose_command, so opening the submenu
  // sends no command.
  item.action = sub->qmenu->menuAction();
  item.id = id;
  item.value = value;
  // Stays good after the move: moving the unique_ptr, or growing the vector, does not move the
  // menu itself.
  VgmMenu* raw = sub.get();
  item.sub = std::move(sub);
  menu->items.push_back(std::move(item));
  return raw;
}

// Appends the children in resource order and skips nodes of other kinds. The menu's qmenu must be
// set beforehand, since the item branch uses the new action without a test. A bar menu also needs
// its bar set first, because connect_item copies that pointer.
void fill_menu(VgmMenu* menu, const ResNode& definition) {
  for (const ResNode& node : definition.children) {
    if (node.kind == "separator") {
      Vgm_MenuAddSeparator(menu);
    } else if (node.kind == "item") {
      int id = attribute_int(node, "id", 0);
      int at = Vgm_MenuAddItem(menu, node.attribute("text").c_str(), id, 0);
      QAction* action = action_at(menu, at);
      if (!node.attribute("key").empty()) {
        action->setShortcut(QKeySequence(QString::fromLatin1(node.attribute("key").c_str())));
        action->setShortcutContext(Qt::WindowShortcut);
      }
      if (attribute_int(node, "checkable", 0)) action->setCheckable(true);
    } else if (node.kind == "menu") {
      VgmMenu* sub = add_submenu(menu, qt_text(node.attribute("text")), attribute_int(node, "id", 0), 0);
      fill_menu(sub, node);
    }
  }
}

}  // namespace

void choose_command(VgmWidget* window, int command, long value) {
  if (!Vgm_WindowExists(window)) return;
  // Stored before the dispatch so that the event's handlers can read the choice. Nothing touches
  // the window afterwards, as a handler may close it.
  window->win->chosenCommand = command;
  window->win->chosenValue = value;
  vgm_dispatch(window, Ev_MenuCommand, nullptr, nullptr);
}

void Vgm_ChooseCommand(VgmWidget* window, int command, long value) { choose_command(window, command, value); }

void attach_menu_bar(VgmWidget* window, const ResNode& definition) {
  auto bar = std::make_unique<VgmMenuBar>();
  bar->window = window;
  // Created without a parent; show_menu_bar_for gives it one when it adds the bar to the stack.
  bar->qbar = new QMenuBar();
  for (const ResNode& node : definition.children) {
    if (node.kind != "menu") continue;
    auto menu = std::make_unique<VgmMenu>();
    menu->id = attribute_int(node, "id", 0);
    // Must come before fill_menu, whose item handlers capture this pointer. It still holds after
    // the bar is moved into the window's state, because the object stays where it is.
    menu->bar = bar.get();
    menu->qmenu = bar->qbar->addMenu(qt_text(node.attribute("text")));
    fill_menu(menu.get(), node);
    bar->menus.push_back(std::move(menu));
  }
  window->win->menuBar = std::move(bar);
}

void show_menu_bar_for(VgmWidget* window) {
  auto* main = dynamic_cast<MainWindowWidget*>(main_qt_window());
  if (!main) return;
  VgmMenuBar* bar = window && Vgm_WindowExists(window) ? window->win->menuBar.get() : nullptr;
  if (!bar || !bar->qbar) {
    // A window without a bar of its own gets the main window's bar. If that is missing too, the
    // bar now showing stays.
    bar = main->owner && Vgm_WindowExists(main->owner) ? main->owner->win->menuBar.get() : nullptr;
  }
  if (!bar || !bar->qbar) return;
  // A bar joins the stack the first time it is shown; later calls only switch to it.
  if (main->menuStack->indexOf(bar->qbar) < 0) main->menuStack->addWidget(bar->qbar);
  main->menuStack->setCurrentWidget(bar->qbar);
}

// ---- menu bars -------------------------------------------------------------------------

int Vgm_MenuBarCount(const VgmMenuBar* bar) { return bar ? static_cast<int>(bar->menus.size()) : 0; }

VgmMenu* Vgm_MenuBarMenu(VgmMenuBar* bar, int i) {
  if (!bar || i < 0 || i >= static_cast<int>(bar->menus.size())) return nullptr;
  return bar->menus[static_cast<std::size_t>(i)].get();
}

VgmMenu* Vgm_MenuBarFindMenu(VgmMenuBar* bar, int id) {
  if (!bar) return nullptr;
  // Compares the ids of the bar's top-level menus only, not of items or submenus; the first match
  // wins.
  for (auto& menu : bar->menus) {
    if (menu->id == id) return menu.get();
  }
  return nullptr;
}

VgmWidget* Vgm_MenuBarWindow(const VgmMenuBar* bar) { return bar ? bar->window : nullptr; }

// ---- menus ------------------------------------------------------------------------------

int Vgm_MenuId(const VgmMenu* menu) { return menu ? menu->id : 0; }

std::string Vgm_MenuTitle(const VgmMenu* menu) {
  return menu && menu->qmenu ? ansi_text(menu->qmenu->title()) : std::string();
}

void Vgm_MenuSetTitle(VgmMenu* menu, const char* title) {
  if (menu && menu->qmenu) menu->qmenu->setTitle(qt_text(title));
}

int Vgm_MenuItemCount(const VgmMenu* menu) { return menu ? static_cast<int>(menu->items.size()) : 0; }

int Vgm_MenuItemId(const VgmMenu* menu, int i) {
  return valid(menu, i) ? menu->items[static_cast<std::size_t>(i)].id : 0;
}

int Vgm_MenuItemIsSeparator(const VgmMenu* menu, int i) {
  QAction* a = action_at(menu, i);
  return a && a->isSeparator() ? 1 : 0;
}

long Vgm_MenuItemValue(const VgmMenu* menu, int i) {
  return valid(menu, i) ? menu->items[static_cast<std::size_t>(i)].value : 0;
}

std::string Vgm_MenuItemText(const VgmMenu* menu, int i) {
  QAction* a = action_at(menu, i);
  return a ? ansi_text(a->text()) : std::string();
}

void Vgm_MenuSetItemText(VgmMenu* menu, int i, const char* text) {
  if (QAction* a = action_at(menu, i)) a->setText(qt_text(text));
}

void Vgm_MenuEnableItem(VgmMenu* menu, int i, int enabled) {
  if (QAction* a = action_at(menu, i)) a->setEnabled(enabled != 0);
}

int Vgm_MenuItemEnabled(const VgmMenu* menu, int i) {
  QAction* a = action_at(menu, i);
  return a && a->isEnabled() ? 1 : 0;
}

void Vgm_MenuSetItemTip(VgmMenu* menu, int i, const char* tip) {
  QAction* a = action_at(menu, i);
  if (!a) return;
  std::string& kept = menu->items[static_cast<std::size_t>(i)].tip;
  // A null tip counts as empty. Clearing a tip leaves tips switched on for the menu, as other
  // items may still have theirs.
  const std::string text = tip ? tip : "";
  if (kept == text) return;
  kept = text;
  a->setToolTip(qt_text(text.c_str()));
  // A menu shows no tips unless asked; it then shows only the tips set.
  if (!text.empty()) menu->qmenu->setToolTipsVisible(true);
}

std::string Vgm_MenuItemTip(const VgmMenu* menu, int i) {
  return valid(menu, i) ? menu->items[static_cast<std::size_t>(i)].tip : std::string();
}

void Vgm_MenuCheckItem(VgmMenu* menu, int i, int checked) {
  QAction* a = action_at(menu, i);
  if (!a) return;
  // A check mark needs a checkable action. Unchecking does not change whether the item can be
  // checked.
  if (checked) a->setCheckable(true);
  a->setChecked(checked != 0);
}

int Vgm_MenuItemChecked(const VgmMenu* menu, int i) {
  QAction* a = action_at(menu, i);
  return a && a->isChecked() ? 1 : 0;
}

VgmMenu* Vgm_MenuItemSubmenu(VgmMenu* menu, int i) {
  return valid(menu, i) ? menu->items[static_cast<std::size_t>(i)].sub.get() : nullptr;
}

int Vgm_MenuFindItem(const VgmMenu* menu, int id) {
  if (!menu) return -1;
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    // Separators keep id 0, so without this test a search for 0 could stop at one. With a
    // separator at 0 and an item of id 0 at 1, the result is 1.
    if (menu->items[i].id == id && menu->items[i].action && !menu->items[i].action->isSeparator()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void Vgm_MenuDeleteItemsFrom(VgmMenu* menu, int first) {
  if (!menu || !menu->qmenu || first < 0) return;
  // Works from the end so that earlier positions do not shift: with five items and first 2, it
  // removes 4, 3 and 2. A submenu's VgmMenu is destroyed at the end of its round, so pointers to
  // it must not be kept.
  while (static_cast<int>(menu->items.size()) > first) {
    VgmMenu::Item item = std::move(menu->items.back());
    menu->items.pop_back();
    // The item may be the one whose choice is being handled: it goes when
    // the event loop next runs.
    if (item.sub && item.sub->qmenu) {
      menu->qmenu->removeAction(item.sub->qmenu->menuAction());
      item.sub->qmenu->deleteLater();
    } else if (item.action) {
      menu->qmenu->removeAction(item.action);
      item.action->deleteLater();
    }
  }
}

int Vgm_MenuAddItem(VgmMenu* menu, const char* text, int id, long value) {
  if (!menu || !menu->qmenu) return -1;
  QAction* action = menu->qmenu->addAction(qt_text(text));
  connect_item(menu, action, id, value);
  VgmMenu::Item item;
  item.action = action;
  item.id = id;
  item.value = value;
  menu->items.push_back(std::move(item));
  // The position just filled: the third entry gives 2, with separators counted.
  return static_cast<int>(menu->items.size()) - 1;
}

void Vgm_MenuAddSeparator(VgmMenu* menu) {
  if (!menu || !menu->qmenu) return;
  VgmMenu::Item item;
  item.action = menu->qmenu->addSeparator();
  // Listed with id 0 and no handler, so that positions here match the entries in the Qt menu.
  menu->items.push_back(std::move(item));
}

VgmMenu* Vgm_MenuAddSubmenu(VgmMenu* menu, const char* text, int id, long value) {
  if (!menu || !menu->qmenu) return nullptr;
  return add_submenu(menu, qt_text(text), id, value);
}

void Vgm_MenuChoose(VgmMenu* menu, int i) {
  QAction* a = action_at(menu, i);
  // Triggering runs the same signal path as a click, and also toggles a checkable item. Dimmed
  // items, separators and submenu entries are ignored.
  if (a && a->isEnabled() && !a->isSeparator() && !Vgm_MenuItemSubmenu(menu, i)) a->trigger();
}

// ---- pop-up menus ------------------------------------------------------------------------

VgmMenuBar* Vgm_LoadMenuBar(VgmWidget* window, const char* module, const char* name) {
  if (!Vgm_WindowExists(window) || window->win->menuBar) return nullptr;
  ResHandle* handle = Res_LoadResource(module, name);
  // The node is used only before the handle is freed. A resource of another kind attaches nothing,
  // and the result is then null.
  if (const ResNode* node = Res_Definition(handle); node && node->kind == "menubar") attach_menu_bar(window, *node);
  Res_Free(handle);
  return window->win->menuBar.get();
}

VgmMenu* Vgm_LoadPopupMenu(VgmWidget* window, const char* module, const char* name) {
  if (!Vgm_WindowExists(window)) return nullptr;
  ResHandle* handle = Res_LoadResource(module, name);
  const ResNode* node = Res_Definition(handle);
  VgmMenu* result = nullptr;
  if (node && node->kind == "popup") {
    auto menu = std::make_unique<VgmMenu>();
    menu->id = attribute_int(*node, "id", 0);
    // The Qt menu is a child of the window's widget, while the VgmMenu goes into the window's
    // popups list. Its bar stays null, so choosing an item sends no Ev_MenuCommand.
    menu->qmenu = new QMenu(window->qt);
    fill_menu(menu.get(), *node);
    result = menu.get();
    window->win->popups.push_back(std::move(menu));
  }
  Res_Free(handle);
  return result;
}

int Vgm_PopupMenu(VgmMenu* menu, VgmWidget* widget, int x, int y) {
  if (!menu || !menu->qmenu) return -1;
  if (popupHook) return popupHook(menu);
  QWidget* at =
      widget && !widget->dead ? (widget->focusTarget ? widget->focusTarget.data() : widget->qt.data()) : nullptr;
  // A scroll area's content lies in its viewport, so the point is measured from there and not from
  // the frame. Without a widget, x and y are taken as screen coordinates.
  if (auto* area = dynamic_cast<QAbstractScrollArea*>(at)) at = area->viewport();
  QPoint global = at ? at->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
  // Blocks in its own event loop until the menu closes; null means it was dismissed.
  QAction* chosen = menu->qmenu->exec(global);
  if (!chosen) return -1;
  for (std::size_t i = 0; i < menu->items.size(); ++i) {
    if (menu->items[i].action == chosen) return static_cast<int>(i);
  }
  return -1;
}

void Vgm_SetPopupHook(VgmPopupHook hook) { popupHook = hook; }

void Vgm_MenuSetItemId(VgmMenu* menu, int i, int id) {
  if (valid(menu, i)) menu->items[static_cast<std::size_t>(i)].id = id;
}

void Vgm_MenuSetCheckable(VgmMenu* menu, int i, int checkable) {
  if (QAction* a = action_at(menu, i)) a->setCheckable(checkable != 0);
}
