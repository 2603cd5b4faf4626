/*
 * Fills two combos so that each offers the entries that keep the range in order against the other
 * end, and asks a node's chart to refill by sending it an event.
 */
#include "results/chart_dialog_parts.h"

#include "framework/comparison_columns.h"
#include "model/tree/graph_cache.h"
#include "model/tree/result_node.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

void fill_range_pair(VgmWidget* from, VgmWidget* to, const std::vector<std::string>& fromList,
                     const std::vector<std::string>& toList, int first, int last, bool strict) {
  Tkit_ComboClear(from);
  Tkit_ComboClear(to);
  for (int i = 0; i < static_cast<int>(fromList.size()); ++i) {
    if (strict ? i < last : i <= last) Tkit_ComboAddItem(from, fromList[static_cast<std::size_t>(i)].c_str(), i);
  }
  for (int i = 0; i < static_cast<int>(toList.size()); ++i) {
    if (strict ? i > first : i >= first) Tkit_ComboAddItem(to, toList[static_cast<std::size_t>(i)].c_str(), i);
  }
  Tkit_ComboSelect(from, first < Tkit_ComboCount(from) ? first : -1);
  // The "to" items start at first, or at first + 1 when strict, so the position is last less that
  // start: first 2 and last 5 give 3, or 2 when strict.
  const int at = last - first - (strict ? 1 : 0);
  Tkit_ComboSelect(to, at >= 0 && at < Tkit_ComboCount(to) ? at : -1);
}

int chosen_range_entry(VgmWidget* combo) { return static_cast<int>(Tkit_ComboItemValue(combo, Tkit_ComboSelected(combo))); }

void refill_node_chart(ResultNode* node) {
  if (!node || !node->chartWidget) return;
  const CachedGraph* g = cached_graph(node, shown_variant(node));
  // result_chart_event deletes this record, so it must come from new and not be touched after
  // sending.
  auto* record = new ChartRefreshRecord{g ? g->definition.graphCode : 0, shown_variant(node)};
  Res_SendEventData(static_cast<VgmWidget*>(node->chartWidget), Ev_RedrawResults, record);
}
