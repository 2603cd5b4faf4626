// The print selection window ("Win1" of "win_pri", window kind 44): the
// project's input or results tree as an indented, collapsible list of what
// can be printed (the available list) beside a working copy of the print
// list (the chosen list). OK replaces the print list and the two print
// options with the working copy; its print button prints it.
#pragma once

#include <vector>

#include "framework/window_context.h"
#include "framework/window_registry.h"

struct PrintListEntry;
struct VgmWidget;

// One row the available list can show.
struct PrintSourceEntry {
  int chosenCount = 0;  // entries of the working copy with this node and variant
  int sourceType = 0;   // 0 input item, 1 result node
  void* node = nullptr;
  int expanded = 0;
  int variant = 0;  // result rows: 0 the table, 1..9 a chart, 10 the comparison chart, 20 derived
  int level = 0;
};

struct PrintSelectionState : PrivateBlock {
  ~PrintSelectionState() override;
  VgmWidget* window = nullptr;
  int slot = 0;
  int source = 0;  // 0 input tree, 1 results tree
  int sourceEnabled[6] = {1, 0, 0, 0, 0, 0};
  std::vector<PrintSourceEntry> entries[2];
  std::vector<int> rows[2];  // visible row r (from 1) shows entries[rows[r - 1]]
  int optionA = 0;
  int optionB = 0;
  int changed = 0;
  int skipFirstChoice = 1;
  PrintListEntry* chosenHead = nullptr;  // the working copy
  PrintListEntry* chosenTail = nullptr;
  int chosenTotal = 0;
  bool committed = false;

  int rowCount() const { return static_cast<int>(rows[source].size()); }
  PrintSourceEntry* entry_at_row(int row);
};

// Command 47: runs the window modally for the window kind that gave the
// command and its slot.
void open_win_pri(WindowKind callerKind, int slot);
// Its module; the calling window's kind is the request's fromKind.
extern const WindowModule printSelectionWindow;

// Insert, add, remove and print enabled as the lists' selections allow.
void update_win_pri_buttons(PrintSelectionState& state);

// The lists (what the available list offers, its branches, the drawing).
void fill_win_pri_lists(PrintSelectionState& state);
// A chart node that can compare the loaded projects: two or more projects
// with valid results have its node.
int has_comparison_chart(const void* resultNode, int slot);
int count_chosen_entries(const PrintSelectionState& state, const void* node, int variant);
// Opens or closes the branch of visible row `row` of the available list.
void toggle_win_pri_branch(PrintSelectionState& state, int row);
// The name of a row of the available list (indentation aside).
std::string win_pri_row_name(const PrintSourceEntry& entry, int slot);
// The widths of the boxes of a chosen entry's path (its ancestors, then the
// entry) within `room` pixels, `dash` between two boxes: the entry keeps its
// whole name where it can, the ancestors share what is left, so a long
// first ancestor cannot hide the entries behind it.
std::vector<int> path_box_widths(const std::vector<int>& natural, int dash, int room);
// The width a chosen entry's path needs in its cell to show every name whole.
int chosen_path_width(const PrintListEntry& entry, int slot);
long draw_available_cell(VgmWidget* list, PrintSelectionState& state);
long draw_chosen_cell(VgmWidget* list, PrintSelectionState& state);
PrintListEntry* chosen_entry_at(const PrintSelectionState& state, int number);
