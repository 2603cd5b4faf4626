// The production-cost window ("Win1" of "win_pcost"): one production-cost
// item's currency, escalation, cost centre or allocation key, its cost line
// in unit or share form with a chart of fixed and total cost, and per
// planning period the extra quantity, price, amount and shares, beside the
// resulting cost of each period. The window edits a working copy; the
// rules of the forms and of the grid's linked columns are the model's
// (cost_forms.h, cost_grid_rules.h). Its parts are shared with the
// read-only view (cost_window_parts.h).
#include <cstring>
#include <memory>

#include "framework/item_edits.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_pcost.h"
#include "model/data_blocks/cost_forms.h"
#include "model/records/econ_item_record.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/invest/cost_window_parts.h"
#include "windows/invest/counterpart_guard.h"

namespace {

using namespace layout::win_pcost::Win1;

void fill(VgmWidget* window, const WindowRequest& request) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  auto* item = request.object_as<InputItem>();
  if (s && item) cost_window::fill(window, *s, item);
}

bool work_empty(const CostWindowState& s) { return is_cost_record_empty(s.work, s.slot).empty; }

bool data_changed(const CostLineState& line) {
  const auto& s = static_cast<const CostWindowState&>(line);
  const auto* committed = s.item->data ? dynamic_cast<const CostData*>(s.item->data.get()) : nullptr;
  const CostEmptiness empty = is_cost_record_empty(s.work, s.slot);
  // What the store would write is compared, not how the block holds it: a
  // committed block of defaults is no data, and entries that are all zero
  // are as none, so that an untouched window is unchanged.
  if (empty.empty) return committed != nullptr && !is_cost_record_empty(*committed, s.slot).empty;
  if (!committed) return true;
  const CostDataImage& a = committed->image;
  const CostDataImage& b = s.work.image;
  if (std::memcmp(&a.header, &b.header, sizeof a.header) != 0 || committed->costCentreItem != s.work.costCentreItem)
    return true;
  if (a.productNumber != static_cast<std::int8_t>(s.product)) return true;
  if (a.quantity != b.quantity || a.unitPrice != b.unitPrice || a.amount != b.amount ||
      a.variablePercent != b.variablePercent || a.fixedPercent != b.fixedPercent || a.fixedAmount != b.fixedAmount ||
      a.form != b.form) {
    return true;
  }
  if (empty.entriesZero) return !is_cost_record_empty(*committed, s.slot).entriesZero;
  if (committed->entries.size() != s.work.entries.size()) return true;
  return std::memcmp(committed->entries.data(), s.work.entries.data(), s.work.entries.size() * sizeof(CostEntry)) != 0;
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  return cost_line_modified(window, keepResults, data_changed);
}

// Values of defaults only make the item new again, without block or
// economic counterpart.
void store(VgmWidget* window, int keepResults) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  if (!s || !s->item) return;
  InputItem* item = s->item;
  begin_cost_line_store(window, *s);
  if (work_empty(*s)) {
    item->data.reset();
    if (item->linkedItem) delete_economic_items(item->linkedItem, 1, 0, s->slot);
    item->dataState = itemNew;
  } else {
    auto block = std::make_unique<CostData>(s->work);
    block->image.productNumber = static_cast<std::int8_t>(s->product);
    if (is_cost_record_empty(s->work, s->slot).entriesZero) block->entries.clear();
    item->data = std::move(block);
    if (item->linkedItem) update_econ_item_record(item, s->slot);
    item->dataState = itemComplete;
  }
  finish_cost_line_store(*s, keepResults);
}

const WindowRecipe recipe = editing_recipe<CostWindowState>({.module = "win_pcost",
                                                             .kind = WindowKind::productionCost,
                                                             .title = 610,
                                                             .texts = cost_window::childTexts,
                                                             .freeWorkCopy = cost_window::free_work_copy,
                                                             .setTexts = cost_window::set_texts,
                                                             .refuses = refuse_while_input_counterpart_open},
                                                            {is_modified, store, cost_window::set_callbacks, fill});

}  // namespace

extern const WindowModule productionCostWindow =
    grid_window_module(recipe, cost_window::measure, cost_window::copy, cost_window::paste, make_win_pcost_print_page);
