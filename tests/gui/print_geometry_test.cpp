// Page geometry, page grids, printed grids and the heights of head and foot.
#include <gtest/gtest.h>

#include <cmath>

#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "print/head_foot.h"
#include "print/pages_pub.h"
#include "print/print_fonts.h"
#include "print/print_grid.h"
#include "print/print_state.h"
#include "print_fixture.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The four numbers are x, y, width and height, the order in which VgmRect is initialised. The
// answer is a plain bool, so a failing EXPECT_TRUE does not say which side differed.
bool same(const VgmRect& r, int x, int y, int w, int h) {
  return r.x == x && r.y == y && r.width == w && r.height == h;
}

// Gives the unscaled height of the head and foot sample text in print measure. The height tests
// call this between their own Begin and End and go on measuring afterwards, so they rely on the
// pair nesting.
int sample_height(const char* font) {
  VgmRect r{0, 0, 10, 10};
  int w = 0, h = 0;
  Vgm_BeginPrintMeasure();
  Vgm_MeasureTextInFont(font, headFootSample, &r, VgmText_Left | VgmText_Top, &w, &h);
  Vgm_EndPrintMeasure();
  return h;
}

using PrintGeometryTest = PrintTest;

// Half an inch is 36 points on each side: 595.276 - 72 = 523.276 and 841.89 - 72 = 769.89, both
// cut down to whole points. A fresh print job must report the same size as printRun, or layout and
// output would disagree.
TEST_F(PrintGeometryTest, A4WithHalfInchMarginsIs523By769) {
  EXPECT_EQ(printRun.pageWidth, 523);
  EXPECT_EQ(printRun.pageHeight, 769);
  VgmPrintJob* job = Vgm_NewPrintJob();
  int w = 0, h = 0;
  Vgm_PrintPageSize(job, &w, &h);
  Vgm_FreePrintJob(job);
  EXPECT_EQ(w, 523);
  EXPECT_EQ(h, 769);
  // The settings keep A4 in points of 72.27 to the inch.
  double pw = 0, ph = 0;
  // Entry 15 is A4 here, about 597.51 by 845.05 in these larger points, so its sizes cannot be
  // mixed with the page sizes above without converting.
  paper_dimensions(15, &pw, &ph);
  EXPECT_NEAR(pw, 595.276 * 72.27 / 72, 0.01);
  EXPECT_NEAR(ph, 841.89 * 72.27 / 72, 0.01);
}

