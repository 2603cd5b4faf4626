/*
 * Builds a yearly flow table from rows of other tables, economic arrays and user items. Table72
 * picks its source tables in the constructor, and write() then puts the rows in order while
 * running sums collect the inflows and the outflows; their difference is combined with the
 * economic adjustments at the end. The two head rows are written empty first and again once their
 * sums are known. Source rows are raw yearly cells until finished() has run, so raw and finished
 * rows must not be mixed in one sum. A run also adds into economic array 7, so a second run would
 * add the same amounts again.
 */
#include "engine/indicators/foreign_exchange_table.h"

#include "engine/indicators/economic_rows.h"
#include "engine/tables/summary_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

void sum_foreign_loan_charges_by_year(std::vector<double>& row, int slot) {
  sum_loan_charges_by_year(row, columnForeign, slot);
}

namespace {

class Table72 {
 public:
  Table72(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) : slot_(slot), e_(slot), n_(e_.n) {
    const ProjectData& data = slots[slot].data;
    const bool yearly = data.horizon().yearlyTables != 0;
    cashFlow_ = yearly ? 56 : 53;
    finance_ = yearly ? 44 : 41;
    // Projects with more than one product read the sales from another table than those with a
    // single product.
    sales_ = data.productCount() > 1 ? (yearly ? 38 : 35) : (yearly ? 106 : 103);
    // The 19 matches the rows write() puts at indexes 0 to 18, so a new top-level row changes both
    // places.
    t_ = begin_economic_year_table(table, 487, 19, n_, nodeCounter, rowCounter, slot);
  }
  void write();

 private:
  Cells zero() const { return e_.zero(); }
  // A source row over the yearly cells 0 .. n + 1.
  Cells source(int table, std::initializer_list<std::int32_t> keys) const {
    // The last two cells are not years. They are cleared so that what the source table keeps there
    // cannot enter a sum made before finished().
    Cells row = fetch_cells(table, keys, n_ + 4);
    row[static_cast<std::size_t>(n_) + 2] = 0.0;
    row[static_cast<std::size_t>(n_) + 3] = 0.0;
    return row;
  }
  Cells array(int k) const { return e_.array(k); }
  Cells finished(Cells row) const { return e_.finished(std::move(row)); }
  // The count tells the kind of row: n + 2 for raw yearly cells, n + 4 for finished rows with
  // their two closing cells.
  static void add(Cells& a, const Cells& b, int count, double sign = 1.0) {
    for (int i = 0; i < count; ++i) a[static_cast<std::size_t>(i)] += sign * b[static_cast<std::size_t>(i)];
  }
  // Stores a finished row as top-level row `index` and adds it to the sum.
  void put(int index, std::int32_t key, Cells row, Cells* sum, std::uint8_t style = 0, std::int16_t blockEnd = 0,
           std::int16_t subKey = 3) {
    RowNode node = summary_node(t_, key, style, blockEnd);
    node.subKey = subKey;
    if (sum) add(*sum, row, n_ + 4);
    put_row_at(t_, index, node, row.data());
  }
  // A parent with finished children; the sum of the children is stored.
  Cells put_parent(int index, std::int32_t key, const std::vector<std::pair<std::int32_t, Cells>>& children,
                   std::int16_t blockEnd) {
    RowNode parent = summary_node(t_, key, 0, blockEnd, static_cast<int>(children.size()));
    Cells sum = zero();
    for (std::size_t c = 0; c < children.size(); ++c) {
      Cells row = children[c].second;
      add(sum, row, n_ + 4);
      put_child_row(t_, parent, static_cast<int>(c), children[c].first, row.data());
    }
    // The row call gets a copy by pointer, so the sum returned to the caller does not depend on
    // what the call does with the cells.
    Cells stored = sum;
    put_row_at(t_, index, parent, stored.data());
    return sum;
  }
  Cells financing_row() const;

