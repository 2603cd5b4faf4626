// Reading a project file into a project slot: the header, the item records
// of section A linked into a new input tree with their blocks, the
// template, the user names of section B and the user-template records of
// section C. Every count, offset, length and text of the file is checked
// before it is used; a file that fails a check is refused with result 4.
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "model/project_file/project_file.h"
#include "model/project_file/project_file_header.h"
#include "model/project_file/project_file_readers.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "model/tree/template_files.h"
#include "toolkit/core/core.h"

namespace {

// The highest value of the u8 childCount.
constexpr int maxChildren = 255;

// A key path is its leading non-zero bytes followed by zeros only, and a
// node's level is one more than the length of its path.
bool key_fits_level(const InputItem& node) {
  int length = 0;
  while (length < keyLength && node.key[length] != 0) ++length;
  for (int i = length; i < keyLength; ++i) {
    if (node.key[i] != 0) return false;
  }
  return node.level == length + 1;
}

// Links a record just read into the input tree. False when the record
// cannot stand where it claims to (a second root, a level that does not
// match its key, a parent that is full); *linked tells whether a parent was
// found at all.
bool link_data_item(InputItem* node, int slot, bool* linked) {
  ProjectData& data = slots[slot].data;
  *linked = false;
  if (node->kind == kindRoot) {
    if (data.inputRoot || node->level != 0) return false;
    for (std::uint8_t byte : node->key) {
      if (byte != 0) return false;
    }
    data.inputRoot = node;
    *linked = true;
    return true;
  }
  if (!key_fits_level(*node)) return false;
  InputItem* parent = find_item_parent(treeInput, node->kind, node->key, slot);
  if (!parent) return true;  // not linked; its payload is still read
  if (parent->level + 1 != node->level || parent->childCount >= maxChildren) return false;
  // The parent keeps the completeness its own record gave it.
  const std::int16_t parentState = parent->dataState;
  link_item_sorted(parent, node);
  parent->dataState = parentState;
  parent->stateIcon = 0;
  link_item_roots(node, slot);
  *linked = true;
  return true;
}

// The economic counterpart of a kind-17 item: 2 the sales item of the same
// path, 3 1 the investment item, 3 2 the production-cost item.
void link_econ_item(InputItem* item, int slot) {
  ItemKey key;
  int kind = 0;
  if (item->key[0] == 2) {
    kind = kindSales;
    for (int i = 1; i < keyLength; ++i) key.bytes[i - 1] = item->key[i];
  } else if (item->key[0] == 3 && (item->key[1] == 1 || item->key[1] == 2)) {
    kind = item->key[1] == 1 ? kindInvestment : kindProductionCosts;
    for (int i = 2; i < keyLength; ++i) key.bytes[i - 2] = item->key[i];
  }
  InputItem* counterpart = kind ? find_item(treeInput, kind, key, slot) : nullptr;
  item->linkedItem = counterpart;
  if (counterpart) counterpart->linkedItem = item;
}

// A record as read: the runtime fields are cleared, the links rebuilt.
void clear_record_links(InputItem* node) {
  node->parentRef = 0;
  node->firstChildRef = 0;
  node->nextSiblingRef = 0;
  node->prevSiblingRef = 0;
  node->outlineLineRef = 0;
  node->windowRef = 0;
  node->workCopyRef = 0;
  node->calcArrayRef = 0;
  node->childCount = 0;
  if (node->kind != kindFinancing && node->kind != kindEconomic) node->linkedItemRef = 0;
}

int read_section_a(ProjectFileInput& file, const ProjectFileHeader& header, int slot) {
  ProjectData& data = slots[slot].data;
  // Records without a parent are read but belong to no tree; they go with
  // the read.
  std::vector<std::unique_ptr<InputItem>> unlinked;
  const std::uint64_t end = header.sectionAEnd;
  if (header.sectionAStart > end || end > file.size()) return projectFileDamaged;
  for (std::uint64_t p = header.sectionAStart; p < end; p += itemRecordSize) {
    if (p + itemRecordSize > end) return projectFileDamaged;
    auto node = std::make_unique<InputItem>();
    if (!file.read_record_at(p, &node->record())) return projectFileDamaged;
    clear_record_links(node.get());
    bool linked = false;
    if (!link_data_item(node.get(), slot, &linked)) return projectFileDamaged;
    InputItem* item = linked ? node.release() : unlinked.emplace_back(std::move(node)).get();
    if (item->stateIcon != 6) {
      item->mark = item->level == 0 ? 1 : 0;
      item->stateIcon = item->level == 0 ? 1 : 2;
    }
    if (linked && item->kind == kindEconomic && item->linkedItemRef != 0) link_econ_item(item, slot);
    if (read_item_payload(item, file, slot) != 0) return projectFileDamaged;
  }
  // Without a root the slot would look free while it holds a project.
  return data.inputRoot ? projectFileRead : projectFileDamaged;
}

// The links of products, partners and root types once more, in the order
// of the tree: the product and partner tables are made when the project
// record is read, and any record may come before it.
void link_tree_roots(InputItem* first, int slot) {
  for (InputItem* item = first; item; item = item->nextSibling) {
    link_item_roots(item, slot);
    link_tree_roots(item->firstChild, slot);
  }
}

// The user names: texts of at most 60 characters from the byte after the
// value at 48 up to the start of section A.
int read_section_b(ProjectFileInput& file, const ProjectFileHeader& header, int slot) {
  const std::uint64_t start = static_cast<std::uint64_t>(header.sectionBLast) + 1;
  const std::uint64_t end = header.sectionAStart;
  if (start > end || !file.seek(start)) return projectFileDamaged;
  while (file.position() < end) {
    std::string name;
    if (!read_file_text(file, maxUserNameLength, &name) || file.position() > end) return projectFileDamaged;
    store_item_name(0, name.c_str(), slot);
  }
  return projectFileRead;
}

// A user item of the user template. Its name is already a user name when
// the file came from this program (section B holds it at the number the
// record carries), so the definition takes that entry instead of a copy.
void insert_user_definition(const TemplateFileItem& record, int slot) {
  char name[sizeof record.name + 1] = {};
  std::memcpy(name, record.name, sizeof record.name);
  name[maxUserNameLength] = '\0';
  ProjectSlot& s = slots[slot];
  const int countBefore = s.dynamicNameCount();
  InputItem* node = insert_item(treeDefinitions, record.definition, nullptr, name, slot);
  const int existing = record.definition.nameNumber;
  if (node && s.dynamicNameCount() == countBefore + 1 && node->nameNumber == countBefore + 1 && existing >= 1 &&
      existing <= countBefore && s.dynamicNames[static_cast<std::size_t>(existing)] == s.dynamicNames.back()) {
    s.dynamicNames.pop_back();
    node->nameNumber = existing;
  }
}

int read_section_c(ProjectFileInput& file, const ProjectFileHeader& header, int slot) {
  const std::uint64_t end = static_cast<std::uint64_t>(header.sectionBLast) + 1;
  for (std::uint64_t p = header.sectionCStart; p < header.sectionBLast; p += templateFileRecordSize) {
    TemplateFileItem record;
    if (p + templateFileRecordSize > end || !file.read_record_at(p, &record)) return projectFileDamaged;
    if (record.definition.listKind == 0) {
      insert_user_definition(record, slot);
    } else if (InputItem* definition =
                   find_item(treeDefinitions, record.definition.kind, record.definition.key, slot)) {
      definition->mark = 1;
    }
  }
  return projectFileRead;
}

// The template the header names: the part of the name at 61 before its
// first '.', which must be a plain base name. A file without the marker
// names the template of the second project type; the built-in one is used.
int load_project_template(const ProjectFileHeader& header, std::string* storedName, int slot) {
  const std::string stored = header_text(header.templateFile, maxTemplateFileName + 1);
  std::string base = stored;
  if (!has_project_file_marker(header) && !base.empty()) base[0] = builtInTemplateLetter;
  const std::size_t dot = base.find('.');
  if (dot != std::string::npos) base.erase(dot);
  if (!is_template_base_name(base.c_str())) return projectFileDamaged;
  if (!load_item_definitions(base.c_str(), slot) || !load_result_definitions(base.c_str(), slot)) {
    return projectFileDamaged;
  }
  if (storedName) *storedName = stored;
  ProjectSlot& s = slots[slot];
  s.templateKindNow = s.data.image.templateKind;
  return projectFileRead;
}

// An item whose root type makes it the project's root item of that type
// stands where the template defines the item of that type: the calculation
// computes each root item for the part it heads, and an item that claimed
// another's place would be computed for both (a cost item as the
// investment, say), so that one computation overwrote the other's.
bool root_types_fit(const InputItem* first, int slot) {
  for (const InputItem* item = first; item; item = item->nextSibling) {
    if (item->rootType >= 1 && item->rootType <= rootTypeCount) {
      const InputItem* definition = find_item(treeDefinitions, item->kind, item->key, slot);
      if (!definition || definition->rootType != item->rootType) return false;
    }
    if (!root_types_fit(item->firstChild, slot)) return false;
  }
  return true;
}

// Frees what a slot still holds although it is not in use (a tree left
// beside an empty input root), so that the read starts from nothing.
void free_leftover_trees(int slot) {
  ProjectData& data = slots[slot].data;
  free_item_chain(0, &data.templateRoot, slot);
  free_result_tree(0, &data.resultRoot, slot);
  free_result_tree(0, &data.resultTemplateRoot, slot);
}

// The header checks, before anything else is read: the size field against
// the file's size and the limit, then the version. The template fields are
// taken first, as a failed read leaves them for its message.
int check_project_header(const ProjectFileHeader& header, std::uint64_t size, int slot) {
  const auto version = static_cast<unsigned char>(header.version);
  // The user template the project was made from. Version '0' always has
  // these fields; the writer of this program fills them in every version
  // (other writers leave them 0), so a later version takes them only with
  // the flag 1 and a section C.
  ProjectSlot& s = slots[slot];
  const bool extra = version == '0' ? header.extraRecords != 0 : header.extraRecords == 1 && header.sectionCStart != 0;
  s.hasExtraRecords = extra ? header.extraRecords : 0;
  s.templateText = extra ? header_text(header.userTemplate, sizeof header.userTemplate) : std::string();

  if (header.fileSize != size || size > maxProjectFileSize) return projectFileSizeWrong;
  if (version > static_cast<unsigned char>(projectFileVersion)) return projectFileTooNew;
  if (version < '0') return projectFileShortHeader;
  return projectFileRead;
}

int read_checked_project(ProjectFileInput& file, const ProjectFileHeader& header, std::string* templateName,
                         int slot) {
  ProjectSlot& s = slots[slot];
  free_slot_data(1, slot);
  free_leftover_trees(slot);
  init_project_header(s.data, slot);

  const char version = header.version;
  int result = read_section_a(file, header, slot);
  if (result != projectFileRead) return result;
  link_tree_roots(s.data.inputRoot, slot);
  resolve_cost_centres(s.data.inputRoot, slot);
  result = load_project_template(header, templateName, slot);
  if (result != projectFileRead) return result;
  // Checked against the template's own definitions, before a user
  // template's records add to them.
  if (!root_types_fit(s.data.inputRoot, slot)) {
    file.refuse(ProjectFileDamage::rootTypeMisplaced);
    return projectFileDamaged;
  }
  if (!has_project_file_marker(header)) {
    clone_item_branch(kindTaxes, {2}, 1, 0, slot);
    clone_item_branch(kindTaxes, {3}, 1, 0, slot);
  }
  result = read_section_b(file, header, slot);
  if (result == projectFileRead && s.hasExtraRecords != 0 && header.sectionCStart != 0) {
    result = read_section_c(file, header, slot);
  }
  if (result != projectFileRead) return result;
  rebuild_loan_sums(slot);
  if (version <= '2') scale_old_capitalised_share(slot);
  return projectFileRead;
}

// The header and size checks of a file, then its bytes. Nothing beyond the
// header is read from a file that fails them.
int read_project_stream(CoreStream* stream, std::string* bytes, int slot) {
  const std::int64_t size = Core_StreamSize(stream);
  if (size < 0) return projectFileCannotOpen;
  ProjectFileHeader header;
  if (static_cast<std::uint64_t>(size) < sizeof header) return projectFileShortHeader;
  if (Core_StreamRead(stream, &header, sizeof header) != sizeof header) return projectFileCannotOpen;
  const int result = check_project_header(header, static_cast<std::uint64_t>(size), slot);
  if (result != projectFileRead) return result;
  bytes->resize(static_cast<std::size_t>(size));
  std::memcpy(bytes->data(), &header, sizeof header);
  const std::size_t rest = bytes->size() - sizeof header;
  // A file that cannot be read to its end (a read error, a file cut while
  // it is read) counts as one that cannot be opened.
  if (Core_StreamRead(stream, bytes->data() + sizeof header, rest) != rest) return projectFileCannotOpen;
  char more;
  return Core_StreamRead(stream, &more, 1) == 0 ? projectFileRead : projectFileCannotOpen;
}

}  // namespace

