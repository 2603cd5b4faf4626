#include "engine/tables/tables_51_56.h"

// Stubs until the builders are written.

void write_tables_51_56(int, std::int32_t*, std::int32_t*, int, int, int) {}
