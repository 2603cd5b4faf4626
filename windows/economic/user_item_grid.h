// What the economic user item's window, its read-only view and its printed
// form share: the rows of the planning periods and the double rule that
// closes the construction phase.
#pragma once

#include <array>
#include <string>

#include "framework/child_texts.h"
#include "windows/common/currency_choice.h"

class EconUserData;
struct InputItem;
struct VgmWidget;

// The grid's one column of values.
inline constexpr int userItemValueColumn = 1;

// What the window and its view begin from: the slot's defaults, with the
// item's stored header and values over them when it has a block.
void load_user_item(EconUserData& work, const InputItem& item, int slot);
// The month and year period `row` starts (row 1: the first period).
std::string user_item_period_label(int row, int slot);
// After a cell was drawn: two lines under each cell of the row of the last
// construction period (none without construction periods).
void draw_user_item_rule(VgmWidget* grid, int slot);
// The last period with a value other than 0 (0: none).
int last_valued_period(const EconUserData& block);
// The value with two decimals in the program's form.
std::string user_item_number(double v);

// The texts of the currency panel the window and its view share: the
// common panel's and the escalation rate's.
template <class Panel>
constexpr auto user_item_currency_texts(int panel) {
  return join_child_texts(currency_column_texts<Panel>(panel),
                          std::array<ChildText, 2>{{{Panel::RateTEd, text_number::escalationLabel, panel},
                                                    {Panel::RateStatic, text_number::percentPerYear, panel}}});
}
