// The parts the equity and subsidies windows share.
#include "windows/finance/financing_window.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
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
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

constexpr int textLeadingEntry = 590;
constexpr int userNamed = 0;
constexpr int interfaceLanguage = 0;
constexpr int editReadOnly = 2;
constexpr int fieldText = 0;
constexpr int allowed = 1;
constexpr int forbidden = 0;
constexpr int noData = 1;
constexpr int complete = 0;
constexpr std::size_t headerBytes = sizeof(ItemDataHeader);

VgmWidget* panel_child(VgmWidget* window, const FinancingChildren& c, int child) {
  return Vgm_Child(Vgm_Child(window, c.panel), child);
}

const FinancingData* committed_block(const InputItem* item) {
  return item ? dynamic_cast<const FinancingData*>(item->data.get()) : nullptr;
}

std::string stored_name(const InputItem* item, int slot) {
  const char* name = item_name(item->nameNumber, item->listKind, interfaceLanguage, slot);
  return name ? name : "";
}

}  // namespace

FinancingWindowState* financing_state(const VgmWidget* widget) {
  return widget ? recipe_block<FinancingWindowState>(Vgm_WindowOf(const_cast<VgmWidget*>(widget))) : nullptr;
}

InputItem* financing_item(const VgmWidget* window) {
  const WindowContext* ctx = context_of_window(Vgm_WindowOf(const_cast<VgmWidget*>(window)));
  return ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
}

int financing_slot(const VgmWidget* window) {
  return slot_of_context(context_of_window(Vgm_WindowOf(const_cast<VgmWidget*>(window))));
}

int entry_of_row(const FinancingWindowState& s, int row) { return row - s.leadingEntryShown; }

int last_financing_row(const FinancingWindowState& s, int slot) {
  return slots[slot].data.periodCount() + s.leadingEntryShown;
}

std::string financing_row_label(const FinancingWindowState& s, int row, int slot) {
  if (row < 1 || row > last_financing_row(s, slot)) return {};
  if (row == 1 && s.leadingEntryShown == 1) return text_by_number(textLeadingEntry, interfaceLanguage);
  const auto& periods = slots[slot].data.periods;
  const int entry = entry_of_row(s, row);
  if (entry < 0 || entry >= static_cast<int>(periods.size())) return {};
  std::string text;
  format_month_year(periods[static_cast<std::size_t>(entry)].start, text);
  return text;
}

std::string financing_screen_number(double v) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string text = buffer;
  format_number_text(text, 0);
  return text;
}

void draw_construction_rule(const FinancingWindowState& s, int slot) {
  VgmWidget* grid = s.input.grid;
  const int ruleRow = slots[slot].data.constructionPeriods() + s.leadingEntryShown;
  if (!grid || ruleRow == 0 || Tkit_ListCursorRow(grid) != ruleRow || Tkit_ListCursorColumn(grid) < 0) return;
  VgmRect cell;
  Tkit_ListCellRect(grid, &cell);
  if (!Vgm_BeginDraw(grid, &cell)) return;
  VgmCellFormat format;
  Tkit_ListGetCellFormat(grid, &format);
  const VgmColor ink = Tkit_ListIsCursorSelected(grid) ? format.selectFore : format.fore;
  const int bottom = cell.y + cell.height;
  for (int y : {bottom - 2, bottom - 3}) Vgm_DrawLine(cell.x, y, cell.x + cell.width - 1, y, ink);
  Vgm_EndDraw(grid);
}

void fill_financing_window(VgmWidget* window, const FinancingChildren& c, bool takeRate) {
  FinancingWindowState* s = financing_state(window);
  InputItem* item = financing_item(window);
  if (!s || !item) return;
  const int slot = financing_slot(window);
  ProjectSlot& ps = slots[slot];
  s->leadingEntryShown = ps.data.image.stbEnabled == 1 ? 1 : 0;
  init_financing_data(s->work, slot);
  if (const FinancingData* block = committed_block(item)) {
    std::memcpy(&s->work.image.header, &block->image.header, headerBytes);
    if (takeRate) s->work.image.returnRate = block->image.returnRate;
    const std::size_t n = std::min(block->entries.size(), s->work.entries.size());
    std::copy_n(block->entries.begin(), n, s->work.entries.begin());
  }
  item->workCopy = &s->work;

  VgmWidget* name = Vgm_Child(window, c.name);
  Tkit_EditSetText(name, stored_name(item, slot).c_str());
  if (item->listKind != userNamed) {
    Tkit_EditSetOptions(name, Tkit_EditOptions(name) | editReadOnly);
  } else {
    make_edit_rtl(name);
  }

  VgmWidget* combo = panel_child(window, c, c.currencyCombo);
  Tkit_ComboClear(combo);
  for (int i = 0; i < ps.data.image.currencyCount && i < static_cast<int>(ps.data.currencies.size()); ++i) {
    Tkit_ComboAddItem(combo, ps.data.currencies[static_cast<std::size_t>(i)].image.name, i);
  }
  Tkit_ComboSelect(combo, s->work.image.header.currency);
  style_combo_box(combo);

  const bool foreign = s->work.image.header.currencyColumn != 0;
  Tkit_ButtonSetChecked(panel_child(window, c, c.localButton), foreign ? 0 : 1);
  Tkit_ButtonSetChecked(panel_child(window, c, c.localButton + 1), foreign ? 1 : 0);

  VgmWidget* grid = Vgm_Child(window, c.grid);
  s->input.lastRow = last_financing_row(*s, slot);
  Tkit_ListSetRowCount(grid, std::max(s->input.lastRow, 1));
  Tkit_ListMarkEndCell(grid, s->input.lastColumn, s->input.lastRow, 1);
  align_grid_for_rtl(grid);
  Vgm_SetFocus(grid);
}

