/*
 * Decides what happens when a node of the outline is to be opened. open_node_window packs the
 * item, project window and slot into NodeFacts and walks nodeRules from the top; the first row
 * whose condition holds names an action, and carry_out then opens a window, in some cases after a
 * silent calculation, or shows a notice. The conditions look at the windows attached to the items
 * of the slot's tree and at the recorded group windows, which is how windows on the same data are
 * kept apart. The order of the rows is part of the logic, since later conditions rely on earlier
 * ones having failed.
 */
#include "shell/node_window.h"

#include <optional>

#include "engine/calc_run.h"
#include "framework/menus.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/item_keys.h"
#include "model/tree/root_types.h"
#include "shell/project_window.h"
#include "shell/window_openers.h"
#include "toolkit/gui/vgm_window.h"

namespace {

bool group_open(GroupWindowEntry entry, int slot) { return group_window_open(slots[slot].data, entry); }

// The window open under the root item of the root type (null: none).
VgmWidget* window_under(RootType rootType, int slot) {
  return open_item_window(slots[slot].data.itemRoot(rootType), 0);
}
bool open_under(RootType rootType, int slot) { return window_under(rootType, slot) != nullptr; }

// Null stands for two states: the group has no record, or its record holds no window.
VgmWidget* group_window_of(GroupWindowEntry entry, int slot) {
  const auto& record = group_window(slots[slot].data, entry);
  return record ? static_cast<VgmWidget*>(record->window) : nullptr;
}

// The silent partial runs before a window that needs their figures. None
// runs for a window this version does not have.
void partial_run(int mode, int slot) {
  // The old rows go before the run, so that none of them outlasts it. Other modes leave the rows
  // alone.
  if (mode == calcProductionRows) {
    for (auto& rows : slots[slot].productRows) rows.clear();
  }
  calcMode = static_cast<std::int16_t>(mode);
  // Counted up and down instead of being set, so that a run started inside another one brings back
  // the outer value and not zero.
  ++calculationRunning;
  run_project_calculation(slot);
  --calculationRunning;
  calcMode = 0;
  // Called once the counter has dropped and the mode is 0 again, when this run no longer counts as
  // in progress.
  finish_deferred_backup(slot);
}

}  // namespace

// Searches depth first and returns the first window found. An item with children is judged by them
// alone; its own window field is not read. With setupOnly, a kind above 8 cuts off its whole
// branch, while kind 8 still passes. A null item gives null, so callers may pass a root that does
// not exist.
VgmWidget* open_item_window(const InputItem* item, int setupOnly) {
  if (!item) return nullptr;
  if (setupOnly && item->kind > 8) return nullptr;
  if (!item->firstChild) return static_cast<VgmWidget*>(item->window);
  for (const InputItem* c = item->firstChild; c; c = c->nextSibling) {
    if (VgmWidget* w = open_item_window(c, setupOnly)) return w;
  }
  return nullptr;
}

int has_open_item_window(const InputItem* item, int setupOnly) { return open_item_window(item, setupOnly) ? 1 : 0; }

// Without a window the notice gets an empty name. The text from window_menu_text is a temporary
// that lives until the call has ended, so its c_str() holds long enough.
void refuse_while_open(VgmWidget* inTheWay) {
  // Named as the Window menu lists it.
  show_notice_box(messageSameDataOpen, inTheWay ? window_menu_text(inTheWay).c_str() : "");
}

// Relies on the group entries being numbered without gaps between these two; an entry outside the
// range would not be found. When several are open, the lowest entry wins.
VgmWidget* open_group_window(int slot) {
  for (int entry = groupCostCentres; entry <= groupEconomicUserItems; ++entry) {
    if (VgmWidget* w = group_window_of(static_cast<GroupWindowEntry>(entry), slot)) return w;
  }
  return nullptr;
}

