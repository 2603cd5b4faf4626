#include "engine/indicators/foreign_exchange_table.h"

// Stubs until the builders are written.

void write_table_72(int, std::int32_t*, std::int32_t*, int) {}
