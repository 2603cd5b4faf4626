#include "engine/tables/table_89.h"

// Stubs until the builders are written.

void write_product_tables_89(int, int, int, std::int32_t*, std::int32_t*, int) {}

void write_table_89(int, std::int32_t*, std::int32_t*, int) {}
