// Which window a node of the outline opens, or which notice refuses it, as
// tables: every node of the samples in both window modes with nothing open,
// and a node of each group while each window that holds the same data (an
// input window of a group, a table editor, an overview grid) stands open.
// The windows are recorders, so the tables read the dispatch alone.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/project_view.h"
#include "framework/window_registry.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "shell/node_window.h"
#include "unchanged_fixture.h"

namespace {

struct Outcome {
  WindowKind kind = WindowKind::main;  // main: no window
  int entry = 0;                       // the request's group-window entry
  int notice = 0;                      // the refusal's message, 0: none

  bool operator==(const Outcome&) const = default;
};

Outcome opens(WindowKind kind, GroupWindowEntry entry = {}) { return {kind, entry, 0}; }

std::string text_of(const Outcome& o) {
  if (o.notice) return "notice " + std::to_string(o.notice);
  if (o.kind == WindowKind::main) return "nothing";
  std::string text = "window " + std::to_string(kind_number(o.kind));
  if (o.entry) text += " entry " + std::to_string(o.entry);
  return text;
}

std::vector<WindowRequest> requests;

int record_open(const WindowRequest& r) {
  requests.push_back(r);
  return 1;
}

// The last kind number a window of this version may have.
constexpr int lastWindowKind = 200;

template <class F>
void each_item(InputItem* node, F f) {
  for (; node; node = node->nextSibling) {
    f(node);
    each_item(node->firstChild, f);
  }
}

bool below(const std::string& key, const std::string& prefix) {
  return key == prefix ||
         (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0 && key[prefix.size()] == '.');
}

class NodeDispatch : public UnchangedTest {
 protected:
  void TearDown() override {
    clear_window_registry();
    UnchangedTest::TearDown();
  }
  void record_every_window() {
    for (int kind = kind_number(WindowKind::identification); kind <= lastWindowKind; ++kind) {
      register_window(static_cast<WindowKind>(kind), {.open = record_open});
    }
  }
  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }
  // The one thing the dispatch of the item did.
  Outcome dispatch(InputItem* item) {
    requests.clear();
    boxes.clear();
    open_node_window(item, project_window());
    Outcome o;
    if (requests.size() == 1) o = {requests[0].kind, requests[0].groupEntry, 0};
    if (boxes.size() == 1) o.notice = boxes[0];
    EXPECT_LE(requests.size() + boxes.size(), 1u) << unchanged::key_text(item) << " did more than one thing";
    return o;
  }
  void set_mode(bool classic) { slots[slot].detailedWindows = classic ? 1 : 0; }
};

// ---- every node with nothing open ------------------------------------------------------

// A node takes the row of the longest key prefix it lies below ("13.1"
// holds 13.1 and every node under it).
struct NodeRow {
  const char* prefix;
  Outcome classic;
  Outcome editors;
};

using enum WindowKind;

// Obtained from the dispatch as it stood before its rules became a table,
// checked against the windows the outline opens in both modes.
const NodeRow nodeRows[] = {
    {"1", opens(identification), opens(identification)},
    {"2", opens(planningHorizon), opens(planningHorizon)},
    {"3", opens(productList), opens(productList)},
    {"4", opens(currencies), opens(currencies)},
    {"5", opens(costCentre), opens(costCentreEditor, groupCostCentres)},
    {"6", opens(inflation), opens(inflation)},
    {"7", opens(partners), opens(partners)},
    {"8", opens(discounting), opens(discounting)},
    {"9", opens(investment), opens(investmentEditor, groupInvestment)},
    {"10", opens(productionCost), opens(productionCostEditor, groupProductionCosts)},
    {"11", opens(sales), opens(salesEditor, groupSales)},
    {"12", opens(workingCapital), opens(workingCapital)},
    {"13", {}, {}},
    {"13.1", opens(equity), opens(equityEditor, groupEquity)},
    {"13.1.22", opens(subsidies), opens(equityEditor, groupEquity)},
    {"13.2", opens(loan), opens(loanEditor, groupLoans)},
    {"13.3", opens(loan), opens(loanEditor, groupLoans)},
    {"13.4", opens(distribution), opens(distribution)},
    {"15", {}, {}},
    {"15.1", opens(taxes), opens(taxes)},
    {"15.2", opens(taxAllowances), opens(taxAllowances)},
    {"15.3", opens(depreciationAdditions), opens(depreciationAdditions)},
    {"16", opens(productParameters), opens(productParameters)},
    {"17", {}, {}},
    {"17.1", opens(economicSettings), opens(economicSettings)},
    {"17.2", opens(economicOutput), opens(economicOverview, groupEconomicOutputs)},
    {"17.3", opens(economicInput), opens(economicOverview, groupEconomicInputs)},
    {"17.3.3", opens(economicTaxes), opens(economicTaxes)},
    {"17.4", opens(linkedLoans), opens(linkedLoans)},
    {"17.5", opens(economicUserItem), opens(economicItemEditor, groupEconomicUserItems)},
    {"17.5.5", opens(employment), opens(employment)},
};

