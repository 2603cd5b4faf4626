#include "windows/invest/nwc_rows.h"

#include <algorithm>
#include <cstring>

#include "framework/text_numbers.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

constexpr int stockClass = 48;       // the class of the cost items that hold stock
constexpr int branchLevel = 2;       // the items directly below a cost branch
constexpr int firstStockName = 150;  // product rows: raw-material and finished stock
constexpr int secondStockName = 151;
constexpr int cashDaysName = 152;
constexpr int cashInvestedName = 153;
constexpr int cashInterestName = 154;
constexpr int localCurrencySuffix = 1;
constexpr int foreignCurrencySuffix = 2;
constexpr int productIndent = 4;
constexpr int maxBlanks = 16;
constexpr int noCostsNote = 1940;  // " (no costs of its own: no amount)"

NwcRow item_row(const InputItem* node, int depth, void* target) {
  NwcRow row;
  row.indent = 3 * depth + 1;
  row.nameNumber = node->nameNumber;
  row.listKind = node->listKind;
  row.itemRow = true;
  row.target = target;
  if (target) {
    set_nwc_value(row, nwc_stored_value(row));
  } else {
    row.heading = true;
  }
  return row;
}

// A row of a node on one page: with its field when it has a data block, a
// heading when it has only children; a heading below the branch whose
// descendants add nothing is taken back afterwards.
struct PageWalk {
  std::vector<NwcRow>* rows;
  bool (*qualifies)(const InputItem*);
  void* (*field)(InputItem*);
};

bool every_node(const InputItem*) { return true; }
bool holds_stock(const InputItem* n) { return n->classCode == stockClass || n->level == branchLevel; }

void* asset_days(InputItem* n) {
  auto* cost = dynamic_cast<CostData*>(n->data.get());
  return cost ? &cost->image.stockCoverage : nullptr;
}
void* liability_days(InputItem* n) {
  auto* cost = dynamic_cast<CostData*>(n->data.get());
  return cost ? &cost->image.paymentCoverage : nullptr;
}
void* sales_days(InputItem* n) {
  if (auto* sales = dynamic_cast<SalesData*>(n->data.get())) return &sales->image.stockCoverage;
  if (auto* programme = dynamic_cast<SalesProgrammeData*>(n->data.get())) return &programme->image.stockCoverage;
  return nullptr;
}

// Adds the node's row to each walk; returns for each whether it added one.
void collect(InputItem* node, int depth, std::vector<PageWalk>& walks) {
  std::vector<std::size_t> own(walks.size(), SIZE_MAX);
  for (std::size_t w = 0; w < walks.size(); ++w) {
    PageWalk& walk = walks[w];
    if (!walk.qualifies(node)) continue;
    void* target = walk.field(node);
    if (!target && !node->firstChild) continue;
    own[w] = walk.rows->size();
    walk.rows->push_back(item_row(node, depth, target));
  }
  for (InputItem* child = node->firstChild; child; child = child->nextSibling) collect(child, depth + 1, walks);
  if (depth == 0 || !node->firstChild) return;
  for (std::size_t w = 0; w < walks.size(); ++w) {
    if (own[w] != SIZE_MAX && walks[w].rows->size() == own[w] + 1) walks[w].rows->pop_back();
  }
}

NwcRow named_row(int nameNumber, int indent, void* target) {
  NwcRow row;
  row.indent = indent;
  row.nameNumber = nameNumber;
  row.listKind = templateNamed;
  row.target = target;
  set_nwc_value(row, nwc_stored_value(row));
  return row;
}

bool has_cost_data(const InputItem* item) {
  if (item->data && item->data->type() == ItemDataType::Cost) return true;
  for (const InputItem* child = item->firstChild; child; child = child->nextSibling) {
    if (has_cost_data(child)) return true;
  }
  return false;
}

// A product's stock and receivables are its costs over their days: its own
// cost items, and with several products its part of the common costs. The
// allocation keys give that part; without them each product takes the
// part its own costs have among all products' own costs, or an equal part
// where no product has costs of its own. So the days give a product
// nothing only when it has no costs of its own and no part of the common
// costs: one product alone, or several without keys where another product
// has costs of its own or no costs are common.
bool product_without_costs(const ProjectData& data, int product) {
  const int products = std::min<int>(data.productCount(), static_cast<int>(data.products.size()));
  if (product < 1 || product > products) return false;
  const InputItem* branch = data.products[static_cast<std::size_t>(product) - 1].costBranch;
  if (!branch || has_cost_data(branch)) return false;
  if (products == 1) return true;
  if (data.image.allocationKeysEnabled != 0) return false;
  for (int p = 1; p <= products; ++p) {
    const InputItem* other = data.products[static_cast<std::size_t>(p) - 1].costBranch;
    if (p != product && other && has_cost_data(other)) return true;
  }
  const InputItem* costs = data.itemRoots[rootProductionCosts];
  const InputItem* common = costs ? costs->firstChild : nullptr;
  return !common || !has_cost_data(common);
}

void add_product_rows(ProjectData& data, const InputItem* branch, std::vector<NwcRow>& rows) {
  const int products = data.productCount();
  const int branchKey = branch->key[0];
  if (data.image.lastProductDerived && branchKey - 1 == products) return;
  const int index = products == 1 ? 0 : branchKey - 2;
  if (index < 0 || index >= static_cast<int>(data.products.size())) return;
  ProductRecordImage& p = data.products[static_cast<std::size_t>(index)].image;
  rows.push_back(named_row(firstStockName, productIndent, &p.coverageDaysA));
  rows.push_back(named_row(secondStockName, productIndent, &p.coverageDaysB));
  const bool noCosts = product_without_costs(data, index + 1);
  rows[rows.size() - 2].noCosts = rows.back().noCosts = noCosts;
}

}  // namespace

