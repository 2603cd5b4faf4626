#include "engine/tables/table_88.h"

// Stubs until the builders are written.

void write_product_tables_88(int, int, int, std::int32_t*, std::int32_t*, int) {}

void write_table_88(int, std::int32_t*, std::int32_t*, int) {}
