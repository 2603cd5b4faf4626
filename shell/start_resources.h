// The resources loaded once at start-up and kept to the end: the program's
// colours, the icons of the outline and of the remarks button, the key
// bindings, the common string list, and a few start values.
#pragma once

#include "framework/text_helpers.h"

#include <cstdint>

#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_types.h"

struct VgmIcon;

inline constexpr int startColourCount = 9;
inline constexpr int stateIconCount = 10;

// Colour number k (0..8) is "Color<k+1>" of "q3_colors".
extern VgmColor colours[startColourCount];
// Their lighter copies (half way to white): the grounds of the outline's lines.
extern VgmColor derivedColours[startColourCount];
// The colour numbers of the ten screen elements as the program comes; the
// colours dialog restores them on request.
extern const std::int16_t factoryScreenColours[10];
// The outline's icons by number ("Icon3", "Icon4", "Icon5", "Icon6",
// "Icon7", "Icon26", "Icon14", "Icon10", "Icon15", "Icon16" of "q3_icons").
extern const VgmIcon* stateIcons[stateIconCount];
// The remarks button's pictures: no remark, a remark (of "q3_tbar").
extern const VgmIcon* remarkIcons[2];
// The toolkit's standard keys 0..5 and the list keys "KyLstSplit",
// "KyLstSelect", "KyLstSelectR", "KyLstSelectA" of "q3_key".
extern VgmKey standardKeys[6];
extern VgmKey listKeys[4];

// 1: the next file dialog starts in the defaults' folder (and clears it).
extern int startInDefaultFolder;

// Loads all of them; a resource that is missing is left empty (the windows
// draw without it). The common string list is what text_by_number gives
// for the numbers 0 to 5.
void load_start_resources();
void free_start_resources();
