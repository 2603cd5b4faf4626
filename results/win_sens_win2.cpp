// The switching values ("win_sens", "Win2", from the sensitivity window):
// how far the unit prices of chosen items may move, in steps of 1 %, before
// the project's internal rate of return or net present value reaches a
// target. The items come from a tree of the investment, cost and sales
// items; the entries list the chosen ones with their steps, and the search
// runs the calculation step by step. OK keeps the entries and the target
// with the project.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/entry_refusal.h"
#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/input_line_stand_in.h"
#include "framework/text_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "layouts/win_sens.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "results/cell_icons.h"
#include "results/switching.h"
#include "results/win_sens.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_sens::Win2;

// The item list's column of a branch's open or closed mark; the entry
// list's column of the steps.
constexpr int toggleColumn = 4;
constexpr int stepsColumn = 2;
constexpr int textStepsHeading = 1227;
// The most steps an entry takes, either way.
constexpr int maxSteps = 99;
// Every character reaches the input line: steps that are no whole number
// are refused with a word when taken, not lost as they are typed.
constexpr const char* everyCharacter = "A";

constexpr ChildText windowTexts[] = {{InsertBut, 70}, {AddBut, 71}, {DeleteBut, 68}, {SearchBut, 1232}};

struct SwitchingCandidate {
  int useCount = 0;
  InputItem* item = nullptr;
  int expanded = 0;
};

struct SwitchingState : PrivateBlock {
  int slot = 0;
  int applyGuard = 0;
  std::vector<SwitchingCandidate> candidates;
  std::vector<int> visibleRows;  // row r at r - 1: the candidate's index
  std::vector<SwitchingEntry> entries;
  SwitchingSearch search;
};


void collect_candidates(InputItem* node, std::vector<SwitchingCandidate>* out) {
  for (InputItem* n = node; n; n = n->nextSibling) {
    if (n->kind == kindInvestment || n->kind == kindProductionCosts || n->kind == kindSales) {
      SwitchingCandidate c;
      c.item = n;
      out->push_back(c);
    }
    collect_candidates(n->firstChild, out);
  }
}

int candidate_of(const SwitchingState& s, const InputItem* item) {
  for (std::size_t i = 0; i < s.candidates.size(); ++i)
    if (s.candidates[i].item == item) return static_cast<int>(i);
  return -1;
}

void count_uses(SwitchingState* s) {
  for (SwitchingCandidate& c : s->candidates) c.useCount = 0;
  for (const SwitchingEntry& e : s->entries) {
    const int c = candidate_of(*s, e.item);
    if (c >= 0) ++s->candidates[static_cast<std::size_t>(c)].useCount;
  }
}

// Expands or collapses the candidate on the row (1-based).
void toggle_row(SwitchingState* s, int row) {
  if (row < 1 || row > static_cast<int>(s->visibleRows.size())) return;
  const int index = s->visibleRows[static_cast<std::size_t>(row - 1)];
  SwitchingCandidate& c = s->candidates[static_cast<std::size_t>(index)];
  if (!c.item->firstChild) return;
  const int level = c.item->level;
  auto at = s->visibleRows.begin() + row;
  if (c.expanded) {
    c.expanded = 0;
    auto end = at;
    while (end != s->visibleRows.end() && s->candidates[static_cast<std::size_t>(*end)].item->level > level) {
      s->candidates[static_cast<std::size_t>(*end)].expanded = 0;
      ++end;
    }
    s->visibleRows.erase(at, end);
    return;
  }
  c.expanded = 1;
  std::vector<int> children;
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i < s->candidates.size(); ++i) {
    const int l = s->candidates[i].item->level;
    if (l <= level) break;
    if (l == level + 1)
      children.push_back(static_cast<int>(i));
    else
      s->candidates[i].expanded = 0;
  }
  s->visibleRows.insert(at, children.begin(), children.end());
}

std::string value_text(double v) {
  std::string t = format_decimal(v, 2, 0);
  return t;
}

std::string entry_path(const SwitchingState& s, const InputItem* item) {
  std::vector<const InputItem*> chain;
  for (const InputItem* i = item; i && i->level >= 1; i = i->parent) chain.push_back(i);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += " - ";
    path += item_name((*it)->nameNumber, (*it)->listKind, 0, s.slot);
  }
  return path;
}

