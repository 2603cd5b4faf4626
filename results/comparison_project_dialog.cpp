// The comparison project of a result table ("win_diff", "Win1", command
// 1107): which loaded project the variant of the table the window shows is
// compared with, or none. Only projects with valid results and a matching
// horizon are offered.
#include <algorithm>

#include "framework/window_recipe.h"
#include "layouts/win_diff.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"
#include "results/diff_choice.h"
#include "results/win_diff.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

using namespace layout::win_diff::Win1;

constexpr int textTitle = 1107;
constexpr int textNoComparison = 1110;
constexpr ChildText windowTexts[] = {{BaseTed, 1108}, {DiffTArea, 1109}};
// The item of "no comparison" carries no slot.
constexpr long noProject = -1;

struct ChoiceState : PrivateBlock {
  ResultNode* node = nullptr;
  DiffChoice choice;
};


long project_chosen(VgmWidget* combo, int event, void* data) {
  const long result = Vgm_DefaultHandler(combo, event, data);
  if (ChoiceState* s = recipe_state<ChoiceState>(Vgm_WindowOf(combo))) s->choice.chosenEntry = Tkit_ComboSelected(combo);
  return result;
}

void set_callbacks(VgmWidget* window) {
  Vgm_SetEventHandler(Vgm_Child(window, Diff_CBox), Ev_ComboChosen, project_chosen);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  ChoiceState* s = recipe_state<ChoiceState>(window);
  if (!s) return;
  const int slot = slot_of(window);
  s->node = request.object_as<ResultNode>();
  s->choice = make_diff_choice(s->node, slot);
  Tkit_EditSetText(Vgm_Child(window, BaseTed), project_text(slot).c_str());
  VgmWidget* combo = Vgm_Child(window, Diff_CBox);
  Tkit_ComboAddItem(combo, text_by_number(textNoComparison, 0), noProject);
  for (int other : s->choice.offered) Tkit_ComboAddItem(combo, project_text(other).c_str(), other);
  Tkit_ComboSelect(combo, s->choice.initialEntry);
}

// Cancel asks only after another project was chosen; OK stores the choice
// as it stands.
int is_modified(VgmWidget* window, int mode, int*) {
  const ChoiceState* s = recipe_state<ChoiceState>(window);
  return s && (mode == 1 || s->choice.chosenEntry != s->choice.initialEntry);
}

void store(VgmWidget* window, int) {
  if (ChoiceState* s = recipe_state<ChoiceState>(window)) store_diff_choice(s->node, s->choice, s->choice.chosenEntry);
}

// 1 when a choice was stored, 0 otherwise (a close by the window system
// included).
int finish(VgmWidget*, int code) { return code == dialogConfirmed ? dialogConfirmed : dialogCancelled; }

const WindowRecipe choiceRecipe = [] {
  WindowRecipe r;
  r.module = "win_diff";
  r.kind = WindowKind::comparisonProject;
  r.modal = true;
  r.showBeforeFill = true;
  r.title = textTitle;
  r.texts = windowTexts;
  r.okButton = OK_But;
  r.cancelButton = Cancel_But;
  r.focus = {Diff_CBox};
  r.makeBlock = new_block<ChoiceState>;
  r.isModified = is_modified;
  r.store = store;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.finish = finish;
  return r;
}();

int open_comparison_project(const WindowRequest& request) {
  return open_win_diff(static_cast<ResultNode*>(request.object), request.slot);
}

}  // namespace

int open_win_diff(ResultNode* node, int slot) {
  if (!node) return 0;
  return std::max(run_recipe_dialog(choiceRecipe, node, slot), 0);
}

extern const WindowModule comparisonProjectDialog = {.open = open_comparison_project, .recipe = &choiceRecipe};
