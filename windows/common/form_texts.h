// The texts of the printed forms of the input items, in the report
// language: a label with its colon, a text without one, numbers in the
// program's separators, rates per year, and the value lines of a form (a
// label and its text). A line without content closes up: the lines below
// it move up by one form line each.
#pragma once

#include <string>

struct InputItem;
struct ItemDataHeader;
struct VgmWidget;

// Text n with its colon (a label) or without one.
std::string form_label(int n);
std::string form_text(int n);
// A number with `decimals` places in the program's separators; a
// percentage with two.
std::string form_number(double v, int decimals = 2);
std::string form_percent(double v);
// An escalation rate: the percentage and "per year", in the reading order.
std::string form_rate_per_year(double rate);
// The item's name; empty for none.
std::string form_item_name(const InputItem* item, int slot);
// The name of the slot's currency `currency`; empty when there is none.
std::string form_currency_name(int currency, int slot);
// The header's currency column, local or foreign.
std::string form_currency_column(const ItemDataHeader& header);
// A value line of a form: its label and its text.
void set_form_value(VgmWidget* field, const std::string& label, const std::string& value);
// Moves the widget up by `lines` form lines (none for 0 or fewer).
void move_form_line_up(VgmWidget* widget, int lines);
// Moves the children first to last of the panel up by `lines` form lines.
void move_form_lines_up(VgmWidget* panel, int first, int last, int lines);
