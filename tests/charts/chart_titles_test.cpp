// What the chart titles add to their text, in both reading directions; the
// change legends and value-list percents right to left; the series styles
// of printed charts; a printing fill with its own definition and change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart_window.h"
#include "model/settings_record.h"
#include "model/store/table_records.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "results/chart_fill.h"
#include "results/chart_readout.h"
#include "results/chart_series.h"
#include "support/store_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/vgm_color.h"

namespace {

constexpr int slot = 2;

std::string product(int p) {
  return item_name(slots[slot].data.products[static_cast<std::size_t>(p)].image.nameNumber, 1, 0, slot);
}
std::string item(int n) { return item_name(n, 3, 0, slot); }

void chart_nodes(ResultNode* first, std::vector<ResultNode*>* out) {
  for (ResultNode* n = first; n; n = n->nextSibling) {
    if (n->nodeKind == nodeKindChart) out->push_back(n);
    chart_nodes(n->firstChild, out);
  }
}

GraphDefinition blank(int code, int qualifier) {
  GraphDefinition g;
  std::memset(static_cast<void*>(&g), 0, sizeof g);
  g.graphCode = static_cast<std::uint8_t>(code);
  g.titleQualifier = static_cast<std::int16_t>(qualifier);
  g.chartTitle = 1450;
  g.rangeColumnKind = 4;
  g.rangeTo = -1.0;
  return g;
}

class ChartTitlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(t_.loaded());
    t_.setHorizon(1, 5);
    interfaceRtl = 0;
    outputRtl = 0;
  }
  void TearDown() override {
    interfaceRtl = 0;
    outputRtl = 0;
  }
  void build(int products) {
    t_.setProducts(products);
    t_.setPartners(2);
    ASSERT_EQ(build_result_tree(20, 0, slot), 1);
  }
  TemplateSlot t_{slot};
};

class PerProductTitles : public ChartTitlesTest, public ::testing::WithParamInterface<int> {};

// The sales chart of each product's branch and the cost-block chart of each
// product name their product; every chart whose title names a product
// names the one whose rows it reads.
TEST_P(PerProductTitles, EachProductsChartNamesItsProduct) {
  const int products = GetParam();
  build(products);
  std::vector<ResultNode*> charts;
  chart_nodes(slots[slot].data.resultRoot, &charts);
  int named = 0;
  for (ResultNode* c : charts) {
    const GraphDefinition& g = load_cached_graph(c, 2)->definition;
    if (g.titleQualifier != 1) continue;
    int p = -1;
    if (c->group == 23) p = products > 1 ? c->key[0] - 2 : c->key[0] - 1;
    if (c->group == 22) p = c->key[1] - 1;
    ASSERT_GE(p, 0) << "group " << c->group << " code " << +g.graphCode;
    const std::string title = chart_title(c, 2, g, 0, 0, slot);
    EXPECT_EQ(title.rfind(item(g.chartTitle) + "\n" + product(p) + "\n(", 0), 0u) << title;
    ++named;
  }
  // The sales chart of every product, and with several products their
  // cost blocks too.
  EXPECT_EQ(named, products > 1 ? 2 * products : 1);
}

INSTANTIATE_TEST_SUITE_P(Products, PerProductTitles, ::testing::Values(1, 3));

