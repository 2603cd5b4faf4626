// The program's folders: the settings file, the work folder (what belongs
// to the user) and the server folder (what the installation provides), and
// building a file's path in either of them.
#pragma once

#include "toolkit/core/core.h"

#include <cstdint>
#include <memory>
#include <string>

constexpr std::size_t folderTextSize = 1024;

#pragma pack(push, 2)
// The folder record, made at start-up and kept to the end. Both folders
// end with '/', so that a file name is appended directly.
struct FolderRecord {
  std::int16_t reserved1;        // 0, not used
  std::int16_t reserved2;        // 0, not used
  char scratch[folderTextSize];  // the one buffer of path_in_folder
  char workFolder[folderTextSize];
  char serverFolder[folderTextSize];
};
#pragma pack(pop)
static_assert(sizeof(FolderRecord) == 4 + 3 * 1024, "folder record layout");

extern FolderRecord paths;

// The folder (the work folder when inWorkFolder is 1, the server folder
// when 0) followed directly by name, built in paths.scratch: valid only
// until the next call. A path that would not fit in 1023 characters gives
// the empty text (no file has it), never a cut path.
char* path_in_folder(const char* name, int inWorkFolder);

// Frees a block of Core_MemAlloc through the variable that holds it and
// clears the variable; a null variable is left alone.
template <typename T>
void free_and_clear(T*& pointer) {
  if (pointer) {
    Core_MemFree(const_cast<void*>(static_cast<const volatile void*>(pointer)));
    pointer = nullptr;
  }
}
// The same for a block owned by a unique_ptr.
template <typename T, typename D>
void free_and_clear(std::unique_ptr<T, D>& pointer) {
  pointer.reset();
}

// The settings file "VARNOK5D.INI": in $VARNOK_CONFIG_DIR, else in
// $XDG_CONFIG_HOME/varnok, else in ~/.config/varnok.
std::string settings_file_path();
// The section of the settings file that holds the folders.
extern const char* const settingsSection;  // "VARNOK IX"

// 1 when other users cannot write into the folder, or it is sticky and
// ours; 0 otherwise and for what is no folder.
int is_safe_work_folder(const std::string& folder);

// Fills paths from the settings file, creating the file on the first start
// with "WorkStatPath" = the user's data folder ($XDG_DATA_HOME/varnok, else
// ~/.local/share/varnok) and "ServerPath" = the built server folder.
// $VARNOK_WORK_DIR and $VARNOK_SERVER_DIR override the stored folders. A
// relative folder is taken from the current folder. A missing work folder
// is created; one that other users can write into is refused. An "AnsiCodePage" key in the section sets
// the program's ANSI code page. The server folder becomes the folder in
// which resource modules are found (Res_SetModuleFolder).
// Returns 0 when done; otherwise 1 and *error says what failed (with the
// path), and paths holds empty folders.
int load_folder_record(std::string* error);
