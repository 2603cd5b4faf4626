// The texts the input listings are made of: numbers in the user's form,
// headings without their colon, the names of items and the labels of
// accounting years, in the output (report) language.
#pragma once

#include <string>

#include "model/dates/packed_date.h"

// "%.2f" in the user's form.
std::string listing_number(double value);
// A rate with two decimals and its percent sign, in front of it in a
// right-to-left report.
std::string listing_percent(double value);
// Text n of the output language (interface language with interface set)
// without its colon.
std::string listing_heading(int n, bool interface = false);
std::string listing_text(int n, bool interface = false);
std::string listing_item_name(int nameNumber, int listKind, int slot, bool interface = false);
// The start of accounting year k (from 1) counted from date start.
std::string listing_year_label(PackedDate start, int k, int slot);
// Blanks before a name in a left-to-right report, after it in a
// right-to-left one.
std::string listing_indented(const std::string& name, int blanks);
bool listing_right_to_left();
