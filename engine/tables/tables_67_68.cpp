#include "engine/tables/tables_67_68.h"

// Stubs until the builders are written.

void write_tables_67_68(int, std::int32_t*, std::int32_t*, int, int) {}
