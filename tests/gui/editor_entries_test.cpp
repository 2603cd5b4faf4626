// Every editable cell of the table editors takes what is typed, and what a
// cell does not take is refused with a word: on the samples, each editor is
// opened from its item's outline line (with the table editors chosen from
// the menu), a value typed into a cell through the keys shows formatted and,
// after the editor's OK, the project holds it; an entry a cell does not take
// names the cell and what it takes, stays in the input line for correction
// and leaves the project as it was. The editors' dialogs and the clipboard
// commands take their values the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "editor_rows.h"
#include "gui_test_support.h"
#include "model/data_blocks/financing_data.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/node_window.h"
#include "shell/project_files.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "user_driver.h"

namespace {

// The grids an editor shows its cells in (its layout's names).
struct EditorGrids {
  const char* names;
  const char* parameters;  // the parameter pages
  const char* periods;     // the period pages (the parameter grid where every page shares it)
};

// The period grid on a page without period columns is a line grid (the
// column of period 0 never shows there).
enum class Grid { names, parameters, periods, line };

// One editable cell: typed into (or its input combo's entry chosen) and
// what it shows then, and again when the editor is opened anew after OK.
struct CellCase {
  std::string what;
  int page;
  Grid grid;
  int column;     // the value grid's column where the project shows no column of period 0
  int rowOfItem;  // 0: the item's first row
  std::string typed;
  int choice;  // nothing typed: the input combo's entry chosen
  std::string shown;
};

struct EditorCase {
  const char* editor;  // the window module
  WindowKind kind;
  const char* file;
  // The item typed into, among the leaves the editor opens on.
  std::function<bool(const InputItem*)> item;
  EditorGrids grids;
  bool periodZeroColumn;  // the period pages show period 0 where the project has it
  std::vector<CellCase> cells;
};

// ---- what the project holds -------------------------------------------------------------

template <class Data>
const Data& data_of(const InputItem* item) {
  static const Data none{};
  const auto* d = item ? dynamic_cast<const Data*>(item->data.get()) : nullptr;
  return d ? *d : none;
}

const FinancingEntry& financing(const InputItem* i, int period) {
  static const FinancingEntry none{};
  const auto& entries = data_of<FinancingData>(i).entries;
  return period >= 0 && period < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(period)] : none;
}

// ---- the items ---------------------------------------------------------------------------

constexpr int lastEquityKey = 21;  // second key bytes above it are subsidies
bool equity_item(const InputItem* i) { return i->key[1] <= lastEquityKey; }
bool subsidy_item(const InputItem* i) { return i->key[1] > lastEquityKey; }
bool any_item(const InputItem*) { return true; }
// A cost of the first product (a common cost has no cost line).
bool first_product_cost(const InputItem* i) { return i->key[0] == 2; }
// A user's item: its name is typed in the name grid.
bool user_named(const InputItem* i) { return i->listKind == 0; }

std::string text(int number) {
  const char* shown = text_by_number(number, 0);
  return shown ? shown : "";
}

constexpr int textForeign = 111;
constexpr int textFirstMethod = 113;
constexpr int textAnnuity = 1243;
constexpr int textSixMonths = 465;

const char* const fullExample = "tests/data/example_full_project.Q30";