long item_list_event(VgmWidget* list, int event, void* data) {
  SwitchingState* s = recipe_state<SwitchingState>(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  if (event == Ev_DrawCell) {
    const auto [column, row] = drawn_cell(list, data);
    if (row == 0) {
      Tkit_ListDrawCellText(list, column == 3 ? text_by_number(236, 0) : "");
      return 0;
    }
    if (row > static_cast<int>(s->visibleRows.size())) {
      paint_blank_cell(list);
      return 0;
    }
    const SwitchingCandidate& c =
        s->candidates[static_cast<std::size_t>(s->visibleRows[static_cast<std::size_t>(row - 1)])];
    if (column == 3) {
      paint_indented_cell(list, c.item->level, item_name(c.item->nameNumber, c.item->listKind, 0, s->slot), 1);
      return 0;
    }
    Tkit_ListDrawCellText(list, "");
    if (column == 1 && c.useCount > 0) draw_cell_icon(list, "q3_icons", "Icon10");
    if (column == 2 && !c.item->firstChild) draw_cell_icon(list, "q3_icons", "Icon5");
    if (column == 4 && c.item->firstChild) draw_cell_icon(list, "q3_icons", c.expanded ? "Icon16" : "Icon15");
    return 0;
  }
  // The cell clicked comes with the click: the cursor is still where the
  // last click left it (read from there, the first click on a branch's
  // mark did nothing and a click on a leaf below it toggled the branch).
  const auto* click = static_cast<const VgmCellClick*>(data);
  if (event == Ev_CellClick && click && click->column == toggleColumn && click->row >= 1) {
    toggle_row(s, click->row);
    Tkit_ListResetArea(list);
    Tkit_ListSetRowCount(list, std::max(1, static_cast<int>(s->visibleRows.size())));
    Tkit_ListRedraw(list);
    return 0;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

// An entry's steps, the one cell of the list that takes typing.
bool cell_takes_steps(const SwitchingState& s, int column, int row) {
  return column == stepsColumn && row >= 1 && row <= static_cast<int>(s.entries.size());
}

// While the entry list has the focus on an entry's steps the input line
// shows them; elsewhere (another control has the keys, or the cells are
// an entry's item or its values) the line is empty and dimmed, as it
// stands for no steps then. Refused steps stay for correction.
void reload_steps_line(VgmWidget* window, const SwitchingState& s) {
  VgmWidget* list = Vgm_Child(window, EntryLBox);
  VgmWidget* line = Vgm_Child(window, InputTEd);
  if (entry_refused(line)) return;
  const auto takesSteps = [&s](int column, int row) { return cell_takes_steps(s, column, row); };
  if (!input_line_takes_value(list, takesSteps)) {
    Tkit_EditSetText(line, "");
    Vgm_Enable(line, 0);
    return;
  }
  const int column = Tkit_ListFocusColumn(list), row = Tkit_ListFocusRow(list);
  const bool steps = cell_takes_steps(s, column, row);
  Vgm_Enable(line, 1);
  Tkit_EditSetText(line, steps ? std::to_string(s.entries[static_cast<std::size_t>(row - 1)].steps).c_str() : "");
}

void apply_typed_steps_of(VgmWidget* window, SwitchingState* s);

// The keys of the entry list and of its input line, as the sensitivity
// window's list takes them: a character typed on an entry's steps starts
// an entry in the line (the list dropped it), Return and the like take it.
// A cell beside the steps takes no typing, as a grid's "---" cell does.
long steps_key(VgmWidget* window, SwitchingState* s) {
  VgmWidget* list = Vgm_Child(window, EntryLBox);
  VgmWidget* line = Vgm_Child(window, InputTEd);
  const auto takesSteps = [s](int column, int row) { return cell_takes_steps(*s, column, row); };
  if (refuse_typing_without_value(list, line, takesSteps)) return 1;
  return handle_cell_editor_key(
      list, Ev_Key, line, 0,
      [window, s](VgmWidget*, VgmWidget*) {
        s->applyGuard = 0;
        apply_typed_steps_of(window, s);
      },
      everyCharacter);
}

long entry_list_event(VgmWidget* list, int event, void* data) {
  SwitchingState* s = recipe_state<SwitchingState>(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  VgmWidget* window = Vgm_WindowOf(list);
  if (event == Ev_Key) return steps_key(window, s);
  if (event == Ev_FocusCellMoved || event == Ev_CommitEdit) {
    const long result = event == Ev_FocusCellMoved ? Tkit_ListDefaultEvent(list, event, data) : 0;
    reload_steps_line(window, *s);
    return result;
  }
  if (event == Ev_FocusGot) {
    const long result = Tkit_ListDefaultEvent(list, event, data);
    select_focus_cell(list);
    reload_steps_line(window, *s);
    return result;
  }
  if (event == Ev_FocusLost) {
    const long result = Tkit_ListDefaultEvent(list, event, data);
    // The line stands for the selected cells, and Delete takes their rows.
    if (!Vgm_HasFocus(Vgm_Child(window, InputTEd)) && !Vgm_HasFocus(Vgm_Child(window, DeleteBut))) {
      Tkit_ListDeselectAll(list);
      reload_steps_line(window, *s);
    }
    return result;
  }
  const int target = s->search.targetKind;
  if (event == Ev_DrawCell) {
    const auto [column, row] = drawn_cell(list, data);
    if (row == 0) {
      static const int headings[5] = {0, 1226, textStepsHeading, 1228, 0};
      int n = column == 4 ? (target == targetA ? 1229 : 1230) : headings[std::clamp(column, 0, 4)];
      Tkit_ListDrawCellText(list, n ? text_by_number(n, 0) : "");
      return 0;
    }
    const int count = static_cast<int>(s->entries.size());
    if (s->search.restoreRow && row == count + 1) {
      Tkit_ListDrawCellText(list, column == 1 ? text_by_number(1231, 0) : column >= 2 ? "---" : "");
      if (column == 0) draw_cell_icon(list, "q3_icons", "Icon11");
      return 0;
    }
    if (row > count) {
      paint_blank_cell(list);
      return 0;
    }
    SwitchingEntry& e = s->entries[static_cast<std::size_t>(row - 1)];
    std::string text;
    if (column == 1) text = entry_path(*s, e.item);
    if (column == 2) text = std::to_string(e.steps);
    if (column == 3) text = std::to_string(e.stepsDone(target));
    const int done = std::abs(e.stepsDone(target));
    if (column == 4 && done > 0 && done <= static_cast<int>(e.values(target).size()))
      text = value_text(e.values(target)[static_cast<std::size_t>(done - 1)]);
    Tkit_ListDrawCellText(list, text.c_str());
    if (column == 0 && e.state != 0) draw_cell_icon(list, "q3_icons", e.state == 1 ? "Icon11" : "Icon10");
    return 0;
  }
  if (event == Ev_CellClick) {
    long result = Tkit_ListDefaultEvent(list, event, data);
    // The cell clicked, where the default handling put the cursor.
    const int clickedColumn = Tkit_ListCursorColumn(list), clickedRow = Tkit_ListCursorRow(list);
    const bool steps = clickedColumn == stepsColumn && clickedRow >= 1 && clickedRow <= static_cast<int>(s->entries.size());
    const std::string text = steps ? std::to_string(s->entries[static_cast<std::size_t>(clickedRow - 1)].steps) : "";
    Tkit_EditSetText(Vgm_Child(window, InputTEd), text.c_str());
    return result;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

void refresh_lists(VgmWidget* window, SwitchingState* s) {
  count_uses(s);
  VgmWidget* entries = Vgm_Child(window, EntryLBox);
  Tkit_ListResetArea(entries);
  Tkit_ListSetRowCount(entries, std::max(1, static_cast<int>(s->entries.size()) + s->search.restoreRow));
  Tkit_ListRedraw(entries);
  Tkit_ListRedraw(Vgm_Child(window, ItemLBox));
  bool anySteps = false;
  for (const SwitchingEntry& e : s->entries) anySteps = anySteps || e.steps != 0;
  Vgm_Enable(Vgm_Child(window, SearchBut), anySteps ? 1 : 0);
}

// Selected rows (1-based) of a list, in order.
std::vector<int> selected_rows(VgmWidget* list, int count) {
  std::vector<int> rows;
  for (int r = 1; r <= count; ++r)
    for (int c = 0; c <= 4; ++c)
      if (Tkit_ListIsSelected(list, c, r)) {
        rows.push_back(r);
        break;
      }
  return rows;
}

void insert_entry(VgmWidget* window, SwitchingState* s, bool after) {
  const std::vector<int> items = selected_rows(Vgm_Child(window, ItemLBox), static_cast<int>(s->visibleRows.size()));
  if (items.empty()) return;
  InputItem* item =
      s->candidates[static_cast<std::size_t>(s->visibleRows[static_cast<std::size_t>(items[0] - 1)])].item;
  const std::vector<int> rows = selected_rows(Vgm_Child(window, EntryLBox), static_cast<int>(s->entries.size()));
  int position = static_cast<int>(s->entries.size());
  if (!rows.empty()) position = after ? rows.back() : rows.front() - 1;
  insert_switching_entry(&s->entries, position, item);
  s->search.changed = 1;
  refresh_lists(window, s);
}

void apply_typed_steps_of(VgmWidget* window, SwitchingState* s) {
  if (s->applyGuard) return;
  VgmWidget* list = Vgm_Child(window, EntryLBox);
  VgmWidget* line = Vgm_Child(window, InputTEd);
  if (Tkit_EditText(line).empty()) {
    accept_entry(line);
    s->applyGuard = 1;
    return;
  }
  // No steps cell selected: nothing takes the text (the cancel button
  // cleared the selection to give it up).
  bool anySteps = false;
  for (std::size_t r = 0; r < s->entries.size(); ++r)
    anySteps = anySteps || Tkit_ListIsSelected(list, stepsColumn, static_cast<int>(r) + 1) != 0;
  if (!anySteps) return;
  // Steps that are no whole number in the range stay in the line, refused
  // with a word (again as the line is left, until corrected).
  double steps = 0.0;
  if (!take_entry(line, count_rule(-maxSteps, maxSteps), &steps, text_by_number(textStepsHeading, 0))) return;
  s->applyGuard = 1;
  const int n = static_cast<int>(steps);
  std::vector<bool> selected(s->entries.size(), false);
  int first = -1;
  for (std::size_t r = 0; r < s->entries.size(); ++r) {
    selected[r] = Tkit_ListIsSelected(list, 2, static_cast<int>(r) + 1) != 0;
    if (selected[r] && first < 0) first = static_cast<int>(r);
  }
  if (first < 0) return;
  if (apply_typed_steps(&s->entries, selected, first, n)) s->search.changed = 1;
  refresh_lists(window, s);
}

void take_target(VgmWidget* window, SwitchingState* s) {
  VgmWidget* field = Vgm_Child(window, TargetTEd);
  double v = 0.0;
  if (!take_entry(field, number_rule(), &v)) return;
  if (v != s->search.targetValue) s->search.changed = 1;
  s->search.targetValue = v;
  Tkit_EditSetText(field, value_text(s->search.targetValue).c_str());
}

long target_event(VgmWidget* field, int event, void* data) {
  const long result = Vgm_DefaultHandler(field, event, data);
  if (event != Ev_FocusLost && event != Ev_EditAccepted) return result;
  if (SwitchingState* s = recipe_state<SwitchingState>(field)) take_target(Vgm_WindowOf(field), s);
  return result;
}

void show_input_buttons(VgmWidget* window, bool shown) {
  Vgm_SetVisible(Vgm_Child(window, CancelIBut), shown ? 1 : 0);
  Vgm_SetVisible(Vgm_Child(window, AcceptIBut), shown ? 1 : 0);
}

// Typed steps take effect on Enter, on the accept button and when the line
// loses the focus, as the change of the sensitivity window does; its
// accept and cancel buttons show while it has the focus.
long input_line_event(VgmWidget* line, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(line);
  SwitchingState* s = recipe_state<SwitchingState>(line);
  if (!s) return Vgm_DefaultHandler(line, event, data);
  switch (event) {
    case Ev_FocusGot:
      s->applyGuard = 0;
      show_input_buttons(window, true);
      return Vgm_DefaultHandler(line, event, data);
    case Ev_EditKey: return handle_key_typing_on(line, s->applyGuard, [&] { return steps_key(window, s); });
    case Ev_EditAccepted:
      take_written_text(data, s->applyGuard);
      return Vgm_DefaultHandler(line, event, data);
    case Ev_FocusLost: {
      const long result = Vgm_DefaultHandler(line, event, data);
      apply_typed_steps_of(window, s);
      reload_steps_line(window, *s);
      show_input_buttons(window, false);
      return result;
    }
    default: return Vgm_DefaultHandler(line, event, data);
  }
}

long insert_pressed(VgmWidget* button, int, void*) {
  if (SwitchingState* s = recipe_state<SwitchingState>(button)) insert_entry(Vgm_WindowOf(button), s, false);
  return 0;
}

long add_pressed(VgmWidget* button, int, void*) {
  if (SwitchingState* s = recipe_state<SwitchingState>(button)) insert_entry(Vgm_WindowOf(button), s, true);
  return 0;
}

long delete_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  SwitchingState* s = recipe_state<SwitchingState>(button);
  if (!s) return 0;
  VgmWidget* list = Vgm_Child(window, EntryLBox);
  std::vector<int> rows = selected_rows(list, static_cast<int>(s->entries.size()));
  for (int& r : rows) --r;
  delete_switching_entries(&s->entries, rows);
  Tkit_ListDeselectAll(list);
  s->search.changed = 1;
  refresh_lists(window, s);
  return 0;
}

// The list takes the keys back, its selection cleared: the line then has
// nothing to take as it is left.
void back_to_list(VgmWidget* window) {
  VgmWidget* list = Vgm_Child(window, EntryLBox);
  Tkit_ListDeselectAll(list);
  Vgm_SetFocus(list);
}

// The accept button takes the typed steps and gives the list the keys
// back; refused steps stay in the line.
long accept_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  if (SwitchingState* s = recipe_state<SwitchingState>(button)) {
    s->applyGuard = 0;
    apply_typed_steps_of(window, s);
    if (!entry_refused(Vgm_Child(window, InputTEd))) back_to_list(window);
  }
  return 0;
}

// The cancel button gives up what was typed, refused steps too (the line
// kept them, with the keys, and refused them again as it was left).
long cancel_input_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  accept_entry(Vgm_Child(window, InputTEd));
  back_to_list(window);
  return 0;
}

// The search runs the calculation step by step; the entries' rows follow.
long search_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  SwitchingState* s = recipe_state<SwitchingState>(button);
  if (!s) return 0;
  take_target(window, s);
  Vgm_Enable(button, 0);
  SwitchingServices services = default_switching_services();
  services.redraw = [window, s](int) {
    refresh_lists(window, s);
    Vgm_UpdateDisplay();
  };
  s->search.entries = &s->entries;
  run_switching_search(&s->search, s->slot, services);
  // The search puts the prices back and calculates anew; a closing run that
  // could not write its tables leaves no valid results, so the project's
  // results windows go as after any other run that did not finish.
  drop_stale_results_of(s->slot);
  refresh_lists(window, s);
  Vgm_Enable(button, 1);
  return 0;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, ItemLBox), item_list_event);
  Res_SetCallback(Vgm_Child(window, EntryLBox), entry_list_event);
  Res_SetCallback(Vgm_Child(window, TargetTEd), target_event);
  Res_SetCallback(Vgm_Child(window, InputTEd), input_line_event);
  const std::pair<int, VgmCallback> buttons[] = {{InsertBut, insert_pressed},   {AddBut, add_pressed},
                                                     {DeleteBut, delete_pressed},   {AcceptIBut, accept_pressed},
                                                     {CancelIBut, cancel_input_pressed}, {SearchBut, search_pressed}};
  for (const auto& [child, handler] : buttons) Vgm_SetEventHandler(Vgm_Child(window, child), Ev_ButtonPressed, handler);
}

