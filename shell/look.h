// The look of the windows: the toolkit's look-and-feel number, chosen at
// start-up from the system and the look file "Q3_LOOK.DAT" of the work
// folder (one signed 32-bit little-endian number; only 0, 1 and 7 are
// applied).
#pragma once

// The look in force.
extern int currentLook;

inline constexpr const char* lookFileName = "Q3_LOOK.DAT";
// This system counts as a current one: the look of current systems (7) is
// chosen when the look file does not say otherwise.
inline constexpr int systemMajorVersion = 6;

// Chooses the look: the toolkit's own, 7 on a system of major version 5 or
// later, then the look file's number when the file holds one; the number
// is applied only when it is 0, 1 or 7. Returns currentLook, which is
// always the look in force.
int choose_look(int majorVersion = systemMajorVersion);
