// What the windows say of a figure is true of it: the net working capital
// window's note that a product's row gets no amount, the results summary's
// split of the current liabilities between the phases, the titles of result
// rows that share one key, and the production-cost window's chart of a
// product sold by amounts alone. Each case opens a project in the running
// program, works it from the outline as a user does and reads what the
// window shows.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/extension_project.h"
#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/data_blocks/cost_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "model/tree/root_types.h"
#include "open_project_fixture.h"
#include "outline_driver.h"
#include "results/result_table.h"
#include "results/result_window_data.h"
#include "results/results_summary.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

// ---- the projects ------------------------------------------------------------------------

// The service project with every cost common to both products: the
// storage's handling and the delivery's drivers left without cost data, as
// a user who entered only the rent has it. Without allocation keys and
// without costs of their own, the products share the common costs half and
// half.
void service_with_common_costs_only(int slot) {
  samples::build_service_project(slot);
  for (int branch : {2, 3}) {
    samples::for_each_item(samples::input(kindProductionCosts, {branch}, slot), [](InputItem* i) {
      if (i->data && i->data->type() == ItemDataType::Cost) i->data.reset();
    });
  }
}

// The extension with every cost paid at once (no days of payment): its
// only current liabilities are the existing plant's opening ones, which
// run down within the construction year.
void extension_paying_at_once(int slot) {
  extension_project::build(slot);
  samples::for_each_item(slots[slot].data.itemRoots[rootProductionCosts], [](InputItem* i) {
    if (auto* cost = dynamic_cast<CostData*>(i->data.get())) cost->image.paymentCoverage = 0.0f;
  });
}

struct Project {
  const char* sample;  // in examples/; null: built by the function
  void (*build)(int slot);
};
const Project fishCannery{"fish_cannery.Q30", nullptr};
const Project dairy{"dairy.Q30", nullptr};
const Project brickPlant{"brick_plant.Q30", nullptr};
const Project service{nullptr, samples::build_service_project};
const Project serviceAllCommon{nullptr, service_with_common_costs_only};
const Project extension{nullptr, extension_project::build};
const Project extensionPayingAtOnce{nullptr, extension_paying_at_once};

// ---- what the user looks at ----------------------------------------------------------------

class FiguresNamed;
using Look = std::string (*)(FiguresNamed&);

struct Case {
  const char* what;  // what the user reads, and where the expectation comes from
  Project project;
  Look look;
  std::string expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

constexpr int noCostsNote = 1940;  // " (no costs of its own: no amount)"
constexpr int liabilitiesTitle = 330;
constexpr int summaryGroup = 20;

class FiguresNamed : public OpenProjectTest, public ::testing::WithParamInterface<Case> {
 public:
  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }

  void view(int command) {
    user::activate(project_window());
    EXPECT_TRUE(user::choose_command(project_window(), command));
    Vgm_ProcessEvents();
  }

  // The item's window opened from the input outline by Return on its line.
  VgmWidget* open_item(InputItem* item) {
    view(commandViewInputs);
    EXPECT_NE(item, nullptr);
    if (!item || !outline_driver::press_return_on(item, slot)) return nullptr;
    VgmWidget* window = Tkit_MdiActiveWindow();
    EXPECT_TRUE(window && window != project_window()) << "no window opened";
    return window && window != project_window() ? window : nullptr;
  }

  // The node's window opened from the results outline by a double click.
  VgmWidget* open_node(int group, ResultKey key) {
    view(commandViewResults);
    ResultNode* node = find_result_node(resultTreeResults, group, key, slot);
    EXPECT_NE(node, nullptr);
    if (!node || !outline_driver::show_node(node, slot) ||
        !outline_driver::double_click_line(outline_driver::outline_of(slot), node->outlineLine)) {
      ADD_FAILURE() << "the result node's window does not open";
      return nullptr;
    }
    Vgm_ProcessEvents();
    return static_cast<VgmWidget*>(node->window);
  }

