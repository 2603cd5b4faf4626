// The commit of a row's working copy as the editors share it: a copy that
// holds the defaults only leaves the item without data, and the item's
// block is made where it has none.
#pragma once

#include <memory>

#include "editors/table_editor.h"
#include "model/tree/input_item.h"

// What an item without data does to its economic counterpart: an
// investment, cost or sales item without values leaves nothing to value.
enum class EmptyCounterpart { keep, remove };

// True when row r's copy is empty (the member's isEmpty): the item's data
// went, and it is marked as without data.
bool commit_empty_row(TableEditorState& s, int r, EmptyCounterpart counterpart);

// The item's committed block of its kind; made (then *made is true) where
// it has none or one of another kind.
template <class Data>
Data& item_data_block(InputItem& item, bool* made = nullptr) {
  auto* data = dynamic_cast<Data*>(item.data.get());
  if (made) *made = !data;
  if (!data) {
    item.data = std::make_unique<Data>();
    data = static_cast<Data*>(item.data.get());
  }
  return *data;
}