TEST_F(ChartTitlesTest, QualifiersAddTheirTextInEitherDirection) {
  build(3);
  const std::string title = item(1450), first = "2021";
  for (int n : {1450, 643, 644}) ASSERT_FALSE(item(n).empty()) << n;
  ASSERT_EQ(chart_category_label(nullptr, 2, blank(68, 1), 1, 0, 0, slot), first);
  struct Case {
    int code, qualifier, k0, k1, multi;
    std::string ltr, rtl;
  };
  const std::vector<Case> cases = {
      {13, 1, 3, 2, 0, title + "\n" + product(1), title + "\n" + product(1)},
      {16, 1, 3, 3, 0, title + "\n" + product(2), title + "\n" + product(2)},
      {25, 1, 4, 4, 0, title + "\n" + product(2), title + "\n" + product(2)},
      {25, 1, 1, 4, 0, title, title},  // the all-products branch names none
      {68, 1, 4, 3, 0, title + "\n" + first + " - " + product(1), title + "\n" + product(1) + " - " + first},
      {70, 1, 6, 4, 0, title + " - " + item(643) + "\n" + product(2), item(643) + " - " + title + "\n" + product(2)},
      {77, 1, 6, 4, 1, title, title},  // across projects: nothing
      {49, 2, 2, 9, 0, title + "\n" + item_name(slots[slot].data.partners[1].image.nameNumber, 2, 0, slot),
       title + "\n" + item_name(slots[slot].data.partners[1].image.nameNumber, 2, 0, slot)},
      {19, 3, 1, 2, 0, title + "\n" + item(160), title + "\n" + item(160)},
      {23, 4, 6, 1, 0, title + " - " + item(643), item(643) + " - " + title},
      {21, 5, 3, 1, 0, title + " - " + item(644), item(644) + " - " + title},
      {1, 6, 5, 0, 0, title, title},  // only printed
  };
  for (const Case& c : cases) {
    ResultNode node;
    node.group = 25;
    node.key[0] = static_cast<std::uint8_t>(c.k0);
    node.key[1] = static_cast<std::uint8_t>(c.k1);
    const GraphDefinition g = blank(c.code, c.qualifier);
    interfaceRtl = 0;
    EXPECT_EQ(chart_title(&node, 2, g, c.multi, 0, slot), c.ltr) << "code " << c.code;
    interfaceRtl = 1;
    EXPECT_EQ(chart_title(&node, 2, g, c.multi, 0, slot), c.rtl) << "code " << c.code << " right to left";
  }
  // The output flag follows the report's direction, not the interface's.
  interfaceRtl = 1;
  GraphDefinition g = blank(23, 4);
  load_output_language(1, slot);
  outputRtl = 0;
  ResultNode node;
  EXPECT_EQ(chart_title(&node, 2, g, 0, 1, slot), title + " - " + item(643));
  // A printed title of per-year tables says so; with the values of one
  // production year it names that year.
  g = blank(1, 6);
  slots[slot].data.horizon().yearlyTables = 1;
  EXPECT_EQ(chart_title(&node, 2, g, 0, 1, slot), title + " (" + text_by_number(941, 1) + ")");
  EXPECT_EQ(chart_title(&node, 1, g, 0, 1, slot), title + " (" + text_by_number(942, 1) + ")");
  g = blank(21, 5);
  g.valueColumnKind = 9;
  outputRtl = 1;
  EXPECT_EQ(chart_title(&node, 2, g, 0, 1, slot), item(644) + " - " + title + "\n" + first);
  unload_output_language(1, slot);
}

TEST_F(ChartTitlesTest, ChangeLegendsRightToLeftPutThePercentFirst) {
  build(1);
  ChartWindow window;
  GraphDefinition g = blank(44, 0);
  g.extraSeriesSets[0].labelNumber = 345;
  const std::string label = item(345);
  ASSERT_FALSE(label.empty());
  VgmWidget* c = window.chart();
  interfaceRtl = 1;
  sensitivity_legends(c, g, 1, 10, 2, 0, slot);
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 2), "% 10 + " + label);
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 3), "% 10 - " + label);
  sensitivity_legends(c, g, 1, 0, 2, 0, slot);
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 2), label);
  // Printed legends follow the report's direction.
  load_output_language(1, slot);
  outputRtl = 0;
  sensitivity_legends(c, g, 1, 5, 2, 1, slot);
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 2), label + " + 5%");
  outputRtl = 1;
  sensitivity_legends(c, g, 1, 5, 2, 1, slot);
  EXPECT_EQ(Tkit_ChartSeriesLabel(c, 3), "% 5 - " + label);
  unload_output_language(1, slot);
}

