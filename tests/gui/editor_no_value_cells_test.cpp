// The table editors' cells that show "---" take no value, as the input
// windows' do: a digit typed there does not open the input line, and the
// line is empty and dimmed there; the working copies stay as they were and
// the grid keeps the focus. A cell with a value makes the line usable. Each editor on a project whose rows show
// such cells, on every page that has one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/win_inho_parts.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/investment_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print_results_fixture.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;

int note_message(int, const char*) { return 0; }

struct EditorCase {
  const char* name;
  WindowKind kind;
  const WindowModule* module;
  int groupEntry;
  const char* project;
  int rootType;  // the editor opens on the first leaf below this root
  // Makes the leaf show a cell without a value where the project shows none.
  void (*prepare)(InputItem* leaf) = nullptr;
};

// Depreciation by the life alone: the leaf has no depreciation rate.
void depreciation_without_rate(InputItem* leaf) {
  if (auto* data = dynamic_cast<InvestmentData*>(leaf->data.get())) data->image.depreciation.method = methodYearsDigits;
}

constexpr const char* loansExample = "tests/data/example_loans_project.Q30";

const EditorCase editors[] = {
    {"equity", WindowKind::equityEditor, &equityEditor, 5, "tests/data/example_full_project.Q30", rootEquity},
    {"investment", WindowKind::investmentEditor, &investmentEditor, 2, loansExample, rootInvestment,
     depreciation_without_rate},
    {"production_cost", WindowKind::productionCostEditor, &productionCostEditor, 3, loansExample,
     rootProductionCosts},
    {"loan", WindowKind::loanEditor, &loanEditor, 6, loansExample, rootLoansA},
};

InputItem* first_leaf(InputItem* item) {
  while (item && item->firstChild) item = item->firstChild;
  return item;
}

// A value cell of a page.
struct Cell {
  int column = 0, row = 0;
};

class EditorNoValueCells : public PrintResultsTest, public ::testing::WithParamInterface<EditorCase> {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    const EditorCase& c = GetParam();
    register_window(c.kind, *c.module);
    MessageBoxHooks hooks{};
    hooks.showErrorBox = note_message;
    hooks.showNoticeBox = note_message;
    set_message_box_hooks(hooks);
    settings.defaultEntryForm = 0;
    ASSERT_NO_FATAL_FAILURE(load_project(c.project, slot));
    InputItem* item = first_leaf(slots[slot].data.itemRoot(c.rootType));
    ASSERT_NE(item, nullptr);
    if (c.prepare) c.prepare(item);
    slots[slot].detailedWindows = 0;
    WindowRequest request;
    request.kind = c.kind;
    request.object = item;
    request.groupEntry = c.groupEntry;
    request.slot = slot;
    open_window(request);
    Vgm_ProcessEvents();
    const auto& record = slots[slot].data.groupWindow[static_cast<std::size_t>(c.groupEntry - 1)];
    window = record ? static_cast<VgmWidget*>(record->window) : nullptr;
    ASSERT_NE(window, nullptr);
    s = editor_state(window);
    ASSERT_NE(s, nullptr);
    line = Vgm_Child(window, s->member->children.inputLine);
  }
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) user::leave(window);
    PrintResultsTest::TearDown();
  }

  // The page's tab clicked.
  void show_page(int page) {
    user::click_tab(Vgm_Child(window, s->member->children.notebook), page);
    Vgm_ProcessEvents();
    ASSERT_EQ(s->page, page);
  }
  std::string text(int column, int row) const {
    int nonZero = 0;
    return s->member->valueText(*s, row, column, s->page, CellUse::screen, &nonZero);
  }
  // Every value cell of the page shown, as the screen has it.
  std::string page_texts() const {
    std::string all;
    for (int r = 1; r < s->rowCount(); ++r) {
      for (int c = 1; c <= s->lastColumn[s->page]; ++c) all += text(c, r) + "\t";
      all += "\n";
    }
    return all;
  }
  // The first cell of the page shown, row by row, that shows the mark.
  bool find_no_value_cell(Cell* cell) const {
    for (int r = 1; r < s->rowCount(); ++r) {
      for (int c = 1; c <= s->lastColumn[s->page]; ++c) {
        if (text(c, r) != noValueMark) continue;
        *cell = {c, r};
        return true;
      }
    }
    return false;
  }
  // The first cell of the page shown, row by row, that shows a value.
  bool find_value_cell(Cell* cell) const {
    for (int r = 1; r < s->rowCount(); ++r) {
      for (int c = 1; c <= s->lastColumn[s->page]; ++c) {
        const std::string shown = text(c, r);
        if (shown.empty() || shown == noValueMark) continue;
        if (s->member->dimmed && s->member->dimmed(*s, r, c, s->page)) continue;
        *cell = {c, r};
        return true;
      }
    }
    return false;
  }
  // The cell clicked: selected alone, its grid with the focus.
  VgmWidget* select(const Cell& cell) {
    VgmWidget* g = editor_value_grid(*s, s->page);
    user::click_cell(g, cell.column, cell.row);
    Vgm_ProcessEvents();
    return g;
  }
  // The data as they were: the page shows the same, and the editor takes
  // itself for changed only as it did before.
  void expect_unchanged(VgmWidget* g, const std::string& before, int changedBefore) {
    EXPECT_EQ(Vgm_HasFocus(g), 1);
    EXPECT_EQ(page_texts(), before);
    EXPECT_EQ(table_editor_save(window, 1), changedBefore);
  }

  VgmWidget* window = nullptr;
  VgmWidget* line = nullptr;
  TableEditorState* s = nullptr;
};

