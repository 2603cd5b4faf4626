// The committed block a window's store writes into.
#pragma once

#include <memory>
#include <utility>

#include "model/tree/input_item.h"

// The item's own block, or, when it has none of the type, a new one that
// init makes ready (the defaults a block starts from) and the item keeps.
template <class Block, class Init>
Block& block_for_store(InputItem& item, Init init) {
  if (auto* block = dynamic_cast<Block*>(item.data.get())) return *block;
  auto made = std::make_unique<Block>();
  init(*made);
  Block& block = *made;
  item.data = std::move(made);
  return block;
}
