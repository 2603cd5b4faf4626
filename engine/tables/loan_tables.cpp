/*
 * Turns loan arrays into blocks of eleven rows and the blocks into tables. shape_of maps array
 * periods to row cells, block_rows gathers the array into those cells and derives the balance
 * difference, and write_loan_rows stores the result as nodes under a heading from write_heading.
 * The group tables add up finished rows for their total block, while the total tables add the two
 * root arrays first and derive the third block from that sum. Node numbers come from one shared
 * counter, so the order in which blocks are reserved matters.
 */
#include "engine/tables/loan_tables.h"

#include <array>
#include <cstring>

#include "engine/items/calc_array.h"
#include "engine/items/loan_array.h"
#include "engine/items/loan_item.h"
#include "engine/items/loan_schedule.h"
#include "engine/tables/phase_tables.h"
#include "engine/tables/time_table.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

constexpr int blockRows = 11;      // rows of one loan block
constexpr int nodesPerBlock = 12;  // heading, seven rows, four fee rows

// The eleven rows of a block in table order: key, quantity (-1: computed),
// index in the running sums, whether the total cell is filled, depth.
struct BlockRow {
  std::int32_t key;
  int quantity;
  int sumIndex;
  bool total;
};
// Code below depends on these positions: block_rows addresses rows 0 to 4 by index, and
// write_loan_rows takes row 6 as the parent of rows 7 to 10. The sumIndex values are a permutation
// of 0 to 10, so two rows must not share one.
constexpr BlockRow blockRowTable[blockRows] = {
    {loanRowDrawings, loanDrawings, 0, true},
    {loanRowRepaid, loanPrincipalRepaid, 1, true},
    {loanRowBalance, loanBalance, 2, false},
    {loanRowBalanceDifference, -1, 10, true},
    {loanRowCapitalised, loanCapitalisedInterest, 3, true},
    {loanRowInterest, loanInterestCharged, 4, true},
    {loanRowFees, -1, 5, true},
    {loanRowCommission, loanCommitmentCommission, 7, true},
    {loanRowAgencyFee, loanAgencyFee, 6, true},
    {loanRowGuaranteeFee, loanGuaranteeFee, 9, true},
    {loanRowOtherFee, loanOtherFee, 8, true},
};

// What a table of the loan kind needs to know to place array rows in cells.
struct TableShape {
  int n = 0;                  // periods or years
  int width = 0;              // n + 4
  std::int16_t fileType = 0;  // 0 per period, 1 per year
  std::vector<int> cellOf;    // cell of array row e = 0 .. periodCount + 1
};

TableShape shape_of(int yearly, int slot) {
  const ProjectSlot& s = slots[slot];
  const int periods = s.data.periodCount();
  TableShape shape;
  shape.n = phase_table_width(s, yearly);
  shape.width = shape.n + 4;
  shape.fileType = yearly != 0 ? valuesPerYear : valuesPerPeriod;
  const std::vector<std::int16_t>& map = yearly != 0 ? s.periodYear : s.periodColumn;
  shape.cellOf.resize(static_cast<std::size_t>(periods) + 2);
  for (int e = 0; e <= periods + 1; ++e) {
    // Without the run's maps a period keeps its own cell (per period) and a
    // cell outside the row is never written.
    int cell = e < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(e)] : (yearly != 0 ? -1 : e);
    // A cell past n + 1 would land in the total at n + 2 or beyond the end of the row.
    if (cell < 0 || cell > shape.n + 1) cell = -1;
    shape.cellOf[static_cast<std::size_t>(e)] = cell;
  }
  return shape;
}

// A loan array as rows of cells, or nothing (all rows zero).
class BlockSource {
 public:
  BlockSource(const std::vector<double>* cells, int periods) : cells_(cells), dims_{periods + 2, loanQuantityCount} {}

  // A missing array and an index past its end both read as zero, so a root without an array still
  // yields its full block of zero rows.
  double at(int e, int q, int c) const {
    if (cells_ == nullptr) return 0.0;
    const std::size_t i = dims_.index(e, q, c);
    return i < cells_->size() ? (*cells_)[i] : 0.0;
  }

