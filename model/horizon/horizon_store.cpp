/*
 * Moves the planning horizon from the slot into a working copy and back. store_horizon normalises
 * the working copy, builds its period table and compares that with the slot; only a difference
 * leads to the question and the refit. The refit needs the old horizon in the slot, so
 * commit_horizon comes after it, and the economic records, result tables and products branch are
 * brought up to date after the commit.
 */
#include "model/horizon/horizon_store.h"

#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_refit.h"
#include "model/horizon/month_records.h"
#include "model/horizon/period_table.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/results_validity.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "model/tree/root_types.h"

namespace {

// Any other answer from ask_ok_cancel counts as a refusal.
constexpr int okAnswer = 0;
constexpr int branchMode = 3;

// The economic records of the items below a root, children first.
void update_econ_records(InputItem* first, int slot) {
  for (InputItem* item = first; item; item = item->nextSibling) {
    update_econ_records(item->firstChild, slot);
    // Items the refit reset no longer have data, so they are passed over here even if linkedItem
    // is still set.
    if (item->data && item->linkedItem) update_econ_item_record(item, slot);
  }
}

void update_econ_records_below(InputItem* root, int slot) {
  if (!root) return;
  update_econ_records(root->firstChild, slot);
  if (root->data && root->linkedItem) update_econ_item_record(root, slot);
}

}  // namespace

void fill_horizon_work(HorizonWorkRecord& work, int slot) {
  // The record is blanked first, so a slot out of range leaves an empty working copy rather than
  // the previous one.
  work = HorizonWorkRecord{};
  if (slot < 0 || slot >= slotCount) return;
  const ProjectData& data = slots[slot].data;
  work.horizon = data.horizon();
  // Two entries more than there are periods: the opening point at index 0 and the year after the
  // horizon. Ten periods take 12 entries, indexes 0 to 11.
  const std::size_t entries = static_cast<std::size_t>(data.periodCount()) + 2;
  if (data.periods.size() >= entries)
    work.periods.assign(data.periods.begin(), data.periods.begin() + static_cast<std::ptrdiff_t>(entries));
  work.horizon.yearlyTables = 0;
  for (int k = 1; k <= data.periodCount() && k < static_cast<int>(work.periods.size()); ++k) {
    // Worked out afresh from the periods: one period that ends outside the closing month is
    // enough. With closing month 12, a period ending in June sets it to 1.
    if (work.periods[static_cast<std::size_t>(k)].end.month != work.closingMonth()) work.horizon.yearlyTables = 1;
  }
  // Loading must come before the rebuild: it restores the stored period ends, and the rebuild
  // keeps those and adds the forced ones.
  load_month_records(work);
  work.endMarkColumn = 0;
  rebuild_month_records(work);
  clamp_reference_year(work);
}

void commit_horizon(const HorizonWorkRecord& work, ProjectData& data) {
  data.horizon() = work.horizon;
  const std::size_t entries = static_cast<std::size_t>(work.periodCount()) + 2;
  // Blank entries are laid down first, so the project's table has its full length even when the
  // working table is shorter.
  data.periods.assign(entries, PeriodEntry{});
  for (std::size_t k = 0; k < entries && k < work.periods.size(); ++k) data.periods[k] = work.periods[k];
}

void refresh_result_applies(ResultNode* first, int slot) {
  for (ResultNode* node = first; node; node = node->nextSibling) {
    refresh_result_applies(node->firstChild, slot);
    node->hasYearVariant = static_cast<std::int16_t>(result_node_applies(node, slot));
    node->periodGraph.reset();
    node->yearGraph.reset();
  }
}

int store_horizon(HorizonWorkRecord& work, InputItem* horizonItem, int slot, const HorizonStoreHooks& hooks) {
  if (slot < 0 || slot >= slotCount) return horizonStored;
  if (!work.entered()) return horizonStored;
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  normalise_horizon_start(work);
  build_period_table(work);

  bool refitted = false;
  if (period_table_changed(work, data)) {
    // Refusing returns before the project's data are touched, though the working copy stays
    // normalised with its new table.
    if (ask_ok_cancel(messagePeriodTableChanged, nullptr) != okAnswer) return horizonStoreRefused;
    if (hooks.showBusy) hooks.showBusy(slot, true);
    work.changeMessages.clear();
    // The refit holds references to data and work, so both horizons can be read during the walk.
    // Committing earlier would make the old dates unreadable.
    HorizonRefit refit{data, work, slot, {}};
    refit_item_tree(data.inputRoot, refit);
    // The counterparts go after the walk, which must not meet deleted items.
    for (InputItem* item : refit.leftWithoutData) {
      if (item->linkedItem && hooks.deleteCounterpart) hooks.deleteCounterpart(item->linkedItem, slot);
    }
    if (hooks.showBusy) hooks.showBusy(slot, false);
    if (!work.changeMessages.empty() && hooks.showChangeList) hooks.showChangeList(work, horizonItem, slot);
    refitted = true;
  }

  commit_horizon(work, data);
  // Without a refit the items' data are unchanged, so the economic records are left alone.
  if (refitted && data.itemRoot(rootEconomic)) {
    for (int root : {rootInvestment, rootProductionCosts, rootSales})
      update_econ_records_below(data.itemRoot(root), slot);
  }
  if (data.resultRoot) refresh_result_applies(data.resultRoot, slot);
  if (horizonItem) horizonItem->dataState = itemComplete;
  if (!find_item(treeInput, kindProducts, nullptr, slot)) {
    create_item_branch(kindProducts, branchMode, slot);
    if (hooks.rebuildOutline) hooks.rebuildOutline(slot);
  }
  results_no_longer_hold(s, StaleCause::projectChanged);
  s.modified = 1;
  return horizonStored;
}
