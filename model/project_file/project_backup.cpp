// The backup of a loaded project: the project file format, in the work
// folder, under a name of the slot.
#include <string>

#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"

std::string backup_file_path(int slot) {
  if (slot < 0 || slot >= slotCount) return std::string();
  const std::string name = "Q_IX_" + std::to_string(slot + 1) + ".BAK";
  return path_in_folder(name.c_str(), 1);
}

int save_backup(int slot) {
  const std::string path = backup_file_path(slot);
  if (path.empty()) return 0;
  if (write_project_file(path.c_str(), slot)) return 1;
  show_error_box(messageFileError, path.c_str());
  return 0;
}
