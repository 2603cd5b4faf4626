#include "print/print_run.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/message_box_window.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "print/head_foot.h"
#include "print/print_fonts.h"
#include "print/print_list.h"
#include "print/print_state.h"
#include "print/win_pri.h"
#include "print/win_print.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"

namespace {

struct RunItem {
  PrintListEntry* entry = nullptr;
  int type = 0;
  void* object = nullptr;
  int variant = 0;
  int perYear = 0;
  int remarks = 0;
};

bool has_remark(int topic, int slot) {
  const char* text = remark_text(topic, slot);
  return text && *text;
}

// The tables and charts below a group in the order of the tree, each as
// an item of the group's entry: its main view, and its view per period
// when it has one beside it.
void collect_branch(PrintListEntry* e, ResultNode* node, int slot, std::vector<RunItem>& items) {
  for (; node; node = node->nextSibling) {
    const bool shown =
        node->nodeState == nodeStateCreated && (node->nodeKind == nodeKindTable || node->nodeKind == nodeKindChart);
    if (shown && !node->firstChild) {
      items.push_back({e, reportResultNode, node, 0, 1, 0});
      if (result_node_prints_two_views(node, slot)) items.push_back({e, reportResultNode, node, 0, 0, 0});
    }
    collect_branch(e, node->firstChild, slot, items);
  }
}

// An input group has no form of its own: it prints the forms of the items
// below it in the order of the tree, as a result group prints its tables.
// An item whose page is a listing stands for its whole area.
void collect_input_branch(PrintListEntry* e, InputItem* item, int slot, std::vector<RunItem>& items) {
  if (!item->firstChild || choose_page_kind(reportInputItem, item, 0, 0, slot) != pageForm) {
    items.push_back({e, reportInputItem, item, 0, 0, 0});
    return;
  }
  for (InputItem* c = item->firstChild; c; c = c->nextSibling) collect_input_branch(e, c, slot, items);
}

// The entries point at nodes that a commit or a deletion may have freed:
// each is found again by its kind and key path first.
void collect_entry(PrintListEntry* e, int slot, std::vector<RunItem>& items) {
  const ProjectData& d = slots[slot].data;
  const bool remarks = d.image.printOptionA != 0;
  if (e->entryType == entryInputItem) {
    InputItem* item = find_entry_item(e, slot);
    e->object = item;
    if (!item) return;
    collect_input_branch(e, item, slot, items);
    if (remarks && has_remark(item->kind, slot)) items.push_back({e, reportInputItem, item, 0, 0, 1});
  } else if (e->entryType == entryResultNode) {
    ResultNode* node = find_result_node(resultTreeResults, e->nodeKind, e->keyPath, slot);
    e->object = node;
    if (!node) return;
    if (node->firstChild) {
      // A group has no table of its own: it prints the tables and charts
      // of its branch, each with its views.
      if (e->printMain && e->mainAvailable) collect_branch(e, node->firstChild, slot, items);
    } else {
      if (e->printMain && e->mainAvailable) items.push_back({e, reportResultNode, node, e->variant, 1, 0});
      if (e->printPeriods && e->periodsAvailable) items.push_back({e, reportResultNode, node, e->variant, 0, 0});
    }
    if (remarks && has_remark(node->group, slot)) items.push_back({e, reportResultNode, node, e->variant, 0, 1});
  } else if (e->entryType == entryComparison && e->comparison) {
    items.push_back({e, reportComparison, e->comparison.get(), 0, 0, 0});
  }
}

std::string entry_name(const PrintListEntry* e, int slot) {
  if (e->entryType == entryInputItem && e->object) {
    const auto* item = static_cast<const InputItem*>(e->object);
    return item_name(item->nameNumber, item->listKind, 0, slot);
  }
  if (e->entryType == entryResultNode && e->object) {
    const auto* node = static_cast<const ResultNode*>(e->object);
    return item_name(node->titleNumber, node->titleList, 0, slot);
  }
  return std::string();
}

// Entries of the run that printed no page (items without data, a form this
// version lacks) are named: a run does not end short of its list without a
// word.
void say_unprinted_entries(const PrintListEntry* head, int slot) {
  std::string names;
  for (const PrintListEntry* e = head; e; e = e->next) {
    if (e->status == 1) continue;
    const std::string name = entry_name(e, slot);
    if (name.empty() || names.find(name) != std::string::npos) continue;
    names += names.empty() ? name : ", " + name;
  }
  if (!names.empty()) show_notice_box(messageEntriesNotPrinted, names.c_str());
}

int pass(const std::vector<RunItem>& items, int slot, VgmWidget* owner, int printFlag, int detail) {
  for (const RunItem& item : items) {
    int result = print_report_item(item.entry, item.type, item.object, item.variant, detail, item.perYear, item.remarks,
                                   slot, owner, printFlag);
    if (result == 2) return 2;
    if (printRun.abort) break;
  }
  return 1;
}

void reset_run_state(int slot) {
  PrintRunState& r = printRun;
  r.pageNumber = 1;
  r.firstPage = 1;
  r.lastPage = noLastPage;
  r.pageTotal = 0;
  r.firstItem = false;
  r.rangeStarted = false;
  r.abort = false;
  r.cancelled = false;
  r.printJob = nullptr;
  r.printer = nullptr;
  r.pageKind = pageNothing;
  r.slot = slot;
}

// The run over the entries from head on (the slot's print list, or one
// entry of its own).
int run_print_entries(VgmWidget* owner, int slot, PrintListEntry* head) {
  PrintRunState& r = printRun;
  reset_run_state(slot);
  std::vector<RunItem> items;
  WindowContext* ctx = context_of_window(owner);
  if (ctx && is_table_editor(ctx->kind)) {
    items.push_back({nullptr, reportEditorTable, object_of_context(ctx), 0, 0, 0});
    head = nullptr;  // the run prints no entry of the list
  } else if (ctx && ctx->kind == WindowKind::warnings) {
    // The warnings list prints itself: the warnings of the last calculation.
    items.push_back({nullptr, reportWarnings, nullptr, 0, 0, 0});
    head = nullptr;
  } else {
    for (PrintListEntry* e = head; e; e = e->next) collect_entry(e, slot, items);
  }
  // Without items the run would end without a page and without a word:
  // it says so, and the entries stay marked not printed.
  if (items.empty()) {
    for (PrintListEntry* e = head; e; e = e->next) {
      if (e->status == 0) e->status = 2;
    }
    show_error_box(messageNothingToPrint, nullptr);
    return 1;
  }
  // Each entry is marked by this run: printed, or not.
  std::vector<std::pair<PrintListEntry*, std::int16_t>> before;
  for (PrintListEntry* e = head; e; e = e->next) {
    before.push_back({e, e->status});
    e->status = 0;
  }

  const int detail = slots[slot].data.image.printOptionB;
  const int language = settings.outputLanguageSetting;
  load_output_language(language, slot);
  r.reportRtl = outputRtl != 0;
  stamp_print_time();
  Vgm_BeginPrintMeasure();
  load_print_fonts(slot);

  pass(items, slot, owner, 0, detail);
  if (!r.abort && r.pageTotal > 0) {
    r.firstItem = true;
    r.pageNumber = 1;
    int result = pass(items, slot, owner, 1, detail);
    while (result == 2 && !r.abort) {
      // Another paper in the print dialog: the pages are counted again.
      r.pageTotal = 0;
      r.pageNumber = 1;
      pass(items, slot, owner, 0, detail);
      if (r.abort) break;
      r.pageNumber = 1;
      r.rangeStarted = false;
      result = pass(items, slot, owner, 1, detail);
    }
  }
  bool dropped = r.abort;
  if (dropped && r.printJob) Vgm_PrintAbort(r.printJob);
  // The output file is saved only now: a save that fails is said, and
  // nothing counts as printed.
  const std::string output = Vgm_PrintOutputName(r.printJob);
  if (!Vgm_ClosePrinter(r.printer) && !dropped) {
    show_error_box(messageFileError, output.c_str());
    dropped = true;
  }
  Vgm_FreePrintJob(r.printJob);
  r.printer = nullptr;
  r.printJob = nullptr;
  free_print_fonts();
  Vgm_EndPrintMeasure();
  unload_output_language(language, slot);

  // An entry is marked printed only when its pages reached the output.
  for (auto& [entry, status] : before) {
    if (dropped)
      entry->status = status == 1 ? 1 : 2;
    else if (entry->status == 0)
      entry->status = 2;
  }
  if (!dropped) say_unprinted_entries(head, slot);
  return dropped ? 0 : 1;
}

}  // namespace

int run_print_list(VgmWidget* owner, int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  return run_print_entries(owner, slot, slots[slot].data.printListHead);
}

int run_print_entry(VgmWidget* owner, int slot, PrintListEntry* entry) {
  if (slot < 0 || slot >= slotCount || !entry) return 0;
  return run_print_entries(owner, slot, entry);
}

int print_command(VgmWidget* window, int slot) { return open_win_pri_win3(window, slot); }

int print_window_item_command(VgmWidget* window, int slot) {
  std::unique_ptr<PrintListEntry> entry(make_window_print_entry(window, slot));
  if (!entry) {
    show_error_box(messageNothingToPrint, nullptr);
    return 0;
  }
  return open_win_pri_win3(window, slot, entry.get());
}

void add_to_print_list_for_window(VgmWidget* window, int slot) { add_to_print_list_command(window, slot); }
