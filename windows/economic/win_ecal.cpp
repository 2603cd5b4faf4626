// The economic value calculator ("Win1" of "win_ecal", a dialog): builds
// an item's economic unit value from the converted price and two further
// components, each a value times a factor with a traded share. It works
// on a copy of the calling window's record (the item's working copy, which
// begins with the EconItemRecord) and writes the whole record back on OK;
// the caller commits it through its own close protocol.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/commands.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/input_grid_paste.h"
#include "framework/paste_refusals.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_ecal.h"
#include "model/project_slot.h"
#include "model/store/currency_factors.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/number_field.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"
#include "windows/economic/valuation_grid.h"
#include "windows/economic/valuation_record.h"

namespace {

using namespace layout::win_ecal::Win1;
using Values = ValuesPanelChildren;

constexpr int inputKindKey = 3;

struct CalculatorState : PrivateBlock {
  EconItemRecord work{};
  EconItemRecord* caller = nullptr;
  double gridAtOpen[12] = {};
  bool isInput = false;
  InputGrid bar;
};

VgmWidget* values_field(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, ValuesPanel), child); }

void show_values(VgmWidget* window, const EconItemRecord& r) {
  const std::pair<int, double> shown[] = {{Values::FinancialTEd, r.financialValue},
                                          {Values::FactorTEd, r.conversionFactor},
                                          {Values::EconomicTEd, r.economicValue},
                                          {Values::TradedTEd, r.foreignShare}};
  for (const auto& [child, v] : shown) {
    VgmWidget* f = values_field(window, child);
    Tkit_EditSetText(f, field_number_text(v, valuationDecimals, f).c_str());
  }
}

void sum_and_show(VgmWidget* window) {
  CalculatorState* s = recipe_state<CalculatorState>(window);
  sum_valuation_grid(s->work, s->isInput);
  show_values(window, s->work);
  Tkit_ListRedraw(s->bar.grid);
}

std::string heading(const CalculatorState& s, int column, int row) {
  const int text = valuation_grid_heading(s.work.valuationMode, column, row);
  return text != 0 ? text_by_number(text, interfaceTexts) : std::string();
}

// The typed value over the selection's first run: in each component of
// the run (the price, which takes no typing, is no part of it), the value,
// factor and product rows of the run by their linked rule, and the traded
// share when the run reaches it. The bar refuses what the rows do not take
// together.
void commit_run(VgmWidget* window, double v, const SelectedBlock::Run& run) {
  CalculatorState* s = recipe_state<CalculatorState>(window);
  const int lastAmountRow = std::min(run.lastRow, gridProductRow);
  for (int column = run.firstColumn; column <= std::min(run.lastColumn, gridLastColumn); ++column) {
    if (run.firstRow <= lastAmountRow) apply_typed_to_column(s->work, column, run.firstRow, lastAmountRow, v);
    if (run.lastRow >= gridShareRow) apply_typed_to_column(s->work, column, gridShareRow, gridShareRow, v);
  }
  sum_and_show(window);
}

long grid_event(VgmWidget* grid, int event, void* data) {
  CalculatorState* s = recipe_state<CalculatorState>(grid);
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  // Component 1 is the price: no editing starts on it.
  if ((event == Ev_ItemActivated || event == Ev_ItemActivated2) && Tkit_ListCursorColumn(grid) == gridPriceColumn &&
      Tkit_ListCursorRow(grid) > 0) {
    return 0;
  }
  return handle_input_grid_event(s->bar, event, data);
}

long recompute_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event == Ev_ButtonPressed && recipe_state<CalculatorState>(button)) sum_and_show(Vgm_WindowOf(button));
  return result;
}

constexpr InputGridChildren gridChildren = {ValueLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut};

