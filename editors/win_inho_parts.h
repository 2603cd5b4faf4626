// What the investment editor's files share: its rows and pages, the
// depreciation terms and how rate and useful life follow each other, and
// the period values of an item's entries.
#pragma once

#include <string>

#include "editors/editor_period_columns.h"
#include "editors/table_editor.h"
#include "framework/text_numbers.h"
#include "model/data_blocks/investment_data.h"

namespace inho {

enum InvestRow : int { quantityRow = 1, priceRow = 2, amountRow = 3, disposalRow = 4 };
inline constexpr int rowsPerItem = 4;
inline constexpr int depreciationPage = 1;
inline constexpr int periodsPage = 2;
// The depreciation page's columns.
enum DepreciationColumn : int { methodColumn = 1, startColumn = 2, rateColumn = 3, lifeColumn = 4, salvageColumn = 5 };

InvestmentData* copy_of(const TableEditorState& s, int r);

// The defaults of a period's quantity and price (by the entry form).
double default_quantity();
double default_price();

void redraw_depreciation(TableEditorState& s, int r);
void redraw_entry(TableEditorState& s, int first, int column);

void take_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut);
void paste_block(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals);

}  // namespace inho
