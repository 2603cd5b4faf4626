// A line of the economic valuations that holds no valuation yet: the fixed
// lines of the outputs, the investment and the production costs, or a group
// whose valuations were all deleted. It has no window of its own, so that
// its icon opens nothing; activating it says how the items of the financial
// branch it stands for get their valuation, where nothing would answer.
#pragma once

struct InputItem;

bool holds_no_valuation_yet(const InputItem* item);
// The notice that says how the branch's items are valued.
void tell_how_items_get_valued(const InputItem* branch, int slot);
