// A number as an input window's field shows it: `decimals` places in the
// program's separators, cut to the field's length.
#pragma once

#include <string>

struct VgmWidget;

// What a cell or a field shows where no value applies (a cell that takes
// none, a rate the depreciation method has none of).
inline constexpr const char* noValueText = "---";

// The text; without a field it is not cut.
std::string field_number_text(double v, int decimals, const VgmWidget* field = nullptr);
// The field shows the number (keeps a selection).
void show_field_number(VgmWidget* field, double v, int decimals);
