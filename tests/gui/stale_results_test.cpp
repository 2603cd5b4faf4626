// A results window shows the project as it now stands: whatever changes the
// project's data so that its results no longer hold closes the project's
// results windows at once, whether the outline shows the inputs or the
// results. Each case opens a sample, opens its results summary from the
// results outline, makes the change by keys and clicks, and counts the
// results windows left; then F9 and Start calculate anew, and the summary
// opened again from its line reads the new calculation.
//
// Where the old figures stayed on screen: the sensitivity's Apply closed
// them only in the results view; Delete and the economic marker on the
// outline, the structure editor's, the economic tax rates' and the
// allocation keys' OK never did; nor did a switching-value search whose
// closing run could not write its tables.
// (The allocation key applied to every item comes from Options > Defaults,
// which is offered only while no window stands above the project windows.)
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "modal_script.h"
#include "model/project_slot.h"
#include "model/store/work_files.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "result_node_search.h"
#include "typed_fields_fixture.h"
#include "user_driver.h"

namespace {

using namespace modal_script;

constexpr const char* brickPlant = "examples/brick_plant.Q30";
constexpr const char* dairy = "examples/dairy.Q30";
constexpr const char* fishCannery = "examples/fish_cannery.Q30";

constexpr int keyF9 = 0x01000038;  // Qt::Key_F9, the Calculate command's key
constexpr int summaryGroup = 20;
constexpr int investmentPage = 0;
constexpr int priceChangeColumn = 3;
constexpr int otherKeyRow = 6;           // of the allocation keys' list: a key the item has not
constexpr int amountRow = 2;             // an item's rows in the investment editor: quantity, price, amount
constexpr int switchingNameColumn = 3;   // the switching window's item list: the names
constexpr int switchingSalesRow = 3;     // and the sales branch
constexpr int switchingStepsColumn = 2;  // its entries' steps
constexpr const char* fixedInvestment = "Fixed investment";
constexpr const char* longTermLoans = "Long-term loans";

// The results windows of the slot's project that are open.
int results_windows(int slot) {
  int n = 0;
  for (int i = 0; i < Tkit_MdiWindowCount(); ++i) {
    const WindowContext* ctx = context_of_window(Tkit_MdiWindowAt(i));
    n += ctx && ctx->kind == WindowKind::results && ctx->slot == slot ? 1 : 0;
  }
  return n;
}

using namespace result_search;

ResultNode* summary_node(ResultNode* node) {
  for (; node; node = node->nextSibling) {
    if (node->group == summaryGroup && node->nodeKind == nodeKindTable) return node;
    if (ResultNode* found = summary_node(node->firstChild)) return found;
  }
  return nullptr;
}

// The results summary opened by a double click on its line in the results
// view; null when no window opens.
VgmWidget* open_summary(const typed::Program& p) {
  user::choose_command(p.projectWindow, commandViewResults);
  Vgm_ProcessEvents();
  ResultNode* node = summary_node(slots[p.slot].data.resultRoot);
  if (!node || !outline_driver::show_node(node, p.slot) ||
      !outline_driver::double_click_line(outline_driver::outline_of(p.slot), node->outlineLine)) {
    return nullptr;
  }
  return static_cast<VgmWidget*>(node->window);
}

// The total the summary shows on the line of the title as the window
// copies it (the line's last number); -1 when it shows none.
double summary_total(VgmWidget* summary, const std::string& title) {
  std::istringstream lines(user::copy_with(summary, commandCopy));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(title + '\t', 0) != 0) continue;
    double value = -1.0;
    user::shown_number(line.substr(line.rfind('\t') + 1), &value);
    return value;
  }
  return -1.0;
}

// F9 in the project window, then Start in the calculation window.
void calculate_by_keys(const typed::Program& p) {
  modalSteps.push_back({WindowKind::calculation, [](VgmWidget* w) { user::click(child(w, "StartBut")); }});
  user::activate(p.projectWindow);
  user::press(keyF9);
  Vgm_ProcessEvents();
}

// ---- the changes ---------------------------------------------------------------------------

