#include "shell/item_structure.h"

#include <string>

#include "engine/items/product_rows.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "shell/node_window.h"
#include "shell/project_window.h"
#include "shell/window_openers.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

int deleteAnswer = 2;
int economicDeleteDepth = 0;

namespace {

constexpr int answerCancel = 1;
constexpr int answerNo = 3;
constexpr int answerAll = 4;

InputItem* lastEconomicParent = nullptr;
PrintListHooks printHooks{};

VgmWidget* outline_of(int slot) {
  return static_cast<VgmWidget*>(slots[slot].outline);
}

VgmLine* line_of(const InputItem* item) {
  return item ? static_cast<VgmLine*>(item->outlineLine) : nullptr;
}

void redraw_line(const InputItem* item, int slot) {
  if (VgmWidget* outline = outline_of(slot); outline && line_of(item)) Tkit_TreeRedrawLine(outline, line_of(item));
}

// Kind 13 marks a loan taken into the economic analysis in its link field.
bool has_link(const InputItem* p) {
  return p->kind == kindFinancing ? p->linkedItemRef != 0 : p->linkedItem != nullptr;
}

bool table_editor_open_for(const InputItem* item, int slot) {
  return item && menu_hooks().isTableEditorOpen(item, slot) != 0;
}

bool window_open(const InputItem* item) {
  return item && item->window && Vgm_WindowExists(static_cast<VgmWidget*>(item->window));
}

// Step 2 of the deletion: may the item go, and does the user agree?
bool may_delete(InputItem* p, int ask, bool economic, int slot) {
  if (!ask) return true;
  if (deleteAnswer == answerCancel) return false;
  const bool named = p->listKind == 0 || p->listKind == 4 || (economic && p->listKind == 1);
  if (!named || p->firstChild || window_open(p)) return false;
  InputItem* counterpart = p->kind != kindFinancing ? p->linkedItem : nullptr;
  if (window_open(counterpart)) return false;
  if (table_editor_open_for(p, slot) || table_editor_open_for(counterpart, slot)) return false;
  if (economic && !(p->linkedItem && !p->linkedItem->firstChild)) return true;
  if (deleteAnswer == answerAll) return true;
  const std::string name = item_name(p->nameNumber, p->listKind, 0, slot);
  const std::string label = text_by_number(textDeleteItem, 0);
  const std::string text = interfaceRtl ? "'" + name + "' " + label : label + " '" + name + "'";
  deleteAnswer = ask_yes_all_no_cancel(messageDeleteItem, text.c_str(), 1);
  return deleteAnswer != answerNo && deleteAnswer != answerCancel;
}

// Takes the item out of its sibling chain; a parent left without children
// gets the icon of an empty branch and is redrawn.
InputItem* unlink_from_parent(InputItem* p, int emptyIcon, int slot) {
  InputItem* parent = p->parent;
  unlink_item(p);
  if (parent && parent->childCount == 0) {
    parent->stateIcon = static_cast<std::int16_t>(emptyIcon);
    redraw_line(parent, slot);
  }
  return parent;
}

// The end of every removal: the parent becomes current in its place, the
// outline line goes, the item is freed and the project is changed.
void finish_removal(InputItem* p, InputItem* parent, int slot) {
  ProjectSlot& s = slots[slot];
  VgmWidget* outline = outline_of(slot);
  if (s.currentInputItem == p) {
    s.currentInputItem = parent;
    s.currentInputLine = line_of(parent);
    if (outline) {
      Vgm_SetUserData(outline, line_of(parent));
      if (line_of(parent)) Tkit_TreeSetCursor(outline, line_of(parent));
    }
  }
  if (VgmLine* line = line_of(p); line && outline) {
    if (s.currentInputLine == p->outlineLine) s.currentInputLine = line_of(parent);
    if (Vgm_UserData(outline) == line) Vgm_SetUserData(outline, line_of(parent));
    Tkit_TreeDeleteLine(outline, line);
  }
  p->outlineLine = nullptr;
  free_item(1, &p, slot);
  s.modified = 1;
  s.resultsValid = 0;
}

void delete_one_item(InputItem* p, int slot) {
  if (p->kind == kindCostCentres && p->data) {
    if (auto* cc = dynamic_cast<CostCentreData*>(p->data.get())) {
      for (std::int16_t& flag : cc->image.productFlags) flag = 0;
    }
    reassign_cost_centre_items(p, slot);
    if (p->parent && p->parent->childCount > 1) recompute_cost_centre_flags(p->parent);
  }
  InputItem* parent = unlink_from_parent(p, 2, slot);
  if (InputItem* counterpart = p->kind != kindFinancing ? p->linkedItem : nullptr) {
    counterpart->linkedItem = nullptr;
    p->linkedItem = nullptr;
    delete_economic_items(counterpart, 1, 0, slot);
  }
  finish_removal(p, parent, slot);
}

void delete_one_economic_item(InputItem* p, int slot) {
  const int emptyIcon = p->key[0] == 2 || p->key[0] == 3 ? 6 : 2;
  InputItem* parent = unlink_from_parent(p, emptyIcon, slot);
  lastEconomicParent = parent;
  if (InputItem* counterpart = p->linkedItem) {
    counterpart->linkedItem = nullptr;
    counterpart->economicData.reset();
    p->linkedItem = nullptr;
    redraw_line(counterpart, slot);
  }
  finish_removal(p, parent, slot);
}

template <class F>
void for_chain(InputItem* first, int count, F f) {
  InputItem* p = first;
  for (int n = 0; p && n < count; ++n) {
    InputItem* next = p->nextSibling;
    f(p);
    p = next;
  }
}

InputItem* current_line_item(int slot) {
  const ProjectSlot& s = slots[slot];
  return s.currentInputLine ? static_cast<InputItem*>(Tkit_TreeLineData(static_cast<VgmLine*>(s.currentInputLine)))
                            : nullptr;
}

InputItem* economic_item(std::initializer_list<int> key, int slot) {
  return find_item(treeInput, kindEconomic, ItemKey(key), slot);
}

int key_length(const InputItem* item) {
  int n = 0;
  while (n < keyLength && item->key[n] != 0) ++n;
  return n;
}

// The key prefix of a kind's counterparts; 0 bytes for kinds without one.
int counterpart_prefix(int kind, std::uint8_t prefix[2]) {
  switch (kind) {
    case kindInvestment: prefix[0] = 3; prefix[1] = 1; return 2;
    case kindProductionCosts: prefix[0] = 3; prefix[1] = 2; return 2;
    case kindSales: prefix[0] = 2; return 1;
    default: return 0;
  }
}

VgmLine* better_line(VgmLine* line, VgmLine* best, int* bestDepth) {
  if (!line) return best;
  const int depth = Tkit_TreeLineLevel(line);
  if (depth < *bestDepth) {
    *bestDepth = depth;
    return line;
  }
  return best;
}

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
    if (p->economicLinkable && p->data && !has_link(p)) {
      if (p->kind == kindFinancing) {
        mark_loans_for_economic_analysis(p, slot);
      } else if (!counterpart_area_open(p, slot)) {
        best = better_line(add_economic_item(p, slot), best, bestDepth);
        update_econ_item_record(p, slot);
      }
    }
    if (p->firstChild) best = better_line(counterparts_in_chain(p->firstChild, p->childCount, slot, bestDepth), best, bestDepth);
  });
  return best;
}