 private:
  const std::vector<double>* cells_;
  CalcDims dims_;
};

// Cells of one quantity (or the sum of the fees) in column v. The balance is
// set per cell, so a year shows the balance of its last period.
std::vector<double> quantity_row(const BlockSource& src, const TableShape& shape, int q, int column, int periods) {
  std::vector<double> row(static_cast<std::size_t>(shape.width), 0.0);
  for (int e = 0; e <= periods + 1; ++e) {
    const int cell = shape.cellOf[static_cast<std::size_t>(e)];
    if (cell < 0) continue;
    double v = 0.0;
    if (q >= 0) {
      v = src.at(e, q, column);
    } else {
      // q = -1 asks for the fee sum. The loop takes all quantities from loanAgencyFee to
      // loanGuaranteeFee, so it depends on their order in the enum.
      for (int f = loanAgencyFee; f <= loanGuaranteeFee; ++f) v += src.at(e, f, column);
    }
    // With two periods in one year, balances of 80 and 60 leave 60 in the cell, while drawings of
    // 10 and 5 add up to 15. This relies on e running upwards.
    if (q == loanBalance) {
      row[static_cast<std::size_t>(cell)] = v;
    } else {
      row[static_cast<std::size_t>(cell)] += v;
    }
  }
  return row;
}

// The rows of a block, computed before their totals: what the change of
// the balance does not explain by drawings, repayments and capitalisation.
std::array<std::vector<double>, blockRows> block_rows(const BlockSource& src, const TableShape& shape, int column,
                                                      int periods) {
  std::array<std::vector<double>, blockRows> rows;
  for (int i = 0; i < blockRows; ++i) {
    if (blockRowTable[i].key == loanRowBalanceDifference) continue;
    const int q = blockRowTable[i].key == loanRowFees ? -1 : blockRowTable[i].quantity;
    rows[static_cast<std::size_t>(i)] = quantity_row(src, shape, q, column, periods);
  }
  const std::vector<double>& draw = rows[0];
  const std::vector<double>& repaid = rows[1];
  const std::vector<double>& balance = rows[2];
  const std::vector<double>& capitalised = rows[4];
  std::vector<double>& diff = rows[3];
  diff.assign(static_cast<std::size_t>(shape.width), 0.0);
  // The comparison runs over cells, not periods, so for a year it sets summed flows against the
  // closing balance. Going from 100 to 130 with 50 drawn, 30 repaid and 10 capitalised gives 130 -
  // 100 - 20 - 10 = 0. Cell 0 has no predecessor and starts from zero.
  for (int i = 0; i <= shape.n + 1; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double before = i == 0 ? 0.0 : balance[k - 1];
    diff[k] = balance[k] - before - (draw[k] - repaid[k]) - capitalised[k];
  }
  // Totals come last because the difference row needs its cells first. The balance gets none,
  // since balances of successive periods do not add up to an amount.
  for (int i = 0; i < blockRows; ++i) {
    if (blockRowTable[i].total) add_row_total(rows[static_cast<std::size_t>(i)].data(), shape.n);
  }
  return rows;
}

