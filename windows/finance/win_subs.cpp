// The subsidies window ("Win1" of "win_subs"): one subsidy's currency, its
// local or foreign column and its amount per planning period. It edits the
// same block as the equity window but only the amount paid in, which may
// be negative (a subsidy paid back).
#include <string>

#include "framework/input_grid.h"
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

// The braces follow the nesting of FinancingChildren: name field, currency panel, two children
// inside that panel, then the grid with its input line and buttons. Callbacks, fill, compare and
// store below are all handed this one table.
constexpr FinancingChildren children = {NameTEd,
                                        CurrencyPanel,
                                        Panel::CurrencyCBox,
                                        Panel::LocalRBut,
                                        {SubsLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut}};

constexpr int columnAmount = 1;
constexpr int headingAmount = 662;

// Gives the address of the amount inside the working copy, or null for a cell that holds none:
// another column, a row without an entry, or one past the end. The address points into the vector,
// so it holds only until entries is resized.
double* subsidy_value(FinancingWindowState& s, int column, int row) {
  const int entry = entry_of_row(s, row);
  if (column != columnAmount || entry < 0 || entry >= static_cast<int>(s.work.entries.size())) return nullptr;
  return &s.work.entries[static_cast<std::size_t>(entry)].paidIn;
}

// Entry 0 counts only when it is shown: a hidden leading amount is dropped
// with the block.
bool all_zero(const FinancingWindowState& s) {
  // With amounts 500, 0, 0 the block counts as filled while the leading entry is shown, and as all
  // zero once it is hidden, because the loop then starts at 1. No entries at all also count as all
  // zero.
  for (std::size_t e = static_cast<std::size_t>(s.leadingEntryShown == 1 ? 0 : 1); e < s.work.entries.size(); ++e) {
    if (s.work.entries[e].paidIn != 0.0) return false;
  }
  return true;
}

void set_subsidy_callbacks(VgmWidget* window) { set_financing_callbacks<NoGridRules>(window, children); }

// The grid's limits and functions are set before the shared fill runs, so that it already meets
// this window's column and values.
void fill_subsidy(VgmWidget* window, const WindowRequest&) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  if (!s) return;
  const int slot = slot_of(window);
  s->subsidy = true;
  InputGrid& g = s->bar;
  g.allowed = allowedSigned;
  g.lineDecimals = inputLineDecimals;
  g.lastColumn = columnAmount;
  // Both functions keep the bare state pointer. That holds because the grid they belong to is
  // itself a member of that state.
  g.value = [s](int column, int row) { return subsidy_value(*s, column, row); };
  g.heading = [s, slot](int column, int row) -> std::string {
    if (row == 0) return column == columnAmount ? std::string(text_by_number(headingAmount, 0)) : std::string();
    return financing_row_label(*s, row, slot);
  };
  fill_financing_window(window, children, false);
}

// The all_zero result and the false after it must match those in store_subsidy, or the comparison
// would judge a different block from the one stored. Without a state the window counts as
// unmodified.
int subsidy_modified(VgmWidget* window, int, int* keepResults) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  return s ? financing_modified(window, children, all_zero(*s), false, keepResults) : 0;
}

void store_subsidy(VgmWidget* window, int keepResults) {
  FinancingWindowState* s = recipe_state<FinancingWindowState>(window);
  if (s) store_financing_window(window, children, all_zero(*s), false, keepResults);
}

// The third value names the panel a child sits in; NameTEd has none, as it is a direct child of
// the window.
constexpr ChildText texts[] = {
    {NameTEd, 146},
    {Panel::CurrencyStatic, 105, CurrencyPanel},
    {Panel::LocalRBut, 110, CurrencyPanel},
    {Panel::ForeignRBut, 111, CurrencyPanel},
};

const WindowRecipe recipe = editing_recipe<FinancingWindowState>(
    {.module = "win_subs", .kind = WindowKind::subsidies, .title = 666, .texts = texts},
    {subsidy_modified, store_subsidy, set_subsidy_callbacks, fill_subsidy});

}  // namespace

// A const at namespace scope is private to its file by default; extern makes it visible to the
// others.
extern const WindowModule subsidiesWindow = {.recipe = &recipe,
                                             .measureSelection = measure_financing_selection,
                                             .copySelection = copy_financing_selection<NoGridRules>,
                                             .pasteSelection = paste_financing_selection<NoGridRules>,
                                             .printForm = make_win_subs_print_page};
