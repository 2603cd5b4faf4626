// The investment editor's clipboard rules: what a cut puts back, what a
// copied share takes out and what a paste writes. Rate and useful life
// follow each other as when typed; a period keeps amount = quantity x
// unit price.
#include <algorithm>
#include <optional>
#include <vector>

#include "editors/editor_assignments.h"
#include "editors/editor_triple.h"
#include "editors/win_inho_parts.h"
#include "framework/paste_refusals.h"
#include "model/data_blocks/depreciation_terms.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/texts.h"

namespace inho {

namespace {

// The share functions format their numbers here, and paste_depreciation reads clipboard text back
// through editor_clip_number, so the two forms have to agree.
std::string clip(double value) { return editor_number_text(value, CellUse::clipboard); }

int row_type(const TableEditorState& s, int r) { return s.rows[static_cast<std::size_t>(r)].rowType; }

// Points into the item's working copy, so a write through the result edits that copy. Null means
// the row has no investment copy, the column is below 1, or no entry belongs to it. The row's type
// is not tested, which is why callers also ask is_triple_row.
InvestmentEntry* entry_at(const TableEditorState& s, int r, int c) {
  InvestmentData* copy = copy_of(s, r);
  const int entry = entry_of_column(s, c);
  if (!copy || c < 1 || entry < 0 || entry >= static_cast<int>(copy->entries.size())) return nullptr;
  return &copy->entries[static_cast<std::size_t>(entry)];
}

void take_parameters(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut) {
  for (BlockCell& cell : cells) {
    InvestmentData* copy = copy_of(s, cell.row);
    if (!copy || row_type(s, cell.row) != 1) continue;
    const assignments::Column what = assignments::column_of(s.slot, cell.column);
    if (cut) {
      assignments::cut_cell(s, cell.row, what, -1);
    } else if (what == assignments::Column::escalation) {
      // The old rate is kept in a local so that the clipboard text and the remainder come from the
      // same value: rate 6 with factor 0.25 gives 1.5 to the clipboard and leaves 4.5.
      const double rate = copy->image.header.escalationRate;
      cell.clipText = clip(factor * rate);
      cell.present = true;
      copy->image.header.escalationRate = rate - factor * rate;
    }
    editor_redraw_value(s, cell.row, cell.column);
  }
}

void take_depreciation(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut) {
  // The block's column range is read from its first and last cell, so the cells have to come
  // ordered from the top left to the bottom right.
  const int firstColumn = cells.empty() ? 0 : cells.front().column;
  const int lastColumn = cells.empty() ? 0 : cells.back().column;
  const ProjectData& data = slots[s.slot].data;
  for (BlockCell& cell : cells) {
    InvestmentData* copy = copy_of(s, cell.row);
    if (!copy || row_type(s, cell.row) != 1) continue;
    DepreciationParams d = copy->image.depreciation;
    const int c = cell.column;
    if (cut) {
      // The rate is worked out anew only if the block ends before the rate column. A block
      // reaching further clears rate and life itself at its rate cell.
      if (c == methodColumn && d.method != settings.defaultDepreciationMethod) {
        d.method = settings.defaultDepreciationMethod;
        if (lastColumn < rateColumn) rate_follows_life(d);
      }
      if (c == startColumn) d.start = data.horizon().productionStart;
      if (c == rateColumn) d.rate = d.life = 0.0;
      // When the block starts further left, its rate cell has already cleared both values.
      if (c == lifeColumn && firstColumn == lifeColumn) d.life = d.rate = 0.0;
      if (c == salvageColumn) d.salvage = 0.0;
    } else {
      double part = 0.0;
      // Each share leaves the remainder in the item and then lets the linked value follow: rate 20
      // with factor 0.25 puts 5 on the clipboard, keeps 15 and derives the life from 15. A life
      // cell counts only if the block starts there, otherwise the pair would be reduced twice.
      if (c == rateColumn) {
        part = factor * d.rate;
        d.rate -= part;
        life_follows_rate(d);
      } else if (c == lifeColumn && firstColumn == lifeColumn) {
        part = factor * d.life;
        d.life -= part;
        rate_follows_life(d);
      } else if (c == salvageColumn) {
        part = factor * d.salvage;
        d.salvage -= part;
      } else {
        // Method, start and a life behind its rate have no share to give; their clipboard text
        // stays untouched.
        continue;
      }
      cell.clipText = clip(part);
      cell.present = true;
    }
    copy->image.depreciation = d;
    redraw_depreciation(s, cell.row);
  }
}

}  // namespace

// The parameter and depreciation pages have their own rules; what follows is for period values,
// where one cell's change can move the other values of its triple.
void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut) {
  if (s.page == parameterPage) return take_parameters(s, cells, factor, cut);
  if (s.page == depreciationPage) return take_depreciation(s, cells, factor, cut);
  TripleShareWalk shares(cells, factor);
  for (BlockCell& cell : cells) {
    InvestmentEntry* e = entry_at(s, cell.row, cell.column);
    const int type = row_type(s, cell.row);
    if (!e || !is_triple_row(type)) continue;
    const int first = s.firstRowOf(cell.row);
    CostTriple t = triple_of(*e);
    // The span counts from 0 within the triple, while row types start at 1: the price row gives 2
    // - 1 = 1, so the span {1, 1} covers the price alone.
    if (cut) {
      // A cut clears cell by cell.
      t = cut_over(t, {type - quantityRow, type - quantityRow}, {default_quantity(), default_price()});
    } else if (const std::optional<double> part = shares.take(t, first, cell.column, type)) {
      cell.clipText = clip(*part);
      cell.present = true;
    }
    put_triple(*e, t);
    // The whole item is redrawn in this column, because quantity, price and amount depend on each
    // other.
    redraw_entry(s, first, cell.column);
  }
}

