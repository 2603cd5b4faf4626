/*
 * Deletes items from the input outline and creates or removes the economic counterparts of input
 * items, keeping outline, icons, menus and results in step. Counterparts are made by a walk over
 * an item and its descendants; financing items get marks instead. The commands for a window or
 * item also see to the stale results, while add_counterparts_in_chain leaves that to its caller.
 * The installer hands the commands to the outline and the current lines to the print list.
 */
#include "shell/item_structure.h"

#include <initializer_list>

#include "engine/items/product_rows.h"
#include "framework/close_protocol.h"
#include "framework/item_edits.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "print/print_list.h"
#include "shell/node_window.h"
#include "shell/project_window.h"
#include "shell/window_openers.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int answerAll = 4;

VgmWidget* outline_of(int slot) { return projectViews[slot].outline; }

VgmLine* line_of(const InputItem* item) { return item ? static_cast<VgmLine*>(item->outlineLine) : nullptr; }

InputItem* current_line_item(int slot) {
  VgmLine* line = projectViews[slot].currentInputLine;
  return line ? static_cast<InputItem*>(Tkit_TreeLineData(line)) : nullptr;
}

InputItem* economic_item(std::initializer_list<int> key, int slot) {
  return find_item(treeInput, kindEconomic, ItemKey(key), slot);
}

// Only a strictly smaller level replaces the line kept, so of two lines at equal depth the earlier
// one stays. A null line changes nothing.
VgmLine* better_line(VgmLine* line, VgmLine* best, int* bestDepth) {
  if (!line) return best;
  const int depth = Tkit_TreeLineLevel(line);
  if (depth < *bestDepth) {
    *bestDepth = depth;
    return line;
  }
  return best;
}

// While this gives true, counterparts_in_chain adds no counterpart for the item. Investment and
// production costs ask about the same editor, sales about another.
bool counterpart_area_open(const InputItem* p, int slot) {
  switch (p->kind) {
    case kindInvestment:
    case kindProductionCosts: return is_table_editor_open(kindEconomic, 3, 0, slot) != 0;
    case kindSales: return is_table_editor_open(kindEconomic, 2, 0, slot) != 0;
    default: return is_table_editor_open(0, 0, 0, slot) != 0;
  }
}

VgmLine* counterparts_in_chain(InputItem* first, int count, int slot, int* bestDepth) {
  VgmLine* best = nullptr;
  for_chain(first, count, [&](InputItem* p) {
    // Items that already have a link are skipped, so a repeated command makes no second
    // counterpart for them. Children are visited even when their parent was skipped.
    if (p->economicLinkable && p->data && !item_has_economic_link(p)) {
      if (p->kind == kindFinancing) {
        mark_loans_for_economic_analysis(p, slot);
      } else if (!counterpart_area_open(p, slot)) {
        best = better_line(add_economic_item(p, slot), best, bestDepth);
        update_econ_item_record(p, slot);
      }
    }
    if (p->firstChild)
      best = better_line(counterparts_in_chain(p->firstChild, p->childCount, slot, bestDepth), best, bestDepth);
  });
  return best;
}

// The projects' window of the slot, for the outline's actions.
VgmWidget* project_window(int slot) { return static_cast<VgmWidget*>(projectViews[slot].projectWindow); }

}  // namespace

void delete_nodes(VgmWidget* window, InputItem* item, int slot) {
  deleteAnswer = 2;
  if (!item || slot < 0 || slot >= slotCount) return;
  ProjectData& data = slots[slot].data;
  // These facts are read before the deletion, as item may no longer exist after it. The recompute
  // is needed only when the last product is derived and a sales item or the whole tree goes.
  const bool derived = data.image.lastProductDerived == 1;
  const bool root = item->level == 0;
  const bool recompute = derived && (root || item->kind == kindSales);
  // For the root its children are deleted and the root itself stays.
  InputItem* first = root ? item->firstChild : item;
  const int count = root ? item->childCount : 1;
  for_chain(first, count, [&](InputItem* p) {
    if (p->kind == kindEconomic) {
      delete_economic_items(p, 1, 1, slot);
      refresh_input_icons(data.inputRoot, slot);
    } else {
      delete_items(p, 1, 1, slot);
    }
  });
  // The deletion may have changed the products, so the count is checked against the vector before
  // indexing. With 3 products the last one is products[2].
  if (recompute && data.productCount() >= 1 && static_cast<int>(data.products.size()) >= data.productCount()) {
    InputItem* sales = data.products[static_cast<std::size_t>(data.productCount() - 1)].salesItem;
    if (sales) run_share_tree_recompute(sales, sales, 100.0, slot);
  }
  // What was deleted made the results stale (the deletions marked them):
  // their windows go now, not at the next close of an input window.
  drop_stale_results_of(slot);
  // The window given may itself have been closed by the step before, so its existence is tested
  // first.
  if (Vgm_WindowExists(window)) rebuild_menus(window);
}

