// Backups left behind by an earlier run: each project window keeps a
// backup "Q_IX_<n>.BAK" (n = slot + 1) of its project while it is open. At
// start-up the user chooses for each one whether to keep it as a numbered
// project file "BACKUP<m>.Q30" of the work folder; what is not kept is
// deleted.
#pragma once

#include <string>

// The backup file of slot number n (1..5) and the numbered file m.
std::string backup_file_name(int n);
std::string numbered_backup_name(int m);

// Asks about every backup of the work folder (message 22 with the path of
// the name it would take). A kept backup takes the lowest free number
// above those already given in this run; it never replaces an existing
// file. When the session ends while a question is shown, the backups not
// yet decided stay for the next start. Returns how many backups were kept.
int recover_backups();

// Tests: the renaming of a kept backup (from, to) -> 1 when done, to act
// out a disk that refuses it; null: the real renaming.
using BackupRenameFunction = int (*)(const char* from, const char* to);
void set_backup_rename_function(BackupRenameFunction rename);
