// The sales editor's rules on one production period of a sales item:
// quantity, unit price and amount are kept consistent (amount = quantity x
// unit price) whichever of them is typed, pasted, cut or split off.
#pragma once

#include <optional>

#include "model/data_blocks/sales_data.h"

// The sales rows of an item and what each shows.
enum SalesRow : int { salesQuantity = 1, salesUnitPrice = 2, salesAmount = 3 };

// A typed value v into the period: the first taken row of the item and
// whether its rows below are taken too. Returns the rows the rule covered.
int apply_sales_value(SalesEntry& e, int row, bool priceTaken, bool amountTaken, double v);

// The defaults a cut puts back, by the sales mode (defaultEntryForm).
double default_quantity(int entryForm);
double default_unit_price(int entryForm);
// A cut of one cell of the first period page.
void cut_sales_cell(SalesEntry& e, int row, int entryForm);

// A share s (0 < s < 1) split off one cell of the first period page; the
// clipboard's number. splitAbove: a row of the same item above this one is
// in the block (its share already went).
double split_sales_cell(SalesEntry& e, int row, double share, bool splitAbove);

// A paste of one item's rows of the first period page: the block's first
// and last row of the item and the numbers read (missing: none), scaled by
// factor where the rules say so.
void paste_sales_rows(SalesEntry& e, int firstRow, int lastRow, std::optional<double> q, std::optional<double> u,
                      std::optional<double> a, double factor);

// Every period holds the sales mode's defaults and no amounts.
bool sales_entries_empty(const std::vector<SalesEntry>& entries, int entryForm);
