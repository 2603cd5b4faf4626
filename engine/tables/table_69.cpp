#include "engine/tables/table_69.h"

// Stubs until the builders are written.

void write_table_69(int, std::int32_t*, std::int32_t*, int) {}
