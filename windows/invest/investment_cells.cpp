/*
 * Keeps an investment item's values in a working copy while its window is open and writes them
 * back on commit. start_investment_work must run first, since it fills the copy and sets the row
 * count that the grid's attachment uses. The grid's callbacks then hand out pointers into the
 * copy, and typing, cutting, sharing and pasting change its entries through entry_of_row,
 * redrawing the rows they touch. The item's committed block stays as it is until
 * commit_investment_work replaces or frees it.
 */
#include "windows/invest/investment_cells.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_paste.h"
#include "framework/paste_refusals.h"
#include "framework/text_numbers.h"
#include "framework/typed_block_notes.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/grid_block_text.h"
#include "windows/invest/investment_rules.h"

namespace {

constexpr int textDisposal = 593;
constexpr int colourPlain = 0;    // "Color1"
constexpr int colourChanged = 2;  // "Color3"
constexpr int colourLines = 8;    // "Color9"

// The bounds are inclusive. Row 0 and column 0 are headings, so code that changes entries raises
// the first row and column to 1.
struct Block {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
};

const ProjectData& data_of(const InvestmentWindowState& s) { return slots[s.slot].data; }

// Redraws a row's value cells and its disposal mark after a write.
void redraw_row(InvestmentWindowState& s, int row) {
  for (int column = columnQuantity; column <= columnDisposal; ++column) redraw_cell(s.bar.grid, column, row);
}

bool selected_range(const InvestmentWindowState& s, Block* b) {
  return Tkit_ListGetSelectedRange(s.bar.grid, &b->firstColumn, &b->lastColumn, &b->firstRow, &b->lastRow) != 0;
}

// The typed value over the first run of the selection: the linked
// columns it holds (those the bar refuses a value over), its rows down
// while they are selected so.
void commit_typed(InvestmentWindowState& s, double v, const SelectedBlock::Run& run, const SelectedBlock& block) {
  // The span holds offsets from the quantity column: 0 to 1 means quantity and price, 1 to 2 price
  // and amount. Without a span nothing is written.
  const std::optional<TripleSpan> span = typed_triple_span(block, run, columnQuantity);
  if (!span) return;
  // A selection can reach below the data rows, so the run is cut off at s.rows.
  for (int row = run.firstRow; row <= std::min(run.lastRow, s.rows); ++row) {
    if (InvestmentEntry* e = entry_of_row(s, row)) {
      type_into_entry(*e, columnQuantity + span->first, columnQuantity + span->last, v);
      redraw_row(s, row);
    }
  }
}

std::string row_heading(const InvestmentWindowState& s, int row) {
  if (s.leadingRow && row == 1) return text_by_number(text_number::beforeStart, 0);
  // Periods and entries share one index. With a leading row, row 2 shows period 1; without one,
  // row 1 does.
  const int period = row - s.leadingRow;
  const ProjectData& data = data_of(s);
  if (period < 0 || period >= static_cast<int>(data.periods.size())) return {};
  std::string text;
  format_month_year(data.periods[static_cast<std::size_t>(period)].start, text);
  return text;
}

std::string heading(const InvestmentWindowState& s, int column, int row) {
  if (row == 0) {
    static const int heads[] = {0, text_number::quantityHeading, text_number::unitPriceHeading,
                                text_number::amountHeading, textDisposal};
    // The corner cell fails the column test and stays empty, so the 0 at the head of the table is
    // just a filler.
    return column >= 1 && column <= columnDisposal ? text_by_number(heads[column], 0) : std::string();
  }
  return column == 0 ? row_heading(s, row) : std::string();
}

void draw_double_line(VgmWidget* grid, const VgmRect& cell, int y, bool selected) {
  const VgmColor colour = selected ? Vgm_ColorSelection() : screen_colour(colourLines);
  Vgm_DrawLine(cell.x, y, cell.x + cell.width - 1, y, colour);
  Vgm_DrawLine(cell.x, y + 1, cell.x + cell.width - 1, y + 1, colour);
  (void)grid;
}

// The disposal mark, on the plain or the changed colour: whether the
// period's disposal details still hold their defaults.
void draw_disposal_mark(VgmWidget* grid, const VgmRect& cell, bool changed) {
  const VgmIcon* icon = Vgm_LoadIcon("q3_icons", "Icon5");
  if (!icon) return;
  // The mark leaves at least 4 pixels of the cell's height free and is at most 16 wide. A cell 18
  // high and 40 wide gives side 14, set in by 13 and 2, with the frame one pixel outside it.
  const int side = std::min(cell.height - 4, 16);
  VgmRect r{cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side};
  VgmRect frame{r.x - 1, r.y - 1, side + 2, side + 2};
  // Fill, frame and icon are drawn in this order, as the fill would cover the other two.
  Vgm_FillRect(&frame, screen_colour(changed ? colourChanged : colourPlain));
  Vgm_DrawFrame(&frame, screen_colour(colourLines));
  Vgm_DrawIcon(&r, icon);
  (void)grid;
}

}  // namespace