  // The names of a page of the net working capital window that carry the
  // note, joined by "; ".
  std::string noted_rows(int page) {
    VgmWidget* window = open_item(samples::input(kindWorkingCapital, {}, slot));
    if (!window) return "no window";
    user::click_tab(Vgm_ChildByName(window, "NBook"), page);
    VgmWidget* grid = Vgm_ChildByName(window, "LBox");
    const std::string note = text_by_number(noCostsNote, 0);
    std::string noted;
    for (int r = 1; r <= Tkit_ListRowCount(grid); ++r) {
      const std::string name = user::cell(grid, 0, r);
      if (name.size() >= note.size() && name.compare(name.size() - note.size(), note.size(), note) == 0) {
        noted += (noted.empty() ? "" : "; ") + name;
      }
    }
    keep_picture(window, "figures_named_nwc_" + std::to_string(page));
    user::leave(window);
    return noted;
  }

  // The results summary's current liabilities: construction, production
  // and total, as its window shows them.
  std::string summary_liabilities() {
    VgmWidget* window = open_node(summaryGroup, ResultKey{});
    const ResultWindowData* data = window_data_of(find_result_node(resultTreeResults, summaryGroup, ResultKey{}, slot));
    if (!window || !data) return "no summary";
    constexpr int financialPanel = 1, panelRows = 48;
    const std::string label = item_name(liabilitiesTitle, templateNamed, 0, slot);
    std::string shown = "no row " + label;
    for (int row = 0; row < panelRows; ++row) {
      if (summary_cell_text(data->summary, financialPanel, row, 0, 0, slot) != label) continue;
      shown = summary_cell_text(data->summary, financialPanel, row, 1, 0, slot) + " / " +
              summary_cell_text(data->summary, financialPanel, row, 2, 0, slot) + " / " +
              summary_cell_text(data->summary, financialPanel, row, 3, 0, slot);
      break;
    }
    keep_picture(window, "figures_named_summary");
    user::leave(window);
    return shown;
  }

  // The titles of a result table's rows of one key, every folded row
  // unfolded by a click on its box, joined by " | ".
  std::string row_titles(int group, ResultKey key, int rowKey, const std::string& picture) {
    VgmWidget* window = open_node(group, key);
    if (!window) return "no window";
    VgmWidget* grid = Vgm_ChildByName(window, "ScheduleLBox");
    const ResultWindowData* data = window_data_of(find_result_node(resultTreeResults, group, key, slot));
    if (!grid || !data) return "no table";
    for (int r = 1; r <= data->visibleCount; ++r) {
      const ResultRow* row = listed_row(*data, r);
      if (row && row->node.childCount > 0 && !row->node.expandFlag) click_expand_box(grid, r);
    }
    std::string titles;
    for (int r = 1; r <= data->visibleCount; ++r) {
      const ResultRow* row = listed_row(*data, r);
      if (row && row->node.key == rowKey) titles += (titles.empty() ? "" : " | ") + user::cell(grid, 0, r);
    }
    keep_picture(window, picture);
    user::leave(window);
    return titles;
  }

  // The production-cost window's chart of an item after a price per unit
  // is typed: its fixed and its total cost at the largest quantity.
  std::string chart_after_price(std::initializer_list<int> key, const std::string& price) {
    VgmWidget* window = open_item(samples::input(kindProductionCosts, key, slot));
    if (!window) return "no window";
    VgmWidget* form = Vgm_ChildByName(window, "FormPanel");
    VgmWidget* priceField = Vgm_ChildByName(form, "PriceTEd");
    const std::string before = user::text(priceField);
    user::enter(priceField, price);
    VgmWidget* chart = Vgm_ChildByName(form, "CostChart");
    // Categories and series count from 1: the second point, the fixed and
    // the total line after the quantity.
    constexpr int atQuantity = 2, fixedSeries = 2, totalSeries = 3;
    char shown[80];
    std::snprintf(shown, sizeof shown, "fixed %.2f, total %.2f", Tkit_ChartValue(chart, atQuantity, fixedSeries),
                  Tkit_ChartValue(chart, atQuantity, totalSeries));
    keep_picture(window, "figures_named_cost_chart");
    // The price typed back, the window is left unchanged.
    user::enter(priceField, before);
    user::leave(window);
    return shown;
  }

 private:
  // A click on the box at the right end of a row's title, the row scrolled
  // into view first by a click on its first value.
  static void click_expand_box(VgmWidget* grid, int row) {
    constexpr int expandBoxInset = 6;
    user::click_cell(grid, 1, row);
    const VgmRect cell = user::cell_rect(grid, 0, row);
    ASSERT_GT(cell.width, 0) << "row " << row << " is not shown";
    click_at(grid, cell.x + cell.width - expandBoxInset, cell.y + cell.height / 2);
  }

