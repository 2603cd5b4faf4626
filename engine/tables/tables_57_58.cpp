#include "engine/tables/tables_57_58.h"

// Stubs until the builders are written.

void write_tables_57_58(int, std::int32_t*, std::int32_t*, int, int) {}
