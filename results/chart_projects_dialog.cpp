// The projects a chart is drawn across ("win_gra", "Win4", command 56): the
// loaded projects whose results the chart compares, each with its own
// range of periods or all on a common range, and whether the chart draws
// across projects at all. OK stores the choice and refreshes every chart.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/comparison_columns.h"
#include "framework/grid_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "layouts/win_gra.h"
#include "model/text/texts.h"
#include "results/cell_icons.h"
#include "results/chart_dialog_parts.h"
#include "results/chart_dialog_state.h"
#include "results/win_diff.h"
#include "results/win_gra.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_gra::Win4;
using Range = RangePanelChildren;

// The kind of a percentage range: "from" and "to" may not meet, and the
// rows have no ranges of their own.
constexpr int percentageRange = 8;

constexpr int textTitle = 376;
constexpr int textNote = 319, textNoteMore = 379;
constexpr int textFrom = 324, textTo = 325;
// Entries with a third field are looked up inside RangePanel; the others are direct children of
// the window.
constexpr ChildText windowTexts[] = {
    {CompareCBut, 377},
    {RangePanel, 378},
    {Range::CommonRBut, 383, RangePanel},
    {Range::OwnRBut, 384, RangePanel},
    {Range::FromStatic, textFrom, RangePanel},
    {Range::ToStatic, textTo, RangePanel},
    {RowFromStatic, textFrom},
    {RowToStatic, textTo},
};

// The project list: column 1 the mark, 2 the project, 3 and 4 its range.
constexpr int columnMark = 1, columnProject = 2, columnFrom = 3, columnTo = 4;
// Indexed by list column. Columns start at 1, so entry 0 is only a filler, and entry 1 is 0
// because the mark column has no heading.
constexpr int listHeadings[columnTo + 1] = {0, 0, 380, 381, 382};
constexpr int listWidths[columnTo + 1] = {0, 28, 290, 100, 100};
constexpr const char* noRange = "---";

// The dialog's working state. The event handlers change only this block, the show functions copy
// it to the widgets, and store hands it over on OK.
struct ProjectsState : PrivateBlock {
  ComparisonProjectsState projects;
  // Zero-based index into projects.rows, one less than the list row; -1 while no row has been
  // clicked.
  int chosenRow = -1;  // the row whose own range the row combos show
};


// The range widgets sit in RangePanel, so they take two lookups; Vgm_Child on the window alone is
// for its direct children.
VgmWidget* range_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, RangePanel), child); }

// Brings the whole range panel in line with the state. It is called after each change that can
// affect the common range, so handlers need not touch single widgets.
void show_common_range(VgmWidget* window, const ProjectsState& s) {
  const ComparisonProjectsState& p = s.projects;
  Tkit_ButtonSetChecked(range_child(window, p.commonMode ? Range::CommonRBut : Range::OwnRBut), 1);
  Tkit_ButtonSetChecked(range_child(window, p.commonMode ? Range::OwnRBut : Range::CommonRBut), 0);
  // Each mode can be ruled out separately: the common range when common_range_possible says so,
  // own ranges for the percentage kind.
  Vgm_Enable(range_child(window, Range::CommonRBut), common_range_possible(p));
  Vgm_Enable(range_child(window, Range::OwnRBut), p.kind != percentageRange);
  const std::vector<std::string> list = common_range_list(p);
  fill_range_pair(range_child(window, Range::FromCBox), range_child(window, Range::ToCBox), list, list, p.commonFrom,
                  p.commonTo, p.kind == percentageRange);
  // Without entries there is nothing to choose, so the combos and their labels are greyed
  // together.
  for (int child : {Range::FromCBox, Range::ToCBox, Range::FromStatic, Range::ToStatic}) {
    Vgm_Enable(range_child(window, child), !list.empty());
  }
}

// The chosen row's own range, when it is selected.
void show_row_range(VgmWidget* window, const ProjectsState& s) {
  const ComparisonProjectsState& p = s.projects;
  // The bounds are tested before the row is read, which keeps the initial chosenRow of -1 from
  // being used as an index.
  const bool shown = has_own_ranges(p.kind) && s.chosenRow >= 0 && s.chosenRow < static_cast<int>(p.rows.size()) &&
                     p.rows[static_cast<std::size_t>(s.chosenRow)].selected;
  VgmWidget* from = Vgm_Child(window, RowFromCBox);
  VgmWidget* to = Vgm_Child(window, RowToCBox);
  if (shown) {
    const ComparisonProjectRow& row = p.rows[static_cast<std::size_t>(s.chosenRow)];
    // Unlike the common range, the two combos get separate lists; the last argument of
    // row_range_list tells the "to" list from the "from" list.
    fill_range_pair(from, to, row_range_list(p, row, false), row_range_list(p, row, true), row.from, row.to, false);
  } else {
    // Emptying the combos keeps the range of the row shown before from staying visible beside an
    // unselected one.
    Tkit_ComboClear(from);
    Tkit_ComboClear(to);
  }
  for (int child : {RowFromCBox, RowToCBox, RowFromStatic, RowToStatic}) Vgm_Enable(Vgm_Child(window, child), shown);
}

