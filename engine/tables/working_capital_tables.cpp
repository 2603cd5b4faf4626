/*
 * Writes one working-capital table, per period or per year and for one currency column: stocks and
 * other current assets, liabilities, the net amount and its change. The constructor begins the
 * table and settles the stock categories and the handling of products. write then fills the
 * top-level rows in a fixed order, as later totals use the vectors that earlier steps return. Row
 * values come from the working_capital_rows functions. The total table takes its sales stock and
 * coverage rows from the stored local and foreign tables of the same span, so those two have to be
 * written before it.
 */
#include "engine/tables/working_capital_tables.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/tables/item_rows.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "engine/tables/working_capital_rows.h"
#include "engine/tables/year_vectors.h"
#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/store/currency_factors.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"

namespace {

constexpr std::int32_t capitalTitle = 559;
constexpr std::int32_t keyOpening = 568;
constexpr std::int32_t keyCommonPart = 11;
constexpr int stockClass = 48;  // the character "0"

// Chooses the key and depth in write_requirement_row: 150 and 151 at depth 1 under row 363, 367 at
// the top level.
enum RequirementKind : int { kindRawStock = 1, kindFinishedStock = 2, kindSalesStock = 3 };

// The cell at last is included. Callers pass n + 1 so that the turnover in cell n + 2 stays out of
// the sums, as turnovers cannot be added up.
void add_cells(std::vector<double>& sum, const std::vector<double>& row, int last) {
  for (int i = 0; i <= last; ++i) sum[static_cast<std::size_t>(i)] += row[static_cast<std::size_t>(i)];
}

// A production-period row of another table, `width` cells.
std::vector<double> production_row(int table, int width, std::int32_t key) {
  std::vector<double> row(static_cast<std::size_t>(width), 0.0);
  read_table_row(row.data(), table, width, key);
  return row;
}

// The child of `parent` with the name number, or null.
const InputItem* child_named(const InputItem* parent, std::int32_t nameNumber) {
  for (const InputItem* c = parent != nullptr ? parent->firstChild : nullptr; c != nullptr; c = c->nextSibling) {
    if (c->nameNumber == nameNumber) return c;
  }
  return nullptr;
}

class CapitalTable {
 public:
  CapitalTable(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int span, int column, int slot)
      : slot_(slot),
        data_(slots[slot].data),
        t_(begin_time_table(table, capitalTitle, 9, span, column, true, nodeCounter, rowCounter, slot)),
        shape_(capital_shape(span, column, slot)) {
    const InputItem* root = data_.itemRoot(rootProductionCosts);
    costTree_ = root != nullptr ? root->firstChild : nullptr;
    for (const InputItem* c = costTree_ != nullptr ? costTree_->firstChild : nullptr; c != nullptr;
         c = c->nextSibling) {
      if (c->classCode == stockClass) stocks_.push_back(c);
    }
    // A product count beyond the product table (a damaged project) counts
    // only the products that are there.
    products_ = std::min(std::max(data_.productCount(), 1), static_cast<int>(data_.products.size()));
    // Without any product record products_ is 0, which takes the single-product path; product(1)
    // is then null and the raw-material row stays zero.
    several_ = products_ > 1;
    // Only in this case does product_raw_costs have to split the common costs among the products.
    shared_ = several_ && data_.image.allocationKeysEnabled == 0;
    opening_ = t_.openingColumn;
    t_.record.columnCount = static_cast<std::int16_t>(t_.n + opening_ + 1);
    set_groups();
  }

