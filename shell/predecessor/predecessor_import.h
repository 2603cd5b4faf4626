// Building a new project from a predecessor file pair.
#pragma once

#include <string>

// Builds a new project in the slot (0..4) from the pair whose head file is
// at path: the template "Q3_IND" filled with the pair's texts, horizon,
// products, currencies, discount rate and items. Returns a PredecessorResult:
// 0 done, 1 a file cannot be opened or the template cannot be loaded, 5 a
// file has the wrong size or the head file is damaged, 6 the path is
// unusable. The slot is untouched unless both files passed their tests and
// the head file its checks; shows no message.
int import_predecessor_project(const char* path, int slot);

// The open dialog's step for a chosen predecessor file: strips every
// trailing 'Z' or 'z', imports the pair into the slot and names the new
// project after the head file ("<name>.Q30" in its folder) as a project
// that was never saved (isNew and modified 1, so that the first save goes
// through Save as). Returns the import's result; on a failure the slot's
// data are freed.
int import_predecessor_file(const std::string& chosenPath, int slot);
