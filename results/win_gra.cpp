/*
 * Runs four modal chart dialogs on one pattern: a recipe names the functions that wire callbacks,
 * fill the window and set its texts. The fill step builds a private block holding the dialog's
 * state and hangs it on the window's context, where the event handlers find it again through
 * block_of. Handlers change that state first and then redraw the controls from it, so the controls
 * follow the state and not the other way round. OK stores the state and normally ends the run with
 * 1; Cancel ends it with 0, in three of the dialogs after a question if something changed. The
 * open functions at the end refresh one chart or all result charts when the code is 1.
 */
#include "results/win_gra.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/comparison_columns.h"
#include "framework/grid_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "results/cell_icons.h"
#include "results/chart_dialog_state.h"
#include "results/win_diff.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The state's from and to are indices into list, which range_fill builds once for the node's shown
// variant. The state also points at a graph definition it does not own, so copying the state still
// shares that definition; range_changed depends on knowing this.
struct RangeBlock : PrivateBlock {
  ResultNode* node = nullptr;
  int variant = 1;
  PeriodRangeState state;
  std::vector<std::string> list;
};
// In the state, chosen 0 means no change is shown and chosen k stands for set k - 1, so chosen 2
// goes with titles[1] and percentages[1].
struct SeriesBlock : PrivateBlock {
  SeriesChoiceState state;
};
// chosenRow counts from 0 in state.rows, while row 0 of the list is the heading: a click on list
// row 3 gives chosenRow 2. It stays -1 until a project row is clicked.
struct ProjectsBlock : PrivateBlock {
  ComparisonProjectsState state;
  int chosenRow = -1;  // the row whose own range children 3 and 4 show
};
// The four flags are two pairs laid end to end. The state's columns are indexed from 0, but
// currentRow and currentColumn keep the grid's own counting from 1, so each access subtracts 1.
struct DefaultsBlock : PrivateBlock {
  ChartDefaultsState state;
};

// Takes the window or a widget in it. The result is null when the window has no context, no block
// yet or a block of another type, so every caller tests it before use.
template <class Block>
Block* block_of(VgmWidget* w) {
  WindowContext* ctx = context_of_window(Vgm_WindowOf(w));
  return ctx ? dynamic_cast<Block*>(ctx->privateData.get()) : nullptr;
}

// Does nothing while the node has no chart widget. The record is made on the heap because it
// travels with the event and is not deleted here; its graph code is 0 when the shown variant has
// no cached graph.
void tell_chart(ResultNode* node) {
  if (!node || !node->chartWidget) return;
  const CachedGraph* g = cached_graph(node, shown_variant(node));
  auto* record = new ChartRefreshRecord{g ? g->definition.graphCode : 0, shown_variant(node)};
  Res_SendEventData(static_cast<VgmWidget*>(node->chartWidget), 11111, record);
}

// Cancel with changes asks whether to keep them.
void end_with_question(VgmWidget* window, bool changed, bool (*store)(VgmWidget*)) {
  // Nothing changed means nothing to ask, and the run ends as not stored.
  if (!changed) {
    Vgm_EndModal(window, 0);
    return;
  }
  // Answer 2 stores and closes, 3 closes without storing, and any other answer leaves the dialog
  // open with its state untouched. If the store reports false the window still closes, but with 0,
  // so no chart is refreshed.
  const int answer = ask_yes_no_cancel(messageKeepDialogChanges, emptyText);
  if (answer == 2)
    Vgm_EndModal(window, store(window) ? 1 : 0);
  else if (answer == 3)
    Vgm_EndModal(window, 0);
}

// ---- Win2: the range ----------------------------------------------------------

// A range chosen with a pair of combos: the "from" list shows the entries up
// to the end of the range, the "to" list those from its start (strictly
// before and after for percentages). The items carry their list indices.
void fill_range_pair(VgmWidget* from, VgmWidget* to, const std::vector<std::string>& fromList,
                     const std::vector<std::string>& toList, int first, int last, bool strict) {
  // Both lists are rebuilt from nothing, because the limits of each depend on the other end of the
  // range.
  Tkit_ComboClear(from);
  Tkit_ComboClear(to);
  for (int i = 0; i < static_cast<int>(fromList.size()); ++i) {
    if (strict ? i < last : i <= last) Tkit_ComboAddItem(from, fromList[static_cast<std::size_t>(i)].c_str(), i);
  }
  for (int i = 0; i < static_cast<int>(toList.size()); ++i) {
    if (strict ? i > first : i >= first) Tkit_ComboAddItem(to, toList[static_cast<std::size_t>(i)].c_str(), i);
  }
  // The "from" list begins at index 0, so position and index agree. An index past its end selects
  // nothing.
  Tkit_ComboSelect(from, first < Tkit_ComboCount(from) ? first : -1);
  // The "to" list begins at first, or one later when strict, so the position is the distance from
  // there. With five entries and the range 1 to 3, the plain list holds 1 to 4 and 3 sits at
  // position 2; the strict list holds 2 to 4 and 3 sits at position 1.
  const int at = last - first - (strict ? 1 : 0);
  Tkit_ComboSelect(to, at >= 0 && at < Tkit_ComboCount(to) ? at : -1);
}

