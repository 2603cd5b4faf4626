#include "windows/invest/investment_rules.h"

#include "model/settings_record.h"

namespace {

constexpr int entryFormQuantity = 1;
constexpr int entryFormPrice = 2;
constexpr double noDisposalValue = -1.0;

// Blocks ending in the disposal column count as ending at the amount.
int value_end(int last) { return last > columnAmount ? columnAmount : last; }

// The amount alone, when neither quantity nor price can carry it: an
// amount-only entry keeps the amount with quantity and price 0.
void set_amount_from(InvestmentEntry& e, double amount) {
  if (e.quantity != 0.0) {
    e.unitPrice = amount / e.quantity;
  } else if (e.unitPrice != 0.0) {
    e.quantity = amount / e.unitPrice;
  }
  e.amount = amount;
}

double share_of(double x, double percent) { return x * percent / 100.0; }

}  // namespace

EntryDefaults investment_entry_defaults() {
  EntryDefaults d;
  if (settings.defaultEntryForm == entryFormQuantity) d.quantity = 1.0;
  if (settings.defaultEntryForm == entryFormPrice) d.unitPrice = 1.0;
  return d;
}

void type_into_entry(InvestmentEntry& e, int first, int last, double v) {
  if (first < columnQuantity) first = columnQuantity;
  if (first > columnAmount) return;
  last = value_end(last < first ? first : last);
  if (first == columnQuantity && last == columnQuantity) {
    e.quantity = v;
    e.amount = e.quantity * e.unitPrice;
  } else if (first == columnPrice && last == columnPrice) {
    e.unitPrice = v;
    e.amount = e.quantity * e.unitPrice;
  } else if (first == columnAmount) {
    set_amount_from(e, v);
  } else if (first == columnQuantity && last == columnPrice) {
    e.quantity = v;
    e.unitPrice = v;
    e.amount = v * v;
  } else if (first == columnPrice && last == columnAmount) {
    e.quantity = 1.0;
    e.unitPrice = v;
    e.amount = v;
  } else if (v == 0.0) {  // all three: only clearing has one meaning
    e.quantity = e.unitPrice = e.amount = 0.0;
  }
}

void cut_entry(InvestmentEntry& e, int first, int last, const EntryDefaults& d) {
  if (first < columnQuantity) first = columnQuantity;
  if (first > columnAmount) return;
  last = value_end(last < first ? first : last);
  if (first == columnQuantity && last == columnQuantity) {
    e.quantity = d.quantity;
    e.amount = e.quantity * e.unitPrice;
  } else if (first == columnPrice && last == columnPrice) {
    e.unitPrice = d.unitPrice;
    e.amount = e.quantity * e.unitPrice;
  } else if (first == columnAmount) {
    e.unitPrice = 0.0;
    e.amount = 0.0;
  } else if (first == columnPrice) {
    if (d.unitPrice != 0.0) e.quantity = 0.0;
    e.unitPrice = d.unitPrice;
    e.amount = 0.0;
  } else {
    e.quantity = d.quantity;
    e.unitPrice = d.unitPrice;
    e.amount = 0.0;
  }
}

ShareCells take_entry_share(InvestmentEntry& e, int first, int last, double percent, bool apply) {
  ShareCells out;
  if (first < columnQuantity) first = columnQuantity;
  if (first > columnAmount) return out;
  last = value_end(last < first ? first : last);
  InvestmentEntry v = e;
  const double sq = share_of(e.quantity, percent), sp = share_of(e.unitPrice, percent);
  const double sa = share_of(e.amount, percent);
  auto put = [&out](double x) { out.cells[out.count++] = x; };
  if (first == columnQuantity && last == columnQuantity) {
    put(sq);
    v.quantity -= sq;
    v.amount = v.quantity * v.unitPrice;
  } else if (first == columnPrice && last == columnPrice) {
    put(sp);
    v.unitPrice -= sp;
    v.amount = v.quantity * v.unitPrice;
  } else if (first == columnAmount) {
    put(sa);
    v.amount -= sa;
    v.unitPrice = v.quantity != 0.0 ? v.amount / v.quantity : 0.0;
  } else if (first == columnQuantity && last == columnPrice) {
    put(sq);
    put(e.unitPrice);
    v.quantity -= sq;
    v.amount = v.quantity * v.unitPrice;
  } else if (first == columnPrice) {
    put(sp);
    put(sa);
    v.unitPrice -= sp;
    v.amount -= sa;
  } else {
    put(sq);
    put(e.unitPrice);
    put(sa);
    v.quantity -= sq;
    v.amount -= sa;
  }
  if (apply) e = v;
  return out;
}

void paste_into_entry(InvestmentEntry& e, int first, int last, const PastedValues& in, double percent) {
  auto scaled = [percent](double x) { return x * percent / 100.0; };
  if (first > columnAmount) return;
  last = value_end(last);
  if (last == columnQuantity) {
    if (!in.quantity) return;
    e.quantity = scaled(*in.quantity);
    e.amount = e.quantity * e.unitPrice;
  } else if (first == columnPrice && last == columnPrice) {
    if (!in.unitPrice) return;
    e.unitPrice = scaled(*in.unitPrice);
    e.amount = e.quantity * e.unitPrice;
  } else if (first == columnAmount) {
    if (in.amount) set_amount_from(e, scaled(*in.amount));
  } else if (last == columnPrice) {  // from the quantity (or the heading) to the price
    if (in.quantity) e.quantity = scaled(*in.quantity);
    if (in.unitPrice) e.unitPrice = *in.unitPrice;
    e.amount = e.quantity * e.unitPrice;
  } else if (first == columnPrice) {
    if (!in.unitPrice && !in.amount) return;
    const double p = scaled(in.unitPrice.value_or(0.0)), a = scaled(in.amount.value_or(0.0));
    if (a == 0.0) {
      e.unitPrice = p;
      e.amount = e.quantity != 0.0 ? p * e.quantity : 0.0;
    } else if (p != 0.0) {
      e.unitPrice = p;
      e.amount = a;
      e.quantity = a / p;
    } else {
      e.unitPrice = 0.0;
      set_amount_from(e, a);
    }
  } else {  // quantity (or the heading) to the amount
    if (in.unitPrice) e.unitPrice = *in.unitPrice;
    if (in.amount && e.unitPrice != 0.0) {
      e.amount = scaled(*in.amount);
      e.quantity = e.amount / e.unitPrice;
    } else if (in.amount && (!in.quantity || *in.quantity == 0.0)) {
      // Neither quantity nor price: the amount alone.
      e.quantity = 0.0;
      e.amount = scaled(*in.amount);
    } else if (in.quantity) {
      e.quantity = scaled(*in.quantity);
      e.amount = e.quantity * e.unitPrice;
    } else if (e.unitPrice == 0.0) {
      e.amount = 0.0;
    }
  }
}

bool is_default_investment(const InvestmentData& block, bool leadingRow, const EntryDefaults& d) {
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

// Typing one of rate and life sets the other: the straight-line relation,
// or for the declining balance the double rate while it is not above the
// straight-line rate.
void apply_view_changes(InvestmentEntry& e, double a, double b) {
  auto changed = [](double v, double p) { return v + v * p / 100.0; };
  const bool linked = e.quantity * e.unitPrice == e.amount;
  e.quantity = changed(e.quantity, a);
  e.unitPrice = changed(e.unitPrice, b);
  e.amount = linked ? e.quantity * e.unitPrice : changed(changed(e.amount, a), b);
}
