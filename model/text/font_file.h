// The fonts file "Q4_FONTS.DAT" of the work folder: 40 records of 884 bytes,
// record n for language n.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 2)

struct PrintFontEntry {
  char faceName[100];  // empty = keep the toolkit's face
  std::int32_t size;   // tenths of a point
  std::int32_t bold;
  std::int32_t italic;
};
static_assert(sizeof(PrintFontEntry) == 112);

struct FontRecord {
  char screenFaceName[100];  // empty = the language's default
  PrintFontEntry printFonts[7];
};
static_assert(sizeof(FontRecord) == 884);

#pragma pack(pop)

inline constexpr int fontRecordCount = 40;

// The size and style of print font e (1..7) as the toolkit's font resource
// defines it; the window framework installs the real one. The default gives
// size 10, neither bold nor italic.
struct ToolkitFontStyle {
  int size = 10;
  int bold = 0;
  int italic = 0;
};
using PrintFontDefaultsHook = ToolkitFontStyle (*)(int printFont);
void set_print_font_defaults_hook(PrintFontDefaultsHook hook);

// The path of the fonts file in the work folder.
std::string font_file_path();
// Record n (1..40): 1 when done. The file is made first when it is missing.
// 0 when the file cannot be made, read or written (or is too short): the
// caller shows message 48 with font_file_path(), and ends the program when
// this happens at start-up. Face names come back terminated. Writing
// replaces the file safely (temporary file, then rename).
int read_font_record(int n, FontRecord& record);
// Record n from the bytes of a fonts file: 1 when they hold it whole (its
// face names then get their terminators), else 0.
int font_record_from_bytes(const char* bytes, std::size_t size, int n, FontRecord& record);
// What is wrong with the fonts file after a record could not be read or
// written: messageFileDamaged when it is a file that reads but does not
// hold its 40 records (empty, cut short), else messageFileError.
int font_file_fault();
int write_font_record(int n, const FontRecord& record);
