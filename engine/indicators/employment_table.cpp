#include "engine/indicators/employment_table.h"

// Stubs until the builders are written.

void write_table_74(int, std::int32_t*, std::int32_t*, int) {}