  void write() {
    const int n = t_.n;
    std::vector<double> assets = write_asset_block();
    std::vector<double> sales = t_.column == columnTotal ? write_total_sales_stock() : write_sales_stock();
    std::vector<double> cover = t_.zero_row();
    fill_coverage_row(cover);
    RowNode coverNode = start_row_node(t_, 152, 0, 0);
    coverNode.blockEnd = 1;
    // write_row gets a writable buffer, so it is given a copy; cover itself is still needed for
    // the sum of current assets below.
    std::vector<double> stored = cover;
    write_row(t_, t_.top(2), coverNode, stored.data(), t_.top(3));

    std::vector<double> current = t_.zero_row();
    add_cells(current, assets, n + 1);
    add_cells(current, sales, n + 1);
    add_cells(current, cover, n + 1);
    write_total(t_.top(3), 364, current, 1, t_.top(4));

    std::vector<double> liabilities = write_liabilities();
    write_total(t_.top(5), 365, liabilities, 1, t_.top(6));

    std::vector<double> net = t_.zero_row();
    for (int i = 0; i <= n + 1; ++i)
      net[static_cast<std::size_t>(i)] =
          current[static_cast<std::size_t>(i)] - liabilities[static_cast<std::size_t>(i)];
    write_total(t_.top(6), 362, net, 0, t_.top(7));

    std::vector<double> change = t_.zero_row();
    // Column 0 has nothing before it, so its whole net amount is the change: net values 10, 25, 20
    // give 10, 15, -5. Cell n + 1 stays zero.
    change[0] = net[0];
    for (int i = 1; i <= n; ++i)
      change[static_cast<std::size_t>(i)] = net[static_cast<std::size_t>(i)] - net[static_cast<std::size_t>(i) - 1];
    write_total(t_.top(7), 366, change, 1, t_.top(8));

    // The share row stays empty until the update fills it.
    RowNode share = start_row_node(t_, t_.column == columnTotal ? 300 : 301, 0, 0);
    share.blockEnd = 1;
    write_heading_row(t_.top(8), share, 0);
    finish_time_table(t_);
  }

 private:
  void set_groups() {
    // Groups not set below stay zero, for example the construction group of a project without
    // construction periods.
    std::memset(static_cast<void*>(t_.record.columnGroups), 0, sizeof t_.record.columnGroups);
    auto group = [this](int g, int first, int last, std::int32_t heading, int offset, int kind) {
      set_column_group(t_.record.columnGroups[g], first, last, heading, offset, kind);
    };
    // Per period, with m = 7, two construction periods and an opening column: column 1 shows the
    // turnover from offset 9, column 2 the opening from offset 0, columns 3 and 4 construction
    // from offset 1, and columns 5 to 9 production from offset 3.
    const int m = t_.n;
    const int s = opening_;
    const int c = data_.constructionPeriods();
    group(0, 1, 1, 368, m + 2, 0);
    if (t_.span == perYear) {
      group(1, s + 2, m + s + 1, 298, 1, 4);
      if (s == 1) group(2, 2, 2, 555, 0, 0);
      return;
    }
    if (c > 0) group(1, s + 2, c + s + 1, 304, 1, 3);
    group(2, c > 0 ? c + s + 2 : s + 2, m + s + 1, 305, c + 1, 5);
    if (s == 1) group(3, 2, 2, 555, 0, 0);
  }

  // A top-level total row (style 4).
  void write_total(std::int32_t number, std::int32_t key, const std::vector<double>& values, std::int16_t blockEnd,
                   std::int32_t next) {
    RowNode node = start_row_node(t_, key, 0, 0);
    node.style = 4;
    node.blockEnd = blockEnd;
    std::vector<double> row = values;
    write_row(t_, number, node, row.data(), next);
  }

  // Products count from 1, the list from 0. The lambdas that read costBranch need no null test
  // because write_product_rows asks them only for products 1 to products_.
  const ProductRecord* product(int p) const {
    return p >= 1 && p <= products_ ? &data_.products[static_cast<std::size_t>(p) - 1] : nullptr;
  }

  std::int32_t product_name(int p) const { return product(p) != nullptr ? product(p)->image.nameNumber : 0; }

  // The highest cell the calculations use is productionPeriods + 1, which
  // requirement_from_coverage_days reads for the period after the horizon, so this width holds
  // them.
  int quantity_width() const { return data_.productionPeriods() + 4; }

  // Row 363: the stock categories, then rows 150 and 151; its values are
  // the sum of these rows.
  std::vector<double> write_asset_block() {
    const int children = static_cast<int>(stocks_.size()) + 2;
    RowNode node = start_row_node(t_, 363, 0, children);
    std::vector<double> sum = t_.zero_row();
    std::vector<double> row = t_.zero_row();
    // start_row_node gives the number of the first child before any child is written; the rows
    // below take consecutive numbers from there and link to one another.
    std::int32_t number = node.firstChild;
    for (const InputItem* category : stocks_) {
      write_current_asset_rows(category, number, number + 1, row);
      add_cells(sum, row, t_.n + 1);
      ++number;
    }
    write_requirement_row(number, number + 1, kindRawStock, row);
    add_cells(sum, row, t_.n + 1);
    write_requirement_row(number + 1, 0, kindFinishedStock, row);
    add_cells(sum, row, t_.n + 1);
    std::vector<double> stored = sum;
    write_row(t_, t_.top(0), node, stored.data(), t_.top(1));
    return sum;
  }

