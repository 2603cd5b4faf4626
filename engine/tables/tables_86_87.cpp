#include "engine/tables/tables_86_87.h"

// Stubs until the builders are written.

void write_table_86(int, std::int32_t*, std::int32_t*, int) {}

void write_table_87(int, std::int32_t*, std::int32_t*, int) {}