// Writes the eleven rows below a heading whose seven children start at
// firstChild; with a sum buffer every row is also added into it. With
// `fromSums` the rows are the buffer's own.
void write_loan_rows(std::array<std::vector<double>, blockRows>& rows, std::int32_t firstChild,
                     std::int32_t* nodeCounter, std::int32_t* rowCounter, const TableShape& shape,
                     std::vector<std::vector<double>>* sums) {
  std::int32_t node = firstChild;
  std::int32_t feeChild = 0;
  for (int i = 0; i < blockRows; ++i) {
    const BlockRow& br = blockRowTable[i];
    std::vector<double>& row = rows[static_cast<std::size_t>(i)];
    // The full width is added, so cell n + 2 of the sum collects the loans' totals and the total
    // block needs no add_row_total of its own.
    if (sums != nullptr) {
      std::vector<double>& sum = (*sums)[static_cast<std::size_t>(br.sumIndex)];
      row_operate(sum.data(), row.data(), sum.data(), shape.width, '+');
    }
    const bool fee = i > 6;
    RowNode rn{};
    // Only the fees row reserves children, four of them. It precedes the fee rows in the table, so
    // feeChild is set by the time they need it.
    init_row_node(&rn, nodeCounter, br.key == loanRowFees ? 4 : 0, 3, br.key);
    rn.level = 3;
    rn.depth = static_cast<std::uint8_t>(fee ? 2 : 1);
    store_node_row(&rn, row.data(), shape.width, rowCounter, shape.fileType);
    if (br.key == loanRowFees) {
      rn.blockEnd = 1;
      feeChild = rn.firstChild;
    }
    const bool lastOfLevel = i == 6 || i == blockRows - 1;
    // With firstChild 40 and feeChild 47, i = 0 to 6 gives nodes 40 to 46 and i = 7 to 10 gives
    // nodes 47 to 50. The sibling chains end at 46 and at 50, because the fee rows form a list of
    // their own.
    const std::int32_t number = fee ? feeChild + (i - 7) : node + i;
    rn.nextSibling = lastOfLevel ? 0 : number + 1;
    write_row_node(static_cast<std::uint32_t>(number), rn);
  }
}

// Reserves seven child nodes and hands their first number back through firstChild, which the
// caller passes on to write_loan_rows. A heading stores no value row, so no row counter is needed.
void write_heading(std::int32_t number, std::int32_t key, std::int16_t subKey, std::uint8_t style,
                   std::int32_t nextSibling, std::int32_t* nodeCounter, std::int32_t& firstChild) {
  RowNode heading{};
  init_row_node(&heading, nodeCounter, 7, subKey, key);
  heading.style = style;
  heading.status = 'h';
  heading.expandFlag = 1;
  heading.nextSibling = nextSibling;
  firstChild = heading.firstChild;
  write_row_node(static_cast<std::uint32_t>(number), heading);
}

TableRecord make_loan_table_record(int yearly, int column, std::int32_t rootNode, int rowCount, const TableShape& shape,
                                   int slot) {
  const ProjectData& data = slots[slot].data;
  const int s = data.image.stbEnabled == 1 ? 1 : 0;
  TableRecord record = make_table_record();
  record.titleKey = loanTableTitle;
  record.rootNode = rootNode;
  record.nodeCount = static_cast<std::int16_t>(nodesPerBlock * rowCount);
  record.rowCount = static_cast<std::int16_t>(rowCount);
  // One total column, n periods or years, the column of cell n + 1 and, with s = 1, the opening
  // column: n = 10 and s = 1 give 13.
  record.columnCount = static_cast<std::int16_t>(shape.n + 2 + s);
  record.rowWidth = static_cast<std::int16_t>(shape.width);
  set_loan_column_groups(record, yearly, shape.n, data.constructionPeriods(), s);
  record.currencyColumn = static_cast<std::int16_t>(column);
  record.variantA = 0;
  record.variantB = 0;
  record.valueFileType = shape.fileType;
  return record;
}

// Either the loan's currency column or its fee column is enough, so a loan with column 1 for its
// currency and 0 for its fees belongs to both groups. An item without loan data follows the
// default column and belongs to exactly one.
bool in_local_group(const InputItem* item) {
  const LoanData* loan = loan_data_of(item);
  if (loan == nullptr) return settings.defaultColumn == 0;
  return loan->image.header.currencyColumn == 0 || loan->image.feeColumn == 0;
}

bool in_foreign_group(const InputItem* item) {
  const LoanData* loan = loan_data_of(item);
  if (loan == nullptr) return settings.defaultColumn != 0;
  return loan->image.header.currencyColumn != 0 || loan->image.feeColumn != 0;
}

const std::vector<double>* array_of(const InputItem* item) {
  return item != nullptr && !item->calcArray.empty() ? &item->calcArray : nullptr;
}

}  // namespace

// The sum is added to what the total cell already holds, so that cell must be zero beforehand and
// a second call would double it. With n = 2, cells 1, 2, 3 and 4 put 10 into cell 4.
void add_row_total(double* row, int n) {
  double total = 0.0;
  for (int i = 0; i <= n + 1; ++i) total += row[i];
  row[n + 2] += total;
}

