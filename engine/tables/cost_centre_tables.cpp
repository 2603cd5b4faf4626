#include "engine/tables/cost_centre_tables.h"

// Stubs until the builders are written.

void write_cost_centre_table(int, int, int, std::int32_t*, std::int32_t*, int, int, int) {}

void write_cost_centre_year_table(int, std::int32_t*, std::int32_t*, int) {}

void write_item_tree_table(int, int, int, std::int32_t*, std::int32_t*, int, int, InputItem*, int) {}

void write_item_tree_year_table(int, std::int32_t*, std::int32_t*, InputItem*, int) {}
