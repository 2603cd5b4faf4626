// Production costs of an imported project: per product and, with several
// products, for all products together.
#include <memory>

#include "model/data_blocks/cost_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "shell/predecessor/import_context.h"

namespace predecessor_import {

namespace {

// The value records of one sub-category (a column) of a cost category, by
// row: series (v[0] escalation, v[1..15] production years), unit data (a)
// and (b), and the second coverage days (0 = none).
struct CostColumn {
  int series[2];
  int unitA[2];  // 0: every (a) value is 1
  int unitB[2];
  int secondCoverage;
};

enum class CostInsert { none, fromDefinition, namedBelowMarketing };

struct CostCategory {
  std::uint8_t key[2];  // the key bytes after the branch's first byte
  CostInsert insert;
  bool split;  // 13.1 and 13.3: two series per row
  int columns;
  CostColumn column[2];
};

const CostCategory costCategories[] = {
    {{1, 0}, CostInsert::none, false, 2, {{{52, 82}, {64, 94}, {65, 95}, 183}, {{53, 83}, {66, 96}, {67, 97}, 184}}},
    {{3, 0}, CostInsert::none, false, 1, {{{54, 84}, {0, 0}, {68, 98}, 185}}},
    {{4, 0}, CostInsert::none, false, 1, {{{55, 85}, {0, 0}, {69, 99}, 186}}},
    {{8, 0}, CostInsert::none, false, 1, {{{56, 86}, {0, 0}, {70, 100}, 0}}},
    {{6, 0}, CostInsert::none, false, 1, {{{57, 87}, {0, 0}, {71, 101}, 0}}},
    {{5, 0}, CostInsert::none, false, 1, {{{58, 88}, {0, 0}, {72, 102}, 187}}},
    {{10, 0}, CostInsert::none, false, 1, {{{59, 89}, {0, 0}, {73, 103}, 0}}},
    {{11, 1}, CostInsert::fromDefinition, false, 1, {{{60, 90}, {0, 0}, {74, 104}, 0}}},
    {{11, 21}, CostInsert::namedBelowMarketing, false, 1, {{{61, 91}, {0, 0}, {75, 105}, 0}}},
    {{13, 1}, CostInsert::fromDefinition, true, 1, {{{62, 92}, {0, 0}, {76, 106}, 0}}},
    {{13, 3}, CostInsert::fromDefinition, true, 1, {{{63, 93}, {0, 0}, {77, 107}, 0}}},
};

constexpr int marketingKey = 11;
constexpr int otherMarketingText = 330;
constexpr int commonCosts = -1;

// One cell: unit data (a) and (b) of the six product columns, the series
// S1 and, for 13.1 and 13.3, S2.
struct CostCell {
  PredecessorRecord a{};
  PredecessorRecord b{};
  PredecessorRecord s1{};
  PredecessorRecord s2{};
  int secondCoverage = 0;
};

// Whom the costs belong to: product k (1..n) in column d, or all products.
struct CostOwner {
  int product;            // 1..n, or -1 for all products
  int column;             // d
  int firstKeyByte;       // b
  bool yearlyFromSeries;  // one product, or all products
};

ItemKey category_key(const CostCategory& category, int firstKeyByte) {
  ItemKey key;
  key.bytes[0] = static_cast<std::uint8_t>(firstKeyByte);
  key.bytes[1] = category.key[0];
  key.bytes[2] = category.key[1];
  return key;
}

// The item of a category below the branch, inserted first where the
// template has none of its own.
InputItem* category_item(const CostCategory& category, int firstKeyByte, int definitionBranch, int slot) {
  if (category.insert == CostInsert::fromDefinition) {
    return insert_product_item(category_key(category, definitionBranch), firstKeyByte, slot);
  }
  if (category.insert == CostInsert::namedBelowMarketing) {
    InputItem* marketing = find_item(treeInput, kindProductionCosts, ItemKey{firstKeyByte, marketingKey}, slot);
    return insert_named_subitem(marketing, category.key[1], 3, text_by_number(otherMarketingText, 0), slot);
  }
  return find_item(treeInput, kindProductionCosts, category_key(category, firstKeyByte), slot);
}

// S1 and S2 of 13.1 and 13.3 for a product, from the per-year records of its
// column (offsets 3: variable share of 13.3, 4: total of 13.1 and 13.3,
// 5: 13.1). With one product the category's own series is added to S1.
void load_split_series(const ImportContext& c, const CostCategory& category, int row, const CostOwner& owner,
                       CostCell& cell) {
  const int own = category.column[0].series[row];
  cell.s1 = c.record(own);
  cell.s2 = PredecessorRecord{};
  if (owner.product == commonCosts) return;
  const int group = (row == 0 ? 110 : 146) + 6 * (owner.column - 1);
  const bool royalties = category.key[1] == 1;
  const PredecessorRecord cost131 = c.record(group + 5);
  const PredecessorRecord total = c.record(group + 4);
  const bool oneProduct = c.productCount == 1;
  for (int y = 1; y <= productionYears; ++y) {
    const auto i = static_cast<std::size_t>(y);
    const double perProduct = royalties ? cost131[i] : total[i] - cost131[i];
    cell.s1[i] = (oneProduct ? cell.s1[i] : 0.0) + perProduct;
  }
  if (!royalties) cell.s2 = c.record(group + 3);
}

CostCell load_cell(const ImportContext& c, const CostCategory& category, int row, int col, const CostOwner& owner) {
  const CostColumn& column = category.column[col - 1];
  CostCell cell;
  if (owner.product != commonCosts) {
    if (column.unitA[row] != 0) {
      cell.a = c.record(column.unitA[row]);
    } else {
      cell.a.fill(1.0);
    }
    cell.b = c.record(column.unitB[row]);
  }
  if (category.split) {
    load_split_series(c, category, row, owner, cell);
  } else {
    cell.s1 = c.record(column.series[row]);
  }
  cell.secondCoverage = column.secondCoverage;
  return cell;
}

bool cell_is_marked(const ImportContext&, const CostCategory& category, CostCell& cell, const CostOwner& owner) {
  const auto unit = static_cast<std::size_t>(2 * owner.column - 2);
  const bool s1Empty = flush_empty(cell.s1.data() + 1, productionYears);
  if (category.split) {
    const bool s2Empty = flush_empty(cell.s2.data() + 1, productionYears);
    return cell.b[unit] != 0.0 || !s1Empty || !s2Empty;
  }
  return cell.a[unit] * cell.b[unit] != 0.0 || (owner.yearlyFromSeries && !s1Empty);
}

void fill_cost_item(InputItem* item, const CostCell& cell, int row, const CostCategory& category,
                    const CostOwner& owner, const ImportContext& c) {
  const ProjectData& d = slots[c.slot].data;
  auto block = std::make_unique<CostData>();
  init_cost_data(*block, owner.product, c.slot);
  CostDataImage& r = block->image;
  r.header.escalationRate = cell.s1[0];
  r.header.allocationKeyNumber = 0;
  set_row_currency(r.header, row);
  const auto unit = static_cast<std::size_t>(2 * owner.column - 2);
  double quantity = cell.a[unit];
  double unitCost = cell.b[unit];
  const double amount = quantity * unitCost;
  if (amount == 0.0) quantity = unitCost = 0.0;
  r.quantity = quantity;
  r.unitPrice = unitCost;
  r.amount = amount;
  r.variablePercent = item->key[1] == 1 ? cell.a[unit + 1] : cell.b[unit + 1];
  r.fixedPercent = 100.0 - r.variablePercent;
  r.form = 0;
  if (category.split || owner.yearlyFromSeries) {
    for (int y = 1; y <= productionYears; ++y) {
      const auto period = static_cast<std::size_t>(d.constructionPeriods() + y);
      if (period >= block->entries.size()) break;
      CostEntry& e = block->entries[period];
      const double value = cell.s1[static_cast<std::size_t>(y)] + cell.s2[static_cast<std::size_t>(y)];
      e.unitPrice = value;
      e.extraAmount = value;
      e.extraQuantity = value != 0.0 ? 1.0 : 0.0;
      e.variablePercent = value != 0.0 ? cell.s2[static_cast<std::size_t>(y)] / value * 100.0 : 0.0;
      e.fixedPercent = 100.0 - e.variablePercent;
    }
  }
  r.paymentCoverage = static_cast<float>(c.record(190)[static_cast<std::size_t>(row)]);
  if (!category.split && cell.secondCoverage != 0) {
    r.stockCoverage = static_cast<float>(c.record(cell.secondCoverage)[static_cast<std::size_t>(row)]);
  }
  item->data = std::move(block);
  item->dataState = itemComplete;
}

void import_category(const ImportContext& c, const CostCategory& category, const CostOwner& owner,
                     int definitionBranch) {
  InputItem* item = category_item(category, owner.firstKeyByte, definitionBranch, c.slot);
  CellFlags flags{};
  CostCell cells[2][2];
  for (int r = 0; r < 2; ++r) {
    for (int col = 1; col <= category.columns; ++col) {
      CostCell& cell = cells[r][col - 1];
      cell = load_cell(c, category, r, col, owner);
      flags[static_cast<std::size_t>(r)][static_cast<std::size_t>(col - 1)] =
          cell_is_marked(c, category, cell, owner) ? 1 : 0;
    }
  }
  if (!item) return;
  const int level = category.key[1] != 0 ? 4 : 3;
  InputItem* first = add_import_subitems(item, flags, 2, category.columns, level, c.slot);
  fill_marked_cells(first, flags, 2, category.columns, [&](InputItem* target, int r, int col) {
    fill_cost_item(target, cells[r][col - 1], r, category, owner, c);
  });
}

}  // namespace

void import_costs(ImportContext& c) {
  const int products = c.productCount;
  // The product branches are cloned from definition 2; the branch of the
  // costs common to all products from definition 1.
  for (const CostCategory& category : costCategories) {
    for (int k = 1; k <= products; ++k) {
      const CostOwner owner{k, c.productColumns[static_cast<std::size_t>(k)], products == 1 ? k : k + 1, products == 1};
      import_category(c, category, owner, 2);
    }
  }
  if (products < 2) return;
  for (const CostCategory& category : costCategories) {
    import_category(c, category, CostOwner{commonCosts, 1, 1, true}, 1);
  }
}

}  // namespace predecessor_import
