// The share tree of a derived last product: the quantity derived for the
// product's sales item flows down its sub-items by their percentage shares;
// in every period each item sells its sales share of what is on offer and
// carries the unsold rest into the next period.
#pragma once

#include <cstddef>

class SalesProgrammeData;
struct InputItem;

// Walks `first` and its following siblings with their subtrees under
// `parent`, whose total share is `parentValue`: writes every item's total
// share, its derived and available quantities, and the quantity and amount
// it sells per production period, and marks each item complete or in error.
// Returns 1 when every sibling group walked adds up to exactly 100, else 0;
// a null `first` returns 1. An item of the tree without a programme block
// passes nothing on: its subtree is still walked (with zero quantities) and
// the item and its parent are marked in error.
int recompute_share_tree(InputItem* first, InputItem* parent, double parentValue, int slot);

// The chain of one programme from period `from` to the last of `periods`:
// each later period's carried quantity (the unsold rest of the period
// before plus its own available quantity), and every period's quantity sold
// and amount at its unit price. The calculation and the programme's window
// both run it, so that the window shows to the cent the figures that the
// next calculation leaves: the same sums in another order differ in the
// last bit, and an amount on a half cent then shows a cent apart.
void run_programme_chain(SalesProgrammeData& block, std::size_t from, std::size_t periods);

// Sets the data state of an item below a branch root (level above 1) and
// lets the installed mark hook show it.
void mark_share_node(InputItem* item, int ok, int slot);

// The outline belongs to the windows: they install how a marked item's line
// is shown anew. Without a hook only the data state changes.
using ShareMarkHook = void (*)(InputItem* item, int slot);
void set_share_mark_hook(ShareMarkHook hook);
