// The distribution window ("Win1" of "win_dist"): per production-year
// column, the share of the yearly amount kept as the first part and the
// shares of what is left after the claims for each joint-venture partner and
// the remainder; below them the amounts that follow, copied from the last
// calculation and recomputed at once when a share changes. Three amount
// rows can be typed into: the window turns the amount into the share it
// stands for. The shares live in the slot and the partners' records, not in
// an item block; every store makes the results invalid.
#include <cstdio>
#include <string>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/input_grid_paste.h"
#include "framework/menus.h"
#include "framework/paste_refusals.h"
#include "framework/project_view.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_dist.h"
#include "model/clipboard_text.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/finance/distribution_data.h"
#include "windows/finance/finance_windows.h"

namespace {

using namespace layout::win_dist::Win1;
namespace rows = distribution_rows;

constexpr int textTitle = 700;
constexpr int columnPadding = 10;

struct DistributionState : PrivateBlock {
  DistributionData work;
  InputGrid bar;
  double lineValue = 0.0;  // the focus cell's value as the input line reads it
};

// ---- layout of the grid ---------------------------------------------------------------------

void set_range_colours(VgmWidget* grid, int firstColumn, int lastColumn, int firstRow, int lastRow) {
  if (firstColumn > lastColumn || firstRow > lastRow) return;
  VgmCellFormat format;
  format.set = VgmCellFormat::Fore | VgmCellFormat::Back;
  format.fore = Vgm_Color("Color9");
  format.back = Vgm_Color("Color6");
  Tkit_ListSetRangeFormat(grid, firstColumn, lastColumn, firstRow, lastRow, format);
}

// The cells that take no input are shaded.
void apply_read_only_format(VgmWidget* grid, const DistributionData& d) {
  const int p = d.partners;
  const int first = d.firstResultRow();
  const int last = d.lastColumn;
  auto result = [first](int k) { return first + k; };
  set_range_colours(grid, 0, last - 1, result(rows::profit), result(rows::profit));
  set_range_colours(grid, 0, last - 1, result(rows::claims), result(rows::residual(p)));
  set_range_colours(grid, 0, last - 1, result(rows::remainderShare(p)), result(rows::remainderShare(p)));
  set_range_colours(grid, 0, last - 1, result(rows::remainderShare(p) + 1), result(rows::balance(p)));
  set_range_colours(grid, 0, last - 1, rowClaimsLabel, rowResidualLabel);
  set_range_colours(grid, last, last, rowFirstPart, rowSecondPart);
  set_range_colours(grid, last, last, result(rows::profit), result(rows::available));
  set_range_colours(grid, columnFirst, columnFirst, rowFirstPart, rowSecondPart);
  set_range_colours(grid, columnFirst, columnFirst, result(rows::profit), result(rows::remainderShare(p)));
  set_range_colours(grid, firstValueColumn, last, d.remainderRow, d.remainderRow);
}

// One width for every value column: the widest text plus a margin; a
// negative closing balance in red.
void layout_distribution_columns(VgmWidget* grid, const DistributionData& d, int slot) {
  int width = 0;
  const int keepColumn = Tkit_ListCursorColumn(grid), keepRow = Tkit_ListCursorRow(grid);
  for (int column = columnFirst; column <= d.lastColumn; ++column) {
    for (int row = 0; row <= d.lastRow(); ++row) {
      Tkit_ListSetCursor(grid, column, row);
      VgmCellFormat format;
      Tkit_ListGetCellFormat(grid, &format);
      const std::string text = distribution_cell_text(d, column, row, 2, programSeparators, slot);
      width = std::max(width, Vgm_TextWidth(format.font.c_str(), text.c_str()));
    }
  }
  Tkit_ListSetColumnWidths(grid, columnFirst, d.lastColumn, width + columnPadding);
  const int balanceRow = d.firstResultRow() + rows::balance(d.partners);
  if (!slots[slot].distributionResults.empty()) {
    Tkit_ListSetCursor(grid, columnFirst, balanceRow);
    VgmCellFormat plain;
    Tkit_ListGetCellFormat(grid, &plain);
    for (int column = firstValueColumn; column < d.lastColumn; ++column) {
      const double* v = distribution_amount(d, balanceRow, column);
      VgmCellFormat format;
      format.set = VgmCellFormat::Fore;
      format.fore = v && *v < 0.0 ? Vgm_Color("Color3") : plain.fore;
      Tkit_ListSetRangeFormat(grid, column, column, balanceRow, balanceRow, format);
    }
  }
  Tkit_ListSetCursor(grid, keepColumn, keepRow);
}

// Rows closed by a double rule: the two parts, the residual label, the
// amount left for distribution and the residual amount.
bool ruled_row(const DistributionData& d, int row) {
  const int first = d.firstResultRow();
  return row == rowSecondPart || row == rowResidualLabel || row == first + rows::available ||
         row == first + rows::residual(d.partners);
}

void draw_row_rule(const DistributionState& s, int column, int row) {
  if (ruled_row(s.work, row) && column <= s.work.lastColumn) draw_cell_double_rule(s.bar.grid);
}

void redraw_all(VgmWidget* grid, const DistributionData& d, int slot) {
  if (!slots[slot].distributionResults.empty()) layout_distribution_columns(grid, d, slot);
  Tkit_ListRedraw(grid);
}

// ---- input ----------------------------------------------------------------------------------

// The typed value over the selection's first run, column by column: from
// its first cell rightwards and down while the cells are selected (a cell
// between two selected ones keeps its share).
void apply_distribution_input(DistributionState& s, double x, const SelectedBlock::Run& run) {
  VgmWidget* grid = s.bar.grid;
  DistributionData& d = s.work;
  const int slot = s.bar.slot;
  for (int column = run.firstColumn; column <= std::min(run.lastColumn, d.lastColumn); ++column) {
    for (int row = run.firstRow; row <= std::min(run.lastRow, d.lastRow()); ++row)
      apply_distribution_cell(d, row, column, x, slot);
  }
  redraw_all(grid, d, slot);
}

long grid_event(VgmWidget* grid, int event, void* data) {
  DistributionState* s = recipe_state<DistributionState>(grid);
  if (!s || event != Ev_RefillList)
    return input_grid_event<DistributionState, &DistributionState::bar>(grid, event, data);
  // The results went stale: every amount shows "#N/A" until the next
  // calculation and opening.
  for (DistributionResultRow& row : s->work.resultRows) row.values.clear();
  slots[slot_of(grid)].distributionResults.clear();
  Tkit_ListRedraw(grid);
  return 0;
}

// ---- the recipe's hooks ---------------------------------------------------------------------

constexpr InputGridChildren gridChildren = {DistributionLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut};

void set_callbacks(VgmWidget* window) {
  set_input_grid_callbacks<DistributionState, &DistributionState::bar>(window, gridChildren, grid_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  DistributionState* s = recipe_state<DistributionState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  const int slot = slot_of(window);
  ProjectSlot& ps = slots[slot];
  if (!ps.resultsValid) ps.distributionResults.clear();
  DistributionData& d = s->work;
  init_distribution_data(d, slot);
  item->workCopy = &d;

  Tkit_EditSetText(Vgm_Child(window, NameTEd), item_name(item->nameNumber, item->listKind, interfaceTexts, slot));

  InputGrid& g = s->bar;
  find_input_grid_widgets(g, window, gridChildren, slot);
  g.allowed = allowedUnsigned;
  g.lineDecimals = inputLineDecimals;
  // Never a share of a copy, which would split a percentage.
  g.editPermissions = editAllButShare;
  g.lastColumn = d.lastColumn;
  g.lastRow = d.lastRow();
  // The input line reads a cell's value; every write goes through the
  // rules of the shares (commitRun and the clipboard hooks).
  g.value = [s](int column, int row) -> double* {
    if (const float* share = distribution_share(s->work, row, column)) {
      s->lineValue = static_cast<double>(*share);
      return &s->lineValue;
    }
    if (const double* amount = distribution_amount(s->work, row, column)) {
      s->lineValue = *amount;
      return &s->lineValue;
    }
    return nullptr;
  };
  g.heading = [s, slot](int column, int row) {
    return distribution_cell_text(s->work, column, row, 2, programSeparators, slot);
  };
  g.screenText = [s, slot](int column, int row) {
    return distribution_cell_text(s->work, column, row, 2, programSeparators, slot);
  };
  // A share that breaks its bounds is refused by the name of its row.
  g.cellRule = [s](int column, int row) { return distribution_entry_rule(s->work, row, column); };
  g.cellName = [s, slot](int, int row) { return distribution_cell_text(s->work, 0, row, 2, programSeparators, slot); };
  g.commitRun = [s](double x, const SelectedBlock::Run& run, const SelectedBlock&) {
    apply_distribution_input(*s, x, run);
  };
  g.drawn = [s](int column, int row) { draw_row_rule(*s, column, row); };

  show_input_grid(g, g.lastRow);
  apply_read_only_format(g.grid, d);
  layout_distribution_columns(g.grid, d, slot);
  show_grid_from_start(g);
  Vgm_SetFocus(g.grid);
}

// Every opening makes the window the slot's distribution window, which the
// drop of stale results finds.
void set_texts(VgmWidget* window) {
  const int slot = slot_of(window);
  if (slot >= 0 && slot < slotCount) projectViews[slot].distWindow = window;
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  DistributionState* s = recipe_state<DistributionState>(window);
  if (!s) return 0;
  *keepResults = 0;
  return distribution_changed(s->work, slot_of(window)) ? 1 : 0;
}

void store(VgmWidget* window, int) {
  DistributionState* s = recipe_state<DistributionState>(window);
  InputItem* item = static_cast<InputItem*>(object_of_context(context_of_window(window)));
  if (!s) return;
  store_distribution_data(s->work, slot_of(window));
  if (item) item->dataState = itemComplete;
}

// The closed window is no longer the slot's distribution window.
void forget_distribution_window(VgmWidget* window) {
  const int slot = slot_of(window);
  if (slot >= 0 && slot < slotCount && projectViews[slot].distWindow == window) projectViews[slot].distWindow = nullptr;
}

constexpr ChildText texts[] = {{NameTEd, text_number::itemLabel}};

const WindowRecipe recipe = editing_recipe<DistributionState>({.module = "win_dist",
                                                               .kind = WindowKind::distribution,
                                                               .title = textTitle,
                                                               .texts = texts,
                                                               .freeWorkCopy = forget_distribution_window,
                                                               .setTexts = set_texts},
                                                              {is_modified, store, set_callbacks, fill});

// ---- the clipboard --------------------------------------------------------------------------

constexpr auto measure = measure_input_grid<DistributionState, &DistributionState::bar>;

// A cut copies the block, then puts its shares back to their defaults.
void copy(VgmWidget* window, char* text, int mode) {
  DistributionState* s = recipe_state<DistributionState>(window);
  if (!s || !text) return;
  text[0] = '\0';
  if (mode == clipboardCopyShare) return;
  copy_grid_selection(s->bar, text, 1);
  if (mode != clipboardCut) return;
  VgmWidget* grid = s->bar.grid;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(grid, &c0, &c1, &r0, &r1)) return;
  const int slot = slot_of(window);
  for (int column = std::max(c0, 1); column <= std::min(c1, s->work.lastColumn); ++column) {
    for (int row = std::max(r0, 1); row <= std::min(r1, s->work.lastRow()); ++row) {
      reset_distribution_cell(s->work, row, column, slot);
    }
  }
  redraw_all(grid, s->work, slot);
}

// The clipboard's block from the first selected cell (with pasteOption to
// the end of the table), scaled by pastePercent, each cell by the rules of
// a typed value. Without a selection nothing is pasted.
void paste(VgmWidget* window, const char* text) {
  DistributionState* s = recipe_state<DistributionState>(window);
  if (!s || !text || !*text) return;
  VgmWidget* grid = s->bar.grid;
  DistributionData& d = s->work;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(grid, &c0, &c1, &r0, &r1)) return;
  const int slot = slot_of(window);
  const EditContext& ec = slots[slot].editContext;
  if (ec.pasteOption) {
    c1 = d.lastColumn;
    r1 = d.lastRow();
  }
  c1 = std::min(c1, d.lastColumn);
  r1 = std::min(r1, d.lastRow());
  PasteRefusals refusals;
  for (int column = std::max(c0, 1); column <= c1; ++column) {
    for (int row = std::max(r0, 1); row <= r1; ++row) {
      double v = 0.0;
      if (take_pasted_cell(s->bar, refusals, text, row - r0, column - c0, column, row, ec.pastePercent, &v))
        apply_distribution_cell(d, row, column, v, slot);
    }
  }
  redraw_all(grid, d, slot);
  refusals.tell();
}

}  // namespace

extern const WindowModule distributionWindow = {
    .recipe = &recipe, .measureSelection = measure, .copySelection = copy, .pasteSelection = paste};