// Calculation > Sensitivity analysis: every investment's price -10 %,
// Apply (its question answered OK), then OK.
void lower_investment_prices(const typed::Program& p, user::Messages& messages) {
  messages.answer(answerOk);
  modalSteps.push_back({WindowKind::sensitivity, [](VgmWidget* w) {
                          user::click_tab(child(w, "NBook"), investmentPage);
                          VgmWidget* list = child(w, "LBox");
                          for (int row = 1; row < Tkit_ListRowCount(list) + 1; ++row) {
                            if (user::cell(list, priceChangeColumn, row) != "---")
                              user::type_into_cell(list, priceChangeColumn, row, "-10");
                          }
                          user::click(child(w, "ApplyBut"));
                          user::ok(w);
                        }});
  user::choose_command(p.projectWindow, commandSensitivity);
}

// The outline in the input view, and the item's line clicked.
void click_input_line(const typed::Program& p, InputItem* item) {
  user::choose_command(p.projectWindow, commandViewInputs);
  Vgm_ProcessEvents();
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(outline_driver::click_item(item, p.slot));
}

// A click on the economic marker before the item's line in the input view.
void click_marker(const typed::Program& p, InputItem* item) {
  user::choose_command(p.projectWindow, commandViewInputs);
  Vgm_ProcessEvents();
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(outline_driver::show_item(item, p.slot));
  user::click_line(outline_driver::outline_of(p.slot), static_cast<VgmLine*>(item->outlineLine), user::OnLine::marker);
}

// Calculation > Sensitivity analysis, Switching values: net present value;
// the first sales item's steps -2 and Search, its two questions answered
// OK, while no table can be written: the search's closing run fails.
void search_without_writing(const typed::Program& p, user::Messages& messages) {
  messages.answer(answerOk);  // the steps that work against the target
  messages.answer(answerOk);  // the number of calculations
  modalSteps.push_back({WindowKind::sensitivity, [](VgmWidget* w) {
                          user::click(child(w, "SwitchBBut"));
                          user::ok(w);
                        }});
  modalSteps.push_back({WindowKind::switching, [](VgmWidget* w) {
                          user::click_cell(child(w, "ItemLBox"), switchingNameColumn, switchingSalesRow);
                          user::click(child(w, "AddBut"));
                          user::click_cell(child(w, "EntryLBox"), switchingStepsColumn, 1);
                          user::type("-2");
                          user::press(keys::Return);
                          set_work_file_write_hook([](int, std::size_t) -> std::size_t { return 0; });
                          user::click(child(w, "SearchBut"));
                          set_work_file_write_hook(nullptr);
                        }});
  user::choose_command(p.projectWindow, commandSensitivity);
}

// The key "KyLstSelectA" on a table's line in the results tree, the
// project window brought to the front: the table left out of the
// calculation (the first that can be: one of a product's).
void leave_out_a_table(const typed::Program& p, user::Messages&) {
  user::activate(p.projectWindow);
  ASSERT_TRUE(user::choose_command(p.projectWindow, commandViewResultsTree));
  Vgm_ProcessEvents();
  ResultNode* table = first_node(slots[p.slot].data.resultRoot, [](const ResultNode* n) {
    return n->nodeKind == nodeKindTable && n->group != summaryGroup && n->nodeState == nodeStateIncluded &&
           n->titleList != fixedTitleList;
  });
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(outline_driver::show_node(table, p.slot));
  user::click_line(outline_driver::outline_of(p.slot), static_cast<VgmLine*>(table->outlineLine));
  outline_driver::press_in(outline_driver::outline_of(p.slot), keys::A, keys::Control);
  EXPECT_EQ(table->nodeState, nodeStateExcluded);
}

// The windows the project window's Window menu lists, with the submenus of
// the projects.
std::vector<long> windows_listed(const typed::Program& p) {
  std::vector<long> listed;
  std::function<void(VgmMenu*)> walk = [&](VgmMenu* menu) {
    for (int i = 0; menu && i < Vgm_MenuItemCount(menu); ++i) {
      if (Vgm_MenuItemId(menu, i) == commandProjectWindow) listed.push_back(Vgm_MenuItemValue(menu, i));
      walk(Vgm_MenuItemSubmenu(menu, i));
    }
  };
  walk(Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(p.projectWindow), menuWindow));
  return listed;
}

