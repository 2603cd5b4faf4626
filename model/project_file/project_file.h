// Project files (".Q30", and ".R30" of the second project type): reading
// one into a project slot, writing a slot's project, and the backup that a
// project window keeps of its project.
#pragma once

#include <string>

// Results of read_project_file.
enum ProjectFileResult : int {
  projectFileRead = 0,
  projectFileCannotOpen = 1,
  projectFileSizeWrong = 2,  // the size in the header is not the file's size, or above maxProjectFileSize
  projectFileShortHeader = 3,
  projectFileDamaged = 4,  // a block, array or text does not fit, a count is out of range, or the template fails
  projectFileTooNew = 7,   // a version above '4'
};

// What a refused read found wrong, where the reader names it; none for
// the refusals it names only by their result code.
enum class ProjectFileDamage : int {
  none = 0,
  productTableMissing,  // a product count without a product table
  partnerTableMissing,  // a partner count without a partner table
  productFromPeriodZero,  // a product whose production begins in period 0
  rootTypeMisplaced,      // an item heads a part of the project that the template gives another item
};

// Reads the project file at path into the slot: frees the slot's data,
// rebuilds the input tree with every item's blocks, loads the template's
// definitions and result definitions, restores the user names and the user
// template's records. On success the caller sets fileName, folder and the
// window; templateName receives the template file name of the header (as
// stored, with its extension). After a failure other than 1 and 3 the slot
// may hold a partial project, which the caller frees (free_slot_data).
// Only a regular file is read (anything else gives 1 without blocking), and
// only after its header and size were checked; running out of memory gives
// 1 with the slot freed.
// damage, when given, tells what a refused read found wrong.
int read_project_file(const char* path, std::string* templateName, int slot, ProjectFileDamage* damage = nullptr);
// The same on the bytes of a file already read.
int read_project_bytes(const std::string& bytes, std::string* templateName, int slot,
                       ProjectFileDamage* damage = nullptr);
// The words of a refused read: message 36 + result with the file's name,
// then a line that names what is wrong when the reader could name it.
std::string project_read_failure_text(int result, ProjectFileDamage damage, const std::string& file);

// The project of a slot in the project file format, version '4': what
// read_project_file reads back into the same slot contents.
std::string project_file_bytes(int slot);
// Writes the slot's project to path, atomically: into a temporary file of
// the same folder, synced and renamed over the old file, so that a failed
// save leaves the old file whole. 1 when written, 0 when not.
int write_project_file(const char* path, int slot);
// Told of every project file write_project_file wrote (saves, backups),
// with its bytes and the slot it came from; none by default. The tests check
// through it that every save reads back to the same bytes.
using ProjectFileWrittenHook = void (*)(const std::string& bytes, int slot);
void set_project_file_written_hook(ProjectFileWrittenHook hook);
// Save: the slot's project to its folder and file name. A failure shows
// message 48 with the path. Changes none of the slot's flags.
int save_project(int slot);

// The backup file of a slot: "Q_IX_<slot + 1>.BAK" in the work folder.
std::string backup_file_path(int slot);
// Writes the slot's backup; fileName, folder, isNew and modified stay as
// they are. A failure shows message 48 with the path. 1 when written.
int save_backup(int slot);
