// The section-5 tables of the cost centres and of the six further item trees.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

struct InputItem;

// Writes a per-period or per-year table of the cost centres (value file 2 or 3).
void write_cost_centre_table(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                             int variantA, int variantB, int slot);
// Writes the year table of the cost centres (value file 5).
void write_cost_centre_year_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int slot);
// Writes a per-period or per-year table of an item tree.
void write_item_tree_table(int table, int yearly, int column, std::int32_t* nodeCounter, std::int32_t* rowCounter,
                           int variantA, int variantB, InputItem* tree, int slot);
// Writes the year table of an item tree (value file 5).
void write_item_tree_year_table(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, InputItem* tree,
                                int slot);