// What the menus offer after the change: the Window menu no window that
// has gone, Edit > Add economic counterparts for the line whose valuation
// went.
void menus_follow_the_marker(const typed::Program& p, VgmWidget* summaryGone) {
  for (long w : windows_listed(p)) {
    EXPECT_NE(w, static_cast<long>(reinterpret_cast<std::intptr_t>(summaryGone)))
        << "the Window menu lists the summary";
    EXPECT_TRUE(Vgm_WindowExists(reinterpret_cast<VgmWidget*>(static_cast<std::intptr_t>(w))))
        << "the Window menu lists a window that has gone";
  }
  EXPECT_TRUE(user::command_offered(p.projectWindow, commandEconomicCounterparts))
      << "Edit > Add economic counterparts is dimmed on the line whose valuation went";
}

using Change = std::function<void(const typed::Program&, user::Messages&)>;

// What the summary's line is to read after the new calculation, from what
// it read before.
enum class Figure { ninetyPercent, lower, any };

struct StaleCase {
  const char* what;
  const char* project;
  Change change;
  const char* line;  // of the results summary
  Figure figure;
  // What else the user finds right after the change (the summary's window
  // gone).
  std::function<void(const typed::Program&, VgmWidget* summaryGone)> afterwards = {};
};

const std::vector<StaleCase> cases = {
    // Prices -10 % move every investment amount, escalated or not, by
    // -10 %: so does their total.
    {"the sensitivity's Apply in the input view", brickPlant,
     [](const typed::Program& p, user::Messages& m) {
       user::choose_command(p.projectWindow, commandViewInputs);
       lower_investment_prices(p, m);
     },
     fixedInvestment, Figure::ninetyPercent},
    {"the sensitivity's Apply in the results view", brickPlant, lower_investment_prices, fixedInvestment,
     Figure::ninetyPercent},
    {"Delete on a loan's line", brickPlant,
     [](const typed::Program& p, user::Messages& m) {
       click_input_line(p, p.item(kindFinancing, {2, 22}));
       m.answer(answerYes);
       user::choose_command(p.projectWindow, commandDelete);
     },
     longTermLoans, Figure::lower},
    {"the investment table editor's OK with a lower amount", brickPlant,
     [](const typed::Program& p, user::Messages&) {
       user::choose_command(p.projectWindow, commandViewInputs);
       VgmWidget* w = table_editor_of(p, p.item(kindInvestment, {1}));
       ASSERT_NE(w, nullptr);
       user::click_tab(child(w, "NBook"), 2);
       // The land's first period: 150,000.00 typed as an amount alone.
       VgmWidget* grid = child(w, "InvestLBox1");
       int row = 1;
       while (row < Tkit_ListRowCount(grid) && user::cell(grid, 1, row) == "---") ++row;
       user::type_into_cell(grid, 1, row + amountRow, "100000");
       user::ok(w);
     },
     fixedInvestment, Figure::lower},
    {"the structure editor's OK on an investment", brickPlant,
     [](const typed::Program& p, user::Messages&) {
       click_input_line(p, p.item(kindInvestment, {8}));
       modalSteps.push_back({WindowKind::structureEditor, typed::add_user_item});
       user::choose_command(p.projectWindow, commandStructure);
     },
     fixedInvestment, Figure::any},
    // The keys go into the project at the dialog's OK, the investment's
    // window still open.
    {"the allocation keys' OK from an investment's window", dairy,
     [](const typed::Program& p, user::Messages&) {
       user::choose_command(p.projectWindow, commandViewInputs);
       modalSteps.push_back({WindowKind::costCentrePicker, [](VgmWidget* w) {
                               user::click(child(w, "KeyBut"));
                               user::ok(w);
                             }});
       modalSteps.push_back({WindowKind::allocationKeys, [](VgmWidget* w) {
                               user::click_cell(child(w, "KeyLBox"), 1, otherKeyRow);
                               user::click(child(w, "AssignBut"));
                               user::ok(w);
                             }});
       typed::button_of(kindInvestment, {1}, "AllocBut")(p);
     },
     fixedInvestment, Figure::any},
    {"the economic marker of an investment without a valuation: counterparts added", fishCannery,
     [](const typed::Program& p, user::Messages&) { click_marker(p, p.item(kindInvestment, {8})); }, fixedInvestment,
     Figure::any},
    {"the economic marker of a valued investment: its valuation deleted", fishCannery,
     [](const typed::Program& p, user::Messages& m) {
       m.answer(answerOk);
       click_marker(p, p.item(kindInvestment, {1}));
     },
     fixedInvestment, Figure::any},
    // The project window opens maximised, as it opens alone.
    {"the economic marker of a valued investment, read from the Window and Edit menus", fishCannery,
     [](const typed::Program& p, user::Messages& m) {
       m.answer(answerOk);
       click_marker(p, p.item(kindInvestment, {1}));
     },
     fixedInvestment, Figure::any, menus_follow_the_marker},
    {"the economic tax rates' OK", fishCannery,
     [](const typed::Program& p, user::Messages&) {
       user::choose_command(p.projectWindow, commandViewInputs);
       modalSteps.push_back({WindowKind::economicTaxes, [](VgmWidget* w) {
                               user::enter(child(w, "RateATEd"), "20");
                               user::ok(w);
                             }});
       ASSERT_TRUE(outline_driver::double_click_item(p.item(kindEconomic, {3, 3}), p.slot));
     },
     fixedInvestment, Figure::any},
    // The search puts the prices back, so the figures would be the same;
    // but its tables were not written, and no window goes on showing
    // tables the project no longer has.
    {"a switching-value search whose closing run cannot write", brickPlant, search_without_writing, fixedInvestment,
     Figure::any},
    // Leaving a table out makes the results out of date on purpose: the
    // next calculation computes the tables now included.
    {"a product's table left out in the results tree", dairy, leave_out_a_table, fixedInvestment, Figure::any},
};

