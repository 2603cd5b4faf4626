// The parts the allowances and the depreciation adjustments windows share.
#include "windows/finance/year_pair_window.h"
#include "framework/input_grid.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/input_grid_callbacks.h"
#include "framework/input_grid_paste.h"
#include "framework/item_store.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/currency_choice.h"
#include "windows/common/item_block.h"
#include "windows/common/item_name_field.h"

namespace {

using namespace year_pair_layout;
using Panel = CurrencyPanelChildren;

// Edits two amounts per production year in a working copy held by the window's state, apart from
// the item's own block. Filling the window starts that copy from defaults, lays the stored block
// over it and ties the grid to it, so it has to come before the other steps. Typed values reach
// the copy through pair_value, while the currency is read from its combo box only when a
// comparison or a store needs it. Storing writes the copy back to the item, or drops the item's
// block when both rows hold nothing but zeros.
constexpr InputGridChildren gridChildren = {YearLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut};
constexpr int lastColumn = 2;
constexpr std::size_t headerBytes = sizeof(ItemDataHeader);

// Null for no item, for an item without data and for data of another type; callers treat all three
// as nothing stored yet.
const YearPairData* committed(const InputItem* item) {
  return item ? dynamic_cast<const YearPairData*>(item->data.get()) : nullptr;
}

// Rows and columns count from 1 as in the grid: column 2, row 3 is secondRow[2]. Headings and
// cells outside the years give null. The pointer goes straight into the working row and holds only
// until that row is resized.
double* pair_value(YearPairState& s, int column, int row) {
  if (row < 1 || row > s.yearRows || column < 1 || column > lastColumn) return nullptr;
  std::vector<double>& values = column == 1 ? s.work.firstRow : s.work.secondRow;
  const auto i = static_cast<std::size_t>(row - 1);
  return i < values.size() ? &values[i] : nullptr;
}

// An empty row counts as all zero too.
bool all_zero(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return x == 0.0; });
}

// The typed value over the selection's first run: column 2 too when it is
// selected beside the first, down while the cells are selected. Any sign.
void fill_year_pair_selection(YearPairState& s, double v, const SelectedBlock::Run& run) {
  VgmWidget* grid = s.bar.grid;
  // The run is clipped to the table: rows 2 to 9 with five production years fill 2 to 5.
  for (int row = run.firstRow; row <= std::min(run.lastRow, s.yearRows); ++row) {
    for (int c = run.firstColumn; c <= std::min(run.lastColumn, lastColumn); ++c) {
      if (double* target = pair_value(s, c, row)) update_cell_value(grid, c, row, target, v);
    }
  }
}

VgmWidget* panel_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, CurrencyPanel), child); }

void read_currency(VgmWidget* window, YearPairState& s) {
  read_currency_choice(panel_child(window, Panel::CurrencyCBox), &s.work.image.header.currency);
}

// The rows the window shows against the stored ones: a stored row may be
// missing (no row is a row of zeros) or longer (a file holds a value per
// production period), and only the years shown are compared.
bool row_changed(const std::vector<double>& work, const std::vector<double>& stored) {
  for (std::size_t i = 0; i < work.size(); ++i) {
    // A stored row that is too short reads as zeros: {0, 0} against an empty row is unchanged, and
    // so is {1, 0} against {1, 0, 7}.
    if (work[i] != (i < stored.size() ? stored[i] : 0.0)) return true;
  }
  return false;
}

}  // namespace

// The cast is unchecked, so these functions may only be used in windows whose context object is an
// InputItem.
InputItem* year_pair_item(const VgmWidget* widget) {
  return static_cast<InputItem*>(object_of_context(context_of_widget(widget)));
}

void set_year_pair_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, NameTEd), item_name_field_event);
  set_input_grid_callbacks<YearPairState, &YearPairState::bar>(window, gridChildren);
  Res_SetCallback(panel_child(window, Panel::CurrencyCBox), currency_combo_event);
}