  // With one product the category's own item gives the row. With several, the row is the sum of
  // the products' categories with the same name number and of the common one, and out returns that
  // sum.
  void write_current_asset_rows(const InputItem* category, std::int32_t number, std::int32_t next,
                                std::vector<double>& out) {
    const ItemValues values = [this](const InputItem* item, double* row) {
      current_asset_values(item, row, shape_, slot_);
    };
    if (!several_) {
      const int children = item_row_count(category, nullptr);
      RowNode node = start_row_node(t_, category->nameNumber, 1, children);
      current_asset_values(category, out.data(), shape_, slot_);
      std::vector<double> stored = out;
      write_row(t_, number, node, stored.data(), next);
      write_item_rows(t_, category, node.firstChild, 2, nullptr, values);
      return;
    }
    RowNode node = start_row_node(t_, category->nameNumber, 1, products_ + 1);
    write_heading_row(number, node, next);
    // write_product_rows adds to out, which still holds the values of the previous category.
    std::fill(out.begin(), out.end(), 0.0);
    write_product_rows(
        node.firstChild, 2, category,
        [this, category](int p) { return child_named(product(p)->costBranch, category->nameNumber); }, values, 0, out);
    std::vector<double> row = out;
    store_heading_total(t_, number, row.data());
  }

  // One row per product at `depth` and the row of the part common to all
  // products (the common row points to `lastNext`), each with its item's
  // rows below; their values are added into `out`.
  void write_product_rows(std::int32_t first, int depth, const InputItem* commonItem,
                          const std::function<const InputItem*(int)>& itemOf, const ItemValues& values,
                          std::int32_t lastNext, std::vector<double>& out) {
    std::vector<double> row = t_.zero_row();
    for (int p = 1; p <= products_ + 1; ++p) {
      const bool common = p > products_;
      const InputItem* item = common ? commonItem : itemOf(p);
      // Counted first, because start_row_node needs the number of item rows to set up the child.
      const int items = item_row_count(item, nullptr);
      RowNode child = common ? start_row_node(t_, keyCommonPart, depth, items)
                             : start_row_node(t_, product_name(p), depth, items, 0);
      values(item, row.data());
      add_cells(out, row, t_.n + 1);
      // With two products the rows get first and first + 1, the common row first + 2, and an
      // opening row of the caller, if there is one, first + 3.
      const std::int32_t at = first + p - 1;
      write_row(t_, at, child, row.data(), common ? lastNext : at + 1);
      write_item_rows(t_, item, child.firstChild, depth + 1, nullptr, values);
    }
  }

  // Row 348 of a product's cost table with its part of the common costs.
  std::vector<double> product_raw_costs(int p) {
    const int width = quantity_width();
    if (!several_) return production_row(cost_table_of(t_.column), width, 348);
    std::vector<double> row = production_row(product_cost_table(p, t_.column, shared_, slot_), width, 348);
    // Only the shared tables leave the common costs apart; the allocated ones are used as they
    // stand.
    if (!shared_) return row;
    const ProjectSlot& s = slots[slot_];
    const int block = t_.column == columnLocal ? 1 : t_.column == columnForeign ? 2 : 0;
    const std::vector<double> common = production_row(s.tableMarkA + block * (products_ + 1), width, 348);
    std::vector<double> base = production_row(23, width, 353);
    const std::vector<double> all = production_row(s.tableMarkA, width, 353);
    const std::vector<double> own = production_row(s.tableMarkA + p, width, 353);
    for (int i = 0; i <= data_.productionPeriods() + 1; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // The shares come from the tables of the total block whatever the column, so a product has
      // the same share in each currency. The base is table 23 less the common table.
      base[k] -= all[k];
      // With a base of 1000 - 200 = 800 and own costs of 200 the share is 0.25, so a common cost
      // of 40 adds 10. With a zero base the products take equal parts.
      const double share = base[k] != 0.0 ? own[k] / base[k] : 1.0 / products_;
      row[k] += share * common[k];
    }
    return row;
  }

