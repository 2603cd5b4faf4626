// The defaults file "Q3_DEFAU.LTS" and the fonts file "Q4_FONTS.DAT": the
// user's own files, read at start-up.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "model/defaults_file.h"
#include "model/text/font_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  SettingsRecord record;
  if (settings_from_bytes(bytes, size, record)) {
    // Every text field must now end inside its field.
    if (std::strlen(record.defaultFolder) >= sizeof record.defaultFolder) __builtin_trap();
    if (std::strlen(record.headText) >= sizeof record.headText) __builtin_trap();
  }
  for (int n = 1; n <= fontRecordCount; ++n) {
    FontRecord font;
    if (font_record_from_bytes(bytes, size, n, font) && std::strlen(font.screenFaceName) >= 100) __builtin_trap();
  }
  return 0;
}
