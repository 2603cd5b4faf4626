// Costs attributed to a single product through the cost centre of an item:
// the sums the per-product tables before table 89 add to a product's
// further costs, and the common costs table 89 shows for all products.
//
// Every sum walks an item and its subtree; only leaf items contribute. The
// target is a production-phase row of n + 4 cells: planning period i =
// constructionPeriods + 1 .. periodCount goes to cell map[i] - map[first
// production period] (periodColumn or periodYear), nothing outside the row.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct InputItem;

// 1 when the item's cost centre serves product p alone (the cost centre's
// product flags: the flag of p set and exactly one of productCount set).
bool attributed_to_product(const InputItem* item, int product, int slot);

// The number of product flags set in the item's cost centre (-1 without one).
int cost_centre_product_count(const InputItem* item, int slot);

// Production costs (quantity 0) of the product's attributed cost items.
void sum_product_cost_items(std::vector<double>& row, int product, int yearly, int slot);
// Depreciation (quantity 1) of the attributed investment items.
void sum_product_depreciation(std::vector<double>& row, int product, int yearly, int slot);
// Depreciation of the attributed loans' capitalised amounts (quantity 10).
void sum_product_loan_amounts(std::vector<double>& row, int product, int yearly, int slot);
// Charges of the attributed loans (quantities 4 to 8).
void sum_product_loan_charges(std::vector<double>& row, int product, int yearly, int slot);
// The yearly tax item (root type 8) when attributed: per year both series in
// the accounting currency; per period in the period that closes each year.
void sum_product_tax_item(std::vector<double>& row, int product, int yearly, int slot);

// Costs of the reference year (quantity 0 of the periods of accounting year
// first production year + referenceYearIndex) of the cost items that no
// single product carries, by group: 40/46/48, 41-44/47, 53 and the rest.
// With cost centres an item whose cost centre serves exactly `count`
// products is left out.
std::array<double, 4> sum_common_cost_items(const InputItem* item, int count, int slot);
