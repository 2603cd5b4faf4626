// What every input window's store ends with: the project has changed, and
// its results stay valid only when the store says the change leaves them so.
#pragma once

#include "model/tree/item_data_state.h"

// The slot's project is modified; its results stay valid only with
// keepResults (a store that changed nothing the calculation reads).
inline constexpr int storeKeepsResults = 1;  // a store of nothing the calculation reads
void finish_item_store(int slot, int keepResults = 0);
