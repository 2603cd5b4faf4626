// The warnings list, the tool bar's warning sign and Calculation > Warnings
// of the last calculation tell the warnings of the last calculation of the
// project as it stands. A switching-value search calculates the project
// step after step on moved prices, then puts the prices back and calculates
// it once more: the warnings of its steps (a negative net present value,
// deficits financed) used to stay behind, told of a project that has none
// of them. The partial runs before some windows (the derived product's
// programme; the production-cost window and the sensitivity while the
// results are out of date) leave the warnings as the last calculation left
// them, and a change that leaves the results out of date takes its
// warnings with them.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "modal_script.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/store/work_files.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "support/empty_slot.h"
#include "toolkit/gui/tkit_list.h"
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
constexpr int salesPage = 2;       // the sensitivity window's page
constexpr int priceChangeColumn = 3;
constexpr int switchingNameColumn = 3;  // the switching window's item list: the names
constexpr int switchingSalesRow = 3;    // and the sales branch
constexpr int stepsColumn = 2;          // its entries: the steps
constexpr int valueColumn = 4;          // and the value at the last step reached

// What the program tells of the warnings: the texts of Calculation >
// Warnings of the last calculation (none while the menu dims it) and the
// tool bar's warning sign.
struct Told {
  std::vector<std::string> listed;
  bool sign = false;
};

bool sign_lit() { return Tkit_ToolBarIsEnabled(Vgm_ChildByName(Vgm_MainWindow(), "TBar"), commandWarnings) != 0; }

// Read from the window in front, as the user finds them.
Told told(const typed::Program& p) {
  Told t;
  t.sign = sign_lit();
  VgmWidget* front = Tkit_MdiActiveWindow() ? Tkit_MdiActiveWindow() : p.projectWindow;
  if (!user::command_offered(front, commandWarnings)) return t;
  modalSteps.push_back({WindowKind::warnings, [&t](VgmWidget* w) {
                          VgmWidget* list = child(w, "WarningsLBox");
                          for (int row = 1; row <= Tkit_ListRowCount(list); ++row) {
                            const std::string text = user::cell(list, 1, row);
                            if (!text.empty()) t.listed.push_back(text);
                          }
                        }});
  user::choose_command(front, commandWarnings);
  Vgm_ProcessEvents();
  return t;
}

void expect_told(const Told& seen, const Told& expected) {
  EXPECT_EQ(seen.listed, expected.listed);
  EXPECT_EQ(seen.sign, expected.sign) << "the warning sign";
}

// Calculation > Sensitivity analysis, Switching values: net present value
// with the target typed; the sales branch lowered by the steps typed and
// Search (the number of calculations answered OK). The value the entry
// shows at the last step reached, as the window shows it.
std::string search_lowering_sales(const typed::Program& p, const std::string& steps, const std::string& target) {
  std::string reached;
  user::Messages messages;
  messages.answer(answerOk);
  modalSteps.push_back({WindowKind::sensitivity, [](VgmWidget* w) {
                          user::click(child(w, "SwitchBBut"));
                          user::ok(w);
                        }});
  modalSteps.push_back({WindowKind::switching, [&](VgmWidget* w) {
                          user::enter(child(w, "TargetTEd"), target);
                          user::click_cell(child(w, "ItemLBox"), switchingNameColumn, switchingSalesRow);
                          user::click(child(w, "AddBut"));
                          user::click_cell(child(w, "EntryLBox"), stepsColumn, 1);
                          user::type(steps);
                          user::press(keys::Return);
                          user::click(child(w, "SearchBut"));
                          reached = user::cell(child(w, "EntryLBox"), valueColumn, 1);
                          user::ok(w);
                        }});
  user::choose_command(p.projectWindow, commandSensitivity);
  Vgm_ProcessEvents();
  return reached;
}

// F9 in the project window, then Start in the calculation window (the
// warnings it raises listed and left).
void calculate_by_keys(const typed::Program& p) {
  modalSteps.push_back({WindowKind::calculation, [](VgmWidget* w) { user::click(child(w, "StartBut")); }});
  user::activate(p.projectWindow);
  user::press(keyF9);
  Vgm_ProcessEvents();
}

// Calculation > Sensitivity analysis: every sales price changed by the
// percentage, Apply (its question answered OK), OK.
void apply_sales_prices(const typed::Program& p, const std::string& percent) {
  user::Messages messages;
  messages.answer(answerOk);
  modalSteps.push_back({WindowKind::sensitivity, [percent](VgmWidget* w) {
                          user::click_tab(child(w, "NBook"), salesPage);
                          VgmWidget* list = child(w, "LBox");
                          for (int row = 1; row < Tkit_ListRowCount(list) + 1; ++row) {
                            if (user::cell(list, priceChangeColumn, row) != "---")
                              user::type_into_cell(list, priceChangeColumn, row, percent);
                          }
                          user::click(child(w, "ApplyBut"));
                          user::ok(w);
                        }});
  user::choose_command(p.projectWindow, commandSensitivity);
  Vgm_ProcessEvents();
}