std::string project_cell_text(const ComparisonProjectsState& p, int row, int column) {
  // Row 0 is the heading. The column test also keeps the index inside listHeadings: column 3 gives
  // text 381, while column 1 gives an empty string.
  if (row == 0) return column >= columnProject && column <= columnTo ? text_by_number(listHeadings[column], 0) : "";
  // The caller must have ruled out rows past the end, as project_list_event does before drawing.
  // List row 1 is rows[0].
  const ComparisonProjectRow& r = p.rows[static_cast<std::size_t>(row - 1)];
  if (column == columnProject) return project_text(r.slot);
  if (p.kind == percentageRange && (column == columnFrom || column == columnTo)) return noRange;
  if (column == columnFrom) return r.fromText;
  if (column == columnTo) return r.toText;
  return std::string();
}

// A click on a row's mark takes the project in or out; a click anywhere on
// a row shows its own range.
long project_list_event(VgmWidget* list, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(list);
  ProjectsState* s = recipe_state<ProjectsState>(window);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  ComparisonProjectsState& p = s->projects;
  if (event == Ev_DrawCell) {
    const auto [column, row] = drawn_cell(list, data);
    // The list keeps at least one row below the heading even without projects, so a row with no
    // entry behind it is painted blank.
    if (row > static_cast<int>(p.rows.size())) {
      paint_blank_cell(list);
      return 0;
    }
    Tkit_ListDrawCellText(list, project_cell_text(p, row, column).c_str());
    // The row test comes first because the heading, row 0, would otherwise read index -1.
    if (row >= 1 && column == columnMark && p.rows[static_cast<std::size_t>(row - 1)].selected) {
      draw_cell_icon(list, "q3_icons", "Icon10");
    }
    return 0;
  }
  if (event == Ev_CellClick) {
    // The default handling runs first, so the cursor read below as a fallback, when no click data
    // came, is the one it leaves behind.
    const long r = Tkit_ListDefaultEvent(list, event, data);
    const auto* click = static_cast<const VgmCellClick*>(data);
    const int row = click ? click->row : Tkit_ListCursorRow(list);
    const int column = click ? click->column : Tkit_ListCursorColumn(list);
    if (row < 1 || row > static_cast<int>(p.rows.size())) return r;
    // Toggling comes before show_row_range, so a project just marked shows its range at once and
    // one just unmarked has its combos cleared. The common range is refreshed only when the toggle
    // reports success.
    if (column == columnMark && toggle_comparison_row(p, row - 1, p.currentSlot)) show_common_range(window, *s);
    s->chosenRow = row - 1;
    show_row_range(window, *s);
    Tkit_ListRedraw(list);
    return r;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

long common_range_chosen(VgmWidget* combo, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(combo);
  const long r = Vgm_DefaultHandler(combo, event, data);
  ProjectsState* s = recipe_state<ProjectsState>(window);
  if (!s) return r;
  ComparisonProjectsState& p = s->projects;
  const int value = chosen_range_entry(combo);
  // Both combos share this handler. The end that was not touched keeps its value: with 2 to 7
  // stored, picking 5 in "from" passes 5 and 7.
  const bool from = combo == range_child(window, Range::FromCBox);
  choose_common_range(p, from ? value : p.commonFrom, from ? p.commonTo : value);
  show_common_range(window, *s);
  return r;
}

long row_range_chosen(VgmWidget* combo, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(combo);
  const long r = Vgm_DefaultHandler(combo, event, data);
  ProjectsState* s = recipe_state<ProjectsState>(window);
  if (!s || s->chosenRow < 0 || s->chosenRow >= static_cast<int>(s->projects.rows.size())) return r;
  const ComparisonProjectRow& row = s->projects.rows[static_cast<std::size_t>(s->chosenRow)];
  const int value = chosen_range_entry(combo);
  const bool from = combo == Vgm_Child(window, RowFromCBox);
  // The combos are then filled again from the state, and the list is redrawn because its columns 3
  // and 4 show the same range as text.
  choose_row_range(s->projects, s->chosenRow, from ? value : row.from, from ? row.to : value);
  show_row_range(window, *s);
  Tkit_ListRedraw(Vgm_Child(window, ProjectLBox));
  return r;
}

long range_mode_pressed(VgmWidget* button, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(button);
  const long r = Vgm_DefaultHandler(button, event, data);
  ProjectsState* s = recipe_state<ProjectsState>(window);
  if (!s) return r;
  // The mode follows from which button was pressed, not from its checked state; show_common_range
  // then sets both buttons, so exactly one is checked.
  choose_common_mode(s->projects, button == range_child(window, Range::CommonRBut) ? 1 : 0);
  show_common_range(window, *s);
  return r;
}

long compare_pressed(VgmWidget* button, int event, void* data) {
  const long r = Vgm_DefaultHandler(button, event, data);
  if (ProjectsState* s = recipe_state<ProjectsState>(Vgm_WindowOf(button))) {
    s->projects.compareOn = Tkit_ButtonChecked(button) ? 1 : 0;
    // Set on every press, so switching the comparison on and off again still counts as a change
    // when the dialog is cancelled.
    s->projects.changed = 1;
  }
  return r;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, ProjectLBox), project_list_event);
  Vgm_SetEventHandler(Vgm_Child(window, RowFromCBox), Ev_ComboChosen, row_range_chosen);
  Vgm_SetEventHandler(Vgm_Child(window, RowToCBox), Ev_ComboChosen, row_range_chosen);
  Vgm_SetEventHandler(range_child(window, Range::FromCBox), Ev_ComboChosen, common_range_chosen);
  Vgm_SetEventHandler(range_child(window, Range::ToCBox), Ev_ComboChosen, common_range_chosen);
  Vgm_SetEventHandler(range_child(window, Range::CommonRBut), Ev_ButtonPressed, range_mode_pressed);
  Vgm_SetEventHandler(range_child(window, Range::OwnRBut), Ev_ButtonPressed, range_mode_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, CompareCBut), Ev_ButtonPressed, compare_pressed);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  ProjectsState* s = recipe_state<ProjectsState>(window);
  if (!s) return;
  // The state must be loaded before anything below, since the widgets and the list's draw events
  // read from it.
  s->projects = open_comparison_projects(request.object_as<ResultNode>(), slot_of(window));
  set_static_text_direct(Vgm_Child(window, CurrentStatic), project_text(s->projects.currentSlot).c_str());
  Tkit_ButtonSetChecked(Vgm_Child(window, CompareCBut), s->projects.compareOn);
  VgmWidget* list = Vgm_Child(window, ProjectLBox);
  Tkit_ListResetArea(list);
  Tkit_ListSetColumnCount(list, columnTo);
  // At least one row is kept, so the count passed is 1 when there are no projects.
  Tkit_ListSetRowCount(list, std::max(1, s->projects.rowCount));
  for (int c = columnMark; c <= columnTo; ++c) Tkit_ListSetColumnWidth(list, c, listWidths[c]);
  Tkit_ListRedraw(list);
  show_common_range(window, *s);
  show_row_range(window, *s);
}

