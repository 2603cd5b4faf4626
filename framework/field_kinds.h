// What the clipboard commands take the focused field for and which of them
// it allows: every window declares both through set_edit_context
// (framework/window_context.h), by these names.
#pragma once

#include <cstdint>

// The values are the ones the slot's edit context keeps.
enum class FieldKind : std::int16_t {
  text = 0,
  integer = 1,  // a 16-bit number
  real = 2,
  chart = 3,           // Copy takes the chart's picture
  resultsSummary = 4,  // Copy takes the results summary as text
};

// The clipboard commands the focused field takes (the Edit menu enables
// them by it).
struct EditPermissions {
  bool copy = false;
  bool cut = false;
  bool copyShare = false;
  bool paste = false;
};

inline constexpr EditPermissions editNothing{};
inline constexpr EditPermissions editAll{true, true, true, true};
inline constexpr EditPermissions editCopyOnly{true, false, false, false};
inline constexpr EditPermissions editCopyAndPaste{true, false, false, true};
// A field whose value is no number: no share of it to copy.
inline constexpr EditPermissions editAllButShare{true, true, false, true};
