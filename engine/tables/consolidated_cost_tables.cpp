#include "engine/tables/consolidated_cost_tables.h"

// Stubs until the builders are written.

void write_consolidated_cost_table(int, std::int32_t*, std::int32_t*, int, int) {}

void write_allocated_cost_table(int, int, int, std::int32_t*, std::int32_t*, int) {}
