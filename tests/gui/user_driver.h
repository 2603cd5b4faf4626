// The user at the keyboard and the mouse: window tests drive a window only
// as a user does, and read back only what the user sees.
//
// Keys go where a real key goes: as a key event of the window system to the
// active window, which hands it to the widget that has the focus there
// (menu shortcuts first). The focus moves by Tab and Shift+Tab or by a click
// on a widget; a click is a mouse press and release of the window system at
// the widget's point, so the widget under it takes it as from the mouse.
// Nothing here sets a field's text, a grid's selection or a window's state:
// a window that drops what is typed fails its test.
//
//   user::click(Vgm_ChildByName(window, "QuantityTEd"));  // the caret into the field
//   user::type("12.5");                                    // keys, one by one
//   user::tab();                                            // leaves the field
//   EXPECT_EQ(user::text(field), "12.5000");                // what it shows now
//   user::enter(field, "30");            // the same in one: click, select its text, type, Tab
//   user::click_cell(grid, 2, 1);        // a grid cell; then type and press Return
//   user::type_into_cell(grid, 2, 1, "500");
//   user::click_tab(notebook, 1);         // a notebook page
//   user::choose(combo, 2);               // a combo box entry
//   user::choose_command(window, commandCopy);  // Edit > Copy (with ProgramCommands)
//   user::ok(window);                     // then check what the project holds
//
// A window opened by the program must be in front to take keys: clicking a
// widget brings its window to the front first, as a window manager does on
// a click; activate(window) does it alone. Message boxes are read with
// user::Messages, which also gives the answers.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "gui_test_support.h"
#include "toolkit/gui/tkit_list.h"

struct VgmLine;
struct VgmWidget;

