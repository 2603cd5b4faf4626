// Investment, sales and product data for the tests of the investment and
// sales items, the stock rule, the allocation keys and their tables, on top
// of the small project that TestProject builds in code.
#pragma once

#include <memory>
#include <vector>

#include "loan_project_fixture.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/store/table_records.h"
#include "model/tree/input_item.h"

// An investment block of the slot's shape: local currency, no escalation,
// straight line over `life` years from the production start, entries
// 0..periodCount all zero, not disposed of within the horizon.
std::unique_ptr<InvestmentData> make_investment(int slot, double life);

// An investment item with the block below parent.
InputItem* add_investment(TestProject& project, InputItem* parent, int nameNumber,
                          std::unique_ptr<InvestmentData> block);

// Gives the slot `count` products, each with its whole production phase, the
// given finished-stock coverage and no opening stock.
void set_products(int slot, int count, double coverageDays);

// A sales block for product p (1-based) with one zero entry per production
// period; the stock coverage is the product's.
std::unique_ptr<SalesData> make_sales(int slot, int product, double coverageDays);

// The sales item of product p below the sales root (root type 9), with its
// key byte, linked to the product.
InputItem* add_sales(TestProject& project, InputItem* salesRoot, int product, std::unique_ptr<SalesData> block);

// Element (row, quantity, column) of an item's array under the given number
// of quantities (0 when it has none).
double cell_of(const InputItem* item, int rows, int quantities, int row, int quantity, int column);

// A row of a table as the store holds it, read back for a test.
struct StoredRow {
  std::int32_t key = 0;
  std::int16_t subKey = 0;
  char status = 0;
  int level = 0;
  int depth = 0;
  int style = 0;
  int blockEnd = 0;
  int childCount = 0;
  std::vector<double> cells;  // the value row (zeros for 'z' rows)
};

// Every row of a table in display order (a row, then its children), or
// nothing when the table cannot be read. record receives the table record.
std::vector<StoredRow> read_stored_table(int table, TableRecord* record = nullptr);

// The first top-level row with sub-key 3 and the key; null when none.
const StoredRow* find_stored_row(const std::vector<StoredRow>& rows, std::int32_t key);

// The economic analysis on, with valuation mode 1 and a conversion factor
// of 2: the premium of a local item valued at w is (2 - 1) x (1 - 0) x w = w.
void enable_economic_analysis(int slot);

// How the counterpart of an amount-only item (no quantity, no unit price)
// values it: as added, or with a factor typed into its valuation.
struct AmountOnlyValuation {
  const char* what;
  bool typed;
  double factor;  // the factor its amounts count at
};
const std::vector<AmountOnlyValuation>& amount_only_valuations();
// The item's record as adding its counterpart makes it and its valuation
// stores a typed factor, then refreshed as a store of the item refreshes it.
void value_amount_only(InputItem* item, const AmountOnlyValuation& valuation, int slot);

// The valuation modes that multiply a price per unit by the entry's
// quantity (1 additive, 3 subtractive), stored on an amount-only item as a
// project valued before the window stopped offering them may hold them.
struct StoredUnitValueMode {
  const char* what;
  int mode;
};
const std::vector<StoredUnitValueMode>& stored_unit_value_modes();
// The mode stored with a price of 40 and a percent of 25, which would
// count 10 a unit had the item quantities; the factor and the traded share
// stay as they were.
void store_unit_value_mode(InputItem* item, const StoredUnitValueMode& stored);
// The slot's economic arrays cleared for a computation (seven years).
void clear_economic_arrays(int slot);
