#include "engine/tables/working_capital_tables.h"

// Stubs until the builders are written.

void write_working_capital_table(int, std::int32_t*, std::int32_t*, int, int, int) {}
