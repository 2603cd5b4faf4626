#include "engine/tables/tables_70_71.h"

// Stubs until the builders are written.

void write_tables_70_71(int, std::int32_t*, std::int32_t*, int, int) {}

void write_product_tables_70_71(int, std::int32_t*, std::int32_t*, int, int, int) {}
