// User templates (".Q3N"): the items a user added to a built-in template,
// with their names, in 86-byte records after a head and an empty record.
#include <cstring>

#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/template_files.h"
#include "shell/file_dialogs.h"
#include "toolkit/core/core.h"

namespace {

constexpr int cannotCreate = 7;

void append(std::string* file, const void* record) {
  file->append(static_cast<const char*>(record), templateFileRecordSize);
}

}  // namespace

// Appends one record for the item and counts it. A production-cost item gets key byte 0 set to 3
// when lastProduct is set, or to 2 when the project has exactly one product, and otherwise keeps
// its own key; a sales item gets 2.
int write_template_record(const InputItem* item, std::string* file, int* count, int lastProduct, int slot) {
  TemplateFileItem record{};
  record.definition.kind = item->kind;
  std::memcpy(record.definition.key, item->key, sizeof record.definition.key);
  if (item->kind == kindProductionCosts) {
    if (lastProduct)
      record.definition.key[0] = 3;
    else if (slots[slot].data.productCount() == 1)
      record.definition.key[0] = 2;
  } else if (item->kind == kindSales) {
    record.definition.key[0] = 2;
  }
  record.definition.listKind = item->listKind;
  record.definition.rootType = item->rootType;
  record.definition.structureAllowed = item->structureAllowed;
  const char* name = item_name(item->nameNumber, item->listKind, 0, slot);
  std::strncpy(record.name, name ? name : "", 60);
  append(file, &record);
  ++*count;
  return 1;
}

// Walks a sibling chain depth first, writing each parent before its children. An item whose list
// kind is neither 0 nor 4 gets no record, but its children are still visited. A null chain counts
// as success.
int write_template_branch(const InputItem* first, std::string* file, int* count, int lastProduct, int slot) {
  for (const InputItem* item = first; item; item = item->nextSibling) {
    if ((item->listKind == 0 || item->listKind == 4) && !write_template_record(item, file, count, lastProduct, slot)) {
      return 0;
    }
    if (!write_template_branch(item->firstChild, file, count, lastProduct, slot)) return 0;
  }
  return 1;
}

// Returns 0 when the file is written, 1 when a branch walk fails, and cannotCreate for a null
// path, a slot out of range or a failed write.
int write_user_template(const char* path, const char* templateName, int templateNumber, int slot) {
  if (!path || slot < 0 || slot >= slotCount) return cannotCreate;
  const ProjectData& data = slots[slot].data;
  // Reserves the head and the empty record, so the items start at record 2, where
  // user_template_kind seeks to; three items make a file of five records.
  std::string file(2 * templateFileRecordSize, '\0');
  int count = 0;
  auto children = [](const InputItem* item) { return item ? item->firstChild : nullptr; };
  bool ok = write_template_branch(children(data.itemRoot(1)), &file, &count, 0, slot);
  const InputItem* costs = data.itemRoot(3);
  if (ok) ok = write_template_branch(children(children(costs)), &file, &count, 0, slot);
  if (ok && data.productCount() > 1) {
    const InputItem* second = children(costs) ? children(costs)->nextSibling : nullptr;
    ok = write_template_branch(children(second), &file, &count, 0, slot);
  }
  if (ok && data.image.lastProductDerived) {
    // The cost item of the last product with its following siblings.
    const InputItem* last = children(costs);
    while (last && last->nextSibling) last = last->nextSibling;
    // Here the cost item itself is passed, not its children, so it can get a record too.
    ok = write_template_branch(last, &file, &count, 1, slot);
  }
  if (ok) ok = write_template_branch(children(children(data.itemRoot(9))), &file, &count, 0, slot);
  for (int rootType : {16, 19, 12}) {
    if (ok) ok = write_template_branch(data.itemRoot(rootType), &file, &count, 0, slot);
  }
  if (!ok) return 1;
  TemplateFileHead head{};
  head.itemCount = static_cast<std::uint16_t>(count);
  head.templateKind = static_cast<std::int16_t>(templateNumber);
  std::strncpy(head.description, templateName ? templateName : "", sizeof head.description - 1);
  // The head goes in last because its item count is known only after all the walks.
  std::memcpy(file.data(), &head, sizeof head);
  return write_file_atomically(path, file.data(), file.size()) ? 0 : cannotCreate;
}