// The editors' editable cells, a row per kind of cell: numbers of each
// page, the input combo's columns and a user item's name.
std::vector<EditorCase> editor_cases() {
  return {
      {"equityEditor", WindowKind::equityEditor, fullExample, equity_item,
       {"EquLBox", "EquLBox2", "EquLBox1"}, true,
       {
           {"share", 0, Grid::parameters, 1, 0, "12.5", 0, "12.50"},
           {"currency column", 0, Grid::parameters, 2, 0, "", 1, text(textForeign)},
           {"paid in", 1, Grid::periods, 2, 0, "1200000", 0, "1200000.00"},
           {"paid back", 1, Grid::periods, 3, 1, "1000", 0, "1000.00"},
       }},
      {"equityEditor, a subsidy", WindowKind::equityEditor, fullExample, subsidy_item,
       {"EquLBox", "EquLBox2", "EquLBox1"}, true,
       {
           {"subsidy", 1, Grid::periods, 2, 0, "-2500.5", 0, "-2500.50"},
       }},
      {"salesEditor", WindowKind::salesEditor, fullExample, any_item, {"SalesLBox", "SalesLBox2", "SalesLBox1"}, false,
       {
           {"escalation", 0, Grid::parameters, 1, 0, "-1.5", 0, "-1.50"},
           {"currency column", 0, Grid::parameters, 2, 0, "", 1, text(textForeign)},
           {"quantity", 1, Grid::periods, 1, 0, "1500", 0, "1500.00"},
           {"unit price", 1, Grid::periods, 2, 1, "22.75", 0, "22.75"},
           {"amount", 1, Grid::periods, 3, 2, "90000", 0, "90000.00"},
           {"revenue share", 2, Grid::periods, 1, 0, "40", 0, "40.00"},
           {"further amount", 2, Grid::periods, 2, 2, "1234.5", 0, "1234.50"},
       }},
      {"investmentEditor", WindowKind::investmentEditor, fullExample, any_item,
       {"InvestLBox", "InvestLBox2", "InvestLBox1"}, true,
       {
           {"escalation", 0, Grid::parameters, 1, 0, "2.5", 0, "2.50"},
           {"currency column", 0, Grid::parameters, 2, 0, "", 1, text(textForeign)},
           {"method", 1, Grid::parameters, 1, 0, "", 3, text(textFirstMethod + 3)},
           {"life", 1, Grid::parameters, 4, 0, "8", 0, "8.00"},
           {"salvage", 1, Grid::parameters, 5, 0, "10", 0, "10.00"},
           {"quantity", 2, Grid::periods, 1, 0, "3", 0, "3.00"},
           {"unit price", 2, Grid::periods, 2, 1, "250", 0, "250.00"},
           {"amount", 2, Grid::periods, 3, 2, "12500", 0, "12500.00"},
       }},
      {"productionCostEditor", WindowKind::productionCostEditor, fullExample, first_product_cost,
       {"PcostLBox", "PcostLBox2", "PcostLBox1"}, true,
       {
           {"escalation", 0, Grid::parameters, 1, 0, "3", 0, "3.00"},
           {"currency column", 0, Grid::parameters, 2, 0, "", 1, text(textForeign)},
           {"quantity", 2, Grid::periods, 2, 0, "4", 0, "4.00"},
           {"unit price", 2, Grid::periods, 3, 1, "30", 0, "30.00"},
           {"amount", 2, Grid::periods, 4, 2, "65000", 0, "65000.00"},
           {"cost line quantity", 1, Grid::line, 1, 0, "2", 0, "2.0000"},
           {"variable share", 2, Grid::periods, 5, 3, "70", 0, "70.00"},
       }},
      {"loanEditor", WindowKind::loanEditor, fullExample, user_named, {"LoansLBox", "LoansLBox2", "LoansLBox2"}, false,
       {
           {"name", 0, Grid::names, 1, 0, "Development bank loan", 0, "Development bank loan"},
           {"currency column", 0, Grid::parameters, 1, 0, "", 1, text(textForeign)},
           {"repayment type", 1, Grid::parameters, 1, 0, "", 1, text(textAnnuity)},
           {"frequency", 1, Grid::parameters, 2, 0, "", 1, text(textSixMonths)},
           {"repayments", 1, Grid::parameters, 6, 0, "12", 0, "12"},
           {"drawn", 2, Grid::parameters, 3, 0, "250000", 0, "250000.00"},
           {"capitalised interest", 4, Grid::parameters, 1, 0, "25", 0, "25.00"},
           {"interest depreciation life", 5, Grid::parameters, 4, 0, "4", 0, "4.00"},
           {"fee", 6, Grid::parameters, 1, 0, "1.25", 0, "1.25"},
           {"fee depreciation life", 7, Grid::parameters, 4, 0, "3", 0, "3.00"},
       }},
      {"economicItemEditor", WindowKind::economicItemEditor, fullExample, any_item,
       {"IndLBox", "IndLBox2", "IndLBox1"}, false,
       {
           {"escalation", 0, Grid::parameters, 1, 0, "1.5", 0, "1.50"},
           {"value", 1, Grid::periods, 2, 0, "4321", 0, "4321.00"},
       }},
  };
}

