// The events of a results window's chart (layout kind "Chart", child 0 of
// "GraphicPanel"): the read-out while a button is held, the edit context of
// the chart, refilling on request; and copying the chart as a picture.
#pragma once

#include "results/chart_readout.h"

struct VgmWidget;

// Where the results window shows the read-out's texts (its panel's fields
// 0 and 1); null: nowhere.
using ChartReadoutHook = void (*)(VgmWidget* window, const ChartReadoutTexts& texts);
void set_chart_readout_hook(ChartReadoutHook hook);
// What the results window does once the chart was refilled on request (a
// dialog changed it): its value list takes the chart's new size and
// headings; null: nothing.
using ChartRefilledHook = void (*)(VgmWidget* window, ResultNode* node);
void set_chart_refilled_hook(ChartRefilledHook hook);

// The chart's callback. The chart's window context names the node (its
// object) and the slot.
long result_chart_event(VgmWidget* chart, int event, void* data);

// Copy while the chart holds the edit context (field kind 3): the chart as
// drawn goes to the clipboard as a picture of its size.
void copy_result_chart(VgmWidget* chart);
// Refills the chart of a node for the variant it shows, across projects
// when the node draws them; then sizes the chart to its area.
void refill_result_chart(VgmWidget* chart, ResultNode* node, int slot);
// Sizes the chart to its scrolling area (after the area changed its size).
void fit_result_chart(VgmWidget* chart, ResultNode* node);
