// The products' production rows (row 335 of each product's table, kept in
// the slot for the production-cost windows) and, for a project whose last
// product is derived from the others, that product's available quantities.
#pragma once

#include <cstdint>

struct InputItem;

// Row 335 (production quantity) of product p's table.
inline constexpr std::int32_t productionQuantityRow = 335;

// The last product's available quantity per production period: its opening
// stock in the first period plus, in every period, each other product's
// production times its derivation factor. Written into the first real of
// the share entries of the last product's sales item, whose share tree is
// then recomputed. Product p's table is baseTable + p.
void derive_last_product(int baseTable, int slot);

// Stores row 335 of each product table baseTable + p in the slot's
// productRows[p] (productionPeriods + 4 reals; zeros when missing).
void store_product_rows(int baseTable, int slot);

// The recomputation of a sales share tree (quantities and amounts of the
// items below the derived product's sales item) belongs to the set-up
// windows; they install it here, so the calculation needs no window code.
// Without it the available quantities are written and the tree is left as
// it is.
using ShareTreeRecompute = int (*)(InputItem* item, InputItem* parent, double value, int slot);
void set_share_tree_recompute(ShareTreeRecompute recompute);
// Runs the installed recomputation (0 without one).
int run_share_tree_recompute(InputItem* item, InputItem* parent, double value, int slot);
