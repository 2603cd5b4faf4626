// The taxes window ("Win1" of "win_taxes"): the project's profit tax as a
// grid of production years against the fixed tax amount and the rates of up
// to ten brackets, in the currency chosen here. The brackets' lower limits
// and the holiday and loss carry-forward years have dialogs of their own
// (Win2, Win3) on the same working copy. A rate is a share of the profit,
// from 0 to 100 %, and a typed one out of range is refused with a word;
// fixed amounts may be negative. The block is kept once it exists, even
// all zero. The two economic tax rates of the block belong to the economic
// tax dialog: this window neither compares nor stores them, so a rate set
// there while this window is open stays.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/input_grid_paste.h"
#include "framework/item_store.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_taxes.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/currency_choice.h"
#include "windows/common/item_block.h"
#include "windows/common/item_name_field.h"
#include "windows/common/number_field.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/production_year_label.h"
#include "windows/finance/tax_work_copy.h"

namespace {

using namespace layout::win_taxes::Win1;
using Panel = CurrencyPanelChildren;

constexpr InputGridChildren gridChildren = {TaxLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut};
constexpr int textTitle = 710;
constexpr int textBrackets = 711;
constexpr int textYears = 712;
constexpr int columnFixed = 1;
constexpr int firstBracketColumn = 2;
constexpr double highestRate = 100.0;
constexpr std::size_t headerBytes = sizeof(ItemDataHeader);

struct TaxesState : PrivateBlock {
  TaxWorkCopy work;
  InputGrid bar;
  int holidayFormat = 0;
};

InputItem* item_of(const VgmWidget* widget) {
  return static_cast<InputItem*>(object_of_context(context_of_window(Vgm_WindowOf(const_cast<VgmWidget*>(widget)))));
}
const TaxData* committed(const InputItem* item) {
  return item ? dynamic_cast<const TaxData*>(item->data.get()) : nullptr;
}
VgmWidget* panel_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, CurrencyPanel), child); }

bool is_rate_column(int column) { return column >= firstBracketColumn; }

// A bracket column takes a rate from 0 to 100 %; a fixed amount any number.
EntryRule tax_cell_rule(int column) {
  return is_rate_column(column) ? percentage_rule(0.0, highestRate) : number_rule();
}
// A column's name in a message: the rate or the fixed amount.
std::string tax_column_name(int column) {
  return text_by_number(is_rate_column(column) ? text_number::taxRateHeading : text_number::fixedAmountHeading,
                        interfaceTexts);
}

double* tax_value(TaxWorkCopy& w, int column, int row) {
  if (row < 1 || row > w.yearRows || column < columnFixed || column > w.lastColumn) return nullptr;
  const std::size_t year = static_cast<std::size_t>(row - 1);
  std::vector<double>& values = column == columnFixed
                                    ? w.data.yearValues
                                    : w.data.lineValues[static_cast<std::size_t>(column - firstBracketColumn)];
  return year < values.size() ? &values[year] : nullptr;
}

std::string heading(const TaxWorkCopy& w, int column, int row, int slot) {
  if (row == 0) {
    if (column == columnFixed) return text_by_number(text_number::fixedAmountHeading, interfaceTexts);
    if (column < firstBracketColumn || column > w.lastColumn) return {};
    return "> " + field_number_text(tax_bracket_limit(w.data, column - firstBracketColumn), 2) + "\n" +
           text_by_number(text_number::taxRateHeading, interfaceTexts);
  }
  return row <= w.yearRows ? production_year_label(row, slot) : std::string();
}

// The holiday years' rows of the bracket columns are marked; the fixed
// amounts stay due in a holiday.
void mark_holiday_cells(TaxesState& s) {
  VgmWidget* grid = s.bar.grid;
  if (s.holidayFormat) Tkit_ListDropFormat(grid, s.holidayFormat);
  s.holidayFormat = 0;
  const int holidays = std::min<int>(s.work.data.image.flagA, s.work.yearRows);
  if (holidays <= 0) return;
  VgmCellFormat format;
  format.set = VgmCellFormat::Fore | VgmCellFormat::Back;
  format.fore = Vgm_Color("Color9");
  format.back = Vgm_Color("Color6");
  s.holidayFormat = Tkit_ListSetRangeFormat(grid, firstBracketColumn, s.work.lastColumn, 1, holidays, format);
}

void set_grid_size(TaxesState& s) {
  VgmWidget* grid = s.bar.grid;
  Tkit_ListMarkEndCell(grid, s.bar.lastColumn, s.bar.lastRow, 0);
  Tkit_ListResetArea(grid);
  s.work.lastColumn = s.work.data.image.lineCount + 1;
  s.bar.lastColumn = s.work.lastColumn;
  s.bar.lastRow = s.work.yearRows;
  Tkit_ListSetRowCount(grid, std::max(s.work.yearRows, 1));
  Tkit_ListMarkEndCell(grid, s.bar.lastColumn, s.bar.lastRow, 1);
  mark_holiday_cells(s);
  Tkit_ListRedraw(grid);
}

