// What the production-cost editor's files share (win_pcho_parts.h): the
// item's working copy and product, its cost line and period values, the
// switch of its form and the redraws of its cells. Its own file, so that
// the editor and its clipboard rules both call it and neither calls back
// into the other.
#include "editors/win_pcho_parts.h"

#include "model/data_blocks/cost_forms.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"

namespace pcho {

namespace {

// The class of the cost items that have values in the construction
// periods too.
constexpr int classCodeWithConstruction = 48;

}  // namespace

CostData* copy_of(const TableEditorState& s, int r) { return dynamic_cast<CostData*>(s.copyOf(r)); }

int product_of(const TableEditorState& s, int r) {
  const InputItem* item = r >= 0 && r < s.rowCount() ? s.rows[static_cast<std::size_t>(r)].item : nullptr;
  if (slots[s.slot].data.productCount() < 2) return 1;
  if (!item || item->key[0] == 1) return -1;
  return item->key[0] - 1;
}

bool period_cell_shown(const TableEditorState& s, int r, int column) {
  const EditorRow& row = s.rows[static_cast<std::size_t>(r)];
  if (entry_of_column(s, column) > slots[s.slot].data.constructionPeriods()) return true;
  return row.item && row.item->classCode == classCodeWithConstruction && row.rowType <= amountRow;
}

CostValues line_values(const CostData& d) {
  CostValues v;
  v.quantity = d.image.quantity;
  v.price = d.image.unitPrice;
  v.amount = d.image.amount;
  v.variable = d.image.variablePercent;
  v.fixed = d.image.fixedPercent;
  v.fixedAmount = d.image.fixedAmount;
  v.unitForm = d.image.form != costShareForm;
  return v;
}

void put_line_values(CostData& d, const CostValues& v) {
  d.image.quantity = v.quantity;
  d.image.unitPrice = v.price;
  d.image.amount = v.amount;
  d.image.variablePercent = v.variable;
  d.image.fixedPercent = v.fixed;
  d.image.fixedAmount = v.fixedAmount;
}

CostValues entry_values(const CostData& d, int entry) {
  CostValues v;
  if (entry < 0 || entry >= static_cast<int>(d.entries.size())) return v;
  const CostEntry& e = d.entries[static_cast<std::size_t>(entry)];
  v.quantity = e.extraQuantity;
  v.price = e.unitPrice;
  v.amount = e.extraAmount;
  v.variable = e.variablePercent;
  v.fixed = e.fixedPercent;
  return v;
}

void put_entry_values(CostData& d, int entry, const CostValues& v) {
  if (entry < 0 || entry >= static_cast<int>(d.entries.size())) return;
  CostEntry& e = d.entries[static_cast<std::size_t>(entry)];
  e.extraQuantity = v.quantity;
  e.unitPrice = v.price;
  e.extraAmount = v.amount;
  e.variablePercent = v.variable;
  e.fixedPercent = v.fixed;
}

void redraw_item_column(TableEditorState& s, int first, int column) {
  for (int t = quantityRow; t <= fixedRow && first + t - 1 < s.rowCount(); ++t) editor_redraw_value(s, first + t - 1, column);
}

CostTriple values_triple(const CostValues& v) { return {v.quantity, v.price, v.amount}; }

void put_values_triple(CostValues& v, const CostTriple& t) {
  v.quantity = t.quantity;
  v.price = t.price;
  v.amount = t.amount;
}

void switch_form(TableEditorState& s, int first, bool toUnitForm, bool perUnit) {
  CostData* copy = copy_of(s, first);
  if (!copy) return;
  const int product = product_of(s, first);
  if (toUnitForm)
    convert_cost_to_unit_form(copy->image, perUnit, product, s.slot);
  else
    convert_cost_to_share_form(copy->image, perUnit, product, s.slot);
  editor_redraw_value(s, first, formColumn);
  editor_redraw_value(s, first + 1, formColumn);
  redraw_item_column(s, first, valueColumn);
}

double default_variable_share(int product) { return product == -1 ? 0.0 : 100.0; }

void refresh_marks(TableEditorState& s) { refresh_value_marks(s); }

}  // namespace pcho
