/*
 * Builds a table of sixteen linked rows by reducing yearly flows to present values. Apart from the
 * user items, each flow arrives as up to three yearly rows (a, b, c), is converted to the
 * reporting currency, added with its sign to running net rows and discounted into ten cells.
 * Inflows come first, then outflows, and their difference gives the net row. The rates of return
 * are searched on the net rows, so they can only be computed after the flows have been added.
 * Finally the net rows are linked to the end of the source table's row chain.
 */
#include "engine/indicators/economic_indicator_table.h"

#include <array>

#include "engine/calc_run.h"
#include "engine/indicators/discounting.h"
#include "engine/indicators/economic_rows.h"
#include "engine/items/calc_array.h"
#include "engine/items/cost_item.h"
#include "engine/items/investment_item.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/items/sales_item.h"
#include "engine/tables/summary_table.h"
#include "engine/tables/year_vectors.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/store/currency_factors.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

void discounted_sums(const double* a, const double* b, const double* c, double* out,
                     const std::vector<PeriodEntry>& years, int count, int slot) {
  // Cell 6 stays 0 here and cell 7 repeats cell 5, because a flow row has no user-item part; only
  // user_items fills cell 6.
  for (int i = 0; i < 10; ++i) out[i] = 0.0;
  // A date list shorter than the rows cuts the sum short, since present_value needs one date per
  // amount.
  const int k = std::min(count, static_cast<int>(years.size()));
  if (k <= 0) return;
  const PackedDate base = calculation_discount_date(slots[slot].data);
  const double rate = economic_rate(slot);
  const auto c16 = static_cast<std::int16_t>(k);
  out[0] = present_value(base, rate, c16, years.data(), a, nullptr);
  out[2] = present_value(base, rate, c16, years.data(), b, nullptr);
  out[4] = present_value(base, rate, c16, years.data(), c, nullptr);
  const EconomicSettings* settings = economic_settings(slot);
  conversion_ratios(out[0], out[2], out[4], settings ? settings->currencyFactors[0].factor : 0.0, &out[1], &out[3],
                    slot);
  out[5] = out[2] + out[4];
  out[7] = out[5];
}

void conversion_ratios(double a, double b, double c, double f, double* ratio, double* share, int slot) {
  *ratio = a != 0.0 ? b / a : 0.0;
  // The share is worked back from the premium c. In mode 0 c is (1/f - 1) times the foreign part:
  // f = 0.8, b = 1000 and c = 50 give 100 * 50 / 1000 / 0.25 = 20 percent. In the other mode c is
  // (f - 1) times the local part: c = -120 gives 100 * (200 - 120) / 1000 / 0.2 = 40 percent.
  const EconomicSettings* settings = economic_settings(slot);
  const int m = settings ? settings->valuationMode : 0;
  *share = 0.0;
  if (b == 0.0) return;
  if (m == 0) {
    // With f = 1 the premium is zero whatever the foreign part, so no share can be derived and 0
    // stands; the test also avoids a division by zero.
    if (f != 1.0 && f != 0.0) *share = 100.0 * c / b / (1.0 / f - 1.0);
  } else if (f != 1.0) {
    *share = 100.0 * ((1.0 - f) * b + c) / b / (1.0 - f);
  }
}

void clear_substituted_premium(double* row) {
  // Callers pass a copy made for display and keep the full row for their totals. Cells 2, 4 and 6
  // of 100, 25 and -10 become cell 5 = 100 and cell 7 = 90.
  if (!unitFactorSubstituted) return;
  row[4] = 0.0;
  row[5] = row[2];
  row[7] = row[5] + row[6];
}

