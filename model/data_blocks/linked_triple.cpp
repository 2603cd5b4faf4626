#include "model/data_blocks/linked_triple.h"

namespace {

constexpr int quantityStartsAtOne = 1;
constexpr int priceStartsAtOne = 2;

bool is(TripleSpan s, int first, int last) { return s.first == first && s.last == last; }

// An amount with neither quantity nor price: an amount-only entry.
bool amount_only(const CostTriple& t) { return t.quantity == 0.0 && t.price == 0.0 && t.amount != 0.0; }

// A quantity or a price typed over an amount-only entry keeps its amount:
// the other of the two follows from it; a 0 leaves the entry as it is.
CostTriple over_amount_only(CostTriple t, int field, double v) {
  if (v == 0.0) return t;
  if (field == tripleQuantity) return {v, t.amount / v, t.amount};
  return {t.amount / v, v, t.amount};
}

}  // namespace

CostTriple with_quantity(CostTriple t, double quantity) {
  t.quantity = quantity;
  t.amount = t.quantity * t.price;
  return t;
}

CostTriple with_price(CostTriple t, double price) {
  t.price = price;
  t.amount = t.quantity * t.price;
  return t;
}

CostTriple with_amount(CostTriple t, double v) {
  if (t.quantity != 0.0) {
    t.price = v / t.quantity;
  } else if (t.price != 0.0) {
    t.quantity = v / t.price;
  }  // else an amount-only entry: the amount stands alone, quantity and price 0
  t.amount = v;
  return t;
}

CostTriple type_over(CostTriple t, TripleSpan s, double v, AllThreeTyped policy) {
  if (s.first == s.last) {
    if (s.first != tripleAmount && amount_only(t)) return over_amount_only(t, s.first, v);
    if (s.first == tripleQuantity) return with_quantity(t, v);
    if (s.first == triplePrice) return with_price(t, v);
    return with_amount(t, v);
  }
  if (is(s, tripleQuantity, triplePrice)) return {v, v, v * v};
  if (is(s, triplePrice, tripleAmount)) return {1.0, v, v};
  return span_takes(s, v, policy) ? CostTriple{v, v, v} : t;
}

bool span_takes(TripleSpan s, double v, AllThreeTyped policy) {
  if (!is(s, tripleQuantity, tripleAmount)) return true;
  return v == 0.0 || (policy == AllThreeTyped::zeroOrOne && v == 1.0);
}

TripleDefaults entry_form_defaults(int entryForm) {
  return {entryForm == quantityStartsAtOne ? 1.0 : 0.0, entryForm == priceStartsAtOne ? 1.0 : 0.0};
}

CostTriple cut_over(CostTriple t, TripleSpan s, const TripleDefaults& d) {
  if (is(s, tripleQuantity, tripleQuantity)) return with_quantity(t, d.quantity);
  if (is(s, triplePrice, triplePrice)) return with_price(t, d.price);
  if (s.first == tripleAmount) return {t.quantity, 0.0, 0.0};
  if (s.first == triplePrice) {
    // A default price of 1 with a kept quantity would make an amount.
    if (d.price != 0.0) t.quantity = 0.0;
    return {t.quantity, d.price, 0.0};
  }
  return {d.quantity, d.price, 0.0};
}

TripleShare share_over(CostTriple t, TripleSpan s, double factor) {
  TripleShare out{t, {}};
  CostTriple& r = out.rest;
  const double q = t.quantity * factor, u = t.price * factor, a = t.amount * factor;
  if (is(s, tripleQuantity, tripleQuantity)) {
    out.cells = {q};
    r = with_quantity(t, t.quantity - q);
  } else if (is(s, triplePrice, triplePrice)) {
    out.cells = {u};
    r = with_price(t, t.price - u);
  } else if (s.first == tripleAmount) {
    out.cells = {a};
    r.amount = t.amount - a;
    r.price = t.quantity != 0.0 ? r.amount / t.quantity : 0.0;
  } else if (is(s, tripleQuantity, triplePrice)) {
    // A share of the quantity at the same price.
    out.cells = {q, t.price};
    r = with_quantity(t, t.quantity - q);
  } else if (s.first == triplePrice) {
    out.cells = {u, a};
    r.price -= u;
    r.amount -= a;
  } else {
    out.cells = {q, t.price, a};
    r.quantity -= q;
    r.amount -= a;
  }
  return out;
}

CostTriple paste_over(CostTriple t, TripleSpan s, const PastedTriple& in, double f) {
  // A quantity or a price pasted alone over an amount-only entry keeps its
  // amount, as typing it does; the price is scaled where the block starts
  // at it, as below.
  if (amount_only(t) && !in.amount && in.quantity.has_value() != in.price.has_value()) {
    if (in.quantity) return over_amount_only(t, tripleQuantity, *in.quantity * f);
    return over_amount_only(t, triplePrice, *in.price * (s.first == triplePrice ? f : 1.0));
  }
  if (is(s, tripleQuantity, tripleQuantity)) return in.quantity ? with_quantity(t, *in.quantity * f) : t;
  if (is(s, triplePrice, triplePrice)) return in.price ? with_price(t, *in.price * f) : t;
  if (s.first == tripleAmount) return in.amount ? with_amount(t, *in.amount * f) : t;
  if (is(s, tripleQuantity, triplePrice)) {
    if (!in.quantity && !in.price) return t;
    if (in.quantity) t.quantity = *in.quantity * f;
    if (in.price) t.price = *in.price;
    t.amount = t.quantity * t.price;
    return t;
  }
  if (s.first == triplePrice) {
    if (!in.price && !in.amount) return t;
    const double p = in.price.value_or(0.0) * f, a = in.amount.value_or(0.0) * f;
    if (a == 0.0) return {t.quantity, p, t.quantity != 0.0 ? p * t.quantity : 0.0};
    if (p != 0.0) return {a / p, p, a};
    return with_amount({t.quantity, 0.0, t.amount}, a);
  }
  if (!in.quantity && !in.price && !in.amount) return t;
  if (in.price) t.price = *in.price;
  if (in.amount && t.price != 0.0) {
    t.amount = *in.amount * f;
    t.quantity = t.amount / t.price;
  } else if (in.amount && !in.quantity && t.quantity != 0.0) {
    // The amount over a quantity held, without a price (none read, or 0):
    // the price follows, as typing the amount gives.
    t = with_amount(t, *in.amount * f);
  } else if (in.amount && (!in.quantity || *in.quantity == 0.0)) {
    // Neither quantity nor price: the amount alone.
    t.quantity = 0.0;
    t.amount = *in.amount * f;
  } else if (in.quantity) {
    t = with_quantity(t, *in.quantity * f);
  } else {
    // A price pasted alone: the amount follows it at the quantity held.
    t.amount = t.quantity * t.price;
  }
  return t;
}