// The editors of editors/ in the program's window table, each with its
// cases or named here with the reason it has none.
const std::map<std::string, std::string> editorsWithoutCases = {
    {"costCentreEditor",
     "the samples have only the six built-in centres of level 2, which serve every product and which the editor does "
     "not write (NoOnAMainCostCentreKeepsYesAndSaysWhy); its yes and no are chosen on sub-centres in "
     "cost_centre_editor_test.cpp"},
};

// Pages of an editor without a case, and why.
struct UntypedPage {
  const char* editor;
  int page;
  const char* reason;
};
const UntypedPage untypedPages[] = {
    {"loanEditor", 3, "the disbursed amounts are the drawings' sums per period: shown, never typed"},
};

bool page_untyped(const std::string& editor, int page) {
  for (const UntypedPage& u : untypedPages) {
    if (editor == u.editor && page == u.page) return true;
  }
  return false;
}

// ---- the program at work ------------------------------------------------------------------

template <class F>
void each_item(InputItem* node, F f) {
  for (; node; node = node->nextSibling) {
    f(node);
    each_item(node->firstChild, f);
  }
}

constexpr int desktopWidth = 1600;
constexpr int desktopHeight = 1000;

class EditorEntries : public UnchangedTest {
 protected:
  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }

  // Opens the file unless it is open already, with the table editors
  // chosen from the menu.
  void use(const char* file) {
    if (path.find(file) == std::string::npos) {
      for (ProjectSlot& s : slots) s.modified = 0;
      close_projects(0, 1, 1, 0);
      ASSERT_NO_FATAL_FAILURE(open(file));
    }
    if (slots[slot].detailedWindows != 0) {
      ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandTableEditors));
    }
    // The program's window as large as a desktop's: the loan editor's last
    // tabs lie beyond the test screen's width.
    grow_and_measure(Vgm_MainWindow(), desktopWidth, desktopHeight);
  }

  // The first leaf whose line opens the editor and that the case wants.
  InputItem* find_item(WindowKind kind, const std::function<bool(const InputItem*)>& which) const {
    InputItem* found = nullptr;
    each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (found || i->level == 0 || i->firstChild || unchanged::empty_economic_area(i)) return;
      if (node_window_kind(i, slot) == kind && which(i)) found = i;
    });
    return found;
  }

  // The editor opened by a double click on the item's outline line.
  VgmWidget* open_editor(InputItem* item) {
    const int before = Tkit_MdiWindowCount();
    if (!outline_driver::double_click_item(item, slot)) return nullptr;
    Vgm_ProcessEvents();
    if (Tkit_MdiWindowCount() != before + 1) return nullptr;
    return Tkit_MdiActiveWindow();
  }

  // The first row of the item, found by its name in the name grid.
  int row_of(VgmWidget* window, const char* names, const InputItem* item) const {
    return editor_rows::item_first_row(window, names, item, slot);
  }

  int lead() const { return slots[slot].data.image.stbEnabled == 1 ? 1 : 0; }
};

VgmWidget* grid_of(VgmWidget* window, const EditorGrids& g, Grid which) {
  const char* name = which == Grid::names ? g.names : which == Grid::parameters ? g.parameters : g.periods;
  return Vgm_ChildByName(window, name);
}

// Where a case's cell is: its grid, column and row.
struct CellPlace {
  VgmWidget* grid;
  int column;
  int row;
};

// The cell reached as a user reaches one beyond the window's edge: a click
// on the row's first cell, then the arrow keys (the grid scrolls along).
void show_page(VgmWidget* window, int page) {
  VgmWidget* notebook = Vgm_ChildByName(window, "NBook");
  user::click_tab(notebook, page);
  EXPECT_EQ(Tkit_NotebookCurrentPage(notebook), page) << "the page is not shown";
}

void go_to_cell(const CellPlace& at) {
  constexpr int inView = 2;
  if (at.column <= inView) {
    user::click_cell(at.grid, at.column, at.row);
    return;
  }
  user::click_cell(at.grid, 1, at.row);
  for (int c = 1; c < at.column; ++c) user::press(keys::Right);
}