// Called after every change of the range, since a new start shortens the "to" list and a new end
// the "from" list. Kind 8 uses the strict limits; kind 9 has a single choice, so the second combo
// and its label are hidden.
void fill_range_lists(VgmWidget* window) {
  RangeBlock* b = block_of<RangeBlock>(window);
  if (!b) return;
  VgmWidget* to = Vgm_Child(window, 7);
  fill_range_pair(Vgm_Child(window, 5), to, b->list, b->list, b->state.from, b->state.to, b->state.kind == 8);
  Vgm_SetVisible(to, b->state.kind != 9);
  Vgm_SetVisible(Vgm_Child(window, 6), b->state.kind != 9);
}

bool store_range(VgmWidget* window) {
  RangeBlock* b = block_of<RangeBlock>(window);
  return b && store_period_range(b->state) == 1;
}

// Finds out whether there is a change by a trial store, so that the test follows the same rules as
// the real one. Without a block the answer is no change.
bool range_changed(VgmWidget* window) {
  RangeBlock* b = block_of<RangeBlock>(window);
  if (!b) return false;
  PeriodRangeState copy = b->state;
  GraphDefinition probe = *copy.definition;
  // The copied state still points at the chart's own definition. Pointing it at the local probe
  // keeps the trial's writes to the definition away from the chart, which would otherwise change
  // just because Cancel was pressed.
  copy.definition = &probe;
  return store_period_range(copy) == 1;
}

long range_child_event(VgmWidget* w, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(w);
  RangeBlock* b = block_of<RangeBlock>(window);
  const int index = Vgm_WidgetIndex(w);
  if (b && event == Ev_ComboChosen) {
    // The item's value is read, not its position: in a "to" list that starts at index 2, position
    // 1 carries the value 3.
    const long value = Tkit_ComboItemValue(w, Tkit_ComboSelected(w));
    if (index == 5) b->state.from = static_cast<int>(value);
    if (index == 7) b->state.to = static_cast<int>(value);
    fill_range_lists(window);
    return 0;
  }
  if (b && event == Ev_ButtonPressed) {
    // A store that reports anything but 1 still closes the dialog, with 0, and the caller then
    // leaves the chart alone.
    if (index == 0) Vgm_EndModal(window, store_range(window) ? 1 : 0);
    if (index == 1) end_with_question(window, range_changed(window), store_range);
    // The defaults go into the dialog's state and are shown at once; the store waits for OK or for
    // the answer to Cancel's question.
    if (index == 2) {
      default_period_range(b->state);
      fill_range_lists(window);
    }
    return 0;
  }
  return Vgm_DefaultHandler(w, event, data);
}

void range_callbacks(VgmWidget* window) {
  for (int i : {0, 1, 2, 5, 7}) Res_SetCallback(Vgm_Child(window, i), range_child_event);
}

// The object must be a result node that is not null; open_win_gra_win2 turns a null one away
// before the dialog runs.
void range_fill(VgmWidget* window, void* object) {
  auto* node = static_cast<ResultNode*>(object);
  WindowContext* ctx = context_of_window(window);
  auto block = std::make_unique<RangeBlock>();
  block->node = node;
  block->variant = shown_variant(node);
  CachedGraph* g = load_cached_graph(node, block->variant);
  block->state = open_period_range(g->definition, block->variant, slot_of_context(ctx));
  block->list = range_list(g->definition, block->variant, slot_of_context(ctx));
  // The block has to be in the context before the lists are filled, because fill_range_lists looks
  // it up there and returns without doing anything if it is missing.
  ctx->privateData = std::move(block);
  fill_range_lists(window);
}

void range_texts(VgmWidget* window) {
  set_window_title(window, 322, 0);
  // Each pair is a child's index and the number of its text.
  const int texts[5][2] = {{3, 323}, {4, 324}, {6, 325}, {8, 328}, {9, 329}};
  for (const auto& t : texts) set_static_text(Vgm_Child(window, t[0]), t[1], 0);
  const int buttons[3][2] = {{0, 65}, {1, 66}, {2, 69}};
  for (const auto& t : buttons) Tkit_ButtonSetLabel(Vgm_Child(window, t[0]), text_by_number(t[1], 0));
}

// ---- Win5: the change ------------------------------------------------------------

void show_percentage(VgmWidget* window) {
  SeriesBlock* b = block_of<SeriesBlock>(window);
  if (!b) return;
  // Choice 0 has no percentage: the field and its two labels are dimmed, the text is cleared and
  // the focus goes to the combo, as a dimmed field cannot use it. The test also keeps chosen - 1
  // from reaching index -1.
  const bool on = b->state.chosen != 0;
  for (int i : {4, 5, 6}) Vgm_Enable(Vgm_Child(window, i), on);
  VgmWidget* field = Vgm_Child(window, 5);
  Tkit_EditSetText(field, on ? std::to_string(b->state.percentages[b->state.chosen - 1]).c_str() : "");
  Vgm_SetFocus(on ? field : Vgm_Child(window, 2));
}

