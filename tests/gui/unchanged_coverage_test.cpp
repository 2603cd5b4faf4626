// The tables of unchanged windows reach every input window, dialog and
// table editor of windows/ and editors/: each window of the window table
// whose module lives there is opened by one of the tables or named here with
// the reason it is not, and the projects the tables open have an outline
// line for each window they open from the outline.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "framework/window_kinds.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "shell/node_window.h"
#include "support/template_slot.h"
#include "unchanged_fixture.h"

namespace {

#define KIND(name) \
  { WindowKind::name, #name }

// Opened from their outline lines, classic windows and table editors.
const std::map<WindowKind, std::string> byOutline = {
    KIND(identification),
    KIND(planningHorizon),
    KIND(productList),
    KIND(currencies),
    KIND(costCentre),
    KIND(inflation),
    KIND(partners),
    KIND(discounting),
    KIND(investment),
    KIND(productionCost),
    KIND(sales),
    KIND(derivedProductSales),
    KIND(workingCapital),
    KIND(equity),
    KIND(subsidies),
    KIND(loan),
    KIND(distribution),
    KIND(taxes),
    KIND(taxAllowances),
    KIND(depreciationAdditions),
    KIND(productParameters),
    KIND(economicSettings),
    KIND(economicOutput),
    KIND(economicInput),
    KIND(economicTaxes),
    KIND(linkedLoans),
    KIND(employment),
    KIND(economicUserItem),
    KIND(costCentreEditor),
    KIND(investmentEditor),
    KIND(productionCostEditor),
    KIND(salesEditor),
    KIND(equityEditor),
    KIND(loanEditor),
    KIND(economicItemEditor),
    KIND(economicOverview),
};

// Opened from a button or a cell of their window, or from the menu on an
// outline line (unchanged_dialogs_test.cpp).
const std::set<std::string> byDialogTable = {
    "identificationOptions",
    "currencyNotes",
    "investmentEntry",
    "costCentrePicker",
    "allocationKeys",
    "loanCostDepreciation",
    "taxBrackets",
    "taxYears",
    "economicValueCalculator",
    "remarks",
    "renameItem",
    "structureEditor",
};

// Not opened by the tables, and why.
const std::map<std::string, std::string> notOpened = {
    {"horizonChanges", "it lists what a store refitted: it opens only after the periods changed"},
    {"costLinks", "it lists cost items a centre no longer fits: it opens only on a store that changed a centre"},
    {"sharePercent", "it asks the share of a copy command, no data of the project"},
    {"pastePercent", "it asks the percentage of a paste command, no data of the project"},
    {"investmentView", "a view of the sensitivity analysis that shows an item and stores nothing"},
    {"productionCostView", "a view of the sensitivity analysis that shows an item and stores nothing"},
    {"salesView", "a view of the sensitivity analysis that shows an item and stores nothing"},
    {"economicUserItemView", "a view of the sensitivity analysis that shows an item and stores nothing"},
};

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The modules defined in the sources of windows/ and editors/.
std::set<std::string> input_modules() {
  const std::filesystem::path root = VARNOK_SOURCE_DIR;
  const std::regex definition(R"(const WindowModule (\w+)\s*=)");
  std::set<std::string> modules;
  for (const char* folder : {"windows", "editors"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string text = file_text(entry.path());
      for (std::sregex_iterator m(text.begin(), text.end(), definition), end; m != end; ++m) modules.insert((*m)[1]);
    }
  }
  return modules;
}

TEST(UnchangedCoverage, EveryInputWindowIsOpenedOrSaysWhyNot) {
  const std::set<std::string> modules = input_modules();
  ASSERT_FALSE(modules.empty());
  std::set<std::string> covered = byDialogTable;
  for (const auto& [kind, name] : byOutline) covered.insert(name);
  const std::string table = file_text(std::filesystem::path(VARNOK_SOURCE_DIR) / "shell/window_table.cpp");
  const std::regex line(R"(\{WindowKind::(\w+), &(\w+)\})");
  int inputWindows = 0;
  for (std::sregex_iterator m(table.begin(), table.end(), line), end; m != end; ++m) {
    const std::string kind = (*m)[1];
    if (!modules.count((*m)[2])) continue;
    ++inputWindows;
    EXPECT_TRUE(covered.count(kind) || notOpened.count(kind))
        << kind << ": a window of windows/ or editors/ that no table of unchanged windows opens";
    EXPECT_FALSE(covered.count(kind) && notOpened.count(kind)) << kind;
  }
  EXPECT_GT(inputWindows, 40);
}

// The samples and the full example hold an outline line for every window
// the tables open from the outline, in the classic windows or the table
// editors.
TEST(UnchangedCoverage, TheProjectsHaveALineForEveryWindowOfTheOutline) {
  constexpr int slot = 0;
  std::set<WindowKind> reached;
  for (const char* file : {"examples/brick_plant.Q30", "examples/dairy.Q30", "examples/fish_cannery.Q30",
                           "tests/data/example_full_project.Q30"}) {
    TemplateSlot project(slot);
    std::string templateName;
    ASSERT_EQ(read_project_file((std::string(VARNOK_SOURCE_DIR) + "/" + file).c_str(), &templateName, slot), 0) << file;
    std::function<void(InputItem*)> walk = [&](InputItem* item) {
      for (; item; item = item->nextSibling) {
        if (item->level > 0 && !item->firstChild && !unchanged::empty_economic_area(item)) {
          for (int classic : {0, 1}) {
            slots[slot].detailedWindows = static_cast<std::int16_t>(classic);
            if (const std::optional<WindowKind> kind = node_window_kind(item, slot)) reached.insert(*kind);
          }
        }
        walk(item->firstChild);
      }
    };
    walk(slots[slot].data.inputRoot);
  }
  for (const auto& [kind, name] : byOutline) EXPECT_TRUE(reached.count(kind)) << name << ": no project has its line";
}

}  // namespace
