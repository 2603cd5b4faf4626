// Production and stock of finished products: from a product's sales per
// production period, the opening stock, production and closing stock that
// keep the finished-stock coverage, with production limited to the
// product's own production periods (sales that cannot be produced in time
// are cut) and the stock run down after the last sale.
#pragma once

#include <vector>

struct InputItem;

// What the stock rule needs of one product (pp = productionPeriods).
struct StockInput {
  std::vector<double> sold;  // S[i], quantity sold in production period i (0-based), pp entries
  std::vector<int> months;   // months of production period i, pp entries
  double openingStock = 0.0;
  double coverageDays = 0.0;  // finished-stock coverage
  bool hasSales = false;      // the product's sales item has an array
  int firstPeriod = 1;        // first production period of the product (1-based)
  int lastPeriod = 0;         // last production period of the product (1-based)
  // The production programme of a derived last product (P[i]), or null.
  const std::vector<double>* programme = nullptr;
};

// Opening stock O, production D and closing stock C by production period;
// pp + 1 entries each, entry pp being the period after the horizon. salesScale
// holds, per period, the factor by which the stock rule cut the period's
// sales (1 = unchanged).
struct StockResult {
  std::vector<double> opening;
  std::vector<double> production;
  std::vector<double> closing;
  std::vector<double> salesScale;
};

StockResult compute_stock_periods(const StockInput& input);

// Multiplies the sales entry of production period t by factor: quantities
// 0 to 3, 5 and 7 to 9 in all three columns, quantity 6 (the economic value)
// in columns 0 and 1.
void rescale_sales_entry(InputItem& salesItem, int period, double factor, int slot);

// The sales item of product p (1-based): the product's link, else the item
// of the sales tree that carries the product's key; null when there is none.
InputItem* product_sales_item(int product, int slot);

// Fills the three stock rows (n + 4 cells each, zeroed by the caller) of
// product p per production period (yearly 0; cell i = production period i,
// cell n = the period after the horizon) or per production year (yearly 1:
// a year shows the opening stock of its first period, the production of all
// its periods and the closing stock of its last entry). Rescales the
// product's sales array by the cuts of the stock rule.
void compute_stock_rows(double* opening, double* production, double* closing, int n, int yearly, int column,
                        InputItem* salesItem, int product, int slot);
