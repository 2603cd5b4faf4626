// Which stored table a result node shows. The results window, its chart,
// its printed page and varnok-tables all go from a node to its table, and
// varnok-tables back from a table to its node, through these.
#pragma once

#include "model/tree/result_node.h"

// The offset that turns the table numbers of a per-product or per-partner
// node into table numbers of the slot's store (0 for every other node).
int table_number_base(const ResultNode* node, int slot);
// The table a variant reads, before any difference.
int shown_table_number(const ResultNode* node, bool perYear, int slot);

// The table node of the slot's results tree that shows table t (its
// per-period variant, or its per-year one when the slot builds yearly
// tables); null when none does or the slot has no results tree.
const ResultNode* table_node_of(int table, int slot);
// The product a node stands for, by its own title or the nearest above it
// that is a product's name: the product's name number, or 0 for none.
int product_name_of(const ResultNode* node);
