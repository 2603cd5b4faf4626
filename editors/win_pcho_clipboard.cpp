// The production-cost editor's clipboard rules: what a cut puts back, what
// a copied share takes out and what a paste writes, keeping amount =
// quantity x unit price and the two shares at 100 as typing does.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "editors/editor_assignments.h"
#include "editors/editor_triple.h"
#include "editors/win_pcho_parts.h"
#include "model/data_blocks/cost_forms.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace pcho {

namespace {

TripleDefaults entry_defaults() { return entry_form_defaults(settings.defaultEntryForm); }

std::string clip(double value) { return editor_number_text(value, CellUse::clipboard); }

int row_type(const TableEditorState& s, int r) { return s.rows[static_cast<std::size_t>(r)].rowType; }

// A cut of one row's value; shares go back to the item's defaults.
void cut_value(CostValues& v, int rowType, double variableDefault, bool linePage) {
  if (is_triple_row(rowType)) {
    // A cut clears cell by cell.
    const int field = rowType - quantityRow;
    put_values_triple(v, cut_over(values_triple(v), {field, field}, entry_defaults()));
    return;
  }
  switch (rowType) {
    case variableRow:
      if (linePage && v.unitForm) {
        v.variable = 100.0;
      } else if (v.variable != variableDefault) {
        v.variable = variableDefault;
        v.fixed = 100.0 - variableDefault;
      }
      break;
    default:
      if (linePage && v.unitForm) {
        v.fixedAmount = 0.0;
      } else if (v.fixed != 100.0 - variableDefault) {
        v.variable = variableDefault;
        v.fixed = 100.0 - variableDefault;
      }
      break;
  }
}

// The share f of one share row's value taken out; the clipboard's number,
// or none where the cell is copied as it stands. above: the block begins on
// a row of the item above this one.
std::optional<double> share_value(CostValues& v, int rowType, double f, bool above, bool linePage) {
  switch (rowType) {
    case variableRow: {
      if (!linePage || v.unitForm) return std::nullopt;
      const double part = f * v.variable;
      v.variable -= part;
      v.fixed = 100.0 - v.variable;
      return part;
    }
    default: {
      if (!linePage || v.unitForm || above) return std::nullopt;
      const double part = f * v.fixed;
      v.fixed -= part;
      v.variable = 100.0 - v.fixed;
      return part;
    }
  }
}

// A paste of an item's rows from rowType to lastType (the block's last
// row of the item); returns the rows covered.
int paste_values(CostValues& v, int rowType, int lastType, std::optional<double> q, std::optional<double> p,
                 std::optional<double> a, std::optional<double> own, double u, bool linePage, bool* quantityPasted) {
  if (is_triple_row(rowType)) {
    const TripleSpan span{rowType - quantityRow, std::min(lastType, static_cast<int>(amountRow)) - quantityRow};
    put_values_triple(v, paste_over(values_triple(v), span, {q, p, a}, u));
    if (span.first == tripleQuantity && (q || (span.last == tripleAmount && a))) *quantityPasted = true;
    return amountRow - rowType + 1;
  }
  switch (rowType) {
    case variableRow:
      if (linePage && v.unitForm) return 1;
      if (own) {
        const double g = *own * u;
        if (g >= 0.0 && g <= 100.0) {
          v.variable = g;
          v.fixed = 100.0 - g;
        }
      }
      return 2;
    default:
      if (own) {
        const double g = *own * u;
        if (linePage && v.unitForm) {
          v.fixedAmount = g;
        } else if (g >= 0.0 && g <= 100.0) {
          v.fixed = g;
          v.variable = 100.0 - g;
        }
      }
      return 1;
  }
}

// The values a cell's rules work on: the cost line on the unit/share page,
// else the column's period entry (none where the page hides the cell).
bool load(const TableEditorState& s, int r, int c, CostValues* v) {
  const CostData* copy = copy_of(s, r);
  if (!copy || row_type(s, r) == 0) return false;
  if (s.page == unitSharePage) {
    if (c != valueColumn || product_of(s, r) == -1) return false;
    *v = line_values(*copy);
    return true;
  }
  const int entry = entry_of_column(s, c);
  if (c < 1 || entry < 0 || entry >= static_cast<int>(copy->entries.size()) || !period_cell_shown(s, r, c)) return false;
  *v = entry_values(*copy, entry);
  return true;
}

void store(TableEditorState& s, int r, int c, const CostValues& v) {
  CostData* copy = copy_of(s, r);
  if (s.page == unitSharePage)
    put_line_values(*copy, v);
  else
    put_entry_values(*copy, entry_of_column(s, c), v);
  redraw_item_column(s, s.firstRowOf(r), c);
}

void take_parameters(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut) {
  for (BlockCell& cell : cells) {
    CostData* copy = copy_of(s, cell.row);
    if (!copy || row_type(s, cell.row) != 1) continue;
    const assignments::Column what = assignments::column_of(s.slot, cell.column);
    if (cut) {
      assignments::cut_cell(s, cell.row, what, product_of(s, cell.row));
    } else if (what == assignments::Column::escalation) {
      const double rate = copy->image.header.escalationRate;
      const double part = factor * rate;
      cell.clipText = clip(part);
      cell.present = true;
      copy->image.header.escalationRate = rate - part;
    }
    editor_redraw_value(s, cell.row, cell.column);
  }
}

}  // namespace