// The typed value over the selection's first run: from the first selected
// cell rightwards and down while the cells are selected. The bar has asked
// each cell of the run by its column's rule: a value that is no rate over
// a rate is refused for the whole run.
void fill_tax_selection(TaxesState& s, double v, const SelectedBlock::Run& run) {
  VgmWidget* grid = s.bar.grid;
  for (int row = run.firstRow; row <= std::min(run.lastRow, std::max(s.work.yearRows, run.firstRow)); ++row) {
    for (int c = run.firstColumn; c <= std::min(run.lastColumn, s.work.lastColumn); ++c) {
      if (double* target = tax_value(s.work, c, row)) update_cell_value(grid, c, row, target, v);
    }
  }
}

// ---- widgets --------------------------------------------------------------------------------

// The brackets' and the years' buttons open their dialogs on the working
// copy; the grid then follows what they changed. While a refused rate
// stands in the input line, its message comes again instead, as at OK.
long dialog_button_event(VgmWidget* button, int event, void* data) {
  TaxesState* s = recipe_state<TaxesState>(button);
  if (event != Ev_ButtonPressed || !s) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  if (hold_for_refused_entry(window)) return 0;
  const bool brackets = button == Vgm_Child(window, BracketsBut);
  open_window(brackets ? WindowKind::taxBrackets : WindowKind::taxYears, item_of(window), slot_of(window));
  if (recipe_state<TaxesState>(window) != s) return 0;  // the window went while the dialog ran
  set_grid_size(*s);
  Vgm_SetFocus(s->bar.grid);
  return 0;
}

long name_event(VgmWidget* field, int event, void*) {
  const InputItem* item = item_of(field);
  if (event == Ev_Press) return item && item->listKind == userNamedItem ? handle_rtl_edit_event(field) : 0;
  if (event == Ev_EditAccepted) return 0;
  return handle_edit_event(field, event);
}

// ---- the recipe's hooks ---------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, NameTEd), name_event);
  set_input_grid_callbacks<TaxesState, &TaxesState::bar>(window, gridChildren);
  for (int b : {BracketsBut, YearsBut}) Res_SetCallback(Vgm_Child(window, b), dialog_button_event);
  Res_SetCallback(panel_child(window, Panel::CurrencyCBox), currency_combo_event);
}

void fill_work_copy(TaxWorkCopy& w, const InputItem* item, int slot) {
  TaxData& d = w.data;
  w.yearRows = slots[slot].data.productionYears();
  init_tax_data(d, slot);
  for (int b = 0; b < maxTaxBrackets; ++b) init_year_values(d, b, slot);
  if (const TaxData* block = committed(item)) {
    std::memcpy(&d.image.header, &block->image.header, headerBytes);
    d.image.lineCount = std::clamp<std::uint8_t>(block->image.lineCount, 1, maxTaxBrackets);
    for (int b = 0; b < maxTaxBrackets; ++b) {
      set_tax_bracket_limit(d, b, tax_bracket_limit(*block, b));
      const std::vector<double>& rates = block->lineValues[static_cast<std::size_t>(b)];
      std::vector<double>& to = d.lineValues[static_cast<std::size_t>(b)];
      std::copy_n(rates.begin(), std::min(rates.size(), to.size()), to.begin());
    }
    std::copy_n(block->yearValues.begin(), std::min(block->yearValues.size(), d.yearValues.size()),
                d.yearValues.begin());
    d.image.flagA = block->image.flagA;
    d.image.flagB = block->image.flagB;
    d.image.flagC = block->image.flagC;
    d.image.taxPercent = block->image.taxPercent;
    d.image.valueD = block->image.valueD;
  }
  w.lastColumn = d.image.lineCount + 1;
}

void fill(VgmWidget* window, const WindowRequest& request) {
  TaxesState* s = recipe_state<TaxesState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  const int slot = slot_of(window);
  fill_work_copy(s->work, item, slot);
  item->workCopy = &s->work;

  fill_item_name_field(Vgm_Child(window, NameTEd), item, slot);
  list_project_currencies(panel_child(window, Panel::CurrencyCBox), slot, s->work.data.image.header.currency);
  Tkit_ButtonSetChecked(panel_child(window, Panel::LocalRBut), 1);
  Vgm_Enable(panel_child(window, Panel::ForeignRBut), 0);

  InputGrid& g = s->bar;
  find_input_grid_widgets(g, window, gridChildren, slot);
  g.allowed = allowedSigned;
  g.lineDecimals = inputLineDecimals;
  g.value = [s](int column, int row) { return tax_value(s->work, column, row); };
  g.heading = [s, slot](int column, int row) { return heading(s->work, column, row, slot); };
  g.commitRun = [s](double v, const SelectedBlock::Run& run, const SelectedBlock&) { fill_tax_selection(*s, v, run); };
  // Each cell by its column's rule: a rate takes 0 to 100 %, a fixed
  // amount any number.
  g.cellRule = [](int column, int) { return tax_cell_rule(column); };
  g.cellName = [](int column, int) { return tax_column_name(column); };
  Vgm_SetVisible(g.acceptButton, 0);
  Vgm_SetVisible(g.cancelButton, 0);
  set_grid_size(*s);
  align_grid_for_rtl(g.grid);
  Vgm_SetFocus(g.grid);
}

