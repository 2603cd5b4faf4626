// The parts the allowances and the depreciation adjustments windows share.
#include "windows/finance/year_pair_window.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "model/clipboard_text.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/clipboard_number.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

constexpr int interfaceLanguage = 0;
constexpr int userNamed = 0;
constexpr int editReadOnly = 2;
constexpr int lineDecimals = 4;
constexpr int cellLimit = 400;
constexpr int lastColumn = 2;
constexpr int fieldText = 0;
constexpr int allowed = 1;
constexpr int forbidden = 0;
constexpr int noData = 1;
constexpr int complete = 0;
constexpr std::size_t headerBytes = sizeof(ItemDataHeader);

const YearPairData* committed(const InputItem* item) {
  return item ? dynamic_cast<const YearPairData*>(item->data.get()) : nullptr;
}

double* pair_value(YearPairState& s, int column, int row) {
  if (row < 1 || row > s.yearRows || column < 1 || column > lastColumn) return nullptr;
  std::vector<double>& values = column == 1 ? s.work.firstRow : s.work.secondRow;
  const auto i = static_cast<std::size_t>(row - 1);
  return i < values.size() ? &values[i] : nullptr;
}

bool all_zero(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return x == 0.0; });
}

// The typed value over the block from the first selected cell: column 2
// too when it is selected in the first row, down while the first column
// stays selected. Any sign.
void fill_year_pair_selection(YearPairState& s, double v) {
  VgmWidget* grid = s.input.grid;
  if (!find_selected_cell(grid)) return;
  const int c0 = std::clamp(Tkit_ListCursorColumn(grid), 1, lastColumn);
  int row = std::max(Tkit_ListCursorRow(grid), 1);
  const int c1 = Tkit_ListIsSelected(grid, lastColumn, row) ? lastColumn : c0;
  for (;;) {
    for (int c = c0; c <= c1; ++c) {
      if (double* target = pair_value(s, c, row)) update_cell_value(grid, c, row, target, v);
    }
    if (row >= s.yearRows || !Tkit_ListIsSelected(grid, c0, row + 1)) break;
    ++row;
  }
}

long grid_event(VgmWidget* grid, int event, void* data) {
  YearPairState* s = year_pair_state(grid);
  return s ? handle_input_grid_event(s->input, event, data) : Tkit_ListDefaultEvent(grid, event, data);
}

long input_line_event(VgmWidget* line, int event, void* data) {
  YearPairState* s = year_pair_state(line);
  return s ? handle_input_line_event(s->input, event, data) : handle_edit_event(line, event);
}

long mini_button_event(VgmWidget* button, int event, void* data) {
  YearPairState* s = year_pair_state(button);
  if (event == Ev_ButtonPressed && s && handle_mini_button(s->input, button)) return 0;
  return Vgm_DefaultHandler(button, event, data);
}

