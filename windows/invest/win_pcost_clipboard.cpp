// The clipboard of the production-cost window's period grid: the block's
// cells copied as text, cut with the values they hold cleared, copied as a
// share with the rest left in the rows, and pasted over the linked columns
// by the rules of cost_grid_rules.h.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_paste.h"
#include "framework/paste_refusals.h"
#include "framework/window_recipe.h"
#include "model/data_blocks/cost_grid_rules.h"
#include "model/project_slot.h"
#include "model/text/number_text.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/grid_block_text.h"
#include "windows/invest/cost_windows.h"

namespace {

constexpr int lastColumn = costColumnFixed;

struct Block {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
};

bool selected_range(const CostWindowState& s, Block* b) {
  return Tkit_ListGetSelectedRange(s.bar.grid, &b->firstColumn, &b->lastColumn, &b->firstRow, &b->lastRow) != 0;
}

std::string block_text(CostWindowState& s, const Block& b, int mode, bool apply) {
  const double percent = slots[s.slot].editContext.changePercent;
  const CostColumnRanges ranges = block_ranges(b.firstColumn, b.lastColumn);
  auto share = [&](int row) -> std::optional<std::vector<double>> {
    CostEntry* e = cost_window::entry(s, row);
    if (mode != clipboardCopyShare || row == 0 || !e) return std::nullopt;
    CostEntry copy = *e;
    return copy_cost_entry_share(apply ? *e : copy, ranges, percent);
  };
  return grid_block_text(s.bar, {b.firstColumn, b.lastColumn, b.firstRow, b.lastRow}, share);
}

// Each cell redrawn becomes the list's cursor: the keys stay in the cell
// the command acted on (Down went on from the row's last column).
void redraw_rows(CostWindowState& s, int first, int last) {
  const KeptCursor keep(s.bar.grid);
  for (int row = std::max(first, 1); row <= last; ++row) {
    for (int c = 1; c <= lastColumn; ++c) redraw_cell(s.bar.grid, c, row);
  }
}

}  // namespace

long cost_window::measure(VgmWidget* window) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  Block b;
  if (!s || !selected_range(*s, &b)) return 0;
  return static_cast<long>(
      std::max(block_text(*s, b, 1, false).size(), block_text(*s, b, clipboardCopyShare, false).size()));
}

void cost_window::copy(VgmWidget* window, char* buffer, int mode) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  Block b;
  if (!s || !buffer || !selected_range(*s, &b)) return;
  const std::string text = block_text(*s, b, mode, mode == clipboardCopyShare);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (mode == clipboardCut) {
    const CostColumnRanges ranges = block_ranges(b.firstColumn, b.lastColumn);
    for (int row = std::max(b.firstRow, 1); row <= b.lastRow; ++row) {
      if (CostEntry* e = cost_window::entry(*s, row)) cut_cost_entry(*e, ranges, s->product >= 1);
    }
  }
  redraw_rows(*s, b.firstRow, b.lastRow);
  cost_window::refresh_period_costs(*s);
}

void cost_window::paste(VgmWidget* window, const char* text) {
  CostWindowState* s = recipe_state<CostWindowState>(window);
  Block b;
  if (!s || !text || !*text || !selected_range(*s, &b)) return;
  const EditContext& ec = slots[s->slot].editContext;
  if (ec.pasteOption) {
    b.lastColumn = lastColumn;
    b.lastRow = s->rowCount;
  }
  const CostColumnRanges ranges = block_ranges(b.firstColumn, b.lastColumn);
  PasteRefusals refusals;
  for (int row = std::max(b.firstRow, 1); row <= b.lastRow; ++row) {
    CostEntry* e = cost_window::entry(*s, row);
    if (!e) continue;
    std::array<double, 6> x{};
    std::array<bool, 6> parsed{};
    bool any = false;
    for (int column = std::max(b.firstColumn, 1); column <= b.lastColumn; ++column) {
      double v = 0.0;
      if (!take_pasted_number(s->bar, refusals, text, row - b.firstRow, column - b.firstColumn, column, row,
                              ec.pastePercent, &v))
        continue;
      x[static_cast<std::size_t>(column)] = v;
      parsed[static_cast<std::size_t>(column)] = true;
      any = true;
    }
    if (any) paste_cost_entry(*e, ranges, x, parsed, ec.pastePercent);
  }
  redraw_rows(*s, b.firstRow, b.lastRow);
  cost_window::refresh_period_costs(*s);
  refusals.tell();
}