// Lays the committed block over a default one. With 7 periods and the leading row switched on,
// s.rows is 8, otherwise 7. s.slot must be set before the call.
void start_investment_work(InvestmentWindowState& s, InputItem* item) {
  const ProjectData& data = data_of(s);
  s.leadingRow = data.image.stbEnabled == 1 ? 1 : 0;
  s.rows = data.periodCount() + s.leadingRow;
  init_investment_data(s.work, s.slot);
  const auto* committed = item && item->data ? dynamic_cast<const InvestmentData*>(item->data.get()) : nullptr;
  if (!committed) return;
  s.work.image = committed->image;
  s.work.costCentreItem = committed->costCentreItem;
  // When the committed number of entries does not fit the project's periods, the default entries
  // stay, while the image values above are still taken over.
  if (committed->entries.size() == s.work.entries.size()) s.work.entries = committed->entries;
}

bool investment_work_differs(const InvestmentWindowState& s) {
  const auto* committed = s.item && s.item->data ? dynamic_cast<const InvestmentData*>(s.item->data.get()) : nullptr;
  // A copy of defaults is committed by freeing the block, so it counts as a change exactly when a
  // block exists.
  if (is_default_investment(s.work, s.leadingRow != 0, investment_entry_defaults())) return committed != nullptr;
  if (!committed || committed->entries.empty()) return true;
  if (committed->costCentreItem != s.work.costCentreItem) return true;
  const auto* a = reinterpret_cast<const unsigned char*>(&committed->image);
  const auto* b = reinterpret_cast<const unsigned char*>(&s.work.image);
  // The entries' file offset is no value of the item.
  if (std::memcmp(a, b, offsetof(InvestmentDataImage, entries)) != 0) return true;
  // The sizes must agree before the comparison below, which reads as many bytes from both vectors.
  // It compares bits, so 0.0 and -0.0 count as different.
  if (committed->entries.size() != s.work.entries.size()) return true;
  return std::memcmp(committed->entries.data(), s.work.entries.data(),
                     s.work.entries.size() * sizeof(InvestmentEntry)) != 0;
}

// Needs s.item to be set. The copy either becomes the item's new block or, when it holds nothing
// but defaults, removes the block. With an empty deleteCounterpart, a linked item is left in
// place.
void commit_investment_work(InvestmentWindowState& s, const std::function<void(InputItem*)>& deleteCounterpart) {
  InputItem* item = s.item;
  if (is_default_investment(s.work, s.leadingRow != 0, investment_entry_defaults())) {
    item->data.reset();
    if (item->linkedItem && deleteCounterpart) deleteCounterpart(item->linkedItem);
    item->dataState = itemNew;
    return;
  }
  // The item gets its own duplicate, so later edits in the window do not reach the committed
  // values.
  auto block = std::make_unique<InvestmentData>(s.work);
  // The entries' file offset belongs to the stored block, not to the edit, and is carried over
  // before the old block is replaced.
  if (auto* old = dynamic_cast<InvestmentData*>(item->data.get())) block->image.entries = old->image.entries;
  item->data = std::move(block);
  // The counterpart's record is updated after the new block is in place, because the call is given
  // just the item and the slot.
  if (item->linkedItem) update_econ_item_record(item, s.slot);
  item->dataState = itemComplete;
}

