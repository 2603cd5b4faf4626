#include "engine/indicators/economic_indicator_table.h"

// Stubs until the builders are written.

void write_table_90(int, std::int32_t*, std::int32_t*, int, std::int32_t*, int) {}
