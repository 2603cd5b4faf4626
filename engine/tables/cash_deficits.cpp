/*
 * Splits the negative cells of a cumulative balance into permanent finance before production and a
 * repayable credit from production on, then writes both amounts into the finance tables of the
 * time table's span. finance_cash_deficits runs the steps in a fixed order: the computation on a
 * working copy, then the total table, then the local table, which needs the new total row as its
 * percentage base. SourceAmendment holds the record and row numbers of one table while it is
 * changed. The outcome is also left as warnings in the project slot, the last of which depends on
 * an earlier one.
 */
#include "engine/tables/cash_deficits.h"

#include <cmath>

#include "engine/tables/row_lookup.h"
#include "engine/tables/time_table.h"
#include "engine/tables/year_vectors.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

namespace {

constexpr std::int32_t keyConstructionFinancing = 456;
constexpr std::int32_t keyProductionFinancing = 457;
constexpr std::int32_t keyShare = 301;
constexpr int sourceRowCount = 6;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// The last child of a row, or 0.
std::int32_t last_child(const RowNode& parent, RowNode* child) {
  if (parent.childCount <= 0 || parent.firstChild <= 0) return 0;
  std::int32_t n = parent.firstChild;
  // The node count bounds the walk, so a sibling chain that loops back on itself still ends.
  std::uint32_t stepsLeft = count_row_nodes();
  while (stepsLeft-- > 0 && read_row_node(static_cast<std::uint32_t>(n), child) && child->nextSibling > 0) {
    n = child->nextSibling;
  }
  // Reading again tells a finished walk from a broken one: if the last sibling cannot be read the
  // result is 0, and add_child then falls back to the parent as its template.
  return read_row_node(static_cast<std::uint32_t>(n), child) ? n : 0;
}

// One finance table under amendment. read() has to succeed first, since the other methods rely on
// the record and the row numbers it collects.
class SourceAmendment {
 public:
  SourceAmendment(TimeTable& t, int table) : t_(t), table_(table) {}

  bool read() {
    if (!read_table_record(static_cast<std::uint32_t>(table_), &record_)) return false;
    std::int32_t n = record_.rootNode;
    // A table with fewer than six top rows still counts as read; the missing ones keep number 0,
    // which the other methods test for.
    for (int i = 0; i < sourceRowCount && n > 0; ++i) {
      numbers_[i] = n;
      RowNode node{};
      if (!read_row_node(static_cast<std::uint32_t>(n), &node)) break;
      n = node.nextSibling;
    }
    return true;
  }

  // Row i (from 0) plus `with`; 0 when the row is missing.
  bool add_to_row(int i, const std::vector<double>& with, std::vector<double>* result = nullptr) {
    RowNode node{};
    std::vector<double> row;
    if (numbers_[i] == 0 || !read_node_values(record_, numbers_[i], &node, &row)) return false;
    // The caller gets the row as it was before the addition, because amend_total_table needs the
    // old total to turn old percentages back into amounts.
    if (result != nullptr) *result = row;
    for (std::size_t c = 0; c < row.size() && c < with.size(); ++c) row[c] += with[c];
    write_row_back(numbers_[i], node, row.data(), record_.rowWidth, record_.valueFileType, t_.rowCounter);
    return true;
  }

  bool values(int i, std::vector<double>* row, RowNode* node) {
    return numbers_[i] != 0 && read_node_values(record_, numbers_[i], node, row);
  }

  // Counterpart of values(): takes the node and row read there, after the caller has changed the
  // cells.
  void write_values(int i, RowNode& node, std::vector<double>& row) {
    write_row_back(numbers_[i], node, row.data(), record_.rowWidth, record_.valueFileType, t_.rowCounter);
  }

  // Hangs a copy of the last child of row i (the row itself when it has
  // none) under it with the key and values.
  void add_child(int i, std::int32_t key, const std::vector<double>& values) {
    RowNode parent{};
    if (numbers_[i] == 0 || !read_row_node(static_cast<std::uint32_t>(numbers_[i]), &parent)) return;
    RowNode node{};
    if (last_child(parent, &node) == 0) {
      // With no child to copy, the parent is the template: one depth further in, with its own
      // style and block end cleared.
      node = parent;
      node.level = 3;
      node.depth = static_cast<std::uint8_t>(parent.depth + 1);
      node.style = 0;
      node.blockEnd = 0;
    }
    node.key = key;
    node.subKey = 3;
    // The template's child links are dropped, otherwise the new row would claim the same children.
    node.childCount = 0;
    node.firstChild = 0;
    std::vector<double> row(values);
    // The store call below is given rowWidth as the cell count, so the copy is cut or zero-padded
    // to exactly that length.
    row.resize(at(record_.rowWidth > 0 ? record_.rowWidth : 0), 0.0);
    store_node_row(&node, row.data(), record_.rowWidth, t_.rowCounter, record_.valueFileType);
    if (add_child_to_table(table_, numbers_[i], node, t_.nodeCounter) != 0) ++t_.foreignNodes;
  }

