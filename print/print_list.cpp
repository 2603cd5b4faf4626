/*
 * Builds print entries from windows or tree objects and keeps them in one doubly linked list per
 * project slot, whose head and tail sit in the slot's ProjectData. Making and linking are separate
 * steps: a made or copied entry belongs to the caller until append_print_list_entry hands it to
 * the list, which deletes it on removal or when the list is freed. Numbers run from 1 at the head
 * to n at the tail, so the tail's number doubles as the length. What project and comparison
 * windows offer is read through the callbacks in sources.
 */
#include "print/print_list.h"

#include <cstring>

#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"

namespace {

PrintListSources sources;

ProjectData* data_of(int slot) { return slot >= 0 && slot < slotCount ? &slots[slot].data : nullptr; }

// Closes the gaps a removal leaves: entries 1, 3 become 1, 2. The next append and
// print_list_length both rely on the tail's number.
void renumber(ProjectData& d) {
  std::int16_t n = 0;
  for (PrintListEntry* e = d.printListHead; e; e = e->next) e->number = ++n;
}

void fill_result_entry(PrintListEntry* e, const ResultNode* node, int variant, int slot) {
  e->nodeKind = node->group;
  std::memcpy(e->keyPath, node->key, resultKeyLength);
  // A derived table offers just the views that are being compared: with compareOnA set and
  // compareOnB clear, printMain is 1 and printPeriods 0. The compare slots are stored too, so the
  // entry keeps them if the node changes.
  if (variant == variantDerivedTable) {
    e->diffMain = node->compareOnA ? 1 : 0;
    e->diffMainSlot = node->compareSlotA;
    e->diffPeriods = node->compareOnB ? 1 : 0;
    e->diffPeriodsSlot = node->compareSlotB;
    e->printMain = e->diffMain;
    e->printPeriods = e->diffPeriods;
    return;
  }
  // Outside a derived table the main view is on by default; the period view needs a node with two
  // views and is left out for the comparison chart.
  e->printMain = 1;
  e->printPeriods = result_node_prints_two_views(node, slot) && variant != variantComparisonChart ? 1 : 0;
}

}  // namespace

// A root node follows the project's horizon setting, other nodes their own flag. The slot indexes
// slots directly, so it must be valid.
bool result_node_prints_two_views(const ResultNode* node, int slot) {
  return node->rootFlag ? slots[slot].data.horizon().yearlyTables != 0 : node->hasYearVariant != 0;
}

// An invalid slot gives null. A null input item or result node still gives an entry, with its kind
// and key left zero.
PrintListEntry* make_print_list_entry(int entryType, void* object, int variant, int slot) {
  if (!data_of(slot)) return nullptr;
  auto* e = new PrintListEntry;
  e->entryType = static_cast<std::int16_t>(entryType);
  e->object = object;
  e->variant = static_cast<std::int16_t>(variant);
  if (entryType == entryInputItem) {
    if (auto* item = static_cast<InputItem*>(object)) {
      e->nodeKind = item->kind;
      std::memcpy(e->keyPath, item->key, keyLength);
    }
    e->isInputItem = 1;
  } else if (entryType == entryResultNode) {
    if (auto* node = static_cast<ResultNode*>(object)) fill_result_entry(e, node, variant, slot);
  } else if (entryType == entryComparison) {
    // The entry becomes the record's sole owner and deletes it, so the record must come from new
    // and go to one entry only.
    e->comparison.reset(static_cast<ComparisonPrintRecord*>(object));
    e->printMain = 1;
  }
  // Taken after the print flags are set: these record which views the entry can offer, even if a
  // print flag is later switched off.
  e->mainAvailable = e->printMain;
  e->periodsAvailable = e->printPeriods;
  return e;
}

InputItem* find_entry_item(const PrintListEntry* e, int slot) {
  const ProjectData* d = data_of(slot);
  if (!d || !e) return nullptr;
  return e->nodeKind == kindRoot ? d->inputRoot : find_item(treeInput, e->nodeKind, e->keyPath, slot);
}

PrintListEntry* add_print_list_entry(int entryType, void* object, int variant, int slot) {
  PrintListEntry* e = make_print_list_entry(entryType, object, variant, slot);
  if (e) append_print_list_entry(e, slot);
  return e;
}

// Needs a valid slot and an entry that is in no list: its next pointer is not touched here and
// must still be null. The number follows the tail's, so after 3 comes 4, and an empty list starts
// at 1.
void append_print_list_entry(PrintListEntry* e, int slot) {
  ProjectData* d = data_of(slot);
  e->prev = d->printListTail;
  e->number = static_cast<std::int16_t>(d->printListTail ? d->printListTail->number + 1 : 1);
  if (d->printListTail)
    d->printListTail->next = e;
  else
    d->printListHead = e;
  d->printListTail = e;
}

// Removes each entry that holds this very address; the object itself is not read through the
// pointer.
void remove_print_list_entries(const void* object, int slot) {
  ProjectData* d = data_of(slot);
  if (!d) return;
  for (PrintListEntry* e = d->printListHead; e;) {
    // Read before the delete below, which would take the link with it.
    PrintListEntry* next = e->next;
    if (e->object == object) {
      if (e->prev)
        e->prev->next = e->next;
      else
        d->printListHead = e->next;
      if (e->next)
        e->next->prev = e->prev;
      else
        d->printListTail = e->prev;
      delete e;
    }
    e = next;
  }
  renumber(*d);
}

