#include "shell/backup_recovery.h"

#include <fcntl.h>
#include <cerrno>
#include <cstdio>

#include "model/folders.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/vgm_app.h"

namespace {

// More numbered files than anyone keeps; the search for a free number
// stops here.
constexpr int numberLimit = 100000;

BackupRenameFunction renameFunction = nullptr;

std::string work_path(const std::string& name) { return path_in_folder(name.c_str(), 1); }

// Renames without ever replacing an existing file: 1 when done.
int rename_without_replacing(const std::string& from, const std::string& to) {
  if (renameFunction) return renameFunction(from.c_str(), to.c_str());
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 1;
  if (errno != EINVAL && errno != ENOSYS) return 0;
  // A file system that cannot refuse to replace: the name was free a moment ago.
  if (Core_FileExists(to.c_str())) return 0;
  return Core_FileRename(from.c_str(), to.c_str());
}

}  // namespace

std::string backup_file_name(int n) { return "Q_IX_" + std::to_string(n) + ".BAK"; }

std::string numbered_backup_name(int m) { return "BACKUP" + std::to_string(m) + ".Q30"; }

int recover_backups() {
  int kept = 0;
  int m = 0;
  for (int n = 1; n <= slotCount; ++n) {
    const std::string backup = work_path(backup_file_name(n));
    if (backup.empty() || !Core_FileExists(backup.c_str())) continue;
    do {
      ++m;
    } while (m < numberLimit && Core_FileExists(work_path(numbered_backup_name(m)).c_str()));
    const std::string target = work_path(numbered_backup_name(m));
    if (m >= numberLimit || target.empty()) return kept;
    const int answer = ask_yes_no(messageKeepBackup, target.c_str());
    // A box closed because the session ends was not answered: this backup
    // and the ones after it wait for the next start.
    if (Vgm_TerminationRequested()) return kept;
    if (answer == answerYes) {
      if (rename_without_replacing(backup, target)) {
        ++kept;
        continue;
      }
      // The backup stays where it is, to be offered again at the next
      // start, and the number stays free.
      show_error_box(messageFileError, target.c_str());
      --m;
      continue;
    }
    --m;
    Core_FileDelete(backup.c_str());
  }
  return kept;
}

void set_backup_rename_function(BackupRenameFunction rename) { renameFunction = rename; }
