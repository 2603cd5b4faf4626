// What the investment window does to a period's quantity, unit price and
// amount (amount = quantity x unit price) when a value is typed, cut,
// copied as a share or pasted over a block of its columns, and how the
// depreciation rate and life follow each other. Columns: 1 quantity,
// 2 unit price, 3 amount, 4 the disposal mark (no value).
#pragma once

#include <optional>

#include "model/data_blocks/investment_data.h"

inline constexpr int columnQuantity = 1;
inline constexpr int columnPrice = 2;
inline constexpr int columnAmount = 3;
inline constexpr int columnDisposal = 4;

// The quantity and unit price of a new or cleared cell (defaultEntryForm).
struct EntryDefaults {
  double quantity = 0.0;
  double unitPrice = 0.0;
};
EntryDefaults investment_entry_defaults();

// A typed value over the columns first..last of one entry.
void type_into_entry(InvestmentEntry& e, int first, int last, double v);
// A cut of the columns first..last.
void cut_entry(InvestmentEntry& e, int first, int last, const EntryDefaults& d);

// A share of percent % of the columns first..last, taken out of the entry:
// the values for the clipboard (none for a column that gives no text).
struct ShareCells {
  std::optional<double> cells[3];  // quantity, price, amount positions in the block's order
  int count = 0;
};
ShareCells take_entry_share(InvestmentEntry& e, int first, int last, double percent, bool apply);

// Values read from the clipboard for the columns of one row.
struct PastedValues {
  std::optional<double> quantity, unitPrice, amount;
};
// Writes a pasted row over the columns first..last at percent %.
void paste_into_entry(InvestmentEntry& e, int first, int last, const PastedValues& in, double percent);

// True when every shown entry holds the defaults (quantity and price as
// new, no amount): the item then has no data.
bool is_default_investment(const InvestmentData& block, bool leadingRow, const EntryDefaults& d);
// True when the disposal details of an entry hold their defaults.
bool disposal_details_default(const InvestmentEntry& e, int periodCount);

// An entry as the sensitivity analysis' changes a (quantities) and b
// (prices), in percent, leave it: an amount that is the product of its
// quantity and price stays their product; an amount entered without them
// moves by both changes.
void apply_view_changes(InvestmentEntry& e, double a, double b);
