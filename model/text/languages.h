// Interface languages: a language n (1..40) is its resource file
// "V3_D<n>.DAT" in the server folder, holding the string list "Dialog" of
// module "V3_DIAL<n>", and record n of the character table "UPPER.DAT".
// Language 41 means none: empty texts and the identity character table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ResFile;

extern ResFile* interfaceLanguageFile;
extern int interfaceRtl;      // 1 for languages 24 and 34
extern int outlineDirection;  // 0 right to left, 1 otherwise
extern unsigned char interfaceUpperTable[256];
// Icon names of the four icon slots ("Icon3", "Icon4", "Icon15", "Icon16";
// mirrored in right-to-left languages).
extern const char* iconSlotNames[4];

// The path of a file of the server folder, found without regard to letter
// case; the exact name in the server folder when there is none.
std::string server_file_path(const std::string& name);
// 1 when the language file of language n (1..40) can be opened.
int language_file_exists(int n);
// For each language n (1..40), at index n, whether its language file can be
// opened, as language_file_exists says, with the server folder listed once
// instead of once for every missing language.
std::vector<bool> language_files_present();

// Loads language n as the interface language: its file and string list (a
// missing file leaves the texts empty); withTables also loads its character
// table and applies its screen fonts (through the font hook). Returns 1 when
// done; 0 when the character table could not be read: the identity table is
// then in force and *failedPath names the file. At start-up the caller ends
// the program (fail_on_file_error); later it shows message 48 and goes on.
int load_interface_language(int n, int withTables, std::string* failedPath = nullptr);
void unload_interface_language();

// Reads record n of "UPPER.DAT" into table: 1 when done. Language 41 (or
// any number outside 1..40) gives the identity table and reads nothing. A
// missing or short file gives 0 and the identity table.
int read_upper_case_record(int n, unsigned char table[256]);

// Applying fonts to the toolkit belongs to the window framework, which
// installs it here; the default does nothing.
using ApplyLanguageFontsHook = void (*)(int n, int screen);
void set_apply_language_fonts_hook(ApplyLanguageFontsHook hook);

// The output language, the language of printed texts: its string list
// (outputStrings), its upper-case table (outputUpperTable, label_text.h)
// and its direction. The interface
// language shares its file and list. loaded is what unload undoes.
extern ResFile* outputLanguageFile;
extern int outputRtl;
void load_output_language(int n, int slot);
void unload_output_language(int n, int slot);