// The projects' window of the slot, for the outline's actions.
VgmWidget* project_window(int slot) {
  return static_cast<VgmWidget*>(slots[slot].projectWindow);
}

}  // namespace

void delete_nodes(VgmWidget* window, InputItem* item, int slot) {
  deleteAnswer = 2;
  if (!item || slot < 0 || slot >= slotCount) return;
  ProjectData& data = slots[slot].data;
  const bool derived = data.image.lastProductDerived == 1;
  const bool root = item->level == 0;
  const bool recompute = derived && (root || item->kind == kindSales);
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
  if (recompute && data.productCount() >= 1 && static_cast<int>(data.products.size()) >= data.productCount()) {
    InputItem* sales = data.products[static_cast<std::size_t>(data.productCount() - 1)].salesItem;
    if (sales) run_share_tree_recompute(sales, sales, 100.0, slot);
  }
  if (Vgm_WindowExists(window)) rebuild_menus(window);
}

void delete_items(InputItem* first, int count, int ask, int slot) {
  for_chain(first, count, [&](InputItem* p) {
    if (p->firstChild) delete_items(p->firstChild, p->childCount, ask, slot);
    if (may_delete(p, ask, false, slot)) delete_one_item(p, slot);
  });
}

void delete_economic_items(InputItem* first, int count, int ask, int slot) {
  if (economicDeleteDepth == 0) lastEconomicParent = nullptr;
  ++economicDeleteDepth;
  for_chain(first, count, [&](InputItem* p) {
    if (p->childCount > 0) delete_economic_items(p->firstChild, p->childCount, ask, slot);
    if (may_delete(p, ask, true, slot)) delete_one_economic_item(p, slot);
  });
  --economicDeleteDepth;
  if (economicDeleteDepth != 0) return;
  InputItem* emptied = lastEconomicParent;
  lastEconomicParent = nullptr;
  // Emptied economic groups below a linked item go upwards.
  if (emptied && emptied->kind == kindEconomic && !emptied->firstChild && emptied->parent &&
      emptied->parent->linkedItem) {
    delete_economic_items(emptied, 1, ask, slot);
  }
}

