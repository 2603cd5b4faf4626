/*
 * Drives the windows from tables of rows: it opens a project, makes each row's entry as a user
 * would, presses OK and compares what the project then holds. The steps that tables are built from
 * are closures, which run only when a row is played. A document window is filled in by run_rows
 * itself, while a modal dialog is filled in by on_modal_run, which the toolkit calls during the
 * opening step. The two share the current way, the current row and the flag acted, which lets a
 * row be entered only once.
 */
#include "typed_fields_fixture.h"
#include "typed_fields_tables.h"

#include <cstdio>
#include <filesystem>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_types.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace typed {

// A child by its name, below a panel where the row names one ("Panel/Child").
VgmWidget* child(VgmWidget* window, const std::string& path) {
  // The path is walked one part at a time: "EditPanel/NameTEd" finds EditPanel first and then
  // NameTEd below it. The loop stops as soon as a part is missing, and the result is then null.
  VgmWidget* at = window;
  std::size_t from = 0;
  for (std::size_t slash; at && (slash = path.find('/', from)) != std::string::npos; from = slash + 1)
    at = Vgm_ChildByName(at, path.substr(from, slash - from).c_str());
  return at ? Vgm_ChildByName(at, path.substr(from).c_str()) : nullptr;
}

InputItem* Program::item(int kind, std::initializer_list<int> key) const {
  return find_item(treeInput, kind, ItemKey(key), slot);
}

// The buffer takes 63 characters and snprintf cuts off anything longer. The value 8 with two
// decimals gives "8.00".
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string on_off(bool on) { return on ? "on" : "off"; }

Step item_window(int kind, std::initializer_list<int> key) {
  // The key is copied because the array behind an initializer_list is gone once the call ends,
  // while the step runs much later.
  const ItemKey k(key);
  return [kind, k](const Program& p) {
    InputItem* i = find_item(treeInput, kind, k, p.slot);
    ASSERT_NE(i, nullptr) << "no item of kind " << kind;
    ASSERT_TRUE(outline_driver::double_click_item(i, p.slot)) << "no line of the item of kind " << kind;
  };
}

Program open_program(const std::string& file) {
  Program p;
  p.slot = open_project_file((std::string(VARNOK_SOURCE_DIR) + "/" + file).c_str(), 0);
  // A negative slot means that the file did not open, and it must not be used as an index. The
  // caller checks the slot.
  if (p.slot >= 0) p.projectWindow = static_cast<VgmWidget*>(projectViews[p.slot].projectWindow);
  return p;
}

Step command_on(int kind, std::initializer_list<int> key, int command) {
  const ItemKey k(key);
  return [kind, k, command](const Program& p) {
    InputItem* i = find_item(treeInput, kind, k, p.slot);
    ASSERT_NE(i, nullptr) << "no item of kind " << kind;
    // The item is clicked first so that it is the selected one when the command is chosen in the
    // project window.
    ASSERT_TRUE(outline_driver::click_item(i, p.slot));
    user::choose_command(p.projectWindow, command);
  };
}

namespace {

// Only direct children are looked at, and the first one the user has named wins. A missing group
// gives null, just as a group without such a child does.
InputItem* first_user_child(int kind, const ItemKey& parent, int slot) {
  InputItem* group = find_item(treeInput, kind, parent, slot);
  for (InputItem* i = group ? group->firstChild : nullptr; i; i = i->nextSibling) {
    if (i->listKind == userNamedItem) return i;
  }
  return nullptr;
}

}  // namespace

Reader user_item_name(int kind, std::initializer_list<int> parent) {
  const ItemKey k(parent);
  return [=](const Program& p) -> std::string {
    const InputItem* i = first_user_child(kind, k, p.slot);
    return i ? item_name(i->nameNumber, i->listKind, 0, p.slot) : "no item";
  };
}

Step user_item_window(int kind, std::initializer_list<int> parent) {
  const Step structure = command_on(kind, parent, commandStructure);
  const ItemKey k(parent);
  return [=](const Program& p) {
    // The structure command is given only when the user has no item here yet, so later rows reuse
    // the item instead of adding another. The editor it brings up is served by the way's own step,
    // and the item is then looked up again.
    if (!first_user_child(kind, k, p.slot)) structure(p);
    InputItem* i = first_user_child(kind, k, p.slot);
    ASSERT_NE(i, nullptr) << "no item of the user's below the line of kind " << kind;
    ASSERT_TRUE(outline_driver::double_click_item(i, p.slot));
  };
}

