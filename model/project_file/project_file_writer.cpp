// Writing a slot's project as a project file of version '4':
//
//   header | section C (user-template records) | section B (user names) |
//   section A (item records, pre-order) | the blocks of the items
//
// The item records come in the pre-order of the input tree, which puts every
// parent before its children, the project record before every other kind
// and the cost centres before the items that name them, as the reader needs.
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/project_file/project_file.h"
#include "model/project_file/project_file_header.h"
#include "model/project_file/project_file_writers.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "toolkit/core/core.h"

namespace {

// The children of a node in the order that makes the reader rebuild the
// same sibling order: the reader puts a node in front of the first sibling
// with the same sort value, so each run of equal values is written last
// first.
std::vector<const InputItem*> children_in_file_order(const InputItem* node) {
  std::vector<const InputItem*> children;
  for (const InputItem* c = node->firstChild; c; c = c->nextSibling) children.push_back(c);
  for (auto run = children.begin(); run != children.end();) {
    auto next = std::find_if(run, children.end(),
                             [&](const InputItem* c) { return item_sort_value(c) != item_sort_value(*run); });
    std::reverse(run, next);
    run = next;
  }
  return children;
}

void collect_pre_order(const InputItem* node, std::vector<const InputItem*>* order) {
  order->push_back(node);
  for (const InputItem* child : children_in_file_order(node)) collect_pre_order(child, order);
}

int count_children(const InputItem* node) {
  int n = 0;
  for (const InputItem* c = node->firstChild; c; c = c->nextSibling) ++n;
  return n;
}

// The record of an item as the file holds it. The reader sets mark and
// stateIcon itself (except on the fixed economic nodes, icon 6); writing the
// values it will set keeps a saved file the same after reading it back.
InputItemRecord file_record(const InputItem& item, std::uint32_t data, std::uint32_t economic) {
  InputItemRecord r = item.record();
  r.parentRef = 0;
  r.firstChildRef = 0;
  r.nextSiblingRef = 0;
  r.prevSiblingRef = 0;
  r.outlineLineRef = 0;
  r.windowRef = 0;
  r.workCopyRef = 0;
  r.calcArrayRef = 0;
  if (item.kind == kindEconomic) {
    r.linkedItemRef = item.linkedItem ? 1 : 0;
  } else if (item.kind == kindFinancing) {
    r.linkedItemRef = item.linkedItemRef != 0 ? item.linkedItemRef : (item.linkedItem ? 1 : 0);
  } else {
    r.linkedItemRef = 0;
  }
  const int children = count_children(&item);
  r.childCount = static_cast<std::uint8_t>(std::min(children, 255));
  if (r.stateIcon != 6) {
    r.mark = item.level == 0 ? 1 : 0;
    r.stateIcon = children > 0 ? 0 : (item.level == 0 ? 1 : 2);
  }
  r.dataOffset = data;
  r.economicDataOffset = economic;
  return r;
}

// Section C: the user template's records, taken from the definition tree:
// its user items with their names, and the optional items it marks.
void write_section_c(const ProjectSlot& s, int slot, ProjectFileOutput& out) {
  if (!s.data.templateRoot) return;
  std::vector<const InputItem*> order;
  collect_pre_order(s.data.templateRoot, &order);
  for (const InputItem* node : order) {
    if (node->level == 0 || (node->listKind != 0 && node->mark == 0)) continue;
    TemplateFileItem record{};
    record.definition.kind = node->kind;
    std::copy(std::begin(node->key), std::end(node->key), record.definition.key);
    record.definition.listKind = node->listKind;
    record.definition.nameNumber = node->nameNumber;
    record.definition.rootType = node->rootType;
    record.definition.structureAllowed = node->structureAllowed;
    if (node->listKind == 0) {
      const char* name = item_name(node->nameNumber, 0, 0, slot);
      std::memcpy(record.name, name, strnlen(name, maxUserNameLength));
    }
    out.append_record(record);
  }
}

void write_section_b(const ProjectSlot& s, ProjectFileOutput& out) {
  for (int n = 1; n <= s.dynamicNameCount(); ++n) {
    out.append_text(s.dynamicNames[static_cast<std::size_t>(n)], maxUserNameLength);
  }
}

void write_header_texts(const ProjectSlot& s, ProjectFileHeader& header) {
  std::string templateFile = s.templateName.substr(0, maxTemplateFileName - 2) + ".n";
  std::memcpy(header.templateFile, templateFile.c_str(), templateFile.size());
  if (s.hasExtraRecords != 0) {
    header.extraRecords = 1;
    std::memcpy(header.userTemplate, s.templateText.c_str(),
                std::min(s.templateText.size(), sizeof header.userTemplate - 1));
  }
}

ProjectFileWrittenHook writtenHook = nullptr;

}  // namespace

std::string project_file_bytes(int slot) {
  if (slot < 0 || slot >= slotCount) return std::string();
  const ProjectSlot& s = slots[slot];
  const ProjectData& data = s.data;
  ProjectFileOutput out;
  // The project record travels with the top-level identification item; a
  // tree without one saves no record, and its blocks are sized as the
  // reader will then size them, by a record of defaults.
  const InputItem* identification = data.inputRoot ? data.inputRoot->firstChild : nullptr;
  while (identification && identification->kind != kindIdentification) identification = identification->nextSibling;
  static const ProjectData defaults;
  const std::vector<PeriodEntry> periods = prepare_project_counts(identification ? data : defaults, out);

  ProjectFileHeader header{};
  std::memcpy(header.marker, projectFileMarker, projectFileMarkerLength);
  header.version = projectFileVersion;
  write_header_texts(s, header);
  out.append_record(header);

  if (s.hasExtraRecords != 0) {
    // Also without records: the start marks the project as made from a
    // user template.
    header.sectionCStart = out.position();
    write_section_c(s, slot, out);
  }
  header.sectionBLast = out.position() - 1;
  write_section_b(s, out);

  std::vector<const InputItem*> order;
  if (data.inputRoot) collect_pre_order(data.inputRoot, &order);
  header.sectionAStart = out.position();
  out.bytes.append(order.size() * itemRecordSize, '\0');
  header.sectionAEnd = out.position();

  bool projectWritten = false;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const InputItem& item = *order[i];
    std::uint32_t block = 0;
    if (item.kind == kindIdentification) {
      // One project record is enough.
      if (&item == identification && !projectWritten) {
        block = write_project_data(data, periods, out);
        projectWritten = true;
      }
    } else {
      block = write_item_block(item, data, out);
    }
    const std::uint32_t economic = item.economicData ? out.append_record(*item.economicData) : 0;
    const InputItemRecord record = file_record(item, block, economic);
    out.patch(header.sectionAStart + static_cast<std::uint32_t>(i * itemRecordSize), &record, sizeof record);
  }

  header.fileSize = out.position();
  out.patch(0, &header, sizeof header);
  return std::move(out.bytes);
}

void set_project_file_written_hook(ProjectFileWrittenHook hook) { writtenHook = hook; }

int write_project_file(const char* path, int slot) {
  if (!path || !*path || slot < 0 || slot >= slotCount) return 0;
  const std::string bytes = project_file_bytes(slot);
  if (!write_file_atomically(path, bytes.data(), bytes.size())) return 0;
  if (writtenHook) writtenHook(bytes, slot);
  return 1;
}

int save_project(int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  const ProjectSlot& s = slots[slot];
  std::string path = s.folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += s.fileName;
  if (write_project_file(path.c_str(), slot)) return 1;
  show_error_box(messageFileError, path.c_str());
  return 0;
}