class StaleResults : public TypedFieldsTest {};

TEST_F(StaleResults, EveryChangeClosesTheResultsWindowsAndTheNextCalculationIsShown) {
  runWithSteps([&] {
    Vgm_SetModalHook(on_modal_run);
    for (const StaleCase& c : cases) {
      SCOPED_TRACE(c.what);
      const typed::Program p = typed::open_program(c.project);
      ASSERT_GE(p.slot, 0);
      ASSERT_EQ(slots[p.slot].resultsValid, 1) << "the project opened without results";
      VgmWidget* summary = open_summary(p);
      ASSERT_NE(summary, nullptr) << "no summary opens";
      const double before = summary_total(summary, c.line);
      ASSERT_GT(before, 0.0);
      {
        user::Messages messages;
        c.change(p, messages);
        Vgm_ProcessEvents();
      }
      EXPECT_EQ(slots[p.slot].resultsValid, 0) << "the change left the results valid";
      EXPECT_EQ(results_windows(p.slot), 0) << "a results window still shows the calculation before the change";
      if (c.afterwards) c.afterwards(p, summary);

      // Calculate waits for the input windows to close.
      leave_windows(p.projectWindow);
      calculate_by_keys(p);
      ASSERT_EQ(slots[p.slot].resultsValid, 1) << "the calculation did not end";
      VgmWidget* again = open_summary(p);
      ASSERT_NE(again, nullptr);
      render_test_picture(again, std::string("stale_results_") + c.what);
      const double after = summary_total(again, c.line);
      switch (c.figure) {
        case Figure::ninetyPercent: EXPECT_NEAR(after, 0.9 * before, 0.005); break;
        case Figure::lower: EXPECT_LT(after, before); break;
        case Figure::any: EXPECT_GT(after, 0.0); break;
      }
      leave_windows(p.projectWindow);
      modalSteps.clear();
      for (ProjectSlot& s : slots) s.modified = 0;
      close_projects(0, 1, 1, 0);
    }
    Vgm_SetModalHook(nullptr);
  });
}

}  // namespace
