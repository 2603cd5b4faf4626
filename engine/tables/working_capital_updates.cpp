#include "engine/tables/working_capital_updates.h"

// Stubs until the builders are written.

void update_working_capital_table(int, std::int32_t*, int) {}
