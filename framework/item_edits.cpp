#include "framework/item_edits.h"

#include <string>

#include "framework/menus.h"
#include "framework/message_box_window.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_state.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/project_slot.h"
#include "model/results_validity.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/cost_centre_refs.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

int& deleteAnswer = windowState.deleteAnswer;
int& economicDeleteDepth = windowState.economicDeleteDepth;

namespace {

constexpr int answerCancel = 1;
constexpr int answerNo = 3;
constexpr int answerAll = 4;

InputItem* lastEconomicParent = nullptr;
VgmWidget* outline_of(int slot) { return projectViews[slot].outline; }

VgmLine* line_of(const InputItem* item) { return item ? static_cast<VgmLine*>(item->outlineLine) : nullptr; }

void redraw_line(const InputItem* item, int slot) {
  if (VgmWidget* outline = outline_of(slot); outline && line_of(item)) Tkit_TreeRedrawLine(outline, line_of(item));
}

bool table_editor_open_for(const InputItem* item, int slot) {
  return item && menu_hooks().isTableEditorOpen(item, slot) != 0;
}

bool window_open(const InputItem* item) {
  return item && item->window && Vgm_WindowExists(static_cast<VgmWidget*>(item->window));
}

// "Its items will be charged to '%s'.": the sentence that follows the
// question when a deleted cost centre's items move to another centre.
constexpr int itemsChargedToText = 1781;

// Whether any block names the centre: an item's committed block or the
// working copy of an open window or table editor.
bool cost_centre_has_items(const InputItem* centre, int slot) {
  bool found = false;
  for_each_item_block(slot, [&](InputItem& item) {
    if (item.data && item.data->costCentreItem == centre) found = true;
  });
  if (!found) {
    visit_open_work_blocks(slot, [&](ItemData& block) {
      if (block.costCentreItem == centre) found = true;
    });
  }
  return found;
}

// Message 52 about the item; a cost centre that items name says where they
// go, so that the user knows before the answer.
void ask_delete_item(InputItem* p, const std::string& name, int slot) {
  const std::string quoted = "'" + name + "'";
  const InputItem* replacement = p->kind == kindCostCentres ? replacement_cost_centre(p) : nullptr;
  if (!replacement || !cost_centre_has_items(p, slot)) {
    deleteAnswer = ask_yes_all_no_cancel(messageDeleteItem, quoted.c_str(), 1);
    return;
  }
  std::string charged = text_by_number(itemsChargedToText, 0);
  const std::size_t place = charged.find("%s");
  if (place != std::string::npos) {
    charged.replace(place, 2, item_name(replacement->nameNumber, replacement->listKind, 0, slot));
  }
  const std::string question = message_text(messageDeleteItem, quoted.c_str()) + " " + charged;
  deleteAnswer = ask_yes_all_no_cancel(messageGivenText, question.c_str(), 1);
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
  // An economic item asked about is the valuation of its counterpart: the
  // question says that the valuation goes, naming the item it values.
  const std::string name = item_name(p->nameNumber, p->listKind, 0, slot);
  if (economic) deleteAnswer = ask_yes_all_no_cancel(messageDeleteValuation, name.c_str(), 1);
  else ask_delete_item(p, name, slot);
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
  ProjectView& view = projectViews[slot];
  VgmWidget* outline = outline_of(slot);
  if (s.currentInputItem == p) {
    s.currentInputItem = parent;
    view.currentInputLine = line_of(parent);
    if (outline) {
      Vgm_SetUserData(outline, line_of(parent));
      if (line_of(parent)) Tkit_TreeSetCursor(outline, line_of(parent));
    }
  }
  if (VgmLine* line = line_of(p); line && outline) {
    if (view.currentInputLine == p->outlineLine) view.currentInputLine = line_of(parent);
    if (Vgm_UserData(outline) == line) Vgm_SetUserData(outline, line_of(parent));
    Tkit_TreeDeleteLine(outline, line);
  }
  p->outlineLine = nullptr;
  free_item(1, &p, slot);
  s.modified = 1;
  results_no_longer_hold(s, StaleCause::projectChanged);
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

int key_length(const InputItem* item) {
  int n = 0;
  while (n < keyLength && item->key[n] != 0) ++n;
  return n;
}

// The key prefix of a kind's counterparts; 0 bytes for kinds without one.
int counterpart_prefix(int kind, std::uint8_t prefix[2]) {
  switch (kind) {
    case kindInvestment:
      prefix[0] = 3;
      prefix[1] = 1;
      return 2;
    case kindProductionCosts:
      prefix[0] = 3;
      prefix[1] = 2;
      return 2;
    case kindSales: prefix[0] = 2; return 1;
    default: return 0;
  }
}

}  // namespace

int item_has_economic_link(const InputItem* item) {
  if (!item) return 0;
  return (item->kind == kindFinancing ? item->linkedItemRef != 0 : item->linkedItem != nullptr) ? 1 : 0;
}

void redraw_item_line(const InputItem* item, int slot) {
  if (slot >= 0 && slot < slotCount) redraw_line(item, slot);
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

namespace {

void reassign_cost_centre_of(ItemData& block, InputItem* deleted, InputItem* replacement, int slot) {
  if (block.costCentreItem != deleted) return;
  block.costCentreItem = replacement;
  ItemDataHeader* header = block.header();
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

}  // namespace

InputItem* replacement_cost_centre(const InputItem* costCentre) {
  // The level-2 cost centre above: the cost-centre root itself is no cost
  // centre any table covers.
  if (!costCentre || costCentre->level < 3) return nullptr;
  for (InputItem* p = costCentre->parent; p; p = p->parent) {
    if (p->level == 2) return p;
  }
  return nullptr;
}

void reassign_cost_centre_items(InputItem* costCentre, int slot) {
  if (!costCentre) return;
  InputItem* replacement = replacement_cost_centre(costCentre);
  // Every block, whatever its root type (the pre-production item has one of
  // its own): none may keep pointing at the centre once it is freed. The
  // working copies of open windows and table editors too: OK stores them
  // as the items' blocks.
  const auto reassign = [&](ItemData& block) { reassign_cost_centre_of(block, costCentre, replacement, slot); };
  for_each_item_block(slot, [&](InputItem& item) {
    if (item.data) reassign(*item.data);
  });
  visit_open_work_blocks(slot, reassign);
}

void clear_financing_marks(InputItem* first, int count, int slot) {
  if (!first || first->kind != kindFinancing) return;
  for_chain(first, count, [&](InputItem* p) {
    if (p->firstChild) clear_financing_marks(p->firstChild, p->childCount, slot);
    if (p->linkedItemRef) {
      p->linkedItemRef = 0;
      slots[slot].modified = 1;
      results_no_longer_hold(slot, StaleCause::projectChanged);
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

void mark_loans_for_economic_analysis(InputItem* item, int slot) {
  if (!item) return;
  if (item->firstChild) {
    for (InputItem* c = item->firstChild; c; c = c->nextSibling) mark_loans_for_economic_analysis(c, slot);
    return;
  }
  if (!item->economicLinkable || !item->data || item->linkedItemRef) return;
  item->linkedItemRef = 1;
  if (InputItem* loans = find_item(treeInput, kindEconomic, ItemKey{4}, slot)) {
    loans->dataState = itemComplete;
    redraw_line(loans, slot);
  }
}
