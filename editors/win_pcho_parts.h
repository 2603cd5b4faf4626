// What the production-cost editor's files share: its rows, the values of
// an item's five rows on the unit/share page (the cost line) and on the
// period page (one period entry), and how they are read, written and shown.
#pragma once

#include <string>

#include "editors/editor_period_columns.h"
#include "editors/table_editor.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/linked_triple.h"

namespace pcho {

// The rows of a cost item.
enum CostRow : int { quantityRow = 1, priceRow = 2, amountRow = 3, variableRow = 4, fixedRow = 5 };
inline constexpr int rowsPerItem = 5;
inline constexpr int unitSharePage = 1;
inline constexpr int periodsPage = 2;
inline constexpr int valueColumn = 1;
inline constexpr int formColumn = 2;
inline constexpr int textShareForm = 614;
inline constexpr int textUnitForm = 615;

// The five values of a row block: on the unit/share page the cost line
// (fixed the fixed share in share form, the fixed amount in unit form);
// on the period page one entry.
struct CostValues {
  double quantity = 0.0, price = 0.0, amount = 0.0, variable = 0.0, fixed = 0.0;
  double fixedAmount = 0.0;
  bool unitForm = false;
};

CostData* copy_of(const TableEditorState& s, int r);
// The product of row r's item (1-based, -1 common to all).
int product_of(const TableEditorState& s, int r);
// The period page shows and takes this cell (construction phase: only the
// values of an item with construction costs).
bool period_cell_shown(const TableEditorState& s, int r, int column);

CostValues line_values(const CostData& d);
void put_line_values(CostData& d, const CostValues& v);
CostValues entry_values(const CostData& d, int entry);
void put_entry_values(CostData& d, int entry, const CostValues& v);
// The item's five cells of a column redrawn on the page shown.
void redraw_item_column(TableEditorState& s, int first, int column);

// The linked quantity, price and amount of the values.
CostTriple values_triple(const CostValues& v);
void put_values_triple(CostValues& v, const CostTriple& t);
// The form of an item switched (perUnit: the quantity is per product unit).
void switch_form(TableEditorState& s, int first, bool toUnitForm, bool perUnit);

// The value column and the row's share default of an item.
double default_variable_share(int product);

// hasValues of every item after a change.
void refresh_marks(TableEditorState& s);

// The clipboard rules.
void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut);
void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals);

}  // namespace pcho
