// What the parts of one predecessor import share: the open pair, the slot,
// the products' columns and the cell marks of the item part being filled.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/data_blocks/item_data.h"
#include "model/tree/input_item.h"
#include "shell/predecessor/predecessor_pair.h"

namespace predecessor_import {

inline constexpr int seriesLength = 25;
using Series = std::array<double, seriesLength>;
// Two rows (0 local, 1 foreign) of up to six cells (sub-categories).
using CellFlags = std::array<std::array<std::int16_t, 6>, 2>;

inline constexpr int productionYears = 15;
// Sub-items that the import inserts take key bytes from this one on.
inline constexpr int firstImportKeyByte = 21;

struct ImportContext {
  const PredecessorPair& pair;
  int slot;
  // Product k (1..productCount) lies in head column productColumns[k].
  std::array<int, 7> productColumns{};
  int productCount = 0;

  PredecessorRecord record(int n) const { return pair.record(n); }
};

// A series (of count values from first) counts as empty when no value
// exceeds 1e-6 in magnitude; the test sets such tiny values to 0.
bool flush_empty(double* values, int count);

// The frame of the project: identification, horizon, products, keys,
// currencies, discounting and the main branches.
void import_project_frame(ImportContext& context);

// Clears the cell's mark and the series; fills periods 1..C from record a
// (values from v[ea - 1] on) and periods C + 1 .. C + 15 from record b
// (from v[eb - 1] on); marks the cell when a period holds a value.
void load_period_series(const ImportContext& context, CellFlags& cellFlags, int row, int column, int a, int b, int ea,
                        int eb, Series& series);
// Inserts below the item one sub-item per marked cell (row 0 first, columns
// ascending) with key byte 21, 22, ... at key level L (1-based), when at
// least two cells are marked. Returns the item the fill starts at: the
// first inserted sub-item, else the item's first child, else the item.
InputItem* add_import_subitems(InputItem* item, const CellFlags& cellFlags, int rows, int columns, int level, int slot);
// Walks the marked cells (row 0 first, columns ascending) and the items
// from first on: each marked cell fills the current item, and the walk
// moves on to its next sibling.
template <class Fill>
void fill_marked_cells(InputItem* first, const CellFlags& cellFlags, int rows, int columns, Fill fill) {
  InputItem* target = first;
  for (int r = 0; r < rows; ++r) {
    for (int col = 1; col <= columns; ++col) {
      if (!cellFlags[static_cast<std::size_t>(r)][static_cast<std::size_t>(col - 1)]) continue;
      if (!target) return;
      fill(target, r, col);
      target = target->nextSibling;
    }
  }
}
// Inserts (or finds) the production-cost item made from the definition
// with the given key, its first key byte replaced by firstKeyByte.
InputItem* insert_product_item(const std::uint8_t* definitionKey, int firstKeyByte, int slot);
// Inserts (or finds) a user sub-item of the project item with the key byte
// value at key level `level`, named name.
InputItem* insert_named_subitem(InputItem* projectItem, int keyByte, int level, const char* name, int slot);

// The four depreciation values of an investment record worked into
// method, rate, salvage and life.
struct Depreciation {
  int method;
  double rate;
  double salvage;
  double life;
};
Depreciation depreciation_from_record(const PredecessorRecord& record);

void import_investment(ImportContext& context);
void import_costs(ImportContext& context);
void import_sales(ImportContext& context);
void import_working_capital(ImportContext& context);
void import_taxes(ImportContext& context);
void import_tax_table(ImportContext& context);
void import_financing(ImportContext& context);
void import_loans(ImportContext& context);

// The planning horizon the import gives a pair: C construction years of P
// periods each, then 15 production years.
struct ImportHorizon {
  int constructionYears;
  int periodsPerYear;
  int constructionPeriods() const { return constructionYears * periodsPerYear; }
  int periodCount() const { return constructionPeriods() + productionYears; }
  // The calendar year (counted from 1) in which period k (0..periodCount + 1) ends.
  int end_year(int k) const;
};
ImportHorizon import_horizon(const PredecessorPair& pair);

// Adds a per-period record into a series that keeps period k at index
// k - 1: value m goes to period first + m when that lies in 1..periodCount.
void place_period_record(Series& series, const PredecessorRecord& record, int first, int periodCount);

// A loan's dates as its description gives them, before they are checked.
struct RateStep {
  double rate;
  int year;  // from 1 January of this year
};
struct LoanPlan {
  int firstRepaymentYear = 0;
  int lastRepaymentYear = 0;
  int rateStepCount = 0;
  std::array<RateStep, 2 * predecessor_loan::stepCount> rateSteps{};
};
// loan: 0..7 in the order of the head's loan descriptions; lastPeriod: the
// last period with a disbursement.
LoanPlan plan_loan(const PredecessorPair& pair, int loan, int lastPeriod);
// The disbursement series of loan 0..7 and its value record.
Series loan_series(const PredecessorPair& pair, int loan);
// The last period (1..) whose value in a series with period k at index
// k - 1 is not 0; 0 when none.
int last_period_with_value(const Series& series, int periodCount);

// The checks a pair must pass before the slot is touched: texts, horizon,
// currency values, finite numbers and loan dates. 0 or predecessorWrongSize.
int check_predecessor_pair(const PredecessorPair& pair);

// Sets the header currency of a filled block by its row: local cells
// currency 1 in column 1, foreign cells currency 0 in column 0.
void set_row_currency(ItemDataHeader& header, int row);

}  // namespace predecessor_import
