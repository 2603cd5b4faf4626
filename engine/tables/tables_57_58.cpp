/*
 * Derives the return on investment from a stored cash-flow table: table 51 per period or 54 per
 * year. ReturnTable::write copies the operating, cost and tax rows, rebuilds the investment row
 * and calculates the residual value and working capital anew. The net flow of these rows goes to
 * evaluate_flow, whose results become the cumulative and present-value rows and the indicators at
 * the end. The cash-flow table and table 17 or 20 must be written first, because rows are looked
 * up there by key. Results that signal a poor or missing return set warnings in the slot.
 */
#include "engine/tables/tables_57_58.h"

#include <vector>

#include "engine/tables/flow_indicators.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "engine/tables/year_vectors.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

namespace {

// Some keys only label rows here, but those passed to copy_row and find_table_row must equal the
// keys stored by the cash-flow and investment tables; otherwise the row is not found and is left
// out.
enum ReturnRowKey : std::int32_t {
  keyInflows = 396,
  keyOperating = 399,
  keyResidual = 400,
  keyOutflows = 397,
  keyInvestment = 402,
  keyPreProduction = 307,
  keyPreProductionTotal = 306,
  keyWorkingCapital = 366,
  keyCosts = 349,
  keyCostDifference = 405,
  keyTax = 385,
  keyNetFlow = 438,
  keyCumulative = 439,
  keyPresent = 440,
  keyRate = 441,
  keyPresentCumulative = 442,
  keyModifiedRate = 443,
  keyRatio = 444,
  keyPayback = 445,
  keyDiscountedPayback = 446,
  keyDiscountDate = 584,
};
constexpr std::int32_t returnTitle = 414;
constexpr int returnRowCount = 20;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

class ReturnTable {
 public:
  ReturnTable(TimeTable& t, int slot) : t_(t), slot_(slot) {
    source_ = t.span == perYear ? 54 : 51;
    read_table_record(static_cast<std::uint32_t>(source_), &sourceRecord_);
    const ProjectSlot& s = slots[slot];
    map_ = t.span == perYear ? s.periodYear : s.periodColumn;
    // Per period, a missing map is replaced by one column per period, including the extra cell
    // after the last one.
    if (map_.empty() && t.span != perYear) {
      for (int i = 0; i <= s.data.periodCount() + 1; ++i) map_.push_back(static_cast<std::int16_t>(i));
    }
  }