// k is an item kind and t its first key; k = 0 asks for any editor at all. A slot out of range
// answers 0.
int is_table_editor_open(int k, int t, int economicFlag, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  auto open = [slot](GroupWindowEntry entry) { return group_open(entry, slot); };
  // Taken before k is overwritten below, so that the economic tests still know that any editor
  // will do.
  const bool any = k == 0;
  if ((any || k == kindCostCentres) && open(groupCostCentres)) return 1;
  if ((any || k == kindInvestment) && open(groupInvestment)) return 1;
  if ((any || k == kindProductionCosts) && open(groupProductionCosts)) return 1;
  if ((any || k == kindSales) && open(groupSales)) return 1;
  if ((any || (k == kindFinancing && t == financingEquityKey)) && open(groupEquity)) return 1;
  if ((any || (k == kindFinancing && (t == financingLoanKey || t == financingSecondLoanKey))) && open(groupLoans)) {
    return 1;
  }
  // An economic counterpart: the investment and the production costs are
  // inputs, the sales outputs.
  if (economicFlag) {
    // Sales become kindEconomic with economicOutputsKey, for example, and a kind without
    // counterparts gets key 0. t has to be set first because it reads the k that the next line
    // replaces. The financial tests above have already used the original kind, so with the flag
    // set a sales item answers for its own editor as well as for the outputs.
    t = k == kindInvestment || k == kindProductionCosts ? economicInputsKey : k == kindSales ? economicOutputsKey : 0;
    k = kindEconomic;
  }
  if ((any || (k == kindEconomic && t == economicOutputsKey)) && open(groupEconomicOutputs)) return 1;
  if ((any || (k == kindEconomic && t == economicInputsKey)) && open(groupEconomicInputs)) return 1;
  if ((any || (k == kindEconomic && t == economicUserItemsKey)) && open(groupEconomicUserItems)) return 1;
  return 0;
}

// Walks an item chain and everything below it. A parent takes one row and a leaf rowsPerLeaf: a
// parent with two leaves at 3 rows each adds 3 items and 7 rows. The counts are added to what the
// caller passes in, so they have to start at 0. A result of 1 means that an open window ended the
// walk, and the counts are then incomplete.
int count_group_items(int* itemCount, int* rowCount, const InputItem* first, int rowsPerLeaf) {
  for (const InputItem* item = first; item; item = item->nextSibling) {
    // A parent's own window counts here, unlike in open_item_window.
    if (item->window) return 1;
    ++*itemCount;
    *rowCount += item->firstChild ? 1 : rowsPerLeaf;
    if (count_group_items(itemCount, rowCount, item->firstChild, rowsPerLeaf)) return 1;
  }
  return 0;
}