// The sales prices changed so, and the project calculated.
void change_sales_prices(const typed::Program& p, const std::string& percent) {
  apply_sales_prices(p, percent);
  calculate_by_keys(p);
}

// F9 and Start while no table can be written: the run stops, its results
// are out of date and its warnings tell why.
void calculate_without_writing(const typed::Program& p) {
  set_work_file_write_hook([](int, std::size_t) -> std::size_t { return 0; });
  calculate_by_keys(p);
  set_work_file_write_hook(nullptr);
}

// The window the node dispatch opens for the item's line (a double click
// in the input view), of the kind named.
void open_item_window(const typed::Program& p, int kind, std::initializer_list<int> key, WindowKind shown) {
  user::choose_command(p.projectWindow, commandViewInputs);
  Vgm_ProcessEvents();
  typed::item_window(kind, key)(p);
  const WindowContext* ctx = context_of_window(Tkit_MdiActiveWindow());
  ASSERT_NE(ctx, nullptr) << "no window opened";
  EXPECT_EQ(ctx->kind, shown);
}

class WarningsOfLastCalculation : public TypedFieldsTest {
 protected:
  // Each case on its project opened afresh; afterwards its windows left and
  // the projects closed unsaved.
  template <class Case>
  void each(const std::vector<Case>& cases, const std::function<void(const Case&, const typed::Program&)>& run) {
    runWithSteps([&] {
      Vgm_SetModalHook(on_modal_run);
      for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const typed::Program p = typed::open_program(c.project);
        ASSERT_GE(p.slot, 0);
        ASSERT_EQ(slots[p.slot].resultsValid, 1) << "the project opened without results";
        run(c, p);
        leave_windows(p.projectWindow);
        modalSteps.clear();
        for (ProjectSlot& s : slots) s.modified = 0;
        close_projects(0, 1, 1, 0);
      }
      Vgm_SetModalHook(nullptr);
    });
  }
};

struct SearchCase {
  const char* what;
  const char* project;
  std::function<void(const typed::Program&)> before;  // what the project is made before the search
  const char* steps;
  const char* target;
};

// The sales lowered until the net present value falls below the target:
// the last step calculates a project that warns of it. The prices put
// back, the project is the one before the search, and so are its warnings.
TEST_F(WarningsOfLastCalculation, ASearchLeavesTheWarningsOfTheProjectPutBack) {
  const std::vector<SearchCase> cases = {
      {"a project without warnings", brickPlant, nullptr, "-99", "0"},
      {"another project without warnings", fishCannery, nullptr, "-99", "0"},
      // Its sales prices lowered, it warns of its own; lowering them to
      // nothing brings more.
      {"a project with warnings of its own", brickPlant, [](const typed::Program& p) { change_sales_prices(p, "-60"); },
       "-99", "-999999999999"},
  };
  each<SearchCase>(cases, [](const SearchCase& c, const typed::Program& p) {
    if (c.before) c.before(p);
    const Told opened = told(p);
    if (c.before) {
      ASSERT_FALSE(opened.listed.empty()) << "the project made to warn does not";
    }
    const std::string reached = search_lowering_sales(p, c.steps, c.target);
    double value = 0.0;
    ASSERT_TRUE(user::shown_number(reached, &value)) << reached;
    ASSERT_LT(value, 0.0) << "no step calculated a negative net present value";
    EXPECT_EQ(slots[p.slot].resultsValid, 1);
    expect_told(told(p), opened);
  });
}

}  // namespace

namespace {

struct PartialCase {
  const char* what;
  const char* project;
  std::function<void(const typed::Program&)> before;   // the last calculation
  std::function<void(const typed::Program&)> partial;  // what runs the partial calculation
};

// The runs before a window that needs their figures calculate part of the
// project only: the warnings stay those of the last calculation, its own
// and the one that could not write alike.
TEST_F(WarningsOfLastCalculation, PartialRunsLeaveTheWarningsOfTheLastCalculation) {
  const std::vector<PartialCase> cases = {
      {"the derived product's programme", dairy, [](const typed::Program& p) { change_sales_prices(p, "-60"); },
       [](const typed::Program& p) { open_item_window(p, kindSales, {3}, WindowKind::derivedProductSales); }},
      {"the production-cost window after a run that could not write", fishCannery, calculate_without_writing,
       [](const typed::Program& p) {
         open_item_window(p, kindProductionCosts, {2, 1}, WindowKind::productionCost);
       }},
      {"the sensitivity after a run that could not write", fishCannery, calculate_without_writing,
       [](const typed::Program& p) {
         modalSteps.push_back({WindowKind::sensitivity, [](VgmWidget* w) { user::cancel(w); }});
         user::choose_command(p.projectWindow, commandSensitivity);
         Vgm_ProcessEvents();
       }},
  };
  each<PartialCase>(cases, [](const PartialCase& c, const typed::Program& p) {
    c.before(p);
    const Told last = told(p);
    ASSERT_FALSE(last.listed.empty()) << "the last calculation raised no warning";
    c.partial(p);
    expect_told(told(p), last);
  });
}

}  // namespace

