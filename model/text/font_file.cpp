/*
 * Keeps one fixed-size font record per language in a single file, which is rewritten whole for
 * each change. Reading and writing a record both check the number, make the file if it cannot be
 * read, then load all its bytes and work at the record's offset. A file that reads but is too
 * short is left as it is and the call fails; font_file_fault then tells that case from the others.
 * No contents are cached between calls.
 */
#include "model/text/font_file.h"

#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>

#include "model/folders.h"
#include "model/records/field_text.h"
#include "model/text/message_boxes.h"
#include "toolkit/core/core.h"

namespace {

constexpr const char* fontFileName = "Q4_FONTS.DAT";
constexpr std::size_t fontFileSize = sizeof(FontRecord) * fontRecordCount;

ToolkitFontStyle default_print_font(int) { return ToolkitFontStyle{}; }

PrintFontDefaultsHook printFontDefaults = default_print_font;

bool valid_record_number(int n) { return n >= 1 && n <= fontRecordCount; }

// The record every language gets in a new file: empty faces, and the size
// and style of each print font as the toolkit defines it.
FontRecord new_font_record() {
  FontRecord r;
  // Zeroing first makes the face names empty strings, and since the record goes to disk as raw
  // bytes, no indeterminate memory reaches the file.
  std::memset(&r, 0, sizeof r);
  for (int e = 1; e <= 7; ++e) {
    const ToolkitFontStyle style = printFontDefaults(e);
    PrintFontEntry& f = r.printFonts[e - 1];
    f.size = style.size * 10;  // the file keeps tenths of a point
    f.bold = style.bold ? 1 : 0;
    f.italic = style.italic ? 2 : 0;  // the value of style bit 1
  }
  return r;
}

// Makes the file when it cannot be read; false when it cannot be made.
bool ensure_font_file(const std::string& path) {
  std::string contents;
  // Success here says nothing about the length: an empty or cut file passes too, so the callers
  // check the size themselves.
  if (read_whole_file(path, &contents)) return true;
  const FontRecord record = new_font_record();
  std::string bytes;
  bytes.reserve(sizeof(FontRecord) * fontRecordCount);
  for (int i = 0; i < fontRecordCount; ++i) bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
  return write_file_atomically(path, bytes.data(), bytes.size()) == 1;
}

void terminate_faces(FontRecord& r) {
  terminate_field(r.screenFaceName, sizeof r.screenFaceName);
  for (std::size_t i = 0; i < std::extent_v<decltype(r.printFonts)>; ++i)
    terminate_field(r.printFonts[i].faceName, sizeof r.printFonts[i].faceName);
}

}  // namespace

// A null hook brings the default back, so new_font_record can call printFontDefaults without a
// check.
void set_print_font_defaults_hook(PrintFontDefaultsHook hook) { printFontDefaults = hook ? hook : default_print_font; }

std::string font_file_path() { return path_in_folder(fontFileName, 1); }

int read_font_record(int n, FontRecord& record) {
  if (!valid_record_number(n)) return 0;
  const std::string path = font_file_path();
  if (!ensure_font_file(path)) return 0;
  std::string contents;
  if (!read_whole_file(path, &contents)) return 0;
  return font_record_from_bytes(contents.data(), contents.size(), n, record);
}

int font_record_from_bytes(const char* bytes, std::size_t size, int n, FontRecord& record) {
  if (bytes == nullptr || !valid_record_number(n)) return 0;
  const std::size_t offset = static_cast<std::size_t>(n - 1) * sizeof(FontRecord);
  // Record 2 starts at byte 884 and needs at least 1768 bytes; when they are not there, the
  // caller's record is left untouched.
  if (size < offset + sizeof(FontRecord)) return 0;
  std::memcpy(&record, bytes + offset, sizeof record);
  terminate_faces(record);
  return 1;
}

int font_file_fault() {
  std::string contents;
  // The file is read anew, so the answer describes its state now, not at the moment the record
  // call failed.
  if (read_whole_file(font_file_path(), &contents) && contents.size() < fontFileSize) return messageFileDamaged;
  return messageFileError;
}

int write_font_record(int n, const FontRecord& record) {
  if (!valid_record_number(n)) return 0;
  const std::string path = font_file_path();
  if (!ensure_font_file(path)) return 0;
  std::string contents;
  if (!read_whole_file(path, &contents)) return 0;
  const std::size_t offset = static_cast<std::size_t>(n - 1) * sizeof(FontRecord);
  if (contents.size() < offset + sizeof(FontRecord)) return 0;
  std::memcpy(contents.data() + offset, &record, sizeof record);
  return write_file_atomically(path, contents.data(), contents.size());
}
