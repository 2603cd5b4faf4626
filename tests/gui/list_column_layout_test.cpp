// Column widths given by a list's layout: the widths of single columns
// (colwidths) and a column that takes the room the others leave
// (fillcolumn), never narrower than its own width.
#include <gtest/gtest.h>

#include "gui_test_support.h"
#include "user_driver.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

const char* const layout = R"(
module test_columns
window Win1 title="Columns" width=500 height=300 {
  LBox FixedLBox x=10 y=10 width=300 height=100 columns=4 rows=3 colwidth=50 colwidths="22 70" headwidth=30
  LBox FillLBox x=10 y=120 width=400 height=100 columns=2 rows=3 colwidth=80 colwidths="60 150" headwidth=40 fillcolumn=2
}
)";

// The room a list's frame and a scroll bar may take beside its cells.
constexpr int frameRoom = 30;

TEST(ListColumnLayout, ColumnsTakeTheLayoutsWidths) {
  MemoryModules modules(layout);
  ASSERT_TRUE(modules.ok());
  VgmWidget* w = Vgm_LoadWindow("test_columns", "Win1");
  ASSERT_NE(w, nullptr);
  VgmWidget* fixed = Vgm_ChildByName(w, "FixedLBox");
  // Columns 1 and 2 as listed, the rest at colwidth.
  EXPECT_EQ(Tkit_ListColumnWidth(fixed, 1), 22);
  EXPECT_EQ(Tkit_ListColumnWidth(fixed, 2), 70);
  EXPECT_EQ(Tkit_ListColumnWidth(fixed, 3), 50);
  EXPECT_EQ(Tkit_ListColumnWidth(fixed, 4), 50);
  tear_down_window(w);
}

TEST(ListColumnLayout, TheFillColumnTakesTheRoomTheOthersLeave) {
  MemoryModules modules(layout);
  ASSERT_TRUE(modules.ok());
  VgmWidget* w = Vgm_LoadWindow("test_columns", "Win1");
  ASSERT_NE(w, nullptr);
  Vgm_ShowWindow(w);
  Vgm_ProcessEvents();
  VgmWidget* list = Vgm_ChildByName(w, "FillLBox");
  const int others = 40 + 60;
  for (int width : {400, 600, 250}) {
    Vgm_MoveWidget(list, 10, 120, width, 100);
    Vgm_ProcessEvents();
    const int fill = Tkit_ListColumnWidth(list, 2);
    EXPECT_LE(others + fill, width) << width;
    EXPECT_GE(others + fill, width - frameRoom) << width;
  }
  // Too narrow for its own width: the column keeps it (the list scrolls).
  Vgm_MoveWidget(list, 10, 120, 120, 100);
  Vgm_ProcessEvents();
  EXPECT_EQ(Tkit_ListColumnWidth(list, 2), 150);
  user::close_box(w);
}

}  // namespace
