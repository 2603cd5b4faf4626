// The charts in the results window: showing a chart node (the chart, its
// value list and the read-out), the value list's cells and its text for the
// clipboard.
#pragma once

#include <string>

struct ResultNode;
struct VgmWidget;

// Installs the chart hooks of the results window and the read-out's fields.
void install_result_charts();
// The events of "ValueLBox".
long chart_value_list_event(VgmWidget* list, int event, void* data);
// Every cell of the value list: cells of a row parted by tabs, rows by line
// feeds (edit decimals, the locale's separators).
std::string chart_value_list_text(VgmWidget* window);
