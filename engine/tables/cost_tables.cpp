#include "engine/tables/cost_tables.h"

// Stubs until the builders are written.

void write_cost_table(int, int, int, int, std::int32_t*, std::int32_t*, int, int, int) {}