namespace {

// A rate, life or salvage the cell does not take leaves it as it was and
// is counted in refusals.
void paste_depreciation(TableEditorState& s, std::vector<BlockCell>& cells, double p, PasteRefusals& refusals) {
  const ProjectData& data = slots[s.slot].data;
  // The limits are asked only for text that was read as a number; anything else stops at the first
  // test and adds no refusal here.
  auto takes = [&](const BlockCell& cell, bool number, double value) {
    return number && editor_paste_takes(s, refusals, cell.column, cell.row, value);
  };
  for (BlockCell& cell : cells) {
    InvestmentData* copy = copy_of(s, cell.row);
    if (!copy || row_type(s, cell.row) != 1 || !cell.present) continue;
    DepreciationParams d = copy->image.depreciation;
    double v = 0.0;
    const bool number = editor_clip_number(cell.clipText, &v);
    switch (cell.column) {
      case methodColumn:
        // The text has to equal a method's name exactly. An unknown word, or the method already
        // set, changes nothing and leaves the rate alone.
        for (int m = 0; m < depreciationMethodCount; ++m) {
          if (cell.clipText == text_by_number(text_number::depreciation_method_text(m), 0) && d.method != m) {
            d.method = static_cast<std::int16_t>(m);
            rate_follows_life(d);
          }
        }
        break;
      case startColumn: {
        const PackedDate date = parse_month_year(cell.clipText.c_str());
        // A start is taken only if it equals the first date of a period after construction: with 2
        // construction periods and 10 periods in all, k runs from 3 to 10. Month 0 ends the loop
        // at once, so the old start stays.
        for (int k = data.constructionPeriods() + 1; date.month != 0 && k <= data.periodCount() && k < static_cast<int>(data.periods.size()); ++k) {
          if (dates_equal(data.periods[static_cast<std::size_t>(k)].start, date)) d.start = date;
        }
        break;
      }
      case rateColumn:
        // The scaled value is what is checked and stored: 10 pasted with factor 0.5 is tested as
        // 5. If the block also brings a life, that later cell decides and the rate is derived from
        // it.
        if (takes(cell, number, p * v)) {
          d.rate = p * v;
          life_follows_rate(d);
        }
        break;
      case lifeColumn:
        if (takes(cell, number, p * v)) {
          d.life = p * v;
          rate_follows_life(d);
        }
        break;
      case salvageColumn:
        if (takes(cell, number, p * v)) d.salvage = p * v;
        break;
      default: break;
    }
    copy->image.depreciation = d;
    redraw_depreciation(s, cell.row);
  }
}

}  // namespace

void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals) {
  if (cells.empty()) return;
  // The periods' quantities, prices and amounts and the depreciation's
  // rate, life and salvage take numbers; the method, the start and the
  // parameters take words and dates of their own.
  editor_leave_out_no_numbers(s, cells, refusals, [&](const BlockCell& cell) {
    if (!copy_of(s, cell.row)) return false;
    if (s.page == depreciationPage)
      return row_type(s, cell.row) == 1 &&
             (cell.column == rateColumn || cell.column == lifeColumn || cell.column == salvageColumn);
    return s.page != parameterPage && entry_at(s, cell.row, cell.column) && is_triple_row(row_type(s, cell.row));
  });
  // The number check above has to run before this branching, as it also covers the depreciation
  // page's numeric columns.
  if (s.page == depreciationPage) return paste_depreciation(s, cells, factor, refusals);
  if (s.page == parameterPage) return assignments::paste_parameter_cells(s, cells, factor, refusals);
  for (const BlockCell& cell : cells) {
    const int type = row_type(s, cell.row);
    InvestmentEntry* e = entry_at(s, cell.row, cell.column);
    if (!e || !is_triple_row(type)) continue;
    const int first = s.firstRowOf(cell.row);
    // The three rows of a triple are pasted together, so the block is searched for all cells of
    // this item and column, and the entry is written once.
    const std::optional<TriplePaste> paste = triple_paste_at(cells, first, type, cell.column);
    if (!paste) continue;  // with the row above
    put_triple(*e, paste_over(triple_of(*e), paste->span, paste->in, factor));
    redraw_entry(s, first, cell.column);
  }
}

}  // namespace inho
