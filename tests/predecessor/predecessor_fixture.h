// Tests of the predecessor import: pairs written by the pair writer into a
// temporary folder and imported into slot 0 with the built template and
// interface language 1.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "model/data_blocks/data_blocks.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "shell/predecessor/predecessor_import.h"
#include "support/temp_folder.h"
#include "support/template_slot.h"
#include "tools/predecessor_writer/predecessor_writer.h"

// A file of exactly these bytes.
inline void write_bytes(const std::string& path, const std::string& bytes) {
  // Binary mode keeps the bytes as they are, and truncating leaves no tail of a longer file
  // written before under the same name.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A date as "day.month.year".
inline std::string date_text(const PackedDate& d) {
  // Day and month are not padded with zeros: 5 March 2030 gives "5.3.2030".
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

// Gives each test a fresh folder, language 1 and empty slots. A test writes and imports a pair
// with import(), finds items by kind and key with item(), and reads their data through block_of().
class PredecessorTest : public testing::Test {
 protected:
  static constexpr int slot = 0;

  void SetUp() override {
    rebuild_settings_record(settings, (folder.workFolder() + "/").c_str());
    const std::string server = TemplateSlot::serverFolder();
    // Zeroing the whole array first supplies the end of the string, since only the characters are
    // copied.
    std::memset(paths.serverFolder, 0, sizeof paths.serverFolder);
    std::memcpy(paths.serverFolder, server.data(), server.size());
    const std::string work = folder.workFolder() + "/";
    std::memset(paths.workFolder, 0, sizeof paths.workFolder);
    std::memcpy(paths.workFolder, work.data(), work.size());
    install_tree_free_hooks();
    reset_message_box_hooks();
    load_interface_language(1, 0);
    interfaceLanguage = 1;
    for (int n = 0; n < slotCount; ++n) reset_slot(n);
  }
  void TearDown() override {
    // All slots are freed, not only slot 0, and while the language is still loaded. This also runs
    // after a failed ASSERT.
    for (int n = 0; n < slotCount; ++n) {
      free_slot_data(0, n);
      reset_slot(n);
    }
    unload_interface_language();
    reset_message_box_hooks();
  }

  std::string path(const std::string& name) const { return folder.path(name); }

  // Writes the pair with the head file `name` in the temporary folder.
  void write(const PredecessorPairImage& image, const std::string& name = "ABC") {
    // ASSERT needs a function without a result, so writing is separate from import(). A failed
    // write is recorded, but import() goes on.
    std::string error;
    ASSERT_TRUE(write_predecessor_pair(image, path(name), &error)) << error;
  }
  // Writes the pair and imports it into the slot.
  int import(const PredecessorPairImage& image, const std::string& name = "ABC") {
    write(image, name);
    return import_predecessor_project(path(name).c_str(), slot);
  }

  static ProjectSlot& s() { return slots[slot]; }
  static ProjectData& data() { return slots[slot].data; }
  static InputItem* item(int kind, std::initializer_list<int> key) {
    return find_item(treeInput, kind, ItemKey(key), slot);
  }
  static std::string name_of(const InputItem* item) {
    // A missing item gives a text that a name comparison can report, instead of a crash.
    return item ? item_name(item->nameNumber, item->listKind, 0, slot) : "(none)";
  }
  template <class Block>
  static Block* block_of(InputItem* item) {
    // Null can mean a missing item, an item without data or a block of another type.
    return item ? dynamic_cast<Block*>(item->data.get()) : nullptr;
  }
  static std::string template_text(int n) { return item_name(n, 3, 0, slot); }

  TempFolder folder;
};
