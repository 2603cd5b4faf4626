// The blocks that name a cost centre (investment, production-cost, loan and
// the yearly depreciation table of other assets): the blocks whose file
// header carries a centre's key path, wherever they stand in the input tree.
// With cost centres on every one of them names a centre: the reader reads
// none as the first centre, so a block left without one would calculate
// differently after a save.
#pragma once

#include <functional>

struct InputItem;
struct ProjectData;

// Whether the item's block is one that names a cost centre.
bool names_cost_centre(const InputItem& item, const ProjectData& data);
// Every item with a data block in the slot's input tree, and in trees whose
// roots hang nowhere else (a project in the making), in tree order.
void for_each_item_block(int slot, const std::function<void(InputItem&)>& visit);
// Every block that names a cost centre gets the first one (root type 22),
// or none when the project has none.
void set_default_cost_centre(int slot);
