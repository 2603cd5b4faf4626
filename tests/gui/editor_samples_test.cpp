// The production-cost and investment table editors on the brick plant: a
// change typed in either editor reaches the calculated tables, and the
// printed table of either editor holds every value it shows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print/print_run.h"
#include "print_results_fixture.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// Works the investment and production-cost editors on a loaded project through clicks and typing,
// then reads the effect back from the working copies, the calculated tables and the printed pages.
// A test loads the project, open_editor finds the new window and keeps it in the fixture,
// show_page picks the page, and put types into whichever grid that page has. close_with_ok comes
// before calculated_tables, which writes slot 0 to a file and has the tables tool calculate it.
// The print tests leave the editor open, and TearDown closes it.
constexpr int investmentEntry = 2;
// Group entries count from 1, so the record of entry 3 is groupWindow[2] in open_editor.
constexpr int costEntry = 3;

// Answers at once with 0 and shows nothing, so a message does not hold up the test.
int note_message(int, const char*) { return 0; }

class EditorSamplesTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    register_window(WindowKind::investmentEditor, investmentEditor);
    register_window(WindowKind::productionCostEditor, productionCostEditor);
    register_editor_print_pages();
    MessageBoxHooks hooks{};
    hooks.showErrorBox = note_message;
    hooks.showNoticeBox = note_message;
    set_message_box_hooks(hooks);
  }

  // Closes an editor left open by a print test or by a failed ASSERT before the base fixture is
  // taken down. A test that clicked OK itself has already cleared window.
  void TearDown() override {
    if (window && editor_state(window)) close_with_ok();
    PrintResultsTest::TearDown();
  }

  // Gives null when the group has no window record or the window has no editor state, so callers
  // assert the result before using it.
  TableEditorState* open_editor(WindowKind kind, InputItem* item, int entry) {
    slots[0].detailedWindows = 0;
    WindowRequest request;
    request.kind = kind;
    request.object = item;
    request.groupEntry = entry;
    request.slot = 0;
    open_window(request);
    Vgm_ProcessEvents();
    const auto& record = slots[0].data.groupWindow[static_cast<std::size_t>(entry - 1)];
    window = record ? static_cast<VgmWidget*>(record->window) : nullptr;
    return window ? editor_state(window) : nullptr;
  }

  // The editor's OK clicked.
  void close_with_ok() {
    // Needs an open editor: the button's name comes from the state of window, which must not be
    // null.
    user::click(Vgm_Child(window, editor_state(window)->member->children.okButton));
    Vgm_ProcessEvents();
    window = nullptr;
  }

  // An item takes several rows; this finds the first, and the tests count from it, as r + 4 for
  // the fixed amount. Row 0 is not searched, and -1 means the item has no row.
  static int row_of(const TableEditorState* s, const InputItem* item) {
    for (int r = 1; r < s->rowCount(); ++r) {
      if (s->rows[static_cast<std::size_t>(r)].item == item) return r;
    }
    return -1;
  }

  // The page's tab clicked.
  static void show_page(TableEditorState* s, int page) {
    user::click_tab(Vgm_Child(s->window, s->member->children.notebook), page);
    Vgm_ProcessEvents();
    // A fatal failure here returns only from this helper, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(s->page, page);
  }

  // The block from the first to the last cell selected, the first one the
  // focus cell (a click on the last, a Shift+click on the first), the text
  // typed into the grid, which hands it to the input line, and Return.
  static void put(TableEditorState* s, std::initializer_list<std::pair<int, int>> cells, const std::string& text) {
    // Cells are (column, row) on the page now shown, so show_page goes first. The list needs at
    // least one cell; with one, first and last are the same and the block is that cell.
    VgmWidget* g = editor_value_grid(*s, s->page);
    const auto [c0, r0] = *cells.begin();
    const auto [c1, r1] = *(cells.end() - 1);
    user::select_cells(g, c1, r1, c0, r0);
    Vgm_ProcessEvents();
    user::type(text);
    user::press(keys::Return);
    Vgm_ProcessEvents();
  }

  std::map<int, tables_tool::PrintedTable> calculated_tables(int first, int last) {
    const std::string path = store->path("edited.Q30");
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(write_project_file(path.c_str(), 0), 1);
    int status = 0;
    const std::string out = tables_tool::run_tool(path, std::to_string(first) + "-" + std::to_string(last), &status);
    EXPECT_EQ(status, 0) << out;
    return tables_tool::read_printout(out);
  }

  // The printed table holds every non-zero value the editor shows.
  void expect_printed_values(TableEditorState* s, const char* picture) {
    EXPECT_EQ(run_print_list(window, 0), 1);
    EXPECT_TRUE(errors.empty());
    ASSERT_GE(pdf_pages(), 1);
    std::string text;
    // A value may have been printed on any page, so the pages are searched as one text.
    for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
    int values = 0;
    for (int page = parameterPage; page < editor_page_count(*s->member); ++page) {
      for (int r = 1; r < s->rowCount(); ++r) {
        for (int c = 1; c <= s->lastColumn[page]; ++c) {
          // Reset for each cell, so the flag of one cell cannot carry over to the next.
          int nonZero = 0;
          const std::string value = s->member->valueText(*s, r, c, page, CellUse::print, &nonZero);
          if (!nonZero) continue;
          ++values;
          EXPECT_NE(text.find(value), std::string::npos) << value << " of row " << r << ", column " << c << ", page " << page;
        }
      }
    }
    // Without a least count, an editor that showed no values would pass with nothing compared.
    EXPECT_GT(values, 10);
    EXPECT_TRUE(keep_page_picture(1, picture));
  }

  // Set by open_editor and cleared by close_with_ok; TearDown relies on it to know whether an
  // editor is still open.
  VgmWidget* window = nullptr;
};