// The note joins two texts.
void set_texts(VgmWidget* window) {
  const std::string note = std::string(text_by_number(textNote, 0)) + " " + text_by_number(textNoteMore, 0);
  set_static_text_direct(Vgm_Child(window, NoteStatic), note.c_str());
}

// Cancel asks only after a change; OK stores even an unchanged choice (it
// makes the comparison matrix of the projects chosen).
int is_modified(VgmWidget* window, int mode, int*) {
  const ProjectsState* s = recipe_state<ProjectsState>(window);
  return s && (mode == 1 || s->projects.changed != 0);
}

void store(VgmWidget* window, int) {
  if (ProjectsState* s = recipe_state<ProjectsState>(window)) store_comparison_projects(s->projects);
}

const WindowRecipe projectsRecipe = [] {
  WindowRecipe r;
  r.module = "win_gra";
  r.window = "Win4";
  r.kind = WindowKind::chartProjects;
  r.modal = true;
  r.title = textTitle;
  r.texts = windowTexts;
  r.makeBlock = new_block<ProjectsState>;
  r.isModified = is_modified;
  r.store = store;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  return r;
}();

// Any code from zero up gives 1, whether or not the choice was confirmed; a negative one, as for a
// missing node, gives 0.
int open_chart_projects(const WindowRequest& request) {
  return open_win_gra_win4(static_cast<ResultNode*>(request.object), request.slot) >= 0 ? 1 : 0;
}

}  // namespace

int open_win_gra_win4(ResultNode* node, int slot) {
  if (!node) return -1;
  const int code = run_recipe_dialog(projectsRecipe, node, slot);
  // Charts are refreshed only after a confirmed dialog; every other code goes back to the caller
  // with the charts left alone.
  if (code == dialogConfirmed) refresh_result_charts();
  return code;
}

// A const at namespace scope is local to its source file by default; extern makes it visible to
// others.
extern const WindowModule chartProjectsDialog = {.open = open_chart_projects, .recipe = &projectsRecipe};
