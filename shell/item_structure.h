// Changes of a project's input tree made from outside the input windows:
// deleting items with their children, counterparts and the links that
// point at them; giving investment, production-cost and sales items their
// economic counterparts; taking loans into the economic analysis; adding
// what a window shows to the print list.
#pragma once

struct InputItem;
struct VgmLine;
struct VgmWidget;

// The answer state of one delete run: 2 at its start, then the last answer
// (1 cancel, 2 yes, 3 no, 4 yes to all).
extern int deleteAnswer;
// Nesting of delete_economic_items.
extern int economicDeleteDepth;

// Command 32 on an item of the outline (the input root: all its children).
void delete_nodes(VgmWidget* window, InputItem* item, int slot);
// Deletes count items of a sibling chain and everything below them; with
// ask only deletable items, each after message 52.
void delete_items(InputItem* first, int count, int ask, int slot);
// The same for economic items and counterparts; an emptied economic group
// under a linked item goes too.
void delete_economic_items(InputItem* first, int count, int ask, int slot);

// Cost centres: the product flags of the item and its ancestors from their
// children (levels 3 and deeper).
void recompute_cost_centre_flags(InputItem* item);
// The items assigned to a deleted cost centre go to its level-2 ancestor.
void reassign_cost_centre_items(InputItem* costCentre, int slot);
void reassign_cost_centre_in_branch(InputItem* item, InputItem* deleted, InputItem* replacement, int slot);

// Financing items lose their economic mark.
void clear_financing_marks(InputItem* first, int count, int slot);

// Counterparts: returns the outline line of the nearest counterpart that
// existed above the new ones (null when none).
VgmLine* add_economic_item(InputItem* item, int slot);
VgmLine* add_counterparts_in_chain(InputItem* first, int count, int slot);
void mark_loans_for_economic_analysis(InputItem* item, int slot);
// Command 37 for the window's item (a project window: the outline's).
void add_economic_counterparts(VgmWidget* window, int slot);
// The marker of a linked line, after the user confirmed: its counterparts
// (or, for financing items, its marks) go.
void delete_economic_counterparts(InputItem* item, int slot);

// Command 46: what the window shows goes to the slot's print list.
void add_to_print_list(VgmWidget* window, int slot);
// The print list is printing's: it installs how an entry is added
// (entry type 0 input item, 1 result node, 11 comparison record).
struct PrintListHooks {
  void (*addEntry)(int entryType, void* object, int variant, int slot);
  void* (*makeComparisonRecord)(VgmWidget* window, int slot);
};
void set_print_list_hooks(const PrintListHooks& hooks);

// Makes these the outline's item-structure actions.
void install_item_structure_actions();

inline constexpr int messageDeleteItem = 52;
inline constexpr int textDeleteItem = 68;
