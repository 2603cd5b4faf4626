// Quantity x price = amount: the one rule that keeps a period's three
// linked values in step whatever the user types, cuts, copies as a share
// or pastes over some of them. The investment, sales and production-cost
// windows count the three as columns, their table editors as rows; each
// maps its cells onto a span of the three and names its policy here.
#pragma once

#include <optional>
#include <vector>

struct CostTriple {
  double quantity = 0.0;
  double price = 0.0;
  double amount = 0.0;
};

// An entry that names its three quantity, unitPrice and amount (the
// investment and sales entries); packed fields are copied, never bound.
template <class Entry>
CostTriple triple_of(const Entry& e) {
  return {e.quantity, e.unitPrice, e.amount};
}
template <class Entry>
void put_triple(Entry& e, const CostTriple& t) {
  e.quantity = t.quantity;
  e.unitPrice = t.price;
  e.amount = t.amount;
}

// The three in their order on screen.
enum TripleField : int { tripleQuantity = 0, triplePrice = 1, tripleAmount = 2 };

// The fields first..last (first <= last) an edit covers.
struct TripleSpan {
  int first = tripleQuantity;
  int last = tripleQuantity;
};

// One number over all three is consistent only as 0 (all cleared); the
// table editors take 1 as well (one unit at one currency unit).
enum class AllThreeTyped { zeroOnly, zeroOrOne };

// Quantity or price set: the amount follows.
CostTriple with_quantity(CostTriple t, double quantity);
CostTriple with_price(CostTriple t, double price);
// Amount set (v): the price follows the quantity, else the quantity the
// price; with both 0 the amount stands alone (an amount-only entry).
CostTriple with_amount(CostTriple t, double v);

// A value v typed over the span. A quantity or price typed alone over an
// amount-only entry keeps its amount and gives the other of the two.
CostTriple type_over(CostTriple t, TripleSpan span, double v, AllThreeTyped policy);
// Whether type_over takes v over the span: any number but over all three
// together, which take only what the policy says.
bool span_takes(TripleSpan span, double v, AllThreeTyped policy);

// What a cleared quantity and price become (the default-unit choice).
struct TripleDefaults {
  double quantity = 0.0;
  double price = 0.0;
};
// The defaults by the default-unit choice (defaultEntryForm): 1 starts
// quantities at 1, 2 unit prices, any other neither.
TripleDefaults entry_form_defaults(int entryForm);
// A cut of the span.
CostTriple cut_over(CostTriple t, TripleSpan span, const TripleDefaults& d);

// A share (factor, 0..1) of the span taken out: the clipboard's numbers,
// one per field of the span (a price beside a quantity goes whole: it is
// a unit's), and what stays.
struct TripleShare {
  CostTriple rest;
  std::vector<double> cells;
};
TripleShare share_over(CostTriple t, TripleSpan span, double factor);

// Clipboard numbers over the span (missing: not read) pasted at factor.
// Quantities and amounts scale; a price beside a quantity is a unit's and
// goes whole; a price read alone gives the amount at the quantity held,
// and an amount without a quantity read over a quantity held gives the
// price. Nothing read leaves the triple as it was.
struct PastedTriple {
  std::optional<double> quantity, price, amount;
};
CostTriple paste_over(CostTriple t, TripleSpan span, const PastedTriple& in, double factor);
