// The row headings of the tax group's grids: a row per production year.
#pragma once

#include <string>

// The start of production year `row` (from 1): the first day after the end
// of the year before it, as month and year.
std::string production_year_label(int row, int slot);