namespace {

using Row10 = std::array<double, 10>;

// An object serves for one write(): the net rows accumulate during it and are not cleared
// afterwards.
class Table90 {
 public:
  Table90(int table, std::int32_t* nodeCounter, std::int32_t* fixedRows, int sourceTable, std::int32_t* timeRows,
          int slot)
      : slot_(slot),
        s_(slots[slot]),
        source_(sourceTable),
        timeRows_(timeRows),
        n_(economic_year_count(slot)),
        years_(accounting_year_list(n_, slot)) {
    // The settings are used without a null test, so the caller has to check that they exist before
    // constructing the object.
    const EconomicSettings* settings = economic_settings(slot);
    f_ = settings->currencyFactors[0].factor;
    m_ = settings->valuationMode;
    yearly_ = s_.data.horizon().yearlyTables != 0;
    t_ = begin_summary_table(table, 563, 16, 8, 10, valuesFixedColumns, 0, 0, 1, nodeCounter, fixedRows);
    netA_ = netB_ = netC_ = userIn_ = userOut_ = x_ = zero();
  }
  void write();

 private:
  Cells zero() const { return Cells(static_cast<std::size_t>(n_) + 4, 0.0); }
  // The cells that take part in sums and discounting, 0 to n + 1. The two further cells of a row
  // are kept at zero and must not enter the arithmetic.
  int count() const { return n_ + 2; }
  Cells source(std::initializer_list<std::int32_t> keys) const {
    Cells found;
    fetch_path(source_, keys, &found);
    Cells row = zero();
    for (int i = 0; i < count(); ++i) row[static_cast<std::size_t>(i)] = cell_at(found, i);
    return row;
  }
  // Quantity q, column c of a root item's array by year: per planning
  // period, or per production period for the sales and cost items.
  Cells root_by_year(int rootType, const CalcDims& dims, int q, int c, bool production) const {
    Cells row = zero();
    const InputItem* root = s_.data.itemRoot(rootType);
    if (root == nullptr || root->calcArray.empty()) return row;
    // Production arrays start at their own row 0, which belongs to the first period after
    // construction: with 2 construction periods, row 0 goes to period 3. The loop includes i =
    // last, so the entry after the final production period is taken too.
    const int first = production ? s_.data.constructionPeriods() + 1 : 0;
    const int last = production ? s_.data.productionPeriods() : s_.data.periodCount() + 1;
    for (int i = 0; i <= last; ++i) add_by_year(row, first + i, calc_cell(root, dims, i, q, c), slot_);
    return row;
  }
  Cells table_row_by_year(int table) const {
    Cells found;
    fetch_path(table, {308}, &found);
    Cells row = zero();
    for (int i = 0; i <= s_.data.periodCount() + 1; ++i) add_by_year(row, i, cell_at(found, i), slot_);
    return row;
  }
  // The financing costs of row 308 that the loans in the economic analysis
  // carry, by year in one currency column.
  Cells linked_charges(int column) const {
    Cells row = zero();
    sum_linked_loan_construction_charges_by_year(row, column, slot_);
    return row;
  }
  // The premium of a companion row: its foreign part (m = 0) or its local
  // part (m != 0) times the conversion.
  Cells premium(const Cells& foreign, const Cells& local) const {
    // The sign follows f: with f = 0.8 a foreign amount of 200 gives +50 in mode 0, while a local
    // amount of 600 gives -120 in the other mode. A factor of 0 gives no premium in mode 0 instead
    // of a division by zero.
    Cells c = zero();
    for (int i = 0; i < count(); ++i) {
      const auto k = static_cast<std::size_t>(i);
      c[k] = m_ == 0 ? (f_ != 0.0 ? (1.0 / f_ - 1.0) * foreign[k] : 0.0) : (f_ - 1.0) * local[k];
    }
    return c;
  }
  Cells scaled(const Cells& b, double factor) const {
    Cells c = zero();
    for (int i = 0; i < count(); ++i) c[static_cast<std::size_t>(i)] = factor * b[static_cast<std::size_t>(i)];
    return c;
  }
  // A companion vector of the frame in one column.
  Cells companion(void (*fill)(double*, const PeriodMap&, int, int, int, int), int column) const {
    Cells v = zero();
    fill(v.data(), yearly_ ? s_.periodYear : s_.periodColumn, n_, yearly_ ? perYear : perPeriod, column, slot_);
    // Whatever fill left in the last two cells is dropped, so that the row agrees with those made
    // by zero().
    v[static_cast<std::size_t>(n_) + 2] = v[static_cast<std::size_t>(n_) + 3] = 0.0;
    return v;
  }
  void rescale(Cells& row) const { rescale_to_report_currency(row.data(), count(), slot_); }
  void add_net(Cells& net, const Cells& row, double sign) const {
    for (int i = 0; i < count(); ++i) net[static_cast<std::size_t>(i)] += sign * row[static_cast<std::size_t>(i)];
  }
  void add10(Row10& a, const Row10& b, double sign = 1.0) const {
    for (std::size_t i = 0; i < 10; ++i) a[i] += sign * b[i];
  }
  void ratios(Row10& r) const { conversion_ratios(r[0], r[2], r[4], f_, &r[1], &r[3], slot_); }

