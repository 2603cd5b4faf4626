// The sensitivity analysis by percentage changes: the four lists of items
// (investment, production costs, sales, economic user items), their working
// changes, and the apply step that writes the changes into the data. The
// window is in win_sens.
#pragma once

#include <array>
#include <vector>

#include "framework/window_context.h"

struct InputItem;

// One row of a page's list: the item and its working changes (percent).
struct SensitivityEntry {
  InputItem* item = nullptr;
  float changeA = 0.0f;  // quantities
  float changeB = 0.0f;  // unit prices (economic user items: their values)
};

inline constexpr int sensitivityPages = 4;

struct SensitivityState : PrivateBlock {
  // Entry 0 of each page is the branch root and is not listed.
  std::array<std::vector<SensitivityEntry>, sensitivityPages> entries;
  int page = 0;
  int lastRow = 0;
  int inputPressed = 0;
  int applyGuard = 0;
  int slot = 0;

  int entryCount(int p) const { return static_cast<int>(entries[static_cast<std::size_t>(p)].size()); }
};

// The four lists (page 3 only with the economic analysis, without the
// employment item).
void build_sensitivity_lists(SensitivityState* state, int slot);
// The page the window opens on for the item of the project window's
// outline (null: page 0).
int first_sensitivity_page(const InputItem* selected);
// The listed leaves, on every page, whose data take a change when applied.
int count_changes_to_apply(const SensitivityState& state);
// True when some listed leaf with data has a change to apply.
bool any_change_to_apply(const SensitivityState& state);
// Sets change A (column 2) or B (column 3) of rows first..last of the page
// to x; false when x is not inside -100 < x < 100. Branch rows and change A
// on page 3 are left alone. changedRows gets the rows that changed.
bool set_sensitivity_changes(SensitivityState* state, int firstRow, int lastRow, int firstColumn, int lastColumn,
                             double x, std::vector<int>* changedRows = nullptr);
// True when a listed leaf's working changes differ from the item's own.
bool sensitivity_changes_differ(const SensitivityState& state);
// Copies the working changes onto the items (OK).
void store_sensitivity_changes(SensitivityState* state);
// The apply step after message 27 was answered OK: the changes written into
// the items' data, the changes cleared; a change written makes the
// project's results stale, and their windows close.
void apply_sensitivity_changes(SensitivityState* state, int slot);
