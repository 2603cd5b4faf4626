// The tax brackets dialog ("Win2" of "win_taxes"): the brackets' lower
// limits in ascending order, at most ten. The first bracket starts at 0 and
// can be neither changed nor deleted; every other limit is above 0 and
// differs from the others: one that another bracket has is refused. Adding
// proposes the last limit + 1; an accepted limit sorts its bracket (with
// its rates) into place. The dialog keeps a copy of the brackets and hands
// it to the taxes window's working copy on OK. After a delete the dialog is
// back in browse mode, so that Accept cannot write an emptied field into a
// bracket.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/panels.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_taxes.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/list_selection.h"
#include "windows/common/number_field.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/tax_work_copy.h"

namespace {

using namespace layout::win_taxes::Win2;
using Edit = EditPanelChildren;

constexpr int textTitle = 715;
constexpr int textLimitHeading = 717;
// The text has three places, filled in take_limit: the field's name, the number of the other
// bracket and the limit as shown.
constexpr int textLimitTaken = 1545;  // a lower limit that another bracket has
constexpr int columnLimit = 1;

// Limit and rates travel as one value, so that the swaps in accept_bracket and the shift in
// delete_bracket cannot part a bracket from its rates. The rates hold one value per production
// year.
struct Bracket {
  double limit = 0.0;
  std::vector<double> rates;
};

struct BracketsState : PrivateBlock {
  // Not owned: fill points it at the working copy of the taxes window, and store is the one place
  // that writes through it.
  TaxWorkCopy* work = nullptr;
  // All ten places exist from the start, but the first count of them are the brackets in use.
  // Places count from 0 and rows from 1, so row 3 is copies[2].
  std::array<Bracket, maxTaxBrackets> copies;
  int count = 0;
  double editLimit = 0.0;
  int editEntry = 0;  // from 1; count + 1 for a new bracket
  // Set by an accepted limit or a delete and not taken back: a limit changed and then restored
  // still counts as a modification.
  bool changed = false;
  bool editing = false;
};

VgmWidget* grid_of(VgmWidget* window) { return Vgm_Child(window, BracketLBox); }
VgmWidget* limit_field(VgmWidget* window) { return Vgm_Child(Vgm_Child(window, EditPanel), Edit::LimitTEd); }

std::string limit_text(double v) { return field_number_text(v, 2); }

// Derives every button from three things: the count, the selected row and the editing flag. It
// must run again after each change to one of them. Row 1 enables neither Delete nor Change, and OK
// stays off during an edit, so that a half-finished bracket is not handed over.
void set_buttons(VgmWidget* window) {
  BracketsState* s = recipe_state<BracketsState>(window);
  if (!s) return;
  const int row = selected_list_row(grid_of(window));
  Vgm_Enable(Vgm_Child(window, AddBut), s->count < maxTaxBrackets && !s->editing ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, DeleteBut), row > 1 && !s->editing ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, ChangeBut), row > 1 && !s->editing ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, AcceptBut), s->editing ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, OkBut), s->editing ? 0 : 1);
  VgmWidget* panel = Vgm_Child(window, EditPanel);
  if (s->editing) {
    enable_panel(panel);
  } else {
    disable_panel(panel);
  }
}

// Callers run set_buttons first, so that the panel is already enabled when the focus goes to its
// field.
void show_panel(VgmWidget* window, const BracketsState& s) {
  VgmWidget* panel = Vgm_Child(window, EditPanel);
  Tkit_EditSetText(Vgm_Child(panel, Edit::EntryTEd), std::to_string(s.editEntry).c_str());
  Tkit_EditSetText(limit_field(window), limit_text(s.editLimit).c_str());
  Vgm_SetFocus(limit_field(window));
}

// Ends an edit without writing the edit copy into a bracket; accept_bracket has done that before
// it comes here.
void browse(VgmWidget* window) {
  if (BracketsState* s = recipe_state<BracketsState>(window)) s->editing = false;
  set_buttons(window);
  Vgm_SetFocus(grid_of(window));
}

