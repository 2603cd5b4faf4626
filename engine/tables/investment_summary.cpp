#include "engine/tables/investment_summary.h"

// Stubs until the builders are written.

void write_investment_summary(int, std::int32_t*, std::int32_t*, int, int, int) {}