void recompute_cost_centre_flags(InputItem* item) {
  for (InputItem* p = item; p && p->level >= 3; p = p->parent) {
    auto* cc = p->firstChild && p->data ? dynamic_cast<CostCentreData*>(p->data.get()) : nullptr;
    if (!cc) continue;
    for (std::int16_t& flag : cc->image.productFlags) flag = 0;
    for (InputItem* c = p->firstChild; c; c = c->nextSibling) {
      auto* child = c->data ? dynamic_cast<CostCentreData*>(c->data.get()) : nullptr;
      if (!child) continue;
      for (int i = 0; i < 20; ++i) {
        if (child->image.productFlags[i]) cc->image.productFlags[i] = 1;
      }
    }
  }
}

void reassign_cost_centre_items(InputItem* costCentre, int slot) {
  if (!costCentre) return;
  // The replacement is the level-2 cost centre above: the cost-centre root
  // itself is no cost centre any table covers.
  InputItem* replacement = nullptr;
  if (costCentre->level >= 3) {
    for (InputItem* p = costCentre->parent; p; p = p->parent) {
      if (p->level == 2) {
        replacement = p;
        break;
      }
    }
  }
  for (int rootType : {1, 3, 19, 20, 8}) {
    if (InputItem* root = slots[slot].data.itemRoot(rootType)) {
      reassign_cost_centre_in_branch(root, costCentre, replacement, slot);
    }
  }
}

void reassign_cost_centre_in_branch(InputItem* item, InputItem* deleted, InputItem* replacement, int slot) {
  if (!item) return;
  if (item->firstChild) {
    for (InputItem* c = item->firstChild; c; c = c->nextSibling) {
      reassign_cost_centre_in_branch(c, deleted, replacement, slot);
    }
    return;
  }
  if (!item->data || item->data->costCentreItem != deleted) return;
  item->data->costCentreItem = replacement;
  ItemDataHeader* header = item->data->header();
  if (!header || header->allocationKeyNumber <= 5) return;
  const ProjectData& data = slots[slot].data;
  const std::size_t key = header->allocationKeyNumber;
  bool servesAll = key < data.allocationKeys.size();
  if (servesAll) {
    const auto& flags = data.allocationKeys[key].productFlags;
    for (int p = 0; p < data.productCount(); ++p) {
      if (static_cast<std::size_t>(p) >= flags.size() || flags[static_cast<std::size_t>(p)] == 0) servesAll = false;
    }
  }
  if (!servesAll) header->allocationKeyNumber = settings.defaultKeyNumber;
}

void clear_financing_marks(InputItem* first, int count, int slot) {
  if (!first || first->kind != kindFinancing) return;
  for_chain(first, count, [&](InputItem* p) {
    if (p->firstChild) clear_financing_marks(p->firstChild, p->childCount, slot);
    if (p->linkedItemRef) {
      p->linkedItemRef = 0;
      slots[slot].modified = 1;
      slots[slot].resultsValid = 0;
    }
  });
}

VgmLine* add_economic_item(InputItem* item, int slot) {
  std::uint8_t prefix[2] = {};
  const int prefixLength = item ? counterpart_prefix(item->kind, prefix) : 0;
  if (!prefixLength) return nullptr;
  const InputItem* linked = nullptr;
  for (const InputItem* a = item->parent; a && a->level > 0; a = a->parent) {
    if (a->linkedItem) {
      linked = a;
      break;
    }
  }
  VgmLine* result = linked ? line_of(linked->linkedItem) : nullptr;
  // d is the last key byte of the source; the area's top-level item keeps
  // the fixed economic group of its area.
  const int last = key_length(item) - 1;
  for (int d = linked ? linked->level - 1 : 0; d <= last; ++d) {
    if (prefixLength + d + 1 > keyLength) break;
    std::uint8_t sourceKey[keyLength] = {};
    for (int i = 0; i <= d; ++i) sourceKey[i] = item->key[i];
    InputItem* source = find_item(treeInput, item->kind, sourceKey, slot);
    if (!source || source->linkedItem) continue;
    TemplateRecord r{};
    r.kind = kindEconomic;
    for (int i = 0; i < prefixLength; ++i) r.key[i] = prefix[i];
    for (int i = 0; i <= d; ++i) r.key[prefixLength + i] = sourceKey[i];
    r.nameNumber = source->nameNumber;
    r.listKind = static_cast<std::int16_t>(source->listKind == 3 ? 4 : source->listKind);
    InputItem* counterpart = find_item(treeInput, kindEconomic, r.key, slot);
    if (!counterpart) {
      insert_item(treeInput, r, nullptr, nullptr, slot);
      counterpart = find_item(treeInput, kindEconomic, r.key, slot);
    }
    if (!counterpart) continue;
    counterpart->linkedItem = source;
    source->linkedItem = counterpart;
    redraw_line(source, slot);
  }
  return result;
}

