/*
 * Builds a stepped margin calculation: sales less variable costs, less fixed costs and, with cost
 * centres enabled, less further costs, each margin also as a percentage of sales. The class does
 * this for one product over the production span; it fills the slot's calcBuffers first, splits the
 * cost rows with them and stores the reference-cell figures by number. The closing function needs
 * those figures, so it has to run after the product tables. It carries column 0 on from its last
 * margin through common costs, depreciation, income and charges to a final result.
 */
#include "engine/tables/table_89.h"

#include <array>

#include "engine/items/cost_item.h"
#include "engine/tables/cost_tables.h"
#include "engine/tables/product_attribution.h"
#include "engine/tables/product_figures.h"
#include "engine/tables/summary_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

constexpr std::int32_t title = 480;
// Figure numbers: 0 sales; 1 to 5 variable costs and their four parts; 6 and 7 margin and
// percentage; 8 to 12 fixed costs and parts; 13 and 14 the next margin and percentage; 15 to 17
// further costs, margin and percentage; 18 and 19 parts of figure 15 that write_table_89 needs
// separately.
constexpr int figures = 20;

class ProductTable89 {
 public:
  ProductTable89(int table, int yearly, int product, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot)
      : s_(slots[slot]), slot_(slot), yearly_(yearly), product_(product) {
    const int n = s_.data.productCount();
    centres_ = s_.data.image.costCentresEnabled != 0;
    o_ = production_span_width(yearly, slot);
    width_ = o_ + 4;
    // The row count of 7 or 10 covers the top-level rows put by write(); the children of the cost
    // blocks are not included.
    t_ = begin_summary_table(table, title, centres_ ? 10 : 7, o_, width_,
                             yearly ? valuesPerProductionYear : valuesPerProductionPeriod, 305, 0, yearly ? 6 : 5,
                             nodeCounter, rowCounter);
    const int a = s_.tableMarkA;
    productTable_ = yearly ? 100 + 3 * n + product : 100 + product;
    // Each block spans n + 1 table numbers, indexed by product: with n = 3, the variable costs of
    // product 2 are table a + 14 by period and a + 34 by year. The allocated tables have only n
    // per block and start with product 1.
    allCosts_ = a + (yearly ? 5 : 0) * (n + 1) + product;
    variableCosts_ = a + (yearly ? 8 : 3) * (n + 1) + product;
    fixedCosts_ = a + (yearly ? 9 : 4) * (n + 1) + product;
    allocatedCosts_ = s_.tableMarkB + (yearly ? 5 * n : 0) + product - 1;
    gather_ = collects_product_figures(yearly, slot);
    l_ = reference_cell(0, o_, slot);
  }

  void write();

