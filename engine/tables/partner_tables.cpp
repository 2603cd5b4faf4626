#include "engine/tables/partner_tables.h"

// Stubs until the builders are written.

void write_partner_tables(int, std::int32_t*, std::int32_t*, int, int) {}