VgmLine* add_counterparts_in_chain(InputItem* first, int count, int slot) {
  int bestDepth = 10;
  return counterparts_in_chain(first, count, slot, &bestDepth);
}

void add_economic_counterparts(VgmWidget* window, int slot) {
  if (slot < 0 || slot >= slotCount) return;
  ProjectSlot& s = slots[slot];
  const WindowContext* ctx = context_of_window(window);
  // In the project window the command applies to the current outline line, in other windows to the
  // object of their context.
  InputItem* item = ctx && ctx->kind == WindowKind::project ? current_line_item(slot)
                                                            : static_cast<InputItem*>(object_of_context(ctx));
  if (!item) return;
  if (item->kind == kindFinancing) {
    mark_loans_for_economic_analysis(item, slot);
  } else {
    VgmLine* line = add_counterparts_in_chain(item, 1, slot);
    if (item->level == 0) redraw_item_line(economic_item({2}, slot), slot);
    VgmWidget* outline = outline_of(slot);
    if (line && outline) {
      outlineRebuilding = 1;
      Tkit_TreeDeleteChildren(outline, line);
      outlineRebuilding = 0;
      refresh_outline_branch(line, slot);
    }
  }
  refresh_input_icons(item, slot);
  s.modified = 1;
  mark_results_stale(slot);
  if (Vgm_WindowExists(window)) rebuild_menus(window);
}

void delete_economic_counterparts(InputItem* item, int slot) {
  if (!item || slot < 0 || slot >= slotCount) return;
  ProjectData& data = slots[slot].data;
  deleteAnswer = answerAll;
  // The root clears the marks under financing and deletes economic items; a financing item has
  // only marks to clear; another item loses its linked counterpart, and without a link nothing is
  // deleted.
  if (item->kind == kindRoot) {
    if (InputItem* financing = data.itemRoot(5)) clear_financing_marks(financing, 1, slot);
    if (InputItem* economic = data.itemRoot(11)) delete_economic_items(economic->firstChild, 3, 1, slot);
  } else if (item->kind == kindFinancing) {
    clear_financing_marks(item, 1, slot);
  } else if (item->linkedItem) {
    delete_economic_items(item->linkedItem, 1, 1, slot);
  }
  // This has to follow the clearing of the marks, because the state depends on what is left:
  // itemComplete while financing still has a flagged item, otherwise itemNew.
  if (InputItem* loans = economic_item({4}, slot)) {
    InputItem* financing = data.itemRoot(5);
    loans->dataState = financing && any_flagged_linked_item(financing) ? itemComplete : itemNew;
    if (VgmWidget* outline = outline_of(slot); outline && line_of(loans)) {
      Tkit_TreeSetCursor(outline, line_of(loans));
      Tkit_TreeRedrawLine(outline, line_of(loans));
    }
  }
  // The counterparts and marks taken away made the results stale.
  drop_stale_results_of(slot);
}

// The actions look up the project window when they run, not here, so a window opened or replaced
// later is found.
void install_item_structure_actions() {
  OutlineActions actions{};
  actions.deleteNodes = [](InputItem* item, int slot) { delete_nodes(project_window(slot), item, slot); };
  actions.addEconomicCounterparts = [](int slot) { add_economic_counterparts(project_window(slot), slot); };
  actions.deleteEconomicCounterparts = delete_economic_counterparts;
  actions.addToPrintList = [](int slot) { add_to_print_list_command(project_window(slot), slot); };
  set_outline_actions(actions);
  // What other layers installed (the comparison window's record) stays.
  PrintListSources sources = print_list_sources();
  sources.outlineInputItem = [](VgmWidget*, int slot) { return current_line_item(slot); };
  sources.outlineResultNode = [](VgmWidget*, int slot) -> ResultNode* {
    VgmLine* line = projectViews[slot].currentResultLine;
    return line ? static_cast<ResultNode*>(Tkit_TreeLineData(line)) : nullptr;
  };
  set_print_list_sources(sources);
}
