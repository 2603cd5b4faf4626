// The set-up of the fuzz targets that read a project into a slot: the
// templates from $VARNOK_SERVER_DIR, else from the server folder the build
// writes; default settings without a work folder; interface language 1; the
// slot reset. And a folder for the files a target writes.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/input_tree.h"
#include "toolkit/core/core.h"

inline void set_up_fuzz_slot(int slot) {
  const char* server = std::getenv("VARNOK_SERVER_DIR");
  std::string folder = server ? server : built_server_folder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  std::strncpy(paths.serverFolder, folder.c_str(), sizeof paths.serverFolder - 1);
  rebuild_settings_record(settings, "/nonexistent/");
  interfaceLanguage = 1;
  install_tree_free_hooks();
  reset_slot(slot);
}

namespace fuzz_folder_detail {
inline std::string& folder() {
  static std::string path;
  return path;
}
inline void remove_folder() {
  std::error_code error;
  if (!folder().empty()) std::filesystem::remove_all(folder(), error);
}
}  // namespace fuzz_folder_detail

// A new folder of the target's own in the temporary folder ($TMPDIR, else
// /tmp), named after prefix; it goes with everything in it when the target
// ends. Empty when none can be made.
inline std::string make_fuzz_folder(const std::string& prefix) {
  std::error_code error;
  std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) temp = "/tmp";
  std::string path = (temp / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(path.data())) return std::string();
  if (fuzz_folder_detail::folder().empty()) std::atexit(fuzz_folder_detail::remove_folder);
  fuzz_folder_detail::remove_folder();
  fuzz_folder_detail::folder() = path;
  return path;
}