  // The raw-material requirement of product p, with its opening amount in
  // the columns before production: the one typed under the table's
  // currency, both in the total table.
  void raw_stock_requirement(int p, std::vector<double>& out) {
    const ProductRecord* record = product(p);
    const std::vector<double> costs = product_raw_costs(p);
    const double days = record != nullptr ? record->image.coverageDaysA : 0.0;
    // This clears out, so the opening amount has to be added after it.
    requirement_from_coverage_days(costs.data(), static_cast<int>(costs.size()), days, shape_, out.data(), slot_);
    if (opening_ == 1 && record != nullptr && record->parameters != nullptr) {
      double amount = 0.0;
      if (t_.column != columnForeign) amount += record->parameters->openAmountLocal;
      if (t_.column != columnLocal) amount += record->parameters->openAmountForeign;
      // The limit is the first production period, so the amount, escalated to the year of the
      // column, goes into the columns before it, where the requirement left zeros.
      add_opening_amount(out.data(), amount, data_.constructionPeriods() + 1, true, shape_, slot_);
    }
  }

  // The opening row 568 of the sales stock: amount and days by column.
  void sales_opening_row(std::vector<double>& out) {
    std::fill(out.begin(), out.end(), 0.0);
    const StbData* stb = data_.stbData.get();
    if (stb == nullptr || t_.column == columnTotal) return;
    const double amount = t_.column == columnLocal ? stb->salesOpenLocal : stb->salesOpenForeign;
    const double days = t_.column == columnLocal ? stb->salesOpenDaysLocal : stb->salesOpenDaysForeign;
    // The amount stands in the columns before the first period that the days no longer cover, and
    // takes the inflated factor, unlike the raw-material opening.
    add_opening_amount(out.data(), amount, coverage_limit_period(days, slot_), false, shape_, slot_);
  }

  // Rows 150, 151 and 367 with their product rows; only 150 has values
  // before the update, and 367 its opening row.
  void write_requirement_row(std::int32_t number, std::int32_t next, int kind, std::vector<double>& out) {
    const int depth = kind == kindSalesStock ? 0 : 1;
    const std::int32_t key = kind == kindRawStock ? 150 : kind == kindFinishedStock ? 151 : 367;
    std::fill(out.begin(), out.end(), 0.0);
    // Only the sales stock shows its opening as a row of its own; for raw material
    // raw_stock_requirement adds it into the product's values.
    const bool withOpening = kind == kindSalesStock && opening_ == 1;
    if (!several_ && !withOpening) {
      RowNode node = start_row_node(t_, key, depth, 0);
      if (kind == kindRawStock) raw_stock_requirement(1, out);
      std::vector<double> stored = out;
      write_row(t_, number, node, stored.data(), next);
      return;
    }
    // The opening row goes last, as child products_ + 1, also when there is just one product.
    const int children = products_ + (withOpening ? 1 : 0);
    RowNode node = start_row_node(t_, key, depth, children);
    std::vector<double> row = t_.zero_row();
    for (int p = 1; p <= children; ++p) {
      const bool openingRow = p > products_;
      RowNode child = openingRow ? start_row_node(t_, keyOpening, depth + 1, 0)
                                 : start_row_node(t_, product_name(p), depth + 1, 0, 0);
      std::fill(row.begin(), row.end(), 0.0);
      if (openingRow) {
        sales_opening_row(row);
      } else if (kind == kindRawStock) {
        raw_stock_requirement(p, row);
      }
      add_cells(out, row, t_.n + 1);
      const std::int32_t at = node.firstChild + p - 1;
      write_row(t_, at, child, row.data(), p == children ? 0 : at + 1);
    }
    std::vector<double> stored = out;
    write_row(t_, number, node, stored.data(), next);
  }

  std::vector<double> write_sales_stock() {
    std::vector<double> out = t_.zero_row();
    write_requirement_row(t_.top(1), t_.top(2), kindSalesStock, out);
    return out;
  }