// The sales item of a last product derived from the others opens its own
// window in both modes, whatever its key.
const NodeRow derivedSalesRow{"11", opens(derivedProductSales), opens(derivedProductSales)};

bool derived_product_sales(const InputItem* item, int slot) {
  const ProjectData& data = slots[slot].data;
  return item->kind == kindSales && data.image.lastProductDerived == 1 && item->key[0] == data.productCount();
}

const NodeRow* row_of(const std::string& key) {
  const NodeRow* found = nullptr;
  for (const NodeRow& row : nodeRows) {
    if (below(key, row.prefix) && (!found || std::strlen(row.prefix) > std::strlen(found->prefix))) found = &row;
  }
  return found;
}

class EveryNode : public NodeDispatch, public testing::WithParamInterface<const char*> {};

TEST_P(EveryNode, OpensTheWindowOfItsRowInBothModes) {
  run(GetParam(), [&] {
    record_every_window();
    std::vector<InputItem*> nodes;
    each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (i->level > 0) nodes.push_back(i);
    });
    ASSERT_FALSE(nodes.empty());
    std::set<const NodeRow*> used;
    for (bool classic : {true, false}) {
      set_mode(classic);
      for (InputItem* item : nodes) {
        const std::string key = unchanged::key_text(item);
        const NodeRow* row = derived_product_sales(item, slot) ? &derivedSalesRow : row_of(key);
        ASSERT_NE(row, nullptr) << key;
        used.insert(row);
        const Outcome expected = classic ? row->classic : row->editors;
        const Outcome got = dispatch(item);
        EXPECT_EQ(text_of(got), text_of(expected)) << key << (classic ? " classic" : " table editors");
      }
    }
    set_mode(true);
    EXPECT_FALSE(used.empty());
  });
}

INSTANTIATE_TEST_SUITE_P(Samples, EveryNode,
                         testing::Values("examples/brick_plant.Q30", "examples/dairy.Q30", "examples/fish_cannery.Q30",
                                         "tests/data/example_full_project.Q30"),
                         [](const testing::TestParamInfo<const char*>& param_info) {
                           std::string name = param_info.param;
                           name = name.substr(name.find_last_of('/') + 1);
                           return name.substr(0, name.find('.'));
                         });

// ---- a node of each group while another window is open ---------------------------------

// The nodes, one a column: the first leaf below each key.
const char* const columns[] = {"1",    "5",  "9",    "10",   "11",     "12",     "13.1", "13.2",   "13.4",
                               "15.1", "16", "17.1", "17.2", "17.3.1", "17.3.3", "17.4", "17.5.1", "17.5.5"};
constexpr std::size_t columnCount = std::size(columns);

// A column's letter: o the window opens (or is raised), - nothing happens,
// else the notice: S same data open (15), K the other mode's window open
// (10), F the financial items' window open (13), W working capital refused
// (18).
char letter_of(const Outcome& o) {
  switch (o.notice) {
    case 0: return o.kind == WindowKind::main ? '-' : 'o';
    case messageSameDataOpen: return 'S';
    case messageOtherKindOpen: return 'K';
    case messageFinancialWindowOpen: return 'F';
    case messageWorkingCapitalRefused: return 'W';
    default: return '?';
  }
}

// What stands open: an input window on the last leaf below a key, or a
// group window.
struct Blocker {
  const char* name;
  const char* leafBelow;  // null: none
  GroupWindowEntry group;
};

struct BlockerRow {
  Blocker blocker;
  const char* classic;  // one letter a column
  const char* editors;
};

