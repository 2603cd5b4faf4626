/*
 * Calculates a project slot while the global paths.workFolder points at a fresh temporary
 * directory. A scoped object makes the switch and puts the old path back when it is destroyed,
 * which happens after the return value is worked out. Because the path and calcMode are shared by
 * the whole program, two of these runs must not overlap.
 */
#include "tools/samples/sample_calculation.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/calc_run.h"
#include "engine/items/product_rows.h"
#include "engine/items/share_tree.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/store/work_files.h"
#include "model/tree/result_tree.h"

namespace samples {

namespace {

// The work folder for the time of one run; the old one comes back after.
class TemporaryWorkFolder {
 public:
  TemporaryWorkFolder() {
    std::memcpy(saved_, paths.workFolder, sizeof saved_);
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    std::string folder = (temp.empty() ? std::string("/tmp") : temp.string()) + "/varnok-samples-XXXXXX";
    // mkdtemp replaces the X's in place with a unique name, so the string is copied to folder_
    // only afterwards.
    if (!mkdtemp(folder.data())) return;
    folder_ = folder;
    folder += '/';
    // The >= keeps one byte for the terminating zero, which the memset supplies.
    if (folder.size() >= sizeof paths.workFolder) return;
    std::memset(paths.workFolder, 0, sizeof paths.workFolder);
    std::memcpy(paths.workFolder, folder.data(), folder.size());
    ready_ = true;
  }
  ~TemporaryWorkFolder() {
    if (!folder_.empty()) {
      // The working files go by their names, then the folder they leave empty.
      delete_work_files();
      std::error_code error;
      std::filesystem::remove(folder_, error);
    }
    std::memcpy(paths.workFolder, saved_, sizeof saved_);
  }
  TemporaryWorkFolder(const TemporaryWorkFolder&) = delete;
  TemporaryWorkFolder& operator=(const TemporaryWorkFolder&) = delete;
  bool ready() const { return ready_; }

 private:
  char saved_[sizeof paths.workFolder] = {};
  std::string folder_;
  bool ready_ = false;
};

}  // namespace

bool calculate_as_opened(int slot) {
  TemporaryWorkFolder work;
  if (!work.ready()) return false;
  set_share_tree_recompute(recompute_share_tree);
  ProjectSlot& s = slots[slot];
  if (!s.data.resultRoot) {
    build_result_tree(20, 3, slot);
    s.resultTreeValid = 1;
  }
  calcMode = calcSilent;
  const bool whole = run_project_calculation(slot);
  calcMode = 0;
  // A finished run is not enough: a failed table write or refused inputs also make the result
  // false.
  return whole && s.calcWarnings[warningWriteFailed] == 0 && s.calcWarnings[warningInputsRefused] == 0;
}

}  // namespace samples