TEST_F(PrintGeometryTest, PageAreasSplitThePageIntoBandsFixedPartAndBody) {
  // The head of 60 and the foot of 35 come off the height, then the fixed part of 80 by 40 off the
  // left and top: the body starts at (80, 60 + 40) and is 523 - 80 = 443 wide and 769 - 60 - 35 -
  // 40 = 634 high.
  PageAreas a = compute_page_areas(523, 769, 0, 60, 0, 35, 80, 40, 0, 0);
  EXPECT_TRUE(same(a.body, 80, 100, 443, 634));
  EXPECT_TRUE(same(a.fixed, 0, 60, 80, 40));
  EXPECT_TRUE(same(head_band(a, 523), 0, 0, 523, 60));
  EXPECT_TRUE(same(foot_band(a, 523, 769), 0, 734, 523, 35));
  // Head and foot together ask for 800 of 769 units; the body height is held at 1 instead of going
  // negative.
  PageAreas full = compute_page_areas(523, 769, 0, 400, 0, 400, 0, 0, 0, 0);
  EXPECT_EQ(full.body.height, 1);
  PageAreas bare = compute_page_areas(523, 769, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(same(bare.body, 0, 0, 523, 769));
  EXPECT_EQ(head_band(bare, 523).height, 0);
}

TEST_F(PrintGeometryTest, FormAndTextPagesBreakAtWholeLines) {
  // A body 634 high holds 45 whole lines of 14, so pages step by 630 and not by 634. The last
  // argument moves the first row origin up to -60, and the fourth page, from 1830 to 2460, covers
  // the end at 2000.
  PageGrid form = form_page_grid(443, 634, 900, 2000, 14, 60);
  EXPECT_EQ(form.columns, 3);
  EXPECT_EQ(form.rows, 4);
  EXPECT_EQ(std::vector<int>(form.columnOrigins.begin(), form.columnOrigins.begin() + 3),
            (std::vector<int>{0, 443, 886}));
  EXPECT_EQ(std::vector<int>(form.rowOrigins.begin(), form.rowOrigins.begin() + 4),
            (std::vector<int>{-60, 570, 1200, 1830}));
  // Text pages use the same step of 630 but start at 0.
  PageGrid text = text_page_grid(443, 634, 900, 2000, 14);
  EXPECT_EQ(std::vector<int>(text.rowOrigins.begin(), text.rowOrigins.begin() + 4),
            (std::vector<int>{0, 630, 1260, 1890}));
  // As wide as a body: one page column; one unit wider: two.
  EXPECT_EQ(form_page_grid(443, 634, 443, 100, 14, 0).columns, 1);
  EXPECT_EQ(form_page_grid(443, 634, 444, 100, 14, 0).columns, 2);
  // A body of 10.5 lines takes 10 lines a page.
  EXPECT_EQ(form_page_grid(443, 147, 100, 141, 14, 0).rows, 2);
  EXPECT_EQ(form_page_grid(443, 147, 100, 140, 14, 0).rows, 1);
}

TEST_F(PrintGeometryTest, PrintedColumnsAndHeadings) {
  // With no extra, 22 is added to the text width, and 10 more for column 1. The extra share
  // applies to the width plus 2, before the last 20 is added: 52 * 1.1 + 20 = 77.2, cut to 77.
  EXPECT_EQ(printed_column_width(50, 0.0, 2), 72);
  EXPECT_EQ(printed_column_width(50, 0.0, 1), 82);
  EXPECT_EQ(printed_column_width(50, 0.1, 2), 77);  // 52 + 5.2 + 20
  // Headings get at least two lines, even when the text fits in one; a height of 40 needs 40 / 14,
  // rounded up to 3.
  EXPECT_EQ(heading_lines(14, 10), 2);
  EXPECT_EQ(heading_lines(14, 14), 2);
  EXPECT_EQ(heading_lines(14, 40), 3);
}

long no_events(VgmWidget* widget, int event, void* data) { return Vgm_DefaultHandler(widget, event, data); }

// Row 0 is the heading and columns count from 1. The long row titles make column 1 wider than its
// heading.
void grid_text(VgmWidget*, int row, int column, std::string* text) {
  if (row == 0)
    *text = column == 1 ? "Item" : "Value";
  else
    *text = column == 1 ? "A longer row title" : "12.5";
}

TEST_F(PrintGeometryTest, SizePrintGridWidensColumnsAndPushesTheWidgetsBelow) {
  MemoryModules module(R"(module print_grid_test
window Form width=600 height=400 {
  LBox GridLBox x=10 y=20 width=100 height=50 columns=2 rows=2
  Static BelowStatic x=10 y=100 width=100 height=20
}
)");
  VgmWidget* window = Vgm_LoadWindow("print_grid_test", "Form");
  ASSERT_NE(window, nullptr);
  VgmWidget* list = Vgm_Child(window, 0);
  Res_SetCallback(list, no_events);
  settings.printColumnExtra = 0;
  Vgm_BeginPrintMeasure();
  int k = size_print_grid(list, grid_text);
  // A form's grid is drawn as a widget: it is measured as widgets draw.
  Vgm_BeginWidgetMeasure();
  const int h = print_line_height();
  Vgm_EndWidgetMeasure();
  Vgm_EndPrintMeasure();
  EXPECT_EQ(k, 2);
  EXPECT_EQ(Tkit_ListRowHeight(list, 1), h);
  VgmRect below;
  Vgm_GetRect(Vgm_Child(window, 1), &below);
  // The module puts this widget at y 100, so it has moved down by 40.
  EXPECT_EQ(below.y, 140);  // two rows, two heading lines: 40 design units
  VgmRect grid;
  Vgm_GetRect(list, &grid);
  // The cells and the frame around them, exactly: no part of a row past
  // the last one shows.
  const int frame = 2 * Tkit_ListFrameWidth(list);
  int left = 0, top = 0;
  Tkit_AreaMargins(list, &left, &top);
  EXPECT_EQ(top, 2 * h - 2);
  // The top margin holds the two heading lines less 2 units, so the whole height is 4 * h - 2 plus
  // the frame on both sides.
  EXPECT_EQ(grid.height, 2 * h + top + frame);
  EXPECT_EQ(grid.width, Tkit_ListColumnWidth(list, 1) + Tkit_ListColumnWidth(list, 2) + frame);
  EXPECT_EQ(Tkit_ListScrollBarsVisible(list), 0);
  tear_down_window(window);
}

TEST_F(PrintGeometryTest, ColumnIsItsWidestTextPlus22AndColumnOnePlus32) {
  MemoryModules module(R"(module print_grid_test2
window Form width=600 height=400 {
  LBox GridLBox x=0 y=0 width=100 height=50 columns=2 rows=2
}
)");
  VgmWidget* window = Vgm_LoadWindow("print_grid_test2", "Form");
  VgmWidget* list = Vgm_Child(window, 0);
  settings.printColumnExtra = 0;
  Vgm_BeginPrintMeasure();
  size_print_grid(list, grid_text);
  Vgm_BeginWidgetMeasure();
  // Index 0 stays unused because columns count from 1; rows start at 0 so that the heading can
  // also decide the width.
  int widest[3] = {0, 0, 0};
  for (int c = 1; c <= 2; ++c) {
    for (int r = 0; r <= 2; ++r) {
      std::string text;
      grid_text(list, r, c, &text);
      int w = 0, hh = 0;
      measure_print_cell(list, c, r, text, &w, &hh);
      widest[c] = std::max(widest[c], w);
    }
  }
  Vgm_EndWidgetMeasure();
  Vgm_EndPrintMeasure();
  EXPECT_EQ(Tkit_ListColumnWidth(list, 1), widest[1] + 32);
  EXPECT_EQ(Tkit_ListColumnWidth(list, 2), widest[2] + 22);
  tear_down_window(window);
}

TEST_F(PrintGeometryTest, HeadHeightFollowsItsLines) {
  Vgm_BeginPrintMeasure();
  // A line is 1.15 times its sample height, cut to a whole unit as the head does it; rounding
  // differently here would put the exact comparisons off by one.
  const int body = static_cast<int>(1.15 * sample_height("Font23"));
  const int line = static_cast<int>(1.15 * sample_height("Font26"));
  EXPECT_EQ(draw_page_header(nullptr, nullptr, 0), body + 20);
  settings.printLogo = 1;
  // The logo raises the body line to at least 60 but does not add to it. Each setting is switched
  // off again before the next, so that its effect shows alone.
  EXPECT_EQ(draw_page_header(nullptr, nullptr, 0), std::max(body, 60) + 20);
  settings.printLogo = 0;
  settings.printEmblem = 1;
  EXPECT_GE(draw_page_header(nullptr, nullptr, 0), 80);
  settings.printEmblem = 0;
  settings.headTextOn = 1;
  EXPECT_EQ(draw_page_header(nullptr, nullptr, 0), line + body + 20);
  Vgm_EndPrintMeasure();
}

TEST_F(PrintGeometryTest, FootHeightFollowsItsLinesAndTheWarnings) {
  Vgm_BeginPrintMeasure();
  const int h = sample_height("Font26");
  const int line = static_cast<int>(1.15 * h);
  EXPECT_EQ(draw_page_footer(nullptr, nullptr, 0, 0), 0);
  settings.pageNumberOn = 1;
  settings.pageNumberPlace = 0;
  EXPECT_EQ(draw_page_footer(nullptr, nullptr, 0, 0), 0);  // the number is in the head
  settings.pageNumberPlace = 1;
  EXPECT_EQ(draw_page_footer(nullptr, nullptr, 0, 0), std::max(line, 35));
  settings.pageNumberOn = 0;
  // Notes only for warnings 7 and 8, and only while asked for.
  slots[0].calcWarnings[3] = 1;
  settings.footWarnings = 1;
  EXPECT_EQ(draw_page_footer(nullptr, nullptr, 0, 0), 0);
  slots[0].calcWarnings[7] = 1;
  settings.footWarnings = 0;
  EXPECT_EQ(draw_page_footer(nullptr, nullptr, 0, 0), 0);
  settings.footWarnings = 1;
  const int one = static_cast<int>(std::floor(line + 1.15 * h + 5));
  EXPECT_EQ(draw_page_footer(nullptr, nullptr, 0, 0), std::max(one, 35));
  slots[0].calcWarnings[8] = 1;
  const int two = static_cast<int>(std::floor(one + 1.15 * h + 5));
  EXPECT_EQ(draw_page_footer(nullptr, nullptr, 0, 0), std::max(two, 35));
  Vgm_EndPrintMeasure();
}

// Topics 14, 18 and 19 have no remark, so the index falls further behind the topic after each: 1
// gives 0, 15 gives 13, 27 gives 23. A topic whose remark is empty returns an empty string, while
// a topic without a remark, or outside 1 to 27, returns null.
TEST_F(PrintGeometryTest, RemarkTopicsMapToTheProjectsRemarks) {
  slots[0].data.remarks[0] = "Identification remark";
  slots[0].data.remarks[13] = "Topic 15";
  slots[0].data.remarks[23] = "Topic 27";
  EXPECT_STREQ(remark_text(1, 0), "Identification remark");
  EXPECT_STREQ(remark_text(15, 0), "Topic 15");
  EXPECT_STREQ(remark_text(27, 0), "Topic 27");
  EXPECT_STREQ(remark_text(2, 0), "");
  for (int topic : {0, 14, 18, 19, 28}) EXPECT_EQ(remark_text(topic, 0), nullptr) << topic;
}

}  // namespace
