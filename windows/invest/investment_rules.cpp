/*
 * Edits an investment entry by turning the window's columns into a span, reading the entry as a
 * linked triple, passing both to the shared triple functions and writing the result back. Columns
 * that hold none of the three leave the entry untouched. The other functions supply or test
 * defaults and scale an entry for the sensitivity analysis.
 */
#include "windows/invest/investment_rules.h"

#include "model/data_blocks/linked_triple.h"
#include "model/settings_record.h"

namespace {

constexpr double noDisposalValue = -1.0;

// Columns 1..3 are the linked quantity, price and amount; a block ending
// in the disposal column counts as ending at the amount. False: the block
// holds none of the three.
bool span_of(int first, int last, TripleSpan& span) {
  if (first < columnQuantity) first = columnQuantity;
  if (first > columnAmount) return false;
  // Done before the cap below, so a reversed block becomes its first column alone. Columns 2..4
  // end as the zero-based span 1..2.
  if (last < first) last = first;
  if (last > columnAmount) last = columnAmount;
  span = {first - columnQuantity, last - columnQuantity};
  return true;
}

}  // namespace

EntryDefaults investment_entry_defaults() {
  const TripleDefaults t = entry_form_defaults(settings.defaultEntryForm);
  return {t.quantity, t.price};
}

void type_into_entry(InvestmentEntry& e, int first, int last, double v) {
  TripleSpan span;
  if (span_of(first, last, span)) put_triple(e, type_over(triple_of(e), span, v, AllThreeTyped::zeroOnly));
}

void cut_entry(InvestmentEntry& e, int first, int last, const EntryDefaults& d) {
  TripleSpan span;
  if (span_of(first, last, span)) put_triple(e, cut_over(triple_of(e), span, {d.quantity, d.unitPrice}));
}

ShareCells take_entry_share(InvestmentEntry& e, int first, int last, double percent, bool apply) {
  ShareCells out;
  TripleSpan span;
  if (!span_of(first, last, span)) return out;
  const TripleShare share = share_over(triple_of(e), span, percent / 100.0);
  for (double x : share.cells) out.cells[out.count++] = x;
  // Without apply the cells are still worked out, but the entry keeps its values.
  if (apply) put_triple(e, share.rest);
  return out;
}

void paste_into_entry(InvestmentEntry& e, int first, int last, const PastedValues& in, double percent) {
  TripleSpan span;
  if (span_of(first, last, span)) {
    put_triple(e, paste_over(triple_of(e), span, {in.quantity, in.unitPrice, in.amount}, percent / 100.0));
  }
}

bool is_default_investment(const InvestmentData& block, bool leadingRow, const EntryDefaults& d) {
  // Without a leading row entry 0 is passed over, so its values do not count as data; with no
  // entries left to test the block is default.
  for (std::size_t i = leadingRow ? 0 : 1; i < block.entries.size(); ++i) {
    const InvestmentEntry& e = block.entries[i];
    if (e.quantity != d.quantity || e.unitPrice != d.unitPrice || e.amount != 0.0) return false;
  }
  return true;
}

bool disposal_details_default(const InvestmentEntry& e, int periodCount) {
  return e.residualValue == noDisposalValue && e.residualCurrency == 0 && e.residualForeign == 0 &&
         e.disposalPeriod == periodCount + 1 && e.retireWhenDepreciated == settings.defaultRetirementFlag;
}

void apply_view_changes(InvestmentEntry& e, double a, double b) {
  auto changed = [](double v, double p) { return v + v * p / 100.0; };
  const CostTriple t = triple_of(e);
  const bool linked = t.quantity * t.price == t.amount;
  CostTriple moved = with_price(with_quantity(t, changed(t.quantity, a)), changed(t.price, b));
  // Replaces the product that the two calls above leave. With a = 10 and b = 20 an amount of 80
  // becomes 88 and then 105.6, while a linked 10 x 5 = 50 becomes 11 x 6 = 66.
  if (!linked) moved.amount = changed(changed(t.amount, a), b);
  put_triple(e, moved);
}
