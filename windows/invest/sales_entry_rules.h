// How the sales window's edits change one production period of a sales
// item. On the quantity page the amount is always quantity x unit price:
// every edit writes one or two of the three and derives the rest. The
// revenue page's three values are independent and never negative.
// Columns are 1 (quantity / supplement), 2 (unit price / other-revenue
// percentage) and 3 (amount / other revenue); a block is the first and
// last column of a selection within one row.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/data_blocks/sales_data.h"

enum class SalesPage : int { amounts = 0, revenue = 1 };

inline constexpr int salesColumns = 3;
// The quantity's column; the unit price and the amount follow it.
inline constexpr int salesQuantityColumn = 1;

// What a cleared quantity and unit price become (the default-unit choice).
struct SalesDefaults {
  double quantity = 0.0;
  double unitPrice = 0.0;
};
SalesDefaults sales_defaults();

// The value a column shows on a page; null outside columns 1 to 3.
double* sales_field(SalesEntry& e, SalesPage page, int column);

// A typed value written into the columns first..last of the row.
void type_sales_value(SalesEntry& e, SalesPage page, int first, int last, double v);
// A cut of the columns first..last of the row.
void cut_sales_values(SalesEntry& e, SalesPage page, int first, int last, const SalesDefaults& d);
// A share of percent of the columns first..last taken off the row: the
// values the clipboard gets, one per column of the block.
std::vector<double> share_sales_values(SalesEntry& e, SalesPage page, int first, int last, double percent);
// Clipboard values (by column 1..3; missing: not read) pasted at percent.
// A negative percentage or other revenue on the revenue page leaves its
// cell as it was and is handed to notTaken by its column. Returns false
// when the row had no value to write.
bool paste_sales_values(SalesEntry& e, SalesPage page, int first, int last,
                        const std::optional<double> (&values)[salesColumns + 1], double percent,
                        const std::function<void(int column)>& notTaken = {});

// A quantity-page value as the sensitivity analysis sees it: quantity and
// price moved by their changes (%), the amount their product; an
// amount-only entry's amount moves with both changes.
double changed_sales_value(const SalesEntry& e, double changeA, double changeB, int column);

// Every period holds the defaults: the defaults' quantity and unit price,
// no amount and no other revenue (the percentages are not looked at).
bool is_default_sales_data(const std::vector<SalesEntry>& entries, const SalesDefaults& d);
