/*
 * Builds an investment summary from rows that other tables have already stored, adding them up as
 * it goes: rows 299 and 306, the working capital change 310, their sum 309 and a share row. Rows
 * 299 and 306 to 308 point at the value rows of their source tables. The order of tables matters:
 * sources come first, a per-year table needs its per-period counterpart for the construction sum,
 * and the local and foreign tables need the total table, into which the foreign one also links its
 * share.
 */
#include "engine/tables/investment_summary.h"

#include <algorithm>
#include <vector>

#include "engine/tables/phase_tables.h"
#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "engine/tables/year_vectors.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

namespace {

constexpr std::int32_t summaryTitle = 557;

int pick(int column, int local, int foreign, int total) {
  return column == columnLocal ? local : column == columnForeign ? foreign : total;
}

// A row shared with a source table: the node takes the source row's status
// and value row ('z' when the row is missing); its values, when asked for,
// are read into `values` (zeros without them).
void share_source_row(int table, std::int32_t key, RowNode& node, std::vector<double>* values) {
  node.status = 'z';
  node.valueRow = 0;
  RowNode source{};
  std::uint32_t number = 0;
  if (!find_table_row(table, &source, &number, key)) return;
  node.status = source.status;
  // Both nodes now refer to one stored value row, so a summary row shows its source's figures
  // without a second copy.
  node.valueRow = source.valueRow;
  if (values == nullptr) return;
  TableRecord record{};
  std::vector<double> row;
  if (read_table_record(static_cast<std::uint32_t>(table), &record) &&
      read_node_values(record, static_cast<std::int32_t>(number), &source, &row)) {
    // Fitted to the caller's width, because the row arithmetic later runs over t.width cells of
    // it.
    row.resize(values->size(), 0.0);
    *values = row;
  }
}

// Child rows of a node taken from the source table's rows of the same keys.
std::int32_t shared_child_row(int table, std::int32_t key, std::int32_t number, std::int32_t next, TimeTable& t) {
  RowNode node = start_row_node(t, key, 1, 0);
  share_source_row(table, key, node, nullptr);
  node.nextSibling = next;
  write_row_node(static_cast<std::uint32_t>(number), node);
  return number;
}

}  // namespace

void write_investment_summary(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                              int slot) {
  const ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  const int span = yearly != 0 ? perYear : perPeriod;
  TimeTable t = begin_time_table(table, summaryTitle, 5, span, column, true, nodeCounter, rowCounter, slot);
  t.record.columnCount = static_cast<std::int16_t>(t.n + 2 + t.openingColumn);
  set_phase_column_groups(t.record, t.n, data.constructionPeriods(), t.openingColumn, yearly, 0);
  // Per-year tables lie three numbers above their per-period ones: the foreign column reads 3 and
  // 19 per period, 6 and 22 per year.
  const int investTable = pick(column, 2, 3, 1) + (span == perYear ? 3 : 0);
  const int secondTable = pick(column, 18, 19, 17) + (span == perYear ? 3 : 0);
  const int periodSummary = pick(column, 60, 61, 59);
  const int totalSummary = span == perYear ? 62 : 59;
  const int n = t.n;

  std::vector<double> total = t.zero_row();
  std::vector<double> part = t.zero_row();

  RowNode invest = start_row_node(t, 299, 0, 0);
  share_source_row(investTable, 299, invest, &total);
  invest.nextSibling = t.top(1);
  write_row_node(static_cast<std::uint32_t>(t.top(0)), invest);

  RowNode second = start_row_node(t, 306, 0, 2);
  share_source_row(secondTable, 306, second, &part);
  // The running total is both operand and result; row 310 is added the same way further down.
  row_operate(total.data(), part.data(), total.data(), t.width, '+');
  second.nextSibling = t.top(2);
  write_row_node(static_cast<std::uint32_t>(t.top(1)), second);
  // The two child numbers were reserved with the parent node. The first links to the second, whose
  // next number 0 ends the chain.
  shared_child_row(secondTable, 307, second.firstChild, second.firstChild + 1, t);
  shared_child_row(secondTable, 308, second.firstChild + 1, 0, t);

  // Row 310: the change of the net working capital with its phase sums.
  std::fill(part.begin(), part.end(), 0.0);
  read_table_row(part.data(), working_capital_table_of(span, column), t.width, 366);
  // The two phase sums are rebuilt below, so whatever the source row held there must not be
  // counted in.
  part[static_cast<std::size_t>(n) + 2] = 0.0;
  part[static_cast<std::size_t>(n) + 3] = 0.0;
  if (span == perPeriod) {
    // With 2 construction periods and n = 5, cells 0 to 2 add to cell 7 and cells 3 to 5 to cell
    // 8.
    const int m = std::min(data.constructionPeriods(), n);
    for (int i = 0; i <= n; ++i)
      part[static_cast<std::size_t>(n) + (i <= m ? 2 : 3)] += part[static_cast<std::size_t>(i)];
  } else {
    // The construction sum of the per-period summary; the rest of the years
    // make the production sum.
    RowNode node{};
    std::uint32_t number = 0;
    TableRecord record{};
    std::vector<double> row;
    // Years can straddle the end of construction, so the split is taken from the periods. If that
    // row cannot be read, both phase sums stay 0.
    if (find_table_row(periodSummary, &node, &number, 310) && node.valueRow != 0 &&
        read_table_record(static_cast<std::uint32_t>(periodSummary), &record) &&
        read_node_values(record, static_cast<std::int32_t>(number), &node, &row) &&
        data.periodCount() + 2 < static_cast<int>(row.size())) {
      const double construction = row[static_cast<std::size_t>(data.periodCount()) + 2];
      double years = 0.0;
      for (int i = 0; i <= n; ++i) years += part[static_cast<std::size_t>(i)];
      part[static_cast<std::size_t>(n) + 2] = construction;
      // A yearly sum of 100 with 30 in construction leaves 70 for production.
      part[static_cast<std::size_t>(n) + 3] = years - construction;
    }
  }
  row_operate(total.data(), part.data(), total.data(), t.width, '+');
  RowNode change = start_row_node(t, 310, 0, 0);
  change.blockEnd = 1;
  write_row(t, t.top(2), change, part.data(), t.top(3));

  RowNode sum = start_row_node(t, 309, 0, 0);
  sum.style = 4;
  sum.blockEnd = 1;
  // Row 309 is written from a copy, as the total is still needed for the share row.
  part = total;
  write_row(t, t.top(3), sum, part.data(), t.top(4));

  RowNode share = start_row_node(t, column == columnTotal ? 300 : 301, 0, 0);
  share.blockEnd = 1;
  if (column == columnTotal) {
    // The total table gets row 300 without values; the foreign table supplies them later.
    write_heading_row(t.top(4), share, 0);
  } else {
    // From here part holds row 309 of the total table, the base of the percentage.
    read_table_row(part.data(), totalSummary, t.width, 309);
    row_operate(total.data(), part.data(), total.data(), t.width, '%');
    write_row(t, t.top(4), share, total.data(), 0);
    RowNode linked{};
    std::uint32_t number = 0;
    // Points row 300 of the total table at the value row just stored for the foreign share. Status
    // 'd' is required, so a share row with another status leaves the heading as it was.
    if (column == columnForeign && share.status == 'd' && find_table_row(totalSummary, &linked, &number, 300)) {
      linked.status = 'd';
      linked.valueRow = share.valueRow;
      write_row_node(number, linked);
    }
  }
  finish_time_table(t);
}
