// Rows of a time table that show input items: one row per child item,
// keyed by the item's name number and name-list kind, with the rows of its
// own children below it.
#pragma once

#include <cstdint>
#include <functional>

struct InputItem;
struct TimeTable;

// Fills a row (the table's width) with one item's values.
using ItemValues = std::function<void(const InputItem* item, double* row)>;

// The children of an item that get rows: those before `stop` (null: all).
int item_row_count(const InputItem* item, const InputItem* stop);

// Writes the rows of the children of `item` (up to `stop`) into the block
// of node numbers from `first`, at `depth`; each row reserves its own
// children's block and they follow recursively. The last row of the block
// points to `lastNext`.
void write_item_rows(TimeTable& t, const InputItem* item, std::int32_t first, int depth, const InputItem* stop,
                     const ItemValues& values, std::int32_t lastNext = 0);
