// The parameter columns the production-cost and investment editors share:
// the escalation rate, the currency column, the cost centre and the
// allocation key of an item. Both editors show them on their first page in
// the same order; which of the last two exist depends on the project's
// options (cost centres on; allocation keys on with several products).
#pragma once

#include <string>
#include <vector>

#include "editors/table_editor.h"

struct ItemData;
struct InputItem;

namespace assignments {

inline constexpr int escalationColumn = 1;
inline constexpr int currencyColumnColumn = 2;

// What a parameter column shows (0: none of these).
enum class Column { none, escalation, currencyColumn, costCentre, allocationKey };
Column column_of(int slot, int column);
// The parameter page's column count: 2, a centre and a key column.
int column_count(int slot);
// Allocation keys are in use: the option and more than one product.
bool keys_in_use(int slot);

// The heading of a column and the text of row 1 of an item's cells
// (product: the item's product, -1 common to all; keys only for those).
std::string heading(int slot, int column, int output);
// fixedTwoDecimals: the rate has two decimals in every use.
std::string cell_text(const TableEditorState& s, const ItemData& copy, int product, int column, CellUse use,
                      int* nonZero, bool fixedTwoDecimals);
// A number with two decimals whatever the use (separators by the use).
std::string fixed_decimals_text(double value, CellUse use);

// The root's first child: the cost centre an item without one is given.
InputItem* first_centre(int slot);
// The centre serves the product (1-based; -1 common: every centre).
bool centre_serves(const InputItem* centre, int product);
// A key may be used with the product flags (one per product); anyDefined:
// every defined key is.
bool key_allowed(int key, const std::int16_t* flags, bool anyDefined, int slot);

// Opening with keys in use and no keys yet: the six built-in ones.
void ensure_keys(int slot);

// The centres a centre combo lists: the first six top-level centres with
// everything below them; with a product (1-based) only the centres that
// serve it, with -1 every one.
std::vector<InputItem*> listed_centres(int slot, int product);
// Fills a centre combo with the listed centres, indented by their depth;
// each entry carries its index in s.comboItems. Returns the entry of preset
// (the first when preset is not listed).
int fill_centre_combo(TableEditorState& s, VgmWidget* combo, int product, const InputItem* preset);
// The centre a centre combo's entry stands for. A centre deleted since the
// combo was filled is no longer the project's: the choice is refused with
// a word, and the result is null.
InputItem* chosen_centre(TableEditorState& s, long value);

// Fills the combo of a centre or key column; returns the entry to select.
// The entries of centres carry their index in s.comboItems. product: the
// product of every selected row (-1 common), noProduct when they differ.
inline constexpr int noProduct = -100;
int fill_combo(TableEditorState& s, VgmWidget* combo, Column what, int row, int firstRow, int lastRow,
               int product);
// Fills the combo of the currency column: the local and the foreign
// column; returns the entry of the copy's column (null: the local one).
int fill_currency_column_combo(VgmWidget* combo, const ItemData* copy);
// A combo choice (the entry's value) into row 1 of an item: the rules of
// the column; redraws what changed. product as above.
void apply_choice(TableEditorState& s, int row, Column what, int value, int product);
// A cut of a parameter cell: the column's default.
void cut_cell(TableEditorState& s, int row, Column what, int product);
// A pasted text for the currency column (texts 110 and 111).
void paste_currency_column(TableEditorState& s, int row, const std::string& text);
// A paste on the parameter page: into row 1 of each item the escalation
// rate (its number times factor; a text that is no number is counted in
// refusals) and the currency column; the other columns take nothing from
// the clipboard.
void paste_parameter_cells(TableEditorState& s, const std::vector<BlockCell>& cells, double factor,
                           PasteRefusals& refusals);

}  // namespace assignments
