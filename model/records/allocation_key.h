// Allocation keys that spread common costs over the products: keys 0..5 are
// built in, 6..49 are the user's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#pragma pack(push, 2)

struct AllocationKeyImage {
  std::uint8_t number;  // 0..49
  std::uint8_t reserved1;
  std::int32_t nameNumber;  // keys 0..5: text 355 + n; user keys: a user name
  std::int16_t useCount;
  std::int16_t defined;        // 1 for the built-in keys 0..5
  std::uint32_t shares;        // file offset: f64 per product
  std::uint32_t productFlags;  // file offset: i16 per product
};
static_assert(sizeof(AllocationKeyImage) == 18);

#pragma pack(pop)

inline constexpr int allocationKeyTableSize = 50;
inline constexpr int builtInKeyCount = 6;  // keys 0..5, in every project
// Built-in key k is named by the template's text firstBuiltInKeyName + k.
inline constexpr int firstBuiltInKeyName = 355;

struct AllocationKey {
  AllocationKeyImage image;
  // Empty = null. During a calculation run the shares may hold more values
  // (per product and production period).
  std::vector<double> shares;
  std::vector<std::int16_t> productFlags;
  bool hasShares() const { return !shares.empty(); }
};

struct ProjectData;

// Allocates the 50 keys of the slot's project record and makes each.
void make_allocation_keys(ProjectData& data, int slot);
void make_allocation_key(AllocationKey& key, int n, int slot);
// flags: one per product (productCount of the slot).
void init_allocation_key(AllocationKey& key, int n, const std::int16_t* flags, int slot);

// The name of key k of the slot's project, as windows, editors and printed
// forms all show it: a built-in key's from the template's texts, a user
// key's from the project's names; output as for item_name. Empty for a key
// the project does not have.
std::string allocation_key_name(int k, int output, int slot);
// The same for a key record the slot does not hold yet (a dialog's copy of
// key k): a user key by the record's own name.
std::string allocation_key_name(const AllocationKey& key, int k, int output, int slot);
