// The joint-venture partners window ("Win1" of "win_jv"): the list of the
// project's partners, each local or foreign, with New, Delete, Edit and
// Accept working through the edit panel above the list. The commit carries
// added, deleted and renumbered partners through to their financing items,
// result tables and per-partner values (partner_list.cpp).
#include <string>

#include "framework/grid_helpers.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_jv.h"
#include "model/clipboard_text.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/entry_list.h"
#include "windows/common/text_field.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/partner_list.h"

namespace {

using namespace layout::win_jv::Win1;
using Edit = EditPanelChildren;

// List columns count from 0, and partner_cell, the cursor calls and the end mark share these
// numbers. The name is the last column, so the end mark goes there.
constexpr int columnNumber = 0;
constexpr int columnColumn = 1;
constexpr int columnName = 2;

// Holds the working copy of the partner list and the state of the edit panel. While editing is
// true, editIndex names the partner in the panel, and for a new one it is one past list.count.
// Outside an edit its value is left over from the last one and means nothing.
struct PartnerWindowState : PrivateBlock {
  PartnerList list;
  bool editing = false;
  int editIndex = 0;  // 1-based: the partner in the edit panel
};

// Accepts any widget of the window, because the context is looked up through Vgm_WindowOf. The
// result is null when the window has no context, and the object is cast without a check, so the
// context must carry an InputItem.
InputItem* item_of(const VgmWidget* window) {
  const WindowContext* ctx = context_of_window(Vgm_WindowOf(const_cast<VgmWidget*>(window)));
  return ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
}
VgmWidget* edit_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, EditPanel), child); }
VgmWidget* list_of(VgmWidget* window) { return Vgm_Child(window, PartnerLBox); }

// Gives the text of one cell for both the screen and the clipboard. Row 0 holds the headings and
// row n shows partner n, stored at index n - 1, so row 3 reads entries[2]. A row or column outside
// the list gives empty text, which keeps the spare row of an empty list blank.
std::string partner_cell(const PartnerList& list, int row, int column) {
  if (row == 0) {
    if (column == columnColumn) return text_by_number(text_number::localOrForeignHeading, 0);
    if (column == columnName) return text_by_number(text_number::listNameHeading, 0);
    return {};
  }
  if (row < 1 || row > list.count) return {};
  const auto i = static_cast<std::size_t>(row - 1);
  switch (column) {
    case columnNumber: return std::to_string(row);
    case columnColumn:
      return text_by_number(
          list.entries[i].image.defaultColumn == columnForeign ? text_number::foreign : text_number::local, 0);
    case columnName: return list.names[i];
    default: return {};
  }
}

// Returns 0 when nothing is selected. A selection that starts in the heading row gives 0 as well,
// so callers can take any value below 1 as "no partner".
int first_selected_row(VgmWidget* list) {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(list, &c0, &c1, &r0, &r1)) return 0;
  return r0;
}

// Works out every button's state from three things: the number of partners, the selected row and
// the editing flag. It has to run after a change of any of them. OK is off during an edit, so the
// panel must be accepted or left before the window can be confirmed with it.
void update_buttons(VgmWidget* window) {
  PartnerWindowState* s = recipe_state<PartnerWindowState>(window);
  if (!s) return;
  const int row = first_selected_row(list_of(window));
  Vgm_Enable(Vgm_Child(window, NewBut), s->list.count < maxPartners ? 1 : 0);
  // The lower limit is tested again in delete_partner, which does not rely on the button being
  // disabled.
  Vgm_Enable(Vgm_Child(window, DeleteBut), row > 0 && s->list.count > minPartners ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, EditBut), row > 0 ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, AcceptBut), s->editing ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, OkBut), s->editing ? 0 : 1);
  Vgm_Enable(Vgm_Child(window, EditPanel), s->editing ? 1 : 0);
  // Outside an edit the panel's fields are emptied, so whatever is needed from them must be read
  // before the editing flag is cleared.
  if (!s->editing) {
    Tkit_EditSetText(edit_child(window, Edit::NumberTEd), "");
    Tkit_EditSetText(edit_child(window, Edit::NameTEd), "");
  }
}

// The flag is set first because update_buttons reads it to decide on Accept, OK and the panel.
void set_editing(VgmWidget* window, bool editing) {
  if (PartnerWindowState* s = recipe_state<PartnerWindowState>(window)) s->editing = editing;
  update_buttons(window);
}

// Keeps at least one row in the list even for a count of 0. It sets the new end mark but does not
// remove the old one: callers clear that first, while the old count is still known.
void mark_end(VgmWidget* list, int count) {
  Tkit_ListSetRowCount(list, std::max(count, 1));
  Tkit_ListMarkEndCell(list, columnName, count, 1);
}

