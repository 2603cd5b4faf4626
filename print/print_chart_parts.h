// A chart printed on a page (a print form's chart, a result's chart page)
// is laid out for paper: the plot region reaches to 10 from the chart's
// left and right edges, and a chart with a title keeps it 15 above the plot.
#pragma once

struct VgmWidget;

void layout_print_chart(VgmWidget* chart);
