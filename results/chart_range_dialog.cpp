// The range of a chart ("win_gra", "Win2", command 55): the first and last
// period, year or percentage a chart node's chart shows, chosen with a
// pair of combos, or the chart's default range. A stored change tells the
// chart to refill.
#include <string>
#include <vector>

#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "layouts/win_gra.h"
#include "model/tree/graph_cache.h"
#include "results/chart_dialog_parts.h"
#include "results/chart_dialog_state.h"
#include "results/win_gra.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_gra::Win2;

// The kind of a percentage range: "from" and "to" may not meet.
constexpr int percentageRange = 8;
// A range of one entry: only the "from" combo shows.
constexpr int singleEntryRange = 9;

constexpr int textTitle = 322;
constexpr ChildText windowTexts[] = {{RangeStatic, 323}, {FromStatic, 324},  {ToStatic, 325},
                                     {HintStatic, 328},  {HintStatic2, 329}, {DefaultBut, text_number::defaultButton}};

struct RangeState : PrivateBlock {
  PeriodRangeState range;
  std::vector<std::string> list;
  bool stored = false;  // OK stored a changed range
};


void show_range(VgmWidget* window) {
  const RangeState* s = recipe_state<RangeState>(window);
  if (!s) return;
  VgmWidget* to = Vgm_Child(window, ToCBox);
  fill_range_pair(Vgm_Child(window, FromCBox), to, s->list, s->list, s->range.from, s->range.to,
                  s->range.kind == percentageRange);
  Vgm_SetVisible(to, s->range.kind != singleEntryRange);
  Vgm_SetVisible(Vgm_Child(window, ToStatic), s->range.kind != singleEntryRange);
}

long from_chosen(VgmWidget* combo, int, void*) {
  VgmWidget* window = Vgm_WindowOf(combo);
  if (RangeState* s = recipe_state<RangeState>(window)) s->range.from = chosen_range_entry(combo);
  show_range(window);
  return 0;
}

long to_chosen(VgmWidget* combo, int, void*) {
  VgmWidget* window = Vgm_WindowOf(combo);
  if (RangeState* s = recipe_state<RangeState>(window)) s->range.to = chosen_range_entry(combo);
  show_range(window);
  return 0;
}

long default_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  if (RangeState* s = recipe_state<RangeState>(window)) default_period_range(s->range);
  show_range(window);
  return 0;
}

void set_callbacks(VgmWidget* window) {
  Vgm_SetEventHandler(Vgm_Child(window, FromCBox), Ev_ComboChosen, from_chosen);
  Vgm_SetEventHandler(Vgm_Child(window, ToCBox), Ev_ComboChosen, to_chosen);
  Vgm_SetEventHandler(Vgm_Child(window, DefaultBut), Ev_ButtonPressed, default_pressed);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  RangeState* s = recipe_state<RangeState>(window);
  auto* node = request.object_as<ResultNode>();
  if (!s || !node) return;
  const int slot = slot_of(window);
  const int variant = shown_variant(node);
  CachedGraph* g = load_cached_graph(node, variant);
  s->range = open_period_range(g->definition, variant, slot);
  s->list = range_list(g->definition, variant, slot);
  show_range(window);
}

// The range chosen differs from the chart's; before storing (OK) the
// answer is always yes, so that OK stores what differs.
int is_modified(VgmWidget* window, int mode, int*) {
  const RangeState* s = recipe_state<RangeState>(window);
  if (!s || !s->range.definition) return 0;
  if (mode == 1) return 1;
  PeriodRangeState probe = s->range;
  GraphDefinition copy = *probe.definition;
  probe.definition = &copy;
  return store_period_range(probe) == 1;
}

void store(VgmWidget* window, int) {
  if (RangeState* s = recipe_state<RangeState>(window)) s->stored = store_period_range(s->range) == 1;
}

// 1 only when a changed range was stored (-1 still tells a close by the
// window system).
int finish(VgmWidget* window, int code) {
  const RangeState* s = recipe_state<RangeState>(window);
  if (code < 0) return code;
  return code == dialogConfirmed && s && s->stored ? dialogConfirmed : dialogCancelled;
}

const WindowRecipe rangeRecipe = [] {
  WindowRecipe r;
  r.module = "win_gra";
  r.window = "Win2";
  r.kind = WindowKind::chartPeriods;
  r.modal = true;
  r.title = textTitle;
  r.texts = windowTexts;
  r.makeBlock = new_block<RangeState>;
  r.isModified = is_modified;
  r.store = store;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.finish = finish;
  return r;
}();

int open_chart_periods(const WindowRequest& request) {
  return open_win_gra_win2(static_cast<ResultNode*>(request.object), request.slot) >= 0 ? 1 : 0;
}

}  // namespace

int open_win_gra_win2(ResultNode* node, int slot) {
  if (!node) return -1;
  const int code = run_recipe_dialog(rangeRecipe, node, slot);
  if (code == dialogConfirmed) refill_node_chart(node);
  return code;
}

extern const WindowModule chartPeriodsDialog = {.open = open_chart_periods, .recipe = &rangeRecipe};
