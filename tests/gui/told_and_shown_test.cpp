// What a user is told and shown after a step, read as the user reads it:
// a value typed over a quantity and an amount selected with the price
// between them left out names the two (in the investment, sales and
// production-cost windows); the production-cost window's label
// of the period before the start shows whole; the results tree's root put
// on the print list shows its name there; the currencies' New has its name
// selected, so that typing replaces it; and a window refused while another
// one uses the same data names that one. Each case drives the running
// program by keys and clicks on a sample project; its pictures are kept
// (VARNOK_TEST_PICTURES).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "modal_script.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "outline_driver.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "typed_fields_fixture.h"
#include "user_driver.h"

namespace {

using namespace modal_script;

constexpr const char* brickPlant = "examples/brick_plant.Q30";
// A project with a period before the start.
constexpr const char* fullExample = "tests/data/example_full_project.Q30";

VgmWidget* window_of(const typed::Program& p, const typed::Step& open) {
  open(p);
  return Tkit_MdiActiveWindow();
}

// The window of the first leaf of the kind, opened by a double click on its
// outline line.
VgmWidget* window_of_first(const typed::Program& p, int kind) {
  InputItem* found = nullptr;
  samples::for_each_item(slots[p.slot].data.inputRoot, [&](InputItem* i) {
    if (!found && i->kind == kind && i->level > 0 && !i->firstChild) found = i;
  });
  EXPECT_NE(found, nullptr) << "no item of kind " << kind;
  if (!found || !outline_driver::double_click_item(found, p.slot)) return nullptr;
  return Tkit_MdiActiveWindow();
}

// A grid cell keeps 4 pixels either side of its text and a pixel for its
// rule (toolkit/gui/grid_widget.cpp).
constexpr int cellRoom = 2 * 4 + 1;

// The row labels of the grid that its heading column cuts, or "whole".
std::string cut_row_labels(VgmWidget* grid) {
  int headingWidth = 0, headingHeight = 0;
  Tkit_AreaMargins(grid, &headingWidth, &headingHeight);
  std::string cut;
  for (int row = 1; row <= Tkit_ListRowCount(grid); ++row) {
    const std::string label = user::cell(grid, 0, row);
    int width = 0, height = 0;
    Vgm_MeasureTextInRect(grid, label.c_str(), nullptr, 0, &width, &height);
    if (width + cellRoom > headingWidth) cut += "\"" + label + "\" ";
  }
  return cut.empty() ? "whole" : cut + "cut";
}

// 5 typed over the quantity and the amount of the grid's row 2, the price
// between them left out (a Ctrl+click on the amount): the box, the input
// line after it, and whether the amount stayed.
std::string typed_over_two_with_a_gap(VgmWidget* w, const char* grid, const char* line, const std::string& picture) {
  VgmWidget* cells = child(w, grid);
  const std::string before = user::cell(cells, 3, 2);
  const std::string said = only(boxes_during(picture, [&] {
    user::click_cell(cells, 1, 2);
    user::click_cell(cells, 3, 2, keys::Control);
    user::type("5");
    user::press(keys::Return);
  }));
  return said + " | " + user::text(child(w, line)) + " | " + (user::cell(cells, 3, 2) == before ? "kept" : "changed");
}

class ToldAndShownTest : public TypedFieldsTest {};

TEST_F(ToldAndShownTest, EachStepTellsAndShowsWhatItShould) {
  const std::string twoTakeZero =
      "Quantity and Amount selected together take only 0, which clears them and the Unit price between them. Select "
      "one of them to type another number.\nWhat you typed stays in the field for you to correct. | 5 | kept";
  const std::vector<Case> cases = {
      {"investment window: 5 over quantity and amount with the price left out names the two", brickPlant,
       [](const typed::Program& p) {
         return typed_over_two_with_a_gap(window_of(p, typed::item_window(kindInvestment, {1})), "GridLBox",
                                          "Inputline", "investment_two_with_a_gap");
       },
       twoTakeZero},
      {"sales window: the same", brickPlant,
       [](const typed::Program& p) {
         return typed_over_two_with_a_gap(window_of(p, typed::item_window(kindSales, {1})), "SalesLBox", "InputTEd",
                                          "sales_two_with_a_gap");
       },
       twoTakeZero},
      {"production-cost window: the same", "examples/fish_cannery.Q30",
       [](const typed::Program& p) {
         return typed_over_two_with_a_gap(window_of(p, typed::item_window(kindProductionCosts, {2, 1})), "GridLBox",
                                          "Inputline", "production_cost_two_with_a_gap");
       },
       twoTakeZero},
      {"production-cost window: the row labels, the period before the start's among them, show whole", fullExample,
       [](const typed::Program& p) {
         VgmWidget* w = window_of_first(p, kindProductionCosts);
         VgmWidget* grid = child(w, "GridLBox");
         render_test_picture(w, "production_cost_row_labels");
         return user::cell(grid, 0, 1) + " | " + cut_row_labels(grid);
       },
       "Before the start | whole"},
      {"the results tree's root put on the print list shows its name in the print selection", brickPlant,
       [](const typed::Program& p) {
         user::choose_command(p.projectWindow, commandViewResults);
         ResultNode* root = slots[p.slot].data.resultRoot;
         if (!root || !root->outlineLine) return std::string("no results root on the outline");
         user::click_line(outline_driver::outline_of(p.slot), static_cast<VgmLine*>(root->outlineLine));
         user::choose_command(p.projectWindow, commandAddToPrintList);
         std::string path;
         modalSteps.push_back({WindowKind::printSelection, [&path](VgmWidget* w) {
                                 constexpr int pathColumn = 5;
                                 VgmWidget* chosen = child(w, "ChosenLBox");
                                 path = user::cell(chosen, pathColumn, 1);
                                 render_test_picture(w, "print_selection_results_root");
                               }});
         user::choose_command(p.projectWindow, commandPrintSelection);
         return path + " | " + item_name(root->titleNumber, root->titleList, 0, p.slot);
       },
       "Results | Results"},
      {"currencies: New selects the name it fills in, and typing replaces it, as Tab then the code's", brickPlant,
       [](const typed::Program& p) {
         VgmWidget* w = window_of(p, typed::item_window(kindCurrencies));
         user::click(child(w, "NewBut"));
         user::type("Dollar");
         user::tab();
         user::type("USD");
         render_test_picture(w, "currency_new_typed");
         return user::text(typed::child(w, "InputPanel/NameTEd")) + " | " +
                user::text(typed::child(w, "InputPanel/CodeTEd"));
       },
       "Dollar | USD"},
      {"a set-up window refused while an input window is open names that window", brickPlant,
       [](const typed::Program& p) {
         window_of(p, typed::item_window(kindInvestment, {1}));
         return only(boxes_during("same_data_set_up", [&] {
           outline_driver::double_click_item(p.item(kindHorizon), p.slot);
         }));
       },
       "This window cannot be opened while the window \"Input: Investment - Land\", which uses the same data, is "
       "open. Close that window first."},
      {"the sensitivity analysis refused while an input window is open names that window", brickPlant,
       [](const typed::Program& p) {
         window_of(p, typed::item_window(kindInvestment, {1}));
         // The project window in front again: the command is its own.
         outline_driver::click_item(p.item(kindHorizon), p.slot);
         return only(boxes_during("same_data_sensitivity", [&] {
           user::choose_command(p.projectWindow, commandSensitivity);
         }));
       },
       "This window cannot be opened while the window \"Input: Investment - Land\", which uses the same data, is "
       "open. Close that window first."},
  };
  runWithSteps([&] { run_cases(cases); });
}

}  // namespace