// Needed after every change of the count, which is passed in already updated. The grid keeps at
// least one row.
void mark_end(VgmWidget* grid, int count) {
  Tkit_ListResetArea(grid);
  Tkit_ListSetRowCount(grid, std::max(count, 1));
  Tkit_ListMarkEndCell(grid, columnLimit, count, 1);
}

// The bracket other than the one edited that starts at v (from 1), 0 when
// none does. Limits are compared as shown: two that show alike are one.
int bracket_at(const BracketsState& s, double v) {
  // At two decimals 100.001 and 100.004 give the same text and so count as the same limit.
  const std::string shown = limit_text(v);
  for (int i = 0; i < s.count; ++i) {
    // Skipping the edited bracket lets its own limit be accepted unchanged. A new bracket has the
    // number count + 1, which the loop does not reach, so it is compared with all the others.
    if (i + 1 != s.editEntry && limit_text(s.copies[static_cast<std::size_t>(i)].limit) == shown) return i + 1;
  }
  return 0;
}

// The typed limit into the edit copy. A text that is no number above 0, or
// a limit that another bracket has, is refused with a word and stays in the
// field for correction (false).
bool take_limit(VgmWidget* window) {
  BracketsState* s = recipe_state<BracketsState>(window);
  if (!s) return true;
  VgmWidget* field = limit_field(window);
  double v = 0.0;
  if (!take_entry(field, positive_rule(), &v)) return false;
  if (const int other = bracket_at(*s, v)) {
    refuse_entry_saying(field, with_correction_line(text_with_places(
                                   textLimitTaken, {entry_field_name(field), std::to_string(other), limit_text(v)})));
    return false;
  }
  // Only the edit copy changes here; the bracket itself waits for accept_bracket.
  s->editLimit = v;
  Tkit_EditSetText(field, limit_text(s->editLimit).c_str());
  return true;
}

// Prepares the first unused place but leaves the count alone: the bracket joins the list when it
// is accepted. If the edit is dropped, the place stays outside the list and the next add clears it
// again.
void add_bracket(VgmWidget* window) {
  BracketsState* s = recipe_state<BracketsState>(window);
  if (!s || s->count >= maxTaxBrackets) return;
  s->editEntry = s->count + 1;
  Bracket& fresh = s->copies[static_cast<std::size_t>(s->count)];
  fresh.limit = 0.0;
  fresh.rates.assign(static_cast<std::size_t>(s->work->yearRows), 0.0);
  // The count is at least 1, since fill clamps it and row 1 cannot be deleted, so the index is
  // valid. With limits 0, 50000 and 120000 the new entry is number 4 and the proposal 120001.
  s->editLimit = s->copies[static_cast<std::size_t>(s->count - 1)].limit + 1.0;
  s->editing = true;
  set_buttons(window);
  show_panel(window, *s);
}

void change_bracket(VgmWidget* window) {
  BracketsState* s = recipe_state<BracketsState>(window);
  const int row = selected_list_row(grid_of(window));
  // A double click in the grid comes here without passing the Change button, so the row is checked
  // again.
  if (!s || row <= 1 || row > s->count) return;
  s->editEntry = row;
  s->editLimit = s->copies[static_cast<std::size_t>(row - 1)].limit;
  s->editing = true;
  set_buttons(window);
  show_panel(window, *s);
}

void accept_bracket(VgmWidget* window) {
  BracketsState* s = recipe_state<BracketsState>(window);
  if (!s || !s->editing || !take_limit(window)) return;
  int i = s->editEntry - 1;
  // Place 0 is the fixed first bracket; i equal to the count is a new bracket and allowed,
  // anything beyond is not.
  if (i < 1 || i > s->count || i >= maxTaxBrackets) {
    browse(window);
    return;
  }
  s->changed = true;
  s->copies[static_cast<std::size_t>(i)].limit = s->editLimit;
  VgmWidget* grid = grid_of(window);
  // A new bracket must be counted before the sorting below, which looks only at places within the
  // count.
  if (i == s->count) {
    ++s->count;
    mark_end(grid, s->count);
  }
  auto& c = s->copies;
  // Just one bracket can be out of place, so it moves past its neighbours, down here or up in the
  // next loop. With 0, 100, 200, 300 and the second changed to 250, this loop does nothing and the
  // next swaps once, giving 0, 200, 250, 300. Then i is the bracket's new place, which the
  // selection follows.
  while (i > 0 && c[static_cast<std::size_t>(i)].limit < c[static_cast<std::size_t>(i - 1)].limit) {
    std::swap(c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>(i - 1)]);
    --i;
  }
  while (i < s->count - 1 && c[static_cast<std::size_t>(i)].limit > c[static_cast<std::size_t>(i + 1)].limit) {
    std::swap(c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>(i + 1)]);
    ++i;
  }
  Tkit_ListDeselectAll(grid);
  Tkit_ListSetCursor(grid, columnLimit, i + 1);
  Tkit_ListSetFocusCell(grid);
  Tkit_ListSelectRow(grid, i + 1);
  Tkit_ListRedraw(grid);
  browse(window);
}