// Puts a partner into the edit panel: a new one (index count + 1) or the
// first selected one.
void edit_partner(VgmWidget* window, bool isNew) {
  PartnerWindowState* s = recipe_state<PartnerWindowState>(window);
  if (!s) return;
  const int slot = slot_of(window);
  int index = 0;
  // A new partner is prepared behind the last one without raising the count here. With 3 partners
  // the index becomes 4 and the entry is entries[3]. Until accept_partner raises the count, the
  // list does not show it, so an abandoned entry needs no undoing.
  if (isNew) {
    if (s->list.count >= maxPartners) return;
    begin_new_partner(s->list, slot);
    index = s->list.count + 1;
  } else {
    index = first_selected_row(list_of(window));
    if (index < 1 || index > s->list.count) return;
  }
  s->editIndex = index;
  const auto i = static_cast<std::size_t>(index - 1);
  // The panel is enabled before its fields are filled and the name field gets the focus.
  set_editing(window, true);
  Tkit_EditSetText(edit_child(window, Edit::NumberTEd), std::to_string(index).c_str());
  const bool isForeign = s->list.entries[i].image.defaultColumn == columnForeign;
  Tkit_ButtonSetChecked(edit_child(window, Edit::LocalRBut), isForeign ? 0 : 1);
  Tkit_ButtonSetChecked(edit_child(window, Edit::ForeignRBut), isForeign ? 1 : 0);
  VgmWidget* name = edit_child(window, Edit::NameTEd);
  Tkit_EditSetText(name, s->list.names[i].c_str());
  Vgm_SetFocus(name);
}

// Writes the panel back to the entry edit_partner chose. An editIndex beyond the count marks a new
// partner: with 3 partners and index 4, entries[3] is filled and the count becomes 4. Changing
// partner 2 of 3 leaves the count and the end mark alone.
void accept_partner(VgmWidget* window) {
  PartnerWindowState* s = recipe_state<PartnerWindowState>(window);
  if (!s || !s->editing) return;
  const int a = s->editIndex;
  if (a < 1 || a > maxPartners) return;
  const auto i = static_cast<std::size_t>(a - 1);
  s->list.entries[i].image.defaultColumn =
      static_cast<std::int16_t>(Tkit_ButtonChecked(edit_child(window, Edit::LocalRBut)) ? columnLocal : columnForeign);
  s->list.names[i] = Tkit_EditText(edit_child(window, Edit::NameTEd));
  VgmWidget* list = list_of(window);
  if (a > s->list.count) {
    // The old end mark must go while the count still names the old last row.
    Tkit_ListMarkEndCell(list, columnName, s->list.count, 0);
    s->list.count = a;
    mark_end(list, a);
  }
  Tkit_ListDeselectAll(list);
  Tkit_ListSetCursor(list, columnNumber, a);
  Tkit_ListSelectRow(list, a);
  Tkit_ListRedraw(list);
  // Leaving the edit comes after the row is selected, since update_buttons enables Edit and Delete
  // by the selection. It also comes after the name was read, since it empties the field.
  set_editing(window, false);
  Vgm_SetFocus(list);
}

// Deletes one partner, the first selected one, even when the selection spans several rows.
void delete_partner(VgmWidget* window) {
  PartnerWindowState* s = recipe_state<PartnerWindowState>(window);
  VgmWidget* list = list_of(window);
  const int k = first_selected_row(list);
  if (!s || k < 1 || k > s->list.count || s->list.count <= minPartners) return;
  Tkit_ListMarkEndCell(list, columnName, s->list.count, 0);
  delete_partner_entry(s->list, k - 1);
  mark_end(list, s->list.count);
  Tkit_ListDeselectAll(list);
  // The selection stays on the same row, where the next partner has moved up, or goes to the new
  // last row. Deleting row 2 of 3 selects row 2, and deleting row 3 of 3 selects row 2 as well.
  const int row = std::min(k, s->list.count);
  Tkit_ListSetCursor(list, columnNumber, row);
  Tkit_ListSelectRow(list, row);
  Tkit_ListRedraw(list);
}

// One handler serves the four buttons and tells them apart by comparing widgets. A press is
// answered here and does not reach the default handler.
long button_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  if (button == Vgm_Child(window, NewBut)) {
    edit_partner(window, true);
  } else if (button == Vgm_Child(window, EditBut)) {
    edit_partner(window, false);
  } else if (button == Vgm_Child(window, DeleteBut)) {
    if (ask_ok_cancel(messageDeleteEntries, nullptr) == answerOk) {
      delete_partner(window);
      // An open edit ends with the deletion, because the partners behind the deleted one have
      // moved and editIndex could now name another partner. The call also refreshes the buttons
      // for the new count.
      set_editing(window, false);
      Vgm_SetFocus(list_of(window));
    }
  } else if (button == Vgm_Child(window, AcceptBut)) {
    accept_partner(window);
  }
  return 0;
}