// The one place that turns a row into an entry. With a leading row, row 1 is entry 0; without one,
// row 1 is entry 1 and entry 0 has no row. The pointer leads into the vector and is void once the
// entries are reassigned or resized.
InvestmentEntry* entry_of_row(InvestmentWindowState& s, int row) {
  const int e = row - s.leadingRow;
  if (row < 1 || row > s.rows || e < 0 || e >= static_cast<int>(s.work.entries.size())) return nullptr;
  return &s.work.entries[static_cast<std::size_t>(e)];
}

void attach_investment_grid(InvestmentWindowState& s, VgmWidget* window, const InputGridChildren& children) {
  InputGrid& g = s.bar;
  find_input_grid_widgets(g, window, children, s.slot);
  g.allowed = allowedSigned;
  g.lineDecimals = inputLineDecimals;
  g.lastRow = s.rows;
  g.lastColumn = columnDisposal;
  // The callbacks keep this pointer, so the state must stay at its address for as long as the grid
  // can call them.
  InvestmentWindowState* state = &s;
  // Returns the number's own address, so that the grid edits the working copy directly. Headings
  // and the disposal column give null, as they hold no number.
  g.value = [state](int column, int row) -> double* {
    InvestmentEntry* e = entry_of_row(*state, row);
    if (!e) return nullptr;
    switch (column) {
      case columnQuantity: return &e->quantity;
      case columnPrice: return &e->unitPrice;
      case columnAmount: return &e->amount;
      default: return nullptr;
    }
  };
  g.heading = [state](int column, int row) { return heading(*state, column, row); };
  g.commitRun = [state](double v, const SelectedBlock::Run& run, const SelectedBlock& block) {
    commit_typed(*state, v, run, block);
  };
  g.tripleColumn = columnQuantity;
  Tkit_ListSetRowCount(g.grid, s.rows);
  Tkit_ListMarkEndCell(g.grid, columnDisposal, s.rows, 1);
  align_grid_for_rtl(g.grid);
}

void set_investment_grid_headings(InvestmentWindowState& s) {
  // Headings are looked up by text number when asked for, not stored, so a redraw is enough to
  // renew them.
  if (s.bar.grid) Tkit_ListRedraw(s.bar.grid);
}

// The text goes first and the lines and mark over it. Rows below the data are painted blank, and
// heading cells get their text alone.
void draw_investment_cell(InvestmentWindowState& s, const VgmDrawnCell& drawn, bool depreciationLine) {
  VgmWidget* grid = s.bar.grid;
  const auto [column, row] = drawn;
  if (column < 0 || row < 0) return;
  if (row > s.rows) {
    paint_blank_cell(grid);
    return;
  }
  Tkit_ListDrawCellText(grid, grid_screen_text(s.bar, column, row).c_str());
  if (row < 1) return;
  const ProjectData& data = data_of(s);
  const int e = row - s.leadingRow;
  VgmRect cell;
  Tkit_ListCellRect(grid, &cell);
  const bool selected = Tkit_ListIsSelected(grid, column, row) != 0;
  // With 2 construction periods and a leading row this is row 3, which shows entry 2; without the
  // leading row it is row 2.
  const bool lastConstruction = row == data.constructionPeriods() + s.leadingRow;
  const bool startsDepreciation = depreciationLine && e >= 0 && e < static_cast<int>(data.periods.size()) &&
                                  data.periods[static_cast<std::size_t>(e)].start == s.work.image.depreciation.start;
  InvestmentEntry* entry = entry_of_row(s, row);
  const bool mark = column == columnDisposal && entry && entry->amount != 0.0;
  // Leaving before Vgm_BeginDraw keeps it paired with the Vgm_EndDraw at the end.
  if (!lastConstruction && !startsDepreciation && !mark) return;
  if (!Vgm_BeginDraw(grid, &cell)) return;
  // The construction line lies at the cell's lower edge, the depreciation line at the upper one. A
  // row that qualifies for both gets the construction line.
  if (lastConstruction) {
    draw_double_line(grid, cell, cell.y + cell.height - 3, selected);
  } else if (startsDepreciation) {
    draw_double_line(grid, cell, cell.y + 1, selected);
  }
  if (mark) draw_disposal_mark(grid, cell, !disposal_details_default(*entry, data.periodCount()));
  Vgm_EndDraw(grid);
}

