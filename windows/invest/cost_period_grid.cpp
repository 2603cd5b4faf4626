// The period grid of the production-cost window and its view: per
// planning period the extra quantity, price, amount and shares, typed over
// the linked columns by the model's rules (cost_grid_rules.h), and beside it
// the column of each period's resulting cost, scrolled together.
#include <algorithm>
#include <array>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/input_grid_callbacks.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "layouts/win_pcost.h"
#include "model/data_blocks/cost_grid_rules.h"
#include "model/dates/date_text.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/invest/cost_window_parts.h"

using namespace cost_window;

namespace {

using namespace layout::win_pcost::Win1;
using Grid = GridPanelChildren;
using Side = CostPanelChildren;

constexpr int lastColumn = costColumnFixed;
// Indexed by column number. Column 0 holds the row headings, so its 0 is only a placeholder that
// the heading hook does not look up.
constexpr int headings[] = {0, 587, 588, 589, 622, 623};

VgmWidget* panel_child(VgmWidget* window, int panel, int child) { return Vgm_Child(Vgm_Child(window, panel), child); }

// Turns a grid row into an index into the entries. With a leading row and offset 0, rows 1 and 2
// give entries 0 and 1; without a leading row, row 1 gives entry 1, and with offset 3 it gives
// entry 4.
int entry_index(const CostWindowState& s, int row) { return row - s.leadingRow + s.firstEntryOffset; }

// Returns null for the heading row, for rows past the end and for rows without an entry, so
// callers can pass a row unchecked. The pointer leads into the vector and holds only until that is
// resized.
CostEntry* entry_of_row(CostWindowState& s, int row) {
  const int e = entry_index(s, row);
  if (row < 1 || row > s.rowCount || e < 0 || e >= static_cast<int>(s.work.entries.size())) return nullptr;
  return &s.work.entries[static_cast<std::size_t>(e)];
}

// The grid leaves the shares of the leading row and the construction
// periods empty, and shows no period cost there.
bool shares_hidden(const CostWindowState& s, int row) {
  // With 2 construction periods and a leading row, rows up to 3 are hidden and row 4 is the first
  // with shares. A grid with a nonzero entry offset hides none.
  return s.firstEntryOffset == 0 && row <= data_of(s).constructionPeriods() + s.leadingRow;
}

std::string row_heading(const CostWindowState& s, int row) {
  // The leading row stands for the time before the start and has no month to show, so it is
  // answered before the periods are looked up.
  if (s.leadingRow && row == 1) return text_by_number(text_number::beforeStart, 0);
  const int e = entry_index(s, row);
  const ProjectData& data = data_of(s);
  if (e < 0 || e >= static_cast<int>(data.periods.size())) return {};
  std::string text;
  format_month_year(data.periods[static_cast<std::size_t>(e)].start, text);
  return text;
}

std::string period_cost_text(CostWindowState& s, int row) {
  // The heading must be answered first, because shares_hidden is also true for row 0 when the
  // entry offset is 0.
  if (row == 0) return text_by_number(text_number::amountHeading, 0);
  if (row > s.rowCount || shares_hidden(s, row) || s.product < 1) return {};
  return field_number_text(
      period_cost_of_entry(s.work, entry_index(s, row), s.product, s.slot, s.quantityFactor, s.priceFactor), 2);
}

// ---- the period grid ----------------------------------------------------------------------------

// A typed value: the columns of the commit are those of the run selected
// in its first row (a cell past a gap keeps its value).
CostColumnRanges typed_ranges_of(const SelectedBlock& block, const SelectedBlock::Run& run) {
  std::array<bool, 6> selected{};
  // A selection may reach past the last value column; the limit keeps the index within the array.
  for (int c = run.firstColumn; c <= std::min(run.lastColumn, lastColumn); ++c)
    selected[static_cast<std::size_t>(c)] = block.has(c, run.firstRow);
  return typed_ranges(run.firstColumn, selected);
}

// Puts one typed value into each row of the run, by the column ranges taken from its first row.
// Rows without an entry are passed over.
void commit_typed(CostWindowState& s, double v, const SelectedBlock::Run& run, const SelectedBlock& block) {
  VgmWidget* grid = s.bar.grid;
  const CostColumnRanges ranges = typed_ranges_of(block, run);
  for (int row = run.firstRow; row <= std::min(run.lastRow, s.rowCount); ++row) {
    if (CostEntry* e = entry_of_row(s, row)) {
      // Each row works on its own copy of the ranges. Clearing the shares for a construction row
      // must not carry over to the later rows of the same run, which do take them.
      CostColumnRanges own = ranges;
      if (shares_hidden(s, row)) own.shareFirst = own.shareLast = 0;
      apply_typed_value(*e, own, v);
      // The rules may change linked columns besides the one typed in, so the whole row is redrawn.
      for (int c = 1; c <= lastColumn; ++c) redraw_cell(grid, c, row);
    }
  }
  refresh_cost_views(s, false);
}

void sync_cost_grid_scroll(CostWindowState& s, VgmWidget* scrolled) {
  VgmWidget* other = scrolled == s.bar.grid ? s.sideGrid : s.bar.grid;
  if (!other || !scrolled) return;
  const int row = Tkit_ListFirstVisibleRow(scrolled);
  // This also ends the exchange between the two lists: should moving the other one raise a scroll
  // event of its own, the rows already agree and nothing more happens.
  if (Tkit_ListFirstVisibleRow(other) == row) return;
  // The cursor keeps the other list's first visible column, so only the rows move.
  Tkit_ListSetCursor(other, Tkit_ListFirstVisibleColumn(other), row);
  Tkit_ListScrollToCursor(other);
  Tkit_ListRedraw(other);
}

void draw_double_rule(CostWindowState& s, VgmWidget* grid, int column, int row) {
  constexpr int colourLines = 8;  // "Color9"
  // The rule closes the last construction row. Row 0 is excluded because, with no construction
  // periods and no leading row, the sum is 0 and the heading would be underlined.
  if (s.firstEntryOffset != 0 || row == 0 || row != data_of(s).constructionPeriods() + s.leadingRow) return;
  VgmRect cell;
  Tkit_ListCellRect(grid, &cell);
  const bool selected = Tkit_ListIsSelected(grid, column, row) != 0;
  if (!Vgm_BeginDraw(grid, &cell)) return;
  const VgmColor colour = selected ? Vgm_ColorSelection() : screen_colour(colourLines);
  // Two adjacent lines just above the cell's lower edge: a cell at y 40 with height 20 gets them
  // at 58 and 57.
  for (int y : {cell.y + cell.height - 2, cell.y + cell.height - 3})
    Vgm_DrawLine(cell.x, y, cell.x + cell.width - 1, y, colour);
  Vgm_EndDraw(grid);
}

// Drawing and scrolling are handled for both the window and the view; all other input goes to the
// shared grid handler in the window only.
long grid_event(VgmWidget* grid, int event, void* data) {
  CostWindowState* s = recipe_state<CostWindowState>(grid);
  if (!s) return Vgm_DefaultHandler(grid, event, data);
  // The view takes no input: a click selects nothing.
  if (s->view && event == Ev_CellClick) return 0;
  if (s->view && event != Ev_DrawCell && event != Ev_ListScrolled) return Vgm_DefaultHandler(grid, event, data);
  if (event == Ev_ListScrolled) {
    // The grid handles its scroll first, so that the side list is then matched to the row it has
    // arrived at.
    const long result = handle_input_grid_event(s->bar, event, data);
    sync_cost_grid_scroll(*s, grid);
    return result;
  }
  if (event == Ev_DrawCell) {
    const auto [column, row] = drawn_cell(grid, data);
    if (column < 0 || row < 0) return 0;
    if (row > s->rowCount) {
      paint_blank_cell(grid);
      return 0;
    }
    Tkit_ListDrawCellText(grid, grid_screen_text(s->bar, column, row).c_str());
    // Drawn after the text, so that painting the cell does not cover the rule.
    draw_double_rule(*s, grid, column, row);
    return 0;
  }
  return handle_input_grid_event(s->bar, event, data);
}

// The side list only shows computed costs in its column 1 and has no entry handling; it draws, and
// passes its scrolling on to the period grid.
long side_grid_event(VgmWidget* grid, int event, void* data) {
  CostWindowState* s = recipe_state<CostWindowState>(grid);
  if (!s) return Vgm_DefaultHandler(grid, event, data);
  switch (event) {
    case Ev_DrawCell: {
      const auto [column, row] = drawn_cell(grid, data);
      if (column < 0 || row < 0) return 0;
      if (row > s->rowCount || column != 1) {
        paint_blank_cell(grid);
        return 0;
      }
      Tkit_ListDrawCellText(grid, period_cost_text(*s, row).c_str());
      draw_double_rule(*s, grid, column, row);
      return 0;
    }
    case Ev_ListScrolled: {
      const long result = Vgm_DefaultHandler(grid, event, data);
      sync_cost_grid_scroll(*s, grid);
      return result;
    }
    default: return Vgm_DefaultHandler(grid, event, data);
  }
}

// The screen text of a cell the view does not scale (headings, shares).
std::string grid_screen_text_plain(CostWindowState& s, int column, int row) {
  // Works on a copy with the hook cleared. The view's screenText calls this function, so leaving
  // the hook in place would lead back here; s.bar itself stays unchanged.
  InputGrid plain = s.bar;
  plain.screenText = nullptr;
  return grid_screen_text(plain, column, row);
}

}  // namespace

