// Every editable field takes what is typed: the rows of the table, each a
// field of an input window reached as a user reaches it, a valid value
// entered through keys and clicks, what the window then shows, and what the
// project holds after OK. The project is saved after each row, so that the
// saved-file check reads every stored value back.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "framework/window_kinds.h"
#include "startup_fixture.h"

struct InputItem;
struct VgmWidget;

namespace typed {

// The project a group of rows works on.
struct Program {
  int slot = -1;
  VgmWidget* projectWindow = nullptr;
  InputItem* item(int kind, std::initializer_list<int> key = {}) const;
};

// The project file (below the source folder) opened in the running program;
// slot -1 when it cannot be.
Program open_program(const std::string& file);

using Step = std::function<void(const Program&)>;
using Inside = std::function<void(VgmWidget* window)>;

// How a window is reached, and which layout window it is ("win_pid Win1").
struct Way {
  const char* name;
  const char* layout;
  WindowKind kind;
  Step open;
  // The modal windows on the way to it and what the user does in each.
  std::map<WindowKind, Inside> through = {};
  // A dialog of a document window: its OK hands the value to the window,
  // whose OK stores it.
  bool dialogOfWindow = false;
};

// In the structure editor: an item of the user's added, then OK (a way's
// through step for the structure editor).
void add_user_item(VgmWidget* editor);

// What the project holds, as a text to compare.
using Reader = std::function<std::string(const Program&)>;

// How the field takes the entry, by its class: a text field or text area
// gets the typed text and Tab; a combo box the entry of that text ("#n":
// its entry n from 0, where the project makes the entries); a check
// box or radio button a click (typed "on" or "off", the state it ends in);
// a grid the text typed into the cell and Return.
struct Row {
  const char* way;
  const char* field;  // the child's name, "Panel/Child" where names repeat
  const char* typed;
  const char* shown;  // what the field or cell shows after it is left
  Reader stored;
  const char* holds;  // what the reader finds after OK
  int column = 0;     // a grid's cell
  int row = 0;
  // A step before the entry (a page of a notebook, a line of a list), and
  // one after it (a button that takes the entry into a list).
  Inside before = {};
  Inside after = {};
  // The notices and questions the store brings, and the answers to the
  // questions (else each has its default).
  std::vector<int> messages = {};
  std::vector<int> answers = {};
};

// A child by its name, below a panel where the path names one
// ("Panel/Child"): names repeat in some windows.
VgmWidget* child(VgmWidget* window, const std::string& path);

// The number with the decimals, as the readers give the project's values.
std::string fixed(double value, int decimals);
std::string on_off(bool on);

// The item's window opened by a double click on its line in the outline.
Step item_window(int kind, std::initializer_list<int> key = {});
// The window of the first item of the user's below the parent, added
// first by the structure editor (Structure on the parent's line, the
// user's item added) when the parent has none.
Step user_item_window(int kind, std::initializer_list<int> parent);
// The name of the first item of the user's below the parent.
Reader user_item_name(int kind, std::initializer_list<int> parent);
// A click on the item's line, then the command chosen from the project
// window's menu (a test failure where the menu dims it).
Step command_on(int kind, std::initializer_list<int> key, int command);
// The item's window, then a click on its button.
Step button_of(int kind, std::initializer_list<int> key, const char* button);
// The button of the window in front clicked.
Inside click_button(const char* name);
Inside click_tab(const char* notebook, int page);
// A click on a grid's cell, then on a button (a list's line to edit).
Inside click_cell(const char* grid, int column, int row, const char* button = nullptr);
// The steps one after the other.
Inside both(Inside first, Inside second);

}  // namespace typed

namespace typed {
struct Table;
}

class TypedFieldsTest : public StartupTest {
 protected:
  // The group of the table, on its project.
  void run_group(const typed::Table& table, std::size_t group);
  // Opens the project file (below the source folder) and runs each row of
  // the ways given, in their order.
  void run_rows(const char* file, const std::vector<typed::Way>& ways, const std::vector<typed::Row>& rows);
};
