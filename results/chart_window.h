// The charts in the results window: showing a chart node (the chart, its
// value list and the read-out), the value list's cells and its text for the
// clipboard.
#pragma once

#include <string>

struct ResultNode;
struct VgmWidget;

// Installs the read-out's fields and the menus' view of the chart switches.
void install_result_charts();
// Shows a chart node in its results window: the chart, filled, and its
// value list sized.
void show_result_chart(ResultNode* node, VgmWidget* window);
// Drops the chart's values when the window leaves the node.
void free_result_chart(ResultNode* node);
// Commands 51 to 54: flips the view switch and shows it on a results
// window's chart (options 8 and 10 and the overlay refill the chart, the
// read-out panel shows or hides). Returns the switch's new value.
int switch_chart_view(VgmWidget* resultsWindow, int command);
// The events of "ValueLBox".
long chart_value_list_event(VgmWidget* list, int event, void* data);
// Every cell of the value list: cells of a row parted by tabs, rows by line
// feeds (edit decimals, the locale's separators).
std::string chart_value_list_text(VgmWidget* window);
