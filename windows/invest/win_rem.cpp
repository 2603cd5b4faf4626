// The remarks dialog ("win_rem" Win1): one free text per topic, chosen in
// a combo box; the topic of the window it was opened from comes first.
// Remarks go straight into the project (no working copy) and leave the
// results valid: they do not enter the calculation. A text typed and not
// yet stored is asked about before Escape or the close box drop it.
#include <string>

#include "framework/item_store.h"
#include "framework/panel_navigation.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_rem.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "print/head_foot.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/remark_topics.h"

namespace {

using namespace layout::win_rem::Win1;

constexpr int textTitle = 141;
constexpr int textTopic = 142;
constexpr int textItemTopic = 143;
constexpr int textResultTopic = 144;
constexpr int inputView = 1;
constexpr int resultsTreeView = 2;
constexpr int resultsView = 4;
// A topic that holds a remark is marked at the side the entry is read from.
constexpr const char* marked = "*  ";
constexpr const char* markedRtl = "  *";
constexpr const char* unmarked = "    ";

struct RemarkState : PrivateBlock {
  int topic = 1;  // the topic the text field shows
};


// The kind's text parts itself from the name by the blanks at its end, the
// side that faces the name left to right; right to left the name comes
// first, and the blanks go to the text's start.
std::string facing_name_first(const std::string& kind) {
  const std::size_t end = kind.find_last_not_of(' ') + 1;
  return kind.substr(end) + kind.substr(0, end);
}

// The entry text of a topic, or empty when the project has no such topic.
std::string entry_text(int topic, int slot) {
  std::string name;
  int kindText = textItemTopic;
  if (topic >= firstResultTopic) {
    const ResultNode* node = find_result_node(resultTreeResults, topic, nullptr, slot);
    if (!node) return {};
    name = item_name(node->titleNumber, node->titleList, 0, slot);
    kindText = textResultTopic;
  } else {
    const InputItem* item = find_item(treeInput, topic, nullptr, slot);
    if (!item) return {};
    name = item_name(item->nameNumber, item->listKind, 0, slot);
  }
  const bool hasRemark = remark_of_topic(topic, slot) != nullptr;
  const std::string kind = text_by_number(kindText, 0);
  if (interfaceRtl) return name + facing_name_first(kind) + (hasRemark ? markedRtl : unmarked);
  return std::string(hasRemark ? marked : unmarked) + kind + name;
}

void fill_topics(VgmWidget* combo, int slot) {
  Tkit_ComboClear(combo);
  for (int t = 1; t <= lastTopic; ++t) {
    if (!topic_is_listed(t)) continue;
    const std::string text = entry_text(t, slot);
    if (!text.empty()) Tkit_ComboAddItem(combo, text.c_str(), t);
  }
}

int entry_of_topic(VgmWidget* combo, int topic) {
  for (int i = 0; i < Tkit_ComboCount(combo); ++i) {
    if (Tkit_ComboItemValue(combo, i) == topic) return i;
  }
  return -1;
}

void show_remark(VgmWidget* window, int topic) {
  RemarkState* s = recipe_block<RemarkState>(window);
  if (!s) return;
  s->topic = topic;
  const std::string* remark = remark_of_topic(topic, slot_of(window));
  Tkit_EditSetText(Vgm_Child(window, RemarkTArea), remark ? remark->c_str() : "");
}

void store_remark(VgmWidget* window) {
  RemarkState* s = recipe_block<RemarkState>(window);
  if (!s) return;
  const int slot = slot_of(window);
  if (set_remark_of_topic(s->topic, Tkit_EditText(Vgm_Child(window, RemarkTArea)), slot)) finish_item_store(slot, storeKeepsResults);
  VgmWidget* combo = Vgm_Child(window, TopicCBox);
  const int entry = entry_of_topic(combo, s->topic);
  if (entry >= 0) Tkit_ComboSetItemText(combo, entry, entry_text(s->topic, slot).c_str());
}

long topic_event(VgmWidget* combo, int event, void*) {
  if (event == Ev_ComboChosen) {
    VgmWidget* window = Vgm_WindowOf(combo);
    const int entry = Tkit_ComboSelected(combo);
    if (entry >= 0) {
      store_remark(window);
      show_remark(window, static_cast<int>(Tkit_ComboItemValue(combo, entry)));
    }
    return 0;
  }
  return handle_combo_event(combo, event);
}

long text_event(VgmWidget* field, int event, void*) {
  if (event == Ev_Press) return handle_rtl_edit_event(field);
  // Tab leaves the remark for OK, Shift+Tab for the topic.
  if (move_panel_focus(field, event, OkBut, TopicCBox)) return 0;
  return handle_edit_event(field, event);
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, TopicCBox), topic_event);
  Res_SetCallback(Vgm_Child(window, RemarkTArea), text_event);
}