bool store_series(VgmWidget* window) {
  SeriesBlock* b = block_of<SeriesBlock>(window);
  if (!b) return false;
  store_series_choice(b->state);
  return true;
}

// Serves the combo, the percentage field and both buttons. Whatever stands in the field is handed
// to take_series_percentage before the state is stored or compared.
long series_child_event(VgmWidget* w, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(w);
  SeriesBlock* b = block_of<SeriesBlock>(window);
  const int index = Vgm_WidgetIndex(w);
  if (b && index == 2 && event == Ev_ComboChosen) {
    // Position and choice are the same number here, because series_fill adds the "none" entry
    // first and then the sets in order.
    b->state.chosen = Tkit_ComboSelected(w);
    show_percentage(window);
    return 0;
  }
  if (b && index == 5 && (event == Ev_FocusLost || event == Ev_EditAccepted)) {
    // The default handling runs first so that the field has finished its own work before its text
    // is read. The text is then written back from the state, so the field shows the value really
    // held, even where the typed one was not taken.
    const long r = Vgm_DefaultHandler(w, event, data);
    take_series_percentage(b->state, Tkit_EditText(w).c_str());
    if (b->state.chosen > 0) Tkit_EditSetText(w, std::to_string(b->state.percentages[b->state.chosen - 1]).c_str());
    return r;
  }
  if (b && event == Ev_ButtonPressed) {
    // A button may be pressed while the last typing is still just in the field. Taking it here
    // lets OK store it and lets Cancel notice it as a change.
    take_series_percentage(b->state, Tkit_EditText(Vgm_Child(window, 5)).c_str());
    if (index == 0) Vgm_EndModal(window, store_series(window) ? 1 : 0);
    if (index == 1) end_with_question(window, series_choice_changed(b->state) != 0, store_series);
    return 0;
  }
  return Vgm_DefaultHandler(w, event, data);
}

void series_callbacks(VgmWidget* window) {
  for (int i : {0, 1, 2, 5}) Res_SetCallback(Vgm_Child(window, i), series_child_event);
}

void series_fill(VgmWidget* window, void* object) {
  WindowContext* ctx = context_of_window(window);
  auto block = std::make_unique<SeriesBlock>();
  block->state = open_series_choice(static_cast<ResultNode*>(object));
  VgmWidget* combo = Vgm_Child(window, 2);
  Tkit_ComboClear(combo);
  // The entry for choice 0 comes first; set k follows as item k + 1, which makes the combo's
  // positions match the state's chosen.
  Tkit_ComboAddItem(combo, text_by_number(373, 0), 0);
  for (int k = 0; k < block->state.setCount; ++k) {
    Tkit_ComboAddItem(combo, item_name(block->state.titles[k], 3, 0, slot_of_context(ctx)), k + 1);
  }
  Tkit_ComboSelect(combo, block->state.chosen);
  // After this move the local pointer is empty, so everything read through it comes before. The
  // move itself must precede show_percentage, which finds the block through the context.
  ctx->privateData = std::move(block);
  show_percentage(window);
}

void series_texts(VgmWidget* window) {
  set_window_title(window, 370, 0);
  set_static_text(Vgm_Child(window, 3), 371, 0);
  set_static_text(Vgm_Child(window, 4), 372, 0);
  set_static_text_direct(Vgm_Child(window, 6), "%");
  Tkit_ButtonSetLabel(Vgm_Child(window, 0), text_by_number(65, 0));
  Tkit_ButtonSetLabel(Vgm_Child(window, 1), text_by_number(66, 0));
}

// ---- Win4: the projects of a chart across projects ----------------------------------

// Children: 0 OK, 1 Cancel, 2 the project list, 3 and 4 the chosen row's
// range, 5 the current project, 6 the note, 7 drawing across projects, 8 the
// panel of the common range (0, 1 radio buttons, 2 and 3 its combos, 4 and 5
// their labels), 9 and 10 the labels of the row's range.
constexpr int projectList = 2, rowFrom = 3, rowTo = 4, currentProject = 5, note = 6, compareBox = 7,
              rangePanel = 8, rowFromLabel = 9, rowToLabel = 10;
// These indices count inside the panel and overlap the window's own: 3 is commonTo here but
// rowFrom in the window, and 0 is a radio button here but OK there. A handler serving both must
// look at the parent before it trusts an index.
constexpr int commonButton = 0, ownButton = 1, commonFrom = 2, commonTo = 3, commonFromLabel = 4, commonToLabel = 5;

VgmWidget* panel_child(VgmWidget* window, int i) { return Vgm_Child(Vgm_Child(window, rangePanel), i); }