 private:
  // Without a reference cell the figure is 0. Percentages pass summed as false, because adding
  // them over products gives no usable total.
  void figure(int k, const Cells& row, bool summed) {
    if (gather_) set_product_figure(product_, k, figures, l_ >= 0 ? cell_at(row, l_) : 0.0, summed);
  }
  Cells zero() const { return Cells(static_cast<std::size_t>(width_), 0.0); }
  // A calculation buffer placed by production period or year.
  Cells buffer_row(int b) const {
    Cells row = zero();
    const auto& map = yearly_ ? s_.periodYear : s_.periodColumn;
    const int m = s_.data.constructionPeriods();
    const auto& buffer = s_.calcBuffers[static_cast<std::size_t>(b)];
    // A map with no entry for the first production period yields a row of zeros.
    if (m + 1 >= static_cast<int>(map.size())) return row;
    // Cells count from the first production period: if the map gives 3 for it, a period mapped to
    // 5 lands in cell 2. Cells beyond o_ are dropped.
    const int base = map[static_cast<std::size_t>(m) + 1];
    for (int i = m + 1; i <= s_.data.periodCount() && i < static_cast<int>(map.size()); ++i) {
      const int cell = map[static_cast<std::size_t>(i)] - base;
      if (cell >= 0 && cell <= o_) row[static_cast<std::size_t>(cell)] += cell_at(buffer, i);
    }
    return row;
  }
  Cells cost_row(int table) const {
    Cells source;
    fetch_path(table, {353}, &source);
    // Cost rows have a leading cell that the sales row lacks; the shift lines them up so that they
    // can be subtracted directly.
    return shifted_left(source, width_, o_);
  }
  // A cost row with its three group children (buffers first, first + 1,
  // first + 2) and the rest as last child; figures k, then k + 1 .. k + 4.
  Cells cost_block(std::int32_t key, std::int32_t restKey, int firstBuffer, int table, int k) {
    RowNode parent = summary_node(t_, key, 0, 1, 4);
    Cells groups = zero();
    const std::int32_t keys[3] = {392, 393, 394};
    for (int g = 0; g < 3; ++g) {
      Cells part = buffer_row(firstBuffer + g);
      put_child_row(t_, parent, g, keys[g], part.data());
      figure(k + 1 + g, part, true);
      for (int i = 0; i <= o_; ++i) groups[static_cast<std::size_t>(i)] += part[static_cast<std::size_t>(i)];
    }
    Cells total = cost_row(table);
    // The rest is whatever the three groups leave of the total, so the four children add up to the
    // parent: a total of 100 with groups 30, 20 and 10 leaves 40.
    Cells rest = zero();
    for (int i = 0; i <= o_; ++i)
      rest[static_cast<std::size_t>(i)] = total[static_cast<std::size_t>(i)] - groups[static_cast<std::size_t>(i)];
    put_child_row(t_, parent, 3, restKey, rest.data());
    figure(k + 4, rest, true);
    figure(k, total, true);
    Cells stored = total;
    put_row(t_, parent, stored.data());
    return total;
  }
  Cells further_costs();

  const ProjectSlot& s_;
  int slot_;
  int yearly_;
  int product_;
  bool centres_ = false;
  int o_ = 0;
  int width_ = 4;
  SummaryTable t_;
  int productTable_ = 0, allCosts_ = 0, variableCosts_ = 0, fixedCosts_ = 0, allocatedCosts_ = 0;
  bool gather_ = false;
  int l_ = -1;
};

// With allocation keys, the further costs are the amount by which row 353 of the allocated table
// exceeds that of the product's own table. Otherwise they are summed from cost items, loan
// charges, depreciation, loan amounts and tax item, and only this path stores figures 18 and 19.
Cells ProductTable89::further_costs() {
  if (s_.data.image.allocationKeysEnabled != 0) {
    Cells allocated, own;
    fetch_path(allocatedCosts_, {353}, &allocated);
    fetch_path(allCosts_, {353}, &own);
    return combine(shifted_left(allocated, width_, o_), shifted_left(own, width_, o_), '-');
  }
  Cells r = zero();
  sum_product_cost_items(r, product_, yearly_, slot_);
  Cells w = zero();
  sum_product_loan_charges(w, product_, yearly_, slot_);
  r = combine(r, w, '+');
  figure(19, w, true);
  w = zero();
  sum_product_depreciation(w, product_, yearly_, slot_);
  sum_product_loan_amounts(w, product_, yearly_, slot_);
  sum_product_tax_item(w, product_, yearly_, slot_);
  r = combine(r, w, '+');
  figure(18, w, true);
  return r;
}