  static void keep_picture(VgmWidget* window, const std::string& name) {
    const char* pictures = std::getenv("VARNOK_TEST_PICTURES");
    if (window && pictures && *pictures) grab_to_png(window, std::string(pictures) + "/" + name + ".png");
  }
};

std::string stock_page_notes(FiguresNamed& t) { return t.noted_rows(0); }
std::string sales_page_notes(FiguresNamed& t) { return t.noted_rows(1); }
std::string summary_liabilities(FiguresNamed& t) { return t.summary_liabilities(); }
std::string project_costs_last_item(FiguresNamed& t) {
  return t.row_titles(22, ResultKey{1, 1}, 1169, "figures_named_project_costs");
}
std::string full_costs_last_item(FiguresNamed& t) {
  return t.row_titles(22, ResultKey{4, 1, 1}, 1169, "figures_named_full_costs");
}
std::string working_capital_openings(FiguresNamed& t) {
  return t.row_titles(21, ResultKey{3, 1}, 568, "figures_named_working_capital");
}
std::string balance_sheet_cash(FiguresNamed& t) {
  return t.row_titles(25, ResultKey{7, 1}, 420, "figures_named_balance_sheet");
}
std::string delivery_chart(FiguresNamed& t) { return t.chart_after_price({3, 5, 1}, "10"); }

const std::string royalties = "Royalties and licence fees";

const Case cases[] = {
    // 4.114: without keys and without costs of their own the products take
    // the common costs half and half, so their days give them amounts.
    {"the service project, every cost common: no stock row is noted", serviceAllCommon, stock_page_notes, ""},
    {"the service project, every cost common: no receivables row is noted", serviceAllCommon, sales_page_notes, ""},
    // The opening liabilities (140,000, at the escalation of the year
    // before the horizon, 1) run down in the construction year; nothing
    // is bought on credit after them.
    {"the extension paying at once: the summary's current liabilities fall in the construction", extensionPayingAtOnce,
     summary_liabilities, "140000.00 / 0.00 / 140000.00"},
    // The consolidated table adds the products' last items into one row
    // and keeps the common one beside it; a full-cost table keeps the
    // product's own and its share of the common one.
    {"the fish cannery's production costs: the last item's two rows", fishCannery, project_costs_last_item,
     royalties + ": direct costs | " + royalties + ": costs common to all products"},
    {"the extension's production costs: the last item's two rows", extension, project_costs_last_item,
     royalties + ": direct costs | " + royalties + ": costs common to all products"},
    {"the dairy's full costs of its first product: the last item's two rows", dairy, full_costs_last_item,
     royalties + ": direct costs | " + royalties + ": share of the common costs"},
    // The storage is sold by quantity, the delivery by amounts alone: a
    // price per unit of the delivery counts 0, its fixed 150,000 a year
    // stays.
    {"the service project's delivery costs: the chart's total is the fixed cost", service, delivery_chart,
     "fixed 150000.00, total 150000.00"},
    // Row 568 under the receivables and under the current liabilities.
    {"the extension's net working capital: the opening rows", extension, working_capital_openings,
     "Opening receivables | Opening liabilities"},
    // Row 420 holds the invested part of the cash, every year.
    {"the brick plant's balance sheet: the invested cash", brickPlant, balance_sheet_cash, "Cash invested"},
};

TEST_P(FiguresNamed, WhatTheWindowSaysOfAFigureIsTrue) {
  const Case& c = GetParam();
  std::string path;
  if (c.project.sample) {
    path = std::string(VARNOK_SOURCE_DIR) + "/examples/" + c.project.sample;
  } else {
    const std::string bytes = samples::sample_bytes(c.project.build, VARNOK_TEST_SERVER_DIR, 0);
    ASSERT_FALSE(bytes.empty()) << "the template cannot be loaded";
    path = folder->path("project.Q30");
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string shown;
  run(path, [&] {
    ASSERT_EQ(slots[slot].resultsValid, 1) << "the project was not calculated on opening";
    shown = c.look(*this);
  });
  EXPECT_EQ(shown, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FiguresNamed, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           return "Case" + std::to_string(param.index);
                         });

}  // namespace
