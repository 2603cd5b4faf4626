// What every input window's store ends with: the project has changed, and
// its results stay valid only when the store says the change leaves them so.
#pragma once

#include <cstdint>

// The item's data state (its record's dataState) as a store leaves it:
// complete, or new where the window left the item without data.
enum ItemDataState : std::int16_t {
  itemComplete = 0,
  itemNew = 1,
};

// The slot's project is modified; its results stay valid only with
// keepResults (a store that changed nothing the calculation reads).
inline constexpr int storeKeepsResults = 1;  // a store of nothing the calculation reads
void finish_item_store(int slot, int keepResults = 0);
