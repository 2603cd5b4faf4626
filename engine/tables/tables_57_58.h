// Tables 57 and 58: the cash flow of the investment itself, without its
// financing (title text 414), with its net present value, internal and
// modified internal rate of return, paybacks and the ratio of the net
// present value to the present value of the investment. Table 57 per
// planning period, 58 per accounting year; rows of table 51 or 54 are
// copied and share their values.
#pragma once

#include <cstdint>

// Writes table 57 or 58; may raise warnings 1, 2 and 3.
void write_tables_57_58(int table, std::int32_t* nodeCounter, std::int32_t* rowCounter, int yearly, int slot);
