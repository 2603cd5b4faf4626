/*
 * Sets two projects side by side in one table: the rows of the own project, the same rows of the
 * compared project, and the difference, compared minus own. The prepare functions lay out the
 * nodes and store the own values, with zeros in the other two blocks. compute_difference_table
 * later fills those blocks in place, so the layout has to exist first. Outside the cash tables,
 * DifferenceRows derives rates, present values and payback times again from the difference of the
 * flows instead of subtracting them.
 */
#include "engine/tables/difference_tables.h"

#include <algorithm>
#include <vector>

#include "engine/indicators/discounting.h"
#include "engine/period_maps.h"
#include "engine/tables/distribution_rows.h"
#include "engine/tables/flow_indicators.h"
#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

namespace {

constexpr std::int32_t keyDistribution = 386;
constexpr std::int32_t keyDifferenceHeading = 569;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

enum class Family { cash, equity, project, partner };

// Source nodes copied: nodeCount, less the sub-rows of row 386 in the cash
// tables (the last block the table reserved).
int copied_nodes(const TableRecord& source, Family family, int slot) {
  int n = std::max<int>(source.nodeCount, 0);
  if (family == Family::cash) n = std::max(0, n - distribution_child_count(slot));
  return n;
}

// Writes three heading nodes in a row and under each a full copy of the source table's nodes. With
// the counter at 500 and 30 source nodes, the headings are 500 to 502, the blocks start at 503,
// 533 and 563, and the record counts 3 * 30 + 3 = 93 nodes. compute() works the block size out
// from that count, so the three blocks must stay equally long.
void lay_out(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot,
             std::int32_t titleKey, int topRows, Family family) {
  TableRecord source{};
  const bool readable = read_table_record(static_cast<std::uint32_t>(sourceTable), &source) != 0;
  // Starting from the source record keeps its columns and row width. If the source cannot be read,
  // the table still gets its three headings, without children.
  TableRecord record = readable ? source : make_table_record();
  const int copies = readable ? copied_nodes(source, family, slot) : 0;
  const int children = readable ? topRows : 0;
  record.titleKey = titleKey;
  record.rootNode = *nodeCounter;
  record.rowCount = 3;
  *nodeCounter += 3;
  const std::int16_t type = source.valueFileType;
  const int width = std::max<int>(source.rowWidth, 0);
  std::vector<double> values(at(std::max(width, 1)), 0.0);
  std::vector<double> zeros(at(std::max(width, 1)), 0.0);
  for (int i = 0; i < 3; ++i) {
    RowNode head{};
    init_row_node(&head, nullptr, 0, i < 2 ? 5 : 3, i < 2 ? slot : keyDifferenceHeading);
    const std::int32_t block = *nodeCounter;
    head.childCount = static_cast<std::int16_t>(children);
    head.firstChild = children > 0 ? block : 0;
    head.style = 4;
    head.blockEnd = 2;
    head.status = 'h';
    head.expandFlag = i == 2 ? 1 : 0;
    head.nextSibling = i < 2 ? record.rootNode + i + 1 : 0;
    write_row_node(static_cast<std::uint32_t>(record.rootNode + i), head);
    // Links in the copied nodes are absolute numbers and have to move with the block: with the
    // source root at 200 and the block at 503, the shift is 303 and a link to 205 becomes 508. A
    // link of 0 ends a chain and stays 0.
    const std::int32_t shift = block - source.rootNode;
    for (int k = 0; k < copies; ++k) {
      RowNode node{};
      const std::int32_t from = source.rootNode + k;
      if (!read_row_node(static_cast<std::uint32_t>(from), &node)) node = RowNode{};
      std::fill(values.begin(), values.end(), 0.0);
      if (i == 0 && node.valueRow != 0 && width > 0) {
        if (!read_value_row(type, static_cast<std::int16_t>(width), values.data(), node.valueRow)) {
          std::fill(values.begin(), values.end(), 0.0);
        }
      }
      node.depth = static_cast<std::uint8_t>(node.depth + 1);
      if (node.nextSibling != 0) node.nextSibling += shift;
      if (node.childCount > 0) node.firstChild += shift;
      // The sub-rows of this row were left out of the copy, so its child link would lead outside
      // the block.
      if (family == Family::cash && node.level == 2 && node.key == keyDistribution) {
        node.childCount = 0;
        node.firstChild = 0;
      }
      // The second and third blocks go in as zeros to claim value rows for later; write_at in
      // compute() passes over a node whose valueRow is 0.
      store_node_row_always(&node, i == 0 ? values.data() : zeros.data(), width, rowCounter, type);
      write_row_node(static_cast<std::uint32_t>(block + k), node);
    }
    *nodeCounter = block + copies;
  }
  record.nodeCount = static_cast<std::int16_t>(3 * copies + 3);
  write_table_record(static_cast<std::uint32_t>(table), record);
}

// ---- the computation --------------------------------------------------------

struct DifferenceRates {
  IndicatorRates rates;
  int years = 0;
  bool withYears = false;
};

// Turns pairs of rows into difference rows and remembers what later rows need. Rows must come in
// table order: the flow row sets G_, row 440 makes P_ from it, and row 442 gets the net present
// value and the discounted payback from P_. Called out of order, the later rows would use zeros or
// starting values.
class DifferenceRows {
 public:
  DifferenceRows(Family family, const DifferenceRates& r, int span, int n, int slot)
      : family_(family), r_(r), span_(span), n_(n), slot_(slot), dates_(dating_table(span, n, slot)) {
    G_.assign(at(n + 4), 0.0);
    E_.assign(at(n + 4), 0.0);
    P_.assign(at(n + 4), 0.0);
  }

