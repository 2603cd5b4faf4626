#include "engine/tables/finance_tables.h"

// Stubs until the builders are written.

void write_finance_tables(int, int, int, std::int32_t*, std::int32_t*, int) {}