long name_event(VgmWidget* field, int event, void*) {
  const InputItem* item = year_pair_item(field);
  const int slot = year_pair_slot(field);
  switch (event) {
    case Ev_Press: return item && item->listKind == userNamed ? handle_rtl_edit_event(field) : 0;
    case Ev_FocusGot:
    case Ev_FocusLost: {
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

long currency_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

VgmWidget* panel_child(VgmWidget* window, const YearPairChildren& c, int child) {
  return Vgm_Child(Vgm_Child(window, c.panel), child);
}

void read_currency(VgmWidget* window, const YearPairChildren& c, YearPairState& s) {
  const int currency = Tkit_ComboSelected(panel_child(window, c, c.currencyCombo));
  if (currency >= 0) s.work.image.header.currency = static_cast<std::uint8_t>(currency);
}

std::string stored_name(const InputItem* item, int slot) {
  return item_name(item->nameNumber, item->listKind, interfaceLanguage, slot);
}

// The rows the window shows against the stored ones: a stored row may be
// missing (no row is a row of zeros) or longer (a file holds a value per
// production period), and only the years shown are compared.
bool row_changed(const std::vector<double>& work, const std::vector<double>& stored) {
  for (std::size_t i = 0; i < work.size(); ++i) {
    if (work[i] != (i < stored.size() ? stored[i] : 0.0)) return true;
  }
  return false;
}

}  // namespace

YearPairState* year_pair_state(const VgmWidget* widget) {
  return widget ? recipe_block<YearPairState>(Vgm_WindowOf(const_cast<VgmWidget*>(widget))) : nullptr;
}
InputItem* year_pair_item(const VgmWidget* widget) {
  return static_cast<InputItem*>(object_of_context(context_of_window(Vgm_WindowOf(const_cast<VgmWidget*>(widget)))));
}
int year_pair_slot(const VgmWidget* widget) {
  return slot_of_context(context_of_window(Vgm_WindowOf(const_cast<VgmWidget*>(widget))));
}

std::string production_year_label(int row, int slot) {
  const PackedDate start = slots[slot].data.horizon().productionStart;
  PackedDate date = start;
  if (row > 1) date = add_months_to_date(add_months_to_date(start, row - 1, 0, 1, 1, slot), 0, 1, 0, 0, slot);
  std::string text;
  format_month_year(date, text);
  return text;
}

void set_year_pair_callbacks(VgmWidget* window, const YearPairChildren& c) {
  Res_SetCallback(Vgm_Child(window, c.name), name_event);
  Res_SetCallback(Vgm_Child(window, c.grid), grid_event);
  Res_SetCallback(Vgm_Child(window, c.inputLine), input_line_event);
  for (int b : {c.cancelButton, c.calculatorButton, c.acceptButton}) {
    Res_SetCallback(Vgm_Child(window, b), mini_button_event);
  }
  Res_SetCallback(panel_child(window, c, c.currencyCombo), currency_event);
}

void fill_year_pair_window(VgmWidget* window, const YearPairChildren& c, const YearPairKind& kind, void* object) {
  YearPairState* s = year_pair_state(window);
  auto* item = static_cast<InputItem*>(object);
  if (!s || !item) return;
  const int slot = year_pair_slot(window);
  ProjectSlot& ps = slots[slot];
  s->yearRows = ps.data.productionYears();
  if (kind.costCentre) {
    init_dadj_data(s->work, slot);
  } else {
    init_allo_data(s->work, slot);
  }
  if (const YearPairData* block = committed(item)) {
    std::memcpy(&s->work.image.header, &block->image.header, headerBytes);
    s->work.costCentreItem = block->costCentreItem;
    for (auto [from, to] : {std::pair{&block->firstRow, &s->work.firstRow}, {&block->secondRow, &s->work.secondRow}}) {
      std::copy_n(from->begin(), std::min(from->size(), to->size()), to->begin());
    }
  }
  item->workCopy = &s->work;

  VgmWidget* name = Vgm_Child(window, c.name);
  Tkit_EditSetText(name, stored_name(item, slot).c_str());
  if (item->listKind != userNamed) Tkit_EditSetOptions(name, Tkit_EditOptions(name) | editReadOnly);

  VgmWidget* combo = panel_child(window, c, c.currencyCombo);
  Tkit_ComboClear(combo);
  for (int i = 0; i < ps.data.image.currencyCount && i < static_cast<int>(ps.data.currencies.size()); ++i) {
    Tkit_ComboAddItem(combo, ps.data.currencies[static_cast<std::size_t>(i)].image.name, i);
  }
  Tkit_ComboSelect(combo, s->work.image.header.currency);
  style_combo_box(combo);
  VgmWidget* local = panel_child(window, c, c.localButton);
  if (kind.localChosen) {
    Tkit_ButtonSetChecked(local, 1);
  } else {
    Vgm_Enable(local, 0);
  }
  Vgm_Enable(panel_child(window, c, c.foreignButton), 0);

  InputGrid& g = s->input;
  g.grid = Vgm_Child(window, c.grid);
  g.inputLine = Vgm_Child(window, c.inputLine);
  g.acceptButton = Vgm_Child(window, c.acceptButton);
  g.cancelButton = Vgm_Child(window, c.cancelButton);
  g.calculatorButton = Vgm_Child(window, c.calculatorButton);
  g.slot = slot;
  g.allowed = allowedSigned;
  g.lineDecimals = lineDecimals;
  g.lastColumn = lastColumn;
  g.lastRow = s->yearRows;
  g.value = [s](int column, int row) { return pair_value(*s, column, row); };
  const int headings[] = {kind.firstHeading, kind.secondHeading};
  g.heading = [slot, headings](int column, int row) -> std::string {
    if (row == 0) return column >= 1 && column <= lastColumn ? text_by_number(headings[column - 1], 0) : "";
    return production_year_label(row, slot);
  };
  g.commitTyped = [s](double v) { fill_year_pair_selection(*s, v); };
  Vgm_SetVisible(g.acceptButton, 0);
  Vgm_SetVisible(g.cancelButton, 0);
  Tkit_ListSetRowCount(g.grid, std::max(s->yearRows, 1));
  Tkit_ListMarkEndCell(g.grid, lastColumn, s->yearRows, 1);
  align_grid_for_rtl(g.grid);
  Vgm_SetFocus(g.grid);
}

int year_pair_modified(VgmWidget* window, const YearPairChildren& c, const YearPairKind& kind, int* keepResults) {
  YearPairState* s = year_pair_state(window);
  InputItem* item = year_pair_item(window);
  if (!s || !item) return 0;
  read_currency(window, c, *s);
  const YearPairData* block = committed(item);
  bool dataChanged = false;
  if (all_zero(s->work.firstRow) && all_zero(s->work.secondRow)) {
    // A stored block of zeros holds no data either.
    dataChanged = block != nullptr &&
                  (row_changed(s->work.firstRow, block->firstRow) || row_changed(s->work.secondRow, block->secondRow));
  } else {
    dataChanged = !block || std::memcmp(&s->work.image.header, &block->image.header, headerBytes) != 0 ||
                  s->work.costCentreItem != block->costCentreItem || row_changed(s->work.firstRow, block->firstRow) ||
                  row_changed(s->work.secondRow, block->secondRow);
  }
  const bool nameChanged = kind.compareName && item->listKind == userNamed &&
                           Tkit_EditText(Vgm_Child(window, c.name)) != stored_name(item, year_pair_slot(window));
  *keepResults = kind.keepResults && !dataChanged ? 1 : 0;
  return dataChanged || nameChanged ? 1 : 0;
}

void store_year_pair(VgmWidget* window, const YearPairChildren& c, const YearPairKind& kind, int keepResults) {
  YearPairState* s = year_pair_state(window);
  InputItem* item = year_pair_item(window);
  if (!s || !item) return;
  const int slot = year_pair_slot(window);
  if (item->listKind == userNamed) {
    const std::string name = Tkit_EditText(Vgm_Child(window, c.name));
    item->nameNumber = store_item_name(item->nameNumber, name.c_str(), slot);
  }
  item->dataState = complete;
  if (all_zero(s->work.firstRow) && all_zero(s->work.secondRow)) {
    item->data.reset();
    item->dataState = noData;
  } else {
    auto* block = dynamic_cast<YearPairData*>(item->data.get());
    if (!block) {
      auto made = std::make_unique<YearPairData>();
      if (kind.costCentre) {
        init_dadj_data(*made, slot);
      } else {
        init_allo_data(*made, slot);
      }
      block = made.get();
      item->data = std::move(made);
    }
    read_currency(window, c, *s);
    std::memcpy(&block->image.header, &s->work.image.header, headerBytes);
    block->costCentreItem = s->work.costCentreItem;
    block->firstRow = all_zero(s->work.firstRow) ? std::vector<double>{} : s->work.firstRow;
    block->secondRow = all_zero(s->work.secondRow) ? std::vector<double>{} : s->work.secondRow;
  }
  finish_item_store(slot, kind.keepResults ? keepResults : 0);
}

long measure_year_pair_selection(VgmWidget* window) {
  YearPairState* s = year_pair_state(window);
  return s ? measure_grid_selection(s->input) : 0;
}

void copy_year_pair_selection(VgmWidget* window, char* text, int mode) {
  if (YearPairState* s = year_pair_state(window)) copy_grid_selection(s->input, text, mode);
}

void paste_year_pair_selection(VgmWidget* window, const char* text) {
  YearPairState* s = year_pair_state(window);
  if (!s || !text || !*text) return;
  VgmWidget* grid = s->input.grid;
  EditContext& ec = slots[year_pair_slot(window)].editContext;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(grid, &c0, &c1, &r0, &r1)) {
    c0 = ec.gridSelection[0];
    c1 = ec.gridSelection[1];
    r0 = ec.gridSelection[2];
    r1 = ec.gridSelection[3];
  }
  if (ec.pasteOption) {
    c1 = lastColumn;
    r1 = s->yearRows;
  }
  c1 = std::min(c1, lastColumn);
  r1 = std::min(r1, s->yearRows);
  std::string cell(cellLimit, '\0');
  for (int row = std::max(r0, 1); row <= r1; ++row) {
    for (int column = std::max(c0, 1); column <= c1; ++column) {
      if (!get_clipboard_cell(text, row - r0, column - c0, cell.data(), cellLimit)) continue;
      double v = 0.0;
      if (!parse_clipboard_number(cell.data(), &v)) continue;
      if (double* target = pair_value(*s, column, row))
        update_cell_value(grid, column, row, target, v * ec.pastePercent / 100.0);
    }
  }
}