TEST_F(ChartTitlesTest, ValueListPercentsAndHeadingsRightToLeft) {
  build(1);
  std::memcpy(settings.decimalSeparator, ".", 2);
  settings.groupThousands = 0;
  ChartWindow window;
  VgmWidget* c = window.chart();
  GraphDefinition g = blank(7, 0);
  g.chartFormat = 0;
  g.rangeTo = 1.0;
  Tkit_ChartSetTitle(c, "Cost structure of the year");
  Tkit_ChartSetSeriesCount(c, 2);
  Tkit_ChartSetCategoryCount(c, 1);
  Tkit_ChartSetSeriesLabel(c, 1, "Material costs");
  const std::vector<double> values = {30.0, 90.0};
  EXPECT_EQ(chart_cell_text(1, 1, 0, 2, c, values, g, nullptr, 0, slot), "25.00 %");
  EXPECT_EQ(chart_cell_text(0, 0, 0, 2, c, values, g, nullptr, 0, slot), "Cost structure\nof the year");
  EXPECT_EQ(chart_cell_text(0, 1, 0, 2, c, values, g, nullptr, 0, slot), "Material\ncosts");
  interfaceRtl = 1;
  EXPECT_EQ(chart_cell_text(1, 1, 0, 2, c, values, g, nullptr, 0, slot), "% 25.00");
  EXPECT_EQ(chart_cell_text(0, 0, 0, 2, c, values, g, nullptr, 0, slot), "Cost structure of the year");
  EXPECT_EQ(chart_cell_text(0, 1, 0, 2, c, values, g, nullptr, 0, slot), "Material costs");
  // A printed list follows the report's direction.
  EXPECT_EQ(chart_cell_text(1, 2, 0, 2, c, values, g, nullptr, 0, slot, 1), "75.00 %");
  outputRtl = 1;
  interfaceRtl = 0;
  EXPECT_EQ(chart_cell_text(1, 2, 0, 2, c, values, g, nullptr, 0, slot, 1), "% 75.00");
}

class PrintedStylesTest : public ChartTitlesTest {
 protected:
  void SetUp() override {
    ChartTitlesTest::SetUp();
    saved_ = settings;
    chart_view_options().overlay = 1;
    for (int t = 0; t < 8; ++t) {
      settings.seriesColour[t] = static_cast<std::int16_t>(8 - t);
      settings.seriesPrintPattern[t] = static_cast<std::int16_t>(7 - t);
      settings.seriesPrintLine[t] = static_cast<std::int16_t>(t);
      table_[t] = {static_cast<VgmColor>(0x100000 * (t + 1)), 0xFFFFFF, 7, 3};
    }
  }
  void TearDown() override {
    settings = saved_;
    chart_view_options().overlay = 0;
    ChartTitlesTest::TearDown();
  }
  SettingsRecord saved_{};
  VgmSeriesStyle table_[8];
  ChartWindow window_;
};

// Without print colours, bars take the print patterns and lines the print
// line styles, all in black; the first line series swaps its two colours.
TEST_F(PrintedStylesTest, BlackAndWhitePrintsTellSeriesApartByPatternOrLine) {
  VgmWidget* c = window_.chart();
  settings.chartPrintColours = 0;
  struct Case {
    int format, count, overlayFrom, series;
    VgmColor color, alt;
    int pen, pattern;
  };
  constexpr VgmColor black = 0x000000, grey = chartPrintAltFill;
  // clang-format off
  const std::vector<Case> cases = {
      {1, 3, 0, 1, black, grey, 0, 7},  // bars: the print pattern of style 0
      {1, 3, 0, 3, black, grey, 0, 5},
      {4, 6, 0, 1, grey, black, 0, 0},  // the first line swaps its colours
      {4, 6, 0, 2, black, grey, 1, 0},
      {4, 6, 0, 4, black, grey, 4, 0},  // style 3 moves up to 4
      {5, 6, 0, 2, grey, black, 0, 0},  // series 1 holds the x values
      {5, 6, 0, 3, black, grey, 1, 0},
      {1, 9, 3, 2, black, grey, 0, 6},  // a bar before the overlays
      {1, 9, 3, 3, black, grey, 2, 0},  // an overlay line
      {1, 9, 3, 9, grey, black, 0, 0},  // an overlay line of style 0
  };
  // clang-format on
  for (const Case& k : cases) {
    GraphDefinition g = blank(1, 0);
    g.chartFormat = static_cast<std::int16_t>(k.format);
    g.seriesCount = static_cast<std::int16_t>(k.count);
    g.seriesCountAlt = static_cast<std::int16_t>(k.overlayFrom);
    Tkit_ChartSetSeriesCount(c, k.count);
    set_chart_series_styles(1, c, table_, g, 0);
    const VgmSeriesStyle s = Tkit_ChartSeriesStyle(c, k.series);
    SCOPED_TRACE("format " + std::to_string(k.format) + " series " + std::to_string(k.series));
    EXPECT_EQ(s.color, k.color);
    EXPECT_EQ(s.altColor, k.alt);
    EXPECT_EQ(s.pen, k.pen);
    EXPECT_EQ(s.pattern, k.pattern);
  }
  // With print colours, or on the screen, the table's own styles.
  GraphDefinition g = blank(1, 0);
  g.chartFormat = 4;
  g.seriesCount = 2;
  Tkit_ChartSetSeriesCount(c, 2);
  set_chart_series_styles(0, c, table_, g, 0);
  EXPECT_EQ(Tkit_ChartSeriesStyle(c, 1).color, table_[0].color);
  settings.chartPrintColours = 1;
  set_chart_series_styles(1, c, table_, g, 0);
  EXPECT_EQ(Tkit_ChartSeriesStyle(c, 2).color, table_[1].color);
  EXPECT_EQ(Tkit_ChartSeriesStyle(c, 2).pen, 7);
}