void delete_bracket(VgmWidget* window) {
  BracketsState* s = recipe_state<BracketsState>(window);
  VgmWidget* grid = grid_of(window);
  const int row = selected_list_row(grid);
  if (!s || row <= 1 || row > s->count) return;
  if (ask_ok_cancel(messageDeleteEntries, " ") == answerCancel) return;
  // Closes the gap over all ten places, used or not. Deleting row 2 moves copies[2] into
  // copies[1], copies[3] into copies[2] and so on.
  for (int i = row - 1; i + 1 < maxTaxBrackets; ++i) {
    s->copies[static_cast<std::size_t>(i)] = std::move(s->copies[static_cast<std::size_t>(i + 1)]);
  }
  // After the shift the last place still has its old limit and a moved-from vector, so both are
  // set anew. When row 10 is deleted the loop does not run, and this clears the deleted bracket
  // itself.
  Bracket& last = s->copies[maxTaxBrackets - 1];
  last.limit = 0.0;
  last.rates.assign(static_cast<std::size_t>(s->work->yearRows), 0.0);
  s->changed = true;
  --s->count;
  mark_end(grid, s->count);
  Tkit_ListDeselectAll(grid);
  // The selection stays on the same row, now the following bracket; after deleting row 4 of 4 it
  // falls back to row 3.
  const int focus = std::min(row, s->count);
  Tkit_ListSetCursor(grid, columnLimit, focus);
  Tkit_ListSetFocusCell(grid);
  Tkit_ListSelectRow(grid, focus);
  Tkit_ListRedraw(grid);
  browse(window);
}

// ---- widgets --------------------------------------------------------------------------------

void draw_cell(VgmWidget* grid, const BracketsState& s, const VgmDrawnCell& cell) {
  const auto [column, row] = cell;
  std::string text;
  if (row == 0) {
    if (column == columnLimit) text = text_by_number(textLimitHeading, interfaceTexts);
  } else if (row <= s.count) {
    if (column == 0) text = std::to_string(row);
    if (column == columnLimit) text = limit_text(s.copies[static_cast<std::size_t>(row - 1)].limit);
  } else {
    paint_blank_cell(grid);
    return;
  }
  Tkit_ListDrawCellText(grid, text.c_str());
}

// For clicks and cursor moves the list's default handling runs first, so that set_buttons reads
// the new selection and not the previous one.
long grid_event(VgmWidget* grid, int event, void* data) {
  BracketsState* s = recipe_state<BracketsState>(grid);
  VgmWidget* window = Vgm_WindowOf(grid);
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  switch (event) {
    case Ev_DrawCell: draw_cell(grid, *s, drawn_cell(grid, data)); return 0;
    case Ev_FocusGot:
    case Ev_FocusLost: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot_of(grid));
      return result;
    }
    case Ev_CellClick: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      const auto* click = static_cast<const VgmCellClick*>(data);
      if (click && click->row > 1 && Vgm_IsDoubleClick()) change_bracket(window);
      set_buttons(window);
      return result;
    }
    case Ev_FocusCellMoved: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      // Moving to another cell during an edit drops the edit; the typed limit reaches no bracket.
      if (Tkit_ListIsCursorSelected(grid) && s->editing) browse(window);
      set_buttons(window);
      return result;
    }
    default: return Tkit_ListDefaultEvent(grid, event, data);
  }
}