// Typed into the cell: the keys, then Return.
void type_at(const CellPlace& at, const std::string& text) {
  go_to_cell(at);
  user::type(text);
  user::press(keys::Return);
}

CellPlace place_of(VgmWidget* window, const EditorCase& e, const CellCase& c, int first, int lead) {
  const bool shifted = c.grid == Grid::periods && e.periodZeroColumn;
  return {grid_of(window, e.grids, c.grid), c.column + (shifted ? lead : 0), first + c.rowOfItem};
}

// The editor cases by name, each a test of its own (the program runs once
// for each).
const char* const editorCaseNames[] = {
    "equityEditor", "equityEditor, a subsidy", "salesEditor", "investmentEditor", "productionCostEditor",
    "loanEditor",   "economicItemEditor",
};

std::string test_name(const char* text) {
  std::string name = text;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class EditorCells : public EditorEntries, public testing::WithParamInterface<const char*> {};

TEST_P(EditorCells, EveryEditableCellTakesWhatIsTyped) {
  // The texts the cases show come with the program.
  run(fullExample, [&] {
    const std::vector<EditorCase> cases = editor_cases();
    EXPECT_EQ(cases.size(), std::size(editorCaseNames)) << "a case without its test";
    for (const EditorCase& e : cases) {
      if (std::string(e.editor) != GetParam()) continue;
      ASSERT_NO_FATAL_FAILURE(use(e.file));
      user::Messages boxes;
      InputItem* item = find_item(e.kind, e.item);
      ASSERT_NE(item, nullptr) << "no item of the editor";
      VgmWidget* window = open_editor(item);
      ASSERT_NE(window, nullptr);
      VgmWidget* notebook = Vgm_ChildByName(window, "NBook");
      const int first = row_of(window, e.grids.names, item);
      ASSERT_GT(first, 0);
      std::set<int> pages;
      for (const EditorCase& other : cases) {
        if (other.kind != e.kind) continue;
        for (const CellCase& c : other.cells) pages.insert(c.page);
      }
      for (int page = 0; page < Tkit_NotebookPageCount(notebook); ++page)
        EXPECT_TRUE(pages.count(page) || page_untyped(e.editor, page)) << "page " << page << " has no case";
      for (const CellCase& c : e.cells) {
        SCOPED_TRACE(c.what);
        show_page(window, c.page);
        const CellPlace at = place_of(window, e, c, first, lead());
        if (!c.typed.empty()) {
          type_at(at, c.typed);
        } else {
          go_to_cell(at);
          user::choose(Vgm_ChildByName(window, "InputCBox"), c.choice);
        }
        EXPECT_EQ(user::cell(at.grid, at.column, at.row), c.shown);
      }
      for (const user::Message& m : boxes.shown) ADD_FAILURE() << "message " << m.number << ": " << m.argument;
      if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, std::string("editor entries ") + e.editor);
      user::ok(window);
      ASSERT_FALSE(Vgm_WindowExists(window));
      EXPECT_EQ(slots[slot].modified, 1);
      // Opened anew, the editor shows what the project now holds.
      item = find_item(e.kind, e.item);
      ASSERT_NE(item, nullptr);
      window = open_editor(item);
      ASSERT_NE(window, nullptr);
      for (const CellCase& c : e.cells) {
        show_page(window, c.page);
        const CellPlace at = place_of(window, e, c, row_of(window, e.grids.names, item), lead());
        EXPECT_EQ(user::cell(at.grid, at.column, at.row), c.shown) << c.what << ", opened anew";
      }
      user::cancel(window);
      EXPECT_FALSE(Vgm_WindowExists(window));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorCells, testing::ValuesIn(editorCaseNames),
                         [](const testing::TestParamInfo<const char*>& editor) { return test_name(editor.param); });

// Every table editor of editors/ that the program's window table opens has
// its cases, or is named with the reason it has none.
TEST(EditorEntryCoverage, EveryEditorHasItsCases) {
  const std::filesystem::path root = VARNOK_SOURCE_DIR;
  const std::regex definition(R"(const WindowModule (\w+)\s*=)");
  std::set<std::string> modules;
  for (const auto& entry : std::filesystem::directory_iterator(root / "editors")) {
    if (entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator m(source.begin(), source.end(), definition), end; m != end; ++m) modules.insert((*m)[1]);
  }
  std::ifstream in(root / "shell/window_table.cpp");
  std::ostringstream table;
  table << in.rdbuf();
  std::set<std::string> withCases;
  for (const EditorCase& e : editor_cases()) withCases.insert(std::string(e.editor).substr(0, std::string(e.editor).find(',')));
  int editors = 0;
  for (const std::string& module : modules) {
    if (table.str().find("&" + module + "}") == std::string::npos) continue;
    ++editors;
    EXPECT_TRUE(withCases.count(module) || editorsWithoutCases.count(module)) << module << ": an editor without cases";
  }
  EXPECT_GE(editors, 7);
}

// ---- refusals ------------------------------------------------------------------------------

// An entry a cell does not take: the editor and item as in the cases above
// (its cells unused), the cell with the typed text, and the message's first
// line (where it holds dates, a part of it).
struct RefusalCase {
  const char* kind;
  EditorCase editor;
  CellCase cell;
  const char* message;
};

EditorCase editor_named(const char* name) {
  for (EditorCase& e : editor_cases()) {
    if (std::string(e.editor) == name) {
      e.cells.clear();
      return e;
    }
  }
  ADD_FAILURE() << name << ": no such editor case";
  return {};
}

// A date as the program writes it.
std::string date_text(PackedDate date) {
  std::string text;
  format_date(date, text);
  return text;
}

// The 31st of February, in the program's order of day, month and year.
std::string no_calendar_day() {
  std::string text = date_text(PackedDate::make(28, 2, 2021));
  const std::size_t day = text.find("28");
  return day == std::string::npos ? text : text.replace(day, 2, "31");
}

// The last day of the month the construction starts in.
std::string month_end_in_the_construction(int slot) {
  const PackedDate start = slots[slot].data.horizon().constructionStart;
  return date_text(PackedDate::make(days_in_month(start.month, start.year), start.month, start.year));
}

// A row per kind of cell and editor where the kind is typed.
std::vector<RefusalCase> refusal_cases(int slot) {
  const EditorCase equity = editor_named("equityEditor");
  const EditorCase investment = editor_named("investmentEditor");
  const EditorCase cost = editor_named("productionCostEditor");
  const EditorCase loan = editor_named("loanEditor");
  const EditorCase economic = editor_named("economicItemEditor");
  const EditorCase sales = editor_named("salesEditor");
  return {
      {"number, letters", investment, {"", 2, Grid::periods, 1, 0, "8x", 0, ""}, "Quantity takes a number."},
      {"number, negative amount", equity, {"", 1, Grid::periods, 2, 0, "-50000", 0, ""},
       "Paid in takes a number of 0 or more."},
      // A negative economic value is taken (a cost saved, a benefit lost).
      {"number, letters in a value", economic, {"", 1, Grid::periods, 2, 0, "5x", 0, ""}, "Cost takes a number."},
      {"percentage, above 100", equity, {"", 0, Grid::parameters, 1, 0, "120", 0, ""},
       "Foreign part of the returns (%) takes a percentage from 0 to 100."},
      {"percentage, a share", cost, {"", 2, Grid::periods, 5, 3, "120", 0, ""},
       "Variable share (%) takes a percentage from 0 to 100."},
      {"percentage, negative share", sales, {"", 2, Grid::periods, 1, 0, "-5", 0, ""},
       "Indirect tax (%) takes a percentage of 0 or more."},
      {"percentage, salvage", investment, {"", 1, Grid::parameters, 5, 0, "150", 0, ""},
       "Salvage (%) takes a percentage from 0 to 100."},
      {"percentage, negative rate", investment, {"", 1, Grid::parameters, 3, 0, "-5", 0, ""},
       "Rate (%) takes a percentage of 0 or more."},
      {"life, negative", investment, {"", 1, Grid::parameters, 4, 0, "-10", 0, ""},
       "Years takes a number of years of 0 or more."},
      {"life, a word", investment, {"", 1, Grid::parameters, 4, 0, "ten", 0, ""},
       "Years takes a number of years of 0 or more."},
      {"count, a fraction", loan, {"", 1, Grid::parameters, 6, 0, "1.5", 0, ""},
       "Repayments takes a whole number from 1 to "},
      {"date, no day of the calendar", loan, {"", 2, Grid::parameters, 2, 0, no_calendar_day(), 0, ""},
       "Date takes a date"},
      {"date, first repayment in the construction", loan,
       {"", 1, Grid::parameters, 5, 0, month_end_in_the_construction(slot), 0, ""},
       " takes the last day of a month from "},
      {"name, empty", loan, {"", 0, Grid::names, 1, 0, " ", 0, ""}, "Name takes a name; it cannot be empty."},
  };
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The typed text is refused with the message, stays in the input line, the
// cell keeps its value; Escape gives the entry up and OK leaves the project
// as it was.
const char* const refusalNames[] = {
    "number, letters",
    "number, negative amount",
    "number, letters in a value",
    "percentage, above 100",
    "percentage, a share",
    "percentage, negative share",
    "percentage, salvage",
    "percentage, negative rate",
    "life, negative",
    "life, a word",
    "count, a fraction",
    "date, no day of the calendar",
    "date, first repayment in the construction",
    "name, empty",
};

class EditorRefusals : public EditorEntries, public testing::WithParamInterface<const char*> {};

TEST_P(EditorRefusals, AnEntryACellDoesNotTakeIsRefusedWithAWord) {
  run(fullExample, [&] {
    const std::vector<RefusalCase> cases = refusal_cases(slot);
    EXPECT_EQ(cases.size(), std::size(refusalNames)) << "a refusal without its test";
    for (const RefusalCase& c : cases) {
      if (std::string(c.kind) != GetParam()) continue;
      const EditorCase& e = c.editor;
      ASSERT_NO_FATAL_FAILURE(use(e.file));
      InputItem* item = find_item(e.kind, e.item);
      ASSERT_NE(item, nullptr);
      VgmWidget* window = open_editor(item);
      ASSERT_NE(window, nullptr);
      const int first = row_of(window, e.grids.names, item);
      ASSERT_GT(first, 0);
      show_page(window, c.cell.page);
      const CellPlace at = place_of(window, e, c.cell, first, lead());
      const std::string before = user::cell(at.grid, at.column, at.row);
      {
        user::Messages boxes;
        type_at(at, c.cell.typed);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].number, messageGivenText);
        EXPECT_NE(first_line(boxes.shown[0].argument).find(c.message), std::string::npos) << boxes.shown[0].argument;
        VgmWidget* line = Vgm_ChildByName(window, "Inputline");
        EXPECT_EQ(user::text(line), c.cell.typed);
        EXPECT_EQ(user::focused(), line);
        EXPECT_EQ(user::cell(at.grid, at.column, at.row), before);
        if (std::getenv("VARNOK_TEST_PICTURES")) render_test_picture(window, std::string("editor refusal ") + c.kind);
        user::press(keys::Escape);
        user::ok(window);
        EXPECT_EQ(boxes.shown.size(), 1u) << "Escape gave the entry up";
      }
      EXPECT_FALSE(Vgm_WindowExists(window));
      EXPECT_TRUE(project_file_bytes(slot) == opened) << "the project changed";
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Kinds, EditorRefusals, testing::ValuesIn(refusalNames),
                         [](const testing::TestParamInfo<const char*>& editor) { return test_name(editor.param); });

// "no" chosen for a product on a main cost centre of the dairy: a centre of
// level 2 serves every product, and the cell went back to "yes" without a
// word. The message names the centre and why, the cell stays "yes" and
// nothing counts as changed: Cancel closes without a question.
TEST_F(EditorEntries, NoOnAMainCostCentreKeepsYesAndSaysWhy) {
  const char* dairy = "examples/dairy.Q30";
  run(dairy, [&] {
    ASSERT_NO_FATAL_FAILURE(use(dairy));
    const std::string centreName = "Research and development";
    InputItem* centre = find_item(WindowKind::costCentreEditor, [&](const InputItem* i) {
      return item_name(i->nameNumber, i->listKind, 0, slot) == centreName;
    });
    ASSERT_NE(centre, nullptr);
    ASSERT_EQ(centre->level, 2);
    VgmWidget* window = open_editor(centre);
    ASSERT_NE(window, nullptr);
    const int row = row_of(window, "CCNames", centre);
    ASSERT_GT(row, 0);
    VgmWidget* grid = Vgm_ChildByName(window, "CCLBox");
    int column = -1;
    for (int c = 1; c <= Tkit_ListColumnCount(grid) && column < 0; ++c)
      if (user::cell(grid, c, 0).find("Whey") != std::string::npos) column = c;
    ASSERT_GT(column, 0) << "no column of the whey drinks";
    const std::string before = user::cell(grid, column, row);
    constexpr int noEntry = 1;
    user::Messages boxes;
    user::click_cell(grid, column, row);
    user::choose(Vgm_ChildByName(window, "InputCBox"), noEntry);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].number, messageGivenText);
    EXPECT_EQ(boxes.shown[0].argument,
              centreName +
                  " is a main cost centre and serves every product: a product is taken away on the centres below it.");
    EXPECT_EQ(user::cell(grid, column, row), before);
    render_test_picture(window, "cost_centre_editor_main_centre");
    user::cancel(window);
    EXPECT_EQ(boxes.shown.size(), 1u) << "Cancel asked: the refused no counted as a change";
    EXPECT_FALSE(Vgm_WindowExists(window));
    EXPECT_TRUE(project_file_bytes(slot) == opened) << "the project changed";
  });
}

// A negative typed into the equity editor is refused; corrected, it is
// taken and stored.
TEST_F(EditorEntries, ANegativeEquityIsRefusedAndItsCorrectionStored) {
  run(fullExample, [&] {
    ASSERT_NO_FATAL_FAILURE(use(fullExample));
    InputItem* item = find_item(WindowKind::equityEditor, equity_item);
    ASSERT_NE(item, nullptr);
    VgmWidget* window = open_editor(item);
    ASSERT_NE(window, nullptr);
    const int first = row_of(window, "EquLBox", item);
    user::click_tab(Vgm_ChildByName(window, "NBook"), 1);
    VgmWidget* grid = Vgm_ChildByName(window, "EquLBox1");
    const int column = 2 + lead();
    user::Messages boxes;
    user::type_into_cell(grid, column, first, "-50000");
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The entry left in the input line is corrected: typed anew.
    for (int i = 0; i < 6; ++i) user::press(keys::Backspace);
    user::type("50000");
    user::press(keys::Return);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(user::cell(grid, column, first), "50000.00");
    user::ok(window);
    EXPECT_FALSE(Vgm_WindowExists(window));
    EXPECT_EQ(financing(item, 2).paidIn, 50000.0);
  });
}

// All five places in use, another file opened: the project offered for
// closing has its loan editor open with a change and a refused entry. The
// editor asks to store its changes; Yes meets the refusal again, Cancel
// keeps the editor. Either way the editor stays, so its project keeps its
// place: the other file read into it would free the items the editor shows.
TEST_F(EditorEntries, AProjectWhoseEditorStaysOpenKeepsItsPlace) {
  const char* const others[] = {"tests/data/example_project.Q30", "tests/data/example_loans_project.Q30",
                                "examples/dairy.Q30", "examples/brick_plant.Q30"};
  const std::string sixth = std::string(VARNOK_SOURCE_DIR) + "/examples/fish_cannery.Q30";
  struct StoreAnswer {
    const char* what;
    int answer;
    std::vector<int> shown;  // the message boxes, in order
  };
  const StoreAnswer storeAnswers[] = {
      {"Yes: the refusal comes again", answerYes, {messageAllSlotsInUse, messageStoreChanges, messageGivenText}},
      {"Cancel", answerCancel, {messageAllSlotsInUse, messageStoreChanges}},
  };
  constexpr int conditionsPage = 1;
  constexpr int firstRepaymentColumn = 5;
  constexpr int repaymentsColumn = 6;
  run(fullExample, [&] {
    const int own = slot;
    for (const char* file : others)
      ASSERT_GE(open_project_file((std::string(VARNOK_SOURCE_DIR) + "/" + file).c_str(), 0), 0) << file;
    ASSERT_NO_FATAL_FAILURE(use(fullExample));
    InputItem* item = find_item(WindowKind::loanEditor, user_named);
    ASSERT_NE(item, nullptr);
    VgmWidget* window = open_editor(item);
    ASSERT_NE(window, nullptr);
    const int first = row_of(window, "LoansLBox", item);
    ASSERT_GT(first, 0);
    show_page(window, conditionsPage);
    VgmWidget* grid = Vgm_ChildByName(window, "LoansLBox2");
    VgmWidget* line = Vgm_ChildByName(window, "Inputline");
    user::Messages boxes;
    type_at({grid, repaymentsColumn, first}, "12");
    const std::string refused = month_end_in_the_construction(own);
    type_at({grid, firstRepaymentColumn, first}, refused);
    ASSERT_EQ(boxes.shown.size(), 1u);
    for (const StoreAnswer& a : storeAnswers) {
      SCOPED_TRACE(a.what);
      // The editor's project activated longest ago, whatever the clock.
      for (int n = 0; n < slotCount; ++n) slots[n].lastActivated = n == own ? 1 : 2;
      boxes.shown.clear();
      boxes.answer(answerYes);  // close it to make room
      boxes.answer(a.answer);
      EXPECT_EQ(open_project_file(sixth.c_str(), 0), -1);
      std::vector<int> shown;
      for (const user::Message& m : boxes.shown) shown.push_back(m.number);
      EXPECT_EQ(shown, a.shown);
      EXPECT_EQ(slots[own].fileName, "example_full_project.Q30");
      ASSERT_TRUE(Vgm_WindowExists(window));
      EXPECT_EQ(user::cell(grid, repaymentsColumn, first), "12");
      EXPECT_EQ(user::text(line), refused);
    }
    // Given up and closed without storing, the project is as it was read.
    user::activate(window);
    user::press(keys::Escape);
    boxes.answer(answerNo);
    user::cancel(window);
    EXPECT_FALSE(Vgm_WindowExists(window));
    EXPECT_TRUE(project_file_bytes(own) == opened) << "the project changed";
  });
}

// ---- the clipboard ---------------------------------------------------------------------------

// Edit > Paste... of a number with thousands separators, copied from a cell
// of the editor or put on the clipboard by another program.
TEST_F(EditorEntries, APastedNumberWithThousandsSeparatorsIsTaken) {
  run(fullExample, [&] {
    ASSERT_NO_FATAL_FAILURE(use(fullExample));
    user::ProgramCommands commands;
    InputItem* item = find_item(WindowKind::equityEditor, equity_item);
    ASSERT_NE(item, nullptr);
    VgmWidget* window = open_editor(item);
    ASSERT_NE(window, nullptr);
    const int first = row_of(window, "EquLBox", item);
    user::click_tab(Vgm_ChildByName(window, "NBook"), 1);
    VgmWidget* grid = Vgm_ChildByName(window, "EquLBox1");
    // From another program.
    user::put_on_clipboard("1,200,000");
    user::click_cell(grid, 2 + lead(), first);
    ASSERT_TRUE(user::choose_command(window, commandPaste));
    EXPECT_EQ(user::cell(grid, 2 + lead(), first), "1200000.00");
    // From a cell of the editor.
    user::click_cell(grid, 2 + lead(), first);
    ASSERT_TRUE(user::choose_command(window, commandCopy));
    user::click_cell(grid, 3 + lead(), first);
    ASSERT_TRUE(user::choose_command(window, commandPaste));
    EXPECT_EQ(user::cell(grid, 3 + lead(), first), "1200000.00");
    user::ok(window);
    EXPECT_FALSE(Vgm_WindowExists(window));
    EXPECT_EQ(financing(item, 2).paidIn, 1200000.0);
    EXPECT_EQ(financing(item, 3).paidIn, 1200000.0);
  });
}

}  // namespace
