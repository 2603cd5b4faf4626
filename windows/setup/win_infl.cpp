// The inflation window ("win_infl"): the rates of every currency per
// accounting year on the grid with an input line. A store keeps one rate
// for a currency whose rates are equal in every year, else one per year.
#include <cstring>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/item_edits.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_infl.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_infl_rates.h"

namespace {

using namespace layout::win_infl::Win1;

constexpr int rateDecimals = 2;

// The work block holds the edited rates and the bar holds the grid that shows them. Both live in
// the window's recipe block, so the pointers taken in fill lead back into this same object.
struct InflationState : PrivateBlock {
  InflationWorkBlock work;
  InputGrid bar;
};



// The first month of accounting year y (1-based): the construction start
// for the first year, else the month after the end of the year before.
std::string year_heading(int year, int slot) {
  const HorizonHeader& h = slots[slot].data.image.horizon;
  PackedDate start = h.constructionStart;
  if (year >= 2) {
    // The start date itself serves year 1. For year 3 this call gets 2 as its year argument, and
    // the next call moves the result on by one month.
    const PackedDate yearEnd = add_months_to_date(h.constructionStart, year - 1, 0, 1, 1, slot);
    start = add_months_to_date(yearEnd, 0, 1, 0, 0, slot);
  }
  std::string text;
  format_month_year(start, text);
  return text;
}

constexpr InputGridChildren gridChildren = {RatesLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut};

void set_callbacks(VgmWidget* window) {
  set_input_grid_callbacks<InflationState, &InflationState::bar>(window, gridChildren);
}

// The work block is built first because the grid's limits, row count and column count are all read
// from it. Without a recipe block nothing is filled.
void fill(VgmWidget* window, const WindowRequest& request) {
  InflationState* state = recipe_block<InflationState>(window);
  auto* item = request.object_as<InputItem>();
  if (!state) return;
  const int slot = slot_of(window);
  state->work = make_inflation_work(slot);
  // The item points at the window's own block, not at a copy, so edits in the grid show through
  // workCopy at once.
  if (item) item->workCopy = &state->work;
  InputGrid& g = state->bar;
  find_input_grid_widgets(g, window, gridChildren, slot);
  g.allowed = allowedSigned;
  g.screenDecimals = rateDecimals;
  g.lineDecimals = inputLineDecimals;
  g.lastRow = state->work.yearCount;
  g.lastColumn = state->work.currencyCount;
  InflationWorkBlock* work = &state->work;
  // Grid cells count from 1 and the table from 0. With 4 currencies, column 2 of row 3 becomes
  // rate(2, 1), which is element 2 * 4 + 1 = 9. A heading cell or one past the table yields
  // nullptr. The pointer leads into the rates vector, so it holds only while that vector is not
  // resized.
  g.value = [work](int column, int row) -> double* {
    if (column < 1 || row < 1 || column > work->currencyCount || row > work->yearCount) return nullptr;
    return &work->rate(row - 1, column - 1);
  };
  // Row 0 gives the currency codes and every other row the first month of its year, whatever the
  // column. Both are read from the slot at each call, not from the work block. The corner cell,
  // column 0 of row 0, falls under the range check and stays empty.
  g.heading = [slot](int column, int row) -> std::string {
    const ProjectData& data = slots[slot].data;
    if (row == 0) {
      if (column < 1 || column > static_cast<int>(data.currencies.size())) return {};
      const CurrencyRecordImage& c = data.currencies[static_cast<std::size_t>(column) - 1].image;
      // The code may fill its whole array without a closing zero, so the length is bounded by the
      // array's size.
      return std::string(c.code, strnlen(c.code, sizeof c.code));
    }
    return year_heading(row, slot);
  };
  Tkit_ListSetRowCount(g.grid, state->work.yearCount);
  Tkit_ListSetColumnCount(g.grid, state->work.currencyCount);
  Tkit_ListMarkEndCell(g.grid, state->work.currencyCount, state->work.yearCount, 1);
  align_grid_for_rtl(g.grid);
  Vgm_SetFocus(g.grid);
}

// The flag for keeping results is the reverse of the answer: changed rates give 0, unchanged ones
// 1. When the state or context is missing, the function returns early and leaves the flag as the
// caller set it.
int is_modified(VgmWidget* window, int commitAll, int* keepResults) {
  InflationState* state = recipe_block<InflationState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!state || !ctx) return 0;
  const bool changed =
      inflation_modified(state->work, static_cast<const InputItem*>(ctx->object), commitAll, slot_of(window));
  *keepResults = changed ? 0 : 1;
  return changed ? 1 : 0;
}

void store(VgmWidget* window, int keepResults) {
  InflationState* state = recipe_block<InflationState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!state || !ctx) return;
  auto* item = static_cast<InputItem*>(ctx->object);
  const int slot = slot_of(window);
  // This is read before the store, because storing can create the next set-up item. The outline
  // branch is refreshed only if the item gained or lost its next sibling meanwhile. Without an
  // item the rates are still stored, but nothing is redrawn.
  const bool hadNext = item && item->nextSibling;
  store_inflation(state->work, item, keepResults, slot);
  if (item && item->parent && hadNext != (item->nextSibling != nullptr)) refresh_outline_branch_of(item->parent, slot);
  if (item) redraw_item_line(item, slot);
}

const WindowRecipe recipe = editing_recipe<InflationState>(
    {.module = "win_infl", .kind = WindowKind::inflation, .title = 550, .focus = {RatesLBox}},
    {is_modified, store, set_callbacks, fill});

}  // namespace

extern const WindowModule inflationWindow = {
    .recipe = &recipe,
    .measureSelection = measure_input_grid<InflationState, &InflationState::bar>,
    .copySelection = copy_input_grid<InflationState, &InflationState::bar>,
    .pasteSelection = paste_input_grid<InflationState, &InflationState::bar>};