// The slot's entries, the candidate items (the first level open), the
// indicator now and the target; the dialog's object is the target kind.
void fill(VgmWidget* window, const WindowRequest& request) {
  SwitchingState* s = recipe_block<SwitchingState>(window);
  if (!s) return;
  const int slot = slot_of(window);
  const int target = *request.object_as<const int>();
  ProjectData& d = slots[slot].data;
  s->slot = slot;
  s->search.targetKind = target;
  s->search.targetValue = target == targetA ? d.image.sensTargetA : d.image.sensTargetB;
  // The target comes from the project file as saved: a damaged one that is
  // no number is offered as 0, for the user to type over.
  if (!std::isfinite(s->search.targetValue)) s->search.targetValue = 0.0;
  s->entries = copy_switching_list(slot);
  s->search.entries = &s->entries;
  collect_candidates(d.inputRoot, &s->candidates);
  for (std::size_t i = 0; i < s->candidates.size(); ++i)
    if (s->candidates[i].item->level < 2) s->visibleRows.push_back(static_cast<int>(i));
  VgmWidget* items = Vgm_Child(window, ItemLBox);
  Tkit_ListResetArea(items);
  Tkit_ListSetRowCount(items, std::max(1, static_cast<int>(s->visibleRows.size())));
  s->search.baseValue = target == targetA ? fetch_irr_indicator(slot) : fetch_npv_indicator(slot);
  Tkit_EditSetText(Vgm_Child(window, BaseTEd), value_text(s->search.baseValue).c_str());
  Tkit_EditSetText(Vgm_Child(window, TargetTEd), value_text(s->search.targetValue).c_str());
  show_input_buttons(window, false);
  refresh_lists(window, s);
  reload_steps_line(window, *s);
}

