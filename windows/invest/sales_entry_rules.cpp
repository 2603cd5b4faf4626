/*
 * Applies typed, cut, shared and pasted values to one sales entry, according to the page shown.
 * The revenue page writes its fields one by one, while the quantity page turns the entry into a
 * linked triple, lets the triple rules work out the dependent values and puts the result back.
 * Percentages come in as whole percents and are divided by 100 here. On the quantity page a block
 * reaching outside columns 1 to 3 changes nothing.
 */
#include "windows/invest/sales_entry_rules.h"

#include "model/data_blocks/linked_triple.h"
#include "model/settings_record.h"

namespace {

constexpr int quantityColumn = 1;
constexpr int priceColumn = 2;
constexpr int amountColumn = 3;

// Columns 1..3 are the linked quantity, price and amount.
TripleSpan span_of(int first, int last) { return {first - quantityColumn, last - quantityColumn}; }

// Blocks are within columns 1..3 on the quantity page.
bool on_triple(int first, int last) { return first >= quantityColumn && first <= last && last <= amountColumn; }

}  // namespace

SalesDefaults sales_defaults() {
  const TripleDefaults t = entry_form_defaults(settings.defaultEntryForm);
  return {t.quantity, t.price};
}

double* sales_field(SalesEntry& e, SalesPage page, int column) {
  const bool amounts = page == SalesPage::amounts;
  switch (column) {
    case quantityColumn: return amounts ? &e.quantity : &e.revenuePercentA;
    case priceColumn: return amounts ? &e.unitPrice : &e.revenuePercentB;
    case amountColumn: return amounts ? &e.amount : &e.furtherAmount;
    default: return nullptr;
  }
}

void type_sales_value(SalesEntry& e, SalesPage page, int first, int last, double v) {
  if (page == SalesPage::revenue) {
    // A negative value is dropped without a word here, so a caller that wants to tell the user
    // must check it beforehand.
    if (v < 0.0) return;
    // The three tests pick the columns the block covers: a block 2 to 3 fails the first and passes
    // the other two, so both cells get the same value.
    if (first == 1) e.revenuePercentA = v;
    if (first <= 2 && last >= 2) e.revenuePercentB = v;
    if (last == 3) e.furtherAmount = v;
    return;
  }
  if (on_triple(first, last)) put_triple(e, type_over(triple_of(e), span_of(first, last), v, AllThreeTyped::zeroOnly));
}

void cut_sales_values(SalesEntry& e, SalesPage page, int first, int last, const SalesDefaults& d) {
  if (page == SalesPage::revenue) {
    for (int c = first; c <= last; ++c) {
      if (double* f = sales_field(e, page, c)) *f = 0.0;
    }
    return;
  }
  if (on_triple(first, last)) put_triple(e, cut_over(triple_of(e), span_of(first, last), {d.quantity, d.unitPrice}));
}

std::vector<double> share_sales_values(SalesEntry& e, SalesPage page, int first, int last, double percent) {
  auto s = [percent](double x) { return x * percent / 100.0; };
  std::vector<double> out;
  if (page == SalesPage::revenue) {
    for (int c = first; c <= last; ++c) {
      double* f = sales_field(e, page, c);
      if (!f) continue;
      // The part handed out and the rest kept add up to the old value: 30 percent of 120 returns
      // 36 and leaves 84.
      const double part = s(*f);
      out.push_back(part);
      *f -= part;
    }
    return out;
  }
  if (!on_triple(first, last)) return out;
  const TripleShare share = share_over(triple_of(e), span_of(first, last), percent / 100.0);
  put_triple(e, share.rest);
  return share.cells;
}

bool paste_sales_values(SalesEntry& e, SalesPage page, int first, int last,
                        const std::optional<double> (&values)[salesColumns + 1], double percent,
                        const std::function<void(int column)>& notTaken) {
  auto scaled = [percent](double x) { return x * percent / 100.0; };
  bool any = false;
  for (int c = first; c <= last && c <= salesColumns; ++c) any = any || values[c].has_value();
  // False means that no column of the block had a value; a value that is refused further down
  // still gives true.
  if (!any) return false;
  if (page == SalesPage::revenue) {
    for (int c = first; c <= last && c <= salesColumns; ++c) {
      if (!values[c]) continue;
      const double x = scaled(*values[c]);
      if (x >= 0.0) {
        *sales_field(e, page, c) = x;
      } else if (notTaken) {
        notTaken(c);
      }
    }
    return true;
  }
  if (on_triple(first, last)) {
    const PastedTriple in{values[quantityColumn], values[priceColumn], values[amountColumn]};
    put_triple(e, paste_over(triple_of(e), span_of(first, last), in, percent / 100.0));
  }
  return true;
}

bool is_default_sales_data(const std::vector<SalesEntry>& entries, const SalesDefaults& d) {
  for (const SalesEntry& e : entries) {
    // The comparison is exact, with no tolerance, and an empty list counts as default.
    if (e.quantity != d.quantity || e.unitPrice != d.unitPrice || e.amount != 0.0 || e.furtherAmount != 0.0) {
      return false;
    }
  }
  return true;
}

double changed_sales_value(const SalesEntry& e, double changeA, double changeB, int column) {
  const double a = changeA / 100.0, b = changeB / 100.0;
  const double q = e.quantity + e.quantity * a;
  const double p = e.unitPrice + e.unitPrice * b;
  if (column == quantityColumn) return q;
  if (column == priceColumn) return p;
  // With quantity and price both 0 the product would lose the amount, so both changes act on it
  // directly: 1000 at +10 and +20 percent gives 1000 x 1.1 x 1.2 = 1320.
  if (e.quantity == 0.0 && e.unitPrice == 0.0) return e.amount * (1.0 + a) * (1.0 + b);
  return q * p;
}