// The document windows whose object is the input item they edit.
bool edits_input_item(WindowKind kind) {
  switch (kind) {
    case WindowKind::identification: case WindowKind::productList: case WindowKind::currencies:
    case WindowKind::partners: case WindowKind::planningHorizon: case WindowKind::inflation:
    case WindowKind::discounting: case WindowKind::investment: case WindowKind::productionCost:
    case WindowKind::sales: case WindowKind::workingCapital: case WindowKind::productParameters:
    case WindowKind::derivedProductSales: case WindowKind::costCentre: case WindowKind::equity:
    case WindowKind::subsidies: case WindowKind::loan: case WindowKind::distribution:
    case WindowKind::depreciationAdditions: case WindowKind::taxAllowances: case WindowKind::taxes:
    case WindowKind::economicSettings: case WindowKind::economicUserItem: case WindowKind::linkedLoans:
    case WindowKind::employment: case WindowKind::economicOutput: case WindowKind::economicInput:
      return true;
    default: return false;
  }
}

// The topic of the window the command came from: the project window's
// current line in its view, a results window's group, an input window's
// item kind, a table editor's or an overview grid's the kind of the item it
// was opened for.
int caller_topic(const WindowRequest& r) {
  const ProjectSlot& project = slots[r.slot];
  if (r.fromKind == WindowKind::project) {
    if (project.viewMode == inputView) return project.currentInputItem ? project.currentInputItem->kind : 1;
    if (project.viewMode == resultsTreeView || project.viewMode == resultsView) {
      return result_topic(project.currentResultNode ? project.currentResultNode->group : 0);
    }
    return 1;
  }
  if (r.fromKind == WindowKind::results) {
    const auto* node = static_cast<const ResultNode*>(r.object);
    return node ? node->group : 1;
  }
  if (edits_input_item(r.fromKind) && r.object) return static_cast<const InputItem*>(r.object)->kind;
  if (edits_group_record(r.fromKind) && r.object) {
    const InputItem* opened = static_cast<const GroupWindowRecord*>(r.object)->item;
    return opened ? opened->kind : 1;
  }
  return 1;
}

void fill(VgmWidget* window, const WindowRequest& request) {
  const int slot = slot_of(window);
  VgmWidget* combo = Vgm_Child(window, TopicCBox);
  fill_topics(combo, slot);
  const int caller = caller_topic(request);
  const int topic = caller == 0 ? 1 : caller;
  show_remark(window, topic);
  const int entry = entry_of_topic(combo, topic);
  if (entry >= 0) Tkit_ComboSelect(combo, entry);
  set_grid_header_style(combo);
  // The remark is typed where it stands, right to left too: Escape and OK
  // then act on it as they do left to right.
  make_edit_typed_rtl(Vgm_Child(window, RemarkTArea));
}

// The text shown differs from the remark of its topic: typed and not yet
// stored (choosing another topic stores it).
int remark_modified(VgmWidget* window, int, int*) {
  const RemarkState* s = recipe_block<RemarkState>(window);
  if (!s) return 0;
  const std::string* remark = remark_of_topic(s->topic, slot_of(window));
  return Tkit_EditText(Vgm_Child(window, RemarkTArea)) != (remark ? *remark : std::string()) ? 1 : 0;
}

// OK keeps the text shown; Escape and the close box ask first when it
// was changed.
void store(VgmWidget* window, int) { store_remark(window); }

// The close box over a changed text asks as Escape does: a stray click
// must not lose what was typed.
bool own_event(VgmWidget* window, int event, void*, long* result) {
  if (event != Ev_WindowClosing || !remark_modified(window, 0, nullptr)) return false;
  cancel_recipe_dialog(window);
  *result = 0;
  return true;
}

constexpr ChildText texts[] = {{TopicStatic, textTopic}};

const WindowRecipe recipe = {
    .module = "win_rem",
    .kind = WindowKind::remarks,
    .modal = true,
    .title = textTitle,
    .texts = texts,
    .focus = {TopicCBox},
    .makeBlock = new_block<RemarkState>,
    .isModified = remark_modified,
    .store = store,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .ownEvent = own_event,
};

// Right to left the remark's text is written first: it takes the focus.
constexpr WindowRecipe focused_on_text(WindowRecipe r) {
  r.focus = {RemarkTArea};
  return r;
}
const WindowRecipe rtlRecipe = focused_on_text(recipe);

int open_remarks(const WindowRequest& request) { return open_recipe(interfaceRtl ? rtlRecipe : recipe, request); }

}  // namespace

extern const WindowModule remarksDialog = {.open = open_remarks, .recipe = &recipe};