// No value means that the node has no window. Where a kind has two styles, detailedWindows chooses
// between the window for a single item and the table editor; the remaining kinds ignore that
// setting.
std::optional<WindowKind> node_window_kind(const InputItem* item, int slot) {
  using enum WindowKind;
  if (!item) return std::nullopt;
  const bool classic = slots[slot].detailedWindows != 0;
  const int k0 = item->key[0];
  const int k1 = item->key[1];
  switch (item->kind) {
    case kindIdentification: return identification;
    case kindHorizon: return planningHorizon;
    case kindProducts: return productList;
    case kindCurrencies: return currencies;
    case kindCostCentres: return classic ? costCentre : costCentreEditor;
    case kindInflation: return inflation;
    case kindPartners: return partners;
    case kindDiscounting: return discounting;
    case kindInvestment: return classic ? investment : investmentEditor;
    case kindProductionCosts: return classic ? productionCost : productionCostEditor;
    case kindSales:
      // With lastProductDerived at 1 and a productCount of 5, the sales node whose first key is 5
      // is the derived one. Tested before the style, so it gets the same window in both.
      if (slots[slot].data.image.lastProductDerived == 1 && k0 == slots[slot].data.productCount()) {
        return derivedProductSales;
      }
      return classic ? sales : salesEditor;
    case kindWorkingCapital: return workingCapital;
    case kindFinancing:
      // Subsidies share the equity key; in classic style the second key separates them, from
      // firstSubsidyKey upwards. The table editor takes both together.
      if (k0 == financingEquityKey) return classic ? (k1 < firstSubsidyKey ? equity : subsidies) : equityEditor;
      if (k0 == financingLoanKey || k0 == financingSecondLoanKey) return classic ? loan : loanEditor;
      if (k0 == financingDistributionKey) return distribution;
      return std::nullopt;
    case kindTaxes:
      if (k0 == taxIncomeKey) return taxes;
      if (k0 == taxAllowancesKey) return taxAllowances;
      if (k0 == taxAdjustmentsKey) return depreciationAdditions;
      return std::nullopt;
    case kindProductParameters: return productParameters;
    case kindEconomic:
      switch (k0) {
        case economicSettingsKey: return economicSettings;
        case economicOutputsKey: return classic ? economicOutput : economicOverview;
        case economicInputsKey:
          // The taxes key is tested before the style, so these nodes keep a window of their own in
          // either one.
          return k1 == economicTaxesKey ? economicTaxes : classic ? economicInput : economicOverview;
        case economicLinkedLoansKey: return linkedLoans;
        case economicUserItemsKey:
          return k1 == economicEmploymentKey ? employment : classic ? economicUserItem : economicItemEditor;
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

namespace {

// The item groups that have a table editor: its group window, and the roots
// under which the group's input windows lie.
struct EditorGroup {
  GroupWindowEntry entry;
  RootType root;
  // Zero when the group has a single root; groupItemWindowOpen tests it before searching there.
  RootType secondRoot;
};

// What the rules ask about a node and the windows open beside it.
struct NodeFacts {
  // Never null in a rule: open_node_window checks it before building the facts, and the members
  // below read it without a test.
  InputItem* item;
  VgmWidget* projectWindow;
  int slot;

  const ProjectSlot& project() const { return slots[slot]; }
  bool classic() const { return project().detailedWindows != 0; }
  bool is(ItemKind kind) const { return item->kind == kind; }
  bool firstKey(int key) const { return item->key[0] == key; }
  bool secondKey(int key) const { return item->key[1] == key; }
  bool ownWindowOpen() const { return item->window != nullptr; }
  // Argument 1 limits the search to kinds up to 8, while inputWindow takes any kind. An open
  // set-up window therefore makes both of them find something.
  VgmWidget* setUpWindow() const { return open_item_window(project().data.inputRoot, 1); }
  VgmWidget* inputWindow() const { return open_item_window(project().data.inputRoot, 0); }
  VgmWidget* groupWindow() const { return open_group_window(slot); }
  bool setUpWindowOpen() const { return setUpWindow() != nullptr; }
  bool inputWindowOpen() const { return inputWindow() != nullptr; }
  bool groupWindowOpen() const { return groupWindow() != nullptr; }
  bool groupOpen(GroupWindowEntry entry) const { return group_open(entry, slot); }
  VgmWidget* groupWindowOf(GroupWindowEntry entry) const { return group_window_of(entry, slot); }
  bool openUnder(RootType root) const { return open_under(root, slot); }
  // Has to agree with the sales case of node_window_kind; otherwise the derived product would be
  // calculated for a node that opens a different window.
  bool derivedProductSales() const {
    return is(kindSales) && project().data.image.lastProductDerived == 1 &&
           item->key[0] == project().data.productCount();
  }
  // Empty for nodes without a table editor, among them the derived product's sales and the
  // employment node. Callers ask inEditorGroup before they dereference the result.
  std::optional<EditorGroup> editorGroup() const {
    const RootType none{};
    if (is(kindCostCentres)) return EditorGroup{groupCostCentres, rootCostCentres, none};
    if (is(kindInvestment)) return EditorGroup{groupInvestment, rootInvestment, none};
    if (is(kindProductionCosts)) return EditorGroup{groupProductionCosts, rootProductionCosts, none};
    if (is(kindSales) && !derivedProductSales()) return EditorGroup{groupSales, rootSales, none};
    if (is(kindFinancing) && firstKey(financingEquityKey)) return EditorGroup{groupEquity, rootEquity, none};
    if (is(kindFinancing) && (firstKey(financingLoanKey) || firstKey(financingSecondLoanKey))) {
      return EditorGroup{groupLoans, rootLoansA, rootLoansB};
    }
    if (is(kindEconomic) && firstKey(economicUserItemsKey) && !secondKey(economicEmploymentKey)) {
      return EditorGroup{groupEconomicUserItems, rootEconOtherDirectCosts, none};
    }
    return std::nullopt;
  }
  bool inEditorGroup() const { return editorGroup().has_value(); }
  // An input window of the node's group is open.
  bool groupItemWindowOpen() const {
    // Dereferenced without a test, so the node has to be in an editor group;
    // editor_while_group_item_window_open makes sure of it by the order of its terms.
    const EditorGroup g = *editorGroup();
    return openUnder(g.root) || (g.secondRoot && openUnder(g.secondRoot));
  }
  // The economic outputs' or inputs' area, whose nodes open the overview
  // grid with table editors (the inputs' taxes have a window of their own).
  bool economicOutputs() const { return is(kindEconomic) && firstKey(economicOutputsKey); }
  bool economicInputs() const {
    return is(kindEconomic) && firstKey(economicInputsKey) && !secondKey(economicTaxesKey);
  }
  bool economicArea() const { return economicOutputs() || economicInputs(); }
  // Goes by position among the children of the economic branch, not by key: with children A, B and
  // C, an output node gets B and an input node gets C. Null when the branch is missing or too
  // short.
  InputItem* areaItem() const {
    InputItem* branch = project().data.itemRoot(rootEconomic);
    InputItem* area = branch ? branch->firstChild : nullptr;
    if (area && economicInputs()) area = area->nextSibling;
    return area ? area->nextSibling : nullptr;
  }
  bool areaItemWindowOpen() const {
    // The counts are needed for the call but thrown away. areaItem() is used without a test, so
    // the area_missing row has to stay above the row that asks this.
    int items = 0, rows = 0;
    return count_group_items(&items, &rows, areaItem()->firstChild, 1) != 0;
  }
  // The financial items the area's counterparts are valued from.
  bool areaSourceWindowOpen() const {
    if (economicOutputs()) return openUnder(rootSales) || groupOpen(groupSales);
    return openUnder(rootInvestment) || openUnder(rootProductionCosts) || groupOpen(groupInvestment) ||
           groupOpen(groupProductionCosts);
  }
};

bool is_set_up_node(const NodeFacts& n) {
  switch (n.item->kind) {
    case kindIdentification:
    case kindHorizon:
    case kindProducts:
    case kindCurrencies:
    case kindInflation:
    case kindPartners:
    case kindDiscounting: return true;
    // Outside classic style the node is left to the two cost-centre rows further down the table.
    case kindCostCentres: return n.classic();
    default: return false;
  }
}

// The nodes that wait for the set-up windows to close.
bool waits_for_set_up(const NodeFacts& n) {
  // Working capital is not listed because its own rule tests the set-up windows and refuses with a
  // different message.
  switch (n.item->kind) {
    case kindInvestment:
    case kindProductionCosts:
    case kindSales:
    case kindFinancing:
    case kindTaxes:
    case kindProductParameters:
    case kindEconomic: return true;
    default: return false;
  }
}

// carry_out has a case for each of these values; a new one without a case would end at its last
// return and open nothing.
enum class Then {
  open,                     // the node's window (nothing when it has none)
  openInGroupWindow,        // the table editor of the node's group
  openAfterProductionRows,  // the production rows calculated first
  openAfterDerivedProduct,  // the derived last product calculated first
  openEconomicOverview,     // the overview grid of the node's economic area
  nothing,
  refuseSameData,
  refuseOtherMode,
  refuseFinancialWindowOpen,
  refuseWorkingCapital,
  refuseNoWindow,
};

// The conditions of the rules, each named for what it finds. A rule that
// refuses while another window uses the same data finds that window, so
// that the refusal names it.
bool partner_financing(const NodeFacts& n) { return n.is(kindPartnerFinancing); }
// A node whose own window is open is not refused here and goes on to the next row, which sends the
// request for it. Other set-up windows are obstacles too, since inputWindow looks at any kind. A
// group window is named before an input window.
VgmWidget* set_up_node_while_other_windows_open(const NodeFacts& n) {
  if (!is_set_up_node(n) || n.ownWindowOpen()) return nullptr;
  VgmWidget* group = n.groupWindow();
  return group ? group : n.inputWindow();
}
// The cost-centre editor opens beside itself, or alone.
bool cost_centre_editor_free(const NodeFacts& n) {
  return n.is(kindCostCentres) && (n.groupOpen(groupCostCentres) || (!n.inputWindowOpen() && !n.groupWindowOpen()));
}
// Reached only when the editor may not open; in classic style is_set_up_node has already taken
// these nodes.
bool cost_centre_node(const NodeFacts& n) { return n.is(kindCostCentres); }
// Working capital reads the production costs and the sales.
bool working_capital_while_its_sources_open(const NodeFacts& n) {
  return n.is(kindWorkingCapital) &&
         (n.setUpWindowOpen() || n.openUnder(rootProductionCosts) || n.openUnder(rootSales) ||
          n.groupOpen(groupProductionCosts) || n.groupOpen(groupSales));
}
VgmWidget* waits_while_set_up_open(const NodeFacts& n) { return waits_for_set_up(n) ? n.setUpWindow() : nullptr; }
// The counterpart of the working capital rule: while that window is open, the costs and sales it
// reads stay closed.
VgmWidget* costs_or_sales_while_working_capital_open(const NodeFacts& n) {
  return n.is(kindProductionCosts) || n.is(kindSales) ? window_under(rootWorkingCapital, n.slot) : nullptr;
}
bool derived_product_sales(const NodeFacts& n) { return n.derivedProductSales(); }
VgmWidget* classic_while_group_editor_open(const NodeFacts& n) {
  return n.inEditorGroup() && n.classic() ? n.groupWindowOf(n.editorGroup()->entry) : nullptr;
}
bool editor_while_group_item_window_open(const NodeFacts& n) {
  return n.inEditorGroup() && !n.classic() && n.groupItemWindowOpen();
}
bool group_with_table_editors(const NodeFacts& n) { return n.inEditorGroup() && !n.classic(); }
// Once resultsValid is set the condition fails, and the node falls to the last row, which opens
// the same window without a run.
bool production_costs_with_results_out_of_date(const NodeFacts& n) {
  return n.is(kindProductionCosts) && n.classic() && !n.project().resultsValid;
}
// Either overview blocks both areas: an input node is refused even if just the outputs' overview
// is open.
VgmWidget* classic_area_while_overview_open(const NodeFacts& n) {
  if (!n.economicArea() || !n.classic()) return nullptr;
  VgmWidget* outputs = n.groupWindowOf(groupEconomicOutputs);
  return outputs ? outputs : n.groupWindowOf(groupEconomicInputs);
}
bool classic_area(const NodeFacts& n) { return n.economicArea() && n.classic(); }
// Has to come before the rows that read areaItem()->firstChild, which would otherwise follow a
// null pointer.
bool area_missing(const NodeFacts& n) { return n.economicArea() && !n.areaItem(); }
bool area_while_its_item_window_open(const NodeFacts& n) { return n.economicArea() && n.areaItemWindowOpen(); }
bool area_while_its_financial_window_open(const NodeFacts& n) { return n.economicArea() && n.areaSourceWindowOpen(); }
bool area_overview(const NodeFacts& n) { return n.economicArea(); }
// Ends the table, so that each node finds a row. Nodes no earlier row claims, such as taxes or
// linked loans, open directly.
bool any_node(const NodeFacts&) { return true; }

struct NodeRule {
  bool (*when)(const NodeFacts&);
  Then then;
  // The window that uses the same data, for refuseSameData.
  VgmWidget* (*inTheWay)(const NodeFacts&) = nullptr;
};

// A rule that holds while the window it finds is open.
template <VgmWidget* (*find)(const NodeFacts&)>
bool while_open(const NodeFacts& n) {
  return find(n) != nullptr;
}
// Puts one finder into both the condition and inTheWay, so the window that caused the refusal is
// also the one it names. The finder runs once for each.
template <VgmWidget* (*find)(const NodeFacts&)>
constexpr NodeRule refused_while_open() {
  return {while_open<find>, Then::refuseSameData, find};
}

// The first row whose condition holds decides.
constexpr NodeRule nodeRules[] = {
    {partner_financing, Then::refuseNoWindow},
    refused_while_open<set_up_node_while_other_windows_open>(),
    {is_set_up_node, Then::open},
    {cost_centre_editor_free, Then::openInGroupWindow},
    {cost_centre_node, Then::refuseOtherMode},
    {working_capital_while_its_sources_open, Then::refuseWorkingCapital},
    refused_while_open<waits_while_set_up_open>(),
    refused_while_open<costs_or_sales_while_working_capital_open>(),
    {derived_product_sales, Then::openAfterDerivedProduct},
    refused_while_open<classic_while_group_editor_open>(),
    {editor_while_group_item_window_open, Then::refuseOtherMode},
    {group_with_table_editors, Then::openInGroupWindow},
    {production_costs_with_results_out_of_date, Then::openAfterProductionRows},
    refused_while_open<classic_area_while_overview_open>(),
    {classic_area, Then::open},
    {area_missing, Then::nothing},
    {area_while_its_item_window_open, Then::refuseOtherMode},
    {area_while_its_financial_window_open, Then::refuseFinancialWindowOpen},
    {area_overview, Then::openEconomicOverview},
    {any_node, Then::open},
};

// An item of the financing entries (kind 14) has no window of its own: the
// refusal of such a node shows message 4.
constexpr Message noticeNoWindow = messageDeleteEntries;

int refuse(Message notice) {
  show_notice_box(notice, nullptr);
  return 0;
}

// A node without a window kind, such as a financing node with an unlisted first key, opens nothing
// and gives 0. entry stays 0 except for table editors.
int open_for(const NodeFacts& n, std::optional<WindowKind> kind, int entry = 0) {
  if (!kind) return 0;
  WindowRequest request;
  request.kind = *kind;
  request.object = n.item;
  request.groupEntry = entry;
  request.from = n.projectWindow;
  request.slot = n.slot;
  return open_node_window_request(request);
}

// Counts the area anew, as areaItemWindowOpen kept no figures. The rows above have already ruled
// out a missing area and an open item window, so area is not null and the count runs to its end.
int open_economic_overview(const NodeFacts& n) {
  InputItem* area = n.areaItem();
  int items = 0, rows = 0;
  count_group_items(&items, &rows, area->firstChild, 1);
  WindowRequest request;
  request.kind = WindowKind::economicOverview;
  request.object = n.item;
  request.first = area->firstChild;
  request.groupEntry = n.economicOutputs() ? groupEconomicOutputs : groupEconomicInputs;
  request.values[0] = items;
  request.values[1] = rows;
  request.values[2] = 1;
  request.from = n.projectWindow;
  request.slot = n.slot;
  return open_node_window_request(request);
}

// The window kind is worked out before the action, because it decides both whether a calculation
// runs and what opens afterwards.
int carry_out(const NodeRule& rule, const NodeFacts& n) {
  const std::optional<WindowKind> kind = node_window_kind(n.item, n.slot);
  // None runs for a window this version does not have.
  auto run_first = [&](int mode) {
    if (kind && window_available(*kind)) partial_run(mode, n.slot);
  };
  switch (rule.then) {
    case Then::open: return open_for(n, kind);
    // The group has a value here: both rows with this action accept either cost centres or nodes
    // that passed inEditorGroup.
    case Then::openInGroupWindow: return open_for(n, kind, n.editorGroup()->entry);
    case Then::openAfterProductionRows: run_first(calcProductionRows); return open_for(n, kind);
    case Then::openAfterDerivedProduct: run_first(calcDeriveProduct); return open_for(n, kind);
    case Then::openEconomicOverview: return open_economic_overview(n);
    case Then::nothing: return 0;
    case Then::refuseSameData: refuse_while_open(rule.inTheWay ? rule.inTheWay(n) : nullptr); return 0;
    case Then::refuseOtherMode: return refuse(messageOtherKindOpen);
    case Then::refuseFinancialWindowOpen: return refuse(messageFinancialWindowOpen);
    case Then::refuseWorkingCapital: return refuse(messageWorkingCapitalRefused);
    case Then::refuseNoWindow: return refuse(noticeNoWindow);
  }
  return 0;
}

}  // namespace

// Returns what the window request returns, or 0 after a refusal or when there is nothing to open.
int open_node_window(InputItem* item, VgmWidget* projectWindow) {
  const int slot = slot_of_widget(projectWindow);
  // Checked before the facts are built, since the rules index slots and read the item directly.
  if (!item || slot < 0) return 0;
  const NodeFacts facts{item, projectWindow, slot};
  for (const NodeRule& rule : nodeRules) {
    if (rule.when(facts)) return carry_out(rule, facts);
  }
  return 0;
}
