#include "engine/items/production_per_product.h"

#include <algorithm>

#include "engine/calc_run.h"
#include "engine/items/calc_array.h"
#include "engine/items/sales_item.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

using Rows = std::vector<double>;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The cut of step "no production outside the product's periods" for period
// i: production that cannot take place in i moves to i + 1; what the closing
// stock cannot absorb is cut from the sales of i.
void move_production_on(StockResult& r, const StockInput& in, int i, bool cutNegativeSales) {
  Rows& o = r.opening;
  Rows& d = r.production;
  Rows& c = r.closing;
  if (d[at(i)] == 0.0) return;
  if (c[at(i)] <= d[at(i)]) {
    d[at(i + 1)] += c[at(i)];
    o[at(i + 1)] = 0.0;
    d[at(i)] -= c[at(i)];
    c[at(i)] = 0.0;
    const double s = in.sold[at(i)];
    if (cutNegativeSales ? s != 0.0 : s > 0.0) r.salesScale[at(i)] *= (s - d[at(i)]) / s;
    d[at(i)] = 0.0;
  } else {
    c[at(i)] -= d[at(i)];
    o[at(i + 1)] -= d[at(i)];
    d[at(i + 1)] += d[at(i)];
    d[at(i)] = 0.0;
  }
}

}  // namespace

StockResult compute_stock_periods(const StockInput& in) {
  const int pp = static_cast<int>(std::min(in.sold.size(), in.months.size()));
  StockResult r;
  r.opening.assign(at(pp + 1), 0.0);
  r.production.assign(at(pp + 1), 0.0);
  r.closing.assign(at(pp + 1), 0.0);
  r.salesScale.assign(at(pp), 1.0);
  Rows& o = r.opening;
  Rows& d = r.production;
  Rows& c = r.closing;
  o[0] = in.openingStock;

  if (!in.hasSales) {
    // Nothing is sold or produced: the opening stock stays.
    for (int i = 0; i < pp; ++i) {
      c[at(i)] = o[0];
      o[at(i + 1)] = o[0];
    }
    return r;
  }

  int i = 0;
  for (; i < pp && in.sold[at(i)] == 0.0; ++i) {
    c[at(i)] = o[at(i)];
    o[at(i + 1)] = c[at(i)];
  }
  for (; i < pp; ++i) {
    // A period of no months cannot occur in a valid horizon; it needs no stock.
    const int m = in.months[at(i)];
    c[at(i)] = m > 0 ? in.coverageDays * in.sold[at(i)] / 30.0 / m : 0.0;
    d[at(i)] = in.sold[at(i)] + c[at(i)] - o[at(i)];
    if (d[at(i)] < 0.0) {
      c[at(i)] -= d[at(i)];
      d[at(i)] = 0.0;
    }
    o[at(i + 1)] = c[at(i)];
  }

  // After the last sale the stock is run down: produce less in the first
  // period without sales and push negative production back.
  int k = 0;
  for (int j = pp - 1; j >= 0; --j) {
    if (in.sold[at(j)] != 0.0) {
      k = j + 1;
      break;
    }
  }
  if (k > 0 && k < pp) {
    const double rest = o[at(pp)];
    for (int j = pp; j >= k + 1; --j) {
      o[at(j)] -= rest;
      c[at(j - 1)] -= rest;
    }
    d[at(k)] -= rest;
    for (int j = k; j >= 1 && d[at(j)] < 0.0; --j) {
      const double x = -d[at(j)];
      d[at(j)] = 0.0;
      o[at(j)] -= x;
      c[at(j - 1)] -= x;
      d[at(j - 1)] -= x;
    }
    if (d[0] < 0.0) {
      const double x = -d[0];
      d[0] = 0.0;
      for (int j = 1; j <= pp; ++j) {
        o[at(j)] += x;
        c[at(j - 1)] += x;
      }
    }
  }

  // No production before the product's first or after its last period.
  const int first = std::clamp(in.firstPeriod, 1, std::max(pp, 1));
  const int last = std::clamp(in.lastPeriod, 0, pp);
  for (int j = 0; j <= first - 2; ++j) move_production_on(r, in, j, false);
  for (int j = last; j <= pp - 1; ++j) move_production_on(r, in, j, true);

  // A derived last product produces its programme (in the first period
  // less what the opening stock already holds). Its stock follows opening +
  // production - sales and never goes below zero; the programme's own
  // numbers (which would subtract the old production, and the opening stock
  // twice) let a programme that matches the sales end with a negative stock.
  if (in.programme != nullptr && static_cast<int>(in.programme->size()) >= pp && pp > 0) {
    const Rows& prog = *in.programme;
    for (int j = 0; j < pp; ++j) {
      if (j > 0) o[at(j)] = c[at(j - 1)];
      d[at(j)] = j == 0 ? std::max(prog[0] - o[0], 0.0) : prog[at(j)];
      c[at(j)] = std::max(o[at(j)] + d[at(j)] - in.sold[at(j)], 0.0);
    }
    o[at(pp)] = c[at(pp - 1)];
  }
  return r;
}