void add_user_item(VgmWidget* editor) {
  click_button("AddPanel/UserRBut")(editor);
  // The count of items to add: without it Add adds none.
  user::enter(child(editor, "AddPanel/CountTEd"), "1");
  click_button("AddBut")(editor);
  user::ok(editor);
}

Step button_of(int kind, std::initializer_list<int> key, const char* button) {
  const Step open = item_window(kind, key);
  return [open, button](const Program& p) {
    open(p);
    VgmWidget* w = Tkit_MdiActiveWindow();
    ASSERT_NE(w, nullptr);
    VgmWidget* b = Vgm_ChildByName(w, button);
    ASSERT_NE(b, nullptr) << button;
    user::click(b);
  };
}

Inside click_button(const char* name) {
  return [name](VgmWidget* w) {
    VgmWidget* b = child(w, name);
    ASSERT_NE(b, nullptr) << name;
    user::click(b);
  };
}

Inside click_tab(const char* notebook, int page) {
  return [notebook, page](VgmWidget* w) {
    VgmWidget* book = Vgm_ChildByName(w, notebook);
    ASSERT_NE(book, nullptr) << notebook;
    user::click_tab(book, page);
  };
}

// The button may be null; then the step only selects the cell.
Inside click_cell(const char* grid, int column, int row, const char* button) {
  return [grid, column, row, button](VgmWidget* w) {
    VgmWidget* g = child(w, grid);
    ASSERT_NE(g, nullptr) << grid;
    user::click_cell(g, column, row);
    if (button) click_button(button)(w);
  };
}

// The second step runs even if an assertion failed in the first, because such a failure leaves
// only the first step's own lambda.
Inside both(Inside first, Inside second) {
  return [first, second](VgmWidget* w) {
    first(w);
    second(w);
  };
}

}  // namespace typed

namespace {

using typed::Row;
using typed::Way;

void enter(VgmWidget* field, const Row& row) {
  switch (Vgm_WidgetClass(field)) {
    case VgmClass_Edit:
    case VgmClass_TextArea: user::enter(field, row.typed); break;
    case VgmClass_Combo:
      // A leading # means an entry by its number: "#1" passes 1 to choose. Any other text is
      // looked for among the entries.
      if (row.typed[0] == '#') {
        user::choose(field, std::stoi(row.typed + 1));
      } else {
        EXPECT_TRUE(user::choose(field, std::string(row.typed))) << "no entry " << row.typed;
      }
      break;
    case VgmClass_CheckButton:
    // A button is just clicked, whatever the row's typed text says; "on" is there for the reader
    // of the table.
    case VgmClass_RadioButton: user::click(field); break;
    case VgmClass_List: user::type_into_cell(field, row.column, row.row, row.typed); break;
    default: ADD_FAILURE() << row.field << ": not a field that takes an entry";
  }
}

std::string shown(VgmWidget* field, const Row& row) {
  switch (Vgm_WidgetClass(field)) {
    case VgmClass_Combo: return user::chosen(field);
    case VgmClass_CheckButton:
    case VgmClass_RadioButton: return typed::on_off(user::checked(field));
    case VgmClass_List: return user::cell(field, row.column, row.row);
    default: return user::text(field);
  }
}

// The row's entry in the window (or dialog) of its way; a dialog is closed
// with its OK, a document window is left to the caller.
void act(VgmWidget* window, const Row& row) {
  user::activate(window);
  // The preparing step comes before the field is looked up, since it may turn the page or start a
  // new entry.
  if (row.before) row.before(window);
  VgmWidget* field = typed::child(window, row.field);
  if (!field) {
    ADD_FAILURE() << row.field << ": no such child";
    return;
  }
  enter(field, row);
  // The text is compared before the row's last step, because an Accept button could change what
  // the field shows.
  EXPECT_EQ(shown(field, row), row.shown) << "what the field shows after it was left";
  if (row.after) row.after(window);
}

// The run of a row, while its way opens windows.
const Way* currentWay = nullptr;
const Row* currentRow = nullptr;
// Set before the entry is made, so that a further modal window of the same kind, opened by the
// entry itself, is not filled in again.
bool acted = false;

void on_modal_run(VgmWidget* w) {
  const WindowContext* ctx = context_of_window(w);
  if (!ctx || !currentWay) return;
  if (ctx->kind == currentWay->kind && !acted) {
    acted = true;
    act(w, *currentRow);
    // The row's last step may already have closed the dialog or ended its run, and OK must then
    // not be pressed.
    if (Vgm_WindowExists(w) && !modal_run_ended(w)) user::ok(w);
    user::end_left_open(w, std::string(currentWay->name) + ": OK");
    return;
  }
  // A window of another kind is on the way to the wanted one, or follows from it. The way's own
  // step serves it if there is one; otherwise its OK button is clicked.
  const auto step = currentWay->through.find(ctx->kind);
  if (step != currentWay->through.end()) {
    step->second(w);
  } else if (VgmWidget* ok = Vgm_ChildByName(w, "OkBut")) {
    // A window the store brings (the list of what a new horizon refitted).
    user::click(ok);
  }
  // A window on the way that its step left open is closed by its close box.
  if (Vgm_WindowExists(w) && !modal_run_ended(w)) system_close(w);
  user::end_left_open(w, "its close box");
}

void close_what_is_left(VgmWidget* projectWindow) {
  for (VgmWidget* w = Tkit_MdiActiveWindow(); w && w != projectWindow; w = Tkit_MdiActiveWindow()) {
    // A window that refuses to close stays in front, so the loop has to give up here or it would
    // never end.
    if (!user::leave(w)) break;
  }
  Vgm_ActivateWindow(projectWindow);
}

}  // namespace