// Walks depth first, looping over siblings and recursing into children, and returns the first
// match or null. Data is named by the caller, Test is deduced.
template <class Data, class Test>
InputItem* find_leaf(InputItem* item, Test test) {
  for (; item; item = item->nextSibling) {
    // The test runs last, only on leaves that hold this kind of data, and the search ends at its
    // first true. What a test notes on the side, such as the entry index of the land, therefore
    // belongs to the leaf returned.
    if (const auto* data = dynamic_cast<const Data*>(item->data.get()); data && !item->firstChild && test(*data)) return item;
    if (InputItem* found = find_leaf<Data>(item->firstChild, test)) return found;
  }
  return nullptr;
}

TEST_F(EditorSamplesTest, TheBrickPlantsLandCostsMore) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  int entry = -1;
  InputItem* land = find_leaf<InvestmentData>(slots[0].data.itemRoot(rootInvestment), [&](const InvestmentData& d) {
    for (std::size_t k = 0; k < d.entries.size(); ++k) {
      if (d.entries[k].amount == 150000.0) {
        entry = static_cast<int>(k);
        return true;
      }
    }
    return false;
  });
  ASSERT_NE(land, nullptr);
  TableEditorState* s = open_editor(WindowKind::investmentEditor, land, investmentEntry);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 2));
  // With stbEnabled at 1 the entries stand one column further right: entry 3 is then typed in
  // column 4.
  const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
  const int r = row_of(s, land);
  // One typed text for a block of two rows: it must end as quantity 1 at a unit price of 200000,
  // not as 200000 in both.
  put(s, {{entry + lead, r + 1}, {entry + lead, r + 2}}, "200000");
  // Refers into the editor's working copy, so it is read before OK closes the editor.
  const InvestmentEntry& e = static_cast<InvestmentData*>(land->workCopy)->entries[static_cast<std::size_t>(entry)];
  EXPECT_DOUBLE_EQ(e.quantity, 1.0);
  EXPECT_DOUBLE_EQ(e.unitPrice, 200000.0);
  EXPECT_DOUBLE_EQ(e.amount, 200000.0);
  EXPECT_TRUE(render_test_picture(window, "investment_editor_brick_plant"));
  close_with_ok();
  const auto tables = calculated_tables(1, 1);
  ASSERT_EQ(tables.count(1), 1u);
  // 2027, the first year, at 1.04 escalation.
  EXPECT_NEAR(tables_tool::row_cells(tables.at(1), "Land", 2)[1], 208000.0, 0.01);
  // The land's extra 50000 at 1.04 accounts for 52000 of this total.
  EXPECT_NEAR(tables_tool::row_cells(tables.at(1), "Fixed investment", 2)[1], 2163200.0, 0.01);
}