  std::vector<double> row(const RowNode& node, const std::vector<double>& A, const std::vector<double>& B) {
    const int w = n_ + 4;
    std::vector<double> d(at(w), 0.0);
    for (int i = 0; i < w; ++i) d[at(i)] = B[at(i)] - A[at(i)];
    // Cash rows are plain amounts, so subtracting is enough, and the rates handed in are not used.
    if (family_ == Family::cash) return d;
    const bool equity = family_ != Family::project;
    const std::int32_t key = node.key;
    if ((equity && key == 448) || (!equity && (key == 366 || key == 402))) {
      // Added rather than assigned, because in the project tables two rows, 366 and 402, make up
      // the investment that row 444 divides by.
      for (int i = 0; i < w; ++i) E_[at(i)] += d[at(i)];
    } else if (key == (equity ? 449 : 438)) {
      G_ = d;
    } else if (key == (equity ? 450 : 439)) {
      plain_ = find_payback(d, G_, n_, span_, slot_);
    } else if (key == 440 && node.rowMark != 2) {
      // Key 440 occurs in two roles. Without mark 2 it is the row of discounted flows; with mark 2
      // it falls through to the later branch, which shows the discount rate and the net present
      // value, so the order of the two tests matters.
      P_ = present_value_row(G_, r_.rates.discount, dates_, n_, slot_);
      d = P_;
    } else if (key == 442) {
      d = cumulative_row(P_, n_);
      npv_ = d[at(n_ + 1)];
      discounted_ = find_payback(d, P_, n_, span_, slot_);
      if (r_.withYears) yearsValue_ = present_value_over_years(d, r_.years, span_, n_, slot_);
    } else if (key == 440) {
      d = cells({r_.rates.discount, npv_});
      d[at(n_ + 3)] = 1.0;
    } else if (key == 441) {
      irr_ = internal_rate(G_, dates_, n_, slot_);
      d = cells({irr_});
    } else if (key == 443) {
      // Reuses the rate of row 441 if that row has already been handled, and otherwise computes it
      // here.
      const double irr = irr_set_ ? irr_ : internal_rate(G_, dates_, n_, slot_);
      d = cells({modified_rate(G_, r_.rates.reinvest, r_.rates.finance, irr, dates_, n_, slot_)});
    } else if (key == 451 && equity) {
      d = cells({r_.rates.discount, yearsValue_, static_cast<double>(clamped_years())});
    } else if (key == 445) {
      d = cells({0.0, plain_.years, plain_.period});
    } else if (key == 446) {
      d = cells({r_.rates.discount, discounted_.years, discounted_.period});
    } else if (key == 444) {
      const double invested = present_value_sum(E_, r_.rates.discount, dates_, n_, slot_);
      d = cells({invested != 0.0 ? npv_ / invested : 0.0});
    } else if (key == 584) {
      d = discount_date_row(w, slot_);
    }
    if (key == 441) irr_set_ = true;
    return d;
  }

 private:
  std::vector<double> cells(std::initializer_list<double> first) const {
    std::vector<double> d(at(n_ + 4), 0.0);
    int i = 0;
    for (double v : first) d[at(i++)] = v;
    return d;
  }
  int clamped_years() const { return std::clamp(r_.years, 0, static_cast<int>(slots[slot_].data.yearCount())); }

