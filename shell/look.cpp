/*
 * Chooses the toolkit's look at start-up, where the system version and then a stored number may
 * override what the toolkit reports.
 */
#include "shell/look.h"

#include <cstdint>
#include <string>

#include "model/folders.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/vgm_window.h"

int currentLook = 7;

namespace {

// The look file's number; false when the file is missing or too short.
bool read_look_file(int* look) {
  std::string bytes;
  if (!read_whole_file(path_in_folder(lookFileName, 1), &bytes) || bytes.size() < 4) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  // Bytes 7, 0, 0, 0 give 7.
  const std::uint32_t value = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  *look = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

int choose_look(int majorVersion) {
  currentLook = Vgm_GetLook();
  if (majorVersion >= 5) currentLook = 7;
  int stored = 0;
  if (read_look_file(&stored)) currentLook = stored;
  if (currentLook == 0 || currentLook == 1 || currentLook == 7) Vgm_SetLook(currentLook);
  // Read back, so that a stored number that was not applied, such as 3, does not stay in
  // currentLook.
  currentLook = Vgm_GetLook();
  return currentLook;
}