  int slot_;
  // n_ is initialised from e_, so e_ must stay declared before it.
  EconomicYears e_;
  int n_;
  int cashFlow_ = 53, finance_ = 41, sales_ = 103;
  SummaryTable t_;
};

// The second financing root's row of the sources of finance, by its name.
Cells Table72::financing_row() const {
  const InputItem* root = slots[slot_].data.itemRoot(rootSubsidies);
  Cells row = zero();
  if (root == nullptr) return row;
  Cells found;
  if (fetch_path_keyed(finance_, {326, root->nameNumber}, {3, root->listKind}, &found)) {
    for (int i = 0; i <= n_ + 1; ++i) row[static_cast<std::size_t>(i)] = cell_at(found, i);
  }
  return row;
}

void Table72::write() {
  const int y = n_ + 2;  // the yearly cells
  // Inflows.
  Cells o = finished(source(cashFlow_, {398, 401}));
  RowNode inflowNode = summary_node(t_, 488, 4, 1);
  Cells loans = source(cashFlow_, {398, 331});
  add(loans, source(cashFlow_, {398, 580}), y);
  const InputItem* second = slots[slot_].data.itemRoot(rootSubsidies);
  Cells sales = zero();
  {
    Cells revenue;
    fetch_path(sales_, {341}, &revenue);
    const int f = first_production_year(slot_);
    // Cell k of the sales row is production year k and lands in accounting year f + k. With f = 3
    // and n = 10, cells 0 to 8 go to years 3 to 11.
    for (int k = 0; k <= n_ - f + 1; ++k) {
      if (f + k >= 0 && f + k <= n_ + 1) sales[static_cast<std::size_t>(f + k)] = cell_at(revenue, k);
    }
  }
  RowNode inflowHead = inflowNode;
  // Row 488 first without values, as its rows follow it.
  put_row_at(t_, 0, inflowHead, zero().data());
  // This row is the starting value of the sum o, so it is put without a sum; passing &o would
  // count it twice.
  put(1, 490, o, nullptr);
  put(2, 491, finished(loans), &o);
  // Without the root the row is still written, with key 0 and zero cells, which keeps the indexes
  // of the later rows.
  put(3, second ? second->nameNumber : 0, finished(financing_row()), &o, 0, 0,
      second ? second->listKind : std::int16_t{3});
  put(4, 492, finished(sales), &o);
  put(5, 400, finished(source(cashFlow_, {400})), &o, 0, 1);
  Cells stored = o;
  put_row_at(t_, 0, inflowNode, stored.data());

  // Outflows, with the unconverted sum s of the foreign flows row 413 nets.
  Cells p = zero();
  RowNode outflowNode = summary_node(t_, 489, 4, 1);
  put_row_at(t_, 6, outflowNode, zero().data());
  put(7, 403, finished(array(0)), &p);
  put(8, 493, finished(array(9)), &p);
  Cells s = zero();
  Cells q = source(cashFlow_, {406});
  add(s, q, y);
  Cells r = zero();
  sum_foreign_loan_charges_by_year(r, slot_);
  add(s, r, y);
  add(p, put_parent(9, 311, {{406, finished(q)}, {308, finished(r)}}, 0), n_ + 4);
  put(10, 494, finished(array(12)), &p);
  put(11, 415, finished(source(cashFlow_, {415})), &p);
  r = source(cashFlow_, {386});
  // The sum s takes the row before the tax share is split off, because row 413 nets the full
  // amount. With 100 and a rate of 20, s gains 100, array 7 gains 20 and row 495 keeps 80.
  add(s, r, y);
  double rate = 0.0;
  if (economic_tax_rate(1, &rate, slot_)) {
    const double share = rate / 100.0;
    for (int i = 0; i < y; ++i) {
      add_to_economic_array(7, i, share * r[static_cast<std::size_t>(i)], slot_);
      r[static_cast<std::size_t>(i)] *= 1.0 - share;
    }
  }
  put(12, 495, finished(r), &p);
  // Row 413 is the remainder of row 397 after the flows shown elsewhere: 500 less 50, 30, 20 and s
  // = 250 leaves 150. The subtraction runs on raw cells and finished() comes last.
  r = source(cashFlow_, {397});
  add(r, source(cashFlow_, {402}), y, -1.0);
  add(r, array(13), y, -1.0);
  add(r, array(10), y, -1.0);
  add(r, s, y, -1.0);
  put(13, 413, finished(r), &p, 0, 1);
  stored = p;
  put_row_at(t_, 6, outflowNode, stored.data());

  add(o, p, n_ + 4, -1.0);
  put(14, 496, o, nullptr, 4, 1);

  // Economic adjustments.
  Cells users = zero();
  add_user_items_by_year(users, {rootEconIndirectBenefits, rootEconOtherDirectBenefits}, columnForeign, slot_);
  Cells benefits =
      put_parent(15, 497, {{498, finished(array(3))}, {499, finished(array(5))}, {413, finished(users)}}, 0);
  users = zero();
  add_user_items_by_year(users, {rootEconIndirectCosts, rootEconOtherDirectCosts}, columnForeign, slot_);
  const Cells costs =
      put_parent(16, 500, {{501, finished(array(4))}, {502, finished(array(6))}, {413, finished(users)}}, 1);
  add(benefits, costs, n_ + 4, -1.0);
  put(17, 503, benefits, nullptr, 4, 1);
  // benefits already holds the adjustments less their costs, and o is still the net flow of row
  // 496: 40 - 15 + 100 gives 125 in the last row.
  add(benefits, o, n_ + 4);
  put(18, 487, benefits, nullptr, 4, 1);
  finish_summary_table(t_);
}

}  // namespace

void write_table_72(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  if (economic_settings(slot) == nullptr) return;
  Table72(table, nodeCounter, rowCounter, slot).write();
}