void set_callbacks(VgmWidget* window) {
  set_input_grid_callbacks<CalculatorState, &CalculatorState::bar>(window, gridChildren, grid_event);
  Res_SetCallback(Vgm_Child(window, RecomputeBut), recompute_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  CalculatorState* s = recipe_state<CalculatorState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  const int slot = slot_of(window);
  s->caller = static_cast<EconItemRecord*>(item->workCopy);
  s->isInput = item->key[0] == inputKindKey;
  if (s->caller) s->work = *s->caller;
  if (s->work.flag212 != 0)
    rebuild_valuation_grid(s->work, s->isInput, currency_rate_ratio(s->work.unitCurrency, slot));
  std::copy(std::begin(s->work.calculatorRows), std::end(s->work.calculatorRows), s->gridAtOpen);
  show_values(window, s->work);
  const auto& currencies = slots[slot].data.currencies;
  const char* code = currencies.empty() ? "" : currencies[0].image.code;
  Tkit_StaticSetText(values_field(window, Values::FinancialCodeStatic), code);
  Tkit_StaticSetText(values_field(window, Values::EconomicCodeStatic), code);

  InputGrid& g = s->bar;
  find_input_grid_widgets(g, window, gridChildren, slot);
  g.allowed = allowedUnsigned;
  // A share of a component's value, factor or share means nothing here:
  // Copy a share is not offered (its copy would be empty).
  g.editPermissions = editAllButShare;
  g.lineDecimals = inputLineDecimals;
  g.lastRow = gridShareRow;
  g.lastColumn = gridLastColumn;
  g.value = [s](int column, int row) -> double* {
    if (column < 1 || column > gridLastColumn || row < 1 || row > gridShareRow) return nullptr;
    return &grid_cell(s->work, row, column);
  };
  g.heading = [s](int column, int row) { return heading(*s, column, row); };
  g.commitRun = [window](double v, const SelectedBlock::Run& run, const SelectedBlock&) { commit_run(window, v, run); };
  // The value, the factor and their product: one number over all three is
  // only 0.
  g.tripleRow = gridValueRow;
  // The price is worked out from the item's own; it takes no typing.
  g.workedOut = [](int column, int) { return column == gridPriceColumn; };
  // A component's traded share is a share of it: from 0 to 100, named by
  // its row.
  g.cellRule = [](int, int row) { return row == gridShareRow ? percentage_rule(0.0, fullShare) : amount_rule(); };
  g.cellName = [s](int column, int row) {
    return heading(*s, row == gridShareRow ? 0 : column, row == gridShareRow ? row : 0);
  };
  show_input_grid(g, gridShareRow);
  Vgm_SetVisible(Vgm_Child(window, RecomputeBut), 0);
  Tkit_EditSetText(Vgm_Child(window, NameTEd), item_name(item->nameNumber, item->listKind, interfaceTexts, slot));
  Vgm_SetFocus(g.grid);
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  CalculatorState* s = recipe_state<CalculatorState>(window);
  *keepResults = 0;
  return s && std::memcmp(s->work.calculatorRows, s->gridAtOpen, sizeof s->gridAtOpen) != 0 ? 1 : 0;
}

// The grid as stored is what the next opening shows; a hand-built factor
// or share is no longer recomputed from the price.
void store(VgmWidget* window, int) {
  CalculatorState* s = recipe_state<CalculatorState>(window);
  if (!s || !s->caller) return;
  s->work.flag212 = 0;
  if (s->work.conversionFactor != s->caller->conversionFactor || s->work.foreignShare != s->caller->foreignShare) {
    s->work.recompute = 0;
  }
  *s->caller = s->work;
}

constexpr ChildText texts[] = {
    {NameTEd, 146},
    {Values::FinancialTEd, 861, ValuesPanel},
    {Values::FactorTEd, 862, ValuesPanel},
    {Values::EconomicTEd, 863, ValuesPanel},
    {Values::TradedTEd, 864, ValuesPanel},
};

const WindowRecipe recipe = editing_recipe<CalculatorState>({.module = "win_ecal",
                                                             .kind = WindowKind::economicValueCalculator,
                                                             .modal = true,
                                                             .title = 850,
                                                             .texts = texts,
                                                             .focus = {ValueLBox}},
                                                            {is_modified, store, set_callbacks, fill});

// ---- the clipboard ------------------------------------------------------------------------

void copy(VgmWidget* window, char* buffer, int mode) {
  CalculatorState* s = recipe_state<CalculatorState>(window);
  if (!buffer) return;
  buffer[0] = '\0';
  if (!s || mode == clipboardCopyShare) return;
  copy_grid_selection(s->bar, buffer, clipboardCopy);
  if (mode != clipboardCut) return;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(s->bar.grid, &c0, &c1, &r0, &r1)) return;
  cut_valuation_block(s->work, c0, c1, r0, r1);
  sum_and_show(window);
}

void paste(VgmWidget* window, const char* text) {
  CalculatorState* s = recipe_state<CalculatorState>(window);
  if (!s || !text) return;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(s->bar.grid, &c0, &c1, &r0, &r1)) return;
  const EditContext& ec = slots[s->bar.slot].editContext;
  if (ec.pasteOption) {
    c1 = gridLastColumn;
    r1 = gridShareRow;
  }
  c1 = std::min(c1, gridLastColumn);
  r1 = std::min(r1, gridShareRow);
  PasteRefusals refusals;
  for (int column = std::max(c0, 2); column <= c1; ++column) {
    bool read[5] = {};
    double values[5] = {};
    bool any = false;
    for (int row = std::max(r0, 1); row <= r1; ++row) {
      double v = 0.0;
      if (!take_pasted_number(s->bar, refusals, text, row - r0, column - c0, column, row, ec.pastePercent, &v))
        continue;
      read[row] = true;
      values[row] = v;
      any = true;
    }
    if (any) paste_valuation_column(s->work, column, r0, r1, read, values, ec.pastePercent);
  }
  sum_and_show(window);
  refusals.tell();
}

}  // namespace

extern const WindowModule valueCalculatorWindow = {
    .recipe = &recipe,
    .measureSelection = measure_input_grid<CalculatorState, &CalculatorState::bar>,
    .copySelection = copy,
    .pasteSelection = paste};