void set_loan_column_groups(TableRecord& record, int yearly, int n, int cp, int s) {
  auto group = [&record](int g, int first, int last, int heading, int offset, int kind) {
    set_column_group(record.columnGroups[g], first, last, heading, offset, kind);
  };
  // Groups not set below stay zero. Without construction periods group 1 is left empty, while the
  // later groups keep their positions.
  std::memset(static_cast<void*>(record.columnGroups), 0, sizeof record.columnGroups);
  // The row total in column 1; no second phase sum.
  group(0, 1, 1, 323, n + 2, 322);
  if (yearly == 0) {
    // For n = 10, cp = 3 and s = 1, construction takes columns 3 to 5 from cell 1 on and the later
    // periods columns 6 to 12 from cell 4 on. Column 13 then shows cell 11, and column 2 the
    // opening cell 0.
    if (cp > 0) group(1, s + 2, cp + s + 1, 304, 1, 3);
    group(2, cp > 0 ? cp + s + 2 : s + 2, n + s + 1, 305, cp + 1, 5);
    group(3, n + s + 2, n + s + 2, 324, n + 1, 1);
    if (s == 1) group(4, 2, 2, 555, 0, 322);
  } else {
    group(1, s + 2, n + s + 1, 298, 1, 4);
    group(2, n + s + 2, n + s + 2, 324, n + 1, 1);
    if (s == 1) group(3, 2, 2, 555, 0, 322);
  }
}

void collect_loan_items(InputItem* item, std::vector<InputItem*>& list, int slot) {
  (void)slot;
  if (item == nullptr) return;
  if (item->firstChild == nullptr) {
    // A loan root without children arrives here as a leaf itself; without data it stands for no
    // loan and must not produce a block.
    const bool loanRoot = item->rootType == rootLoansA || item->rootType == rootLoansB;
    if (item->data != nullptr || !loanRoot) list.push_back(item);
    return;
  }
  for (InputItem* child = item->firstChild; child != nullptr; child = child->nextSibling) {
    collect_loan_items(child, list, slot);
  }
}

void write_loan_group_table(int table, const std::vector<InputItem*>& loans, int yearly, int column,
                            std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot) {
  const TableShape shape = shape_of(yearly, slot);
  const int periods = slots[slot].data.periodCount();
  const int count = static_cast<int>(loans.size());
  const bool withTotal = count != 1;
  // No loan gives one block, the zero total; one loan gives its own block without a total; three
  // loans give four blocks.
  const int rowCount = count < 2 ? 1 : count + 1;
  // The headings take consecutive numbers before write_heading draws child nodes from the same
  // counter; otherwise rootNode + j would collide with those children.
  const std::int32_t rootNode = *nodeCounter;
  *nodeCounter += rowCount;
  write_table_record(static_cast<std::uint32_t>(table),
                     make_loan_table_record(yearly, column, rootNode, rowCount, shape, slot));

  std::vector<std::vector<double>> sums(blockRows, std::vector<double>(static_cast<std::size_t>(shape.width), 0.0));
  for (int j = 0; j < count; ++j) {
    const InputItem* loan = loans[static_cast<std::size_t>(j)];
    std::int32_t firstChild = 0;
    // With two or more loans the last one links on to the total heading at rootNode + count.
    write_heading(rootNode + j, loan->nameNumber, loan->listKind, 0, count >= 2 ? rootNode + j + 1 : 0, nodeCounter,
                  firstChild);
    std::array<std::vector<double>, blockRows> rows =
        block_rows(BlockSource(array_of(loan), periods), shape, column, periods);
    write_loan_rows(rows, firstChild, nodeCounter, rowCounter, shape, &sums);
  }
  if (withTotal) {
    std::int32_t firstChild = 0;
    write_heading(rootNode + count, loanTotalHeading, 3, 0, 0, nodeCounter, firstChild);
    std::array<std::vector<double>, blockRows> rows;
    for (int i = 0; i < blockRows; ++i) {
      rows[static_cast<std::size_t>(i)] = sums[static_cast<std::size_t>(blockRowTable[i].sumIndex)];
    }
    write_loan_rows(rows, firstChild, nodeCounter, rowCounter, shape, nullptr);
  }
}

