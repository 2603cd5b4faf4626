// Loading a template's definition tree with its texts, and the structure of
// a user template. Template files are checked like every file the program
// reads: a count, position or length that does not fit the file refuses the
// template with message 48 instead of reading past what is there.
#include <cstring>
#include <string>

#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_tree.h"
#include "toolkit/core/core.h"

// Accepts only the characters listed, so a name cannot bring a dot, a slash or a path of its own
// into the file names built from it. The loaders test it before they open a file.
bool is_template_base_name(const char* name) {
  if (!name || !*name) return false;
  std::size_t length = 0;
  for (const char* c = name; *c; ++c, ++length) {
    const bool plain = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '_';
    if (!plain || length >= static_cast<std::size_t>(maxTemplateBaseName)) return false;
  }
  return true;
}

namespace {

// A file of the server folder, found without regard to letter case.
std::string template_file_path(const std::string& fileName) {
  std::string folder = paths.serverFolder;
  std::string path = Core_FindFileNoCase(folder, fileName);
  // The plain joined path stands in for a file that was not found, so that the message can still
  // name it.
  return path.empty() ? folder + fileName : path;
}

// Reads a template file of the server folder whole; on failure shows message
// 48 with its path.
bool read_template_file(const std::string& fileName, std::string* contents) {
  const std::string path = template_file_path(fileName);
  if (!read_whole_file(path, contents)) {
    show_error_box(messageFileError, path.c_str());
    return false;
  }
  return true;
}

void refuse(const std::string& fileName) {
  std::string path = std::string(paths.serverFolder) + fileName;
  show_error_box(messageFileError, path.c_str());
}

// Copies the bytes out because a record inside the string need not be aligned for its type. The
// index is not checked here: callers compare it with the file's size first.
template <class Record>
Record record_at(const std::string& file, std::size_t index) {
  Record record;
  std::memcpy(&record, file.data() + index * sizeof(Record), sizeof(Record));
  return record;
}

}  // namespace

int read_template_texts(const char* name, int language, std::size_t count, std::vector<std::string>* texts,
                        std::string* failedPath) {
  const std::string base = name ? name : "";
  const std::string number = std::to_string(language);
  const std::string indexName = base + ".I" + number;
  const std::string textName = base + ".D" + number;
  auto fail = [&](const std::string& fileName) {
    if (failedPath) *failedPath = template_file_path(fileName);
    return 0;
  };
  if (!is_template_base_name(base.c_str())) return fail(indexName);
  std::string index, contents;
  if (!read_whole_file(template_file_path(indexName), &index)) return fail(indexName);
  if (!read_whole_file(template_file_path(textName), &contents)) return fail(textName);
  if (index.size() < count * sizeof(TextIndexEntry)) return fail(indexName);
  std::vector<std::string> loaded(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto entry = record_at<TextIndexEntry>(index, i);
    // The length must be at least 1, as length - 1u below would wrap at 0, and a negative position
    // is caught before its cast to unsigned. In a text file of 100 bytes, position 95 with length
    // 5 fits, with length 6 it does not.
    if (entry.length < 1 || entry.length > maxTemplateTextLength || entry.position < 0 ||
        static_cast<std::size_t>(entry.position) + entry.length > contents.size()) {
      return fail(textName);
    }
    const char* text = contents.data() + entry.position;
    // The last byte of an entry is left out and a zero byte ends the text sooner: length 6 gives
    // at most 5 characters.
    loaded[i].assign(text, strnlen(text, entry.length - 1u));
  }
  *texts = std::move(loaded);
  return 1;
}

// Checks the definition file's header and reads all the texts before it changes the slot, so a
// failure leaves the slot's earlier texts and tree in place.
int load_item_definitions(const char* name, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  const std::string base = name ? name : "";
  if (!is_template_base_name(base.c_str())) {
    refuse(base + ".N");
    return 0;
  }
  const std::string definitionName = base + ".N";
  std::string definitions;
  if (!read_template_file(definitionName, &definitions)) return 0;
  if (definitions.size() < sizeof(TemplateHeaderRecord)) {
    refuse(definitionName);
    return 0;
  }
  const auto head = record_at<TemplateHeaderRecord>(definitions, 0);
  const std::size_t recordCount = definitions.size() / sizeof(TemplateRecord);
  if (head.resultStart < 2 || head.resultStart > recordCount) {
    refuse(definitionName);
    return 0;
  }
  ProjectSlot& s = slots[slot];
  std::vector<std::string> loaded;
  std::string failedPath;
  if (!read_template_texts(base.c_str(), interfaceLanguage, head.textCount, &loaded, &failedPath)) {
    show_error_box(messageFileError, failedPath.c_str());
    return 0;
  }
  s.templateTexts = std::move(loaded);

  free_item_chain(0, &s.data.templateRoot, slot);
  auto* root = new InputItem;
  root->kind = kindRoot;
  root->listKind = 3;
  root->nameNumber = head.rootNameNumber;
  root->stateIcon = 2;
  s.data.templateRoot = root;
  // Record 0 is the header, and the loop ends before resultStart - 1: with 5, records 1 to 3 are
  // inserted; with 2, none. A parent's record must come before its children's, since insert_item
  // adds nothing without a parent.
  for (std::size_t j = 1; j + 1 < head.resultStart; ++j) {
    insert_item(treeDefinitions, record_at<TemplateRecord>(definitions, j), nullptr, "", slot);
  }
  return 1;
}

// Works on the definition tree already in the slot, so load_item_definitions must run first. A
// file that cannot be read is reported only by the message, and the tree stays as it was.
void load_item_structure(const char* file, int slot) {
  if (slot < 0 || slot >= slotCount || !file) return;
  const std::string path = path_in_folder(file, 1);
  std::string contents;
  if (!read_whole_file(path, &contents) || contents.size() < sizeof(TemplateFileHead)) {
    show_error_box(messageFileError, path.c_str());
    return;
  }
  const auto head = record_at<TemplateFileHead>(contents, 0);
  const std::size_t available = contents.size() / sizeof(TemplateFileItem);
  // Items begin at index 2, counted in steps of one item record. An itemCount of 3 reads 2, 3 and
  // 4; if the file holds only 4 whole steps, reading stops after 3.
  for (std::size_t r = 2; r < static_cast<std::size_t>(head.itemCount) + 2 && r < available; ++r) {
    const auto item = record_at<TemplateFileItem>(contents, r);
    if (item.definition.listKind == 0) {
      char name[sizeof item.name + 1] = {};
      std::memcpy(name, item.name, sizeof item.name);
      name[60] = '\0';  // a user name holds at most 60 characters
      insert_item(treeDefinitions, item.definition, nullptr, name, slot);
    } else if (InputItem* definition = find_item(treeDefinitions, item.definition.kind, item.definition.key, slot)) {
      // may_clone reads this mark to let in items with listKind 4 or more. An entry whose
      // definition is not found is passed over.
      definition->mark = 1;
    }
  }
}