  void write() {
    const ProjectData& d = slots[slot_].data;
    const int n = t_.n;
    std::vector<double> inflow = t_.zero_row();
    std::vector<double> outflow = t_.zero_row();
    std::vector<double> row = t_.zero_row();

    const std::int32_t inflowNumber = next_number();
    RowNode head = start_row_node(t_, keyInflows, 0, 0);
    head.style = 4;
    head.blockEnd = 1;
    write_heading_row(inflowNumber, head, inflowNumber + 1);
    copy_row(keyOperating, -1, &inflow);
    // The residual value is calculated here and not copied from row 400 of the source, which is
    // filled by a different function.
    fill_residual_value_row(row.data(), map_, n, t_.span, columnTotal, slot_);
    plain_row(keyResidual, 0, 1, row);
    add(inflow, row);
    store_heading_total(t_, inflowNumber, inflow.data());

    const std::int32_t outflowNumber = next_number();
    RowNode outHead = start_row_node(t_, keyOutflows, 0, 0);
    outHead.style = 4;
    outHead.blockEnd = 1;
    write_heading_row(outflowNumber, outHead, outflowNumber + 1);
    // Kept apart from the outflows: together with the working capital it is the divisor of the
    // ratio at the end, whereas costs and taxes go into the outflows only.
    std::vector<double> investment = t_.zero_row();
    copy_investment_row(&investment);
    outflow = investment;
    fill_working_capital_row(row.data(), map_, n, t_.span, columnTotal, slot_);
    plain_row(keyWorkingCapital, 0, 0, row);
    add(outflow, row);
    add(investment, row);
    copy_row(keyCosts, -1, &outflow);
    copy_row(keyCostDifference, -1, &outflow);
    copy_row(keyTax, 1, &outflow);
    // Formed after the last copy_row, when both sums are complete.
    std::vector<double> net = inflow;
    row_operate(net.data(), outflow.data(), net.data(), t_.width, '-');
    store_heading_total(t_, outflowNumber, outflow.data());

    const DiscountBlock& disc = d.discount();
    const IndicatorRates rates{disc.discountRate, disc.discountRate3, disc.discountRate4};
    const std::vector<PeriodEntry> dates = dating_table(t_.span, n, slot_);
    // Evaluated before the net row is written, so the indicators rest on the flow exactly as added
    // up.
    const FlowIndicators f = evaluate_flow(net, rates, dates, n, t_.span, slot_);
    plain_row(keyNetFlow, 4, 0, net);
    // The results are const and plain_row takes a row it may change, so each is copied first.
    std::vector<double> c = f.cumulative;
    plain_row(keyCumulative, 4, 1, c);
    std::vector<double> p = f.present;
    plain_row(keyPresent, 0, 0, p);
    std::vector<double> k = f.presentCumulative;
    plain_row(keyPresentCumulative, 0, 2, k);

    auto& warnings = slots[slot_].calcWarnings;
    if (f.npv < 0.0) warnings[1] = 1;
    // noRateOfReturn is a marker and not a rate; the indicator row below still receives it as its
    // value.
    if (f.irr == noRateOfReturn) warnings[2] = 1;
    if (f.mirr == noRateOfReturn) warnings[3] = 1;
    // One buffer serves all the indicators: cell n + 3 stays 1 throughout, and each call sets the
    // cells it counts in its columns argument. Cell 1 therefore still holds the net present value
    // while the two single-column rates are written, until the payback replaces it.
    std::vector<double> ind = t_.zero_row();
    ind[0] = disc.discountRate;
    ind[1] = f.npv;
    ind[at(n + 3)] = 1.0;
    indicator(keyPresent, 'n', 2, ind);
    ind[0] = f.irr;
    indicator(keyRate, 'i', 1, ind);
    ind[0] = f.mirr;
    indicator(keyModifiedRate, 'i', 1, ind);
    ind[0] = 0.0;
    ind[1] = f.plain.years;
    ind[2] = f.plain.period;
    indicator(keyPayback, 'p', 3, ind);
    ind[0] = disc.discountRate;
    ind[1] = f.discounted.years;
    ind[2] = f.discounted.period;
    indicator(keyDiscountedPayback, 't', 3, ind);
    const double invested = present_value_sum(investment, disc.discountRate, dates, n, slot_);
    // Net present value per unit of discounted investment: 30 on 120 gives 0.25. Without any
    // investment the ratio is 0 instead of a division by zero.
    ind[0] = invested != 0.0 ? f.npv / invested : 0.0;
    indicator(keyRatio, 'r', 1, ind, 1);
    write_indicator_row(t_, next_number(), keyDiscountDate, 0, 1, 'y', 1, discount_date_row(t_.width, slot_), 0);
    // Corrects the planned 20 rows to those written: each of the five rows taken from the source
    // is left out if it is missing there, so the count can drop to 15.
    t_.record.rowCount = static_cast<std::int16_t>(written_);
    finish_time_table(t_);
  }

 private:
  // The next top-level number; rows left out leave no gap.
  std::int32_t next_number() { return t_.top(written_++); }
  // Called after next_number, this is the number of the row still to come. The link holds even if
  // the next source row is missing, because the following row then takes that number, and the
  // discount date row always closes the table.
  std::int32_t following() const { return t_.top(written_); }

  void add(std::vector<double>& to, const std::vector<double>& row) {
    row_operate(to.data(), row.data(), to.data(), t_.width, '+');
  }

  void plain_row(std::int32_t key, int style, int ruleLines, std::vector<double>& row) {
    const std::int32_t number = next_number();
    RowNode node = start_row_node(t_, key, 0, 0);
    node.style = static_cast<std::uint8_t>(style);
    node.blockEnd = static_cast<std::int16_t>(ruleLines);
    write_row(t_, number, node, row.data(), following());
  }

  void indicator(std::int32_t key, char status, int columns, const std::vector<double>& values, int ruleLines = 0) {
    const std::int32_t number = next_number();
    write_indicator_row(t_, number, key, 4, ruleLines, status, columns, values, following());
  }

  // The values of a node of the source table (zeros unless 'd').
  std::vector<double> values_of(std::int32_t number, RowNode* node) {
    std::vector<double> row;
    read_node_values(sourceRecord_, number, node, &row);
    row.resize(at(t_.width), 0.0);
    if (node->status != 'd') std::fill(row.begin(), row.end(), 0.0);
    return row;
  }

