// How the table editors look and what they leave behind: the rule that
// closes the construction phase, the icon cells' data-state ground, the
// outline lines redrawn on closing, and the input bar's pocket calculator.
#include <gtest/gtest.h>

#include <QTimer>
#include <set>
#include <string>

#include "editors/table_editor.h"
#include "framework/close_protocol.h"
#include "framework/project_view.h"
#include "framework/window_registry.h"
#include "editor_values_mark.h"
#include "gui_test_support.h"
#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "shell/pocket_calculator.h"
#include "table_editor_fixture.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace table_editor_tests;

// The colour just inside a cell's right edge, beside its text.
unsigned right_edge_colour(VgmWidget* g, int column, int row) {
  const VgmRect cell = user::cell_rect(g, column, row);
  return pixel_at(g, cell.x + cell.width - 3, cell.y + cell.height / 2);
}

// The last construction period's column is closed by a second rule one
// pixel inside its right edge; the next column has none.
TEST_F(EquityEditorTest, TheConstructionPhaseEndsAtADoubledRule) {
  VgmWidget* g = grid(s, 1);
  const int construction = slots[0].data.constructionPeriods();
  ASSERT_EQ(construction, 2);
  // The selection drawn away from the columns looked at: a cell two
  // columns on clicked.
  user::click_cell(g, column(construction + 3), r1);
  Vgm_ProcessEvents();
  const unsigned rule = Vgm_Color("Color9") & 0xFFFFFFu;
  for (int r : {r1, r1 + 1, r2}) {
    EXPECT_EQ(right_edge_colour(g, column(construction), r), rule) << r;
    EXPECT_NE(right_edge_colour(g, column(construction + 1), r), rule) << r;
    EXPECT_NE(right_edge_colour(g, column(construction - 1), r), rule) << r;
  }
  EXPECT_TRUE(render_test_picture(w, "equity_editor_construction_rule"));
}

// The icon cell's ground shows the committed data state, apart from the
// values mark of the icon's own box: an item with data whose state is not
// complete has the plain ground.
TEST_F(TableEditorTest, TheIconCellsGroundShowsTheItemsDataState) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* incomplete = sales_item(1, 0);
  InputItem* complete = sales_item(2, 0);
  ASSERT_NE(incomplete->data, nullptr);
  incomplete->dataState = 1;
  complete->dataState = 0;
  VgmWidget* w = open_editor(WindowKind::salesEditor, incomplete, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  VgmWidget* names = editor_name_grid(*s);
  Tkit_ListRedraw(names);
  Vgm_ProcessEvents();
  const unsigned plain = Vgm_Color("Color1") & 0xFFFFFFu, marked = Vgm_Color("Color3") & 0xFFFFFFu;
  ASSERT_NE(plain, marked);
  const auto ground = [&](const InputItem* item) {
    const VgmRect cell = user::cell_rect(names, iconColumn, row_of(s, item));
    return pixel_at(names, cell.x + 1, cell.y + 1);
  };
  EXPECT_TRUE(shows_values_mark(names, row_of(s, incomplete))) << "the item holds values";
  EXPECT_EQ(ground(incomplete), plain);
  EXPECT_EQ(ground(complete), marked);
  EXPECT_TRUE(render_test_picture(w, "sales_editor_data_states"));
}

std::set<VgmLine*>* paintedLines = nullptr;

long note_painted_line(VgmWidget* tree, int event, void* data) {
  if (paintedLines && data) paintedLines->insert(static_cast<VgmOutlineDraw*>(data)->line);
  return Vgm_DefaultHandler(tree, event, data);
}