void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut) {
  if (s.page == parameterPage) {
    take_parameters(s, cells, factor, cut);
    return;
  }
  const int firstBlockRow = cells.empty() ? 0 : cells.front().row;
  TripleShareWalk shares(cells, factor);
  for (BlockCell& cell : cells) {
    CostValues v;
    if (!load(s, cell.row, cell.column, &v)) continue;
    const int type = row_type(s, cell.row);
    const bool linePage = s.page == unitSharePage;
    if (cut) {
      cut_value(v, type, default_variable_share(product_of(s, cell.row)), linePage);
    } else {
      const int first = s.firstRowOf(cell.row);
      const bool above = firstBlockRow < cell.row && firstBlockRow >= first;
      std::optional<double> part;
      if (is_triple_row(type)) {
        CostTriple t = values_triple(v);
        part = shares.take(t, first, cell.column, type);
        put_values_triple(v, t);
      } else {
        part = share_value(v, type, factor, above, linePage);
      }
      if (!part) continue;
      cell.clipText = clip(*part);
      cell.present = true;
    }
    store(s, cell.row, cell.column, v);
  }
}

void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals) {
  if (cells.empty()) return;
  if (s.page == parameterPage) return assignments::paste_parameter_cells(s, cells, factor, refusals);
  // Every value cell of an item takes a number but the form column's words.
  editor_leave_out_no_numbers(s, cells, refusals, [&](const BlockCell& cell) {
    return row_type(s, cell.row) != 0 && copy_of(s, cell.row) && !(s.page == unitSharePage && cell.column == formColumn);
  });
  std::set<int> columns;
  for (const BlockCell& cell : cells) columns.insert(cell.column);
  const int firstRow = cells.front().row, lastRow = cells.back().row;
  std::set<int> quantityRows;  // items whose quantity this paste wrote (their first rows)
  for (int c : columns) {
    if (s.page == unitSharePage && c == formColumn) {
      for (int r = firstRow; r <= lastRow; ++r) {
        const BlockCell* cell = block_cell_at(cells, r, c);
        const CostData* copy = copy_of(s, r);
        const int product = product_of(s, r);
        if (!cell || !cell->present || !copy || row_type(s, r) != quantityRow || product == -1) continue;
        std::optional<bool> unitForm;
        if (cell->clipText == text_by_number(textShareForm, 0) && product_capacity(product, s.slot) > 0.0) unitForm = false;
        if (cell->clipText == text_by_number(textUnitForm, 0)) unitForm = true;
        // A quantity pasted beside the form is already the new form's.
        if (unitForm && (copy->image.form != costShareForm) != *unitForm)
          switch_form(s, r, *unitForm, quantityRows.count(r) == 0);
      }
      continue;
    }
    for (int r = firstRow; r <= lastRow;) {
      CostValues v;
      const int type = row_type(s, r);
      if (type == 0 || !load(s, r, c, &v)) {
        // Items without a product are passed by their rule's step.
        const int step = type == quantityRow ? 3 : type == priceRow || type == variableRow ? 2 : 1;
        r += s.page == unitSharePage && type != 0 && copy_of(s, r) ? step : 1;
        continue;
      }
      const int first = s.firstRowOf(r);
      const int lastType = std::min<int>(fixedRow, lastRow - first + 1);
      auto read = [&](int t) {
        return t >= type && t <= lastType ? block_number_at(cells, first + t - 1, c) : std::nullopt;
      };
      bool quantityPasted = false;
      const int step = paste_values(v, type, lastType, read(quantityRow), read(priceRow), read(amountRow),
                                    block_number_at(cells, r, c), factor, s.page == unitSharePage, &quantityPasted);
      if (quantityPasted) quantityRows.insert(first);
      store(s, r, c, v);
      r += step;
    }
  }
}

}  // namespace pcho
