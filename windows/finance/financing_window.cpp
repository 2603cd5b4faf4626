// The parts the equity and subsidies windows share.
#include "windows/finance/financing_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/item_store.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/currency_choice.h"
#include "windows/common/item_block.h"

namespace {

// The header is copied and compared as raw bytes of this length, so a field added to
// ItemDataHeader takes part without further code, provided it stays plain data.
constexpr std::size_t headerBytes = sizeof(ItemDataHeader);

// For the controls that lie inside the panel. The name field is a direct child of the window and
// must not be looked up this way.
VgmWidget* panel_child(VgmWidget* window, const FinancingChildren& c, int child) {
  return Vgm_Child(Vgm_Child(window, c.panel), child);
}

// Null for a missing item, an item without data and data of another kind alike; the callers treat
// all three as nothing committed.
const FinancingData* committed_block(const InputItem* item) {
  return item ? dynamic_cast<const FinancingData*>(item->data.get()) : nullptr;
}

// A double rule under the row of the last construction period closes the
// construction phase.
void draw_construction_rule(const FinancingWindowState& s, int column, int row, int slot) {
  // With 3 construction periods the rule lies under row 3, or row 4 when entry 0 has its own row.
  // A result of 0 would be the heading row, and no rule is drawn.
  const int ruleRow = slots[slot].data.constructionPeriods() + s.leadingEntryShown;
  if (ruleRow == 0 || row != ruleRow || column < 0) return;
  draw_cell_double_rule(s.bar.grid);
}

}  // namespace

InputItem* financing_item(const VgmWidget* window) {
  const WindowContext* ctx = context_of_widget(window);
  return ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
}

// Row 1 is entry 0 when the leading row is shown and entry 1 otherwise; entry 0 then has no row at
// all.
int entry_of_row(const FinancingWindowState& s, int row) { return row - s.leadingEntryShown; }

int last_financing_row(const FinancingWindowState& s, int slot) {
  return slots[slot].data.periodCount() + s.leadingEntryShown;
}

std::string financing_row_label(const FinancingWindowState& s, int row, int slot) {
  // The heading row and rows past the end have no label. The check against the periods further
  // down is separate because it guards the vector index itself.
  if (row < 1 || row > last_financing_row(s, slot)) return {};
  if (row == 1 && s.leadingEntryShown == 1) return text_by_number(text_number::beforeStart, interfaceTexts);
  const auto& periods = slots[slot].data.periods;
  const int entry = entry_of_row(s, row);
  if (entry < 0 || entry >= static_cast<int>(periods.size())) return {};
  std::string text;
  format_month_year(periods[static_cast<std::size_t>(entry)].start, text);
  return text;
}

std::string financing_screen_number(double v) {
  // Large enough for any double: the greatest has 309 digits before the point, which with sign,
  // point, two decimals and terminator makes 314 characters.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string text = buffer;
  format_number_text(text, 0);
  return text;
}

void fill_financing_window(VgmWidget* window, const FinancingChildren& c, bool takeRate) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  InputItem* item = financing_item(window);
  if (!s || !item) return;
  const int slot = slot_of(window);
  ProjectSlot& ps = slots[slot];
  find_input_grid_widgets(s->bar, window, c.input, slot);
  // Set before anything that converts between rows and entries, since last_financing_row and the
  // construction rule both depend on it.
  s->leadingEntryShown = ps.data.image.stbEnabled == 1 ? 1 : 0;
  // Defaults come first and the committed values are laid over them, so an item without a block
  // opens with the defaults. Of the image only the header and, if asked for, the rate are taken
  // over.
  init_financing_data(s->work, slot);
  if (const FinancingData* block = committed_block(item)) {
    std::memcpy(&s->work.image.header, &block->image.header, headerBytes);
    if (takeRate) s->work.image.returnRate = block->image.returnRate;
    // The stored block may be longer or shorter than the working copy. With 12 stored and 20
    // working entries, 12 are copied and the last 8 keep their defaults; surplus stored entries
    // are left out.
    const std::size_t n = std::min(block->entries.size(), s->work.entries.size());
    std::copy_n(block->entries.begin(), n, s->work.entries.begin());
  }
  // Points into the window's state, so it is valid only as long as that state lives.
  item->workCopy = &s->work;

  VgmWidget* name = Vgm_Child(window, c.name);
  fill_item_name_field(name, item, slot);
  if (item->listKind == userNamedItem) make_edit_rtl(name);
  list_project_currencies(panel_child(window, c, c.currencyCombo), slot, s->work.image.header.currency);

  const bool foreign = s->work.image.header.currencyColumn != 0;
  Tkit_ButtonSetChecked(panel_child(window, c, c.localButton), foreign ? 0 : 1);
  // The button for the foreign column is addressed as the child after the local one, so the two
  // must stay neighbours in the layout.
  Tkit_ButtonSetChecked(panel_child(window, c, c.localButton + 1), foreign ? 1 : 0);

  InputGrid& g = s->bar;
  g.lastRow = last_financing_row(*s, slot);
  // Keeps the bare state pointer, so the grid must not draw after the state is gone.
  g.drawn = [s, slot](int column, int row) { draw_construction_rule(*s, column, row, slot); };
  show_input_grid(g, std::max(g.lastRow, 1));
  Vgm_SetFocus(g.grid);
}

