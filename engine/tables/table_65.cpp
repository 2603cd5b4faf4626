#include "engine/tables/table_65.h"

// Stubs until the builders are written.

void write_table_65(int, std::int32_t*, std::int32_t*, int) {}