  Family family_;
  DifferenceRates r_;
  int span_;
  int n_;
  int slot_;
  std::vector<PeriodEntry> dates_;
  std::vector<double> G_, E_, P_;
  double npv_ = 0.0;
  double irr_ = noRateOfReturn;
  bool irr_set_ = false;
  double yearsValue_ = 0.0;
  Payback plain_;
  Payback discounted_;
};

// The compared project's source rows, each read at its own width and cut
// or padded to this project's.
std::vector<std::vector<double>> read_compared_rows(int s, int comparedYearly, Family family, int width,
                                                    int comparedSlot) {
  std::vector<std::vector<double>> rows;
  open_work_files(comparedSlot);
  TableRecord record{};
  if (read_table_record(static_cast<std::uint32_t>(s), &record)) {
    const int count = copied_nodes(record, family, comparedSlot);
    const std::int16_t type = comparedYearly != 0 ? valuesPerYear : valuesPerPeriod;
    const int own = std::max<int>(record.rowWidth, 0);
    std::vector<double> buffer(at(std::max(own, 1)), 0.0);
    for (int k = 0; k < count; ++k) {
      RowNode node{};
      std::vector<double> row(at(width), 0.0);
      std::fill(buffer.begin(), buffer.end(), 0.0);
      if (read_row_node(static_cast<std::uint32_t>(record.rootNode + k), &node) && node.valueRow != 0 && own > 0 &&
          read_value_row(type, static_cast<std::int16_t>(own), buffer.data(), node.valueRow)) {
        for (int i = 0; i < std::min(own, width); ++i) row[at(i)] = buffer[at(i)];
      }
      // A row that cannot be read is still added, as zeros, so that index k keeps matching the
      // node's position in the block.
      rows.push_back(std::move(row));
    }
  }
  close_work_files();
  return rows;
}

void compute(int t, int s, int yearly, int comparedYearly, int slot, int comparedSlot, Family family,
             const DifferenceRates& rates) {
  ProjectSlot& own = slots[slot];
  // The period maps and discountBaseDate are shared state that this calculation changes. Copies
  // are kept and put back at the end, so a return added in between would have to restore them too.
  const std::vector<std::int16_t> keptColumn = own.periodColumn;
  const std::vector<std::int16_t> keptYear = own.periodYear;
  const PackedDate keptBase = discountBaseDate;
  build_period_maps(slot);
  PackedDate base = own.data.horizon().horizonEnd;
  base.year = static_cast<std::int16_t>(base.year + 1);
  discountBaseDate = base;
  const int span = yearly != 0 ? perYear : perPeriod;
  const int n = time_table_width(span, slot);
  const int width = n + 4;

  // Has to finish before the own work files are opened, because it opens the compared project's
  // files and closes the work files when done.
  const std::vector<std::vector<double>> compared = read_compared_rows(s, comparedYearly, family, width, comparedSlot);

  open_work_files(slot);
  TableRecord record{};
  RowNode heads[3] = {};
  bool ready = read_table_record(static_cast<std::uint32_t>(t), &record) != 0;
  for (int i = 0; i < 3 && ready; ++i)
    ready = read_row_node(static_cast<std::uint32_t>(record.rootNode + i), &heads[i]) != 0;
  if (ready) {
    // The layout gave both project headings the own slot, as the compared project is known only
    // now.
    heads[1].key = comparedSlot;
    write_row_node(static_cast<std::uint32_t>(record.rootNode + 1), heads[1]);
    const std::int16_t type = yearly != 0 ? valuesPerYear : valuesPerPeriod;
    const int rowWidth = std::max<int>(record.rowWidth, 0);
    // The inverse of the layout's count: 93 nodes give (93 - 3) / 3 = 30 rows per block.
    const int blockSize = std::max(0, (record.nodeCount - 3) / 3);
    const int pairs = std::min(blockSize, static_cast<int>(compared.size()));
    DifferenceRows rules(family, rates, span, n, slot);
    std::vector<double> buffer(at(std::max(rowWidth, 1)), 0.0);
    std::vector<double> A(at(width), 0.0);
    const std::vector<double> zeros(at(width), 0.0);
    auto write_at = [&](std::int32_t number, const std::vector<double>& values) {
      RowNode node{};
      if (!read_row_node(static_cast<std::uint32_t>(number), &node) || node.valueRow == 0 || rowWidth == 0) return;
      std::fill(buffer.begin(), buffer.end(), 0.0);
      for (int i = 0; i < std::min(rowWidth, width); ++i) buffer[at(i)] = values[at(i)];
      write_value_row(type, node.valueRow, static_cast<std::int16_t>(rowWidth), buffer.data());
    };
    for (int k = 0; k < blockSize; ++k) {
      const std::int32_t first = heads[0].firstChild + k;
      // The compared project has no such row. Zeros are written so that no values of an earlier
      // comparison remain.
      if (k >= pairs) {
        write_at(heads[1].firstChild + k, zeros);
        write_at(heads[2].firstChild + k, zeros);
        continue;
      }
      RowNode node{};
      std::fill(A.begin(), A.end(), 0.0);
      // The values are copied from buffer to A at once, since write_at uses the same buffer.
      if (read_row_node(static_cast<std::uint32_t>(first), &node) && node.valueRow != 0 && rowWidth > 0 &&
          read_value_row(type, static_cast<std::int16_t>(rowWidth), buffer.data(), node.valueRow)) {
        for (int i = 0; i < std::min(rowWidth, width); ++i) A[at(i)] = buffer[at(i)];
      }
      write_at(heads[1].firstChild + k, compared[at(k)]);
      // rules carries results from row to row, so k must rise one by one from the top of the
      // block. For a plain row, 100 in the own project and 130 in the compared one give 30.
      write_at(heads[2].firstChild + k, rules.row(node, A, compared[at(k)]));
    }
  }
  close_work_files();

  own.periodColumn = keptColumn;
  own.periodYear = keptYear;
  discountBaseDate = keptBase;
}

}  // namespace

