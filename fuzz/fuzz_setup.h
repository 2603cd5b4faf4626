// The set-up of the fuzz targets that read a project into a slot: the
// templates from $VARNOK_SERVER_DIR, else from the server folder the build
// writes; default settings without a work folder; interface language 1; the
// slot reset.
#pragma once

#include <cstdlib>
#include <cstring>
#include <string>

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
