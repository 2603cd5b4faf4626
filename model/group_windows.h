#pragma once
// The slot's group windows (`ProjectData::groupWindow`): one table editor or
// overview grid per item group, named by its entry 1..9. A window request
// and a table editor's member carry the entry; the record is found here,
// so no caller counts from 0 or from 1 itself.
#include <cstddef>
#include <memory>

#include "model/project_data.h"

enum GroupWindowEntry : int {
  groupCostCentres = 1,        // kind 5
  groupInvestment = 2,         // kind 9
  groupProductionCosts = 3,    // kind 10
  groupSales = 4,              // kind 11
  groupEquity = 5,             // kind 13, key 1: equity and subsidies
  groupLoans = 6,              // kind 13, keys 2 and 3
  groupEconomicOutputs = 7,    // kind 17, key 2: the overview grid
  groupEconomicInputs = 8,     // kind 17, key 3: the overview grid
  groupEconomicUserItems = 9,  // kind 17, key 5
};

// Every entry that is a table editor (the other two are the overview grids).
inline constexpr GroupWindowEntry tableEditorEntries[] = {
    groupCostCentres, groupInvestment, groupProductionCosts,  groupSales,
    groupEquity,      groupLoans,      groupEconomicUserItems};

inline bool is_group_window_entry(int entry) { return entry >= 1 && entry <= groupWindowCount; }

inline std::unique_ptr<GroupWindowRecord>& group_window(ProjectData& data, GroupWindowEntry entry) {
  return data.groupWindow[static_cast<std::size_t>(entry - 1)];
}

inline const std::unique_ptr<GroupWindowRecord>& group_window(const ProjectData& data, GroupWindowEntry entry) {
  return data.groupWindow[static_cast<std::size_t>(entry - 1)];
}

inline bool group_window_open(const ProjectData& data, GroupWindowEntry entry) {
  const auto& record = group_window(data, entry);
  return record && record->window;
}
