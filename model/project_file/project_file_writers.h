// The writers of the blocks of a project file: each appends a block with
// its arrays and returns the block's offset (0 = no block), writing every
// array with the count that the reader of that block reads.
#pragma once

#include <cstdint>
#include <vector>

#include "model/project_file/project_file_output.h"

struct InputItem;
struct ProjectData;

// The period table as the file holds it: periodCount + 2 entries, the
// missing ones zero. Also sets the output's counts from it.
std::vector<PeriodEntry> prepare_project_counts(const ProjectData& data, ProjectFileOutput& out);
// The project record with the blocks its offsets name.
std::uint32_t write_project_data(const ProjectData& data, const std::vector<PeriodEntry>& periods,
                                 ProjectFileOutput& out);
// The data block of an input item other than the project record; 0 when the
// item has none in the file (or one of another kind than its kind and key
// call for, which the reader could not read back).
std::uint32_t write_item_block(const InputItem& item, const ProjectData& data, ProjectFileOutput& out);
