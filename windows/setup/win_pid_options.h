// The project's options and the item groups they govern: what the
// identification window commits. Kept apart from the widgets so that a
// store can be driven (and tested) with the values the window read.
#pragma once

#include <cstdint>
#include <string>

#include "framework/window_context.h"

struct InputItem;

// The options of the options dialog, edited in the identification window's
// working copy until the window is stored.
struct ProjectOptionsCopy {
  std::int32_t allocationKeys = 0;
  std::int32_t costCentres = 0;
  std::int32_t inflation = 0;
  std::int32_t inflationOptionB = 0;
  std::int32_t costOptionC = 0;
  std::uint8_t escalationLeadYears = 0;
  // Set by the store when it dropped cost-centre items or reset keys: the
  // user is told afterwards (notice 12).
  std::int32_t costCentreItemsDropped = 0;
  std::int32_t allocationKeysReset = 0;
};

// The identification window's own part: the texts and the four options of
// its first page, as the widgets show them.
struct IdentificationEntry {
  std::string title;
  std::string description;
  std::string subtitle;
  int stbEnabled = 0;
  int jvEnabled = 0;
  int lastProductDerived = 0;
  int economicEnabled = 0;
};

// The field widths of the texts: longer texts are cut.
inline constexpr std::size_t titleWidth = 51;
inline constexpr std::size_t subtitleWidth = 50;
inline constexpr std::size_t descriptionWidth = 5000;

// The working copy made from the slot.
ProjectOptionsCopy project_options_of(int slot);
// The entry as the slot holds it.
IdentificationEntry identification_entry_of(int slot);

// Whether the options of the entry and the copy differ from the slot's, and
// whether the texts do.
bool options_differ(const IdentificationEntry& entry, const ProjectOptionsCopy& copy, int slot);
bool texts_differ(const IdentificationEntry& entry, int slot);

// What the store changed beyond the options: whether items were added or
// removed (the outline below the item is rebuilt).
struct OptionsStoreResult {
  bool itemsChanged = false;
  bool productsChanged = false;
};

// Commits texts and options of the identification item and adds or removes
// the item groups of every option that changed (a new item creates the
// planning horizon instead). keepResults: valid results stay valid.
OptionsStoreResult store_project_options(const IdentificationEntry& entry, ProjectOptionsCopy& copy,
                                         InputItem* item, int keepResults, int slot);