int read_project_bytes(const std::string& bytes, std::string* templateName, int slot, ProjectFileDamage* damage) {
  if (damage) *damage = ProjectFileDamage::none;
  if (slot < 0 || slot >= slotCount) return projectFileCannotOpen;
  ProjectFileHeader header;
  if (bytes.size() < sizeof header) return projectFileShortHeader;
  std::memcpy(&header, bytes.data(), sizeof header);
  int result = projectFileCannotOpen;
  try {
    result = check_project_header(header, bytes.size(), slot);
  } catch (const std::bad_alloc&) {
    return projectFileCannotOpen;
  }
  if (result != projectFileRead) return result;
  ProjectFileInput file(bytes, header.version);
  try {
    result = read_checked_project(file, header, templateName, slot);
    if (damage && result != projectFileRead) *damage = file.damage;
    return result;
  } catch (const std::bad_alloc&) {
    // Out of memory: what was read goes, and the file counts as unreadable.
    free_slot_data(1, slot);
    free_leftover_trees(slot);
    return projectFileCannotOpen;
  }
}

int read_project_file(const char* path, std::string* templateName, int slot, ProjectFileDamage* damage) {
  if (damage) *damage = ProjectFileDamage::none;
  if (!path || slot < 0 || slot >= slotCount) return projectFileCannotOpen;
  CoreStream* stream = Core_StreamCreate(path);
  if (!stream || !Core_StreamOpen(stream, 0, 0)) {
    Core_StreamFree(stream);
    return projectFileCannotOpen;
  }
  std::string bytes;
  int result = projectFileCannotOpen;
  try {
    result = read_project_stream(stream, &bytes, slot);
  } catch (const std::bad_alloc&) {
    result = projectFileCannotOpen;
  }
  Core_StreamClose(stream);
  Core_StreamFree(stream);
  return result == projectFileRead ? read_project_bytes(bytes, templateName, slot, damage) : result;
}
