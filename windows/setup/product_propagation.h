// Carrying a changed product list into everything that holds per-product
// data: the products' cost branches and sales items, the product flags of
// the cost centres, the flags and shares of the allocation keys and the
// cost records that depend on a product's capacity. The product window's
// store and the identification window's store (derived last product
// switched on or off) call these.
#pragma once

#include <string>
#include <vector>

#include "model/data_blocks/cost_forms.h"
#include "model/records/product_record.h"

struct InputItem;

// The working list of the product window.
struct ProductListCopy {
  std::vector<ProductRecord> products;  // listPosition: committed number, 0 = added here
  std::vector<std::string> names;       // one per product, code-page bytes
  struct Deleted {
    int position = 0;  // committed number
    InputItem* costBranch = nullptr;
    InputItem* salesItem = nullptr;
  };
  std::vector<Deleted> deleted;  // stored products deleted in the window
  bool costCentreItemsDropped = false;
  bool allocationKeysReset = false;
};

// ---- cost centres: first is the item of root type 22 ----
// Flag i set in the first cost centre and its following siblings.
void set_product_flag_in_cost_centres(InputItem* first, int i);
// Flag i cleared in every cost-centre item.
void clear_product_flag_in_cost_centres(InputItem* first, int i);
// Flag b = flag a, then flag a = 0, in every cost-centre item.
void move_product_flag_in_cost_centres(InputItem* first, int a, int b);
// Deletes every cost-centre item that serves none of the products
// 0..productCount-1 (children before parents); true when one went.
bool drop_unused_cost_centres(InputItem* first, int productCount, int slot);

// ---- allocation keys of the slot ----
// Every defined user key: flag i = v, share i = 0.
void set_product_in_keys(int i, int v, int slot);
// Every defined user key: flag and share b = those of a, then a cleared.
void move_product_in_keys(int a, int b, int slot);
// Keys 5..49 that are defined get arrays of the new count (first entries
// kept); key 5 spreads equally over all products again.
void resize_key_arrays(int oldCount, int newCount, int slot);
// Every defined user key's shares scaled to sum to 100 over count products;
// a key without shares is dropped and its items get the default key. True
// when an item's key was reset.
bool normalise_allocation_keys(int count, int slot);
// Every keyed item gets the default key; the user keys are dropped.
void switch_off_allocation_keys(int slot);

// ---- cost records below a product's cost branch ----
// Every cost record of the sibling chain from first and below to unit form.
void convert_product_costs_to_unit_form(InputItem* first, double capacity);
// Every cost record of the chain rescaled to a new capacity (one question).
void rescale_product_costs(InputItem* first, double oldCapacity, double newCapacity, CostRescale& state);

// The store of the product window: commits the working list and carries
// it into the slot. Shows message 47 (once) and notice 12. keepResults as in
// every store.
void store_product_list(ProductListCopy& copy, InputItem* item, int keepResults, int slot);