namespace {

using namespace result_search;

struct ChangeCase {
  const char* what;
  const char* project;
  std::function<void(const typed::Program&)> change;
};

// The last calculation warned; a change leaves its results out of date,
// and its warnings go with them: the project as it stands has not been
// calculated.
TEST_F(WarningsOfLastCalculation, AChangeTakesTheWarningsWithTheResults) {
  const std::vector<ChangeCase> cases = {
      {"the sensitivity's Apply", brickPlant, [](const typed::Program& p) { apply_sales_prices(p, "-10"); }},
      {"Delete on a loan's line", brickPlant,
       [](const typed::Program& p) {
         user::Messages messages;
         messages.answer(answerYes);
         user::choose_command(p.projectWindow, commandViewInputs);
         ASSERT_TRUE(outline_driver::click_item(p.item(kindFinancing, {2, 22}), p.slot));
         user::choose_command(p.projectWindow, commandDelete);
         Vgm_ProcessEvents();
       }},
      // The key "KyLstSelectA" on a product's table in the results tree.
      {"a table left out in the results tree", dairy,
       [](const typed::Program& p) {
         ASSERT_TRUE(user::choose_command(p.projectWindow, commandViewResultsTree));
         Vgm_ProcessEvents();
         ResultNode* table = first_node(slots[p.slot].data.resultRoot, [](const ResultNode* n) {
           return n->nodeKind == nodeKindTable && n->nodeState == nodeStateIncluded && n->titleList != fixedTitleList;
         });
         ASSERT_NE(table, nullptr);
         ASSERT_TRUE(outline_driver::show_node(table, p.slot));
         user::click_line(outline_driver::outline_of(p.slot), static_cast<VgmLine*>(table->outlineLine));
         outline_driver::press_in(outline_driver::outline_of(p.slot), keys::A, keys::Control);
       }},
  };
  each<ChangeCase>(cases, [](const ChangeCase& c, const typed::Program& p) {
    change_sales_prices(p, "-60");
    ASSERT_EQ(slots[p.slot].resultsValid, 1);
    ASSERT_FALSE(told(p).listed.empty()) << "the last calculation raised no warning";
    c.change(p);
    EXPECT_EQ(slots[p.slot].resultsValid, 0) << "the change left the results valid";
    expect_told(told(p), Told{});
  });
}

}  // namespace

namespace {

constexpr int makingSlot = 4;
constexpr int inputsRefusedWarning = 12;  // text 1260 + 12

// A project whose first calculation is refused (the reference currency's
// rate 0, saved so by another program) opens without results: its
// warnings tell why, where the results were taken as valid though no
// table had been written.
TEST_F(WarningsOfLastCalculation, AProjectWhoseFirstCalculationIsRefusedOpensWithoutResults) {
  runWithSteps([&] {
    Vgm_SetModalHook(on_modal_run);
    std::string templateFile;
    const std::string sample = std::string(VARNOK_SOURCE_DIR) + "/" + brickPlant;
    ASSERT_EQ(read_project_file(sample.c_str(), &templateFile, makingSlot), 0);
    slots[makingSlot].templateName = templateFile.substr(0, templateFile.find('.'));
    slots[makingSlot].data.currencies[0].image.rateA = 0.0;
    const std::string path = folder->path("NORATE.Q30");
    ASSERT_EQ(write_project_file(path.c_str(), makingSlot), 1);
    empty_project_slot(makingSlot);

    typed::Program p;
    const std::vector<std::string> boxes =
        boxes_during("refused_at_opening", [&] { p.slot = open_project_file(path.c_str(), 0); });
    ASSERT_GE(p.slot, 0);
    p.projectWindow = projectViews[p.slot].projectWindow;
    EXPECT_EQ(boxes.size(), 1u) << "the refusal's message";
    EXPECT_EQ(slots[p.slot].resultsValid, 0) << "results that no calculation wrote";
    const Told seen = told(p);
    EXPECT_EQ(seen.listed, std::vector<std::string>{text_by_number(1260 + inputsRefusedWarning, 0)});
    EXPECT_TRUE(seen.sign);
    leave_windows(p.projectWindow);
    modalSteps.clear();
    for (ProjectSlot& s : slots) s.modified = 0;
    close_projects(0, 1, 1, 0);
    Vgm_SetModalHook(nullptr);
  });
}

}  // namespace
