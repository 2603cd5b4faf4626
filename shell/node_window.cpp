#include "shell/node_window.h"

#include <optional>

#include "engine/calc_run.h"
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

// An item of the financing entries (kind 14) has no window of its own: the
// refusal of such a node shows message 4.
constexpr Message noticeNoWindow = messageDeleteEntries;

bool group_open(GroupWindowEntry entry, int slot) { return group_window_open(slots[slot].data, entry); }

// A window is open under the root item of the root type.
bool open_under(RootType rootType, int slot) {
  const InputItem* root = slots[slot].data.itemRoot(rootType);
  return root && has_open_item_window(root, 0);
}

struct Dispatch {
  InputItem* item;
  VgmWidget* window;
  int slot;

  int open(std::optional<WindowKind> kind, int entry = 0) const {
    if (!kind) return 0;
    WindowRequest request;
    request.kind = *kind;
    request.object = item;
    request.groupEntry = entry;
    request.from = window;
    request.slot = slot;
    return open_node_window_request(request);
  }
  int refuse(int notice) const {
    show_notice_box(notice, nullptr);
    return 0;
  }
};

// The silent partial runs before a window that needs their figures. None
// runs for a window this version does not have.
void partial_run(int mode, int slot) {
  if (mode == calcProductionRows) {
    for (auto& rows : slots[slot].productRows) rows.clear();
  }
  calcMode = static_cast<std::int16_t>(mode);
  ++calculationRunning;
  run_project_calculation(slot);
  --calculationRunning;
  calcMode = 0;
  finish_deferred_backup(slot);
}

int open_economic_area(const Dispatch& d, bool outputs) {
  const int slot = d.slot;
  const GroupWindowEntry entry = outputs ? groupEconomicOutputs : groupEconomicInputs;
  if (slots[slot].detailedWindows) {
    if (group_open(groupEconomicOutputs, slot) || group_open(groupEconomicInputs, slot))
      return d.refuse(messageSameDataOpen);
    return d.open(outputs ? WindowKind::economicOutput : WindowKind::economicInput);
  }
  InputItem* branch = slots[slot].data.itemRoot(rootEconomic);
  InputItem* area = branch ? branch->firstChild : nullptr;
  if (area && !outputs) area = area->nextSibling;
  if (area) area = area->nextSibling;
  if (!area) return 0;
  int items = 0, rows = 0;
  if (count_group_items(&items, &rows, area->firstChild, 1)) return d.refuse(messageOtherKindOpen);
  if (outputs && (open_under(rootSales, slot) || group_open(groupSales, slot)))
    return d.refuse(messageFinancialWindowOpen);
  if (!outputs && (open_under(rootInvestment, slot) || open_under(rootProductionCosts, slot) ||
                   group_open(groupInvestment, slot) || group_open(groupProductionCosts, slot))) {
    return d.refuse(messageFinancialWindowOpen);
  }
  WindowRequest request;
  request.kind = WindowKind::economicOverview;
  request.object = d.item;
  request.first = area->firstChild;
  request.groupEntry = entry;
  request.values[0] = items;
  request.values[1] = rows;
  request.values[2] = 1;
  request.from = d.window;
  request.slot = slot;
  return open_node_window_request(request);
}

}  // namespace

int has_open_item_window(const InputItem* item, int setupOnly) {
  if (!item) return 0;
  if (setupOnly && item->kind > 8) return 0;
  if (!item->firstChild) return item->window ? 1 : 0;
  for (const InputItem* c = item->firstChild; c; c = c->nextSibling) {
    if (has_open_item_window(c, setupOnly)) return 1;
  }
  return 0;
}

int is_table_editor_open(int k, int t, int economicFlag, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  auto open = [slot](GroupWindowEntry entry) { return group_open(entry, slot); };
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
    t = k == kindInvestment || k == kindProductionCosts ? economicInputsKey : k == kindSales ? economicOutputsKey : 0;
    k = kindEconomic;
  }
  if ((any || (k == kindEconomic && t == economicOutputsKey)) && open(groupEconomicOutputs)) return 1;
  if ((any || (k == kindEconomic && t == economicInputsKey)) && open(groupEconomicInputs)) return 1;
  if ((any || (k == kindEconomic && t == economicUserItemsKey)) && open(groupEconomicUserItems)) return 1;
  return 0;
}

int count_group_items(int* itemCount, int* rowCount, const InputItem* first, int rowsPerLeaf) {
  for (const InputItem* item = first; item; item = item->nextSibling) {
    if (item->window) return 1;
    ++*itemCount;
    *rowCount += item->firstChild ? 1 : rowsPerLeaf;
    if (count_group_items(itemCount, rowCount, item->firstChild, rowsPerLeaf)) return 1;
  }
  return 0;
}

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
      if (slots[slot].data.image.lastProductDerived == 1 && k0 == slots[slot].data.productCount()) {
        return derivedProductSales;
      }
      return classic ? sales : salesEditor;
    case kindWorkingCapital: return workingCapital;
    case kindFinancing:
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
          return k1 == economicTaxesKey ? economicTaxes : classic ? economicInput : economicOverview;
        case economicLinkedLoansKey: return linkedLoans;
        case economicUserItemsKey:
          return k1 == economicEmploymentKey ? employment : classic ? economicUserItem : economicItemEditor;
        default: return std::nullopt;
      }
    default: return std::nullopt;
  }
}

