// The working copy of the joint-venture partners and its commit: adding,
// deleting and renumbering partners carried through to their financing
// items, their result tables, their per-partner values and the outline.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/records/partner_record.h"

struct InputItem;

// A project keeps at least two partners.
inline constexpr int minPartners = 2;

struct PartnerList {
  int count = 0;
  std::array<PartnerRecord, maxPartners> entries{};
  std::array<std::string, maxPartners> names;
  // The old numbers and the financing items of the deleted partners that
  // had one, in the order of deletion.
  std::vector<int> deletedNumbers;
  std::vector<InputItem*> deletedItems;
};

// The slot's partners with their names.
void init_partner_list(PartnerList& list, int slot);
// A new partner at index count (not counted until accepted): the default
// record with the template's partner text as its name, stored as a new
// user name at the commit.
void begin_new_partner(PartnerList& list, int slot);
// Removes the partner at index i (0-based); one that has a financing item
// is remembered for the commit.
void delete_partner_entry(PartnerList& list, int i);

// Whether the list differs from the slot's partners. listChanged: the
// count or a local/foreign flag (or, with newCounts, a new partners item);
// names alone keep the results valid.
bool partners_changed(const PartnerList& list, const InputItem* partnersItem, bool newCounts, bool* listChanged,
                      int slot);
// The commit (see the file's header).
void store_partners(PartnerList& list, InputItem* partnersItem, int keepResults, int slot);
