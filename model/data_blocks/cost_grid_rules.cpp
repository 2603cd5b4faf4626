#include "model/data_blocks/cost_grid_rules.h"

#include <algorithm>

#include "model/data_blocks/cost_forms.h"

namespace {

bool is(const CostColumnRanges& r, int first, int last) { return r.valueFirst == first && r.valueLast == last; }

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
  CostTriple t = triple_of(e);
  if (is(r, 1, 1)) {
    t = with_quantity(t, v);
  } else if (is(r, 2, 2)) {
    t = with_price(t, v);
  } else if (is(r, 3, 3)) {
    t = with_amount(t, v);
  } else if (is(r, 1, 2)) {
    t.quantity = v;
    t = with_price(t, v);
  } else if (is(r, 2, 3)) {
    t = {1.0, v, v};
  } else if (is(r, 1, 3) && v == 0.0) {
    t = {};
  }
  put_triple(e, t);
  if (!r.hasShares() || !share_in_range(v)) return;
  if (r.shareFirst == costColumnVariable && r.shareLast == costColumnVariable) {
    set_variable(e, v);
  } else if (r.shareFirst == costColumnFixed) {
    set_fixed(e, v);
  } else if (v == 50.0) {
    set_variable(e, 50.0);
  }
}

void cut_cost_entry(CostEntry& e, const CostColumnRanges& r, bool withProduct) {
  CostTriple t = triple_of(e);
  if (is(r, 1, 1)) {
    t = with_quantity(t, 0.0);
  } else if (is(r, 2, 2)) {
    t = with_price(t, 0.0);
  } else if (is(r, 3, 3) || is(r, 2, 3)) {
    t.price = 0.0;
    t.amount = 0.0;
  } else if (is(r, 1, 2) || is(r, 1, 3)) {
    t = {};
  }
  put_triple(e, t);
  if (r.hasShares()) {
    const double variable = withProduct ? 100.0 : 0.0;
    if (e.variablePercent != variable) set_variable(e, variable);
  }
}

std::vector<double> copy_cost_entry_share(CostEntry& e, const CostColumnRanges& r, double s) {
  std::vector<double> cells;
  CostTriple t = triple_of(e);
  const double q = t.quantity * s / 100.0;
  const double u = t.price * s / 100.0;
  const double a = t.amount * s / 100.0;
  if (is(r, 1, 1)) {
    cells = {q};
    t = with_quantity(t, t.quantity - q);
  } else if (is(r, 2, 2)) {
    cells = {u};
    t = with_price(t, t.price - u);
  } else if (is(r, 3, 3)) {
    cells = {a};
    const double rest = t.amount - a;
    t.price = t.quantity != 0.0 ? rest / t.quantity : 0.0;
    t.amount = rest;
  } else if (is(r, 1, 2)) {
    cells = {q, t.price};
    t = with_quantity(t, t.quantity - q);
  } else if (is(r, 2, 3)) {
    cells = {u, a};
    t.price -= u;
    t.amount -= a;
  } else if (is(r, 1, 3)) {
    cells = {q, t.price, a};
    t.quantity -= q;
    t.amount -= a;
  }
  put_triple(e, t);
  if (r.hasShares()) {
    for (int col = r.shareFirst; col <= r.shareLast; ++col) {
      cells.push_back(col == costColumnVariable ? e.variablePercent : e.fixedPercent);
    }
  }
  return cells;
}

void paste_cost_entry(CostEntry& e, const CostColumnRanges& r, const std::array<double, 6>& x,
                      const std::array<bool, 6>& parsed, double p) {
  CostTriple t = triple_of(e);
  const double f = p / 100.0;
  if (is(r, 1, 1) && parsed[1]) {
    t = with_quantity(t, x[1] * f);
  } else if (is(r, 2, 2) && parsed[2]) {
    t = with_price(t, x[2] * f);
  } else if (is(r, 3, 3) && parsed[3]) {
    t = with_amount(t, x[3] * f);
  } else if (is(r, 1, 2)) {
    if (parsed[1]) t.quantity = x[1] * f;
    if (parsed[2]) t.price = x[2];
    t.amount = t.quantity * t.price;
  } else if (is(r, 2, 3) && (parsed[2] || parsed[3])) {
    double u = parsed[2] ? x[2] * f : 0.0;
    double a = parsed[3] ? x[3] * f : 0.0;
    const double q = t.quantity;
    if (a != 0.0) {
      if (u != 0.0) {
        t.quantity = a / u;
      } else if (q != 0.0) {
        u = a / q;
      } else {
        a = 0.0;
      }
    } else if (q != 0.0) {
      a = u * q;
    } else {
      t.quantity = 0.0;
    }
    t.price = u;
    t.amount = a;
  } else if (is(r, 1, 3)) {
    if (parsed[2]) t.price = x[2];
    if (parsed[3] && t.price != 0.0) {
      t.amount = x[3] * f;
      t.quantity = t.amount / t.price;
    } else if (parsed[1]) {
      t.quantity = x[1] * f;
      t.amount = t.quantity * t.price;
    } else if (t.price == 0.0) {
      t.amount = 0.0;
    }
  }
  put_triple(e, t);
  if (!r.hasShares()) return;
  if (r.shareFirst == costColumnVariable && parsed[costColumnVariable]) {
    const double v = x[costColumnVariable] * f;
    if (share_in_range(v)) set_variable(e, v);
  } else if (r.shareFirst == costColumnFixed && parsed[costColumnFixed]) {
    const double v = x[costColumnFixed] * f;
    if (share_in_range(v)) set_fixed(e, v);
  }
}
