/*
 * Writes pictures and a text log of the user interface into a folder named by an environment
 * variable, which is read anew at each use. Installing the log hands the toolkit a hook, which
 * builds one line from the modal window it is given and appends it to the log file.
 */
#include "shell/debug_pictures.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_frame.h"
#include "toolkit/gui/vgm_types.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// One line: the title, then each text field and static text of the window
// itself, parted by tabs (line breaks inside a text become blanks).
void log_modal_window(VgmWidget* window) {
  std::string line = Vgm_WindowTitle(window);
  for (int i = 0; i < Vgm_ChildCount(window); ++i) {
    VgmWidget* child = Vgm_Child(window, i);
    const int cls = Vgm_WidgetClass(child);
    if (cls == VgmClass_Edit || cls == VgmClass_TextArea)
      line += "\t" + Tkit_EditText(child);
    else if (cls == VgmClass_Static)
      line += "\t" + Tkit_StaticText(child);
  }
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  // The folder must not be null here, which holds because the hook is set only when one is named.
  std::ofstream(std::string(debug_picture_folder()) + "/shown.txt", std::ios::app) << line << "\n";
}

}  // namespace

const char* debug_picture_folder() {
  const char* folder = std::getenv("VARNOK_SCREENSHOT_DIR");
  // A variable set to the empty text counts as unset.
  return folder && *folder ? folder : nullptr;
}

void save_debug_picture(VgmWidget* window, const char* name) {
  const char* folder = debug_picture_folder();
  if (!folder || !name) return;
  const std::string path = std::string(folder) + "/" + name + ".png";
  Vgm_SaveWindowPicture(window, path.c_str());
}

void install_debug_log() {
  if (debug_picture_folder()) Vgm_SetModalHook(log_modal_window);
}