void fill_year_pair_window(VgmWidget* window, const YearPairKind& kind, void* object) {
  YearPairState* s = recipe_state<YearPairState>(window);
  auto* item = static_cast<InputItem*>(object);
  if (!s || !item) return;
  const int slot = slot_of(window);
  ProjectSlot& ps = slots[slot];
  // Set before the grid is tied up, because pair_value checks rows against it.
  s->yearRows = ps.data.productionYears();
  if (kind.costCentre) {
    init_dadj_data(s->work, slot);
  } else {
    init_allo_data(s->work, slot);
  }
  if (const YearPairData* block = committed(item)) {
    // Copied as raw bytes because year_pair_modified compares the header with memcmp; an untouched
    // header then matches to the last byte, padding included. The pointer and the rows lie outside
    // the header and are copied separately.
    std::memcpy(&s->work.image.header, &block->image.header, headerBytes);
    s->work.costCentreItem = block->costCentreItem;
    for (auto [from, to] : {std::pair{&block->firstRow, &s->work.firstRow}, {&block->secondRow, &s->work.secondRow}}) {
      // The smaller size limits the copy: a longer stored row is cut to the working row, and a
      // shorter one leaves the remaining years at their starting values.
      std::copy_n(from->begin(), std::min(from->size(), to->size()), to->begin());
    }
  }
  // Points into the window's state, so it is good only as long as that state lives.
  item->workCopy = &s->work;

  fill_item_name_field(Vgm_Child(window, NameTEd), item, slot);
  list_project_currencies(panel_child(window, Panel::CurrencyCBox), slot, s->work.image.header.currency);
  VgmWidget* local = panel_child(window, Panel::LocalRBut);
  if (kind.localChosen) {
    Tkit_ButtonSetChecked(local, 1);
  } else {
    Vgm_Enable(local, 0);
  }
  Vgm_Enable(panel_child(window, Panel::ForeignRBut), 0);

  InputGrid& g = s->bar;
  find_input_grid_widgets(g, window, gridChildren, slot);
  g.allowed = allowedSigned;
  g.lineDecimals = inputLineDecimals;
  g.lastColumn = lastColumn;
  g.lastRow = s->yearRows;
  g.value = [s](int column, int row) { return pair_value(*s, column, row); };
  // A local array that the heading function captures by value, so the numbers outlast this call.
  const int headings[] = {kind.firstHeading, kind.secondHeading};
  g.heading = [slot, headings](int column, int row) -> std::string {
    if (row == 0) return column >= 1 && column <= lastColumn ? text_by_number(headings[column - 1], 0) : "";
    return production_year_label(row, slot);
  };
  g.commitRun = [s](double v, const SelectedBlock::Run& run, const SelectedBlock&) {
    fill_year_pair_selection(*s, v, run);
  };
  // Without production years one row is still shown; pair_value gives null for it, so nothing can
  // be written there.
  show_input_grid(g, std::max(s->yearRows, 1));
  Vgm_SetFocus(g.grid);
}

int year_pair_modified(VgmWidget* window, const YearPairKind& kind, int* keepResults) {
  YearPairState* s = recipe_state<YearPairState>(window);
  InputItem* item = year_pair_item(window);
  if (!s || !item) return 0;
  // Has to come before the comparison, or a newly chosen currency would go unnoticed.
  read_currency(window, *s);
  const YearPairData* block = committed(item);
  bool dataChanged = false;
  // Without amounts the store keeps no block, so a changed currency alone is no change here; only
  // amounts cleared since the last store are.
  if (all_zero(s->work.firstRow) && all_zero(s->work.secondRow)) {
    // A stored block of zeros holds no data either.
    dataChanged = block != nullptr &&
                  (row_changed(s->work.firstRow, block->firstRow) || row_changed(s->work.secondRow, block->secondRow));
  } else {
    // With an amount present, a missing block is already a change. Cost centres are compared by
    // identity, as pointers, not by content.
    dataChanged = !block || std::memcmp(&s->work.image.header, &block->image.header, headerBytes) != 0 ||
                  s->work.costCentreItem != block->costCentreItem || row_changed(s->work.firstRow, block->firstRow) ||
                  row_changed(s->work.secondRow, block->secondRow);
  }
  const bool nameChanged = kind.compareName && item_name_changed(Vgm_Child(window, NameTEd), item, slot_of(window));
  *keepResults = kind.keepResults && !dataChanged ? 1 : 0;
  // A new name alone also gives 1, but leaves keepResults at what the kind allows, since no data
  // changed.
  return dataChanged || nameChanged ? 1 : 0;
}

void store_year_pair(VgmWidget* window, const YearPairKind& kind, int keepResults) {
  YearPairState* s = recipe_state<YearPairState>(window);
  InputItem* item = year_pair_item(window);
  if (!s || !item) return;
  const int slot = slot_of(window);
  // Stored ahead of the check for zeros, so an item without amounts keeps its new name as well.
  store_item_name_field(Vgm_Child(window, NameTEd), item, slot);
  item->dataState = itemComplete;
  if (all_zero(s->work.firstRow) && all_zero(s->work.secondRow)) {
    // Frees the stored block, so pointers from committed end here; the item goes back to the state
    // of a new one.
    item->data.reset();
    item->dataState = itemNew;
  } else {
    // The function passed in gives a block the same start, by kind, as the working copy gets when
    // the window is filled.
    YearPairData& block = block_for_store<YearPairData>(*item, [&kind, slot](YearPairData& made) {
      if (kind.costCentre) {
        init_dadj_data(made, slot);
      } else {
        init_allo_data(made, slot);
      }
    });
    // Read again before the header is copied, so the store does not depend on a comparison having
    // run first.
    read_currency(window, *s);
    std::memcpy(&block.image.header, &s->work.image.header, headerBytes);
    block.costCentreItem = s->work.costCentreItem;
    // A row of zeros is stored empty, which row_changed reads back as zeros; the other row can
    // still be full.
    block.firstRow = all_zero(s->work.firstRow) ? std::vector<double>{} : s->work.firstRow;
    block.secondRow = all_zero(s->work.secondRow) ? std::vector<double>{} : s->work.secondRow;
  }
  // The caller's wish to keep results counts only for a kind that allows it; otherwise 0 is
  // passed.
  finish_item_store(slot, kind.keepResults ? keepResults : 0);
}

void paste_year_pair_selection(VgmWidget* window, const char* text) {
  if (YearPairState* s = recipe_state<YearPairState>(window)) paste_at_selection(s->bar, text);
}
