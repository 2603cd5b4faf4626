#include "engine/tables/difference_tables.h"

// Stubs until the builders are written.

void prepare_difference_tables_96_97(int, int, std::int32_t*, std::int32_t*, int, int) {}

void prepare_difference_tables_94_95(int, int, std::int32_t*, std::int32_t*, int, int) {}

void prepare_difference_tables_98_99(int, int, std::int32_t*, std::int32_t*, int, int) {}

void prepare_difference_tables_numbered(int, int, std::int32_t*, std::int32_t*, int, int) {}

void compute_difference_table(int, int, int, int, int, int) {}