// Obtained from the dispatch as it stood before its rules became a table.
//                                          columns: 1 5 9 10 11 12 13.1 13.2 13.4 15.1 16 17.1 17.2 17.3.1 17.3.3 17.4 17.5.1 17.5.5
const BlockerRow blockerRows[] = {
    {{"nothing", nullptr, {}}, "oooooooooooooooooo", "oooooooooooooooooo"},
    {{"a set-up window", "1", {}}, "oSSSSWSSSSSSSSSSSS", "oKSSSWSSSSSSSSSSSS"},
    {{"an investment window", "9", {}}, "SSoooooooooooooooo", "SKKooooooooooFoooo"},
    {{"a production-cost window", "10", {}}, "SSoooWoooooooooooo", "SKoKoWoooooooFoooo"},
    {{"a working-capital window", "12", {}}, "SSoSSooooooooooooo", "SKoSSooooooooooooo"},
    {{"a sales window", "11", {}}, "SSoooWoooooooooooo", "SKooKWooooooFooooo"},
    {{"an equity window", "13.1", {}}, "SSoooooooooooooooo", "SKooooKooooooooooo"},
    {{"a loan window", "13.2", {}}, "SSoooooooooooooooo", "SKoooooKoooooooooo"},
    {{"a second-root loan window", "13.3", {}}, "SSoooooooooooooooo", "SKoooooKoooooooooo"},
    {{"a tax window", "15.1", {}}, "SSoooooooooooooooo", "SKoooooooooooooooo"},
    {{"an economic user item's window", "17.5.1", {}}, "SSoooooooooooooooo", "SKooooooooooooooKo"},
    {{"the cost-centre editor", nullptr, groupCostCentres}, "SSoooooooooooooooo", "Sooooooooooooooooo"},
    {{"the investment editor", nullptr, groupInvestment}, "SSSooooooooooooooo", "SKoooooooooooFoooo"},
    {{"the production-cost editor", nullptr, groupProductionCosts}, "SSoSoWoooooooooooo", "SKoooWoooooooFoooo"},
    {{"the sales editor", nullptr, groupSales}, "SSooSWoooooooooooo", "SKoooWooooooFooooo"},
    {{"the equity editor", nullptr, groupEquity}, "SSooooSooooooooooo", "SKoooooooooooooooo"},
    {{"the loan editor", nullptr, groupLoans}, "SSoooooSoooooooooo", "SKoooooooooooooooo"},
    {{"the economic outputs' overview", nullptr, groupEconomicOutputs}, "SSooooooooooSSoooo", "SKoooooooooooooooo"},
    {{"the economic inputs' overview", nullptr, groupEconomicInputs}, "SSooooooooooSSoooo", "SKoooooooooooooooo"},
    {{"the economic user items' editor", nullptr, groupEconomicUserItems}, "SSooooooooooooooSo", "SKoooooooooooooooo"},
};

InputItem* leaf_below(InputItem* root, const std::string& prefix, bool last) {
  InputItem* found = nullptr;
  each_item(root, [&](InputItem* i) {
    if (i->level > 0 && !i->firstChild && below(unchanged::key_text(i), prefix) && (last || !found)) found = i;
  });
  return found;
}

TEST_F(NodeDispatch, OtherOpenWindowsRefuseOrLetThroughAsTheTableSays) {
  run("tests/data/example_full_project.Q30", [&] {
    record_every_window();
    ProjectData& data = slots[slot].data;
    InputItem* targets[columnCount];
    for (std::size_t c = 0; c < columnCount; ++c) {
      targets[c] = leaf_below(data.inputRoot, columns[c], false);
      ASSERT_NE(targets[c], nullptr) << columns[c];
    }
    // The open window: only its presence counts, and its title, which a
    // refusal names (any window of the program's serves).
    VgmWidget* standIn = project_window();
    for (const BlockerRow& row : blockerRows) {
      InputItem* open = row.blocker.leafBelow ? leaf_below(data.inputRoot, row.blocker.leafBelow, true) : nullptr;
      if (row.blocker.leafBelow) {
        ASSERT_NE(open, nullptr) << row.blocker.name;
      }
      if (open) open->window = standIn;
      if (row.blocker.group) {
        group_window(data, row.blocker.group) = std::make_unique<GroupWindowRecord>();
        group_window(data, row.blocker.group)->window = standIn;
      }
      for (bool classic : {true, false}) {
        set_mode(classic);
        std::string letters;
        for (InputItem* target : targets) letters += letter_of(dispatch(target));
        EXPECT_EQ(letters, classic ? row.classic : row.editors)
            << row.blocker.name << (classic ? ", classic windows" : ", table editors");
      }
      if (open) open->window = nullptr;
      if (row.blocker.group) group_window(data, row.blocker.group).reset();
    }
    set_mode(true);
  });
}

}  // namespace
