/*
 * Changes one production period of a sales programme and keeps the later periods in step. Every
 * edit of a share stores it and then runs the chain from that period to the end, while prices and
 * amounts stay within their own period. Entries and shares are read by the same period index, so
 * the edits first check it against the shorter array.
 */
#include "windows/invest/programme_rules.h"

#include <algorithm>

#include "engine/items/share_tree.h"
#include "model/data_blocks/linked_triple.h"

namespace {

constexpr double whole = 100.0;

bool takes_share(double v) { return v >= 0.0 && v <= whole; }

// An amount is the price of what is sold: where nothing is sold it takes
// nothing, and the price stays for a later share that sells.
bool set_amount(SalesEntry& e, double amount) {
  if (e.quantity == 0.0) return false;
  put_triple(e, with_amount(triple_of(e), amount));
  return true;
}

void set_price(SalesEntry& e, double price) { put_triple(e, with_price(triple_of(e), price)); }

// The share has to be stored first, since the chain works from it. With 100 available, a share of
// 60 sells 60 and carries 40 into the next period.
void set_share(SalesProgrammeData& b, std::size_t period, double share) {
  b.shareEntries[period].share = share;
  recompute_programme_from(b, period);
}

}  // namespace

std::size_t programme_periods(const SalesProgrammeData& b) { return std::min(b.entries.size(), b.shareEntries.size()); }

bool programme_period_sells(const SalesProgrammeData& b, std::size_t period) {
  return period < programme_periods(b) && b.entries[period].quantity != 0.0;
}

// The pointer leads straight into the block, so a share written through it moves no quantities
// until recompute_programme_from runs for that period.
double* programme_field(SalesProgrammeData& b, std::size_t period, int column) {
  if (period >= programme_periods(b)) return nullptr;
  SalesEntry& e = b.entries[period];
  ShareEntry& s = b.shareEntries[period];
  switch (column) {
    case programmeAvailable: return &s.carried;
    case programmeShare: return &s.share;
    case programmeSold: return &e.quantity;
    case programmePrice: return &e.unitPrice;
    case programmeAmount: return &e.amount;
    default: return nullptr;
  }
}

void recompute_programme_from(SalesProgrammeData& b, std::size_t period) {
  run_programme_chain(b, period, programme_periods(b));
}

bool type_programme_value(SalesProgrammeData& b, std::size_t period, int column, double v) {
  if (period >= programme_periods(b)) return false;
  SalesEntry& e = b.entries[period];
  switch (column) {
    case programmeShare:
      if (!takes_share(v)) return false;
      set_share(b, period, v);
      return true;
    case programmePrice:
      if (v < 0.0) return false;
      set_price(e, v);
      return true;
    case programmeAmount:
      if (v < 0.0) return false;
      return set_amount(e, v);
    default: return false;
  }
}

void cut_programme_values(SalesProgrammeData& b, std::size_t period, int first, int last) {
  if (period >= programme_periods(b)) return;
  for (int column = std::max(first, static_cast<int>(programmeShare)); column <= std::min(last, programmeColumns);
       ++column) {
    // The share goes first and brings the sold quantity to 0, so in a cut of columns 2..5 it is
    // the price column that clears price and amount.
    if (column == programmeShare) set_share(b, period, 0.0);
    // An amount where nothing is sold is no figure of its own: its cut
    // leaves the price.
    if (column == programmePrice || (column == programmeAmount && programme_period_sells(b, period))) {
      // Both are cleared even when only one is cut: the other left standing would no longer fit
      // quantity x price.
      b.entries[period].unitPrice = 0.0;
      b.entries[period].amount = 0.0;
    }
  }
}

std::vector<double> share_programme_values(SalesProgrammeData& b, std::size_t period, int first, int last,
                                           double percent) {
  first = std::max(first, static_cast<int>(programmeAvailable));
  last = std::min(last, programmeColumns);
  // Slots that nothing is put into stay 0: the available quantity, and the sold quantity when the
  // block begins there.
  std::vector<double> out(static_cast<std::size_t>(std::max(last - first + 1, 0)), 0.0);
  if (period >= programme_periods(b) || out.empty()) return out;
  auto put = [&](int column, double v) {
    if (column >= first && column <= last) out[static_cast<std::size_t>(column - first)] = v;
  };
  SalesEntry& e = b.entries[period];
  ShareEntry& s = b.shareEntries[period];
  const int from = first == programmeAvailable ? static_cast<int>(programmeShare) : first;
  if (from > last) return out;
  switch (from) {
    case programmeShare: {
      // At 50 percent, a share of 40 of 200 available at price 3 gives share 20, sold 40 and
      // amount 120, and the period keeps a share of 20. The price is copied whole because the
      // quantity already carries the split.
      const double part = s.share * percent / whole;
      const double sold = part / whole * s.carried;
      put(programmeShare, part);
      put(programmeSold, sold);
      put(programmePrice, e.unitPrice);
      put(programmeAmount, sold * e.unitPrice);
      set_share(b, period, s.share - part);
      break;
    }
    case programmeSold:
    case programmePrice:
      if (last >= programmePrice) {
        const double part = e.unitPrice * percent / whole;
        put(programmePrice, part);
        put(programmeAmount, part * e.quantity);
        set_price(e, e.unitPrice - part);
      }
      break;
    case programmeAmount: {
      if (!programme_period_sells(b, period)) break;
      const double part = e.amount * percent / whole;
      put(programmeAmount, part);
      set_amount(e, e.amount - part);
      break;
    }
    default: break;
  }
  return out;
}

void paste_programme_values(SalesProgrammeData& b, std::size_t period, int first,
                            const std::optional<double> (&values)[programmeColumns + 1], double percent,
                            const std::function<void(int column)>& notTaken) {
  if (period >= programme_periods(b)) return;
  first = std::max(first, static_cast<int>(programmeAvailable));
  auto refuse = [&](int column) {
    if (notTaken) notTaken(column);
  };
  // The share goes before the amount because it settles the sold quantity that the amount's test
  // below looks at. A refused share does not stop the other two, which then meet the old quantity.
  if (values[programmeShare]) {
    const double share = *values[programmeShare] * percent / whole;
    if (takes_share(share))
      set_share(b, period, share);
    else
      refuse(programmeShare);
  }
  if (values[programmePrice]) {
    // A price pasted with its share or quantity is the price itself; only a
    // block of prices and amounts is scaled.
    const double price = first >= programmeSold ? *values[programmePrice] * percent / whole : *values[programmePrice];
    if (price >= 0.0)
      set_price(b.entries[period], price);
    else
      refuse(programmePrice);
  }
  // An amount where nothing is sold goes nowhere, as over a quantity.
  if (values[programmeAmount] && programme_period_sells(b, period)) {
    const double amount = *values[programmeAmount] * percent / whole;
    if (amount >= 0.0)
      set_amount(b.entries[period], amount);
    else
      refuse(programmeAmount);
  }
}