int open_node_window(InputItem* item, VgmWidget* projectWindow) {
  const int slot = slot_of_widget(projectWindow);
  if (!item || slot < 0) return 0;
  ProjectSlot& s = slots[slot];
  const Dispatch d{item, projectWindow, slot};
  const bool G = is_table_editor_open(0, 0, 0, slot) != 0;
  const bool S = has_open_item_window(s.data.inputRoot, 1) != 0;
  const bool W = has_open_item_window(s.data.inputRoot, 0) != 0;
  const bool C = group_open(groupCostCentres, slot);
  const bool classic = s.detailedWindows != 0;
  const int k0 = item->key[0];
  const int k1 = item->key[1];
  const std::optional<WindowKind> kind = node_window_kind(item, slot);
  auto standard = [&]() {
    if (item->window || (!G && !W)) return d.open(kind);
    return d.refuse(messageSameDataOpen);
  };

  switch (item->kind) {
    case kindIdentification:
    case kindHorizon:
    case kindProducts:
    case kindCurrencies:
    case kindInflation:
    case kindPartners:
    case kindDiscounting: return standard();
    case kindCostCentres:
      if (classic) return standard();
      if (C || (!W && !G)) return d.open(kind, groupCostCentres);
      return d.refuse(messageOtherKindOpen);
    case kindInvestment:
      if (S) return d.refuse(messageSameDataOpen);
      if (classic) return group_open(groupInvestment, slot) ? d.refuse(messageSameDataOpen) : d.open(kind);
      return open_under(rootInvestment, slot) ? d.refuse(messageOtherKindOpen) : d.open(kind, groupInvestment);
    case kindProductionCosts:
      if (S || open_under(rootWorkingCapital, slot)) return d.refuse(messageSameDataOpen);
      if (classic) {
        if (group_open(groupProductionCosts, slot)) return d.refuse(messageSameDataOpen);
        if (!s.resultsValid && kind && window_available(*kind)) partial_run(calcProductionRows, slot);
        return d.open(kind);
      }
      return open_under(rootProductionCosts, slot) ? d.refuse(messageOtherKindOpen)
                                                   : d.open(kind, groupProductionCosts);
    case kindSales:
      if (S || open_under(rootWorkingCapital, slot)) return d.refuse(messageSameDataOpen);
      if (s.data.image.lastProductDerived == 1 && k0 == s.data.productCount()) {
        if (kind && window_available(*kind)) partial_run(calcDeriveProduct, slot);
        return d.open(kind);
      }
      if (classic) return group_open(groupSales, slot) ? d.refuse(messageSameDataOpen) : d.open(kind);
      return open_under(rootSales, slot) ? d.refuse(messageOtherKindOpen) : d.open(kind, groupSales);
    case kindWorkingCapital:
      if (S || open_under(rootProductionCosts, slot) || open_under(rootSales, slot) ||
          group_open(groupProductionCosts, slot) || group_open(groupSales, slot)) {
        return d.refuse(messageWorkingCapitalRefused);
      }
      return d.open(kind);
    case kindFinancing:
      if (S) return d.refuse(messageSameDataOpen);
      if (k0 == financingEquityKey) {
        if (classic) return group_open(groupEquity, slot) ? d.refuse(messageSameDataOpen) : d.open(kind);
        return open_under(rootEquity, slot) ? d.refuse(messageOtherKindOpen) : d.open(kind, groupEquity);
      }
      if (k0 == financingLoanKey || k0 == financingSecondLoanKey) {
        if (classic) return group_open(groupLoans, slot) ? d.refuse(messageSameDataOpen) : d.open(kind);
        return open_under(rootLoansA, slot) || open_under(rootLoansB, slot) ? d.refuse(messageOtherKindOpen)
                                                                            : d.open(kind, groupLoans);
      }
      if (k0 == financingDistributionKey) return d.open(kind);
      return 0;
    case kindPartnerFinancing: return d.refuse(noticeNoWindow);
    case kindTaxes:
      if (S) return d.refuse(messageSameDataOpen);
      return d.open(kind);
    case kindProductParameters:
      if (S) return d.refuse(messageSameDataOpen);
      return d.open(kind);
    case kindEconomic:
      if (S) return d.refuse(messageSameDataOpen);
      switch (k0) {
        case economicSettingsKey:
        case economicLinkedLoansKey: return d.open(kind);
        case economicOutputsKey: return open_economic_area(d, true);
        case economicInputsKey: return k1 == economicTaxesKey ? d.open(kind) : open_economic_area(d, false);
        case economicUserItemsKey:
          if (k1 == economicEmploymentKey) return d.open(kind);
          if (classic) return group_open(groupEconomicUserItems, slot) ? d.refuse(messageSameDataOpen) : d.open(kind);
          return open_under(rootEconOtherDirectCosts, slot) ? d.refuse(messageOtherKindOpen)
                                                            : d.open(kind, groupEconomicUserItems);
        default: return 0;
      }
    default: return 0;
  }
}