  // Stores a 10-cell row for the node and writes it at `number`.
  void store(RowNode& node, std::int32_t number, Row10 r, std::int32_t next) {
    // The cells are stored and the link set before write_row_node, which has to receive the
    // finished node.
    store_node_row(&node, r.data(), 10, t_.rowCounter, t_.fileType);
    node.nextSibling = next;
    write_row_node(static_cast<std::uint32_t>(number), node);
  }
  // A leaf row: rescaled amounts, net flows, the 10 cells (added to T).
  Row10 leaf(RowNode& node, std::int32_t number, Cells a, Cells b, Cells c, double sign, std::int32_t next,
             bool onlyA = false) {
    // The rows are taken by value because the conversion works in place; callers pass the same row
    // as a and b, or use it again. Converting before add_net keeps the net rows in the reporting
    // currency throughout.
    rescale(a);
    rescale(b);
    rescale(c);
    add_net(netA_, a, sign);
    // With onlyA the flow counts at market prices alone and leaves the economic net rows
    // untouched.
    if (!onlyA) {
      add_net(netB_, b, sign);
      add_net(netC_, c, sign);
    }
    Row10 r{};
    discounted_sums(a.data(), b.data(), c.data(), r.data(), years_, count(), slot_);
    // The stored copy may lose its premium, but the returned row keeps it, so a total is cleared
    // once on its own cells and not built from cleared parts.
    Row10 shown = r;
    clear_substituted_premium(shown.data());
    store(node, number, shown, next);
    return r;
  }
  std::int32_t top(int i) const { return t_.top(i); }
  RowNode node(std::int32_t key, std::uint8_t style = 0, std::int16_t blockEnd = 0, int children = 0) {
    return summary_node(t_, key, style, blockEnd, children);
  }
  Row10 top_leaf(int index, std::int32_t key, Cells a, Cells b, Cells c, double sign, bool onlyA = false) {
    RowNode n = node(key);
    return leaf(n, top(index), std::move(a), std::move(b), std::move(c), sign, top(index + 1), onlyA);
  }
  Row10 parent(int index, std::int32_t key, std::int32_t firstKey, Cells a1, Cells b1, Cells c1, std::int32_t secondKey,
               Cells a2, Cells b2, Cells c2, double sign) {
    // The two children occupy consecutive numbers from p.firstChild; the first links to the second
    // and the second ends the chain with 0.
    RowNode p = node(key, 0, 0, 2);
    RowNode child1{};
    init_row_node(&child1, t_.nodeCounter, 0, 3, firstKey);
    child1.level = 3;
    child1.depth = 1;
    RowNode child2 = child1;
    child2.key = secondKey;
    Row10 sum = leaf(child1, p.firstChild, std::move(a1), std::move(b1), std::move(c1), sign, p.firstChild + 1);
    add10(sum, leaf(child2, p.firstChild + 1, std::move(a2), std::move(b2), std::move(c2), sign, 0));
    // Adding the children also adds their ratios, which means nothing, so cells 1 and 3 are
    // recomputed from the sums. Rows of 100 to 120 and 300 to 150 give 270 / 400 = 0.675, not 1.2
    // + 0.5.
    ratios(sum);
    Row10 shown = sum;
    clear_substituted_premium(shown.data());
    store(p, top(index), shown, top(index + 1));
    return sum;
  }
  // Local amounts go to a and foreign ones to b. With f = 0.8, local 80 and foreign 40, mode 0
  // gives 80 + 50 = 130 and the other mode 64 + 40 = 104. The result fills only cells 6 and 7 and
  // bypasses the net rows; valued hands the yearly amounts back for the last rate.
  Row10 user_items(int index, int first, int second, Cells& valued) {
    Cells a = zero();
    Cells b = zero();
    add_user_items_by_year(a, {first, second}, columnLocal, slot_);
    add_user_items_by_year(b, {first, second}, columnForeign, slot_);
    rescale(a);
    rescale(b);
    for (int i = 0; i < count(); ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (m_ != 0) {
        a[k] *= f_;
      } else {
        b[k] = f_ != 0.0 ? b[k] / f_ : 0.0;
      }
      valued[k] = a[k] + b[k];
    }
    Row10 r{};
    r[6] = economic_present_value(valued, years_, slot_);
    r[7] = r[6];
    RowNode n = node(549, 0, 1);
    store(n, top(index), r, top(index + 1));
    return r;
  }
  // Stores a group total for a heading written before its rows.
  Row10 group_total(int index, Row10& total) {
    ratios(total);
    Row10 shown = total;
    clear_substituted_premium(shown.data());
    RowNode n{};
    // The heading must already have been written, as its link to the next row is read back from
    // the record. If the read fails, nothing is stored and the caller gets a row of zeros.
    if (!read_row_node(static_cast<std::uint32_t>(top(index)), &n)) return Row10{};
    store(n, top(index), shown, n.nextSibling);
    return shown;
  }
  // Gives -100.0 when no rate is found. Several searches run in turn on one slot, so calcStatus
  // ends with the outcome of the last one that set it.
  double rate_of(const Cells& row) const {
    return irr_bisection(calculation_discount_date(s_.data), 1e-5, 200, static_cast<std::int16_t>(count()),
                         years_.data(), row.data(), slot_);
  }
  void append_rows();

