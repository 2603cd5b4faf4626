#include "engine/tables/cost_table_updates.h"

// Stubs until the builders are written.

void update_cost_table(int, int, std::int32_t*, int) {}

void update_consolidated_cost_table(int, std::int32_t*, int, int) {}

void update_allocated_cost_table(int, int, int, std::int32_t*, int) {}
