/*
 * Turns a selection in one grid row into a value range and a share range, then applies a typed
 * number, cut, copied share or paste to the row's entry. Callers build the ranges first, with
 * block_ranges or typed_ranges, and pass them to one of the edit functions. The linked triple
 * functions recompute quantity, price and amount, while the two setters here keep the percentages
 * adding up to 100.
 */
#include "model/data_blocks/cost_grid_rules.h"

#include <algorithm>
#include <optional>

#include "model/data_blocks/cost_forms.h"

namespace {

// Columns 1..3 are the linked quantity, price and amount.
TripleSpan span_of(const CostColumnRanges& r) {
  // Shifts columns 1..3 to triple fields 0..2. Call it only when hasValues() is true, since an
  // empty range would give -1.
  return {r.valueFirst - costColumnQuantity, r.valueLast - costColumnQuantity};
}

bool share_in_range(double v) { return v >= 0.0 && v <= 100.0; }

void set_variable(CostEntry& e, double v) {
  e.variablePercent = v;
  e.fixedPercent = 100.0 - v;
}

void set_fixed(CostEntry& e, double v) {
  e.fixedPercent = v;
  e.variablePercent = 100.0 - v;
}

}  // namespace

CostColumnRanges block_ranges(int f, int t) {
  CostColumnRanges r;
  f = std::max(f, costColumnQuantity);
  if (f <= costColumnAmount) {
    r.valueFirst = f;
    // The outer max keeps the range from running backwards: f = 3 with t = 1 gives 3..3. A block
    // from 2 to 5 gives values 2..3 and shares 4..5.
    r.valueLast = std::max(f, std::min(t, costColumnAmount));
    if (t == costColumnFixed) {
      r.shareFirst = costColumnVariable;
      r.shareLast = costColumnFixed;
    }
  } else if (f == costColumnVariable) {
    r.shareFirst = costColumnVariable;
    r.shareLast = t == costColumnFixed ? costColumnFixed : costColumnVariable;
  } else if (f == costColumnFixed) {
    r.shareFirst = r.shareLast = costColumnFixed;
  }
  return r;
}

CostColumnRanges typed_ranges(int c, const std::array<bool, 6>& selected) {
  CostColumnRanges r;
  c = std::max(c, costColumnQuantity);
  if (c <= costColumnAmount) {
    r.valueFirst = r.valueLast = c;
    // The last selected column wins and gaps are covered, so cells 1 and 3 selected without 2
    // still give 1..3.
    for (int col = c + 1; col <= costColumnAmount; ++col) {
      if (selected[static_cast<std::size_t>(col)]) r.valueLast = col;
    }
    if (selected[costColumnVariable]) {
      r.shareFirst = costColumnVariable;
      r.shareLast = selected[costColumnFixed] ? costColumnFixed : costColumnVariable;
    }
  } else {
    r.shareFirst = r.shareLast = c;
    if (c == costColumnVariable && selected[costColumnFixed]) r.shareLast = costColumnFixed;
  }
  return r;
}

void apply_typed_value(CostEntry& e, const CostColumnRanges& r, double v) {
  if (r.hasValues()) put_triple(e, type_over(triple_of(e), span_of(r), v, AllThreeTyped::zeroOnly));
  // The triple has already been updated here, so a number outside 0..100 skips only the shares.
  if (!r.hasShares() || !share_in_range(v)) return;
  if (r.shareFirst == costColumnVariable && r.shareLast == costColumnVariable) {
    set_variable(e, v);
  } else if (r.shareFirst == costColumnFixed) {
    set_fixed(e, v);
  } else if (v == 50.0) {
    // One number over both shares fits only when it is half of 100; any other leaves the split
    // unchanged.
    set_variable(e, 50.0);
  }
}

void cut_cost_entry(CostEntry& e, const CostColumnRanges& r, bool withProduct) {
  // A cost line has no default quantity or price: a cut clears.
  if (r.hasValues()) put_triple(e, cut_over(triple_of(e), span_of(r), {}));
  if (r.hasShares()) {
    const double variable = withProduct ? 100.0 : 0.0;
    if (e.variablePercent != variable) set_variable(e, variable);
  }
}

std::vector<double> copy_cost_entry_share(CostEntry& e, const CostColumnRanges& r, double s) {
  std::vector<double> cells;
  if (r.hasValues()) {
    // With quantity 10, price 5 and s = 30 over columns 1..2, the cells are 3 and 5, and the entry
    // keeps quantity 7 and amount 35.
    TripleShare share = share_over(triple_of(e), span_of(r), s / 100.0);
    cells = share.cells;
    put_triple(e, share.rest);
  }
  if (r.hasShares()) {
    for (int col = r.shareFirst; col <= r.shareLast; ++col) {
      cells.push_back(col == costColumnVariable ? e.variablePercent : e.fixedPercent);
    }
  }
  return cells;
}

void paste_cost_entry(CostEntry& e, const CostColumnRanges& r, const std::array<double, 6>& x,
                      const std::array<bool, 6>& parsed, double p) {
  const double f = p / 100.0;
  auto read = [&](int column) {
    return parsed[static_cast<std::size_t>(column)] ? std::optional<double>(x[static_cast<std::size_t>(column)])
                                                    : std::nullopt;
  };
  if (r.hasValues()) {
    const PastedTriple in{read(costColumnQuantity), read(costColumnPrice), read(costColumnAmount)};
    put_triple(e, paste_over(triple_of(e), span_of(r), in, f));
  }
  if (!r.hasShares()) return;
  // When both shares are covered, the variable cell alone decides and the fixed one is its
  // complement: 80 pasted at 50 % gives 40 and 60. An unparsed variable cell leaves the split
  // alone, even if the fixed cell parsed.
  if (r.shareFirst == costColumnVariable && parsed[costColumnVariable]) {
    const double v = x[costColumnVariable] * f;
    if (share_in_range(v)) set_variable(e, v);
  } else if (r.shareFirst == costColumnFixed && parsed[costColumnFixed]) {
    const double v = x[costColumnFixed] * f;
    if (share_in_range(v)) set_fixed(e, v);
  }
}
