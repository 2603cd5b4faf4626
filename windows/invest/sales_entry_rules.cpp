#include "windows/invest/sales_entry_rules.h"

#include "model/settings_record.h"

namespace {

constexpr int quantityColumn = 1;
constexpr int priceColumn = 2;
constexpr int amountColumn = 3;
constexpr int quantityFirst = 1;  // the default-unit choice that starts quantities at 1.0
constexpr int priceFirst = 2;     // ... unit prices at 1.0

bool block_is(int first, int last, int f, int l) { return first == f && last == l; }

}  // namespace

SalesDefaults sales_defaults() {
  SalesDefaults d;
  d.quantity = settings.defaultEntryForm == quantityFirst ? 1.0 : 0.0;
  d.unitPrice = settings.defaultEntryForm == priceFirst ? 1.0 : 0.0;
  return d;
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
    if (v < 0.0) return;
    if (first == 1) e.revenuePercentA = v;
    if (first <= 2 && last >= 2) e.revenuePercentB = v;
    if (last == 3) e.furtherAmount = v;
    return;
  }
  double& q = e.quantity;
  double& p = e.unitPrice;
  double& a = e.amount;
  if (block_is(first, last, 1, 1)) {
    q = v;
    a = q * p;
  } else if (block_is(first, last, 2, 2)) {
    p = v;
    a = q * p;
  } else if (block_is(first, last, 3, 3)) {
    a = v;
    if (q != 0.0) {
      p = v / q;
    } else if (p != 0.0) {
      q = v / p;
    }  // else an amount-only entry: the amount stays, quantity and price 0
  } else if (block_is(first, last, 1, 2)) {
    q = v;
    p = v;
    a = q * p;
  } else if (block_is(first, last, 2, 3)) {
    q = 1.0;
    p = v;
    a = v;
  } else if (block_is(first, last, 1, 3) && v == 0.0) {
    // Three linked values cannot all take one number but 0.
    q = p = a = 0.0;
  }
}

void cut_sales_values(SalesEntry& e, SalesPage page, int first, int last, const SalesDefaults& d) {
  if (page == SalesPage::revenue) {
    for (int c = first; c <= last; ++c) {
      if (double* f = sales_field(e, page, c)) *f = 0.0;
    }
    return;
  }
  double& q = e.quantity;
  double& p = e.unitPrice;
  double& a = e.amount;
  if (block_is(first, last, 1, 1)) {
    q = d.quantity;
    a = q * p;
  } else if (block_is(first, last, 2, 2)) {
    p = d.unitPrice;
    a = q * p;
  } else if (block_is(first, last, 3, 3)) {
    p = 0.0;
    a = 0.0;
  } else if (block_is(first, last, 1, 2) || block_is(first, last, 1, 3)) {
    q = d.quantity;
    p = d.unitPrice;
    a = 0.0;
  } else if (block_is(first, last, 2, 3)) {
    if (d.unitPrice != 0.0) q = 0.0;
    p = d.unitPrice;
    a = 0.0;
  }
}

std::vector<double> share_sales_values(SalesEntry& e, SalesPage page, int first, int last, double percent) {
  auto s = [percent](double x) { return x * percent / 100.0; };
  std::vector<double> out;
  if (page == SalesPage::revenue) {
    for (int c = first; c <= last; ++c) {
      double* f = sales_field(e, page, c);
      if (!f) continue;
      const double part = s(*f);
      out.push_back(part);
      *f -= part;
    }
    return out;
  }
  double& q = e.quantity;
  double& p = e.unitPrice;
  double& a = e.amount;
  const double sq = s(q), sp = s(p), sa = s(a);
  if (block_is(first, last, 1, 1)) {
    out = {sq};
    q -= sq;
    a = q * p;
  } else if (block_is(first, last, 2, 2)) {
    out = {sp};
    p -= sp;
    a = q * p;
  } else if (block_is(first, last, 3, 3)) {
    out = {sa};
    a -= sa;
    p = q != 0.0 ? a / q : 0.0;
  } else if (block_is(first, last, 1, 2)) {
    // A share of the quantity at the same price.
    out = {sq, p};
    q -= sq;
    a = q * p;
  } else if (block_is(first, last, 2, 3)) {
    out = {sp, sa};
    p -= sp;
    a -= sa;
  } else if (block_is(first, last, 1, 3)) {
    out = {sq, p, sa};
    q -= sq;
    a -= sa;
  }
  return out;
}

bool paste_sales_values(SalesEntry& e, SalesPage page, int first, int last,
                        const std::optional<double> (&values)[salesColumns + 1], double percent,
                        const std::function<void(int column)>& notTaken) {
  auto scaled = [percent](double x) { return x * percent / 100.0; };
  bool any = false;
  for (int c = first; c <= last && c <= salesColumns; ++c) any = any || values[c].has_value();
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
  const std::optional<double>& vq = values[quantityColumn];
  const std::optional<double>& vp = values[priceColumn];
  const std::optional<double>& va = values[amountColumn];
  double& q = e.quantity;
  double& p = e.unitPrice;
  double& a = e.amount;
  if (block_is(first, last, 1, 1)) {
    q = scaled(*vq);
    a = q * p;
  } else if (block_is(first, last, 2, 2)) {
    p = scaled(*vp);
    a = q * p;
  } else if (block_is(first, last, 3, 3)) {
    a = scaled(*va);
    if (q != 0.0) {
      p = a / q;
    } else if (p != 0.0) {
      q = a / p;
    }  // else amount-only
  } else if (block_is(first, last, 1, 2)) {
    // The price is a unit's: a share of the quantity keeps it whole.
    if (vq) q = scaled(*vq);
    if (vp) p = *vp;
    a = q * p;
  } else if (block_is(first, last, 2, 3)) {
    const double price = scaled(vp.value_or(0.0));
    const double amount = scaled(va.value_or(0.0));
    if (amount == 0.0) {
      p = price;
      a = price * q;
    } else if (price != 0.0) {
      p = price;
      a = amount;
      q = amount / price;
    } else {
      // Without a quantity the amount stands alone (amount-only).
      p = q != 0.0 ? amount / q : 0.0;
      a = amount;
    }
  } else if (block_is(first, last, 1, 3)) {
    if (vp) p = *vp;
    if (va && p != 0.0) {
      a = scaled(*va);
      q = a / p;
    } else if (vq) {
      q = scaled(*vq);
      a = q * p;
    } else if (p == 0.0) {
      a = 0.0;
    }
  }
  return true;
}

bool is_default_sales_data(const std::vector<SalesEntry>& entries, const SalesDefaults& d) {
  for (const SalesEntry& e : entries) {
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
  if (e.quantity == 0.0 && e.unitPrice == 0.0) return e.amount * (1.0 + a) * (1.0 + b);
  return q * p;
}
