// The planning horizon between the slot and the working copy: filling the
// working copy from the committed horizon, and the store that commits it,
// refitting every item's data when the period table changed. The store needs
// a few services of the windows above the model (the busy cursor, the change
// list, deleting economic counterparts, the outline); they come as hooks,
// and a null hook does nothing.
#pragma once

#include "model/horizon/horizon_work.h"

struct InputItem;
struct ResultNode;

struct HorizonStoreHooks {
  // The busy cursor on the project window's outline during the refit.
  void (*showBusy)(int slot, bool busy) = nullptr;
  // The modal list of the refit's change messages (only when there are some).
  void (*showChangeList)(const HorizonWorkRecord& work, InputItem* horizonItem, int slot) = nullptr;
  // Deletes an item's economic counterpart without asking, as the refit
  // left the item without data.
  void (*deleteCounterpart)(InputItem* counterpart, int slot) = nullptr;
  // Rebuilds the outline lines below its cursor item after the products
  // branch was made.
  void (*rebuildOutline)(int slot) = nullptr;
};

// The working copy of the slot's committed horizon: header, counts, period
// table and the month records as the table divides the months.
void fill_horizon_work(HorizonWorkRecord& work, int slot);

// Copies the header, the counts and the period table into the project.
void commit_horizon(const HorizonWorkRecord& work, ProjectData& data);

// What store_horizon did.
enum HorizonStoreResult {
  horizonStoreRefused = 0,  // the user kept the window open (message 24 cancelled)
  horizonStored = 1,        // stored, or nothing to store without a horizon
};
// The store of the planning-horizon item: without a horizon nothing; else
// message 24 and the refit of every item when the period table changed
// (Cancel stores nothing), the horizon into the slot, the economic records
// of the refitted items, which result tables apply, the products branch
// when the project has none; the item becomes complete, the project
// modified and its results out of date.
int store_horizon(HorizonWorkRecord& work, InputItem* horizonItem, int slot, const HorizonStoreHooks& hooks = {});

// Every node of the chain and below (children first) learns again whether
// its table applies, and drops its cached chart definitions.
void refresh_result_applies(ResultNode* first, int slot);