// Brings the whole panel in line with the state. Both radio buttons are set explicitly, one on and
// one off, so they cannot disagree after a press. Kind 8 allows no own ranges, so that button is
// dimmed, and an empty list dims the combos and their labels.
void show_common_range(VgmWidget* window, ProjectsBlock* b) {
  const ComparisonProjectsState& s = b->state;
  Tkit_ButtonSetChecked(panel_child(window, s.commonMode ? commonButton : ownButton), 1);
  Tkit_ButtonSetChecked(panel_child(window, s.commonMode ? ownButton : commonButton), 0);
  Vgm_Enable(panel_child(window, commonButton), common_range_possible(s));
  Vgm_Enable(panel_child(window, ownButton), s.kind != 8);
  const std::vector<std::string> list = common_range_list(s);
  fill_range_pair(panel_child(window, commonFrom), panel_child(window, commonTo), list, list, s.commonFrom,
                  s.commonTo, s.kind == 8);
  for (int i : {commonFrom, commonTo, commonFromLabel, commonToLabel}) Vgm_Enable(panel_child(window, i), !list.empty());
}

// The chosen row's own range, when it is selected.
void show_row_range(VgmWidget* window, ProjectsBlock* b) {
  const ComparisonProjectsState& s = b->state;
  // The order of the tests matters: chosenRow is checked against both bounds before it indexes the
  // rows. A row that is chosen but not selected shows no range.
  const bool shown = has_own_ranges(s.kind) && b->chosenRow >= 0 &&
                     b->chosenRow < static_cast<int>(s.rows.size()) &&
                     s.rows[static_cast<std::size_t>(b->chosenRow)].selected;
  VgmWidget* from = Vgm_Child(window, rowFrom);
  VgmWidget* to = Vgm_Child(window, rowTo);
  if (shown) {
    const ComparisonProjectRow& row = s.rows[static_cast<std::size_t>(b->chosenRow)];
    // Unlike the common range, the two ends draw on separate lists, and the limits are never
    // strict.
    fill_range_pair(from, to, row_range_list(s, row, false), row_range_list(s, row, true), row.from, row.to, false);
  } else {
    Tkit_ComboClear(from);
    Tkit_ComboClear(to);
  }
  for (int i : {rowFrom, rowTo, rowFromLabel, rowToLabel}) Vgm_Enable(Vgm_Child(window, i), shown);
}

// List row n shows rows[n - 1], and the caller must have sorted out rows past the last project.
// Column 1 has no text, since its mark is drawn as an icon. For kind 8 both range columns show
// dashes.
std::string project_cell_text(const ComparisonProjectsState& s, int row, int column) {
  if (row == 0) {
    static const int headings[5] = {0, 0, 380, 381, 382};
    return column >= 2 && column <= 4 ? text_by_number(headings[column], 0) : std::string();
  }
  const ComparisonProjectRow& r = s.rows[static_cast<std::size_t>(row - 1)];
  if (column == 2) return project_text(r.slot);
  if (s.kind == 8 && (column == 3 || column == 4)) return "---";
  if (column == 3) return r.fromText;
  if (column == 4) return r.toText;
  return std::string();
}

bool store_projects(VgmWidget* window) {
  ProjectsBlock* b = block_of<ProjectsBlock>(window);
  if (!b) return false;
  store_comparison_projects(b->state);
  return true;
}

