// The economic user-item table editor on the full example: what starts an
// entry, the clipboard's shares and percentages, and an item without
// period values committed as an item without data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/text/messages.h"
#include "user_driver.h"
#include "editors/editor_modules.h"
#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print_results_fixture.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int econEntry = 9;

// The economic user items' own member, and a row label far wider than it
// allows in place of its labels.
const EditorMember* econMember = nullptr;
constexpr int labelLimit = 160;

std::string wide_label(const TableEditorState& s, int row, int column, int page, CellUse use, int* nonZero) {
  if (column == 0 && row >= 1) {
    *nonZero = 0;
    return std::string(80, 'W');
  }
  return econMember->valueText(s, row, column, page, use, nonZero);
}

class EconomicItemEditorTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    register_window(WindowKind::economicItemEditor, economicItemEditor);
    MessageBoxHooks hooks{};
    hooks.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(hooks);
    ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
    InputItem* root = slots[0].data.itemRoot(rootEconOtherDirectCosts);
    ASSERT_NE(root, nullptr);
    item = root;
    while (item->firstChild) item = item->firstChild;
    WindowRequest request;
    request.kind = WindowKind::economicItemEditor;
    request.object = item;
    request.groupEntry = econEntry;
    request.slot = 0;
    open_window(request);
    Vgm_ProcessEvents();
    w = static_cast<VgmWidget*>(slots[0].data.groupWindow[econEntry - 1]->window);
    ASSERT_NE(w, nullptr);
    s = editor_state(w);
    for (int k = 1; k < s->rowCount(); ++k) {
      if (s->rows[static_cast<std::size_t>(k)].item == item) r = k;
    }
    ASSERT_GT(r, 0);
  }
  void TearDown() override {
    if (w && Vgm_WindowExists(w)) {
      closeReason = closeCancel;
      Vgm_CloseWindow(w);
      Vgm_ProcessEvents();
    }
    PrintResultsTest::TearDown();
  }
  EconUserData* copy() const { return static_cast<EconUserData*>(item->workCopy); }
  void show_page(int page) {
    Tkit_NotebookSetPage(Vgm_Child(w, s->member->children.notebook), page);
    Vgm_ProcessEvents();
  }
  void select(int column) {
    VgmWidget* g = editor_value_grid(*s, s->page);
    Vgm_SetFocus(g);
    Vgm_ProcessEvents();
    Tkit_ListDeselectAll(g);
    Tkit_ListSetCursor(g, column, r);
    Tkit_ListSelectCursor(g);
    Tkit_ListSetFocusCell(g);
    Res_SendEvent(g, Ev_FocusCellMoved);
    Vgm_ProcessEvents();
  }
  std::string copy_block(int mode) {
    const long n = table_editor_measure(w);
    if (n < 1) return {};
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
    table_editor_copy(w, buffer.data(), mode);
    return buffer.data();
  }

  InputItem* item = nullptr;
  VgmWidget* w = nullptr;
  TableEditorState* s = nullptr;
  int r = 0;
};

// A minus is kept as typed: -5 was stored as 5 when the key was dropped.
TEST_F(EconomicItemEditorTest, AMinusIsRefusedWithAWordAFiveIsTaken) {
  show_page(1);
  EXPECT_TRUE(render_test_picture(w, "economic_item_editor_periods"));
  select(1);
  VgmWidget* g = editor_value_grid(*s, 1);
  VgmWidget* line = Vgm_Child(w, s->member->children.inputLine);
  const double before = copy()->values[0];
  user::Messages boxes;
  press_key(g, '-', 0, "-");
  press_key(line, '5', 0, "5");
  EXPECT_EQ(Tkit_EditText(line), "-5");
  press_key(line, keys::Return, 0, "\r");
  Vgm_ProcessEvents();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].number, messageGivenText);
  EXPECT_DOUBLE_EQ(copy()->values[0], before);
  // Typed over, the refused entry's cell takes the five.
  press_key(line, '5', 0, "5");
  press_key(line, keys::Return, 0, "\r");
  Vgm_ProcessEvents();
  EXPECT_DOUBLE_EQ(copy()->values[0], 5.0);
}