void write_loan_group_tables(std::int32_t* nodeCounter, std::int32_t* periodRows, std::int32_t* yearRows, int slot) {
  const ProjectData& data = slots[slot].data;
  std::vector<InputItem*> all;
  all.reserve(10);
  collect_loan_items(data.itemRoot(rootLoansA), all, slot);
  collect_loan_items(data.itemRoot(rootLoansB), all, slot);
  std::vector<InputItem*> local;
  std::vector<InputItem*> foreign;
  // A loan that passes both tests is listed in both tables, each time with the amounts of that
  // table's currency column.
  for (InputItem* item : all) {
    if (in_local_group(item)) local.push_back(item);
    if (in_foreign_group(item)) foreign.push_back(item);
  }
  write_loan_group_table(7, local, perPeriod, columnLocal, nodeCounter, periodRows, slot);
  write_loan_group_table(8, foreign, perPeriod, columnForeign, nodeCounter, periodRows, slot);
  if (data.horizon().yearlyTables != 0) {
    write_loan_group_table(9, local, perYear, columnLocal, nodeCounter, yearRows, slot);
    write_loan_group_table(10, foreign, perYear, columnForeign, nodeCounter, yearRows, slot);
  }
}

void write_loan_total_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                            const std::vector<double>& sum, int slot) {
  const ProjectData& data = slots[slot].data;
  const TableShape shape = shape_of(yearly, slot);
  const int periods = data.periodCount();
  const std::int32_t rootNode = *nodeCounter;
  *nodeCounter += 3;
  write_table_record(static_cast<std::uint32_t>(table),
                     make_loan_table_record(yearly, column, rootNode, 3, shape, slot));
  struct Block {
    std::int32_t key;
    std::uint8_t style;
    const std::vector<double>* cells;
  };
  const Block blocks[3] = {
      {loanRootHeadingA, 0, array_of(data.itemRoot(rootLoansA))},
      {loanRootHeadingB, 0, array_of(data.itemRoot(rootLoansB))},
      {loanTotalHeading, 4, sum.empty() ? nullptr : &sum},
  };
  for (int b = 0; b < 3; ++b) {
    std::int32_t firstChild = 0;
    write_heading(rootNode + b, blocks[b].key, 3, blocks[b].style, b < 2 ? rootNode + b + 1 : 0, nodeCounter,
                  firstChild);
    std::array<std::vector<double>, blockRows> rows =
        block_rows(BlockSource(blocks[b].cells, periods), shape, column, periods);
    write_loan_rows(rows, firstChild, nodeCounter, rowCounter, shape, nullptr);
  }
}

void write_loan_total_tables(std::int32_t* nodeCounter, std::int32_t* periodRows, std::int32_t* yearRows, int slot) {
  const ProjectData& data = slots[slot].data;
  const std::vector<double>* a = array_of(data.itemRoot(rootLoansA));
  const std::vector<double>* b = array_of(data.itemRoot(rootLoansB));
  std::vector<double> sum;
  // One root array is enough for a sum, which then equals that array. With neither, the vector
  // stays empty and the third block is written as zeros.
  if (a != nullptr || b != nullptr) {
    sum.assign(loan_dims(slot).size(), 0.0);
    if (a != nullptr) add_calc_array(sum, *a);
    if (b != nullptr) add_calc_array(sum, *b);
  }
  const int columns[3] = {columnTotal, columnLocal, columnForeign};
  for (int i = 0; i < 3; ++i) write_loan_total_table(11 + i, nodeCounter, periodRows, perPeriod, columns[i], sum, slot);
  // The same sum serves the yearly tables, because the grouping into years happens later, through
  // shape_of.
  if (data.horizon().yearlyTables != 0) {
    for (int i = 0; i < 3; ++i) write_loan_total_table(14 + i, nodeCounter, yearRows, perYear, columns[i], sum, slot);
  }
}
