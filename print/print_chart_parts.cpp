/*
 * Insets a chart's plot by 10 on its sides, with 15 at the top if it has a title; null is ignored.
 */
#include "print/print_chart_parts.h"

#include "toolkit/gui/tkit_chart.h"

namespace {

constexpr int plotInset = 10;
constexpr int titleRoom = 15;

}  // namespace

void layout_print_chart(VgmWidget* chart) {
  if (!chart) return;
  const int top = Tkit_ChartTitle(chart).empty() ? plotInset : titleRoom;
  Tkit_ChartSetPaperLayout(chart, plotInset, top, plotInset, plotInset);
}
