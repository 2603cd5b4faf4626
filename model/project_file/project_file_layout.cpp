/*
 * Sizes the arrays of a project file and picks the data block of each item. The counts come from
 * the horizon and the period table by way of a map from periods to accounting years. For an item,
 * its kind and keys give a FileBlock, from which the in-memory type and the use of a cost centre
 * follow. The functions keep no state between calls.
 */
#include "model/project_file/project_file_layout.h"

#include <algorithm>
#include <cstring>

#include "model/tree/input_item.h"

std::vector<int> build_period_year_map(const HorizonHeader& horizon, const std::vector<PeriodEntry>& periods) {
  const std::size_t count = periods.size();
  std::vector<int> years(count, 1);
  // Each step sets the year of the next period, so the loop stops one entry early. With closing
  // month 12 and periods 1 and 2 ending in months 6 and 12, periods 1 and 2 are in year 1 and
  // period 3 in year 2.
  for (std::size_t p = 1; p + 1 < count; ++p) {
    years[p + 1] = years[p] + (periods[p].end.month == horizon.horizonStart.month ? 1 : 0);
  }
  return years;
}

bool count_project_arrays(const HorizonHeader& horizon, const std::vector<PeriodEntry>& periods, char version,
                          ProjectFileCounts* counts) {
  const int p = horizon.periodCount;
  const int c = horizon.constructionPeriods;
  const int q = horizon.productionPeriods;
  // Refusing here, before anything is stored, leaves the caller's counts unchanged. With no
  // negative count, it also keeps the index c + 1 used below within the P + 2 entries.
  if (c + q > p || periods.size() != static_cast<std::size_t>(p) + 2) return false;
  const std::vector<int> years = build_period_year_map(horizon, periods);
  counts->periods = p;
  counts->production = q;
  counts->years = horizon.yearCount;
  // A year count below the year of the first production period leaves
  // nothing to read, never a negative count.
  counts->productionYears = std::max(0, horizon.yearCount - years[static_cast<std::size_t>(c) + 1] + 1);
  // With 12 years and production starting in year 3, there are 10 production years, hence 11 share
  // years from version '2' on and 10 before it.
  counts->shareYears = version >= '2' ? counts->productionYears + 1 : counts->productionYears;
  return true;
}

FileBlock file_block_of(const InputItem& item, const ProjectData& data) {
  switch (item.kind) {
    case kindIdentification: return FileBlock::project;
    case kindCostCentres: return FileBlock::costCentre;
    case kindInvestment: return FileBlock::investment;
    case kindProductionCosts: return FileBlock::cost;
    case kindSales:
      // Only the product whose key equals the product count can be the derived one, so this choice
      // depends on the project record as well as on the item.
      return data.image.lastProductDerived == 1 && item.key[0] == data.image.productCount ? FileBlock::salesProgramme
                                                                                          : FileBlock::sales;
    case kindFinancing:
    case kindPartnerFinancing: return item.key[0] == 2 || item.key[0] == 3 ? FileBlock::loan : FileBlock::financing;
    case kindTaxes:
      if (item.key[0] == 1) return FileBlock::tax;
      if (item.key[0] == 2 || item.key[0] == 3) return FileBlock::yearPair;
      return FileBlock::none;
    case kindEconomic: return item.key[0] == 5 && item.key[1] < 5 ? FileBlock::econUser : FileBlock::none;
    default: return FileBlock::none;
  }
}

// When the result is false, type is left as the caller set it.
bool block_data_type(FileBlock block, ItemDataType* type) {
  switch (block) {
    case FileBlock::costCentre: *type = ItemDataType::CostCentre; return true;
    case FileBlock::investment: *type = ItemDataType::Investment; return true;
    case FileBlock::cost: *type = ItemDataType::Cost; return true;
    case FileBlock::sales: *type = ItemDataType::Sales; return true;
    case FileBlock::salesProgramme: *type = ItemDataType::SalesProgramme; return true;
    case FileBlock::loan: *type = ItemDataType::Loan; return true;
    case FileBlock::financing: *type = ItemDataType::Financing; return true;
    case FileBlock::tax: *type = ItemDataType::Tax; return true;
    case FileBlock::yearPair: *type = ItemDataType::YearPair; return true;
    case FileBlock::econUser: *type = ItemDataType::EconUser; return true;
    case FileBlock::none:
    case FileBlock::project: return false;
  }
  return false;
}

bool block_names_cost_centre(FileBlock block, const InputItem& item) {
  // A year pair counts only under key 3; the one under key 2 has the same block type but names no
  // cost centre, which is why the item is needed too.
  return block == FileBlock::investment || block == FileBlock::cost || block == FileBlock::loan ||
         (block == FileBlock::yearPair && item.key[0] == 3);
}

// The fields lie scattered through the record, so each is cleared on its own and the fields
// between them keep their values.
void clear_project_runtime_fields(ProjectDataImage& r) {
  std::memset(r.itemRoots16to20, 0, sizeof r.itemRoots16to20);
  std::memset(r.itemRoots1to5, 0, sizeof r.itemRoots1to5);
  r.reserved390 = 0;
  std::memset(r.itemRoots6to11, 0, sizeof r.itemRoots6to11);
  r.inputRoot = 0;
  r.templateRoot = 0;
  std::memset(r.itemRoots12to15, 0, sizeof r.itemRoots12to15);
  std::memset(r.itemRoots21to27, 0, sizeof r.itemRoots21to27);
  r.resultRoot = 0;
  r.resultTemplateRoot = 0;
  std::memset(r.resultGroupNodes, 0, sizeof r.resultGroupNodes);
  std::memset(r.groupWindow, 0, sizeof r.groupWindow);
  std::memset(r.reserved546, 0, sizeof r.reserved546);
  r.economicArrays = 0;
  r.printListHead = 0;
  r.printListTail = 0;
  r.sensListHead = 0;
  r.sensListTail = 0;
}