  // A copy of a top-level row of table 51 (54) and of its children, sharing
  // their values; the source's values are added to `total`. ruleLines -1
  // keeps the source's.
  void copy_row(std::int32_t key, int ruleLines, std::vector<double>* total) {
    RowNode node{};
    std::uint32_t found = 0;
    // Leaves before a number is taken, so a missing source row causes no gap and adds nothing to
    // the total.
    if (!find_table_row(source_, &node, &found, key)) return;
    const std::vector<double> values = values_of(static_cast<std::int32_t>(found), &node);
    const std::int32_t number = next_number();
    // Remembered before firstChild is redirected to the new block; afterwards the source's
    // children could no longer be reached through this node.
    const std::int32_t firstSource = node.childCount > 0 ? node.firstChild : 0;
    const int children = node.childCount > 0 ? node.childCount : 0;
    if (children > 0) {
      node.firstChild = *t_.nodeCounter;
      *t_.nodeCounter += children;
    }
    if (ruleLines >= 0) node.blockEnd = static_cast<std::int16_t>(ruleLines);
    node.nextSibling = following();
    // The node keeps the source's value row number, so the copy needs no values of its own.
    write_row_node(static_cast<std::uint32_t>(number), node);
    copy_children(firstSource, node.firstChild, children, false, nullptr);
    add(*total, values);
  }

  // Copies `count` children of a source row into the block from `first`:
  // sharing their value rows, or (own) storing their values anew.
  void copy_children(std::int32_t source, std::int32_t first, int count, bool own, std::vector<double>* sum) {
    std::int32_t n = source;
    for (int i = 0; i < count && n > 0; ++i) {
      RowNode child{};
      std::vector<double> values = values_of(n, &child);
      // Read before the child is relinked, or the walk would continue in the new table instead of
      // the source.
      const std::int32_t nextSource = child.nextSibling;
      const std::int32_t number = first + i;
      child.childCount = 0;
      child.firstChild = 0;
      const std::int32_t next = i + 1 < count && nextSource > 0 ? number + 1 : 0;
      if (own) {
        // Row 307 gives way to row 306 of the investment table, which also includes the loans'
        // financing costs. Key and status change with the values; otherwise the row would carry a
        // label or state that does not fit them.
        if (child.key == keyPreProduction) {
          RowNode pre{};
          values = pre_production_row(&pre);
          child.key = keyPreProductionTotal;
          child.status = pre.status;
        }
        if (sum != nullptr) add(*sum, values);
        write_row(t_, number, child, values.data(), next);
      } else {
        child.nextSibling = next;
        write_row_node(static_cast<std::uint32_t>(number), child);
      }
      n = nextSource;
    }
  }

  // Row 306 of table 17 (20): the pre-production expenditure.
  std::vector<double> pre_production_row(RowNode* node) {
    const int table = t_.span == perYear ? 20 : 17;
    std::vector<double> row = t_.zero_row();
    TableRecord record{};
    std::uint32_t found = 0;
    // Set first, so that an unreadable table gives a row of zeros marked as empty.
    node->status = 'z';
    if (!read_table_record(static_cast<std::uint32_t>(table), &record) ||
        !find_table_row(table, node, &found, keyPreProductionTotal)) {
      return row;
    }
    std::vector<double> values;
    read_node_values(record, static_cast<std::int32_t>(found), node, &values);
    // Copies no more than the shorter of the two widths; any remaining cells stay zero.
    for (int i = 0; i < t_.width && at(i) < values.size(); ++i) row[at(i)] = values[at(i)];
    if (node->status != 'd') std::fill(row.begin(), row.end(), 0.0);
    return row;
  }

  // Row 402 with children of its own (307 replaced by row 306 of the
  // investment tables), stored with their sum.
  void copy_investment_row(std::vector<double>* sum) {
    // Cleared even if row 402 is missing; the caller then goes on with an investment of zero.
    std::fill(sum->begin(), sum->end(), 0.0);
    RowNode node{};
    std::uint32_t found = 0;
    if (!find_table_row(source_, &node, &found, keyInvestment)) return;
    const std::int32_t number = next_number();
    const std::int32_t firstSource = node.childCount > 0 ? node.firstChild : 0;
    const int children = node.childCount > 0 ? node.childCount : 0;
    node.firstChild = children > 0 ? *t_.nodeCounter : 0;
    *t_.nodeCounter += children;
    copy_children(firstSource, node.firstChild, children, true, sum);
    // The parent's stored values no longer fit once a child is replaced, so the children's sum is
    // written instead. It is written from a copy, so nothing done to that buffer reaches the sum
    // the caller goes on using.
    std::vector<double> values = *sum;
    write_row(t_, number, node, values.data(), following());
  }

  TimeTable& t_;
  int slot_;
  int source_ = 51;
  TableRecord sourceRecord_{};
  PeriodMap map_;
  // Both the count of top-level rows so far and the offset of the next number, so only next_number
  // may advance it.
  int written_ = 0;
};

}  // namespace

void write_tables_57_58(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot) {
  const int span = yearly != 0 ? perYear : perPeriod;
  TimeTable t =
      begin_time_table(table, returnTitle, returnRowCount, span, columnTotal, true, nodeCounter, rowCounter, slot);
  ReturnTable(t, slot).write();
}