void ProductTable89::write() {
  Cells sales;
  RowNode salesNode{};
  const bool found = fetch_path(productTable_, {345}, &sales, &salesNode);
  sales.resize(static_cast<std::size_t>(width_), 0.0);
  put_shared_row(t_, 345, found ? &salesNode : nullptr);
  figure(0, sales, true);

  // s_ is read-only, so the buffers are reset through a second reference to the same slot. They
  // belong to the slot and not to the product, so the reset must precede the computation. If there
  // is no cost tree, the zeros remain and the whole cost lands in the rest row.
  ProjectSlot& s = slots[slot_];
  for (auto& buffer : s.calcBuffers) buffer.assign(static_cast<std::size_t>(s.data.periodCount()) + 2, 0.0);
  if (InputItem* item = cost_tree(product_, slot_); item != nullptr && product_ >= 1) {
    compute_cost_item_for_buffers(item, slot_);
  }

  // Buffers 0 to 2 hold the groups of the variable costs, buffers 3 to 5 those of the fixed costs
  // below.
  const Cells variable = cost_block(371, 372, 0, variableCosts_, 1);
  Cells margin = combine(sales, variable, '-');
  figure(6, margin, true);
  put_row(t_, 373, margin, 4);
  Cells share = combine(margin, sales, '%');
  figure(7, share, false);
  put_row(t_, 374, share);

  const Cells fixed = cost_block(391, 379, 3, fixedCosts_, 8);
  margin = combine(margin, fixed, '-');
  figure(13, margin, true);
  put_row(t_, 481, margin, 4);
  share = combine(margin, sales, '%');
  figure(14, share, false);
  put_row(t_, 374, share, 0, centres_ ? 0 : 1);

  if (centres_) {
    const Cells further = further_costs();
    figure(15, further, true);
    put_row(t_, 482, further, 0, 1);
    margin = combine(margin, further, '-');
    figure(16, margin, true);
    put_row(t_, 483, margin, 4);
    share = combine(margin, sales, '%');
    figure(17, share, false);
    put_row(t_, 374, share, 0, 1);
  }
  finish_summary_table(t_);
}

}  // namespace

void write_product_tables_89(int table, int yearly, int product, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int slot) {
  ProductTable89(table, yearly, product, nodeCounter, rowCounter, slot).write();
}

