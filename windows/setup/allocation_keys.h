// What the allocation dialogs know of the key table: which keys fit a set
// of products, their names, the uses of each key by the items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/records/allocation_key.h"

inline constexpr int productPlaces = 20;
inline constexpr int equalKey = 5;            // splits equally over the products concerned
inline constexpr int messageKeyReplaced = 11;  // the assigned key no longer fits

// A key fits when it is built in, or defined with exactly these products.
bool key_fits_products(const AllocationKey& key, const std::int16_t* flags, int slot);
// The first user key not defined, or -1.
int first_free_user_key(const std::vector<AllocationKey>& keys);
// Recounts the useCount of each of the keys (the slot's or a copy of them)
// over the slot's input tree.
void count_key_uses(std::vector<AllocationKey>& keys, int slot);
// The equal key over the flagged products.
void spread_equal_key(AllocationKey& key, const std::int16_t* flags, int productCount);
// Two keys hold the same (number, name, definition, products, shares); the
// uses are a count the dialog makes, no entry.
bool same_key(const AllocationKey& a, const AllocationKey& b, int productCount);
