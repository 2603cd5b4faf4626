/*
 * Walks an item tree depth first, gives the children of an item consecutive node numbers and
 * stores their rows. start_row_node reserves the block for a child's own children, and the
 * recursion fills it from node.firstChild.
 */
#include "engine/tables/item_rows.h"

#include <vector>

#include "engine/tables/time_table.h"
#include "model/tree/input_item.h"

int item_row_count(const InputItem* item, const InputItem* stop) {
  int count = 0;
  for (const InputItem* c = item != nullptr ? item->firstChild : nullptr; c != nullptr && c != stop;
       c = c->nextSibling) {
    ++count;
  }
  return count;
}

void write_item_rows(TimeTable& t, const InputItem* item, std::int32_t first, int depth, const InputItem* stop,
                     const ItemValues& values, std::int32_t lastNext) {
  if (item == nullptr) return;
  // One buffer serves all siblings and is not cleared in between, so `values` must set its cells
  // rather than add to them.
  std::vector<double> row = t.zero_row();
  std::int32_t number = first;
  for (const InputItem* c = item->firstChild; c != nullptr && c != stop; c = c->nextSibling, ++number) {
    const int children = item_row_count(c, stop);
    RowNode node = start_row_node(t, c->nameNumber, depth, children, c->listKind);
    values(c, row.data());
    const bool last = c->nextSibling == nullptr || c->nextSibling == stop;
    write_row(t, number, node, row.data(), last ? lastNext : number + 1);
    if (children > 0) write_item_rows(t, c, node.firstChild, depth + 1, stop, values);
  }
}
