// The shared part of an editor's commit (editor_commit.h).
#include "editors/editor_commit.h"

#include "framework/item_edits.h"

// False means nothing was changed and the caller still has a copy to commit. With keep, a linked
// economic item survives the loss of data.
bool commit_empty_row(TableEditorState& s, int r, EmptyCounterpart counterpart) {
  if (!s.member->isEmpty(s, r)) return false;
  InputItem* item = s.rows[static_cast<std::size_t>(r)].item;
  item->data.reset();
  if (counterpart == EmptyCounterpart::remove && item->linkedItem) delete_economic_items(item->linkedItem, 1, 0, s.slot);
  item->dataState = itemNew;
  return true;
}