TEST_P(EditorNoValueCells, TypingIntoANoValueCellIsRefused) {
  int pagesWithMarks = 0;
  for (int page = parameterPage; page < editor_page_count(*s->member); ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    ASSERT_NO_FATAL_FAILURE(show_page(page));
    Cell cell;
    if (!find_no_value_cell(&cell)) continue;
    ++pagesWithMarks;
    SCOPED_TRACE("column " + std::to_string(cell.column) + ", row " + std::to_string(cell.row));
    const std::string before = page_texts();
    const int changedBefore = table_editor_save(window, 1);

    // A digit on the cell does not open the input line.
    VgmWidget* g = select(cell);
    const std::string lineBefore = user::text(line);
    user::type("1");
    Vgm_ProcessEvents();
    EXPECT_EQ(Vgm_HasFocus(line), 0);
    EXPECT_EQ(user::text(line), lineBefore);
    user::press(keys::Return);
    Vgm_ProcessEvents();
    expect_unchanged(g, before, changedBefore);

    // The input line stands for no cell there: it shows, empty and dimmed
    // (it stood usable, took a click and typing, and Return dropped the
    // text), also where the column's choices show a combo in its place.
    g = select(cell);
    EXPECT_TRUE(user::shown(line));
    EXPECT_FALSE(user::enabled(line));
    EXPECT_EQ(user::text(line), "");
    user::click(line);
    user::type("1");
    user::press(keys::Return);
    Vgm_ProcessEvents();
    expect_unchanged(g, before, changedBefore);

    // A cell of the page with a value makes the line, or the combo of its
    // choices, usable.
    Cell valueCell;
    ASSERT_TRUE(find_value_cell(&valueCell));
    select(valueCell);
    VgmWidget* combo = Vgm_Child(window, s->member->children.inputCombo);
    const bool lineUsable = user::shown(line) && user::enabled(line);
    const bool comboUsable = combo && user::shown(combo) && user::enabled(combo);
    EXPECT_TRUE(lineUsable || comboUsable) << "column " << valueCell.column << ", row " << valueCell.row;
    if (lineUsable && user::text(line).empty()) ADD_FAILURE() << "the line shows no value";
    select(cell);
    EXPECT_FALSE(user::enabled(line));
  }
  EXPECT_GT(pagesWithMarks, 0) << "no page of the editor shows a cell without a value";
}

std::string case_name(const ::testing::TestParamInfo<EditorCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Editors, EditorNoValueCells, ::testing::ValuesIn(editors), case_name);

}  // namespace