TEST_F(EconomicItemEditorTest, ASharedValueKeepsTheRestAndAPasteAtZeroWritesNothing) {
  show_page(1);
  copy()->values[1] = 100.0;
  select(2);
  slots[0].editContext.changePercent = 40.0;
  EXPECT_EQ(copy_block(3), editor_number_text(40, CellUse::clipboard));
  EXPECT_DOUBLE_EQ(copy()->values[1], 60.0);
  slots[0].editContext.pastePercent = 0.0;
  table_editor_paste(w, "7");
  EXPECT_DOUBLE_EQ(copy()->values[1], 60.0);
  slots[0].editContext.pastePercent = 100.0;
  table_editor_paste(w, "7");
  EXPECT_DOUBLE_EQ(copy()->values[1], 7.0);
}

TEST_F(EconomicItemEditorTest, AnItemWithoutPeriodValuesIsCommittedWithoutData) {
  for (double& v : copy()->values) v = 0.0;
  copy()->image.header.currency = copy()->image.header.currency ? 0 : 1;
  copy()->image.header.currencyColumn = copy()->image.header.currencyColumn ? 0 : 1;
  const bool hadData = item->data != nullptr;
  closeReason = closeOk;
  Vgm_CloseWindow(w);
  Vgm_ProcessEvents();
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->dataState, 1);
  if (hadData) EXPECT_EQ(slots[0].modified, 1);
}

TEST_F(EconomicItemEditorTest, TheRowLabelColumnIsNeverWiderThan160Pixels) {
  EXPECT_EQ(s->member->rowLabelLimit, labelLimit);
  show_page(1);
  VgmWidget* g = editor_value_grid(*s, 1);
  int left = 0, top = 0;
  Tkit_AreaMargins(g, &left, &top);
  EXPECT_GT(left, 20);
  EXPECT_LE(left, labelLimit);
  // Labels wider than the limit: the column stops at it.
  econMember = s->member;
  EditorMember wide = *econMember;
  wide.valueText = wide_label;
  struct Restore {
    TableEditorState* s;
    ~Restore() { s->member = econMember; }
  } restore{s};
  s->member = &wide;
  show_page(0);
  show_page(1);
  Tkit_AreaMargins(g, &left, &top);
  EXPECT_EQ(left, labelLimit);
  // Without a limit the same labels take their whole width.
  wide.rowLabelLimit = 0;
  show_page(0);
  show_page(1);
  Tkit_AreaMargins(g, &left, &top);
  EXPECT_GT(left, labelLimit);
}

// On the period page the last construction period's column is closed by a
// second rule one pixel inside its right edge, as in the other period
// editors; the columns beside it have none.
TEST_F(EconomicItemEditorTest, TheConstructionPhaseEndsAtADoubledRule) {
  show_page(1);
  VgmWidget* g = editor_value_grid(*s, 1);
  Tkit_ListDeselectAll(g);
  Tkit_ListRedraw(g);
  Vgm_ProcessEvents();
  const int construction = slots[0].data.constructionPeriods();
  ASSERT_EQ(construction, 2);
  const auto right_edge = [g](int column, int row) {
    Tkit_ListSetCursor(g, column, row);
    VgmRect cell;
    Tkit_ListCellRect(g, &cell);
    return pixel_at(g, cell.x + cell.width - 3, cell.y + cell.height / 2);
  };
  const unsigned rule = Vgm_Color("Color9") & 0xFFFFFFu;
  for (int row = 1; row < s->rowCount(); ++row) {
    EXPECT_EQ(right_edge(construction, row), rule) << row;
    EXPECT_NE(right_edge(construction + 1, row), rule) << row;
    EXPECT_NE(right_edge(construction - 1, row), rule) << row;
  }
  EXPECT_TRUE(render_test_picture(w, "economic_item_editor_construction_rule"));
}

}  // namespace
