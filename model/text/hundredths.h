// Reals kept as signed 16-bit counts of hundredths (percentages with two
// decimals, such as the capitalised share of a loan).
#pragma once

#include <cstdint>

// n / 100 as a real: -150 gives -1.5.
double hundredths_to_double(std::int16_t n);
// x x 100 truncated towards zero, taken from the decimal digits that stand
// for x (so 0.29 gives 29, 12.349 gives 1234, -0.5 gives -50). Values beyond
// the 16-bit range are held at its ends; a value that is not a number gives 0.
std::int16_t double_to_hundredths(double x);
