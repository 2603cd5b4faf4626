// The layout of a printed form: the design rows become print lines under
// the title, the labels share one column as wide as the widest, the fields
// reach the right edge, and a right-to-left report shows each single-line
// field's value at the left of its label, each in its own font.
#include <gtest/gtest.h>

#include <string>

#include "gui_test_support.h"
#include "model/settings_record.h"
#include "print/form_layout.h"
#include "print/form_page_layout.h"
#include "print/print_fonts.h"
#include "print/print_grid.h"
#include "print/print_state.h"
#include "print_fixture.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// A page 523 wide and 769 high with head 60 and foot 35, line unit 14 and
// a title 17 high, and one labelled field at x 10 with a label 60 wide.
FormPage test_page(bool rightToLeft) {
  FormPage page;
  page.pageWidth = 523;
  page.pageHeight = 769;
  page.headHeight = 60;
  page.footHeight = 35;
  page.lineUnit = 14;
  page.titleHeight = form_title_height(17, 14);
  page.labelColumn = form_label_column({{FormChildClass::singleLineEdit, {10, 55, 300, 20}, 60, 0}});
  page.rightToLeft = rightToLeft;
  return page;
}

TEST(PrintFormLayout, TitleAndLabelColumn) {
  EXPECT_EQ(form_title_height(17, 14), 42);  // 37 raised to three lines
  EXPECT_EQ(form_title_height(0, 14), 28);
  EXPECT_EQ(form_title_height(0, 30), 30);  // one line at least
  EXPECT_EQ(test_page(false).labelColumn, 90);
  // Only labelled edit fields count; without one the column is 20.
  EXPECT_EQ(form_label_column({{FormChildClass::staticText, {10, 55, 300, 20}, 200, 0},
                               {FormChildClass::singleLineEdit, {120, 55, 300, 20}, 200, 0}}),
            20);
  EXPECT_EQ(form_label_column({{FormChildClass::singleLineEdit, {10, 55, 300, 20}, 60, 0},
                               {FormChildClass::multiLineEdit, {30, 75, 300, 20}, 70, 0}}),
            120);
}

struct PlaceCase {
  const char* what;
  FormChildClass cls;
  VgmRect design;
  bool rightToLeft;
  VgmRect placed;
  int labelWidth;
  bool alignRight;
  bool exchange;
};

TEST(PrintFormLayout, EachChildClassInBothDirections) {
  using enum FormChildClass;
  const PlaceCase cases[] = {
      {"first row under the title", staticText, {10, 55, 200, 20}, false, {10, 42, 513, 14}, -1, false, false},
      {"second row", staticText, {10, 75, 200, 20}, false, {10, 56, 513, 14}, -1, false, false},
      {"two rows high", staticText, {10, 95, 200, 40}, false, {10, 70, 513, 28}, -1, false, false},
      {"value column", singleLineEdit, {120, 75, 300, 20}, false, {90, 56, 433, 14}, -1, false, false},
      {"labelled field", singleLineEdit, {10, 55, 300, 20}, false, {10, 42, 513, 14}, 80, false, false},
      {"static in the value column", staticText, {170, 75, 100, 20}, false, {90, 56, 433, 14}, -1, false, false},
      {"list keeps its size", list, {10, 95, 300, 77}, false, {10, 70, 300, 77}, -1, false, false},
      {"list too wide", list, {300, 95, 300, 77}, false, {300, 70, 223, 77}, -1, false, false},
      {"button in the value column", button, {150, 55, 100, 20}, false, {90, 42, 433, 14}, -1, false, false},
      {"labelled field right to left", singleLineEdit, {10, 55, 300, 20}, true, {0, 42, 513, 14}, 433, true, true},
      {"value column right to left", singleLineEdit, {120, 55, 300, 20}, true, {0, 42, 433, 14}, -1, true, false},
      {"static right to left", staticText, {10, 55, 200, 20}, true, {0, 42, 513, 14}, -1, true, false},
      {"static in the value column right to left", staticText, {170, 55, 100, 20}, true, {0, 42, 433, 14}, -1, true,
       false},
      {"list right to left", list, {10, 95, 300, 77}, true, {213, 70, 300, 77}, -1, true, false},
      {"other right to left", other, {10, 55, 100, 20}, true, {413, 42, 100, 14}, -1, false, false},
  };
  for (const PlaceCase& c : cases) {
    const FormChild child{c.cls, c.design, 60, 0};
    const PlacedChild p = place_form_child(child, test_page(c.rightToLeft), 0);
    EXPECT_EQ(p.rect.x, c.placed.x) << c.what;
    EXPECT_EQ(p.rect.y, c.placed.y) << c.what;
    EXPECT_EQ(p.rect.width, c.placed.width) << c.what;
    EXPECT_EQ(p.rect.height, c.placed.height) << c.what;
    EXPECT_EQ(p.labelWidth, c.labelWidth) << c.what;
    EXPECT_EQ(p.alignRight, c.alignRight) << c.what;
    EXPECT_EQ(p.exchangeLabel, c.exchange) << c.what;
  }
}

