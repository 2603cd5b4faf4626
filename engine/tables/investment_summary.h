// The investment summary tables 59 to 64.
// Not built yet: the calculation driver calls these in its order; until
// they are written they compute and write nothing.
#pragma once

#include <cstdint>

// Writes one of tables 59 to 64.
void write_investment_summary(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int column,
                              int slot);
