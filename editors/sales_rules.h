// The sales editor's defaults and emptiness on one production period of a
// sales item; quantity, unit price and amount follow each other by the
// linked-triple rule (model/data_blocks/linked_triple.h).
#pragma once

#include <vector>

#include "model/data_blocks/sales_data.h"

// The sales rows of an item and what each shows.
enum SalesRow : int { salesQuantity = 1, salesUnitPrice = 2, salesAmount = 3 };

// The defaults a cut puts back, by the sales mode (defaultEntryForm).
double default_quantity(int entryForm);
double default_unit_price(int entryForm);

// Every period holds the sales mode's defaults and no amounts.
bool sales_entries_empty(const std::vector<SalesEntry>& entries, int entryForm);