  std::int32_t number(int i) const { return numbers_[i]; }

 private:
  TimeTable& t_;
  int table_;
  TableRecord record_{};
  // Node numbers of the first six top-level rows in sibling order; 0 marks a missing row.
  std::int32_t numbers_[sourceRowCount] = {};
};

// Table 39 (42): the six top rows amended in order; returns the new fifth
// row in `total` (empty when the table could not be read).
void amend_total_table(TimeTable& t, const CashDeficits& cd, std::vector<double>* total, int slot) {
  total->clear();
  SourceAmendment a(t, finance_table_of(t.span, columnTotal));
  if (!a.read()) return;
  auto& warnings = slots[slot].calcWarnings;
  const int n = t.n;
  // Rows are written back one at a time and a missing one ends the work there. The caller's total
  // stays empty unless the fifth row was updated and read back.
  if (!a.add_to_row(0, cd.construction)) return;
  a.add_child(0, keyConstructionFinancing, cd.construction);
  // Cell n + 2 sums amounts that are all positive, so it is nonzero exactly when something was
  // financed before production.
  if (cd.construction[at(n + 2)] != 0.0) warnings[7] = 1;
  // The second row is left unchanged but must exist for the work to go on.
  if (a.number(1) == 0) return;
  if (!a.add_to_row(2, cd.construction)) return;
  if (!a.add_to_row(3, cd.production)) return;
  a.add_child(3, keyProductionFinancing, cd.production);
  if (cd.production[at(n + 2)] != 0.0) warnings[8] = 1;
  std::vector<double> both(cd.construction);
  for (std::size_t c = 0; c < both.size(); ++c) both[c] += cd.production[c];
  std::vector<double> oldFifth;
  if (!a.add_to_row(4, both, &oldFifth)) return;
  RowNode fifthNode{};
  std::vector<double> newFifth;
  // Read back after the update, because add_to_row hands out only the old values.
  if (!a.values(4, &newFifth, &fifthNode)) return;
  *total = newFifth;
  RowNode node{};
  std::vector<double> share;
  if (!a.values(5, &share, &node)) return;
  // The old percentage of the old total, as a percentage of the new total.
  for (std::size_t c = 0; c < share.size(); ++c) {
    const double base = c < newFifth.size() ? newFifth[c] : 0.0;
    const double old = c < oldFifth.size() ? oldFifth[c] : 0.0;
    // For example, 30 percent of an old total of 200 is 60, which is 20 percent of a new total of
    // 300. A zero total gives 0 instead of a division by zero.
    share[c] = base != 0.0 ? share[c] * old / 100.0 / base * 100.0 : 0.0;
  }
  a.write_values(5, node, share);
  // The node is read again after the write so that its status and value row are the stored ones.
  // Row 301 of the foreign table then points at the same values.
  if (!read_row_node(static_cast<std::uint32_t>(a.number(5)), &node)) return;
  RowNode mirror{};
  std::uint32_t mirrorNumber = 0;
  const int shareTable = finance_table_of(t.span, columnForeign);
  if (find_table_row(shareTable, &mirror, &mirrorNumber, keyShare)) {
    mirror.status = node.status;
    mirror.valueRow = node.valueRow;
    write_row_node(mirrorNumber, mirror);
  }
}

// Table 40 (43): the same for rows one to five; its sixth row becomes its
// fifth as a percentage of the total's.
void amend_local_table(TimeTable& t, const CashDeficits& cd, const std::vector<double>& total) {
  SourceAmendment a(t, finance_table_of(t.span, columnLocal));
  if (!a.read()) return;
  if (!a.add_to_row(0, cd.construction)) return;
  a.add_child(0, keyConstructionFinancing, cd.construction);
  if (a.number(1) == 0) return;
  if (!a.add_to_row(2, cd.construction)) return;
  if (!a.add_to_row(3, cd.production)) return;
  a.add_child(3, keyProductionFinancing, cd.production);
  std::vector<double> both(cd.construction);
  for (std::size_t c = 0; c < both.size(); ++c) both[c] += cd.production[c];
  if (!a.add_to_row(4, both)) return;
  RowNode fifthNode{};
  std::vector<double> fifth;
  if (!a.values(4, &fifth, &fifthNode)) return;
  RowNode node{};
  std::vector<double> share;
  if (!a.values(5, &share, &node)) return;
  for (std::size_t c = 0; c < share.size(); ++c) {
    const double base = c < total.size() ? total[c] : 0.0;
    // A fifth row of 60 against a total of 300 gives 20. If the total table could not be amended,
    // total is empty and the whole percentage row becomes 0.
    share[c] = base != 0.0 && c < fifth.size() ? fifth[c] / base * 100.0 : 0.0;
  }
  a.write_values(5, node, share);
}

}  // namespace