float nwc_stored_value(const NwcRow& row) {
  float v = 0.0f;
  if (row.target) std::memcpy(&v, row.target, sizeof v);
  return v;
}

void set_nwc_value(NwcRow& row, double value) {
  row.value = value;
  row.turnover = value != 0.0 ? daysPerYear / value : 0.0;
}

NwcRows build_nwc_rows(int slot) {
  NwcRows rows;
  ProjectData& data = slots[slot].data;
  if (InputItem* costs = data.itemRoots[rootProductionCosts]) {
    const int products = data.productCount();
    const int branches = products <= 1 ? 1 : products + 1;
    int n = 0;
    for (InputItem* branch = costs->firstChild; branch && n < branches; branch = branch->nextSibling, ++n) {
      std::vector<PageWalk> walks = {{&rows.of(NwcPage::stock), holds_stock, asset_days},
                                     {&rows.of(NwcPage::liabilities), every_node, liability_days}};
      collect(branch, 0, walks);
      const bool common = products > 1 && n == 0;
      if (!common) add_product_rows(data, branch, rows.of(NwcPage::stock));
    }
  }
  if (InputItem* sales = data.itemRoots[rootSales]) {
    // One branch per product, in their order.
    int product = 1;
    for (InputItem* branch = sales->firstChild; branch; branch = branch->nextSibling, ++product) {
      std::vector<NwcRow>& page = rows.of(NwcPage::sales);
      const std::size_t first = page.size();
      std::vector<PageWalk> walks = {{&page, every_node, sales_days}};
      collect(branch, 0, walks);
      if (!product_without_costs(data, product)) continue;
      for (std::size_t r = first; r < page.size(); ++r) page[r].noCosts = !page[r].heading;
    }
  }
  std::vector<NwcRow>& fixed = rows.of(NwcPage::fixed);
  fixed.push_back(named_row(cashDaysName, 1, &data.image.nwcDaysA));
  fixed.back().suffix = localCurrencySuffix;
  fixed.push_back(named_row(cashDaysName, 1, &data.image.nwcDaysB));
  fixed.back().suffix = foreignCurrencySuffix;
  fixed.push_back(named_row(cashInvestedName, 1, &data.image.nwcDaysC));
  fixed.push_back(named_row(cashInterestName, 1, &data.image.nwcDaysD));
  fixed[2].percentage = fixed[3].percentage = true;
  return rows;
}

bool type_nwc_value(NwcRow& row, int first, int last, double t) {
  if (row.heading || t < 0.0) return false;
  if (row.percentage) {
    if (first != nwcValueColumn || t > 100.0) return false;
    set_nwc_value(row, t);
    return true;
  }
  if (first == nwcValueColumn && last == nwcValueColumn) {
    set_nwc_value(row, t);
  } else if (first == nwcTurnoverColumn) {
    set_nwc_value(row, t != 0.0 ? daysPerYear / t : 0.0);
  } else if (t == 0.0) {
    // Days and turnover take one number together only when it is 0.
    set_nwc_value(row, 0.0);
  } else {
    return false;
  }
  return true;
}

void cut_nwc_row(NwcRow& row, int first, double defaultDays) {
  if (row.heading) return;
  if (row.percentage) {
    if (first <= nwcValueColumn) set_nwc_value(row, 0.0);
    return;
  }
  set_nwc_value(row, defaultDays);
}

void paste_nwc_row(NwcRow& row, int first, const std::optional<double>& days, const std::optional<double>& turnover,
                   double percent) {
  if (row.heading) return;
  if (row.percentage) {
    if (first <= nwcValueColumn) set_nwc_value(row, days && *days > 0.0 ? *days * percent / 100.0 : 0.0);
    return;
  }
  if (first == nwcTurnoverColumn) {
    const double t = turnover ? *turnover * percent / 100.0 : 0.0;
    set_nwc_value(row, t > 0.0 ? daysPerYear / t : 0.0);
  } else {
    set_nwc_value(row, days && *days > 0.0 ? *days * percent / 100.0 : 0.0);
  }
}

bool nwc_rows_modified(const NwcRows& rows) {
  for (const auto& page : rows.pages) {
    for (const NwcRow& row : page) {
      if (!row.heading && row.target && row.value >= 0.0 && static_cast<float>(row.value) != nwc_stored_value(row)) return true;
    }
  }
  return false;
}

void store_nwc_rows(const NwcRows& rows) {
  for (const auto& page : rows.pages) {
    for (const NwcRow& row : page) {
      if (row.heading || !row.target || row.value < 0.0) continue;
      const float v = static_cast<float>(row.value);
      std::memcpy(row.target, &v, sizeof v);
    }
  }
}

std::string nwc_row_name(const NwcRow& row, bool indented, int slot) {
  std::string name;
  if (indented) name.assign(static_cast<std::size_t>(std::min(row.indent - 1, maxBlanks)), ' ');
  name += item_name(row.nameNumber, row.listKind, 0, slot);
  if (row.suffix) name += text_by_number(text_number::localCurrencySuffix + row.suffix - 1, 0);
  if (row.noCosts) name += text_by_number(noCostsNote, 0);
  return name;
}