TEST_F(PrintedStylesTest, ThePrintTableTakesThePrintSettings) {
  Res_SetModuleFolder(VARNOK_TEST_SERVER_DIR);
  VgmSeriesStyle styles[8];
  settings.chartPrintColours = 1;
  settings.chartPrintPatterns = 1;
  load_print_series_styles(styles);
  EXPECT_EQ(styles[0].color, Vgm_Color("Color9"));
  EXPECT_EQ(styles[7].color, Vgm_Color("Color2"));
  EXPECT_EQ(styles[0].pattern, 7);
  EXPECT_EQ(styles[2].pen, 2);
  settings.chartPrintColours = 0;
  settings.chartPrintPatterns = 0;
  load_print_series_styles(styles);
  EXPECT_EQ(styles[3].color, 0x000000u);
  EXPECT_EQ(styles[3].pattern, 0);
  EXPECT_EQ(styles[3].pen, 3);
}

// Printing fills its own copy of the definition, with the change the print
// entry chose; the node's cached definition and its choice stay.
TEST_F(ChartTitlesTest, APrintingFillUsesItsOwnDefinitionAndTheGivenChange) {
  StoreFolder store;
  t_.setProducts(1);
  slots[slot].data.horizon().yearlyTables = 1;
  ASSERT_EQ(build_result_tree(20, 0, slot), 1);
  create_work_files(slot);
  std::int32_t nodes = 1, rows = 1;
  TestRow net;
  net.key = 438;
  net.cells = {0, -1000, 300, 300, 300, 300, 300, 0};
  write_test_table(58, valuesPerYear, 10, {net}, &nodes, &rows);
  ResultNode* node = find_result_node(resultTreeResults, 25, ResultKey({2, 2}), slot);
  ASSERT_NE(node, nullptr);
  load_output_language(1, slot);
  ChartWindow window;
  VgmWidget* c = window.chart();
  GraphDefinition own;
  std::vector<double> values;
  std::string title;
  ASSERT_EQ(fill_result_chart(c, chartSeriesStyles, node, &own, 2, &values, 1, 2, &title, slot), 1);
  EXPECT_EQ(+own.extraSeriesChosen, 2);
  EXPECT_EQ(cached_graph(node, 2), nullptr);
  EXPECT_EQ(+extra_series_choice(node), 0);
  EXPECT_EQ(Tkit_ChartSeriesCount(c), 4);
  const std::string plus = Tkit_ChartSeriesLabel(c, 3);
  EXPECT_NE(plus.find(" + 10%"), std::string::npos) << plus;
  EXPECT_NE(title.find(item(669 + own.extraSeriesSets[1].seriesVariant)), std::string::npos) << title;
  EXPECT_EQ(title, Tkit_ChartTitle(c));
  // The printed curve names the per-year tables it comes from.
  EXPECT_NE(std::string(Tkit_ChartSeriesLabel(c, 2)).find(std::string("(") + text_by_number(941, 1) + ")"),
            std::string::npos);
  unload_output_language(1, slot);
  close_work_files();
}

}  // namespace
