#include "shell/debug_pictures.h"

#include <cstdlib>
#include <string>

#include "toolkit/gui/vgm_frame.h"

const char* debug_picture_folder() {
  const char* folder = std::getenv("VARNOK_SCREENSHOT_DIR");
  return folder && *folder ? folder : nullptr;
}

void save_debug_picture(VgmWidget* window, const char* name) {
  const char* folder = debug_picture_folder();
  if (!folder || !name) return;
  const std::string path = std::string(folder) + "/" + name + ".png";
  Vgm_SaveWindowPicture(window, path.c_str());
}
