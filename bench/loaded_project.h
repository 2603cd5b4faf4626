// Shared by the benchmarks: a project file read into slot 0 with its
// results tree, and the folders the calculation needs.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/calc_run.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "toolkit/core/core.h"

inline std::string server_folder() { return std::string(built_server_folder()) + "/"; }

inline void set_server_folder() {
  const std::string server = server_folder();
  std::memset(paths.serverFolder, 0, sizeof paths.serverFolder);
  std::memcpy(paths.serverFolder, server.data(), std::min(server.size(), sizeof paths.serverFolder - 1));
  rebuild_settings_record(settings, paths.workFolder);
  interfaceLanguage = 1;
  install_tree_free_hooks();
}

// A project loaded into slot 0 with its results tree, and the folders the
// calculation needs.
class LoadedProject {
 public:
  static constexpr int slot = 0;

  explicit LoadedProject(const std::string& path) {
    set_server_folder();
    reset_slot(slot);
    std::string templateFile;
    loaded_ = read_project_file(path.c_str(), &templateFile, slot) == 0;
    if (!loaded_) return;
    ProjectSlot& s = slots[slot];
    s.templateName = templateFile.substr(0, templateFile.find('.'));
    build_result_tree(20, 3, slot);
    s.resultTreeValid = 1;
  }
  ~LoadedProject() {
    delete_work_files();
    free_slot_data(0, slot);
    reset_slot(slot);
  }
  LoadedProject(const LoadedProject&) = delete;
  LoadedProject& operator=(const LoadedProject&) = delete;

  bool loaded() const { return loaded_; }

  // One silent run; false when it did not write its tables.
  static bool calculate() {
    calcMode = calcSilent;
    run_project_calculation(slot);
    calcMode = calcWithProgress;
    return slots[slot].calcWarnings[warningWriteFailed] == 0;
  }

 private:
  bool loaded_ = false;
};
