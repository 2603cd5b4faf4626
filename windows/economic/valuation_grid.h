// The calculator's grid of an economic valuation: four rows (value,
// factor, their product, share in percent) of three components, held in
// the record's calculatorRows row by row. Component 1 is the item's
// converted price and only a rebuild writes it; the rules below keep
// product = value x factor in every column they touch.
#pragma once

#include "model/records/econ_item_record.h"

inline constexpr int gridValueRow = 1;
inline constexpr int gridFactorRow = 2;
inline constexpr int gridProductRow = 3;
inline constexpr int gridShareRow = 4;
inline constexpr int gridPriceColumn = 1;
inline constexpr int gridLastColumn = 3;

// The text number of a heading cell of the grid under the valuation mode:
// the corner (the mode), the components in row 0 (subtractive or
// additive), the rows in column 0; 0: the cell has none.
int valuation_grid_heading(int mode, int column, int row);

// The cell of row 1..4, column 1..3.
double& grid_cell(EconItemRecord& r, int row, int column);
double grid_cell(const EconItemRecord& r, int row, int column);

// Component 1 from the price (by mode and side) times the currency's rate
// ratio; components 2 and 3 emptied (factor 1).
void rebuild_valuation_grid(EconItemRecord& r, bool isInput, double rateRatio);
// The economic value, traded share and conversion factor from the grid
// (additive or subtractive by the mode and the side; other modes keep the
// value and the share).
void sum_valuation_grid(EconItemRecord& r, bool isInput);

// A typed value v over rows r..lastRow (lastRow at most 3; r 4 the share)
// of one column; component 1 takes nothing.
void apply_typed_to_column(EconItemRecord& r, int column, int row, int lastRow, double v);
// The cut of the block: component 1 and the headings keep their values.
void cut_valuation_block(EconItemRecord& r, int firstColumn, int lastColumn, int firstRow, int lastRow);
// One pasted column: read[row] tells which of rows 1..4 came with a number
// (values[row]); percent scales what the rules scale.
void paste_valuation_column(EconItemRecord& r, int column, int firstRow, int lastRow, const bool read[5],
                            const double values[5], double percent);