// On closing, the outline redraws the lines of the editor's items, so that
// a committed item shows its new data state; the area's last item ends as
// the current line.
TEST_F(TableEditorTest, ClosingRedrawsTheItemsOutlineLines) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  MemoryModules modules(R"(
module test_editor_outline
window Win1 type=document width=300 height=200 {
  Outline Tree x=0 y=0 width=300 height=200
}
)");
  ASSERT_TRUE(modules.ok());
  VgmWidget* outlineWindow = Vgm_LoadWindow("test_editor_outline", "Win1");
  ASSERT_NE(outlineWindow, nullptr);
  VgmWidget* tree = Vgm_ChildByName(outlineWindow, "Tree");
  Tkit_TreeSetOwnerDraw(tree, 1);
  Vgm_SetEventHandler(tree, Ev_DrawOutlineLine, note_painted_line);
  Vgm_ShowWindow(outlineWindow);
  InputItem* first = sales_item(1, 0);
  InputItem* second = sales_item(2, 0);
  first->outlineLine = Tkit_TreeAddLine(tree, nullptr, "first", first);
  second->outlineLine = Tkit_TreeAddLine(tree, nullptr, "second", second);
  auto* firstLine = static_cast<VgmLine*>(first->outlineLine);
  auto* secondLine = static_cast<VgmLine*>(second->outlineLine);
  projectViews[0].outline = tree;
  Vgm_ProcessEvents();
  user::click_line(tree, firstLine);

  VgmWidget* w = open_editor(WindowKind::salesEditor, first, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  select(grid(s, 1), {{1, row_of(s, first) + 1}});
  type(s, grid(s, 1), "60");
  std::set<VgmLine*> painted;
  paintedLines = &painted;
  user::click(Vgm_Child(w, s->member->children.okButton));
  Vgm_ProcessEvents();
  paintedLines = nullptr;
  EXPECT_EQ(first->dataState, 0);
  EXPECT_EQ(painted.count(firstLine), 1u);
  EXPECT_EQ(Tkit_TreeCursor(tree), secondLine);

  projectViews[0].outline = nullptr;
  first->outlineLine = nullptr;
  second->outlineLine = nullptr;
  tear_down_window(outlineWindow);
  Vgm_ProcessEvents();
}

// The calculator's children: its buttons, its key panel and the panel's 5.
constexpr int cancelButton = 0, okButton = 1, calculatorKeys = 2, calculatorDigit5 = 11;
int calculatorButton = okButton;

// The pocket calculator of the input bar works on the focus cell's value:
// OK applies its result to the selected cells as typed, Cancel leaves them;
// either way the grid has the focus again and no window is left closing.
TEST_F(TableEditorTest, ThePocketCalculatorsResultIsAppliedLikeATypedValue) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  register_window(WindowKind::calculator, pocketCalculator);
  InputItem* item = sales_item(1, 0);
  VgmWidget* w = open_editor(WindowKind::salesEditor, item, salesEntry);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = state(w);
  ASSERT_NO_FATAL_FAILURE(show_page(s, 1));
  VgmWidget* pocket = Vgm_Child(s->window, s->member->children.pocket);
  VgmWidget* g = grid(s, 1);
  const int priceRow = row_of(s, item) + 1;
  struct Case {
    const char* what;
    int button;
    double price, amount;
  } cases[] = {{"cancel", cancelButton, 50, 6000}, {"ok", okButton, 5, 600}};
  // Typing the price it has leaves the grid as the calculator must.
  select(g, {{1, priceRow}});
  type(s, g, "50");
  Vgm_ProcessEvents();
  const bool typedKeepsCell = Tkit_ListIsSelected(g, 1, priceRow);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    select(g, {{1, priceRow}});
    Vgm_ProcessEvents();
    calculatorButton = c.button;
    // Once the calculator runs: its 5 clicked, then OK or Cancel.
    Vgm_SetModalHook([](VgmWidget* calculator) {
      QTimer::singleShot(0, [calculator] {
        user::click(Vgm_Child(Vgm_Child(calculator, calculatorKeys), calculatorDigit5));
        user::click(Vgm_Child(calculator, calculatorButton));
      });
    });
    user::click(pocket);
    Vgm_SetModalHook(nullptr);
    // The frame comes back to the front as the dialog goes (a window
    // manager's doing; the offscreen platform leaves no window active).
    Vgm_ActivateWindow(Vgm_MainWindow());
    Vgm_ActivateWindow(w);
    Vgm_ProcessEvents();
    EXPECT_DOUBLE_EQ(sales_entry(item, 0).unitPrice, c.price);
    EXPECT_DOUBLE_EQ(sales_entry(item, 0).amount, c.amount);
    EXPECT_DOUBLE_EQ(sales_entry(item, 0).quantity, 120);
    EXPECT_EQ(closeReason, closeIdle);
    EXPECT_EQ(Vgm_HasFocus(g), 1);
    EXPECT_EQ(Tkit_ListIsSelected(g, 1, priceRow), typedKeepsCell);
  }
}

}  // namespace
