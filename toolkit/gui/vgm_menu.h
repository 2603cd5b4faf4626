// Menus and tool bars keyed by command number. A window's menu bar comes
// from its layout; a menu is found by the command id of its entry in the
// bar; an item's id is its command number. Choosing an item or pressing a
// tool-bar button sends event 194 to the window that owns the menu bar or
// the tool bar; Vgm_MenuChosenId and Vgm_MenuChosenValue tell which.
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

struct VgmMenuBar;
struct VgmMenu;
struct VgmIcon;

// ---- menu bars ----------------------------------------------------------------
int Vgm_MenuBarCount(const VgmMenuBar* bar);
VgmMenu* Vgm_MenuBarMenu(VgmMenuBar* bar, int i);
// The menu of the bar whose entry has that id; null when none.
VgmMenu* Vgm_MenuBarFindMenu(VgmMenuBar* bar, int id);
// The window that owns the menu bar.
VgmWidget* Vgm_MenuBarWindow(const VgmMenuBar* bar);

// ---- menus --------------------------------------------------------------------------
int Vgm_MenuId(const VgmMenu* menu);
std::string Vgm_MenuTitle(const VgmMenu* menu);
void Vgm_MenuSetTitle(VgmMenu* menu, const char* title);
int Vgm_MenuItemCount(const VgmMenu* menu);
// The id (command) of item i; 0 for a separator or a missing item.
int Vgm_MenuItemId(const VgmMenu* menu, int i);
int Vgm_MenuItemIsSeparator(const VgmMenu* menu, int i);
long Vgm_MenuItemValue(const VgmMenu* menu, int i);
std::string Vgm_MenuItemText(const VgmMenu* menu, int i);
void Vgm_MenuSetItemText(VgmMenu* menu, int i, const char* text);
void Vgm_MenuEnableItem(VgmMenu* menu, int i, int enabled);
int Vgm_MenuItemEnabled(const VgmMenu* menu, int i);
// The tip shown while the pointer rests on item i, dimmed or not (empty:
// none).
void Vgm_MenuSetItemTip(VgmMenu* menu, int i, const char* tip);
std::string Vgm_MenuItemTip(const VgmMenu* menu, int i);
void Vgm_MenuCheckItem(VgmMenu* menu, int i, int checked);
int Vgm_MenuItemChecked(const VgmMenu* menu, int i);
// The submenu of item i, or null.
VgmMenu* Vgm_MenuItemSubmenu(VgmMenu* menu, int i);
// The position of the first item with that id, or -1.
int Vgm_MenuFindItem(const VgmMenu* menu, int id);
// Removes the items from position `first` on, with their submenus.
void Vgm_MenuDeleteItemsFrom(VgmMenu* menu, int first);
// Appends an item with an id and a value stored with it; returns its position.
int Vgm_MenuAddItem(VgmMenu* menu, const char* text, int id, long value);
void Vgm_MenuAddSeparator(VgmMenu* menu);
// Appends an item that opens a submenu; returns the submenu.
VgmMenu* Vgm_MenuAddSubmenu(VgmMenu* menu, const char* text, int id, long value);
// Chooses item i as the user would (event 194 to the owner window).
void Vgm_MenuChoose(VgmMenu* menu, int i);
// Chooses a command for the window as a menu item or a tool-bar button of
// it would, with the value stored with a generated item (tests).
void Vgm_ChooseCommand(VgmWidget* window, int command, long value);

// Gives a window that has none the "menubar" resource of a module as its
// own menu bar (freed with the window): the bar's menu, shown while the
// window is active. The bar, or null when the window has one already or
// the resource is missing.
VgmMenuBar* Vgm_LoadMenuBar(VgmWidget* window, const char* module, const char* name);

// A pop-up menu: the "popup" resource of a module, owned by the window
// (freed with it); null when missing.
VgmMenu* Vgm_LoadPopupMenu(VgmWidget* window, const char* module, const char* name);
// Pops the menu up at a point of the widget and waits for the choice: the
// chosen item's index, -1 when none was chosen.
int Vgm_PopupMenu(VgmMenu* menu, VgmWidget* widget, int x, int y);
// Answers pop-ups instead of the user (tests): the index to choose, -1 none.
using VgmPopupHook = int (*)(VgmMenu* menu);
void Vgm_SetPopupHook(VgmPopupHook hook);
void Vgm_MenuSetItemId(VgmMenu* menu, int i, int id);
void Vgm_MenuSetCheckable(VgmMenu* menu, int i, int checkable);

// ---- tool bars (widgets of class VgmClass_ToolBar) -----------------------------------
int Tkit_ToolBarButtonCount(const VgmWidget* bar);
int Tkit_ToolBarCommandAt(const VgmWidget* bar, int i);
// 1 when the bar has a button of that command.
int Tkit_ToolBarHasButton(const VgmWidget* bar, int command);
void Tkit_ToolBarEnable(VgmWidget* bar, int command, int enabled);
int Tkit_ToolBarIsEnabled(const VgmWidget* bar, int command);
void Tkit_ToolBarSetPressed(VgmWidget* bar, int command, int pressed);
int Tkit_ToolBarIsPressed(const VgmWidget* bar, int command);
void Tkit_ToolBarSetHint(VgmWidget* bar, int command, const char* hint);
std::string Tkit_ToolBarHint(const VgmWidget* bar, int command);
void Tkit_ToolBarSetIcon(VgmWidget* bar, int command, const VgmIcon* icon);
const VgmIcon* Tkit_ToolBarIcon(const VgmWidget* bar, int command);
// Presses a button as the user would (event 194 to the bar's window).
void Tkit_ToolBarPress(VgmWidget* bar, int command);