void rescale_sales_entry(InputItem& salesItem, int period, double factor, int slot) {
  const CalcDims dims = sales_dims(slot);
  if (period < 0 || period >= dims.rows || salesItem.calcArray.size() < dims.size()) return;
  CalcArrayRef a(salesItem.calcArray, dims);
  for (int q : {salesQuantity, salesRevenue, salesRevenueA, salesRevenueB, salesStockQuantity, salesPricedRevenue,
                salesPricedRevenueA, salesCoveredRevenue}) {
    for (int col = 0; col < calcColumnCount; ++col) a.at(period, q, col) *= factor;
  }
  a.at(period, salesEconomicValue, columnLocal) *= factor;
  a.at(period, salesEconomicValue, columnForeign) *= factor;
}

InputItem* product_sales_item(int product, int slot) {
  ProjectData& data = slots[slot].data;
  if (product < 1 || product > static_cast<int>(data.products.size())) return nullptr;
  if (InputItem* item = data.products[at(product - 1)].salesItem) return item;
  InputItem* root = data.itemRoot(rootSales);
  if (root == nullptr) return nullptr;
  if (root->level == 2 && root->key[0] == product) return root;
  for (InputItem* child = root->firstChild; child != nullptr; child = child->nextSibling) {
    if (child->level == 2 && child->key[0] == product) return child;
  }
  return nullptr;
}

void compute_stock_rows(double* opening, double* production, double* closing, int n, int yearly, int column,
                        InputItem* salesItem, int product, int slot) {
  (void)column;  // the stock rule always works on the total column
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  const int pp = data.productionPeriods();
  const int c = data.constructionPeriods();
  if (product < 1 || product > static_cast<int>(data.products.size()) || pp < 1) return;
  const ProductRecord& record = data.products[at(product - 1)];

  StockInput in;
  in.sold.assign(at(pp), 0.0);
  in.months.assign(at(pp), 0);
  for (int i = 0; i < pp; ++i) {
    const int j = c + 1 + i;
    if (j < static_cast<int>(data.periods.size())) in.months[at(i)] = data.periods[at(j)].months;
  }
  in.openingStock = record.parameters ? record.parameters->stockQuantity : 0.0;
  in.coverageDays = record.image.coverageDaysB;
  in.firstPeriod = record.image.firstPeriod;
  in.lastPeriod = record.image.lastPeriod;
  const bool derivedLast = data.image.lastProductDerived == 1 && product == data.productCount();
  if (derivedLast) {
    in.firstPeriod = 1;
    in.lastPeriod = pp;
  }

  const CalcDims dims = sales_dims(slot);
  in.hasSales = salesItem != nullptr && salesItem->calcArray.size() >= dims.size();
  if (in.hasSales) {
    for (int i = 0; i < pp; ++i) in.sold[at(i)] = calc_cell(salesItem, dims, i, salesQuantity, columnTotal);
  }

  std::vector<double> programme;
  if (in.hasSales && derivedLast && calcMode != calcDeriveProduct && salesItem->data &&
      salesItem->data->type() == ItemDataType::SalesProgramme) {
    const auto& block = static_cast<const SalesProgrammeData&>(*salesItem->data);
    for (const ShareEntry& e : block.shareEntries) programme.push_back(e.available);
    in.programme = &programme;
  }

  const StockResult r = compute_stock_periods(in);
  if (in.hasSales) {
    for (int i = 0; i < pp; ++i) {
      if (r.salesScale[at(i)] != 1.0) rescale_sales_entry(*salesItem, i, r.salesScale[at(i)], slot);
    }
  }

  if (yearly == 0) {
    for (int i = 0; i <= pp && i <= n; ++i) {
      opening[i] = r.opening[at(i)];
      production[i] = r.production[at(i)];
      closing[i] = r.closing[at(i)];
    }
    return;
  }
  // Per production year: production summed, the closing stock of the last
  // entry and the opening stock of the first period of each year.
  const int base = c + 1 < static_cast<int>(s.periodYear.size()) ? s.periodYear[at(c + 1)] : 0;
  const auto cell_of = [&](int i) {
    const int j = c + 1 + i;
    return j < static_cast<int>(s.periodYear.size()) ? s.periodYear[at(j)] - base : -1;
  };
  for (int i = 0; i <= pp; ++i) {
    const int y = cell_of(i);
    if (y < 0 || y > n + 3) continue;
    production[y] += r.production[at(i)];
    closing[y] = r.closing[at(i)];
  }
  for (int i = pp; i >= 0; --i) {
    const int y = cell_of(i);
    if (y < 0 || y > n + 3) continue;
    opening[y] = r.opening[at(i)];
  }
}
