// Fixtures for the tests of project files: a project built in one slot
// (from the template, see example_project.h), a second slot to read files
// into, a work folder, and helpers that look into a file's bytes by the
// offsets its header and records give. Header-only (it calls the model).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_file/project_file_header.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_tree.h"
#include "support/empty_slot.h"
#include "support/example_project.h"
#include "support/temp_folder.h"
#include "support/template_slot.h"

class ProjectFileTest : public testing::Test {
 public:
  static constexpr int source = 1;  // the slot the project is built in
  static constexpr int target = 3;  // the slot files are read into

  static void free_target() { empty_project_slot(target); }

 protected:
  void SetUp() override {
    set_work_folder(folder.workFolder() + "/");
    reset_message_box_hooks();
    free_target();
  }
  void TearDown() override {
    free_target();
    reset_message_box_hooks();
    interfaceLanguage = 1;
  }

  static void set_work_folder(const std::string& work) {
    std::memset(paths.workFolder, 0, sizeof paths.workFolder);
    std::memcpy(paths.workFolder, work.data(), std::min(work.size(), sizeof paths.workFolder - 1));
  }

  // Reads bytes into the target slot as the open command does: a failure
  // empties the slot again.
  int read_bytes(const std::string& bytes, std::string* templateName = nullptr) {
    std::string name;
    const int result = read_project_bytes(bytes, templateName ? templateName : &name, target);
    if (result != 0) free_target();
    return result;
  }
  int read_file(const std::string& path) {
    std::string name;
    const int result = read_project_file(path.c_str(), &name, target);
    if (result != 0) free_target();
    return result;
  }

  // The full example project, as the writer writes it.
  std::string full_project_file() {
    EXPECT_TRUE(project.loaded());
    example_project::build_full_project(project);
    return project_file_bytes(source);
  }

  // The settings record rebuilt before the template slot is made: the
  // project record's defaults come from it.
  struct FreshSettings {
    explicit FreshSettings(const TempFolder& folder) {
      rebuild_settings_record(settings, (folder.workFolder() + "/").c_str());
    }
  };

  TempFolder folder;
  FreshSettings fresh{folder};
  TemplateSlot project{source};
};

// Reading fields of a project file's bytes.
namespace file_bytes {

inline ProjectFileHeader header(const std::string& bytes) {
  ProjectFileHeader h;
  std::memcpy(&h, bytes.data(), sizeof h);
  return h;
}
inline void set_header(std::string& bytes, const ProjectFileHeader& h) { std::memcpy(bytes.data(), &h, sizeof h); }

template <class T>
T at(const std::string& bytes, std::size_t offset) {
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}
template <class T>
void put(std::string& bytes, std::size_t offset, const T& v) {
  std::memcpy(bytes.data() + offset, &v, sizeof v);
}

// The item records of section A with their positions.
struct Record {
  std::size_t position;
  InputItemRecord record;
};
inline std::vector<Record> records(const std::string& bytes) {
  const ProjectFileHeader h = header(bytes);
  std::vector<Record> list;
  for (std::size_t p = h.sectionAStart; p + itemRecordSize <= h.sectionAEnd; p += itemRecordSize) {
    list.push_back({p, at<InputItemRecord>(bytes, p)});
  }
  return list;
}
// The record of the item with a kind and key path.
inline Record record_of(const std::string& bytes, int kind, ItemKey key) {
  for (const Record& r : records(bytes)) {
    if (r.record.kind == kind && std::memcmp(r.record.key, key.bytes, keyLength) == 0) return r;
  }
  ADD_FAILURE() << "no record of kind " << kind;
  return {};
}
// The offset of the data block of the item with a kind and key path.
inline std::size_t block_of(const std::string& bytes, int kind, ItemKey key) {
  return record_of(bytes, kind, key).record.dataOffset;
}
// The offset of the project record.
inline std::size_t project_record(const std::string& bytes) {
  return record_of(bytes, kindIdentification, ItemKey{}).record.dataOffset;
}

}  // namespace file_bytes