void prepare_difference_tables_96_97(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                     int, int slot) {
  // The number after the title key becomes the child count of each heading, so it has to match the
  // number of top-level rows in the source table; the same goes for the three functions below.
  lay_out(table, sourceTable, nodeCounter, rowCounter, slot, 571, 21, Family::cash);
}

void prepare_difference_tables_94_95(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                     int, int slot) {
  lay_out(table, sourceTable, nodeCounter, rowCounter, slot, 572, 18, Family::equity);
}

void prepare_difference_tables_98_99(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                     int, int slot) {
  lay_out(table, sourceTable, nodeCounter, rowCounter, slot, 570, 20, Family::project);
}

void prepare_difference_tables_numbered(int table, int sourceTable, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                                        int, int slot) {
  lay_out(table, sourceTable, nodeCounter, rowCounter, slot, 573, 17, Family::partner);
}

int partner_difference_base(int slot) {
  const ProjectSlot& s = slots[slot];
  return s.tableMarkD + 4 * s.data.productCount() + 84;
}

void compute_difference_table(int t, int s, int yearly, int comparedYearly, int slot, int comparedSlot) {
  if (slot < 0 || slot >= slotCount || comparedSlot < 0 || comparedSlot >= slotCount) return;
  const ProjectData& d = slots[slot].data;
  const DiscountBlock& disc = d.discount();
  DifferenceRates rates;
  if (t == 96 || t == 97) {
    compute(t, s, yearly, comparedYearly, slot, comparedSlot, Family::cash, rates);
    return;
  }
  if (t == 94 || t == 95) {
    rates.rates = {disc.discountRate2, disc.discountRate5, disc.discountRate6};
    rates.years = disc.discountYears;
    rates.withYears = true;
    compute(t, s, yearly, comparedYearly, slot, comparedSlot, Family::equity, rates);
    return;
  }
  if (t == 98 || t == 99) {
    rates.rates = {disc.discountRate, disc.discountRate3, disc.discountRate4};
    compute(t, s, yearly, comparedYearly, slot, comparedSlot, Family::project, rates);
    return;
  }
  const int partners = std::min<int>(d.image.partnerCount, static_cast<int>(d.partners.size()));
  const int e = partner_difference_base(slot);
  // Partner tables take the numbers e + 1 to e + 2 * partners, and other numbers are ignored.
  if (partners <= 0 || d.image.jvEnabled != 1 || t <= e || t >= e + 2 * partners + 1) return;
  // The partners run through twice in the same order. With 3 partners, table e + 5 gives (5 - 1) %
  // 3 = 1, the second partner.
  const PartnerRecord& partner = d.partners[at((t - e - 1) % partners)];
  rates.rates = {partner.image.discountRate, partner.image.reinvestRate, partner.image.financeRate};
  rates.years = partner.image.evaluationYears;
  rates.withYears = true;
  // The compared project numbers its partner tables from its own mark.
  const int comparedSource = slots[comparedSlot].tableMarkC + (s - slots[slot].tableMarkC);
  compute(t, comparedSource, yearly, comparedYearly, slot, comparedSlot, Family::partner, rates);
}
