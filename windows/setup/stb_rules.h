// The opening values of the per-product parameters window: which field a
// cell of each page holds, and how the opening stock's linked columns
// (value = quantity x unit value; local + foreign percentage = 100) change
// by typing, cutting and pasting.
#pragma once

#include <optional>

#include "model/records/product_record.h"

// The four pages by their kind; the notebook shows them in the order
// stock, amounts, fixed values, liabilities.
enum class StbPage : int { amounts = 1, stock = 2, fixed = 3, liabilities = 4 };
StbPage stb_page_of_tab(int tab);

inline constexpr int stockColumns = 5;  // quantity, unit value, value, local %, foreign %
inline constexpr int amountColumns = 2;  // local, foreign
enum StockColumn : int { stockQuantityColumn = 1, stockUnitColumn, stockValueColumn, stockLocalColumn, stockForeignColumn };
// The one share that the local and foreign parts take together.
inline constexpr double stockHalf = 50.0;
inline constexpr int fixedRows = 5;
inline constexpr int liabilityRows = 2;

// The working copy of the window: the project's block and every product's
// entry.
// The records are packed on two bytes; their reals are read in place, so
// the working copy keeps them on eight.
struct StbWork {
  alignas(8) StbData data;
  alignas(8) StbEntry entries[maxProducts];
};

int stb_rows(StbPage page, int productCount);
int stb_columns(StbPage page);
// The field of a data cell (rows and columns from 1); null outside the
// page and for the fixed page's cell without a foreign part.
double* stb_field(StbWork& w, StbPage page, int row, int column);
// The run-down days: never negative, cut back to the default days.
bool is_stb_days_cell(StbPage page, int row);

// The linked columns a typed value goes into on the stock page: a run of
// value columns (1 to 3) and a run of percentage columns (4, 5); 0: none.
struct StockSelection {
  int valueFirst = 0, valueLast = 0;
  int percentFirst = 0, percentLast = 0;
};
void type_stock_value(StbEntry& e, const StockSelection& s, double m);
void cut_stock_values(StbEntry& e, int firstColumn, int lastColumn);
// A clipboard row (values by grid column 1..5; missing: not read) pasted
// at percent into a block that begins at column first.
void paste_stock_row(StbEntry& e, int first, const std::optional<double> (&values)[stockColumns + 1], double percent);

// Every entry of the first productCount products and the block as fresh
// ones, bit for bit.
bool stb_is_default(const StbWork& w, int productCount);