void read_financing_widgets(VgmWidget* window, const FinancingChildren& c) {
  FinancingWindowState* s = financing_state(window);
  if (!s) return;
  const int currency = Tkit_ComboSelected(panel_child(window, c, c.currencyCombo));
  if (currency >= 0) s->work.image.header.currency = static_cast<std::uint8_t>(currency);
  s->work.image.header.currencyColumn = Tkit_ButtonChecked(panel_child(window, c, c.localButton)) ? 0 : 1;
}

bool financing_name_changed(VgmWidget* window, const FinancingChildren& c) {
  InputItem* item = financing_item(window);
  if (!item || item->listKind != userNamed) return false;
  return Tkit_EditText(Vgm_Child(window, c.name)) != stored_name(item, financing_slot(window));
}

long financing_name_event(VgmWidget* field, int event, void*) {
  InputItem* item = financing_item(field);
  const int slot = financing_slot(field);
  const bool userName = item && item->listKind == userNamed;
  switch (event) {
    case Ev_Press: return userName ? handle_rtl_edit_event(field) : 0;
    case Ev_FocusLost:
    case Ev_FocusGot: {
      const long result = handle_edit_event(field, event);
      const int on = event == Ev_FocusGot ? allowed : forbidden;
      set_edit_context(fieldText, 0, 0.0, 0, on, on, on, on, slot);
      update_edit_menu(Vgm_WindowOf(field));
      return result;
    }
    case Ev_EditAccepted: return 0;
    default: return handle_edit_event(field, event);
  }
}

bool financing_data_changed(VgmWidget* window, const FinancingChildren& c, bool allZero, bool compareRate) {
  FinancingWindowState* s = financing_state(window);
  const FinancingData* block = committed_block(financing_item(window));
  if (!s) return false;
  if (allZero) return block != nullptr;
  if (!block || block->entries.empty()) return true;
  read_financing_widgets(window, c);
  if (std::memcmp(&s->work.image.header, &block->image.header, headerBytes) != 0) return true;
  if (compareRate && s->work.image.returnRate != block->image.returnRate) return true;
  if (block->entries.size() != s->work.entries.size()) return true;
  return std::memcmp(block->entries.data(), s->work.entries.data(), block->entries.size() * sizeof(FinancingEntry)) !=
         0;
}

void store_financing_window(VgmWidget* window, const FinancingChildren& c, bool allZero, bool takeRate,
                            int keepResults) {
  FinancingWindowState* s = financing_state(window);
  InputItem* item = financing_item(window);
  if (!s || !item) return;
  const int slot = financing_slot(window);
  if (item->listKind == userNamed) {
    const std::string name = Tkit_EditText(Vgm_Child(window, c.name));
    item->nameNumber = store_item_name(item->nameNumber, name.c_str(), slot);
  }
  if (allZero) {
    item->data.reset();
    item->dataState = noData;
  } else {
    auto* block = dynamic_cast<FinancingData*>(item->data.get());
    if (!block) {
      auto made = std::make_unique<FinancingData>();
      init_financing_data(*made, slot);
      made->entries.clear();
      block = made.get();
      item->data = std::move(made);
    }
    read_financing_widgets(window, c);
    std::memcpy(&block->image.header, &s->work.image.header, headerBytes);
    // A new block of a window without a rate keeps the default 0.
    if (takeRate) block->image.returnRate = s->work.image.returnRate;
    block->entries = s->work.entries;
    item->dataState = complete;
  }
  finish_item_store(slot, keepResults);
}
