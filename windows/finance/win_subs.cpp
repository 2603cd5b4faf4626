// The subsidies window ("Win1" of "win_subs"): one subsidy's currency, its
// local or foreign column and its amount per planning period. It edits the
// same block as the equity window but only the amount paid in, which may
// be negative (a subsidy paid back).
#include <string>

#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_subs.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/financing_window.h"

namespace {

using namespace layout::win_subs::Win1;
using Panel = CurrencyPanelChildren;

constexpr FinancingChildren children = {NameTEd, CurrencyPanel, Panel::CurrencyCBox, Panel::LocalRBut, SubsLBox};

constexpr int columnAmount = 1;
constexpr int headingAmount = 662;
constexpr int lineDecimals = 4;

double* subsidy_value(FinancingWindowState& s, int column, int row) {
  const int entry = entry_of_row(s, row);
  if (column != columnAmount || entry < 0 || entry >= static_cast<int>(s.work.entries.size())) return nullptr;
  return &s.work.entries[static_cast<std::size_t>(entry)].paidIn;
}

long grid_event(VgmWidget* grid, int event, void* data) {
  FinancingWindowState* s = financing_state(grid);
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  const long result = handle_input_grid_event(s->input, event, data);
  if (event == Ev_DrawCell) draw_construction_rule(*s, financing_slot(grid));
  return result;
}

long input_line_event(VgmWidget* line, int event, void* data) {
  FinancingWindowState* s = financing_state(line);
  return s ? handle_input_line_event(s->input, event, data) : handle_edit_event(line, event);
}

long mini_button_event(VgmWidget* button, int event, void* data) {
  FinancingWindowState* s = financing_state(button);
  if (event == Ev_ButtonPressed && s && handle_mini_button(s->input, button)) return 0;
  return Vgm_DefaultHandler(button, event, data);
}

long currency_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

// Entry 0 counts only when it is shown: a hidden leading amount is dropped
// with the block.
bool all_zero(const FinancingWindowState& s) {
  for (std::size_t e = static_cast<std::size_t>(s.leadingEntryShown == 1 ? 0 : 1); e < s.work.entries.size(); ++e) {
    if (s.work.entries[e].paidIn != 0.0) return false;
  }
  return true;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, NameTEd), financing_name_event);
  Res_SetCallback(Vgm_Child(window, SubsLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, InputTEd), input_line_event);
  for (int b : {CancelIBut, CalcIBut, AcceptIBut}) Res_SetCallback(Vgm_Child(window, b), mini_button_event);
  Res_SetCallback(Vgm_Child(Vgm_Child(window, CurrencyPanel), Panel::CurrencyCBox), currency_event);
}

void fill(VgmWidget* window, const WindowRequest&) {
  FinancingWindowState* s = financing_state(window);
  if (!s) return;
  const int slot = financing_slot(window);
  s->subsidy = true;
  InputGrid& g = s->input;
  g.grid = Vgm_Child(window, SubsLBox);
  g.inputLine = Vgm_Child(window, InputTEd);
  g.acceptButton = Vgm_Child(window, AcceptIBut);
  g.cancelButton = Vgm_Child(window, CancelIBut);
  g.calculatorButton = Vgm_Child(window, CalcIBut);
  g.slot = slot;
  g.allowed = allowedSigned;
  g.lineDecimals = lineDecimals;
  g.lastColumn = columnAmount;
  g.value = [s](int column, int row) { return subsidy_value(*s, column, row); };
  g.heading = [s, slot](int column, int row) -> std::string {
    if (row == 0) return column == columnAmount ? std::string(text_by_number(headingAmount, 0)) : std::string();
    return financing_row_label(*s, row, slot);
  };
  fill_financing_window(window, children, false);
  Vgm_SetVisible(g.acceptButton, 0);
  Vgm_SetVisible(g.cancelButton, 0);
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  FinancingWindowState* s = financing_state(window);
  if (!s) return 0;
  const bool nameChanged = financing_name_changed(window, children);
  const bool dataChanged = financing_data_changed(window, children, all_zero(*s), false);
  *keepResults = dataChanged ? 0 : 1;
  return nameChanged || dataChanged ? 1 : 0;
}

void store(VgmWidget* window, int keepResults) {
  FinancingWindowState* s = financing_state(window);
  if (s) store_financing_window(window, children, all_zero(*s), false, keepResults);
}

std::unique_ptr<PrivateBlock> make_block() { return std::make_unique<FinancingWindowState>(); }

constexpr ChildText texts[] = {
    {NameTEd, 146},
    {Panel::CurrencyStatic, 105, CurrencyPanel},
    {Panel::LocalRBut, 110, CurrencyPanel},
    {Panel::ForeignRBut, 111, CurrencyPanel},
};

const WindowRecipe recipe = {
    .module = "win_subs",
    .window = "Win1",
    .kind = WindowKind::subsidies,
    .title = 666,
    .texts = texts,
    .okButton = OkBut,
    .cancelButton = CancelBut,
    .makeBlock = make_block,
    .isModified = is_modified,
    .store = store,
    .setCallbacks = set_callbacks,
    .fill = fill,
};

long measure(VgmWidget* window) {
  FinancingWindowState* s = financing_state(window);
  return s ? measure_grid_selection(s->input) : 0;
}
void copy(VgmWidget* window, char* text, int mode) {
  if (FinancingWindowState* s = financing_state(window)) copy_grid_selection(s->input, text, mode);
}
void paste(VgmWidget* window, const char* text) {
  if (FinancingWindowState* s = financing_state(window)) paste_grid_selection(s->input, text);
}

}  // namespace

extern const WindowModule subsidiesWindow = {
    .recipe = &recipe, .measureSelection = measure, .copySelection = copy, .pasteSelection = paste};