// The title and the fields' labels name the target; the notes on the rate
// of return show only for it.
void set_texts(VgmWidget* window) {
  const SwitchingState* s = recipe_block<SwitchingState>(window);
  const bool rate = s && s->search.targetKind == targetA;
  Vgm_SetWindowTitle(window, text_by_number(rate ? 1220 : 1221, 0));
  set_project_caption(window);
  set_field_label(Vgm_Child(window, BaseTEd), rate ? 1222 : 1223, 0);
  set_field_label(Vgm_Child(window, TargetTEd), rate ? 1224 : 1225, 0);
  Vgm_SetVisible(Vgm_Child(window, Note1), rate ? 1 : 0);
  Vgm_SetVisible(Vgm_Child(window, Note3), rate ? 1 : 0);
}

// Cancel asks after a change; OK takes the typed target and keeps the
// entries as they stand.
int is_modified(VgmWidget* window, int mode, int*) {
  SwitchingState* s = recipe_block<SwitchingState>(window);
  if (!s) return 0;
  if (mode == 1) take_target(window, s);
  return mode == 1 || s->search.changed != 0;
}

void store(VgmWidget* window, int) {
  SwitchingState* s = recipe_block<SwitchingState>(window);
  if (!s) return;
  ProjectData& d = slots[s->slot].data;
  (s->search.targetKind == targetA ? d.image.sensTargetA : d.image.sensTargetB) = s->search.targetValue;
  store_switching_list(std::move(s->entries), s->slot);
  s->entries.clear();
}

const WindowRecipe switchingRecipe = [] {
  WindowRecipe r;
  r.module = "win_sens";
  r.window = "Win2";
  r.kind = WindowKind::switching;
  r.modal = true;
  r.showBeforeFill = true;
  r.placement = DialogPlacement::overClientArea;
  // The target, the one field to type: the indicator now before it is
  // read-only, and took the keys that a user typed first.
  r.focus = {TargetTEd};
  r.texts = windowTexts;
  r.makeBlock = new_block<SwitchingState>;
  r.isModified = is_modified;
  r.store = store;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  return r;
}();

// values[0]: the target, 1 the internal rate of return, 0 the net present value.
int open_switching(const WindowRequest& request) { return open_win_sens_win2(request.values[0], request.slot); }

}  // namespace

int open_win_sens_win2(int target, int slot) {
  run_recipe_dialog(switchingRecipe, &target, slot);
  return 1;
}

extern const WindowModule switchingWindow = {.open = open_switching, .recipe = &switchingRecipe};