namespace user {

// ---- the keyboard ---------------------------------------------------------------
// A key (Qt key code from gui_test_support.h's keys, Qt modifiers) pressed
// and released on the active window.
void press(int key, int modifiers = 0);
// Each character of the text (bytes in the program's code page) typed as
// its key.
void type(const std::string& text);
// Tab (leaves the field, the next one takes the focus) and Shift+Tab.
void tab(int times = 1);
void back_tab(int times = 1);
// Tab until the widget has the focus; false (and a test failure) when a
// whole round of the window's fields does not reach it.
bool tab_to(VgmWidget* widget);

// ---- the mouse --------------------------------------------------------------------
// The window comes to the front (a click on its title bar).
void activate(VgmWidget* window);
// A left click in the middle of the widget (a button, a field, a list); a
// check box or radio button is clicked on its mark.
void click(VgmWidget* widget, int modifiers = 0);
void double_click(VgmWidget* widget);
// A left click on a grid cell (column, row as the grid counts them: 0 the
// headings), scrolled into view first as the scroll bars do. Shift or
// Control extend the selection as the grid allows.
void click_cell(VgmWidget* grid, int column, int row, int modifiers = 0);
void double_click_cell(VgmWidget* grid, int column, int row);
// The block from the first to the second cell: a click, then a Shift+click.
void select_cells(VgmWidget* grid, int c0, int r0, int c1, int r1);
// The notebook's page tab clicked.
void click_tab(VgmWidget* notebook, int page);
// A combo box's entry (0 the first) chosen: a click opens its list, the
// keys go to the entry, Return takes it.
void choose(VgmWidget* combo, int entry);
// The entry with this text; false when the list has none.
bool choose(VgmWidget* combo, const std::string& text);

// The window given a new size by its frame, as the window manager gives a
// top-level window (a document window: its edge dragged in the work area);
// the window lays itself out as for any resize.
void resize(VgmWidget* window, int width, int height);

// ---- the outline --------------------------------------------------------------------
// Where a click on an outline's line falls: into its text, clear of the
// icons, on the icon at the line's end (an item's state, a result node's
// view) or on the economic marker before it.
enum class OnLine { text, endIcon, marker };
// A click on the line, scrolled into view first by the scroll bar's steps
// (its branch must be open); Control or Shift as modifiers.
void click_line(VgmWidget* outline, VgmLine* line, OnLine where = OnLine::text, int modifiers = 0);
void double_click_line(VgmWidget* outline, VgmLine* line, OnLine where = OnLine::text);
// A click of the right button: the button is let go when a pop-up menu
// opens, which is then closed unchosen (see choose_from_line_menu).
void right_click_line(VgmWidget* outline, VgmLine* line, OnLine where = OnLine::text);
// The mouse pointer moved onto the line (no button held), and off the
// widget again onto the top of its window.
void point_at_line(VgmWidget* outline, VgmLine* line, OnLine where = OnLine::text);
void move_off(VgmWidget* widget);
// An item of a pop-up menu as it shows: its text, its command, dimmed or not.
struct MenuEntry {
  std::string text;
  int command;
  bool enabled;
  std::string tip;  // shown while the pointer rests on the item
};
// The items of the menu a right click on the line pops up, closed again
// unchosen (empty when none pops up).
std::vector<MenuEntry> line_menu(VgmWidget* outline, VgmLine* line, OnLine where = OnLine::text);
// A right click on the line and the command chosen from the menu it pops
// up; false (and a test failure) when no menu pops up, or it lacks the
// command or dims it.
bool choose_from_line_menu(VgmWidget* outline, VgmLine* line, int command, OnLine where = OnLine::text);

// ---- the tool bar -------------------------------------------------------------------
// A click on the tool bar's button of the command; false (and a test
// failure) when the bar shows no such button or it is dimmed.
bool click_tool(VgmWidget* toolBar, int command);

// ---- what users do all the time ------------------------------------------------
// The field's text replaced by typing: a click into it, its text selected
// by the keys (End, Shift+Home), the text typed, Tab to leave it.
void enter(VgmWidget* field, const std::string& text);
// A click on the cell, the text typed (the grid hands it to its input
// line) and Return.
void type_into_cell(VgmWidget* grid, int column, int row, const std::string& text);
// The window's OK and Cancel buttons clicked ("OkBut", "CancelBut").
void ok(VgmWidget* window);
void cancel(VgmWidget* window);

// ---- leaving a window ---------------------------------------------------------------
// A click on the window's close box (its title bar's X); a question is
// answered as the test's user::Messages has it ready.
void close_box(VgmWidget* window);
// The window left as a user leaves it, each way tried while it stays open:
// Escape, its Cancel button, its close box; a question is answered as the
// test's user::Messages has it ready. False, and a test failure naming the
// window, when it is still open after all three.
bool leave(VgmWidget* window);

// ---- a dialog left open -------------------------------------------------------------
// A dialog still in its modal run after the test's way out of it (OK,
// Cancel, Escape, the close box) would hold the test there: that is a
// fault of the program, reported as a test failure naming the dialog and
// what the test did, and then the run is ended. True when it had to.
bool end_left_open(VgmWidget* dialog, const std::string& after);

// ---- menu commands --------------------------------------------------------------------
// Where the paste dialog's values go: into the selected block, or from the
// first selected cell to the end of the table ("To the end", as the dialog
// opens).
enum class PasteReach { block, toTheEnd };
// How the user leaves a percentage dialog: OK or Cancel clicked, or
// Return pressed where the keys are after the choice of the reach.
enum class Answer { ok, cancel, returnKey };
// The program's menu commands at work as in the running program for the
// life of the object (the command dispatch of the program: the clipboard
// commands among others). Copy a share and Paste open the program's own
// percentage dialogs, which the user answers as told last: the percentage
// typed over the one shown, the reach clicked, then OK or Cancel. Until
// told: the percentage as shown (100 %), Block clicked, OK. Other windows
// run modally go on to the modal hook in place.
class ProgramCommands {
 public:
  ProgramCommands();
  ~ProgramCommands();
  ProgramCommands(const ProgramCommands&) = delete;
  ProgramCommands& operator=(const ProgramCommands&) = delete;
  // What the user answers every Copy a share dialog from now on ("" leaves
  // the percentage shown).
  void answer_share(const std::string& percent, Answer answer = Answer::ok);
  // What the user answers every Paste dialog from now on.
  void answer_paste(const std::string& percent, PasteReach reach = PasteReach::block, Answer answer = Answer::ok);
};
// The command (framework/commands.h: commandCopy, commandPaste, ...) chosen
// from the window's menus as a click on its menu item does; false (and a
// test failure) when no menu of the window has it or it is dimmed.
bool choose_command(VgmWidget* window, int command);
// Whether a menu of the window has the command and it is not dimmed.
bool command_offered(VgmWidget* window, int command);
// The menu (framework/menus.h: menuEdit, ...) opened by a click on its
// title in the menu bar the program's window shows for the window in
// front; false (and a test failure) when it does not open. Escape closes
// it and leaves the menu bar holding the keys; Escape again gives them back.
bool open_menu(VgmWidget* window, int menu);
// A command that fills the clipboard (Edit > Copy, Cut, Copy a share)
// chosen from the window's menu: the text it put there, the clipboard
// emptied before.
std::string copy_with(VgmWidget* window, int command);
// A text put on the clipboard by another program, then Edit > Paste chosen
// from the window's menu.
void paste_text(VgmWidget* window, const std::string& text);
// The clipboard's text (what a copy or cut left there), and a text put on
// it by another program.
std::string clipboard();
void put_on_clipboard(const std::string& text);

// ---- what the window shows -------------------------------------------------------
// A field's text, a button's label, a static text.
std::string text(VgmWidget* widget);
// The text a grid cell shows.
std::string cell(VgmWidget* grid, int column, int row);
// The number a shown text reads as (the program's separators): false when
// it shows none.
bool shown_number(std::string text, double* value);
// How a grid cell is drawn (colours, font, alignment), its cursor left
// where it stands.
VgmCellFormat cell_format(VgmWidget* grid, int column, int row);
// Where a grid cell is drawn, in the grid's drawing coordinates (those of
// pixel_at); empty when it is not shown.
VgmRect cell_rect(VgmWidget* grid, int column, int row);
// The widget that has the keyboard focus (null: none of ours).
VgmWidget* focused();
bool checked(VgmWidget* button);
bool enabled(VgmWidget* widget);
bool shown(VgmWidget* widget);
// The entry a combo box shows.
std::string chosen(VgmWidget* combo);

// ---- message boxes ---------------------------------------------------------------------
// While the object lives, every message box the program shows is recorded
// (its number and argument) and answered from the queue, else with the
// box's default answer (OK, Cancel, No). One at a time.
struct Message {
  int number;
  std::string argument;
};
class Messages {
 public:
  Messages();
  ~Messages();
  Messages(const Messages&) = delete;
  Messages& operator=(const Messages&) = delete;
  // The answer (the box's code: 0 OK, 1 Cancel, 2 Yes, 3 No, 4 Yes to all)
  // to the next question.
  void answer(int code) { answers.push_back(code); }
  std::vector<Message> shown;
  std::deque<int> answers;
};

}  // namespace user
