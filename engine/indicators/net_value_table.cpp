#include "engine/indicators/net_value_table.h"

// Stubs until the builders are written.

void write_table_73(int, std::int32_t*, std::int32_t*, int) {}
