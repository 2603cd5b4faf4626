// What the chart dialogs of module "win_gra" share: a range chosen with a
// pair of combos, and telling a chart node's chart to refill after a stored
// change.
#pragma once

#include <string>
#include <vector>

struct ResultNode;
struct VgmWidget;

// The "from" combo gets the entries of fromList up to the end of the range,
// the "to" combo those of toList from its start (strictly before and after
// for percentages); the items carry their list indices, and first and last
// are selected.
void fill_range_pair(VgmWidget* from, VgmWidget* to, const std::vector<std::string>& fromList,
                     const std::vector<std::string>& toList, int first, int last, bool strict);
// The item value of the combo's chosen item.
int chosen_range_entry(VgmWidget* combo);
// Sends the node's chart the refill event for the variant it shows.
void refill_node_chart(ResultNode* node);
