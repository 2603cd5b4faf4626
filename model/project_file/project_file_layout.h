// What the reader and the writer of project files must agree on beyond the
// header: which block an item carries in the file, and how many elements
// each array has. Both sides call these functions, so that a file written
// is read back with the same counts.
#pragma once

#include <vector>

#include "model/data_blocks/item_data.h"
#include "model/dates/packed_date.h"
#include "model/project_data.h"

struct InputItem;

// The counts that size the arrays of one project file, all from the project
// record that precedes them in the file.
struct ProjectFileCounts {
  int periods = 0;          // P: planning periods
  int production = 0;       // Q: production periods
  int years = 0;            // accounting years of the horizon
  int productionYears = 0;  // Z: accounting years from the first production period to the end
  int shareYears = 0;       // W: partner and distribution shares; Z + 1, or Z in versions '0' and '1'

  bool operator==(const ProjectFileCounts&) const = default;
};

// The accounting year (from 1) of planning periods 0 .. P + 1: period 1 is in
// year 1, and every period that ends in the closing month (the month of
// horizonStart) makes the next one begin a new year. periods holds P + 2
// entries.
std::vector<int> build_period_year_map(const HorizonHeader& horizon, const std::vector<PeriodEntry>& periods);

// The counts of a project record and its period table (P + 2 entries).
// False when the record's period counts contradict each other
// (constructionPeriods + productionPeriods above periodCount), which no
// horizon ever gives.
bool count_project_arrays(const HorizonHeader& horizon, const std::vector<PeriodEntry>& periods, char version,
                          ProjectFileCounts* counts);

// The data block an item has in a project file.
enum class FileBlock {
  none,
  project,         // kind 1: the project record
  costCentre,      // kind 5
  investment,      // kind 9
  cost,            // kind 10
  sales,           // kind 11
  salesProgramme,  // kind 11, the derived last product
  loan,            // kinds 13 and 14 with key 2 or 3
  financing,       // kinds 13 and 14 otherwise
  tax,             // kind 15 key 1
  yearPair,        // kind 15 keys 2 and 3
  econUser,        // kind 17 key 5 with a second key byte below 5
};

FileBlock file_block_of(const InputItem& item, const ProjectData& data);
// The in-memory type of the block; false for none and project.
bool block_data_type(FileBlock block, ItemDataType* type);
// True for the blocks whose header names a cost centre by its key path
// (investment, cost, loan, and the yearly table of kind 15 key 3).
bool block_names_cost_centre(FileBlock block, const InputItem& item);

// The fields of the project record that hold runtime pointers in memory:
// 0 in a file, and whatever a file has there means nothing.
void clear_project_runtime_fields(ProjectDataImage& image);