// ---- the clipboard --------------------------------------------------------------------------

namespace {

// The copy text of the block; for a share, what take_entry_share gives
// (apply: the rest stays in the rows).
std::string block_text(InvestmentWindowState& s, const Block& b, int mode, bool apply) {
  const double percent = slots[s.slot].editContext.changePercent;
  auto share = [&](int row) -> std::optional<std::vector<double>> {
    InvestmentEntry* e = entry_of_row(s, row);
    // No share is given for other modes, the heading row or rows without an entry.
    if (mode != clipboardCopyShare || row == 0 || !e) return std::nullopt;
    const ShareCells cells = take_entry_share(*e, std::max(b.firstColumn, 1), b.lastColumn, percent, apply);
    std::vector<double> parts;
    for (int i = 0; i < cells.count; ++i) parts.push_back(*cells.cells[i]);
    if (apply) redraw_row(s, row);
    return parts;
  };
  return grid_block_text(s.bar, {b.firstColumn, b.lastColumn, b.firstRow, b.lastRow}, share);
}

}  // namespace

long measure_investment_selection(InvestmentWindowState& s) {
  Block b;
  if (!selected_range(s, &b)) return 0;
  // The copy writes the whole rectangle, or a share of it: room for both.
  return static_cast<long>(
      std::max(block_text(s, b, 1, false).size(), block_text(s, b, clipboardCopyShare, false).size()));
}

void copy_investment_selection(InvestmentWindowState& s, char* buffer, int mode) {
  Block b;
  if (!buffer || !selected_range(s, &b)) return;
  const int cursorColumn = Tkit_ListCursorColumn(s.bar.grid), cursorRow = Tkit_ListCursorRow(s.bar.grid);
  // The text is built before the cut below resets the cells it is read from. For a share, this
  // call also takes the amounts out of the entries. The buffer must hold the text and its closing
  // zero.
  const std::string text = block_text(s, b, mode, mode == clipboardCopyShare);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (mode == clipboardCut) {
    const EntryDefaults d = investment_entry_defaults();
    for (int row = std::max(b.firstRow, 1); row <= b.lastRow; ++row) {
      if (InvestmentEntry* e = entry_of_row(s, row)) {
        cut_entry(*e, std::max(b.firstColumn, 1), b.lastColumn, d);
        redraw_row(s, row);
      }
    }
  }
  Tkit_ListSetCursor(s.bar.grid, cursorColumn, cursorRow);
}

void paste_investment_selection(InvestmentWindowState& s, const char* text) {
  Block b;
  if (!text || !*text || !selected_range(s, &b)) return;
  const EditContext& ec = slots[s.slot].editContext;
  // With this option the paste runs from the selection's first cell to the grid's end, whatever
  // the selection's size.
  if (ec.pasteOption) {
    b.lastColumn = columnDisposal;
    b.lastRow = s.rows;
  }
  const int cursorColumn = Tkit_ListCursorColumn(s.bar.grid), cursorRow = Tkit_ListCursorRow(s.bar.grid);
  PasteRefusals refusals;
  for (int row = std::max(b.firstRow, 1); row <= b.lastRow; ++row) {
    InvestmentEntry* e = entry_of_row(s, row);
    if (!e) continue;
    PastedValues in;
    bool any = false;
    // The disposal column holds no number, so reading stops at the amount.
    for (int column = std::max(b.firstColumn, 1); column <= std::min(b.lastColumn, columnAmount); ++column) {
      double v = 0.0;
      if (!take_pasted_number(s.bar, refusals, text, row - b.firstRow, column - b.firstColumn, column, row,
                              ec.pastePercent, &v))
        continue;
      (column == columnQuantity ? in.quantity : column == columnPrice ? in.unitPrice : in.amount) = v;
      any = true;
    }
    if (!any) continue;
    // A row's numbers are gathered first and handed over together, since quantity, price and
    // amount are linked. A row that took no number is skipped above and keeps its values.
    paste_into_entry(*e, b.firstColumn, b.lastColumn, in, ec.pastePercent);
    redraw_row(s, row);
  }
  Tkit_ListSetCursor(s.bar.grid, cursorColumn, cursorRow);
  // Refusals are collected over the whole block and told once, after the last row.
  refusals.tell();
}
