// Changes of a project's input tree that the shell's commands and the
// input windows share: deleting items with their children, their economic
// counterparts and the links that point at them (asking message 52 where
// the caller asks; about a cost centre that items name, saying where they
// go), moving the items of a deleted cost centre, clearing
// the economic marks of financing items, and giving items of the
// investment, production-cost and sales areas their economic counterparts.
// The outline lines of the slot's project window follow.
#pragma once

struct InputItem;
struct VgmLine;

// The answer state of one delete run: 2 at its start, then the last answer
// (1 cancel, 2 yes, 3 no, 4 yes to all).
extern int& deleteAnswer;
// Nesting of delete_economic_items.
extern int& economicDeleteDepth;

// Deletes count items of a sibling chain and everything below them; with
// ask only deletable items, each after message 52.
void delete_items(InputItem* first, int count, int ask, int slot);
// The same for economic items and counterparts; an economic group emptied
// below a linked item goes too.
void delete_economic_items(InputItem* first, int count, int ask, int slot);

// Cost centres: the product flags of the item and its ancestors from their
// children (levels 3 and deeper).
void recompute_cost_centre_flags(InputItem* item);
// Where the items of a deleted cost centre go: its level-2 ancestor (none
// for a centre of level 2).
InputItem* replacement_cost_centre(const InputItem* costCentre);
// The items assigned to a deleted cost centre go to its replacement,
// whatever their root type; a user allocation key that does not serve every
// product becomes the default key.
void reassign_cost_centre_items(InputItem* costCentre, int slot);

// Financing items (kind 13) lose their economic mark.
void clear_financing_marks(InputItem* first, int count, int slot);
// Loans under the item get the economic mark; the economic loans item
// becomes complete.
void mark_loans_for_economic_analysis(InputItem* item, int slot);
// Gives an item of kind 9, 10 or 11 and its not yet linked ancestors their
// counterparts; returns the outline line of the nearest counterpart that
// existed above them (null when none).
VgmLine* add_economic_item(InputItem* item, int slot);

// 1 when the item has a counterpart (kind 13: the economic mark).
int item_has_economic_link(const InputItem* item);
// Redraws the item's outline line, when it has one.
void redraw_item_line(const InputItem* item, int slot);

// Calls f for count items of a sibling chain, each item's next sibling
// taken before f runs (f may delete the item).
template <class Item, class F>
void for_chain(Item* first, int count, F f) {
  Item* p = first;
  for (int n = 0; p && n < count; ++n) {
    Item* next = p->nextSibling;
    f(p);
    p = next;
  }
}
