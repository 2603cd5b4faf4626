// The production-cost table editor ("win_pcho", "Win1"): every cost item of
// the project in the editors' frame, five rows per item (quantity, unit
// price, amount, variable share, fixed share or fixed amount). The
// parameter page holds the escalation rate, the currency column, the cost
// centre and the allocation key; the unit/share page the item's cost line
// and its form; the period page the values of each planning period. Every
// write keeps amount = quantity x unit price and the two shares at 100.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "editors/economic_guard.h"
#include "editors/editor_assignments.h"
#include "editors/editor_commit.h"
#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/editor_triple.h"
#include "editors/table_editor_recipe.h"
#include "editors/win_pcho_parts.h"
#include "framework/grid_helpers.h"
#include "framework/item_edits.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_pcho.h"
#include "model/data_blocks/cost_forms.h"
#include "model/dates/date_text.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/settings_record.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_combo.h"

namespace pcho {

namespace {

using namespace layout::win_pcho::Win1;

// Supplies the shared table editor frame with everything particular to production costs, gathered
// in costMember. make_work_copy loads a stored item into a working copy, value_text turns the copy
// into cell texts, apply puts typed values and combo choices into it, and commit_data carries it
// back to the item. The five rows of an item are addressed from its first row, r - (rowType - 1),
// and the row type selects the value a row stands for. Printing reads through the same value_text
// as the screen, with the three pages set side by side.
constexpr int textTitle = 610;
constexpr int pageTitles[] = {895, 612, 613};
// Indexed by rowType - 1, so the order must follow the row types; group rows have type 0 and must
// be turned away before a lookup.
constexpr int rowLabels[rowsPerItem] = {587, 588, 589, 922, 923};
constexpr int textFixedAmountLabel = 924;
constexpr int lastUnitShareColumn = 2;
constexpr int valueDecimals = 4;
constexpr int shareDecimals = 2;
// The frame refuses typing into a cell that shows it.
constexpr const char* notApplicable = noValueMark;

std::string number_text(double value, int decimals, CellUse use) {
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.*f", decimals, value);
  std::string text = plain;
  format_number_text(text, use == CellUse::clipboard ? 1 : 0, use == CellUse::input ? maxValueLength : 0);
  return text;
}

}  // namespace

namespace {

bool is_empty(const TableEditorState& s, int r);

// Only the period columns return early, without wrap_title; the other headings are wrapped before
// they are returned.
std::string heading(const TableEditorState& s, int column, int page, int output) {
  std::string text;
  if (page == parameterPage) text = assignments::heading(s.slot, column, output);
  else if (column == 0) text = text_by_number(pageTitles[page], output);
  else if (page == periodsPage) return period_column_heading(s, column, output);
  wrap_title(text, 10, 20);
  return text;
}

// Relies on value_text having turned away group rows and rows without a copy: the copy is
// dereferenced and rowType - 1 used as an index without a further test.
std::string unit_share_text(const TableEditorState& s, int r, int column, CellUse use, int* nonZero) {
  const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
  const CostData* copy = copy_of(s, r);
  const int output = use == CellUse::print ? 1 : 0;
  const int product = product_of(s, r);
  const bool unitForm = copy->image.form != costShareForm;
  // The last row changes its meaning with the form: a fixed amount in unit form, a fixed share in
  // share form. Label, value and decimals must all switch together.
  if (column == 0) return text_by_number(row.rowType == fixedRow && unitForm ? textFixedAmountLabel : rowLabels[row.rowType - 1], output);
  if (column == formColumn) {
    // An item with product -1 has no form to choose, so its first two rows show the mark that
    // refuses typing and the other three stay blank.
    if (product == -1) return row.rowType <= priceRow ? notApplicable : "";
    if (row.rowType == quantityRow) return text_by_number(unitForm ? textUnitForm : textShareForm, output);
    // In share form the row below the form's name shows the product's capacity, which is read from
    // the project and not from the cost copy.
    if (row.rowType == priceRow && !unitForm) return number_text(product_capacity(product, s.slot), shareDecimals, use);
    return {};
  }
  if (column != valueColumn) return {};
  if (product == -1) return notApplicable;
  const CostValues v = line_values(*copy);
  double value = 0.0;
  int decimals = valueDecimals;
  switch (row.rowType) {
    case quantityRow: value = v.quantity; break;
    case priceRow: value = v.price; break;
    case amountRow: value = v.amount; break;
    case variableRow: value = v.variable; decimals = shareDecimals; break;
    default:
      value = unitForm ? v.fixedAmount : v.fixed;
      decimals = unitForm ? valueDecimals : shareDecimals;
      break;
  }
  *nonZero = value != 0.0;
  return number_text(value, decimals, use);
}

double field(const CostValues& v, int rowType) {
  switch (rowType) {
    case quantityRow: return v.quantity;
    case priceRow: return v.price;
    case amountRow: return v.amount;
    case variableRow: return v.variable;
    default: return v.fixed;
  }
}

// Row 0 is the heading row and is answered before any row data is touched. The pages then differ
// in what they need: the parameter page fills only an item's first row, the other two fill all
// five.
std::string value_text(const TableEditorState& s, int r, int column, int page, CellUse use, int* nonZero) {
  *nonZero = 0;
  const int output = use == CellUse::print ? 1 : 0;
  if (r == 0) return heading(s, column, page, output);
  const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
  const CostData* copy = copy_of(s, r);
  if (row.rowType == 0 || !copy) return {};
  if (page == parameterPage) {
    if (row.rowType != 1) return {};
    return assignments::cell_text(s, *copy, product_of(s, r), column, use, nonZero, true);
  }
  if (page == unitSharePage) return unit_share_text(s, r, column, use, nonZero);
  if (column == 0) return text_by_number(rowLabels[row.rowType - 1], output);
  // Tested before the entry lookup, so a hidden cell shows the mark that blocks typing, while a
  // shown column without an entry is merely blank.
  if (!period_cell_shown(s, r, column)) return notApplicable;
  const int entry = entry_of_column(s, column);
  if (entry < 0 || entry >= static_cast<int>(copy->entries.size())) return {};
  const double value = field(entry_values(*copy, entry), row.rowType);
  *nonZero = value != 0.0;
  return editor_number_text(value, use);
}

int rows_of_leaf(const InputItem*) { return rowsPerItem; }

// With fewer than two products everything belongs to product 1. Otherwise key 1 means no single
// product, returned as -1, and higher keys are shifted down by one: key 3 gives product 2.
int item_product(const InputItem* item, int slot) {
  if (slots[slot].data.productCount() < 2) return 1;
  return item->key[0] == 1 ? -1 : item->key[0] - 1;
}

// Returns a new object that the caller must own. It is held by a unique_ptr until the end so that
// an exception on the way does not leak it.
ItemData* make_work_copy(const InputItem* leaf, int slot) {
  auto copy = std::make_unique<CostData>();
  init_cost_data(*copy, item_product(leaf, slot), slot);
  if (const auto* data = dynamic_cast<const CostData*>(leaf->data.get())) {
    // The stored image would overwrite the entry count that init_cost_data set for this copy, so
    // the count is saved first and put back after the assignment.
    const std::uint32_t entries = copy->image.entries;
    copy->image = data->image;
    copy->image.entries = entries;
    copy->costCentreItem = data->costCentreItem;
    if (!data->entries.empty()) {
      // Copies only the entries both sides have. If 12 are stored and the copy has 10, the last
      // two are left out; if 8 are stored, the copy's entries 8 and 9 keep their initial values.
      for (std::size_t i = 0; i < copy->entries.size() && i < data->entries.size(); ++i) copy->entries[i] = data->entries[i];
    }
  }
  return copy.release();
}

void prepare(TableEditorState& s) { assignments::ensure_keys(s.slot); }

int last_column(const TableEditorState& s, int page) {
  const ProjectData& data = slots[s.slot].data;
  if (page == parameterPage) return assignments::column_count(s.slot);
  if (page == unitSharePage) return lastUnitShareColumn;
  // Column numbers start at 1 after the label column, so this sum is also the index of the last
  // period column. lead_column adds its extra column in front of the periods.
  return data.constructionPeriods() + data.productionPeriods() + lead_column(s);
}

// On the parameter page the columns from the currency column to the last one are chosen from a
// list; the escalation rate is typed.
bool uses_combo(const TableEditorState& s, int page, int column) {
  if (page == parameterPage) return column >= assignments::currencyColumnColumn && column <= assignments::column_count(s.slot);
  return page == unitSharePage && column == formColumn;
}

// The product every selected row shares (rows without a copy: none).
int block_product(const TableEditorState& s, int firstRow, int lastRow) {
  if (!copy_of(s, firstRow) || !copy_of(s, lastRow)) return assignments::noProduct;
  const int a = product_of(s, firstRow), b = product_of(s, lastRow);
  return a == b ? a : assignments::noProduct;
}

int fill_combo(TableEditorState& s, VgmWidget* combo, int page, int column, int row, int firstRow, int lastRow) {
  const CostData* copy = copy_of(s, row);
  if (page == unitSharePage) {
    const int product = block_product(s, firstRow, lastRow);
    // The share form is left out only when the block has one known product and that product's
    // capacity is not above 0. A block of mixed products still gets it, and apply_forms then
    // decides row by row.
    const bool shareForm = !(copy && product != assignments::noProduct && product != -1 &&
                             !(product_capacity(product, s.slot) > 0.0));
    int chosen = 0;
    const int form = copy ? copy->image.form : costUnitForm;
    if (shareForm) {
      Tkit_ComboAddItem(combo, text_by_number(textShareForm, 0), costShareForm);
      if (form == costShareForm) chosen = 0;
    }
    // The position of this entry depends on whether the share form was added before it, so the
    // returned position is used. If only the unit form is listed, the initial 0 already points to
    // it.
    const int unit = Tkit_ComboAddItem(combo, text_by_number(textUnitForm, 0), costUnitForm);
    if (form != costShareForm) chosen = unit;
    return chosen;
  }
  const assignments::Column what = assignments::column_of(s.slot, column);
  if (what == assignments::Column::currencyColumn) return assignments::fill_currency_column_combo(combo, copy);
  if (what == assignments::Column::costCentre)
    return assignments::fill_combo(s, combo, what, row, firstRow, lastRow, block_product(s, firstRow, lastRow));
  // Unlike the cost centre, which needs the product common to the block, this column is filled for
  // the product of the current row.
  return assignments::fill_combo(s, combo, what, row, firstRow, lastRow, product_of(s, row));
}

// A typed value x into an item's values by its first row the block takes;
// returns the rows the rule covered. linePage: the unit/share page (with
// forms).
int apply_rule(CostValues& v, const ApplyBlock& block, int first, int rowType, double x, bool linePage) {
  // The current row is first + rowType - 1, so first + rowType is the row below it. For an item
  // starting at row 11, the variable share is row 14 and this asks whether row 15 is taken too.
  const bool next1 = rowType < fixedRow && block.takes(first + rowType);
  if (is_triple_row(rowType)) {
    put_values_triple(v, type_over(values_triple(v), typed_span(block, first, rowType), x, AllThreeTyped::zeroOrOne));
    // The rule covers the item's rows of the three from this one down.
    return amountRow - rowType + 1;
  }
  switch (rowType) {
    case variableRow:
      // In unit form the line has no share to split. The value reaches the fixed amount only if
      // the block also takes the row below; typed into the variable row alone it changes nothing.
      if (linePage && v.unitForm) {
        if (next1) v.fixedAmount = x;
      } else if (next1) {
        // One value for both shares can add up to 100 only if it is 50; any other value typed over
        // the pair is ignored.
        if (x == 50.0) v.variable = v.fixed = 50.0;
      } else if (x >= 0.0 && x <= 100.0 && (linePage || x != v.variable)) {
        // The other share is always derived, so 70 here leaves 30 fixed. A value outside 0 to 100
        // leaves both as they were.
        v.variable = x;
        v.fixed = 100.0 - x;
      }
      // Covers the fixed row even when the block does not take it; this does no harm, as the
      // caller skips only rows that are in the block.
      return 2;
    default:
      if (linePage && v.unitForm) {
        v.fixedAmount = x;
      } else if (x >= 0.0 && x <= 100.0 && (linePage || x != v.fixed)) {
        v.fixed = x;
        v.variable = 100.0 - x;
      }
      return 1;
  }
}

void apply_parameters(TableEditorState& s, const ApplyBlock& block, double value, int choice) {
  const assignments::Column what = assignments::column_of(s.slot, block.firstColumn);
  for (int r : block.rows) {
    CostData* copy = copy_of(s, r);
    // Parameters belong to the whole item and show in its first row. Skipping the other four keeps
    // a block over the full item from applying the same choice five times.
    if (!copy || s.rows[static_cast<std::size_t>(r)].rowType != 1) continue;
    if (what == assignments::Column::escalation) {
      if (copy->image.header.escalationRate != value) {
        copy->image.header.escalationRate = value;
        editor_redraw_value(s, r, assignments::escalationColumn);
      }
    } else {
      assignments::apply_choice(s, r, what, choice, product_of(s, r));
    }
  }
}

void apply_forms(TableEditorState& s, const ApplyBlock& block, int choice) {
  // A negative choice means nothing was picked, so the forms stay as they are.
  if (choice < 0) return;
  for (int r : block.rows) {
    const CostData* copy = copy_of(s, r);
    const int product = product_of(s, r);
    if (!copy || s.rows[static_cast<std::size_t>(r)].rowType != 1 || product == -1) continue;
    // A product without capacity has nothing to share out: unit form only.
    const bool unitForm = choice == costUnitForm || !(product_capacity(product, s.slot) > 0.0);
    // Calls switch_form only for a real change of form, so choosing the form an item already has
    // leaves its values alone.
    if ((copy->image.form != costShareForm) != unitForm) switch_form(s, r, unitForm, true);
  }
}

// What a typed value must be: the variable and the fixed share a
// percentage from 0 to 100 (in unit form the fixed amount of the cost line
// any number); the escalation, quantities, prices and amounts any number.
EntryRule cell_rule(const TableEditorState& s, int page, int, int r) {
  const int rowType = s.rows[static_cast<std::size_t>(r)].rowType;
  if (page == parameterPage || (rowType != variableRow && rowType != fixedRow)) return number_rule();
  const CostData* copy = copy_of(s, r);
  if (page == unitSharePage && copy && line_values(*copy).unitForm) return number_rule();
  return percentage_rule();
}

// Combo choices go to the parameter and form branches. Typed values go through apply_rule, which
// may settle several rows of an item at once, so the row loop advances by what was covered and not
// by one.
void apply(TableEditorState& s, const ApplyBlock& block, double value, int choice) {
  if (block.page == parameterPage) {
    apply_parameters(s, block, value, choice);
    return;
  }
  if (block.page == unitSharePage && block.firstColumn == formColumn) {
    apply_forms(s, block, choice);
    return;
  }
  const bool linePage = block.page == unitSharePage;
  if (linePage && block.firstColumn != valueColumn) return;
  for (std::size_t i = 0; i < block.rows.size();) {
    const int r = block.rows[i];
    const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    CostData* copy = copy_of(s, r);
    int covered = 1;
    if (row.rowType != 0 && copy) {
      const int first = r - (row.rowType - 1);
      if (linePage) {
        CostValues v = line_values(*copy);
        // Items with product -1 take no line values, but their rows must still be stepped over in
        // the same groups as apply_rule would use, hence the counts are set beforehand.
        covered = row.rowType == quantityRow ? 3 : row.rowType == priceRow || row.rowType == variableRow ? 2 : 1;
        if (product_of(s, r) != -1) {
          covered = apply_rule(v, block, first, row.rowType, value, true);
          put_line_values(*copy, v);
          redraw_item_column(s, first, valueColumn);
        }
      } else {
        for (int c = block.firstColumn; c <= block.lastColumn; ++c) {
          const int entry = entry_of_column(s, c);
          // Columns without an entry in this copy are skipped. If no column of the block has one,
          // covered stays 1 and the loop simply goes to the next row.
          if (entry < 0 || entry >= static_cast<int>(copy->entries.size())) continue;
          CostValues v = entry_values(*copy, entry);
          const int step = apply_rule(v, block, first, row.rowType, value, false);
          // Set before the test for hidden cells. Otherwise a hidden quantity cell would leave
          // covered at 1, and the price row would next be treated as the start of a new typed
          // block.
          covered = step;
          // Hidden cells take nothing; the rule's rows all lie on one side.
          if (!period_cell_shown(s, r, c)) continue;
          put_entry_values(*copy, entry, v);
          redraw_item_column(s, first, c);
        }
      }
    }
    // For an item in rows 11 to 15, all selected, the quantity row covers 3 and leads to row 14,
    // whose rule covers 2 and leads to row 16, the next item.
    const int next = r + covered;
    while (i < block.rows.size() && block.rows[i] < next) ++i;
  }
}

bool periods_zero(const TableEditorState& s, const CostData& d) {
  // Entry 0 counts only if the table has the lead column; without it, whatever entry 0 holds has
  // no influence on the result.
  const int first = lead_column(s) ? 0 : 1;
  const int last = slots[s.slot].data.periodCount();
  for (int e = first; e <= last && e < static_cast<int>(d.entries.size()); ++e) {
    const CostEntry& x = d.entries[static_cast<std::size_t>(e)];
    // Only quantity, price and amount decide. Shares without any of these do not make a period
    // count as filled.
    if (x.extraQuantity != 0.0 || x.unitPrice != 0.0 || x.extraAmount != 0.0) return false;
  }
  return true;
}

// Escalation rate, form, currency column and cost centre are not looked at: an item with only
// those set counts as empty. A row without a copy counts as empty too.
bool is_empty(const TableEditorState& s, int r) {
  const CostData* copy = copy_of(s, r);
  if (!copy) return true;
  const CostDataImage& i = copy->image;
  return i.quantity == 0.0 && i.unitPrice == 0.0 && i.amount == 0.0 && i.fixedAmount == 0.0 && periods_zero(s, *copy);
}

bool same_head(const CostData& a, const CostData& b) {
  CostDataImage x = a.image, y = b.image;
  // The entry count is blanked on both sides because make_work_copy gives the copy its own count,
  // which would otherwise look like a change. The comparison works on raw bytes, so 0.0 and -0.0
  // differ.
  x.entries = y.entries = 0;
  return std::memcmp(&x, &y, sizeof x) == 0 && a.costCentreItem == b.costCentreItem;
}

bool data_changed(const TableEditorState& s, int r) {
  const InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const auto* data = dynamic_cast<const CostData*>(item->data.get());
  // An empty row is a change only if the item still has stored data to drop. This comes before the
  // comparison, which needs both blocks.
  if (is_empty(s, r)) return item->data != nullptr;
  const CostData* copy = copy_of(s, r);
  if (!data || !same_head(*copy, *data)) return true;
  // A block whose periods hold nothing is committed without period entries;
  // stored entries that hold nothing either are the same data.
  if (periods_zero(s, *copy)) return !periods_zero(s, *data);
  // The sizes are compared first, so that memcmp never reads past the end of a shorter stored
  // list.
  return data->entries.size() != copy->entries.size() ||
         std::memcmp(data->entries.data(), copy->entries.data(), copy->entries.size() * sizeof(CostEntry)) != 0;
}

void commit_data(TableEditorState& s, int r) {
  // The counterpart of an item without costs has nothing to value.
  if (commit_empty_row(s, r, EmptyCounterpart::remove)) return;
  InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  const CostData* copy = copy_of(s, r);
  // The image is copied whole, but the block's own entry count is kept, the mirror of what
  // make_work_copy does when loading.
  CostData* data = &item_data_block<CostData>(*item);
  const std::uint32_t entries = data->image.entries;
  data->image = copy->image;
  data->image.entries = entries;
  data->costCentreItem = copy->costCentreItem;
  // A block whose periods hold nothing keeps no period entries.
  if (periods_zero(s, *copy))
    data->entries.clear();
  else
    data->entries = copy->entries;
  // Runs after the data block is complete, so the linked record is brought up to date with the new
  // costs and not the old ones. Items without a link have no record to update.
  if (item->linkedItem) update_econ_item_record(item, s.slot);
  item->dataState = itemComplete;
}

// ---- the printed table: the three pages side by side --------------------------------------------

int print_unit_share_start(const TableEditorState& s) { return s.lastColumn[parameterPage] + 2; }
// The unit/share page prints its label column 0 as well, hence the + 1. With 4 parameter and 2
// unit/share columns, the shares start at 6 and the periods at 9.
int print_periods_start(const TableEditorState& s) { return print_unit_share_start(s) + s.lastColumn[unitSharePage] + 1; }

void make_print_rows(const TableEditorState& s, EditorPrintTable& table) {
  EditorPrintLine heading;
  heading.nameLine = 1;
  heading.hasValues = 1;
  table.lines.push_back(heading);
  for (int r = 1; r < s.rowCount(); ++r) {
    const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
    const int level = row.item ? row.item->level - s.rootLevel - 1 : 0;
    if (row.rowType == 0) {
      table.lines.push_back({r, 1, level, 0, 0, 1, 0});
    } else if (row.rowType == 1) {
      // An item without values prints one line with its name; one with values prints all five.
      // Only the first of them is a name line, and r + k works because an item's rows lie next to
      // each other.
      const int count = row.hasValues ? rowsPerItem : 1;
      for (int k = 0; k < count; ++k) table.lines.push_back({r + k, 1, level, 1 + k, 1, k == 0 ? 1 : 0, row.hasValues});
    }
  }
  mark_group_values(table);
  table.lastLine = static_cast<int>(table.lines.size()) - 1;
  // The 3 stands for the name column, the currency column and the label columns of two pages, less
  // one because this is an index. With 4, 2 and 10 columns it is 19: periods start at 9 and their
  // column 10 lands there.
  table.lastColumn = s.lastColumn[parameterPage] + s.lastColumn[unitSharePage] + s.lastColumn[periodsPage] + 3;
  table.columns.assign(static_cast<std::size_t>(table.lastColumn + 1), EditorColumnFlags{});
  table.columns[0] = {1, 1};
  table.columns[static_cast<std::size_t>(s.lastColumn[parameterPage] + 1)].strongRule = 1;
  table.columns[static_cast<std::size_t>(print_unit_share_start(s))] = {1, 1};
  table.columns[static_cast<std::size_t>(print_periods_start(s) - 1)].strongRule = 1;
  table.columns[static_cast<std::size_t>(print_periods_start(s))] = {1, 1};
  table.columns[static_cast<std::size_t>(table.lastColumn)].strongRule = 1;
}

std::string print_cell_text(const TableEditorState& s, const EditorPrintTable& table, int line, int column) {
  int nonZero = 0;
  const int shares = print_unit_share_start(s), periods = print_periods_start(s);
  auto page_cell = [&](int row) {
    // The starts are tested from the right, so the first match is the page the column lies in. The
    // parameter page subtracts only 1 because its label column is not printed: table column 2 is
    // its column 1.
    if (column >= periods) return value_text(s, row, column - periods, periodsPage, CellUse::print, &nonZero);
    if (column >= shares) return value_text(s, row, column - shares, unitSharePage, CellUse::print, &nonZero);
    return value_text(s, row, column - 1, parameterPage, CellUse::print, &nonZero);
  };
  if (line == 0) {
    if (column == 0) return editor_print_root_name(s);
    if (column == 1) return text_by_number(text_number::currencyHeading, 1);
    return page_cell(0);
  }
  const EditorPrintLine& l = table.lines[static_cast<std::size_t>(line)];
  if (column == 0) return l.nameLine ? editor_row_name(s, l.row, 1) : std::string();
  // Stops the name line of an item without values after its name, so neither the currency nor any
  // zeros are printed for it.
  if (l.nameLine && !l.hasValues) return {};
  if (column == 1) return l.nameLine && l.rowType == 1 ? editor_currency_code(s, l.row) : std::string();
  if (l.rowType == 0) return {};
  return page_cell(l.row);
}

void decorate(TableEditorState& s) { prepare(s); }

bool refuses(int slot) { return economic_counterparts_open(economicCostArea, slot); }

// The construction phase ends at a doubled rule.
void draw_phase_rule(TableEditorState& s, VgmWidget* grid, int page, int column, int) {
  // With 3 construction periods and a lead_column of 1, the rule stands to the right of column 4.
  if (page == periodsPage && column == slots[s.slot].data.constructionPeriods() + lead_column(s)) editor_double_right_rule(grid);
}

// Inside an item's block the light rule separates the five rows on the
// unit/share and period pages, but only the parameters' first row (the
// others are empty there) and, in the name grid, the currency's row.
bool light_rule_below(const TableEditorState& s, int r, int page) {
  const int type = s.rows[static_cast<std::size_t>(r)].rowType;
  if (page == unitSharePage || page == periodsPage) return type >= quantityRow && type < fixedRow;
  return type == quantityRow;
}

// The first three rows of an item are its linked three on the period page,
// and in the unit/share page's value column for an item of a product.
bool linked_triple(const TableEditorState& s, const ApplyBlock& block, int r) {
  if (block.page == periodsPage) return true;
  return block.page == unitSharePage && block.firstColumn == valueColumn && product_of(s, r) != -1;
}

// The frame reaches this editor's functions through these entries. The designated initialisers
// must keep the order in which EditorMember declares its members, and the object must stay at
// namespace scope, as it serves as a template argument below.
const EditorMember costMember = {
    .kind = WindowKind::productionCostEditor,
    .groupEntry = groupProductionCosts,
    .rootType = rootProductionCosts,
    .periodPages = 2,
    .children = {CancelIBut, PocketIBut, OkIBut, Inputline, InputCBox, OkBut, CancelBut, NBook, PcostLBox, PcostLBox1,
                 PcostLBox2},
    .titleText = textTitle,
    .pageTitles = pageTitles,
    .refuses = refuses,
    .leftOut = nullptr,
    .rowsOfLeaf = rows_of_leaf,
    .makeWorkCopy = make_work_copy,
    .decorate = decorate,
    .lastColumn = last_column,
    .valueText = value_text,
    .parameterUsesCombo = nullptr,
    .apply = apply,
    .isEmpty = is_empty,
    .dataChanged = data_changed,
    .commitData = commit_data,
    .takeBlock = take_block,
    .pasteBlock = paste_block,
    .parameterPages = 1,
    .usesCombo = uses_combo,
    .fillCombo = fill_combo,
    .decorateCell = draw_phase_rule,
    .makePrintRows = make_print_rows,
    .printCellText = print_cell_text,
    .lightRuleBelow = light_rule_below,
    .cellRule = cell_rule,
    .linkedTriple = linked_triple,
};

const WindowRecipe costRecipe = table_editor_recipe<costMember>("win_pcho");

}  // namespace
}  // namespace pcho

// A const object at namespace scope is visible only in its own file by default; extern makes the
// module available to others by name.
extern const WindowModule productionCostEditor = table_editor_module<pcho::costMember, pcho::costRecipe>();
