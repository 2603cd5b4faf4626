// The production-cost tables of result group 22, per product and for all
// products: the cost items in three blocks with running totals, then
// depreciation, financial charges, the remaining item and the total, and per
// product the capacity use and the unit costs. Also what the consolidated,
// allocated and rewritten cost tables share with them.
#pragma once

#include <cstdint>
#include <vector>

struct InputItem;
struct RowNode;

// Row keys of the cost tables.
enum CostTableRow : std::int32_t {
  costRowCommonPart = 11,  // the allocated share of a common item
  costRowForeignShare = 300,
  costRowTableShare = 301,
  costRowLoanCharges = 308,
  costRowCapacityUse = 347,
  costRowBlock1 = 348,
  costRowBlock2 = 349,
  costRowDepreciation = 350,
  costRowFinancialCharges = 351,
  costRowBlock3 = 352,
  costRowTotal = 353,
  costRowVariableShare = 354,
  costRowOwnPart = 355,
  costRowUnitCosts = 582,
};
inline constexpr std::int32_t costTableTitle = 346;
// The product argument of the all-products cost tables.
inline constexpr int allProductsTable = 255;

// The time frame of a cost table: n production periods or years, the value
// file, the period map and the first production period.
struct CostFrame {
  int n = 0;
  std::int16_t type = 0;
  const std::vector<std::int16_t>* map = nullptr;
  int first = 0;
  int count() const { return n + 4; }
  // Cell of planning period i (1 + map[i] - map[first]); -1 outside the row.
  int cell(int i) const;
};
CostFrame cost_frame(int yearly, int slot);

// The tree of a cost table: product p's cost item (p >= 1; product 1's for
// p = 0) or the first child of the cost root (all products).
InputItem* cost_tree(int product, int slot);

// The all-costs table a cost table of product p compares with (23 or 28 for
// the one product, else the first block of the same period kind).
int cost_comparison_table(int product, int yearly, int slot);

// One quantity of an item's cost array in one column, over the production
// periods of the frame.
std::vector<double> cost_item_row(const InputItem* item, int quantity, int column, const CostFrame& frame);
// The quantity a table variant shows: 1 with variant A, 2 with variant B, else 0.
int cost_variant_quantity(int variantA, int variantB);
// The part a ratio row measures: without variant flags the variable part in
// the table's column, with one the flagged quantity in the foreign column.
std::vector<double> cost_ratio_part(const InputItem* item, int column, int variantA, int variantB,
                                    const CostFrame& frame);

// The top-level split of a cost tree: blocks 1 to 3, the financial-charges
// item (class 50) and the one item after it; either may be missing.
struct CostTreeParts {
  std::vector<InputItem*> blocks[3];
  InputItem* financial = nullptr;
  InputItem* last = nullptr;
};
CostTreeParts split_cost_tree(InputItem* tree);

// Writes one cost table; product 0 (the only one), 1..productCount, or 255
// for all products.
void write_cost_table(int table, int yearly, int column, int product, std::int32_t* nodeCounter,
                      std::int32_t* rowCounter, int variantA, int variantB, int slot);

// Fills w with the item's row; with write set also stores it as the item's
// node `number` (and its sub-items below it, recursively), and with readBack
// reloads w from what was stored. The written node is returned.
RowNode write_cost_item_rows(InputItem* item, std::int32_t number, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int depth, int column, int level, const CostFrame& frame, std::vector<double>& w,
                             int variantA, int variantB, int readBack, int write, int closing);

// Capacity use of product p in % into cells 1.. of row (n + 4 cells).
void fill_capacity_use_row(int product, double* row, int n, int yearly, int slot);
// Depreciation per production period or year into cells 1..n of row.
void sum_depreciation_row(double* row, const CostFrame& frame, int column, int product, int slot);
// The loans' financial charges into cells 1..n of row.
void sum_loan_charges_row(double* row, const CostFrame& frame, int column, int slot);

// Unit costs: total / production per cell, cell 0 the average over the
// whole phase. production is shifted (cell k = period or year k). Returns
// false when there is no production at all.
bool unit_cost_row(const std::vector<double>& total, std::vector<double>& production, int n);
// Whether product p has unit costs (row 582 of its cost tables holds
// values): whether it is produced at all; a product sold by amounts alone
// is not. Reads the open store of a calculated slot.
bool product_has_unit_costs(int product, int slot);
// The production row of product p shifted one cell right.
std::vector<double> shifted_production_row(int product, int yearly, const CostFrame& frame, int slot);

// a += b cell by cell (over the shorter of the two).
void add_cost_row(std::vector<double>& a, const std::vector<double>& b);
// Stores a row for a node and writes the node with its base copy.
void put_cost_row(RowNode& node, std::int32_t number, std::vector<double>& row, std::int32_t* rowCounter,
                  const CostFrame& frame);
// A titled top-level row node with the given fields.
RowNode cost_row_node(std::int32_t key, int style, int blockEnd, std::int32_t next);
// The top-level rows of a table, written one after the other from `next`.
struct CostRowWriter {
  const CostFrame& frame;
  std::int32_t* rows;
  std::int32_t next;

  // A titled row with values; the last row of a table ends the chain.
  void titled(std::int32_t key, std::vector<double> values, int style, int blockEnd, bool last = false);
  // A titled row without values.
  void empty(std::int32_t key, int blockEnd, bool last = false);
};

// The record of a table of production periods or years (and of the
// one-year tables): one column group of n columns, the first showing cell
// numberOffset.
struct CostRecordShape {
  std::int32_t titleKey = 0;
  int n = 0;
  int width = 0;
  int numberOffset = 0;
  int columnKind = 5;
  std::int16_t type = 0;
  int column = 0;
  int variantA = 0;
  int variantB = 0;
};
void write_cost_table_record(int table, const CostRecordShape& shape, std::int32_t first, std::int32_t nodeCounter,
                             int rowCount);

// Recomputes the investment, loan and common cost arrays for product p's
// shares (sales: the common costs follow sales); returns the common tree.
InputItem* compute_product_share_arrays(int product, int sales, int slot);

// Makes row `key` (300 or 354) of table `table` show the given value row.
void point_cost_row(int table, std::int32_t key, const RowNode& source, bool asBase);
