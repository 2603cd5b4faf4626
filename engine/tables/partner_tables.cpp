/*
 * Builds the cash table of one partner and repeats it for the partners of the project. The inflow
 * is gathered in steps: the partner's row is looked up in table 51 or 54, then the equity paid
 * back and the share of the final balance are added. Set against the equity paid in, it feeds the
 * rows of the return on equity. The source table must therefore be stored beforehand. The top
 * nodes are linked by number, so they can be written in another order than they appear.
 */
#include "engine/tables/partner_tables.h"

#include <algorithm>

#include "engine/calc_progress.h"
#include "engine/items/calc_array.h"
#include "engine/items/financing_item.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/tables_67_68.h"
#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/result_tree.h"

namespace {

enum PartnerRowKey : std::int32_t {
  keyInflows = 396,
  keyDistribution = 386,
  keyEquityOut = 415,
  keyOutflows = 397,
  keyPaidIn = 448,
  keyBalance = 408,
};
constexpr std::int32_t partnerTitle = 452;
constexpr int partnerRowCount = 17;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Quantities a and b of the partner's financing item, total column, per
// planning period 0 .. periodCount into their cells.
std::vector<double> item_row(const TimeTable& t, const InputItem* item, int a, int b, int slot) {
  std::vector<double> row = t.zero_row();
  if (item == nullptr || item->calcArray.empty()) return row;
  const CalcDims dims = financing_dims(slot);
  // A negative cell marks a period without a place in the table; several periods of one year add
  // up in the same cell.
  for (int i = 0; i <= slots[slot].data.periodCount() && at(i) < t.cells.size(); ++i) {
    const int c = t.cells[at(i)];
    if (c < 0) continue;
    row[at(c)] += calc_cell(item, dims, i, a, columnTotal) + calc_cell(item, dims, i, b, columnTotal);
  }
  return row;
}

}  // namespace

void write_partner_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int m, int slot) {
  const int span = yearly != 0 ? perYear : perPeriod;
  const ProjectData& d = slots[slot].data;
  // Returns before begin_time_table, so an index out of range uses up no node or row numbers.
  if (m < 0 || m >= static_cast<int>(d.partners.size())) return;
  const PartnerRecord& partner = d.partners[at(m)];
  TimeTable t =
      begin_time_table(table, partnerTitle, partnerRowCount, span, columnTotal, true, nodeCounter, rowCounter, slot);
  const int source = span == perYear ? 54 : 51;
  const int n = t.n;
  std::vector<double> inflow = t.zero_row();

  RowNode head = start_row_node(t, keyInflows, 0, 0);
  head.style = 4;
  head.blockEnd = 1;
  write_heading_row(t.top(0), head, t.top(1));

  // The partner's row under row 386, found by the partner's own name.
  {
    RowNode node = start_row_node(t, keyDistribution, 0, 0);
    TableRecord record{};
    RowNode parent{};
    std::uint32_t parentNumber = 0;
    if (read_table_record(static_cast<std::uint32_t>(source), &record) &&
        find_table_row(source, &parent, &parentNumber, keyDistribution)) {
      RowNode child{};
      const std::int32_t number =
          find_child_row(static_cast<std::int32_t>(parentNumber), partner.image.nameNumber, &child, 0);
      // The node points to the value row of the source table instead of storing a copy. Only a
      // child with status 'd' contributes values; without a match the inflow stays at zero here.
      if (number != 0) {
        node.status = child.status;
        node.valueRow = child.valueRow;
        std::vector<double> values;
        read_node_values(record, number, &child, &values);
        if (child.status == 'd') {
          for (int i = 0; i < t.width && at(i) < values.size(); ++i) inflow[at(i)] = values[at(i)];
        }
      }
    }
    node.nextSibling = t.top(2);
    write_row_node(static_cast<std::uint32_t>(t.top(1)), node);
  }

  std::vector<double> out = item_row(t, partner.financingItem, financingPaidBack, financingReturnPaidBack, slot);
  // Cell n + 1 takes nothing but the share of the final balance: a share of 40 and a balance of
  // 250 give 100. The share is the entry at index productionYears, and a list too short for it
  // counts as 0.
  out[at(n + 1)] = 0.0;
  if (!partner.distShares.empty()) {
    const int k = d.productionYears();
    const double share =
        k < static_cast<int>(partner.distShares.size()) ? static_cast<double>(partner.distShares[at(k)]) : 0.0;
    std::vector<double> balance = t.zero_row();
    read_table_row(balance.data(), source, t.width, keyBalance);
    out[at(n + 1)] = share / 100.0 * balance[at(n + 1)];
  }
  for (int i = 0; i <= n + 1; ++i) inflow[at(i)] += out[at(i)];
  RowNode outNode = start_row_node(t, keyEquityOut, 0, 0);
  outNode.blockEnd = 1;
  write_row(t, t.top(2), outNode, out.data(), t.top(3));
  // The heading node was written first, without values; its total has to wait until the
  // distribution and the equity paid out are both in inflow.
  store_heading_total(t, t.top(0), inflow.data());

  std::vector<double> paidIn = item_row(t, partner.financingItem, financingPaidIn, financingReturnPaidIn, slot);
  // write_row gets a copy, so that paidIn keeps the plain cells for the return rows below.
  std::vector<double> stored = paidIn;
  RowNode paidNode = start_row_node(t, keyPaidIn, 0, 0);
  paidNode.blockEnd = 1;
  write_row(t, t.top(4), paidNode, stored.data(), t.top(5));
  // Written after its child although it stands before it in the table: it shares the child's
  // status and value row, which are settled only once write_row has run.
  RowNode outHead = start_row_node(t, keyOutflows, 0, 0);
  outHead.style = 4;
  outHead.blockEnd = 1;
  outHead.status = paidNode.status;
  outHead.valueRow = paidNode.valueRow;
  outHead.nextSibling = t.top(4);
  write_row_node(static_cast<std::uint32_t>(t.top(3)), outHead);

  EquityReturnSetting setting;
  setting.rates = {partner.image.discountRate, partner.image.reinvestRate, partner.image.financeRate};
  setting.years = partner.image.evaluationYears;
  write_equity_return_rows(t, t.top(5), inflow, paidIn, setting, slot);
  finish_time_table(t);
}

void write_partner_tables(int firstTable, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot) {
  const ProjectData& d = slots[slot].data;
  const int partners = std::min<int>(d.image.partnerCount, static_cast<int>(d.partners.size()));
  // When yearly tables exist, the per-period pass stays silent, so a partner's progress is
  // reported in one pass only.
  const bool report = yearly != 0 || d.horizon().yearlyTables == 0;
  for (int m = 0; m < partners; ++m) {
    ResultNode* node = nullptr;
    if (report) {
      node = find_result_node(2, 25, ResultKey{2, 8 + m, 1}, slot);
      report_calc_progress(node, 1, slot);
    }
    write_partner_table(firstTable + m, nodeCounter, rowCounter, yearly, m, slot);
    if (report) report_calc_progress(node, 0, slot);
  }
}
