// Escape is Cancel in every window of the program: a row per window kind
// of the window table, each window opened as a user opens it (its line in
// the outline, a button of the window below it, a menu command) and left
// with Escape: it closes as Cancel closes it. A changed one asks whether to
// store, and No drops what was typed.
#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/cost_links.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_kinds.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "shell/node_window.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "outline_driver.h"
#include "user_driver.h"

namespace {

using enum WindowKind;

// The sample the rows open: the economic analysis, the partners and the
// cost centres are on; and one with per-product opening values and a
// derived last product.
constexpr const char* fishCannery = "examples/fish_cannery.Q30";
constexpr const char* fullExample = "tests/data/example_full_project.Q30";

// The answers a row has ready for the store questions of its windows.
constexpr int storeQuestions = 4;

// ---- what a row does with the program ---------------------------------------------------------

struct Program {
  int slot = -1;
  VgmWidget* projectWindow = nullptr;
  int second = -1;  // a second project, for the comparisons

  InputItem* item(int kind, std::initializer_list<int> key = {}) const {
    return find_item(treeInput, kind, ItemKey(key), slot);
  }
  // Return on the item's line opens its window (the outline's dispatch).
  void open(int kind, std::initializer_list<int> key = {}) const {
    InputItem* i = item(kind, key);
    ASSERT_NE(i, nullptr) << "no item of kind " << kind;
    ASSERT_TRUE(outline_driver::press_return_on(i, slot));
  }
  // The first item, depth first, without items below it whose name the
  // user gives (Rename offers only those).
  InputItem* renamable_leaf() const {
    std::function<InputItem*(InputItem*)> find = [&](InputItem* i) -> InputItem* {
      for (; i; i = i->nextSibling) {
        if (!i->firstChild && i->listKind == 0) return i;
        if (InputItem* below = find(i->firstChild)) return below;
      }
      return nullptr;
    };
    return find(slots[slot].data.inputRoot->firstChild);
  }
  // A click on the item's line makes it current.
  void select(InputItem* i) const {
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(outline_driver::click_item(i, slot));
  }
};

// The window in front of the work area.
VgmWidget* front_window() { return Tkit_MdiActiveWindow(); }

// A menu command chosen in a window (the one in front when none is named).
void command(const Program& p, int id, VgmWidget* in = nullptr) {
  if (!in) in = front_window();
  user::choose_command(in ? in : p.projectWindow, id);
}

void click(VgmWidget* window, const char* name) {
  VgmWidget* button = Vgm_ChildByName(window, name);
  ASSERT_NE(button, nullptr) << name;
  user::click(button);
}

using Step = std::function<void(const Program&)>;
using Inside = std::function<void(VgmWidget*)>;

struct EscapeCase {
  const char* name;
  WindowKind kind;
  const char* file;
  Step open;
  // The modal windows on the way to it, and what the user does in each.
  std::map<WindowKind, Inside> through = {};
  // The answers to the questions on the way, before those to store
  // questions.
  std::vector<int> answers = {};
};

// ---- the run of a row ---------------------------------------------------------------------------

struct Seen {
  bool opened = false;  // the row's window came
  bool ended = false;   // Escape closed it
};

WindowKind target = WindowKind::main;
const std::map<WindowKind, Inside>* route = nullptr;
Seen seen;

void escape_in(VgmWidget* w) {
  seen.opened = true;
  user::activate(w);
  user::press(keys::Escape);
  Vgm_ProcessEvents();
  seen.ended = !Vgm_WindowExists(w) || modal_run_ended(w);
  if (!seen.ended && Vgm_WindowType(w) == 1) user::end_left_open(w, "Escape");
}

// Every modal run, once it runs: the row's window gets Escape, a window on
// the way its step; any other (a list of warnings), and a window on the way
// its step left open, is closed by its close box.
void on_modal_run(VgmWidget* w) {
  const WindowContext* ctx = context_of_window(w);
  if (!ctx) return;
  const WindowKind kind = ctx->kind;
  QTimer::singleShot(0, [w, kind] {
    if (!Vgm_WindowExists(w) || modal_run_ended(w)) return;
    if (kind == target && !seen.opened) {
      escape_in(w);
      return;
    }
    if (route) {
      const auto step = route->find(kind);
      if (step != route->end()) step->second(w);
    }
    if (Vgm_WindowExists(w) && !modal_run_ended(w)) system_close(w);
    user::end_left_open(w, "its close box");
  });
}

// ---- the rows -----------------------------------------------------------------------------------

// Opens the item's window, then presses a button of it.
Step button_of(int kind, std::initializer_list<int> key, const char* button) {
  const ItemKey k(key);
  return [kind, k, button](const Program& p) {
    InputItem* i = find_item(treeInput, kind, k, p.slot);
    ASSERT_NE(i, nullptr);
    ASSERT_TRUE(outline_driver::press_return_on(i, p.slot));
    click(front_window(), button);
  };
}

Step item_window(int kind, std::initializer_list<int> key = {}) {
  const ItemKey k(key);
  return [kind, k](const Program& p) {
    InputItem* i = find_item(treeInput, kind, k, p.slot);
    ASSERT_NE(i, nullptr) << "no item of kind " << kind;
    ASSERT_TRUE(outline_driver::press_return_on(i, p.slot));
  };
}

Step menu(int id) {
  return [id](const Program& p) { command(p, id, p.projectWindow); };
}

// Clicks the rows of a grid's column until the row's window came.
void click_rows_until_seen(VgmWidget* grid, int column) {
  for (int row = 1; row <= Tkit_ListRowCount(grid) && !seen.opened; ++row) user::click_cell(grid, column, row);
}

// The sensitivity window's page, then a click on an item's name there.
Inside sensitivity_view(int page) {
  return [page](VgmWidget* w) {
    user::click_tab(Vgm_ChildByName(w, "NBook"), page);
    click_rows_until_seen(Vgm_ChildByName(w, "LBox"), 1);
  };
}

// The results window of the first included table or chart that gives the
// row's window with the command.
Step results_command(int id, bool chart) {
  return [id, chart](const Program& p) {
    command(p, commandViewResults, p.projectWindow);
    std::vector<ResultNode*> nodes;
    std::function<void(ResultNode*)> collect = [&](ResultNode* n) {
      for (; n; n = n->nextSibling) {
        const bool shown = n->nodeState == nodeStateCreated && !n->firstChild;
        if (shown && (chart ? n->nodeKind == nodeKindChart : n->nodeKind == nodeKindTable)) nodes.push_back(n);
        collect(n->firstChild);
      }
    };
    collect(slots[p.slot].data.resultRoot);
    for (ResultNode* n : nodes) {
      if (seen.opened) break;
      open_window(WindowKind::results, n, p.slot);
      VgmWidget* results = front_window();
      // A table whose menu offers the command.
      if (id && results && user::command_offered(results, id)) command(p, id, results);
      if (results && Vgm_WindowExists(results) && id) user::leave(results);
      if (!id) break;
    }
  };
}

// A value cell of the investment item's grid copied, then the command.
Step investment_cell_command(int id) {
  return [id](const Program& p) {
    p.open(kindInvestment, {1});
    VgmWidget* window = front_window();
    VgmWidget* grid = Vgm_ChildByName(window, "GridLBox");
    ASSERT_NE(grid, nullptr);
    user::click_cell(grid, 2, 1);
    user::press(keys::C, keys::Control);
    command(p, id, window);
  };
}

const std::vector<EscapeCase>& rows() {
  static const std::vector<EscapeCase> table = {
      // ---- input windows, from their lines ----
      {"Project identification", identification, fishCannery, item_window(kindIdentification)},
      {"Planning horizon", planningHorizon, fishCannery, item_window(kindHorizon)},
      {"Products", productList, fishCannery, item_window(kindProducts)},
      {"Currencies", currencies, fishCannery, item_window(kindCurrencies)},
      {"Cost centre", costCentre, fullExample, item_window(kindCostCentres, {1})},
      {"Inflation", inflation, fishCannery, item_window(kindInflation)},
      {"Joint-venture partners", partners, fishCannery, item_window(kindPartners)},
      {"Discounting", discounting, fishCannery, item_window(kindDiscounting)},
      {"Investment item", investment, fishCannery, item_window(kindInvestment, {1})},
      {"Production cost", productionCost, fishCannery, item_window(kindProductionCosts, {2, 1})},
      {"Sales", sales, fishCannery, item_window(kindSales, {1})},
      {"Net working capital", workingCapital, fishCannery, item_window(kindWorkingCapital)},
      {"Equity", equity, fishCannery, item_window(kindFinancing, {1, 1})},
      {"Subsidies", subsidies, fishCannery, item_window(kindFinancing, {1, 22, 1})},
      {"Loan", loan, fishCannery, item_window(kindFinancing, {2, 21})},
      {"Distribution of the financing", distribution, fishCannery, item_window(kindFinancing, {4})},
      {"Income tax", taxes, fishCannery, item_window(kindTaxes, {1})},
      {"Tax allowances", taxAllowances, fishCannery, item_window(kindTaxes, {2})},
      {"Depreciation of other assets", depreciationAdditions, fishCannery, item_window(kindTaxes, {3})},
      {"Economic settings", economicSettings, fishCannery, item_window(kindEconomic, {1})},
      {"Economic valuation of an output", economicOutput, fishCannery, item_window(kindEconomic, {2, 1})},
      {"Economic valuation of an input", economicInput, fishCannery, item_window(kindEconomic, {3, 1, 1})},
      {"Economic tax rates", economicTaxes, fishCannery, item_window(kindEconomic, {3, 3})},
      {"Loans in the economic analysis", linkedLoans, fishCannery, item_window(kindEconomic, {4})},
      {"Employment", employment, fishCannery, item_window(kindEconomic, {5, 5})},
      {"Economic user item", economicUserItem, fishCannery, item_window(kindEconomic, {5, 1})},
      {"Opening values per product", productParameters, fullExample, item_window(kindProductParameters)},
      {"Sales of the derived product", derivedProductSales, fullExample, item_window(kindSales, {3})},

      // ---- dialogs of the input windows ----
      {"Identification options", identificationOptions, fishCannery,
       button_of(kindIdentification, {}, "MoreBut")},
      {"Currency notes", currencyNotes, fishCannery, button_of(kindCurrencies, {}, "NotesBut")},
      {"Cost centre of an investment", costCentrePicker, fullExample, button_of(kindInvestment, {1}, "AllocBut")},
      {"Allocation key of a cost centre", allocationKeys, fullExample, button_of(kindInvestment, {1}, "AllocBut"),
       {{costCentrePicker, [](VgmWidget* w) { click(w, "KeyBut"); }}}},
      // The list comes when a store takes products off sub-centres that items
      // are allocated to; the samples have no sub-centre, so the list is
      // asked for as the cost centre's store asks for it, with every
      // centre serving no product.
      {"Items misfitting their cost centre", costLinks, fullExample,
       [](const Program& p) {
         std::vector<CentreProducts> centres;
         for (InputItem* c = p.item(kindCostCentres)->firstChild; c; c = c->nextSibling) centres.push_back({c, {}});
         std::vector<CostLinkEntry> links = collect_centre_misfits(centres, p.slot);
         ASSERT_FALSE(links.empty());
         WindowRequest request;
         request.kind = costLinks;
         request.object = links.data();
         request.values[0] = static_cast<std::int32_t>(links.size());
         request.slot = p.slot;
         request.from = p.projectWindow;
         open_window(request);
       }},
      {"Disposal of an investment", investmentEntry, fishCannery,
       [](const Program& p) {
         p.open(kindInvestment, {1});
         click_rows_until_seen(Vgm_ChildByName(front_window(), "GridLBox"), 4);
       }},
      {"Depreciation of a loan's fees", loanCostDepreciation, fishCannery,
       [](const Program& p) {
         p.open(kindFinancing, {2, 21});
         user::click_tab(Vgm_ChildByName(front_window(), "NBook"), 3);
         click(front_window(), "FeeDeprBut");
       }},
      {"Tax brackets", taxBrackets, fishCannery, button_of(kindTaxes, {1}, "BracketsBut")},
      {"Tax years", taxYears, fishCannery, button_of(kindTaxes, {1}, "YearsBut")},
      {"Value calculator", economicValueCalculator, fishCannery, button_of(kindEconomic, {2, 1}, "CalcBut")},
      {"Share of a copy", sharePercent, fishCannery, investment_cell_command(commandCopyShare)},
      {"Share of a paste", pastePercent, fishCannery, investment_cell_command(commandPaste)},

      // ---- table editors and the overview grid ----
      {"Sales editor", salesEditor, fishCannery, item_window(kindSales, {1})},
      {"Equity editor", equityEditor, fishCannery, item_window(kindFinancing, {1, 1})},
      {"Investment editor", investmentEditor, fishCannery, item_window(kindInvestment, {1})},
      {"Production-cost editor", productionCostEditor, fishCannery, item_window(kindProductionCosts, {2, 1})},
      {"Loan editor", loanEditor, fishCannery, item_window(kindFinancing, {2, 21})},
      {"Cost-centre editor", costCentreEditor, fullExample, item_window(kindCostCentres, {1})},
      {"Economic item editor", economicItemEditor, fishCannery, item_window(kindEconomic, {5, 1})},
      {"Economic overview", economicOverview, fishCannery, item_window(kindEconomic, {2, 1})},

      // ---- the commands of the project ----
      {"Remarks", remarks, fishCannery, menu(commandRemarks)},
      {"Rename", renameItem, fishCannery,
       [](const Program& p) {
         p.select(p.renamable_leaf());
         command(p, commandRename, p.projectWindow);
       }},
      {"Structure editor", structureEditor, fishCannery,
       [](const Program& p) {
         p.select(p.item(kindInvestment));
         command(p, commandStructure, p.projectWindow);
       }},
      {"Pocket calculator", calculator, fishCannery, menu(commandCalculator)},
      {"About", about, fishCannery, menu(commandAbout)},
      {"Program defaults", defaults, fishCannery, menu(commandDefaults)},
      {"Number format", numberFormat, fishCannery, menu(commandDefaults),
       {{defaults, [](VgmWidget* w) { click(w, "FormatBut"); }}}},
      {"Language", language, fishCannery, menu(commandLanguage)},
      {"Colours", colours, fishCannery, menu(commandColours)},
      {"Print options", printOptions, fishCannery, menu(commandPrintOptions)},
      {"Logo", logo, fishCannery, menu(commandPrintOptions),
       {{printOptions, [](VgmWidget* w) { click(w, "LogoBut"); }}}},
      {"Print selection", printSelection, fishCannery, menu(commandPrintSelection)},
      {"Print progress", printProgress, fishCannery,
       [](const Program& p) {
         p.select(p.item(kindIdentification));
         command(p, commandPrint, p.projectWindow);
       }},
      {"New project", templateChooser, fishCannery, menu(commandNewProject)},

      // ---- calculation and results ----
      {"Calculation", calculation, fishCannery, menu(commandCalculate)},
      {"Warnings", warnings, fullExample, menu(commandWarnings)},
      {"Sensitivity analysis", sensitivity, fishCannery, menu(commandSensitivity)},
      {"Switching values", switching, fishCannery, menu(commandSensitivity),
       {{sensitivity, [](VgmWidget* w) { click(w, "SwitchABut"); }}}},
      {"Investment in the sensitivity", investmentView, fishCannery, menu(commandSensitivity),
       {{sensitivity, sensitivity_view(0)}}},
      {"Production cost in the sensitivity", productionCostView, fishCannery, menu(commandSensitivity),
       {{sensitivity, sensitivity_view(1)}}},
      {"Sales in the sensitivity", salesView, fishCannery, menu(commandSensitivity),
       {{sensitivity, sensitivity_view(2)}}},
      {"Economic item in the sensitivity", economicUserItemView, fishCannery, menu(commandSensitivity),
       {{sensitivity, sensitivity_view(3)}}},
      {"Results window", results, fishCannery, results_command(0, false)},
      {"Chart periods", chartPeriods, fishCannery, results_command(commandChartPeriods, true)},
      {"Chart series", chartSeries, fishCannery, results_command(commandChartSeries, true)},
      {"Chart defaults", chartDefaults, fishCannery, results_command(commandChartSeries, true)},
      {"Chart of several projects", chartProjects, fishCannery, results_command(commandChartProjects, true)},
      {"Comparison project", comparisonProject, fishCannery, results_command(commandComparisonProject, false)},
      {"Project comparison", comparison, fishCannery, menu(commandCompareProjects)},
      {"Comparison notes", singleNotice, fishCannery, menu(commandSingleNotice)},
      // Last: it stores a shorter horizon.
      {"Changes of the horizon", horizonChanges, fishCannery,
       [](const Program& p) {
         p.open(kindHorizon);
         VgmWidget* production = Vgm_ChildByName(front_window(), "ProductionPanel");
         user::enter(Vgm_ChildByName(production, "YearsTEd"), "1");
         user::ok(front_window());
       },
       {},
       {answerOk}},
  };
  return table;
}

class EscapeKey : public StartupTest {
 protected:
  // The rows of the group on their file, the project opened once (with a
  // copy of it beside for the comparisons).
  void run_rows(const char* file, const std::set<WindowKind>& group, bool tableEditors = false,
                bool secondProject = false) {
    runWithSteps([&] {
      user::Messages messages;
      Program p;
      const std::string path = std::string(VARNOK_SOURCE_DIR) + "/" + file;
      p.slot = open_project_file(path.c_str(), 0);
      ASSERT_GE(p.slot, 0);
      p.projectWindow = static_cast<VgmWidget*>(projectViews[p.slot].projectWindow);
      if (secondProject) {
        const std::string copy = folder->path("second.Q30");
        std::filesystem::copy_file(path, copy);
        p.second = open_project_file(copy.c_str(), 0);
        ASSERT_GE(p.second, 0);
        Vgm_ActivateWindow(p.projectWindow);
      }
      if (tableEditors) command(p, commandTableEditors, p.projectWindow);
      Vgm_SetModalHook(on_modal_run);
      for (const EscapeCase& c : rows()) {
        if (!group.count(c.kind) || std::string(c.file) != file) continue;
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Whether an untouched window takes itself for changed is Cancel's
        // own concern: a store question here is answered No, as Cancel's is.
        messages.answers.assign(c.answers.begin(), c.answers.end());
        messages.answers.insert(messages.answers.end(), storeQuestions, answerNo);
        target = c.kind;
        route = &c.through;
        seen = Seen{};
        c.open(p);
        Vgm_ProcessEvents();
        if (!seen.opened) {
          // A document window is in front now.
          VgmWidget* w = front_window();
          const WindowContext* ctx = context_of_window(w);
          if (w && ctx && ctx->kind == c.kind) escape_in(w);
        }
        EXPECT_TRUE(seen.opened) << c.name << " did not open";
        EXPECT_TRUE(seen.ended) << "Escape does not close " << c.name;
        for (std::size_t i = c.answers.size(); i < messages.shown.size(); ++i) {
          const user::Message& m = messages.shown[i];
          if (m.number != messageStoreChanges && m.number != messageKeepDialogChanges)
            ADD_FAILURE() << c.name << " showed message " << m.number << " (" << m.argument << ")";
        }
        // Nothing is left open for the next row: what the row opened on
        // the way is left as a user leaves it.
        for (VgmWidget* w = front_window(); w && w != p.projectWindow; w = front_window()) {
          if (!user::leave(w)) break;
        }
        Vgm_ActivateWindow(p.projectWindow);
        command(p, commandViewInputs, p.projectWindow);
      }
      route = nullptr;
      Vgm_SetModalHook(nullptr);
    });
  }
};

TEST_F(EscapeKey, EveryWindowOfTheTableHasARow) {
  runWithSteps([&] {
    std::set<WindowKind> covered;
    for (const EscapeCase& c : rows()) covered.insert(c.kind);
    constexpr int lastKind = 200;
    for (int k = 0; k <= lastKind; ++k) {
      const auto kind = static_cast<WindowKind>(k);
      if (kind == project || !registered_window(kind)) continue;
      EXPECT_TRUE(covered.count(kind)) << "window kind " << k << " has no row";
    }
  });
}

TEST_F(EscapeKey, ClosesEveryInputWindowUnchanged) {
  run_rows(fishCannery, {identification,   planningHorizon, productList,   currencies,
                         inflation,        partners,        discounting,   investment,   productionCost,
                         sales,            workingCapital,  equity,        subsidies,    loan,
                         distribution,     taxes,           taxAllowances, depreciationAdditions,
                         economicSettings, economicOutput,  economicInput, economicTaxes, linkedLoans,
                         employment,       economicUserItem});
}

TEST_F(EscapeKey, ClosesTheInputWindowsOfCostCentresAndPerProductValues) {
  run_rows(fullExample, {costCentre, productParameters, derivedProductSales});
}

TEST_F(EscapeKey, ClosesTheDialogsOfCostCentresAndWarnings) {
  run_rows(fullExample, {costCentrePicker, allocationKeys, costLinks, warnings});
}

TEST_F(EscapeKey, ClosesTheDialogsOfTheInputWindows) {
  run_rows(fishCannery, {identificationOptions, currencyNotes, investmentEntry,
                         loanCostDepreciation, taxBrackets, taxYears, economicValueCalculator, sharePercent,
                         pastePercent});
}

TEST_F(EscapeKey, ClosesTheTableEditors) {
  run_rows(fishCannery,
           {salesEditor, equityEditor, investmentEditor, productionCostEditor, loanEditor, economicItemEditor,
            economicOverview},
           true);
}

TEST_F(EscapeKey, ClosesTheCostCentreEditor) { run_rows(fullExample, {costCentreEditor}, true); }

TEST_F(EscapeKey, ClosesTheDialogsOfTheCommands) {
  run_rows(fishCannery, {remarks, renameItem, structureEditor, calculator, about, defaults, numberFormat, language,
                         colours, printOptions, logo, printSelection, printProgress, templateChooser});
}

TEST_F(EscapeKey, ClosesTheCalculationTheResultsAndTheAnalyses) {
  run_rows(fishCannery,
           {calculation, sensitivity, switching, investmentView, productionCostView, salesView,
            economicUserItemView, results, chartPeriods, chartSeries, chartDefaults, chartProjects,
            comparisonProject, comparison, singleNotice, horizonChanges},
           false, true);
}

// ---- a window with changes -------------------------------------------------------------------

struct ChangedCase {
  const char* name;
  WindowKind kind;
  Step open;
  // What the user changes in the window in front (or the dialog).
  Inside change;
  int question;  // the question Escape asks
};

// Replaces a field's text by typing.
Inside typed(const char* field, const char* text) {
  return [field, text](VgmWidget* w) { user::enter(Vgm_ChildByName(w, field), text); };
}

// Escape in a changed window asks whether to store; Cancel keeps the window
// as it is, No closes it and the project holds nothing of the change.
TEST_F(EscapeKey, AChangedWindowAsksAndNoDropsTheChange) {
  const ChangedCase cases[] = {
      {"an input window", identification, item_window(kindIdentification), typed("TitleTEd", "Tinned fish"),
       messageStoreChanges},
      {"an input dialog", economicTaxes, item_window(kindEconomic, {3, 3}), typed("RateATEd", "7"),
       messageKeepDialogChanges},
      {"a settings dialog", defaults, menu(commandDefaults), typed("BackupTEd", "17"), messageKeepDialogChanges},
  };
  runWithSteps([&] {
    user::Messages messages;
    Program p;
    p.slot = open_project_file((std::string(VARNOK_SOURCE_DIR) + "/" + fishCannery).c_str(), 0);
    ASSERT_GE(p.slot, 0);
    p.projectWindow = static_cast<VgmWidget*>(projectViews[p.slot].projectWindow);
    const int backupMinutes = settings.backupMinutes;
    for (const ChangedCase& c : cases) {
      for (const int answer : {answerCancel, answerNo}) {
        SCOPED_TRACE(std::string(c.name) + (answer == answerNo ? ", No" : ", Cancel"));
        messages.shown.clear();
        messages.answers = {answer};
        bool asked = false, open = false;
        // The window's run: change, Escape, and what the question left.
        std::function<void(VgmWidget*)> act = [&](VgmWidget* w) {
          c.change(w);
          user::activate(w);
          user::press(keys::Escape);
          Vgm_ProcessEvents();
          asked = !messages.shown.empty() && messages.shown.front().number == c.question;
          open = Vgm_WindowExists(w) && !modal_run_ended(w);
        };
        // What Cancel left open is closed by Escape again, No keeping nothing.
        std::function<void(VgmWidget*)> leave = [&](VgmWidget* w) {
          messages.answers = {answerNo};
          user::activate(w);
          user::press(keys::Escape);
          Vgm_ProcessEvents();
          user::end_left_open(w, "Escape answered No");
        };
        static std::function<void(VgmWidget*)>* modalAct = nullptr;
        static std::function<void(VgmWidget*)>* modalLeave = nullptr;
        modalAct = &act;
        modalLeave = &leave;
        static WindowKind modalKind = main;
        modalKind = c.kind;
        Vgm_SetModalHook([](VgmWidget* w) {
          const WindowContext* ctx = context_of_window(w);
          if (!ctx || ctx->kind != modalKind) return;
          QTimer::singleShot(0, [w] {
            if (!Vgm_WindowExists(w) || modal_run_ended(w)) return;
            (*modalAct)(w);
            if (Vgm_WindowExists(w) && !modal_run_ended(w)) (*modalLeave)(w);
          });
        });
        c.open(p);
        Vgm_ProcessEvents();
        if (VgmWidget* w = front_window(); w && context_of_window(w) && context_of_window(w)->kind == c.kind) {
          act(w);
          if (open) {
            messages.answers = {answerNo};
            user::leave(w);
          }
        }
        Vgm_SetModalHook(nullptr);
        EXPECT_TRUE(asked) << "Escape in " << c.name << " asked no question";
        EXPECT_EQ(open, answer == answerCancel) << "after " << (answer == answerNo ? "No" : "Cancel");
        EXPECT_EQ(slots[p.slot].modified, 0) << "the change was stored";
        EXPECT_EQ(settings.backupMinutes, backupMinutes);
      }
    }
  });
}

// Escape in a grid's cell being typed drops the text and keeps the window;
// the next Escape closes it, nothing having changed.
TEST_F(EscapeKey, EscapeInATypedCellDropsTheTextFirst) {
  runWithSteps([&] {
    user::Messages messages;
    Program p;
    p.slot = open_project_file((std::string(VARNOK_SOURCE_DIR) + "/" + fishCannery).c_str(), 0);
    ASSERT_GE(p.slot, 0);
    p.projectWindow = static_cast<VgmWidget*>(projectViews[p.slot].projectWindow);
    p.open(kindInvestment, {1});
    VgmWidget* w = front_window();
    VgmWidget* grid = Vgm_ChildByName(w, "GridLBox");
    VgmWidget* line = Vgm_ChildByName(w, "Inputline");
    ASSERT_NE(grid, nullptr);
    user::click_cell(grid, 2, 1);
    const std::string before = user::cell(grid, 2, 1);
    user::type("7");
    ASSERT_EQ(user::text(line), "7");
    user::press(keys::Escape);
    Vgm_ProcessEvents();
    ASSERT_TRUE(Vgm_WindowExists(w)) << "the first Escape closed the window";
    EXPECT_EQ(user::cell(grid, 2, 1), before);
    user::press(keys::Escape);
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(w));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(slots[p.slot].modified, 0);
  });
}

}  // namespace
