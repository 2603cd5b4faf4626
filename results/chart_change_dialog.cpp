// The change a chart shows ("win_gra", "Win5", command 57): one of the
// chart's sets of extra series, or none, and the percentage of its change.
// A stored choice tells the chart to refill.
#include <string>

#include "framework/entry_refusal.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "layouts/win_gra.h"
#include "model/text/texts.h"
#include "results/chart_dialog_parts.h"
#include "results/chart_dialog_state.h"
#include "results/win_gra.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_gra::Win5;

constexpr int textTitle = 370;
constexpr int textNoChange = 373;
// The refusal names the field by the dialog's title: its label ("By") says
// too little alone.
constexpr int textRefusal = 1670;
// The sets' titles are template texts of list kind 3.
constexpr int titleListKind = 3;
constexpr ChildText windowTexts[] = {{SetStatic, 371}, {PercentStatic, 372}};
constexpr const char* percentUnit = "%";

struct ChangeState : PrivateBlock {
  SeriesChoiceState choice;
};


// The percentage field shows the chosen set's change; with no set chosen it
// is dimmed and the set combo has the focus. Another set chosen gives up an
// entry refused for the one before.
void show_percentage(VgmWidget* window) {
  const ChangeState* s = recipe_state<ChangeState>(window);
  if (!s) return;
  const bool on = s->choice.chosen != 0;
  for (int child : {PercentStatic, PercentTEd, UnitStatic}) Vgm_Enable(Vgm_Child(window, child), on);
  VgmWidget* field = Vgm_Child(window, PercentTEd);
  accept_entry(field);
  Tkit_EditSetText(field, on ? std::to_string(s->choice.percentages[s->choice.chosen - 1]).c_str() : "");
  Vgm_SetFocus(on ? field : Vgm_Child(window, SetCBox));
}

// What is typed in the field counts for the chosen set.
void take_typed_percentage(VgmWidget* window) {
  if (ChangeState* s = recipe_state<ChangeState>(window)) take_series_percentage(s->choice, Tkit_EditText(Vgm_Child(window, PercentTEd)).c_str());
}

// A text that is no whole number, 0 or a change beyond the largest was
// dropped for the old percentage without a word: it is refused and stays
// for correction, and OK waits for it. A minus sign gives the size alone,
// as the legends write the change both ways.
void take_or_refuse(VgmWidget* field, ChangeState& s) {
  if (s.choice.chosen < 1) return;
  if (!take_series_percentage(s.choice, Tkit_EditText(field).c_str())) {
    refuse_entry_saying(field, with_correction_line(text_with_places(
                                   textRefusal, {text_by_number(textTitle, 0), std::to_string(largestSeriesPercentage)})));
    return;
  }
  accept_entry(field);
  Tkit_EditSetText(field, std::to_string(s.choice.percentages[s.choice.chosen - 1]).c_str());
}

long set_chosen(VgmWidget* combo, int, void*) {
  VgmWidget* window = Vgm_WindowOf(combo);
  if (ChangeState* s = recipe_state<ChangeState>(window)) s->choice.chosen = Tkit_ComboSelected(combo);
  show_percentage(window);
  return 0;
}

long percentage_event(VgmWidget* field, int event, void* data) {
  ChangeState* s = recipe_state<ChangeState>(Vgm_WindowOf(field));
  if (!s || (event != Ev_FocusLost && event != Ev_EditAccepted)) return Vgm_DefaultHandler(field, event, data);
  const long r = Vgm_DefaultHandler(field, event, data);
  take_or_refuse(field, *s);
  return r;
}

void set_callbacks(VgmWidget* window) {
  Vgm_SetEventHandler(Vgm_Child(window, SetCBox), Ev_ComboChosen, set_chosen);
  Res_SetCallback(Vgm_Child(window, PercentTEd), percentage_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  ChangeState* s = recipe_state<ChangeState>(window);
  if (!s) return;
  const int slot = slot_of(window);
  s->choice = open_series_choice(request.object_as<ResultNode>());
  VgmWidget* combo = Vgm_Child(window, SetCBox);
  Tkit_ComboClear(combo);
  Tkit_ComboAddItem(combo, text_by_number(textNoChange, 0), 0);
  for (int k = 0; k < s->choice.setCount; ++k) {
    Tkit_ComboAddItem(combo, item_name(s->choice.titles[k], titleListKind, 0, slot), k + 1);
  }
  Tkit_ComboSelect(combo, s->choice.chosen);
  show_percentage(window);
}

void set_texts(VgmWidget* window) { set_static_text_direct(Vgm_Child(window, UnitStatic), percentUnit); }

// Both buttons first take what is typed in the field; a refused entry
// counts as a change, so that Cancel asks before it goes. Before storing
// (OK) the answer is always yes: OK stores the choice as it stands.
int is_modified(VgmWidget* window, int mode, int*) {
  take_typed_percentage(window);
  const ChangeState* s = recipe_state<ChangeState>(window);
  if (!s) return 0;
  return mode == 1 || series_choice_changed(s->choice) != 0 || entry_refused(Vgm_Child(window, PercentTEd));
}

void store(VgmWidget* window, int) {
  if (const ChangeState* s = recipe_state<ChangeState>(window)) store_series_choice(s->choice);
}

const WindowRecipe changeRecipe = [] {
  WindowRecipe r;
  r.module = "win_gra";
  r.window = "Win5";
  r.kind = WindowKind::chartSeries;
  r.modal = true;
  r.title = textTitle;
  r.texts = windowTexts;
  r.makeBlock = new_block<ChangeState>;
  r.isModified = is_modified;
  r.store = store;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  return r;
}();

int open_chart_series(const WindowRequest& request) {
  return open_win_gra_win5(static_cast<ResultNode*>(request.object), request.slot) >= 0 ? 1 : 0;
}

}  // namespace

int open_win_gra_win5(ResultNode* node, int slot) {
  if (!node) return -1;
  const int code = run_recipe_dialog(changeRecipe, node, slot);
  if (code == dialogConfirmed) refill_node_chart(node);
  return code;
}

extern const WindowModule chartSeriesDialog = {.open = open_chart_series, .recipe = &changeRecipe};