// Changes c in place and works on cells from 1 up; cell 0 is not touched. Both result rows have n
// + 4 cells.
CashDeficits compute_cash_deficits(std::vector<double>& c, int n, int f) {
  CashDeficits cd;
  cd.construction.assign(at(n + 4), 0.0);
  cd.production.assign(at(n + 4), 0.0);
  c.resize(at(n + 4), 0.0);
  std::vector<double>& C = cd.construction;
  std::vector<double>& D = cd.production;
  // Before production a deficit is filled for good, so its lift carries into the later cells. With
  // -10, -15, 5 in cells 1 to 3 and f = 4, the lifts are 10 and 5, and cell 3 ends at 20.
  for (int w = 1; w <= f - 1 && w <= n + 1; ++w) {
    if (c[at(w)] >= 0.0) continue;
    const double lift = -c[at(w)];
    cd.any = true;
    C[at(w)] = lift;
    C[at(n + 2)] += lift;
    for (int s = w + 1; s <= n + 1; ++s) c[at(s)] += lift;
  }
  std::vector<double> E(at(n + 4), 0.0);
  // From production on, a deficit is drawn as credit, and E holds what is still owed on the
  // drawing of each cell. With -10, -4, 3, 20 and f = 1, cell 1 draws 10, cell 2 repays 6 and cell
  // 3 repays 4, so D is 10, -6, -4, 0.
  for (int w = std::max(f, 1); w <= n; ++w) {
    if (c[at(w)] >= 0.0) continue;
    const double drawn = -c[at(w)];
    cd.any = true;
    D[at(w)] += drawn;
    E[at(w)] += drawn;
    // Earlier credits take a later surplus first.
    for (int s = w + 1; s <= n; ++s) {
      c[at(s)] += E[at(w)];
      // Still short even with the outstanding credit: the rest stays negative and is drawn when w
      // reaches this cell.
      if (c[at(s)] <= 0.0) continue;
      if (E[at(w)] < c[at(s)]) {
        c[at(s)] -= E[at(w)];
        D[at(s)] -= E[at(w)];
        E[at(w)] = 0.0;
      } else {
        E[at(w)] -= c[at(s)];
        D[at(s)] -= c[at(s)];
        c[at(s)] = 0.0;
      }
    }
    // The total counts drawings only; repayments are not deducted, so it stays nonzero for a
    // credit that was fully repaid.
    D[at(n + 2)] += drawn;
  }
  return cd;
}

void finance_cash_deficits(TimeTable& t, std::vector<double> balance, const std::vector<double>& balanceCopy,
                           const std::vector<double>& sum386, int slot) {
  const int n = t.n;
  // The cell in which production starts, looked up one past the construction periods; -1 when the
  // lookup has no such entry.
  const int first = t.cells.size() > at(slots[slot].data.constructionPeriods() + 1)
                        ? t.cells[at(slots[slot].data.constructionPeriods() + 1)]
                        : -1;
  // Without a production start, n + 1 is passed, so cells 1 to n are treated as construction and
  // no credit is drawn.
  const CashDeficits cd = compute_cash_deficits(balance, n, first >= 0 ? first : n + 1);
  if (!cd.any) return;
  std::vector<double> total;
  amend_total_table(t, cd, &total, slot);
  amend_local_table(t, cd, total);
  auto& warnings = slots[slot].calcWarnings;
  // Decided only when the production credit warning is set; otherwise warning 11 keeps its value.
  // It becomes 1 when balance plus running sum is not negative in cells 1 to n + 1, with missing
  // cells counted as 0.
  if (warnings[8] != 0) {
    bool covered = true;
    for (int w = 1; w <= n + 1; ++w) {
      const double b = at(w) < balanceCopy.size() ? balanceCopy[at(w)] : 0.0;
      const double s = at(w) < sum386.size() ? sum386[at(w)] : 0.0;
      if (b + s < 0.0) covered = false;
    }
    warnings[11] = covered ? 1 : 0;
  }
}