long list_event(VgmWidget* list, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(list);
  PartnerWindowState* s = recipe_state<PartnerWindowState>(window);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  // Built anew for each event, so the shared handler sees the current count. What that handler
  // deals with does not reach the switch below.
  const EntryList entries = {.count = s->list.count,
                             .cell = [s](int row, int column) { return partner_cell(s->list, row, column); },
                             .edit = [window] { edit_partner(window, false); }};
  long shared = 0;
  if (handle_entry_list_event(list, event, data, entries, &shared)) return shared;
  switch (event) {
    case Ev_FocusCellMoved: {
      // The default handler runs first, so that the focus cell and the selection read next are the
      // new ones.
      const long result = Tkit_ListDefaultEvent(list, event, data);
      if (Tkit_ListIsSelected(list, Tkit_ListFocusColumn(list), Tkit_ListFocusRow(list))) {
        // Moving to a selected cell abandons an open edit: the typed name is cleared, and the list
        // keeps its old values because only accept_partner writes the panel back.
        set_editing(window, false);
        offer_entry_list_copy(window, true);
      }
      update_buttons(window);
      return result;
    }
    default: {
      const long result = Tkit_ListDefaultEvent(list, event, data);
      if (event == Ev_CellClick) update_buttons(window);
      return result;
    }
  }
}

// ---- the recipe's hooks -------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  for (int b : {NewBut, DeleteBut, EditBut, AcceptBut}) Res_SetCallback(Vgm_Child(window, b), button_event);
  Res_SetCallback(list_of(window), list_event);
  Res_SetCallback(edit_child(window, Edit::NameTEd), text_field_event);
}

// The item gets a pointer to the list inside the window's state, not a copy, so that pointer is
// good only while the state exists. set_editing comes last because it works out the buttons from
// the list filled before.
void fill(VgmWidget* window, const WindowRequest& request) {
  PartnerWindowState* s = recipe_state<PartnerWindowState>(window);
  if (!s) return;
  init_partner_list(s->list, slot_of(window));
  if (auto* item = request.object_as<InputItem>()) item->workCopy = &s->list;
  Tkit_ButtonSetChecked(edit_child(window, Edit::LocalRBut), 1);
  make_edit_rtl(edit_child(window, Edit::NameTEd));
  VgmWidget* list = list_of(window);
  mark_end(list, s->list.count);
  align_grid_for_rtl(list);
  Vgm_SetFocus(list);
  set_editing(window, false);
}

// Reports two separate results: the return value says whether there is anything to store, and
// keepResults becomes 0 as soon as the list itself is reported as changed. Without a window state
// keepResults is left untouched.
int is_modified(VgmWidget* window, int mode, int* keepResults) {
  PartnerWindowState* s = recipe_state<PartnerWindowState>(window);
  if (!s) return 0;
  bool listChanged = false;
  const bool changed = partners_changed(s->list, item_of(window), mode == 1, &listChanged, slot_of(window));
  *keepResults = listChanged ? 0 : 1;
  return changed ? 1 : 0;
}

void store(VgmWidget* window, int keepResults) {
  if (PartnerWindowState* s = recipe_state<PartnerWindowState>(window)) store_partners(s->list, item_of(window), keepResults, slot_of(window));
}

constexpr ChildText texts[] = {
    {EditPanel, 481},
    {Edit::NumberTEd, 482, EditPanel},
    {Edit::NameTEd, 483, EditPanel},
    {Edit::ColumnStatic, 501, EditPanel},
    {Edit::LocalRBut, text_number::local, EditPanel},
    {Edit::ForeignRBut, text_number::foreign, EditPanel},
    {NewBut, 72},
    {DeleteBut, 68},
    {EditBut, 73},
    {AcceptBut, 74},
};

const WindowRecipe recipe =
    editing_recipe<PartnerWindowState>({.module = "win_jv", .kind = WindowKind::partners, .title = 551, .texts = texts},
                                       {is_modified, store, set_callbacks, fill});

// The copied block: the first to the last selected cell.
std::string selection_text(VgmWidget* window) {
  PartnerWindowState* s = recipe_state<PartnerWindowState>(window);
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!s || !Tkit_ListGetSelectedRange(list_of(window), &c0, &c1, &r0, &r1)) return {};
  std::string text;
  for (int row = r0; row <= r1; ++row) {
    // Separators go in front of each row and column but the first, so the text ends without one.
    // Two rows of three columns give two lines with two tabs each.
    if (row != r0) append_clipboard_newline(text);
    for (int column = c0; column <= c1; ++column) {
      if (column != c0) append_clipboard_tab(text);
      append_clipboard_text(text, std::string_view(partner_cell(s->list, row, column)));
    }
  }
  return text;
}

// The length leaves out the closing NUL that copy writes, so the buffer must have room for one
// character more. Both functions build the text from the current selection, which must not change
// between the two calls.
long measure(VgmWidget* window) { return static_cast<long>(selection_text(window).size()); }
void copy(VgmWidget* window, char* buffer, int) {
  if (!buffer) return;
  const std::string text = selection_text(window);
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = '\0';
}

}  // namespace

extern const WindowModule partnersWindow = {
    .recipe = &recipe, .measureSelection = measure, .copySelection = copy, .printForm = make_win_jv_print_page};