void read_currency(VgmWidget* window, TaxWorkCopy& w) {
  read_currency_choice(panel_child(window, Panel::CurrencyCBox), &w.data.image.header.currency);
}

bool all_zero(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return x == 0.0; });
}

// A working array against a committed one, value by value: a missing
// value is 0, so that zeros and no array are the same data.
bool array_changed(const std::vector<double>& work, const std::vector<double>& stored) {
  for (std::size_t i = 0; i < std::max(work.size(), stored.size()); ++i) {
    if ((i < work.size() ? work[i] : 0.0) != (i < stored.size() ? stored[i] : 0.0)) return true;
  }
  return false;
}

bool data_changed(const TaxWorkCopy& w, const TaxData* block) {
  const TaxData& d = w.data;
  const int count = d.image.lineCount;
  if (!block) {
    for (int b = 0; b < count; ++b) {
      if (!all_zero(d.lineValues[static_cast<std::size_t>(b)])) return true;
    }
    return !all_zero(d.yearValues) || d.image.flagA != 0 || d.image.flagC != 0;
  }
  if (std::memcmp(&d.image.header, &block->image.header, headerBytes) != 0) return true;
  if (count != block->image.lineCount) return true;
  for (int b = 0; b < count; ++b) {
    if (tax_bracket_limit(d, b) != tax_bracket_limit(*block, b)) return true;
    if (array_changed(d.lineValues[static_cast<std::size_t>(b)], block->lineValues[static_cast<std::size_t>(b)])) {
      return true;
    }
  }
  return array_changed(d.yearValues, block->yearValues) || d.image.flagA != block->image.flagA ||
         d.image.flagC != block->image.flagC;
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  TaxesState* s = recipe_state<TaxesState>(window);
  if (!s) return 0;
  read_currency(window, s->work);
  *keepResults = 0;
  return data_changed(s->work, committed(item_of(window))) ? 1 : 0;
}

void store(VgmWidget* window, int) {
  TaxesState* s = recipe_state<TaxesState>(window);
  InputItem* item = item_of(window);
  if (!s || !item) return;
  const int slot = slot_of(window);
  store_item_name_field(Vgm_Child(window, NameTEd), item, slot);
  TaxData* block = &block_for_store<TaxData>(*item, [slot](TaxData& made) {
    init_tax_data(made, slot);
    for (int b = 0; b < maxTaxBrackets; ++b) init_year_values(made, b, slot);
  });
  TaxData& d = s->work.data;
  read_currency(window, s->work);
  std::memcpy(&block->image.header, &d.image.header, headerBytes);
  block->image.lineCount = d.image.lineCount;
  for (int b = 0; b < maxTaxBrackets; ++b) {
    const auto i = static_cast<std::size_t>(b);
    const bool used = b < d.image.lineCount;
    set_tax_bracket_limit(*block, b, used ? tax_bracket_limit(d, b) : 0.0);
    block->image.lines[b].values = 0;
    if (used && !all_zero(d.lineValues[i])) {
      block->lineValues[i] = d.lineValues[i];
    } else {
      block->lineValues[i].clear();
    }
  }
  if (all_zero(d.yearValues)) {
    block->yearValues.clear();
  } else {
    block->yearValues = d.yearValues;
  }
  block->image.flagA = d.image.flagA;
  block->image.flagB = d.image.flagB;
  block->image.flagC = d.image.flagC;
  item->dataState = itemComplete;
  finish_item_store(slot);
}

constexpr ChildText texts[] = {
    {NameTEd, 146},
    {Panel::CurrencyStatic, 105, CurrencyPanel},
    {Panel::LocalRBut, 110, CurrencyPanel},
    {Panel::ForeignRBut, 111, CurrencyPanel},
    {BracketsBut, textBrackets},
    {YearsBut, textYears},
};

const WindowRecipe recipe =
    editing_recipe<TaxesState>({.module = "win_taxes", .kind = WindowKind::taxes, .title = textTitle, .texts = texts},
                               {is_modified, store, set_callbacks, fill});

// ---- the clipboard --------------------------------------------------------------------------

constexpr auto measure = measure_input_grid<TaxesState, &TaxesState::bar>;
// A cut leaves zeros, a share the rest: neither turns a rate negative.
constexpr auto copy = copy_input_grid<TaxesState, &TaxesState::bar>;

void paste(VgmWidget* window, const char* text) {
  if (TaxesState* s = recipe_state<TaxesState>(window))
    paste_at_selection(s->bar, text, tax_cell_rule, tax_column_name);
}

}  // namespace

extern const WindowModule taxesWindow = {
    .recipe = &recipe, .measureSelection = measure, .copySelection = copy, .pasteSelection = paste};