// The links stay null, while the number is carried over and lasts until the copy is appended
// somewhere.
PrintListEntry* copy_print_list_entry(const PrintListEntry* entry) {
  if (!entry) return nullptr;
  auto* copy = new PrintListEntry;
  copy->status = entry->status;
  copy->printMain = entry->printMain;
  copy->printPeriods = entry->printPeriods;
  copy->entryType = entry->entryType;
  copy->nodeKind = entry->nodeKind;
  std::memcpy(copy->keyPath, entry->keyPath, sizeof copy->keyPath);
  copy->object = entry->object;
  copy->isInputItem = entry->isInputItem;
  copy->mainAvailable = entry->mainAvailable;
  copy->periodsAvailable = entry->periodsAvailable;
  copy->number = entry->number;
  copy->variant = entry->variant;
  copy->diffMain = entry->diffMain;
  copy->diffMainSlot = entry->diffMainSlot;
  copy->diffPeriods = entry->diffPeriods;
  copy->diffPeriodsSlot = entry->diffPeriodsSlot;
  // The copied object pointer still refers to the original's record, so it is turned to the copy's
  // own; otherwise it would dangle once the original is deleted.
  if (entry->comparison) {
    copy->comparison = std::make_unique<ComparisonPrintRecord>(*entry->comparison);
    copy->object = copy->comparison.get();
  }
  return copy;
}

void free_print_list(int slot) {
  ProjectData* d = data_of(slot);
  if (!d) return;
  for (PrintListEntry* e = d->printListHead; e;) {
    PrintListEntry* next = e->next;
    delete e;
    e = next;
  }
  // Both ends are cleared, so the list can be filled or freed again.
  d->printListHead = d->printListTail = nullptr;
}

int print_list_length(int slot) {
  ProjectData* d = data_of(slot);
  return d && d->printListTail ? d->printListTail->number : 0;
}

PrintListEntry* print_list_entry_at(int slot, int number) {
  ProjectData* d = data_of(slot);
  for (PrintListEntry* e = d ? d->printListHead : nullptr; e; e = e->next) {
    if (e->number == number) return e;
  }
  return nullptr;
}

void set_print_list_sources(const PrintListSources& s) { sources = s; }
const PrintListSources& print_list_sources() { return sources; }

namespace {

// A running comparison on either side wins over whatever the node's window shows. Without a
// callback the variant is 0, the table.
int result_variant(ResultNode* node, int slot) {
  if (node->compareOnA || node->compareOnB) return variantDerivedTable;
  return sources.shownVariant ? sources.shownVariant(node, slot) : 0;
}

PrintListEntry* result_entry(ResultNode* node, int slot) {
  return node ? make_print_list_entry(entryResultNode, node, result_variant(node, slot), slot) : nullptr;
}

}  // namespace

// The slot is checked first because the project branch indexes slots with it.
PrintListEntry* make_window_print_entry(VgmWidget* window, int slot) {
  if (!data_of(slot)) return nullptr;
  WindowContext* ctx = context_of_window(window);
  // A print command without a window adds nothing of a window's own.
  if (!ctx) return nullptr;
  const WindowKind kind = ctx->kind;
  if (kind == WindowKind::project) {
    // View 1 offers an input item and view 4 a result node; other views offer nothing.
    int view = slots[slot].viewMode;
    if (view == 1) {
      InputItem* item = sources.outlineInputItem ? sources.outlineInputItem(window, slot) : nullptr;
      return item ? make_print_list_entry(entryInputItem, item, 0, slot) : nullptr;
    }
    if (view == 4)
      return result_entry(sources.outlineResultNode ? sources.outlineResultNode(window, slot) : nullptr, slot);
    return nullptr;
  }
  if (kind == WindowKind::results) return result_entry(static_cast<ResultNode*>(object_of_context(ctx)), slot);
  if (kind == WindowKind::comparison) {
    ComparisonPrintRecord* record =
        sources.makeComparisonPrintRecord ? sources.makeComparisonPrintRecord(window, slot) : nullptr;
    return record ? make_print_list_entry(entryComparison, record, 0, slot) : nullptr;
  }
  // The remaining window kinds are taken to hold an InputItem as their object.
  auto* item = static_cast<InputItem*>(object_of_context(ctx));
  return item ? make_print_list_entry(entryInputItem, item, 0, slot) : nullptr;
}

// A non-null entry proves the slot valid, which is what the append needs.
PrintListEntry* add_to_print_list_command(VgmWidget* window, int slot) {
  PrintListEntry* e = make_window_print_entry(window, slot);
  if (e) append_print_list_entry(e, slot);
  return e;
}

// Starts from the hooks already installed and replaces one, so the others survive.
void install_print_list_hooks() {
  InputTreeHooks hooks = input_tree_hooks();
  hooks.freePrintList = free_print_list;
  set_input_tree_hooks(hooks);
}