  // Row 367 of a total table: the local and the foreign rows added, their
  // children pairwise.
  std::vector<double> write_total_sales_stock() {
    const std::int32_t keys[1] = {367};
    const std::int16_t subKeys[1] = {3};
    RowNode local{}, foreign{};
    std::vector<double> localRow, foreignRow;
    std::int16_t width = 0;
    const int localTable = working_capital_table_of(t_.span, columnLocal);
    const int foreignTable = working_capital_table_of(t_.span, columnForeign);
    const bool haveLocal = fetch_table_row(localTable, keys, subKeys, 0, &local, &localRow, &width) != 0;
    const bool haveForeign = fetch_table_row(foreignTable, keys, subKeys, 0, &foreign, &foreignRow, &width) != 0;
    // Stored rows can have another width than this table. Padding or cutting them to t_.width lets
    // the loops index up to t_.n, with missing cells as zeros.
    localRow.resize(static_cast<std::size_t>(t_.width), 0.0);
    foreignRow.resize(static_cast<std::size_t>(t_.width), 0.0);
    std::vector<double> out = localRow;
    for (int i = 0; i <= t_.n; ++i) out[static_cast<std::size_t>(i)] += foreignRow[static_cast<std::size_t>(i)];
    // Children are added only when both tables have the row, and just as many as the shorter list
    // has.
    const int pairs = haveLocal && haveForeign ? std::min<int>(local.childCount, foreign.childCount) : 0;
    RowNode node = start_row_node(t_, 367, 0, std::max(pairs, 0));
    if (haveLocal) {
      node.level = local.level;
      node.style = local.style;
    }
    TableRecord localRecord{}, foreignRecord{};
    read_table_record(static_cast<std::uint32_t>(localTable), &localRecord);
    read_table_record(static_cast<std::uint32_t>(foreignTable), &foreignRecord);
    std::int32_t a = local.firstChild;
    std::int32_t b = foreign.firstChild;
    for (int k = 0; k < pairs; ++k) {
      RowNode ca{}, cb{};
      std::vector<double> va, vb;
      if (!read_node_values(localRecord, a, &ca, &va) || !read_node_values(foreignRecord, b, &cb, &vb)) {
        node.childCount = static_cast<std::int16_t>(k);
        break;
      }
      va.resize(static_cast<std::size_t>(t_.width), 0.0);
      vb.resize(static_cast<std::size_t>(t_.width), 0.0);
      for (int i = 0; i <= t_.n; ++i) va[static_cast<std::size_t>(i)] += vb[static_cast<std::size_t>(i)];
      // Rows pair by their position in the sibling chains, not by key, and the new row takes the
      // key of the local one. Both tables therefore need their product rows in the same order.
      RowNode child = start_row_node(t_, ca.key, 1, 0, ca.subKey);
      const std::int32_t at = node.firstChild + k;
      write_row(t_, at, child, va.data(), k + 1 == pairs ? 0 : at + 1);
      a = ca.nextSibling;
      b = cb.nextSibling;
    }
    if (node.childCount == 0) node.firstChild = 0;
    std::vector<double> stored = out;
    // Written after the loop, since a failed read there can still lower childCount.
    write_row(t_, t_.top(1), node, stored.data(), t_.top(2));
    return out;
  }

  // Row 152: the project's coverage days on the costs that are not stock
  // categories; in the total column the sum of the two columns' rows.
  void fill_coverage_row(std::vector<double>& out) {
    const int n = t_.n;
    if (t_.column == columnTotal) {
      std::vector<double> local = t_.zero_row();
      std::vector<double> foreign = t_.zero_row();
      read_table_row(local.data(), working_capital_table_of(t_.span, columnLocal), t_.width, 152);
      read_table_row(foreign.data(), working_capital_table_of(t_.span, columnForeign), t_.width, 152);
      out = local;
      for (int i = 0; i <= n; ++i) out[static_cast<std::size_t>(i)] += foreign[static_cast<std::size_t>(i)];
      const double a = local[static_cast<std::size_t>(n) + 2];
      const double b = foreign[static_cast<std::size_t>(n) + 2];
      // Turnovers do not add up, so one is shown only if it holds for both columns or the other is
      // zero: 8 and 8 give 8, 0 and 12 give 12, but 8 and 12 give 0.
      out[static_cast<std::size_t>(n) + 2] = (b == 0.0 || a == b) ? a : (a == 0.0 ? b : 0.0);
      return;
    }
    const int width = quantity_width();
    const int table = cost_table_of(t_.column);
    std::vector<double> costs = production_row(table, width, 349);
    for (const InputItem* category : stocks_) {
      const std::int32_t keys[1] = {category->nameNumber};
      const std::int16_t subKeys[1] = {category->listKind};
      RowNode node{};
      std::vector<double> row;
      std::int16_t reported = 0;
      // Taking the stock categories off row 349 leaves the costs that need coverage; a category
      // without a row in the cost table takes nothing off.
      if (!fetch_table_row(table, keys, subKeys, 0, &node, &row, &reported)) continue;
      for (int i = 0; i <= data_.productionPeriods() + 1 && i < static_cast<int>(row.size()); ++i) {
        costs[static_cast<std::size_t>(i)] -= row[static_cast<std::size_t>(i)];
      }
    }
    const double days = t_.column == columnLocal ? data_.image.nwcDaysA : data_.image.nwcDaysB;
    requirement_from_coverage_days(costs.data(), width, days, shape_, out.data(), slot_);
    if (const StbData* stb = data_.stbData.get()) {
      const double amount =
          t_.column == columnLocal ? stb->fixedOpenLocal + stb->fixedOpenExtraLocal : stb->fixedOpenForeign;
      // Set after requirement_from_coverage_days, which clears the row. The opening amount
      // replaces cell 0 alone, at the factor of year 0, and is not carried into later columns like
      // the other openings.
      out[0] = inflated_currency_factor(0, 0, slot_) * amount;
    }
  }

