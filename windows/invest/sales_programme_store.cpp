/*
 * Decides whether a sales programme window changed its item, and writes the working copy back to
 * it. Both hooks reach the window's block through SalesProgrammeState, whose virtual methods hide
 * which kind of data it holds. The currency panel is read into the working header only when one of
 * them needs it, so that header can lag behind the screen until then.
 */
#include "windows/invest/sales_programme_store.h"

#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/data_blocks/item_data.h"
#include "model/records/econ_item_record.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

InputItem* item_of(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  return ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
}

bool data_changed(SalesProgrammeState& s, InputItem& item) {
  const ItemData* committed = s.committed_block(item);
  // A working copy with nothing but defaults is stored as no data, so it is a change only if the
  // item has a block now.
  if (s.work_is_default()) return committed != nullptr;
  read_currency_panel(s.currency, s.work_header());
  return !committed || s.work_differs(*committed);
}

}  // namespace

void show_programme_head(SalesProgrammeState& s, VgmWidget* nameField, const SalesCurrencyPanel& currency,
                         const InputItem& item, int slot) {
  s.nameField = nameField;
  s.currency = currency;
  show_item_name_field(nameField, item, slot);
  show_currency_panel(currency, s.work_header(), slot);
}

int sales_programme_modified(VgmWidget* window, int, int* keepResults) {
  auto* s = recipe_block<SalesProgrammeState>(window);
  InputItem* item = item_of(window);
  if (!s || !item) return 0;
  // Only changed data clears keepResults; a new name alone makes the window modified but lets the
  // results stand.
  const bool data = data_changed(*s, *item);
  *keepResults = data ? 0 : 1;
  return data || item_name_changed(s->nameField, *item, slot_of(window)) ? 1 : 0;
}

void store_sales_programme(VgmWidget* window, int keepResults) {
  auto* s = recipe_block<SalesProgrammeState>(window);
  InputItem* item = item_of(window);
  if (!s || !item) return;
  const int slot = slot_of(window);
  store_item_name_field(s->nameField, *item, slot);
  if (s->work_is_default()) {
    // Nothing but defaults: the item has no data, and no counterpart.
    item->data.reset();
    if (item->linkedItem) delete_economic_items(item->linkedItem, 1, 0, slot);
    item->dataState = itemNew;
  } else {
    read_currency_panel(s->currency, s->work_header());
    ItemData* committed = s->committed_block(*item);
    if (!committed) {
      // A new block starts as a fresh one would: its spare byte and array
      // offset as every other block of its kind has them, not the bytes of
      // a bare record.
      item->data = s->new_block(slot);
      committed = item->data.get();
    }
    // The values go into the item's block before the counterpart's record is updated, so the
    // update runs on an item that already holds them.
    s->commit_work(*committed);
    if (item->linkedItem) update_econ_item_record(item, slot);
    item->dataState = itemComplete;
  }
  finish_item_store(slot, keepResults);
  redraw_item_line(item, slot);
}
