// Texts by number and the names of items. Every text the user reads lives in
// a string list loaded at run time; the program refers to it by number only.
// Every lookup that finds nothing gives the one shared empty text, never null.
#pragma once

struct ResHandle;

// The string lists the lookup knows. Owned by whoever loads them (start-up
// for commonStrings, the language loader for the other two); null while not
// loaded.
extern ResHandle* commonStrings;     // list "Copyright" of module "q3_strings"
extern ResHandle* interfaceStrings;  // list "Dialog" of the interface language
extern ResHandle* outputStrings;     // list "Dialog" of the output language

// The one shared empty text.
extern const char emptyText[1];

// The output argument of the lookups: a text in the interface's language
// (what windows show) or in the report's (what printed pages show).
inline constexpr int interfaceTexts = 0;
inline constexpr int reportLanguage = 1;

// Text number n; output 0 takes it from the interface language, 1 from the
// output language. Numbers 0 to 5 come from commonStrings (0 -> entry 3,
// 1..5 -> entries 6..10) whatever the output flag.
const char* text_by_number(int n, int output);

// The list kinds of item names (an item's listKind): a name the user gave
// an item or a product, and a name from the template's texts.
inline constexpr int userNamedItem = 0;
inline constexpr int userNamedProduct = 1;
inline constexpr int templateNamed = 3;

// Name of item n of a list kind in project slot `slot` (0..4): kinds 0, 1, 2
// the user names (from 1), kind 5 the file name of slot n, any other kind the
// template texts (reportTexts when output is 1).
const char* item_name(int n, int listKind, int output, int slot);

// Stores text as user name n of the slot (at most 60 characters are kept);
// n = 0 appends a new entry. Returns the entry number used.
int store_item_name(int n, const char* text, int slot);