TEST(PrintFormLayout, MultiLineFieldIsAsHighAsItsText) {
  const FormChild area{FormChildClass::multiLineEdit, {10, 75, 300, 100}, 60, 0};
  const FormPage page = test_page(false);
  EXPECT_EQ(form_text_wrap_width(page), static_cast<int>(0.95 * 433));
  EXPECT_EQ(place_form_child(area, page, 50).rect.height, 50);
  EXPECT_EQ(place_form_child(area, page, 5).rect.height, 14);  // one line at least
  EXPECT_EQ(place_form_child(area, page, 0).rect.height, 14);
  // Right to left its label goes and the value fills the value column.
  const PlacedChild rtl = place_form_child(area, test_page(true), 50);
  EXPECT_EQ(rtl.rect.x, 0);
  EXPECT_EQ(rtl.rect.width, 433);
  EXPECT_EQ(rtl.labelWidth, 0);
  EXPECT_FALSE(rtl.exchangeLabel);
}

TEST(PrintFormLayout, RightToLeftButtonIsAsWideAsItsText) {
  const FormChild box{FormChildClass::button, {10, 55, 300, 20}, 0, 50};
  const PlacedChild p = place_form_child(box, test_page(true), 0);
  EXPECT_EQ(p.rect.width, 72);
  EXPECT_EQ(p.rect.x, 523 - 72 - 90);
}

TEST(PrintFormLayout, ChartStartsOnThePageItsBottomFallsOn) {
  // The body holds (769 - 60 - 35) / 14 = 48 lines: 672.
  FormChild chart{FormChildClass::chart, {10, 55 + 20 * 40, 300, 200}, 0, 0};
  const PlacedChild moved = place_form_child(chart, test_page(false), 0);
  EXPECT_EQ(moved.rect.y, 672);
  EXPECT_EQ(moved.rect.height, 200);
  chart.design.y = 55 + 20 * 10;
  EXPECT_EQ(place_form_child(chart, test_page(false), 0).rect.y, 42 + 140);
}

// A hand-made form: its title, a labelled field, a value-column field, a
// multi-line field of 60 words and a text, the fields' values in the layout.
std::string test_form() {
  std::string note;
  for (int i = 0; i < 60; ++i) note += "word ";
  return R"(module test_form
window WinPrint type=document width=700 height=1000 {
  Panel PrintPanel x=0 y=0 width=700 height=1000 {
    Static TitleStatic x=10 y=10 width=600 height=30 font=Font24
    TEd NameTEd x=10 y=55 width=400 height=20 labelwidth=200 options=3 frame=0 font=Font23 text="Brick press"
    TEd ValueTEd x=120 y=75 width=300 height=20 options=3 frame=0 font=Font23 text="12.50"
    TArea NoteTArea x=10 y=95 width=300 height=40 options=2 frame=0 font=Font23 text=")" +
         note + R"("
    Static EndStatic x=10 y=135 width=300 height=20 font=Font23
  }
}
)";
}

class PrintFormPage : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    form = std::make_unique<MemoryModules>(test_form());
    Vgm_BeginPrintMeasure();
    load_print_fonts(0);
    printRun.pageWidth = 523;
    printRun.pageHeight = 769;
    printRun.headHeight = 60;
    printRun.footHeight = 35;
  }
  void TearDown() override {
    if (window) tear_down_window(window);
    printRun.reportRtl = false;
    free_print_fonts();
    Vgm_EndPrintMeasure();
    form.reset();
    PrintTest::TearDown();
  }
  VgmWidget* load(bool rightToLeft) {
    printRun.reportRtl = rightToLeft;
    window = Vgm_LoadWindow("test_form", "WinPrint");
    panel = Vgm_Child(window, 0);
    Tkit_StaticSetText(Vgm_Child(panel, 0), "The form's title");
    Tkit_EditSetLabelFont(Vgm_Child(panel, 1), "Font25");
    Tkit_EditSetLabel(Vgm_Child(panel, 1), "Name of the item:");
    Vgm_ShowWindow(window);
    return panel;
  }
  VgmRect rect(int child) {
    VgmRect r;
    Vgm_GetRect(Vgm_Child(panel, child), &r);
    return r;
  }
  // Measured as the form measures: as its widgets draw.
  int label_width(const char* text) {
    VgmRect box{0, 0, 1000, 100};
    int w = 0, h = 0;
    Vgm_BeginWidgetMeasure();
    Vgm_MeasureTextInFont("Font25", text, &box, VgmText_Left | VgmText_Top, &w, &h);
    Vgm_EndWidgetMeasure();
    return w;
  }
  int line_unit() {
    Vgm_BeginWidgetMeasure();
    const int u = print_line_height();
    Vgm_EndWidgetMeasure();
    return u;
  }

  std::unique_ptr<MemoryModules> form;
  VgmWidget* window = nullptr;
  VgmWidget* panel = nullptr;
};