// Brings only the currency and its column into the working copy. Entries and rate are not read
// here; comparing and storing use them as they already stand there.
void read_financing_widgets(VgmWidget* window, const FinancingChildren& c) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  if (!s) return;
  read_currency_choice(panel_child(window, c, c.currencyCombo), &s->work.image.header.currency);
  s->work.image.header.currencyColumn = Tkit_ButtonChecked(panel_child(window, c, c.localButton)) ? 0 : 1;
}

bool financing_data_changed(VgmWidget* window, const FinancingChildren& c, bool allZero, bool compareRate) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  const FinancingData* block = committed_block(financing_item(window));
  if (!s) return false;
  // With nothing but zeros the store drops the block, so there is a change only if a block exists.
  if (allZero) return block != nullptr;
  if (!block || block->entries.empty()) return true;
  read_financing_widgets(window, c);
  if (std::memcmp(&s->work.image.header, &block->image.header, headerBytes) != 0) return true;
  if (compareRate && s->work.image.returnRate != block->image.returnRate) return true;
  // The sizes must agree before the byte comparison, which takes its length from the stored block
  // and would otherwise read past a shorter working copy.
  if (block->entries.size() != s->work.entries.size()) return true;
  return std::memcmp(block->entries.data(), s->work.entries.data(), block->entries.size() * sizeof(FinancingEntry)) !=
         0;
}

void store_financing_window(VgmWidget* window, const FinancingChildren& c, bool allZero, bool takeRate,
                            int keepResults) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  InputItem* item = financing_item(window);
  if (!s || !item) return;
  const int slot = slot_of(window);
  store_item_name_field(Vgm_Child(window, c.name), item, slot);
  // The name has been stored by now in either case. An item with only zeros loses its block and
  // returns to the state of a new one.
  if (allZero) {
    item->data.reset();
    item->dataState = itemNew;
  } else {
    FinancingData& block = block_for_store<FinancingData>(*item, [slot](FinancingData& made) {
      init_financing_data(made, slot);
      made.entries.clear();
    });
    // Must precede the header copy, or a currency just chosen in the window would not reach the
    // block.
    read_financing_widgets(window, c);
    std::memcpy(&block.image.header, &s->work.image.header, headerBytes);
    // A new block of a window without a rate keeps the default 0.
    if (takeRate) block.image.returnRate = s->work.image.returnRate;
    // Replaces the whole vector, so the block also takes on the working copy's length and a
    // comparison straight afterwards finds no difference.
    block.entries = s->work.entries;
    item->dataState = itemComplete;
  }
  finish_item_store(slot, keepResults);
}

int financing_modified(VgmWidget* window, const FinancingChildren& c, bool allZero, bool compareRate,
                       int* keepResults) {
  if (!recipe_state<FinancingWindowState>(window)) return 0;
  const bool nameChanged = item_name_changed(Vgm_Child(window, c.name), financing_item(window), slot_of(window));
  // Evaluated even when the name has changed, because keepResults depends on it: a new name alone
  // keeps the results, changed data does not. Without window state the function returns 0 and
  // leaves keepResults untouched.
  const bool dataChanged = financing_data_changed(window, c, allZero, compareRate);
  *keepResults = dataChanged ? 0 : 1;
  return nameChanged || dataChanged ? 1 : 0;
}