void TypedFieldsTest::run_rows(const char* file, const std::vector<Way>& ways, const std::vector<Row>& rows) {
  runWithSteps([&] {
    user::Messages messages;
    const typed::Program p = typed::open_program(file);
    ASSERT_GE(p.slot, 0);
    Vgm_SetModalHook(on_modal_run);
    const std::string saved = folder->path("typed.Q30");
    for (const Row& row : rows) {
      const Way* way = nullptr;
      // The whole list is searched, so of two ways with the same name the last one would be used.
      for (const Way& w : ways) way = std::string(w.name) == row.way ? &w : way;
      ASSERT_NE(way, nullptr) << row.way;
      SCOPED_TRACE(std::string(row.way) + ", " + row.field + ": " + row.typed);
      messages.shown.clear();
      // The row's answers are laid out before its window opens, because messages can come up at
      // any step from there on.
      messages.answers.assign(row.answers.begin(), row.answers.end());
      currentWay = way;
      currentRow = &row;
      acted = false;
      way->open(p);
      Vgm_ProcessEvents();
      VgmWidget* front = Tkit_MdiActiveWindow();
      // If the hook has not acted, the wanted window is a document window and is filled in here.
      // If it has, and the dialog belongs to a window that is still open, that window needs its
      // own OK before the project is read.
      if (!acted && front && context_of_window(front) && context_of_window(front)->kind == way->kind) {
        acted = true;
        act(front, row);
        user::ok(front);
      } else if (acted && way->dialogOfWindow && front && front != p.projectWindow) {
        user::ok(front);
      }
      Vgm_ProcessEvents();
      EXPECT_TRUE(acted) << "the window did not open";
      EXPECT_EQ(Tkit_MdiActiveWindow(), p.projectWindow) << "OK left a window open";
      std::vector<int> numbers;
      for (const user::Message& m : messages.shown) numbers.push_back(m.number);
      EXPECT_EQ(numbers, row.messages) << "the messages shown";
      EXPECT_EQ(row.stored(p), row.holds) << "what the project holds after OK";
      // The saved-file check reads the saved project back.
      EXPECT_EQ(write_project_file(saved.c_str(), p.slot), 1);
      close_what_is_left(p.projectWindow);
      // Without a current way the hook leaves modal windows alone between rows.
      currentWay = nullptr;
    }
    Vgm_SetModalHook(nullptr);
  });
}

void TypedFieldsTest::run_group(const typed::Table& table, std::size_t group) {
  // The index is checked before it is used, so a wrong number in a test fails there and reads
  // nothing past the list.
  ASSERT_LT(group, table.groups.size());
  const typed::Group& g = table.groups[group];
  SCOPED_TRACE(g.name);
  run_rows(g.file, table.ways, g.rows);
}