VgmLine* add_counterparts_in_chain(InputItem* first, int count, int slot) {
  int bestDepth = 10;
  return counterparts_in_chain(first, count, slot, &bestDepth);
}

void mark_loans_for_economic_analysis(InputItem* item, int slot) {
  if (!item) return;
  if (item->firstChild) {
    for (InputItem* c = item->firstChild; c; c = c->nextSibling) mark_loans_for_economic_analysis(c, slot);
    return;
  }
  if (!item->economicLinkable || !item->data || item->linkedItemRef) return;
  item->linkedItemRef = 1;
  if (InputItem* loans = economic_item({4}, slot)) {
    loans->dataState = 0;
    redraw_line(loans, slot);
  }
}

void add_economic_counterparts(VgmWidget* window, int slot) {
  if (slot < 0 || slot >= slotCount) return;
  ProjectSlot& s = slots[slot];
  const WindowContext* ctx = context_of_window(window);
  InputItem* item = ctx && ctx->kind == kindProjectWindow ? current_line_item(slot)
                                                          : static_cast<InputItem*>(object_of_context(ctx));
  if (!item) return;
  if (item->kind == kindFinancing) {
    mark_loans_for_economic_analysis(item, slot);
  } else {
    VgmLine* line = add_counterparts_in_chain(item, 1, slot);
    if (item->level == 0) redraw_line(economic_item({2}, slot), slot);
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
  s.resultsValid = 0;
  if (Vgm_WindowExists(window)) rebuild_menus(window);
}

void delete_economic_counterparts(InputItem* item, int slot) {
  if (!item || slot < 0 || slot >= slotCount) return;
  ProjectData& data = slots[slot].data;
  deleteAnswer = answerAll;
  if (item->kind == kindRoot) {
    if (InputItem* financing = data.itemRoot(5)) clear_financing_marks(financing, 1, slot);
    if (InputItem* economic = data.itemRoot(11)) delete_economic_items(economic->firstChild, 3, 1, slot);
  } else if (item->kind == kindFinancing) {
    clear_financing_marks(item, 1, slot);
  } else if (item->linkedItem) {
    delete_economic_items(item->linkedItem, 1, 1, slot);
  }
  if (InputItem* loans = economic_item({4}, slot)) {
    InputItem* financing = data.itemRoot(5);
    loans->dataState = static_cast<std::int16_t>(financing && any_flagged_linked_item(financing) ? 0 : 1);
    if (VgmWidget* outline = outline_of(slot); outline && line_of(loans)) {
      Tkit_TreeSetCursor(outline, line_of(loans));
      Tkit_TreeRedrawLine(outline, line_of(loans));
    }
  }
}

void add_to_print_list(VgmWidget* window, int slot) {
  const WindowContext* ctx = context_of_window(window);
  if (!ctx || slot < 0 || slot >= slotCount || !printHooks.addEntry) return;
  const ProjectSlot& s = slots[slot];
  int type = 1;
  if (ctx->kind == kindProjectWindow) type = s.viewMode;
  else if (ctx->kind == kindResultsWindow) type = 4;
  else if (ctx->kind == kindComparisonWindow) type = 11;
  switch (type) {
    case 1: {
      InputItem* item = ctx->kind == kindProjectWindow ? current_line_item(slot)
                                                       : static_cast<InputItem*>(ctx->object);
      if (item) printHooks.addEntry(0, item, 0, slot);
      break;
    }
    case 4: {
      auto* node = ctx->kind == kindProjectWindow
                       ? (s.currentResultLine ? static_cast<ResultNode*>(Tkit_TreeLineData(
                                                    static_cast<VgmLine*>(s.currentResultLine)))
                                              : nullptr)
                       : static_cast<ResultNode*>(ctx->object);
      if (!node) break;
      const int variant = node->compareOnA || node->compareOnB ? 20 : node->compareShown ? 10 : 0;
      printHooks.addEntry(1, node, variant, slot);
      break;
    }
    case 11:
      if (printHooks.makeComparisonRecord) {
        if (void* record = printHooks.makeComparisonRecord(window, slot)) printHooks.addEntry(11, record, 0, slot);
      }
      break;
    default: break;  // the results tree before a calculation
  }
}

void set_print_list_hooks(const PrintListHooks& hooks) {
  printHooks = hooks;
}

void install_item_structure_actions() {
  OutlineActions actions{};
  actions.deleteNodes = [](InputItem* item, int slot) { delete_nodes(project_window(slot), item, slot); };
  actions.addEconomicCounterparts = [](int slot) { add_economic_counterparts(project_window(slot), slot); };
  actions.deleteEconomicCounterparts = delete_economic_counterparts;
  actions.addToPrintList = [](int slot) { add_to_print_list(project_window(slot), slot); };
  set_outline_actions(actions);
}
