/*
 * Tells whether a sales item's periods still hold only the defaults of its sales mode.
 */
#include "editors/sales_rules.h"

#include "model/data_blocks/linked_triple.h"

double default_quantity(int entryForm) { return entry_form_defaults(entryForm).quantity; }
double default_unit_price(int entryForm) { return entry_form_defaults(entryForm).price; }

// An empty list counts as empty; the comparison is exact, without a rounding tolerance.
bool sales_entries_empty(const std::vector<SalesEntry>& entries, int entryForm) {
  const double q = default_quantity(entryForm), u = default_unit_price(entryForm);
  for (const SalesEntry& e : entries) {
    if (e.quantity != q || e.unitPrice != u || e.amount != 0.0 || e.furtherAmount != 0.0) return false;
  }
  return true;
}