long project_list_event(VgmWidget* list, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(list);
  ProjectsBlock* b = block_of<ProjectsBlock>(window);
  if (!b) return Tkit_ListDefaultEvent(list, event, data);
  ComparisonProjectsState& s = b->state;
  if (event == Ev_DrawCell) {
    const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
    // The list has at least one row even without projects, so a drawn row may have no entry behind
    // it. This test protects the indexing below.
    if (row > static_cast<int>(s.rows.size())) {
      paint_blank_cell(list);
      return 0;
    }
    Tkit_ListDrawCellText(list, project_cell_text(s, row, column).c_str());
    // The icon is drawn after the cell's text so that the text drawing does not cover it.
    if (row >= 1 && column == 1 && s.rows[static_cast<std::size_t>(row - 1)].selected)
      draw_cell_icon(list, "q3_icons", "Icon10");
    return 0;
  }
  if (event == Ev_CellClick) {
    const long r = Tkit_ListDefaultEvent(list, event, data);
    const auto* click = static_cast<const VgmCellClick*>(data);
    // Without click data the list's cursor cell stands in for the clicked one.
    const int row = click ? click->row : Tkit_ListCursorRow(list);
    const int column = click ? click->column : Tkit_ListCursorColumn(list);
    if (row < 1 || row > static_cast<int>(s.rows.size())) return r;
    // A click in column 1 switches the project on or off, and the common range is shown anew if
    // the toggle reports a change. A click in any column makes the row the chosen one, so its own
    // range appears or is cleared to match.
    if (column == 1 && toggle_comparison_row(s, row - 1, s.currentSlot)) show_common_range(window, b);
    b->chosenRow = row - 1;
    show_row_range(window, b);
    Tkit_ListRedraw(list);
    return r;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

// One handler serves the window's controls and those of the panel; the parent decides which set of
// indices applies.
long projects_child_event(VgmWidget* w, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(w);
  ProjectsBlock* b = block_of<ProjectsBlock>(window);
  if (!b) return Vgm_DefaultHandler(w, event, data);
  ComparisonProjectsState& s = b->state;
  const int index = Vgm_WidgetIndex(w);
  const bool inPanel = Vgm_Parent(w) == Vgm_Child(window, rangePanel);
  if (event == Ev_ComboChosen) {
    const long r = Vgm_DefaultHandler(w, event, data);
    const int value = static_cast<int>(Tkit_ComboItemValue(w, Tkit_ComboSelected(w)));
    if (inPanel) {
      // Both ends are passed every time, the one not touched taken from the state. Showing the
      // range afterwards picks up any adjustment and rebuilds the limits of both lists.
      choose_common_range(s, index == commonFrom ? value : s.commonFrom, index == commonTo ? value : s.commonTo);
      show_common_range(window, b);
    } else if (b->chosenRow >= 0 && b->chosenRow < static_cast<int>(s.rows.size())) {
      const ComparisonProjectRow& row = s.rows[static_cast<std::size_t>(b->chosenRow)];
      choose_row_range(s, b->chosenRow, index == rowFrom ? value : row.from, index == rowTo ? value : row.to);
      show_row_range(window, b);
      // The list prints the range of each row in columns 3 and 4, so it has to be redrawn too.
      Tkit_ListRedraw(Vgm_Child(window, projectList));
    }
    return r;
  }
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(w, event, data);
  if (inPanel) {
    // The button first changes its own mark in the default handling; show_common_range then sets
    // both marks from the state, which has the last word.
    const long r = Vgm_DefaultHandler(w, event, data);
    choose_common_mode(s, index == commonButton ? 1 : 0);
    show_common_range(window, b);
    return r;
  }
  if (index == 0) {
    Vgm_EndModal(window, store_projects(window) ? 1 : 0);
    return 0;
  }
  if (index == 1) {
    end_with_question(window, s.changed != 0, store_projects);
    return 0;
  }
  const long r = Vgm_DefaultHandler(w, event, data);
  if (index == compareBox) {
    // Read after the default handling, when the box already holds its new mark. Switching it on
    // and off again still counts as a change, so Cancel will ask.
    s.compareOn = Tkit_ButtonChecked(w) ? 1 : 0;
    s.changed = 1;
  }
  return r;
}

// The panel's children need their own loop, as Vgm_Child on the window does not reach them by
// these indices.
void projects_callbacks(VgmWidget* window) {
  for (int i : {0, 1, rowFrom, rowTo, compareBox}) Res_SetCallback(Vgm_Child(window, i), projects_child_event);
  for (int i : {commonButton, ownButton, commonFrom, commonTo})
    Res_SetCallback(panel_child(window, i), projects_child_event);
  Res_SetCallback(Vgm_Child(window, projectList), project_list_event);
}

void projects_fill(VgmWidget* window, void* object) {
  WindowContext* ctx = context_of_window(window);
  auto block = std::make_unique<ProjectsBlock>();
  block->state = open_comparison_projects(static_cast<ResultNode*>(object), slot_of_context(ctx));
  // Moving the owner does not move the block, so this pointer stays good after the context has
  // taken it over.
  ProjectsBlock* b = block.get();
  ctx->privateData = std::move(block);
  set_static_text_direct(Vgm_Child(window, currentProject), project_text(b->state.currentSlot).c_str());
  Tkit_ButtonSetChecked(Vgm_Child(window, compareBox), b->state.compareOn);
  VgmWidget* list = Vgm_Child(window, projectList);
  Tkit_ListResetArea(list);
  Tkit_ListSetColumnCount(list, 4);
  // One row is kept even when there is no project; project_list_event paints it blank.
  Tkit_ListSetRowCount(list, std::max(1, b->state.rowCount));
  // Indexed by column number. The first entry is not used, because the loop starts at column 1.
  const int widths[5] = {0, 28, 290, 100, 100};
  for (int c = 1; c <= 4; ++c) Tkit_ListSetColumnWidth(list, c, widths[c]);
  Tkit_ListRedraw(list);
  show_common_range(window, b);
  // No row is chosen yet, so this leaves the row's combos empty and dimmed.
  show_row_range(window, b);
}

void projects_texts(VgmWidget* window) {
  set_window_title(window, 376, 0);
  set_static_text_direct(Vgm_Child(window, note),
                         (std::string(text_by_number(319, 0)) + " " + text_by_number(379, 0)).c_str());
  Tkit_ButtonSetLabel(Vgm_Child(window, compareBox), text_by_number(377, 0));
  set_panel_title(Vgm_Child(window, rangePanel), 378, 0);
  Tkit_ButtonSetLabel(panel_child(window, commonButton), text_by_number(383, 0));
  Tkit_ButtonSetLabel(panel_child(window, ownButton), text_by_number(384, 0));
  set_static_text(panel_child(window, commonFromLabel), 324, 0);
  set_static_text(panel_child(window, commonToLabel), 325, 0);
  set_static_text(Vgm_Child(window, rowFromLabel), 324, 0);
  set_static_text(Vgm_Child(window, rowToLabel), 325, 0);
  Tkit_ButtonSetLabel(Vgm_Child(window, 0), text_by_number(65, 0));
  Tkit_ButtonSetLabel(Vgm_Child(window, 1), text_by_number(66, 0));
}

// ---- Win1: the chart defaults ------------------------------------------------------

void show_defaults(VgmWidget* window) {
  DefaultsBlock* b = block_of<DefaultsBlock>(window);
  if (!b) return;
  for (int pair = 0; pair < 2; ++pair) {
    VgmWidget* panel = Vgm_Child(window, pair == 0 ? 1 : 3);
    // Panel 1 shows flags 0 and 1, panel 3 flags 2 and 3: the second panel's first button reads
    // flags[2 * 1 + 0].
    for (int button = 0; button < 2; ++button)
      Tkit_ButtonSetChecked(Vgm_Child(panel, button), b->state.flags[2 * pair + button]);
  }
  // The three palettes and the series grid hold no values of their own; a redraw makes each cell
  // ask for its sample again.
  for (int i = 4; i <= 7; ++i) Vgm_Redraw(Vgm_Child(window, i));
}

bool store_defaults(VgmWidget* window) {
  DefaultsBlock* b = block_of<DefaultsBlock>(window);
  if (!b) return false;
  if (!store_chart_defaults(b->state)) {
    // The old file stays; the user is told and may try again.
    show_error_box(messageFileError, "Q3_DEFAU.LTS");
    return false;
  }
  // The styles are loaded again before the dialog closes, so that the chart refresh in
  // open_win_gra_win1 already draws with the new ones.
  load_chart_series_styles();
  return true;
}

// A cell of the palettes or the series grid: a sample of what its value
// stands for in grid column `gridColumn` (1 colour, 2 and 4 fill pattern,
// 3 and 5 line) on white, edged right and below, a selected cell framed.
void draw_swatch(VgmWidget* list, int gridColumn, int value) {
  constexpr int insetLeft = 4, insetTop = 3;
  constexpr VgmColor paper = 0xFFFFFF, ink = 0x000000;
  VgmRect r;
  Tkit_ListCellRect(list, &r);
  // An empty cell, or one that cannot be drawn in, is left before drawing has begun. Past this
  // line the function must reach Vgm_EndDraw, so no return may be added in between.
  if (r.width <= 0 || r.height <= 0 || !Vgm_BeginDraw(list, &r)) return;
  Vgm_FillRect(&r, paper);
  // The inset is taken off on both sides: a cell of 40 by 20 leaves a sample of 32 by 14.
  VgmRect box{r.x + insetLeft, r.y + insetTop, r.width - 2 * insetLeft, r.height - 2 * insetTop};
  if (gridColumn == 1) {
    // Colour values count from 0 while the names count from 1, so value 0 is drawn as "Color1".
    Vgm_FillRect(&box, Vgm_Color(("Color" + std::to_string(value + 1)).c_str()));
  } else if (gridColumn == 2 || gridColumn == 4) {
    Vgm_FillRectPattern(&box, ink, value);
  } else {
    const int y = box.y + box.height / 2;
    Vgm_DrawPenLine(box.x, y, box.x + box.width, y, ink, value);
  }
  const VgmColor edge = Vgm_Color("Color9");
  Vgm_DrawLine(r.x + r.width - 1, r.y, r.x + r.width - 1, r.y + r.height - 1, edge);
  Vgm_DrawLine(r.x, r.y + r.height - 1, r.x + r.width - 1, r.y + r.height - 1, edge);
  if (Tkit_ListIsCursorSelected(list)) {
    VgmRect frame = r;
    // Two frames, the second one pixel further in, give a border two pixels thick. That is less
    // than the insets of 4 and 3, so the sample itself stays uncovered.
    for (int k = 0; k < 2; ++k) {
      Vgm_DrawFrame(&frame, edge);
      frame = VgmRect{frame.x + 1, frame.y + 1, frame.width - 2, frame.height - 2};
    }
  }
  Vgm_EndDraw(list);
}

// Also the number of samples in each palette, which is why the palette's columns are tested
// against it as well.
constexpr int seriesRows = 8;

long defaults_child_event(VgmWidget* w, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(w);
  DefaultsBlock* b = block_of<DefaultsBlock>(window);
  if (!b) return Vgm_DefaultHandler(w, event, data);
  VgmWidget* parent = Vgm_Parent(w);
  const int index = Vgm_WidgetIndex(w);
  // The check buttons are sorted out by class first, because their indices 0 and 1 count inside
  // their panels and not in the window.
  if (event == Ev_ButtonPressed && Vgm_WidgetClass(w) == VgmClass_CheckButton) {
    const long r = Vgm_DefaultHandler(w, event, data);
    const int pair = Vgm_WidgetIndex(parent) == 1 ? 0 : 1;
    // Passed on after the default handling has changed the mark. All four marks are then set from
    // the state, so an effect on the other flags shows at once.
    press_chart_flag(b->state, pair, index, Tkit_ButtonChecked(w));
    show_defaults(window);
    return r;
  }
  if (event == Ev_ButtonPressed) {
    if (index == 8) {
      // When the file cannot be written the dialog stays open with its state, and OK can be
      // pressed again. Cancel, in the next branch, closes without a question.
      if (store_defaults(window)) Vgm_EndModal(window, 1);
    } else if (index == 9) {
      Vgm_EndModal(window, 0);
    } else if (index == 10) {
      reset_chart_defaults(b->state);
      show_defaults(window);
    }
    return 0;
  }
  if (event == Ev_DrawCell) {
    const int column = Tkit_ListCursorColumn(w), row = Tkit_ListCursorRow(w);
    if (index == 7) {
      static const int headings[6] = {0, 43, 1166, 1167, 1168, 1169};
      // Cells outside the 8 rows and 5 columns are painted blank before anything is indexed.
      // Inside, column 3 of row 2 reads columns[2][1].
      if (row > seriesRows || column > 5) {
        paint_blank_cell(w);
      } else if (row == 0) {
        Tkit_ListDrawCellText(w, column >= 1 ? text_by_number(headings[column], 0) : "");
      } else if (column == 0) {
        Tkit_ListDrawCellText(w, std::to_string(row).c_str());
      } else {
        draw_swatch(w, column, b->state.columns[column - 1][row - 1]);
      }
    } else {
      // Palettes 4, 5 and 6 draw the samples of grid columns 1, 2 and 3. Columns 4 and 5 have no
      // palettes of their own, as they take the same kinds of sample as 2 and 3.
      const int gridColumn = index == 4 ? 1 : index == 5 ? 2 : 3;
      static const int headings[3] = {43, 1164, 1165};
      if (row != 1 || column > seriesRows)
        paint_blank_cell(w);
      else if (column == 0)
        Tkit_ListDrawCellText(w, text_by_number(headings[index - 4], 0));
      else
        draw_swatch(w, gridColumn, palette_value(gridColumn, column));
    }
    return 0;
  }
  if (event == Ev_ItemActivated || event == Ev_CellClick) {
    // The default handling moves the focus cell, which is read right after it.
    const long r = Vgm_DefaultHandler(w, event, data);
    const int column = Tkit_ListFocusColumn(w), row = Tkit_ListFocusRow(w);
    // Choosing takes two steps: a cell of the grid becomes the target, then a palette cell gives
    // it a value. Headings are left out, so a click on one keeps the earlier target.
    if (index == 7 && row >= 1 && column >= 1) {
      b->state.currentRow = static_cast<std::int16_t>(row);
      b->state.currentColumn = static_cast<std::int16_t>(column);
    } else if (index >= 4 && index <= 6 && column >= 1) {
      const int gridColumn = b->state.currentColumn;
      // A palette acts only on a target of its own kind. With the target in column 4 of row 2, the
      // third sample of palette 5 goes into columns[3][1], while a click in palette 4 or 6 changes
      // nothing.
      const bool fits = (index == 4 && gridColumn == 1) || (index == 5 && (gridColumn == 2 || gridColumn == 4)) ||
                        (index == 6 && (gridColumn == 3 || gridColumn == 5));
      if (fits) b->state.columns[gridColumn - 1][b->state.currentRow - 1] = palette_value(gridColumn, column);
      show_defaults(window);
    }
    return r;
  }
  return Vgm_DefaultHandler(w, event, data);
}

void defaults_callbacks(VgmWidget* window) {
  for (int i : {4, 5, 6, 7, 8, 9, 10}) Res_SetCallback(Vgm_Child(window, i), defaults_child_event);
  for (int panel : {1, 3}) {
    for (int button = 0; button < 2; ++button)
      Res_SetCallback(Vgm_Child(Vgm_Child(window, panel), button), defaults_child_event);
  }
}

void defaults_fill(VgmWidget* window, void*) {
  WindowContext* ctx = context_of_window(window);
  auto block = std::make_unique<DefaultsBlock>();
  // The dialog works on a state built from the settings and needs no node, so the object is
  // ignored.
  block->state = chart_defaults_from(settings);
  ctx->privateData = std::move(block);
  for (int i = 4; i <= 6; ++i) {
    VgmWidget* palette = Vgm_Child(window, i);
    // A palette is one row of samples under no heading row.
    int left = 0, top = 0;
    // Both margins are read, but just the left one is put back; the top becomes 0 because no
    // heading row needs the space.
    Tkit_AreaMargins(palette, &left, &top);
    Tkit_AreaSetMargins(palette, left, 0);
    Tkit_ListMarkEndCell(palette, 8, 1, 1);
  }
  // The grid ends at column 5 and row 8, the size that the drawing code assumes.
  Tkit_ListMarkEndCell(Vgm_Child(window, 7), 5, 8, 1);
  show_defaults(window);
}

void defaults_texts(VgmWidget* window) {
  set_window_title(window, 1160, 0);
  set_static_text(Vgm_Child(window, 0), 1161, 0);
  set_static_text(Vgm_Child(window, 2), 1162, 0);
  for (int panel : {1, 3}) {
    Tkit_ButtonSetLabel(Vgm_Child(Vgm_Child(window, panel), 0), text_by_number(43, 0));
    Tkit_ButtonSetLabel(Vgm_Child(Vgm_Child(window, panel), 1), text_by_number(1163, 0));
  }
  const int buttons[3][2] = {{8, 65}, {9, 66}, {10, 69}};
  for (const auto& t : buttons) Tkit_ButtonSetLabel(Vgm_Child(window, t[0]), text_by_number(t[1], 0));
}

// Fills in what the four dialogs share, so that each recipe differs by its window, kind and three
// functions.
WindowRecipe make_recipe(const char* window, WindowKind kind, void (*callbacks)(VgmWidget*),
                         void (*fill)(VgmWidget*, void*), void (*texts)(VgmWidget*)) {
  WindowRecipe r;
  r.module = "win_gra";
  r.window = window;
  r.kind = kind;
  r.editsItem = false;
  r.setCallbacks = callbacks;
  r.fill = fill;
  r.setTexts = texts;
  return r;
}

// The recipes are built once, on the first call, and live until the program ends, so the returned
// reference stays valid. Any number other than 2, 4 or 5 gives the chart defaults.
WindowRecipe& recipe(int which) {
  static WindowRecipe range = make_recipe("Win2", WindowKind::chartPeriods, range_callbacks, range_fill, range_texts);
  static WindowRecipe series =
      make_recipe("Win5", WindowKind::chartSeries, series_callbacks, series_fill, series_texts);
  static WindowRecipe defaults =
      make_recipe("Win1", WindowKind::chartDefaults, defaults_callbacks, defaults_fill, defaults_texts);
  static WindowRecipe projects =
      make_recipe("Win4", WindowKind::chartProjects, projects_callbacks, projects_fill, projects_texts);
  return which == 2 ? range : which == 5 ? series : which == 4 ? projects : defaults;
}

}  // namespace

int open_win_gra_win1(int slot) {
  const int code = run_recipe_dialog(recipe(1), nullptr, slot);
  // The open charts take the new look of their series.
  if (code == 1) refresh_result_charts();
  return code;
}

// The null test comes first because range_fill uses the node without asking. Just this node's
// chart is told, as the range belongs to its definition.
int open_win_gra_win2(ResultNode* node, int slot) {
  if (!node) return -1;
  const int code = run_recipe_dialog(recipe(2), node, slot);
  if (code == 1) tell_chart(node);
  return code;
}

int open_win_gra_win5(ResultNode* node, int slot) {
  if (!node) return -1;
  const int code = run_recipe_dialog(recipe(5), node, slot);
  if (code == 1) tell_chart(node);
  return code;
}

// A stored choice refreshes all result charts, where the range and the change tell just the chart
// of their node.
int open_win_gra_win4(ResultNode* node, int slot) {
  if (!node) return -1;
  const int code = run_recipe_dialog(recipe(4), node, slot);
  if (code == 1) refresh_result_charts();
  return code;
}

namespace {

ResultNode* node_of(const WindowRequest& request) { return static_cast<ResultNode*>(request.object); }
// Tells whether the dialog ran, not whether it stored: 1 and 0 both become 1, and -1 for a null
// node becomes 0.
int ran(int code) { return code >= 0 ? 1 : 0; }

int open_chart_defaults(const WindowRequest& request) { return ran(open_win_gra_win1(request.slot)); }
int open_chart_periods(const WindowRequest& request) { return ran(open_win_gra_win2(node_of(request), request.slot)); }
int open_chart_projects(const WindowRequest& request) { return ran(open_win_gra_win4(node_of(request), request.slot)); }
int open_chart_series(const WindowRequest& request) { return ran(open_win_gra_win5(node_of(request), request.slot)); }

}  // namespace

// A const at namespace scope has internal linkage by default; extern makes these definitions
// visible outside the file, matching the header.
extern const WindowModule chartDefaultsDialog = {.open = open_chart_defaults};
extern const WindowModule chartPeriodsDialog = {.open = open_chart_periods};
extern const WindowModule chartProjectsDialog = {.open = open_chart_projects};
extern const WindowModule chartSeriesDialog = {.open = open_chart_series};