// Enter and leaving the field both check the text, but at most update the edit copy. The result of
// take_limit is not needed here, as it has already shown any refusal and left the text standing.
long limit_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const int slot = slot_of(field);
  switch (event) {
    case Ev_FocusGot: {
      const long result = handle_edit_event(field, event);
      set_edit_context(FieldKind::real, 0, 0.0, 2, editAll, slot);
      return result;
    }
    case Ev_FocusLost: {
      const long result = handle_edit_event(field, event);
      take_limit(window);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
      return result;
    }
    case Ev_EditAccepted: take_limit(window); return 0;
    default: return handle_edit_event(field, event);
  }
}

long button_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  if (button == Vgm_Child(window, AddBut)) add_bracket(window);
  if (button == Vgm_Child(window, DeleteBut)) delete_bracket(window);
  if (button == Vgm_Child(window, ChangeBut)) change_bracket(window);
  if (button == Vgm_Child(window, AcceptBut)) accept_bracket(window);
  return 0;
}

// ---- the recipe's hooks ---------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(grid_of(window), grid_event);
  Res_SetCallback(limit_field(window), limit_event);
  for (int b : {AddBut, DeleteBut, ChangeBut, AcceptBut}) Res_SetCallback(Vgm_Child(window, b), button_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  BracketsState* s = recipe_state<BracketsState>(window);
  auto* item = request.object_as<InputItem>();
  // The taxes window sets workCopy when it fills. Without it the dialog stays unfilled, work
  // remains null and store returns at once. The cast below is unchecked, so workCopy must point to
  // a TaxWorkCopy.
  if (!s || !item || !item->workCopy) return;
  s->work = static_cast<TaxWorkCopy*>(item->workCopy);
  const TaxData& d = s->work->data;
  s->count = std::clamp<int>(d.image.lineCount, 1, maxTaxBrackets);
  for (int i = 0; i < maxTaxBrackets; ++i) {
    Bracket& b = s->copies[static_cast<std::size_t>(i)];
    b.limit = tax_bracket_limit(d, i);
    b.rates = d.lineValues[static_cast<std::size_t>(i)];
    // Brings every bracket to one rate per production year: missing years become 0 and surplus
    // ones are cut.
    b.rates.resize(static_cast<std::size_t>(s->work->yearRows), 0.0);
  }
  VgmWidget* grid = grid_of(window);
  mark_end(grid, s->count);
  align_grid_for_rtl(grid);
  browse(window);
}

int is_modified(VgmWidget* window, int, int*) {
  const BracketsState* s = recipe_state<BracketsState>(window);
  return s && s->changed ? 1 : 0;
}

// Writes all ten places, so that a deleted bracket's limit and rates also vanish from the working
// copy. The project's block is untouched until the taxes window stores; that window rebuilds its
// grid from lineCount when the dialog returns.
void store(VgmWidget* window, int) {
  BracketsState* s = recipe_state<BracketsState>(window);
  if (!s || !s->work) return;
  TaxData& d = s->work->data;
  d.image.lineCount = static_cast<std::uint8_t>(s->count);
  for (int i = 0; i < maxTaxBrackets; ++i) {
    const Bracket& b = s->copies[static_cast<std::size_t>(i)];
    set_tax_bracket_limit(d, i, b.limit);
    d.lineValues[static_cast<std::size_t>(i)] = b.rates;
  }
}

constexpr ChildText texts[] = {
    {Edit::EntryTEd, 482, EditPanel},
    {Edit::LimitTEd, 716, EditPanel},
    {AddBut, 72},
    {DeleteBut, 68},
    {ChangeBut, 73},
    {AcceptBut, 74},
};

const WindowRecipe recipe = tax_dialog_recipe(editing_recipe<BracketsState>(
    {.window = "Win2", .kind = WindowKind::taxBrackets, .title = textTitle, .texts = texts},
    {is_modified, store, set_callbacks, fill}));

}  // namespace

extern const WindowModule taxBracketsDialog = {.recipe = &recipe};
