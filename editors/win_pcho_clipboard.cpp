// The production-cost editor's clipboard rules: what a cut puts back, what
// a copied share takes out and what a paste writes, keeping amount =
// quantity x unit price and the two shares at 100 as typing does.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "editors/editor_assignments.h"
#include "editors/win_pcho_parts.h"
#include "model/data_blocks/cost_forms.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace pcho {

namespace {

constexpr int quantityStartsAtOne = 1;
constexpr int priceStartsAtOne = 2;

double default_quantity() { return settings.defaultEntryForm == quantityStartsAtOne ? 1.0 : 0.0; }
double default_price() { return settings.defaultEntryForm == priceStartsAtOne ? 1.0 : 0.0; }

std::string clip(double value) { return editor_number_text(value, CellUse::clipboard); }

int row_type(const TableEditorState& s, int r) { return s.rows[static_cast<std::size_t>(r)].rowType; }

// The block's cell of the item's row of type t (row first + t - 1).
const BlockCell* cell_at(const std::vector<BlockCell>& cells, int row, int column) {
  for (const BlockCell& c : cells) {
    if (c.row == row && c.column == column) return &c;
  }
  return nullptr;
}

std::optional<double> number_at(const std::vector<BlockCell>& cells, int row, int column) {
  const BlockCell* c = cell_at(cells, row, column);
  double v = 0.0;
  if (c && c->present && editor_clip_number(c->clipText, &v)) return v;
  return std::nullopt;
}

// A cut of one row's value; shares go back to the item's defaults.
void cut_value(CostValues& v, int rowType, double variableDefault, bool linePage) {
  switch (rowType) {
    case quantityRow:
      v.quantity = default_quantity();
      v.amount = v.quantity * v.price;
      break;
    case priceRow:
      v.price = default_price();
      v.amount = v.quantity * v.price;
      break;
    case amountRow:
      v.amount = 0.0;
      v.price = 0.0;
      break;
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

// The share f of one row's value taken out; the clipboard's number, or
// none where the cell is copied as it stands. above: the block begins on a
// row of the item above this one.
std::optional<double> share_value(CostValues& v, int rowType, double f, double percent, bool above, bool linePage) {
  switch (rowType) {
    case quantityRow: {
      const double part = f * v.quantity;
      v.quantity -= part;
      v.amount = v.quantity * v.price;
      return part;
    }
    case priceRow: {
      if (above) return std::nullopt;
      const double part = f * v.price;
      v.price -= part;
      v.amount = v.quantity * v.price;
      return part;
    }
    case amountRow: {
      // The share already went out through the row above.
      if (above) return v.amount * (100.0 / (100.0 - percent) - 1.0);
      const double part = f * v.amount;
      v.amount -= part;
      if (v.quantity != 0.0) v.price = v.amount / v.quantity;
      return part;
    }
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
  switch (rowType) {
    case quantityRow:
      if (lastType == quantityRow) {
        if (q) v.quantity = *q * u, *quantityPasted = true;
        v.amount = v.quantity * v.price;
      } else if (lastType == priceRow) {
        if (q) v.quantity = *q * u, *quantityPasted = true;
        if (p) v.price = *p;
        v.amount = v.quantity * v.price;
      } else {
        if (p) v.price = *p;
        if (a && v.price != 0.0) {
          v.amount = *a * u;
          v.quantity = v.amount / v.price;
          *quantityPasted = true;
        } else if (q) {
          v.quantity = *q * u;
          v.amount = v.quantity * v.price;
          *quantityPasted = true;
        } else {
          v.amount = v.quantity * v.price;
        }
      }
      return 3;
    case priceRow:
      if (lastType == priceRow) {
        if (p) v.price = *p * u;
        v.amount = v.quantity * v.price;
      } else if (p || a) {
        double pp = p.value_or(0.0) * u, aa = a.value_or(0.0) * u, qq = v.quantity;
        if (aa != 0.0) {
          if (pp != 0.0) {
            qq = aa / pp;
          } else if (qq != 0.0) {
            pp = aa / qq;
          } else {
            aa = 0.0;
          }
        } else {
          aa = qq != 0.0 ? pp * qq : 0.0;
          if (v.quantity == 0.0) qq = 0.0;
        }
        v.quantity = qq;
        v.price = pp;
        v.amount = aa;
      }
      return 2;
    case amountRow:
      if (a) set_amount(v, *a * u);
      return 1;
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
  const double percent = factor * 100.0;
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
      const std::optional<double> part = share_value(v, type, factor, percent, above, linePage);
      if (!part) continue;
      cell.clipText = clip(*part);
      cell.present = true;
    }
    store(s, cell.row, cell.column, v);
  }
}

void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor) {
  if (cells.empty()) return;
  if (s.page == parameterPage) return assignments::paste_parameter_cells(s, cells, factor);
  std::set<int> columns;
  for (const BlockCell& cell : cells) columns.insert(cell.column);
  const int firstRow = cells.front().row, lastRow = cells.back().row;
  std::set<int> quantityRows;  // items whose quantity this paste wrote (their first rows)
  for (int c : columns) {
    if (s.page == unitSharePage && c == formColumn) {
      for (int r = firstRow; r <= lastRow; ++r) {
        const BlockCell* cell = cell_at(cells, r, c);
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
      auto read = [&](int t) { return t >= type && t <= lastType ? number_at(cells, first + t - 1, c) : std::nullopt; };
      bool quantityPasted = false;
      const int step = paste_values(v, type, lastType, read(quantityRow), read(priceRow), read(amountRow),
                                    number_at(cells, r, c), factor, s.page == unitSharePage, &quantityPasted);
      if (quantityPasted) quantityRows.insert(first);
      store(s, r, c, v);
      r += step;
    }
  }
}

}  // namespace pcho