// Connects the shared input grid to this window's entries through hooks and sizes both lists.
// s.rowCount, s.view and the entry offsets must be set before, since they are read here or by the
// hooks.
void cost_window::attach_grid(CostWindowState& s, VgmWidget* window) {
  InputGrid& g = s.bar;
  find_input_grid_widgets(g, Vgm_Child(window, GridPanel),
                          {Grid::GridLBox, Grid::Inputline, Grid::OkIBut, Grid::CancelIBut, Grid::PocketIBut}, s.slot);
  g.allowed = allowedSigned;
  g.lineDecimals = inputLineDecimals;
  g.lastRow = s.rowCount;
  g.lastColumn = lastColumn;
  // The hooks keep this pointer, so the state must stay at its address for as long as the grid
  // uses them.
  CostWindowState* state = &s;
  g.value = [state](int column, int row) -> double* {
    CostEntry* e = entry_of_row(*state, row);
    if (!e) return nullptr;
    switch (column) {
      case costColumnQuantity: return &e->extraQuantity;
      case costColumnPrice: return &e->unitPrice;
      case costColumnAmount: return &e->extraAmount;
      // Null marks a cell without a value, which keeps the shares of construction rows out of
      // reach; commit_typed leaves them out by the same test.
      case costColumnVariable: return shares_hidden(*state, row) ? nullptr : &e->variablePercent;
      case costColumnFixed: return shares_hidden(*state, row) ? nullptr : &e->fixedPercent;
      default: return nullptr;
    }
  };
  g.heading = [state](int column, int row) -> std::string {
    if (row == 0) return column >= 1 && column <= lastColumn ? text_by_number(headings[column], 0) : std::string();
    return column == 0 ? row_heading(*state, row) : std::string();
  };
  g.commitRun = [state](double v, const SelectedBlock::Run& run, const SelectedBlock& block) {
    commit_typed(*state, v, run, block);
  };
  g.tripleColumn = costColumnQuantity;
  if (s.view) {
    g.screenText = [state](int column, int row) -> std::string {
      CostEntry* e = entry_of_row(*state, row);
      // Only quantity, price and amount are scaled. Headings, shares and rows without an entry
      // take the plain text.
      if (!e || column < costColumnQuantity || column > costColumnAmount)
        return grid_screen_text_plain(*state, column, row);
      const double qf = state->quantityFactor, pf = state->priceFactor;
      // Scaled for display only, the entry stays as it is: an amount of 200 with factors 1.5 and
      // 0.5 shows as 150.
      const double v = column == costColumnQuantity ? e->extraQuantity * qf
                       : column == costColumnPrice  ? e->unitPrice * pf
                                                    : e->extraAmount * qf * pf;
      return field_number_text(v, 2);
    };
  }
  Tkit_ListSetRowCount(g.grid, s.rowCount);
  Tkit_ListMarkEndCell(g.grid, lastColumn, s.rowCount, 1);
  align_grid_for_rtl(g.grid);
  s.sideGrid = panel_child(window, CostPanel, Side::CostLBox);
  // Both lists need the same number of rows, because sync_cost_grid_scroll matches them by row
  // number.
  Tkit_ListSetRowCount(s.sideGrid, s.rowCount);
  Tkit_ListMarkEndCell(s.sideGrid, 1, s.rowCount, 1);
  align_grid_for_rtl(s.sideGrid);
}

void cost_window::set_grid_callbacks(VgmWidget* window) {
  Res_SetCallback(panel_child(window, GridPanel, Grid::GridLBox), grid_event);
  Res_SetCallback(panel_child(window, CostPanel, Side::CostLBox), side_grid_event);
}

// Gives the window's other parts the same checked access to a row; the result may be null.
CostEntry* cost_window::entry(CostWindowState& s, int row) { return entry_of_row(s, row); }
