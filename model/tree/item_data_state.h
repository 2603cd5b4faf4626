// The data state of an input item (its record's dataState): what the outline
// shows beside the item and whether OK stores a new item's defaults.
#pragma once

#include <cstdint>

enum ItemDataState : std::int16_t {
  itemComplete = 0,  // its data were stored
  itemNew = 1,       // no data stored yet
  itemInError = 2,   // the shares below it do not add up (the sales share tree)
};
