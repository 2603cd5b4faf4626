// The charts in the results window: showing a chart node (the chart, its
// value list and the read-out), the value list's cells and its text for the
// clipboard.
#pragma once

#include <string>

struct ResultNode;
struct VgmWidget;

// Installs the chart hooks of the results window and the read-out's fields
// and the menus' view of the chart definitions.
void install_result_charts();
// Commands 51 and 52: chart option 8 or 10 of the window's chart; command
// 54: the chart redraws itself. Both refill the chart of the window.
void set_result_chart_option(VgmWidget* resultsWindow, int option, int value);
void redraw_result_chart(VgmWidget* resultsWindow);
// The 16-bit word at a byte offset of the node's current chart definition.
int chart_option_word(const ResultNode* node, int offset);
// The events of "ValueLBox".
long chart_value_list_event(VgmWidget* list, int event, void* data);
// Every cell of the value list: cells of a row parted by tabs, rows by line
// feeds (edit decimals, the locale's separators).
std::string chart_value_list_text(VgmWidget* window);