  // The payables opening amounts of the columns this table shows.
  void liability_opening_row(std::vector<double>& out) {
    std::fill(out.begin(), out.end(), 0.0);
    const StbData* stb = data_.stbData.get();
    if (stb == nullptr) return;
    if (t_.column != columnForeign) {
      // Each currency has its own days, so in the total table the two amounts can end in different
      // columns.
      add_opening_amount(out.data(), stb->liabilitiesOpenLocal,
                         coverage_limit_period(stb->liabilitiesOpenDaysLocal, slot_), false, shape_, slot_);
    }
    if (t_.column != columnLocal) {
      add_opening_amount(out.data(), stb->liabilitiesOpenForeign,
                         coverage_limit_period(stb->liabilitiesOpenDaysForeign, slot_), false, shape_, slot_);
    }
  }

  // Row 330 with its children, then row 365; gives their values.
  std::vector<double> write_liabilities() {
    const ItemValues values = [this](const InputItem* item, double* row) {
      current_liability_values(item, row, shape_, slot_);
    };
    std::vector<double> extra = t_.zero_row();
    liability_opening_row(extra);
    std::vector<double> out = t_.zero_row();
    std::vector<double> row = t_.zero_row();
    if (!several_) {
      // Without a first child of the cost tree the row has no items.
      const int items = item_row_count(costTree_, nullptr);
      RowNode node = start_row_node(t_, 330, 0, items + opening_);
      node.blockEnd = 1;
      current_liability_values(costTree_, out.data(), shape_, slot_);
      add_cells(out, extra, t_.n + 1);
      std::vector<double> stored = out;
      write_row(t_, t_.top(4), node, stored.data(), t_.top(5));
      // The item rows take the numbers from firstChild on: with four of them the opening row is
      // firstChild + 4, and the last item row links to it.
      const std::int32_t openingNumber = node.firstChild + items;
      write_item_rows(t_, costTree_, node.firstChild, 1, nullptr, values, opening_ == 1 ? openingNumber : 0);
      if (opening_ == 1) {
        RowNode opening = start_row_node(t_, keyOpening, 1, 0);
        write_row(t_, openingNumber, opening, extra.data(), 0);
      }
      return out;
    }
    const int children = products_ + 1 + opening_;
    RowNode node = start_row_node(t_, 330, 0, children);
    node.blockEnd = 1;
    write_product_rows(
        node.firstChild, 1, costTree_, [this](int p) { return product(p)->costBranch; }, values,
        opening_ == 1 ? node.firstChild + children - 1 : 0, out);
    if (opening_ == 1) {
      RowNode opening = start_row_node(t_, keyOpening, 1, 0);
      // write_product_rows has gathered the products and the common part in out; the opening joins
      // them before row 330 is stored, so the parent equals its children.
      add_cells(out, extra, t_.n + 1);
      write_row(t_, node.firstChild + children - 1, opening, extra.data(), 0);
    }
    std::vector<double> stored = out;
    write_row(t_, t_.top(4), node, stored.data(), t_.top(5));
    return out;
  }

  int slot_;
  // A reference into slots, so the project has to stay in its slot until the table is written.
  const ProjectData& data_;
  TimeTable t_;
  CapitalShape shape_;
  const InputItem* costTree_ = nullptr;
  // The items belong to the project's tree; these pointers do not own them.
  std::vector<const InputItem*> stocks_;
  int products_ = 0;
  bool several_ = false;
  bool shared_ = false;
  // The opening column as a count: 1 moves the time columns one to the right and adds the opening
  // rows.
  int opening_ = 0;
};

}  // namespace

// The object lives only for this call, and the two counters go on to begin_time_table. Any nonzero
// value of yearly gives the table by years.
void write_working_capital_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                                 int slot) {
  CapitalTable(table, nodeCounter, rowCounter, yearly != 0 ? perYear : perPeriod, column, slot).write();
}