TEST_F(EditorSamplesTest, TheBrickPlantsWorkersCostMore) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  // Calculated before the edit, since the unedited row is what locates the year to compare.
  const auto before = calculated_tables(23, 23);
  InputItem* workers = find_leaf<CostData>(slots[0].data.itemRoot(rootProductionCosts), [](const CostData& d) {
    return d.image.form == 1 && d.image.fixedAmount == 240000.0;
  });
  ASSERT_NE(workers, nullptr);
  TableEditorState* s = open_editor(WindowKind::productionCostEditor, workers, costEntry);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  const int r = row_of(s, workers);
  put(s, {{1, r + 4}}, "300000");
  EXPECT_DOUBLE_EQ(static_cast<CostData*>(workers->workCopy)->image.fixedAmount, 300000.0);
  EXPECT_TRUE(render_test_picture(window, "cost_editor_brick_plant"));
  close_with_ok();
  const auto after = calculated_tables(23, 23);
  // The row's name carries the rows above it at lower depth.
  auto workers_row = [](const tables_tool::PrintedTable& t) {
    for (const std::string& name : t.order) {
      // Matches the last 18 characters, the length of "Production workers". The size check comes
      // first because size() - 18 would wrap round for a shorter name.
      if (name.size() >= 18 && name.compare(name.size() - 18, 18, "Production workers") == 0) return tables_tool::row_cells(t, name, 12);
    }
    ADD_FAILURE() << "no row of the production workers";
    // Twelve zeros keep the indexing below valid; the search then finds no year and the ASSERT
    // after it ends the test.
    return std::vector<double>(12, 0.0);
  };
  const auto was = workers_row(before.at(23));
  const auto now = workers_row(after.at(23));
  // The year is found by its unedited figure, 240000 x 1.04^3 = 269967.36. The bound of year + 2
  // leaves room for year + 1: with 12 cells the search stops at index 10 at the latest.
  std::size_t year = 0;
  while (year + 2 < was.size() && std::abs(was[year] - 269967.36) > 0.01) ++year;
  // The search also ends when nothing matched, so the figure is checked again before it is relied
  // on.
  ASSERT_NEAR(was[year], 269967.36, 0.01);
  // 300000 is 1.25 times 240000, and 269967.36 x 1.25 = 337459.20; the next year is 1.04 times
  // that, 350957.57.
  EXPECT_NEAR(now[year], 337459.20, 0.01);
  EXPECT_NEAR(now[year + 1], 350957.57, 0.01);
}

TEST_F(EditorSamplesTest, TheBrickPlantsCostTablePrintsEveryValueItShows) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  // Nothing is edited here; the editor has to stay open, as the check prints from window and reads
  // the cells from s.
  TableEditorState* s = open_editor(WindowKind::productionCostEditor, slots[0].data.itemRoot(rootProductionCosts)->firstChild, costEntry);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(expect_printed_values(s, "printed-cost-table"));
}

TEST_F(EditorSamplesTest, TheBrickPlantsInvestmentTablePrintsEveryValueItShows) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  TableEditorState* s = open_editor(WindowKind::investmentEditor, slots[0].data.itemRoot(rootInvestment)->firstChild, investmentEntry);
  ASSERT_NE(s, nullptr);
  ASSERT_NO_FATAL_FAILURE(expect_printed_values(s, "printed-investment-table"));
}

}  // namespace
