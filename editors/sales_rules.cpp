#include "editors/sales_rules.h"

namespace {

constexpr int quantityForm = 1;
constexpr int unitPriceForm = 2;

}  // namespace

int apply_sales_value(SalesEntry& e, int row, bool priceTaken, bool amountTaken, double v) {
  switch (row) {
    case salesQuantity:
      if (!priceTaken) {
        e.quantity = v;
      } else if (!amountTaken) {
        e.quantity = v;
        e.unitPrice = v;
      } else {
        // One value for all three rows is consistent only as 0 or 1.
        if (v == 0.0 || v == 1.0) {
          e.quantity = v;
          e.unitPrice = v;
          e.amount = v;
        }
        return 3;
      }
      e.amount = e.quantity * e.unitPrice;
      return 3;
    case salesUnitPrice:
      if (amountTaken) {
        e.quantity = 1.0;
        e.unitPrice = v;
        e.amount = v;
      } else {
        e.unitPrice = v;
        e.amount = e.quantity * e.unitPrice;
      }
      return 2;
    case salesAmount:
      e.amount = v;
      if (e.quantity != 0.0)
        e.unitPrice = v / e.quantity;
      else if (e.unitPrice != 0.0)
        e.quantity = v / e.unitPrice;
      // Neither given: an amount-only entry keeps its amount.
      return 1;
    default: return 1;
  }
}

double default_quantity(int entryForm) { return entryForm == quantityForm ? 1.0 : 0.0; }
double default_unit_price(int entryForm) { return entryForm == unitPriceForm ? 1.0 : 0.0; }

void cut_sales_cell(SalesEntry& e, int row, int entryForm) {
  switch (row) {
    case salesQuantity:
      e.quantity = default_quantity(entryForm);
      e.amount = e.quantity * e.unitPrice;
      break;
    case salesUnitPrice:
      e.unitPrice = default_unit_price(entryForm);
      e.amount = e.quantity * e.unitPrice;
      break;
    case salesAmount:
      e.amount = 0.0;
      e.unitPrice = 0.0;
      break;
    default: break;
  }
}

double split_sales_cell(SalesEntry& e, int row, double share, bool splitAbove) {
  switch (row) {
    case salesQuantity: {
      const double part = share * e.quantity;
      e.quantity -= part;
      e.amount = e.quantity * e.unitPrice;
      return part;
    }
    case salesUnitPrice: {
      if (splitAbove) return e.unitPrice;
      const double part = share * e.unitPrice;
      e.unitPrice -= part;
      e.amount = e.quantity * e.unitPrice;
      return part;
    }
    case salesAmount: {
      // The amount above was reduced with its row: its split-off share is
      // what the rest stands to as share to (1 - share).
      if (splitAbove) return share < 1.0 ? e.amount * share / (1.0 - share) : 0.0;
      const double part = share * e.amount;
      e.amount -= part;
      if (e.quantity != 0.0) e.unitPrice = e.amount / e.quantity;
      return part;
    }
    default: return 0.0;
  }
}

void paste_sales_rows(SalesEntry& e, int firstRow, int lastRow, std::optional<double> q, std::optional<double> u,
                      std::optional<double> a, double factor) {
  if (firstRow == salesQuantity && lastRow == salesQuantity) {
    if (q) {
      e.quantity = *q * factor;
      e.amount = e.quantity * e.unitPrice;
    }
  } else if (firstRow == salesQuantity && lastRow == salesUnitPrice) {
    if (q) e.quantity = *q * factor;
    if (u) e.unitPrice = *u;
    e.amount = e.quantity * e.unitPrice;
  } else if (firstRow == salesQuantity) {
    if (u) e.unitPrice = *u;
    if (a && e.unitPrice != 0.0) {
      e.amount = *a * factor;
      e.quantity = e.amount / e.unitPrice;
    } else if (q) {
      e.quantity = *q * factor;
      e.amount = e.quantity * e.unitPrice;
    } else if (a) {
      // An amount-only entry: the amount stays without quantity and price.
      e.quantity = 0.0;
      e.amount = *a * factor;
    }
  } else if (firstRow == salesUnitPrice && lastRow == salesUnitPrice) {
    if (u) {
      e.unitPrice = *u * factor;
      e.amount = e.quantity * e.unitPrice;
    }
  } else if (firstRow == salesUnitPrice) {
    if (!u && !a) return;
    e.unitPrice = u.value_or(0.0) * factor;
    e.amount = a.value_or(0.0) * factor;
    if (e.amount != 0.0) {
      if (e.unitPrice != 0.0)
        e.quantity = e.amount / e.unitPrice;
      else if (e.quantity != 0.0)
        e.unitPrice = e.amount / e.quantity;
    } else if (e.quantity != 0.0) {
      e.amount = e.unitPrice * e.quantity;
    } else {
      e.quantity = 0.0;
    }
  } else if (firstRow == salesAmount) {
    if (!a) return;
    e.amount = *a * factor;
    if (e.quantity != 0.0)
      e.unitPrice = e.amount / e.quantity;
    else if (e.unitPrice != 0.0)
      e.quantity = e.amount / e.unitPrice;
  }
}

bool sales_entries_empty(const std::vector<SalesEntry>& entries, int entryForm) {
  const double q = default_quantity(entryForm), u = default_unit_price(entryForm);
  for (const SalesEntry& e : entries) {
    if (e.quantity != q || e.unitPrice != u || e.amount != 0.0 || e.furtherAmount != 0.0) return false;
  }
  return true;
}