void write_table_89(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  const ProjectSlot& s = slots[slot];
  const int n = s.data.productCount();
  const bool centres = s.data.image.costCentresEnabled != 0;
  const bool keys = s.data.image.allocationKeysEnabled != 0;
  // Returns a reference into the stored figures, so the assignments below change them for later
  // readers too.
  auto fig = [](int p, int k) -> double& { return product_figure(p, k, figures); };
  const double sales = fig(0, 0);
  // The percentages of column 0 are derived from its own margins and sales; with zero sales they
  // are 0.
  for (auto [to, from] : {std::pair{17, 16}, std::pair{14, 13}, std::pair{7, 6}}) {
    fig(0, to) = sales != 0.0 ? fig(0, from) / sales * 100.0 : 0.0;
  }

  // These are the 7 or 10 top-level rows of a product table plus the eight rows from 484 to the
  // final 374.
  const int rowCount = centres ? 18 : 15;
  SummaryTable t =
      begin_summary_table(table, title, rowCount, n + 1, n + 1, valuesPerProduct, 305, 0, 5, nodeCounter, rowCounter);
  auto row_of = [&](int k) {
    Cells row(static_cast<std::size_t>(n) + 1, 0.0);
    for (int j = 0; j <= n; ++j) row[static_cast<std::size_t>(j)] = fig(j, k);
    return row;
  };
  put_row(t, 345, row_of(0));
  // k is the block's total and k + 1 to k + 4 its children, the order in which cost_block() stored
  // them.
  auto block = [&](std::int32_t key, std::int32_t restKey, int k) {
    RowNode parent = summary_node(t, key, 0, 1, 4);
    const std::int32_t childKeys[4] = {392, 393, 394, restKey};
    for (int c = 0; c < 4; ++c) {
      Cells row = row_of(k + 1 + c);
      put_child_row(t, parent, c, childKeys[c], row.data());
    }
    Cells row = row_of(k);
    put_row(t, parent, row.data());
  };
  block(371, 372, 1);
  put_row(t, 373, row_of(6), 4);
  put_row(t, 374, row_of(7));
  block(391, 379, 8);
  put_row(t, 481, row_of(13), 4);
  put_row(t, 374, row_of(14));
  if (centres) {
    put_row(t, 482, row_of(15), 0, 1);
    put_row(t, 483, row_of(16), 4);
    put_row(t, 374, row_of(17));
    // The calculation below starts from figure 13, so with cost centres it must take the margin
    // after further costs. This has to follow the output of row 481, which still needs the former
    // value in column 0.
    fig(0, 13) = fig(0, 16);
  }

  // With both cost centres and allocation keys enabled the common costs stay zero; the further
  // costs then come from the allocated tables.
  std::array<double, 4> common{};
  InputItem* costRoot = s.data.itemRoot(rootProductionCosts);
  const InputItem* costs = costRoot ? costRoot->firstChild : nullptr;
  if (!centres) {
    common = sum_common_cost_items(costs, 30, slot);
  } else if (!keys) {
    common = sum_common_cost_items(costs, 1, slot);
  }
  const double commonSum = common[0] + common[1] + common[2] + common[3];

  // The reference-year cell of the plain cost table of all products.
  const bool readCosts = !centres || !keys;
  // Same numbering as allCosts_ in the class, taken for product 0: with n = 3 the yearly table is
  // tableMarkA + 20.
  const int allCosts = s.tableMarkA + (s.data.horizon().yearlyTables != 0 ? 5 * (n + 1) : 0);
  const int o = production_span_width(s.data.horizon().yearlyTables, slot);
  // h addresses cost rows, which have the leading cell; l further down addresses rows counted
  // without it. The two must not be swapped.
  const int h = reference_cell(1, o, slot);
  auto cost_cell = [&](std::initializer_list<std::int32_t> path) {
    Cells row;
    if (!readCosts || h < 0 || !fetch_path(allCosts, path, &row)) return 0.0;
    return cell_at(row, h);
  };
  const int l = reference_cell(0, o, slot);

  // p carries the running result: 500 less common costs 120 is 380, less depreciation 50 is 330,
  // plus income 10 is 340, less charges 40 is 300, which is 30 percent of sales of 1000.
  double p = fig(0, 13);
  RowNode node = summary_node(t, 484, 0, 1, 4);
  const std::int32_t childKeys[4] = {392, 393, 394, 485};
  for (int c = 0; c < 4; ++c) put_indicator_child(t, node, c, childKeys[c], common[static_cast<std::size_t>(c)]);
  auto put_only = [&](RowNode& row, double value) { put_indicator_row(t, row, value); };
  put_only(node, commonSum);
  double x = p - commonSum;
  node = summary_node(t, 486, 4, 0);
  put_only(node, x);
  p = x;
  // Figure 18 was already deducted from the products within their further costs, so only the
  // remainder is taken here: 80 in the cost table less 30 leaves 50. Figure 19 does the same for
  // the charges.
  const double depreciation = cost_cell({350}) - fig(0, 18);
  node = summary_node(t, 350, 0, 1);
  put_only(node, depreciation);
  x = p - depreciation;
  node = summary_node(t, 378, 4, 0);
  put_only(node, x);
  p = x;
  Cells cashFlow;
  fetch_path(s.data.horizon().yearlyTables != 0 ? 54 : 51, {399, 369}, &cashFlow);
  // The cash-flow row also covers the time before production, so the reference cell is offset by
  // the first production year. Without a reference cell the income is 0.
  const double income = l >= 0 ? cell_at(cashFlow, first_production_year(slot) + l) : 0.0;
  node = summary_node(t, 369, 0, 0);
  put_only(node, income);
  p += income;
  const double charges = cost_cell({351, 308}) - fig(0, 19);
  node = summary_node(t, 351, 0, 1);
  put_only(node, charges);
  p -= charges;
  node = summary_node(t, 375, 4, 0);
  put_only(node, p);
  node = summary_node(t, 374, 0, 1);
  put_only(node, sales != 0.0 ? p / sales * 100.0 : 0.0);
  finish_summary_table(t);
}