TEST_F(PrintFormPage, FieldsLandOnPrintLinesBesideOneLabelColumn) {
  load(false);
  const int u = lay_out_print_form(panel);
  EXPECT_EQ(u, line_unit());
  const int labelColumn = 10 + label_width("Name of the item:") + 20;
  const VgmRect title = rect(0);
  EXPECT_EQ(title.width, 523);
  const int titleHeight = title.y + title.height;
  EXPECT_EQ(titleHeight % u, 0);
  const VgmRect name = rect(1), value = rect(2), note = rect(3), end = rect(4);
  EXPECT_EQ(name.x, 10);
  EXPECT_EQ(name.x + name.width, 523);
  EXPECT_EQ(name.y, titleHeight);
  EXPECT_EQ(name.height, u);
  EXPECT_EQ(Tkit_EditLabelWidth(Vgm_Child(panel, 1)), labelColumn - 10);
  EXPECT_EQ(value.x, labelColumn);
  EXPECT_EQ(value.width, 523 - labelColumn);
  EXPECT_EQ(value.y, titleHeight + u);
  // The long note wraps on several lines; the text under it keeps its row.
  EXPECT_EQ(note.y, titleHeight + 2 * u);
  EXPECT_GT(note.height, u);
  EXPECT_EQ(end.y, titleHeight + 4 * u);
  VgmRect page;
  Vgm_GetRect(panel, &page);
  EXPECT_EQ(page.width, 523);
  EXPECT_EQ(page.height, std::max(note.y + note.height, end.y + end.height));
}

TEST_F(PrintFormPage, RightToLeftShowsTheValueLeftOfTheLabelEachInItsFont) {
  load(true);
  lay_out_print_form(panel);
  VgmWidget* name = Vgm_Child(panel, 1);
  const int labelRoom = label_width("Name of the item:") + 20;
  const VgmRect r = rect(1);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.width, 513);
  // The label's place at the left holds the value in the field's font, the
  // value's place at the right the label in the label's font.
  EXPECT_EQ(Tkit_EditLabelWidth(name), 513 - labelRoom);
  EXPECT_EQ(Tkit_EditLabel(name), "Brick press");
  EXPECT_EQ(Tkit_EditText(name), "Name of the item:");
  EXPECT_EQ(Tkit_EditLabelFont(name), "Font23");
  EXPECT_EQ(Tkit_EditValueFont(name), "Font25");
  EXPECT_EQ(Tkit_EditTextAlign(name), VgmAlign_Right);
  EXPECT_EQ(Tkit_EditLabelAlign(name), VgmAlign_Right);
  // A field of the value column starts at the left edge.
  EXPECT_EQ(rect(2).x, 0);
  EXPECT_EQ(Tkit_EditTextAlign(Vgm_Child(panel, 2)), VgmAlign_Right);
}

// A form with a chart: the chart's parts get the print layout, its plot
// reaching to 10 from the chart's right edge (on the screen the chart keeps
// a frame and padding around it).
const char* chartForm = R"(module test_chart_form
window WinPrint type=document width=700 height=1000 {
  Panel PrintPanel x=0 y=0 width=700 height=1000 {
    Static TitleStatic x=10 y=10 width=600 height=30 font=Font24
    Chart FormChart x=10 y=55 width=480 height=300
  }
}
)";

TEST_F(PrintFormPage, AFormsChartGetsThePrintLayout) {
  MemoryModules chartModule(chartForm);
  window = Vgm_LoadWindow("test_chart_form", "WinPrint");
  ASSERT_NE(window, nullptr);
  panel = Vgm_Child(window, 0);
  VgmWidget* chart = Vgm_Child(panel, 1);
  Tkit_StaticSetText(Vgm_Child(panel, 0), "A form with a chart");
  Tkit_ChartSetSeriesCount(chart, 1);
  Tkit_ChartSetCategoryCount(chart, 3);
  const double values[] = {12.0, 30.0, 18.0};
  Tkit_ChartSetData(chart, values, 3, 0);
  Tkit_ChartSetTitle(chart, "Internal rate of return");
  Vgm_ShowWindow(window);
  Tkit_ChartUpdate(chart);
  Vgm_ProcessEvents();
  VgmRect screen;
  Tkit_ChartPlotRect(chart, &screen);
  lay_out_print_form(panel);
  Vgm_ProcessEvents();
  VgmRect paper, placed;
  Tkit_ChartPlotRect(chart, &paper);
  Vgm_GetRect(chart, &placed);
  EXPECT_NEAR(paper.x + paper.width, placed.width - 10, 2);
  EXPECT_GT(paper.width, screen.width);
}

}  // namespace
