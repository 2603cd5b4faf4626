// The drawing of a list's cell (event 212) is told which cell it draws:
// the event's data name the cell whose rectangle it paints, the cursor
// standing on the same cell while the drawing lasts, on the screen of a
// scrolled list as for the text a cell shows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui_test_support.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int columnCount = 4;
constexpr int rowCount = 30;
constexpr int wheelNotches = 3;
// The mark each cell paints into its top left corner, clear of the grid's
// rules and of its text.
constexpr int markInset = 2;
constexpr int markSide = 4;

const char* const layout = R"(
module list_drawn
window Win1 title="Drawn cells" width=420 height=220 {
  LBox Cells x=10 y=10 width=400 height=160 columns=4 rows=30 colwidth=80 headwidth=40 rowheight=22
}
)";

struct Cell {
  int column, row;
  bool operator==(const Cell&) const = default;
  auto operator<=>(const Cell&) const = default;
};

// One drawing as its handler saw it.
struct Drawing {
  bool hasData = false;
  Cell told{}, cursor{};
  VgmRect rect{};
};
std::vector<Drawing> drawings;

// A colour of its own for every cell.
VgmColor mark_colour(Cell cell) {
  return static_cast<VgmColor>(((cell.column + 1) * 40) << 16 | ((cell.row + 1) * 8) << 8 | 0x80);
}

std::string cell_text(Cell cell) { return std::to_string(cell.column) + ":" + std::to_string(cell.row); }

long draw_told_cell(VgmWidget* list, int event, void* data) {
  if (event != Ev_DrawCell) return Tkit_ListDefaultEvent(list, event, data);
  Drawing d;
  d.hasData = data != nullptr;
  d.cursor = {Tkit_ListCursorColumn(list), Tkit_ListCursorRow(list)};
  d.told = d.hasData ? Cell{static_cast<VgmDrawnCell*>(data)->column, static_cast<VgmDrawnCell*>(data)->row} : d.cursor;
  Tkit_ListCellRect(list, &d.rect);
  drawings.push_back(d);
  Tkit_ListDrawCellText(list, cell_text(d.told).c_str());
  const VgmRect mark{d.rect.x + markInset, d.rect.y + markInset, markSide, markSide};
  if (Vgm_BeginDraw(list, &mark)) {
    Vgm_FillRect(&mark, mark_colour(d.told));
    Vgm_EndDraw(list);
  }
  return 0;
}

VgmRect rect_of(VgmWidget* list, Cell cell) {
  Tkit_ListSetCursor(list, cell.column, cell.row);
  VgmRect rect;
  Tkit_ListCellRect(list, &rect);
  return rect;
}

class ListDrawnCell : public ::testing::Test {
 protected:
  void SetUp() override {
    drawings.clear();
    ASSERT_TRUE(modules.ok());
    window = Vgm_LoadWindow("list_drawn", "Win1");
    ASSERT_NE(window, nullptr);
    list = Vgm_ChildByName(window, "Cells");
    Res_SetCallback(list, draw_told_cell);
    Vgm_ShowWindow(window);
    Vgm_ProcessEvents();
  }
  void TearDown() override {
    if (window) tear_down_window(window);
    Vgm_ProcessEvents();
    drawings.clear();
  }

  MemoryModules modules{layout};
  VgmWidget* window = nullptr;
  VgmWidget* list = nullptr;
};

// Scrolled by the wheel, the list draws its headings and the rows now in
// view; each drawing is told its cell, the cursor stands on it, and the
// rectangle it paints is that cell's: the mark it paints there in the
// cell's own colour is what the screen shows at the cell.
TEST_F(ListDrawnCell, EachDrawingIsToldTheCellItPaints) {
  wheel_down(list, wheelNotches);
  Vgm_ProcessEvents();
  const int firstRow = Tkit_ListFirstVisibleRow(list);
  ASSERT_GT(firstRow, 1) << "the wheel did not scroll the list";
  const int cursorColumn = Tkit_ListCursorColumn(list), cursorRow = Tkit_ListCursorRow(list);

  // The headings, and cells of the rows scrolled into view, in several
  // columns: each shows its own mark.
  const std::vector<Cell> seen = {{0, 0},        {2, 0},           {0, firstRow},
                                  {1, firstRow}, {3, firstRow + 1}, {columnCount, firstRow + 2}};
  drawings.clear();
  for (Cell cell : seen) {
    const VgmRect rect = rect_of(list, cell);
    EXPECT_EQ(pixel_at(list, rect.x + markInset + 1, rect.y + markInset + 1), mark_colour(cell))
        << cell_text(cell);
  }
  Tkit_ListSetCursor(list, cursorColumn, cursorRow);
  ASSERT_FALSE(drawings.empty());

  std::set<Cell> drawn;
  for (const Drawing& d : drawings) {
    EXPECT_TRUE(d.hasData) << "cell " << cell_text(d.cursor);
    EXPECT_EQ(d.told, d.cursor) << "told " << cell_text(d.told) << ", cursor on " << cell_text(d.cursor);
    const VgmRect own = rect_of(list, d.told);
    EXPECT_EQ(std::make_pair(d.rect.x, d.rect.y), std::make_pair(own.x, own.y)) << cell_text(d.told);
    EXPECT_EQ(std::make_pair(d.rect.width, d.rect.height), std::make_pair(own.width, own.height))
        << cell_text(d.told);
    drawn.insert(d.told);
  }
  for (Cell cell : seen) EXPECT_TRUE(drawn.count(cell)) << cell_text(cell) << " not drawn";
  // None of the rows scrolled out of view is drawn.
  for (int row = 1; row < firstRow; ++row) EXPECT_FALSE(drawn.count({1, row})) << "row " << row << " drawn";
}

// The text a cell shows is drawn for that cell, told so as on the screen,
// the cursor staying where it was.
TEST_F(ListDrawnCell, TheShownTextIsDrawnForItsCell) {
  Tkit_ListSetCursor(list, 1, 1);
  const std::vector<Cell> cells = {{0, 0}, {1, 0}, {0, 5}, {2, 3}, {columnCount, rowCount}};
  for (Cell cell : cells) {
    drawings.clear();
    EXPECT_EQ(Tkit_ListShownText(list, cell.column, cell.row), cell_text(cell));
    ASSERT_EQ(drawings.size(), 1u) << cell_text(cell);
    EXPECT_TRUE(drawings[0].hasData) << cell_text(cell);
    EXPECT_EQ(drawings[0].told, cell);
    EXPECT_EQ(drawings[0].cursor, cell);
    EXPECT_EQ(Tkit_ListCursorColumn(list), 1);
    EXPECT_EQ(Tkit_ListCursorRow(list), 1);
  }
}

}  // namespace