  int slot_;
  ProjectSlot& s_;
  int source_;
  std::int32_t* timeRows_;
  // Must stay declared before years_: members are initialised in declaration order and the date
  // list is built from n_.
  int n_;
  std::vector<PeriodEntry> years_;
  double f_ = 0.0;
  int m_ = 0;
  bool yearly_ = false;
  SummaryTable t_;
  // Until the rates are computed netC_ holds premiums only; write() then turns it into the full
  // economic net flow. x_ keeps the state of that row before the user items.
  Cells netA_, netB_, netC_, userIn_, userOut_, x_;
};

void Table90::write() {
  const CalcDims sales = sales_dims(slot_);
  const CalcDims costs = cost_dims(slot_);
  const CalcDims investment = investment_dims(slot_);
  const CalcDims loans = loan_dims(slot_);

  RowNode heading = node(396, 4, 1);
  // Written with zeros to fix its number and link; group_total fills in the cells once the rows of
  // the group are summed.
  store(heading, top(0), Row10{}, top(1));
  Row10 total{};
  {
    // The same amounts serve at market and economic prices, and a premium arises only in the mode
    // that revalues local amounts: this flow counts as wholly local.
    const Cells a369 = source({399, 369});
    add10(total, parent(1, 399, 345, source({399, 345}), root_by_year(rootSales, sales, salesEconomicValue, 0, true),
                        root_by_year(rootSales, sales, salesEconomicValue, 1, true), 369, a369, a369,
                        m_ != 0 ? scaled(a369, f_ - 1.0) : zero(), 1.0));
  }
  const Cells a400 = source({400});
  add10(total, top_leaf(2, 400, a400, a400,
                        premium(companion(fill_residual_value_row, columnForeign),
                                companion(fill_residual_value_row, columnLocal)),
                        1.0));
  const Cells a548 = root_by_year(rootLoansA, loans, loanEconomicFlows, 0, false);
  Cells in548 = a548;
  add_net(in548, root_by_year(rootLoansB, loans, loanEconomicFlows, 0, false), 1.0);
  // Loan flows are the opposite case, counted as wholly foreign: they carry a premium only in mode
  // 0, a quarter of the flow at f = 0.8.
  add10(total, top_leaf(3, 548, in548, in548, m_ == 0 && f_ != 0.0 ? scaled(in548, 1.0 / f_ - 1.0) : zero(), 1.0));
  add10(total, user_items(4, rootEconIndirectBenefits, rootEconOtherDirectBenefits, userIn_));
  // The inflow sums are kept here because total is reused for the outflows; the net row is formed
  // from this copy.
  Row10 d = total;
  ratios(d);
  const Row10 s1 = group_total(0, total);

  total = Row10{};
  heading = node(397, 4, 1);
  store(heading, top(5), Row10{}, top(6));
  {
    // A loan in the economic analysis pays its construction charges in its
    // own flows (row 550): the pre-production expenditure keeps those of
    // the other loans, so that each is counted once.
    const Cells linked = linked_charges(columnTotal);
    // The linked charges leave the market row, the economic row and both currency parts behind the
    // premium alike. Omitting one would count them twice in that column only.
    Cells a306 = source({402, 306});
    add_net(a306, linked, -1.0);
    Cells b306 = table_row_by_year(17);
    add_net(b306, linked, -1.0);
    add_net(b306, root_by_year(rootPreProduction, investment, investEconomicValue, 0, false), 1.0);
    Cells foreign = table_row_by_year(19);
    add_net(foreign, linked_charges(columnForeign), -1.0);
    Cells local = table_row_by_year(18);
    add_net(local, linked_charges(columnLocal), -1.0);
    Cells c306 = premium(foreign, local);
    add_net(c306, root_by_year(rootPreProduction, investment, investEconomicValue, 1, false), 1.0);
    add10(
        total,
        parent(6, 402, 403, source({402, 403}), root_by_year(rootInvestment, investment, investEconomicValue, 0, false),
               root_by_year(rootInvestment, investment, investEconomicValue, 1, false), 306, a306, b306, c306, -1.0));
  }
  const Cells a366 = source({366});
  add10(total, top_leaf(7, 366, a366, a366,
                        premium(companion(fill_working_capital_row, columnForeign),
                                companion(fill_working_capital_row, columnLocal)),
                        -1.0));
  add10(total, top_leaf(8, 349, source({349}), root_by_year(rootProductionCosts, costs, costEconomic, 0, true),
                        root_by_year(rootProductionCosts, costs, costEconomic, 1, true), -1.0));
  add10(total, top_leaf(9, 405, source({405}), root_by_year(rootProductionCosts, costs, costEconomicB, 0, true),
                        root_by_year(rootProductionCosts, costs, costEconomicB, 1, true), -1.0));
  Cells out550 = root_by_year(rootLoansA, loans, loanEconomicFlows, 1, false);
  add_net(out550, root_by_year(rootLoansB, loans, loanEconomicFlows, 1, false), 1.0);
  add10(total, top_leaf(10, 550, out550, out550, m_ == 0 && f_ != 0.0 ? scaled(out550, 1.0 / f_ - 1.0) : zero(), -1.0));
  // This flow has no economic value or premium, so it lowers only the market net row and cells 0
  // and 1 of the table row.
  add10(total, top_leaf(11, 385, source({385}), zero(), zero(), -1.0, true));
  add10(total, user_items(12, rootEconIndirectCosts, rootEconOtherDirectCosts, userOut_));
  ratios(total);
  // Cells 1 and 3 hold differences of ratios after this step and are valid again only after the
  // ratios call below.
  add10(d, total, -1.0);
  const Row10 s2 = group_total(5, total);

  ratios(d);
  Row10 shown = d;
  clear_substituted_premium(shown.data());
  RowNode net = node(438, 4, 1);
  store(net, top(13), shown, top(14));

  Row10 rates{};
  // Each rate stands in the column of its present value: 0 market, 2 economic, 5 with the premium,
  // 7 with the user items as well.
  rates[0] = rate_of(netA_);
  rates[2] = rate_of(netB_);
  if (!unitFactorSubstituted) {
    // Adds the economic flows to the premiums gathered so far. When the unit factor is substituted
    // the premiums are discarded instead, and the rate equals the economic one without a second
    // search.
    add_net(netC_, netB_, 1.0);
    rates[5] = rate_of(netC_);
  } else {
    netC_ = netB_;
    rates[5] = rates[2];
  }
  // Has to be copied before the user items are added, since append_rows writes the row in both
  // states.
  x_ = netC_;
  add_net(netC_, userIn_, 1.0);
  add_net(netC_, userOut_, -1.0);
  rates[7] = rate_of(netC_);
  RowNode rateNode = node(441, 4, 1);
  store_node_row(&rateNode, rates.data(), 10, t_.rowCounter, t_.fileType);
  rateNode.status = 'e';
  rateNode.nextSibling = top(15);
  write_row_node(static_cast<std::uint32_t>(top(14)), rateNode);

  Row10 ratio{};
  row_operate(s1.data(), s2.data(), ratio.data(), 10, '/');
  // Only the columns that also hold a rate keep a quotient; dividing ratios, shares or lone
  // premiums by each other has no meaning. Inflows of 900 against outflows of 750 show 1.2.
  ratio[1] = ratio[3] = ratio[4] = ratio[6] = 0.0;
  RowNode ratioNode = node(583, 4, 1);
  store_node_row(&ratioNode, ratio.data(), 10, t_.rowCounter, t_.fileType);
  ratioNode.status = 'e';
  ratioNode.nextSibling = 0;
  write_row_node(static_cast<std::uint32_t>(top(15)), ratioNode);
  finish_summary_table(t_);
  append_rows();
}

// The net flows after the last row of the source table, reached by key:
// its record stays as it was.
void Table90::append_rows() {
  TableRecord record{};
  if (!read_table_record(static_cast<std::uint32_t>(source_), &record) || record.rootNode <= 0) return;
  std::int32_t number = record.rootNode;
  RowNode last{};
  // The chain cannot be longer than the node file; a loop ends at the limit.
  for (int guard = 0; guard < 1 << 20; ++guard) {
    if (!read_row_node(static_cast<std::uint32_t>(number), &last)) return;
    if (last.nextSibling == 0) break;
    number = last.nextSibling;
  }
  // If the limit was reached before the end of the chain, nothing has been changed yet and no row
  // is appended.
  if (last.nextSibling != 0) return;
  // Takes four consecutive numbers from the shared counter: a counter at 120 gives rows 120 to 123
  // and moves on to 124.
  const std::int32_t first = *t_.nodeCounter;
  *t_.nodeCounter += 4;
  last.nextSibling = first;
  write_row_node(static_cast<std::uint32_t>(number), last);
  const Cells* rows[4] = {&netA_, &netB_, &x_, &netC_};
  const int width = record.rowWidth;
  for (int i = 0; i < 4; ++i) {
    // The copy takes over the remaining fields of the source table's last row; its children and
    // link must be reset, or the new row would point at those of the old one.
    RowNode row = last;
    row.key = 564 + i;
    row.subKey = 3;
    row.firstChild = 0;
    row.childCount = 0;
    row.nextSibling = i < 3 ? first + i + 1 : 0;
    Cells values = *rows[i];
    // The row is fitted to the source table's width, padded with zeros or cut, because
    // store_node_row is told to store width cells.
    values.resize(static_cast<std::size_t>(width > 0 ? width : 0), 0.0);
    store_node_row(&row, values.data(), width, timeRows_, record.valueFileType);
    write_row_node(static_cast<std::uint32_t>(first + i), row);
  }
}

}  // namespace

void write_table_90(int table, std::int32_t* nodeCounter, std::int32_t* fixedRows, int sourceTable,
                    std::int32_t* timeRows, int slot) {
  // Keeps the constructor from running without settings, which it reads unconditionally.
  if (economic_settings(slot) == nullptr) return;
  Table90(table, nodeCounter, fixedRows, sourceTable, timeRows, slot).write();
}
