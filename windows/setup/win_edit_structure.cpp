// The structure editor ("win_edit" Win1, modal): the sub-items of the
// outline's current item, new ones added as the user's or the template's,
// their names and shares typed in the input line above the list. OK
// creates the new sub-items and splits the item's data among them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_line_stand_in.h"
#include "framework/menus.h"
#include "framework/paste_refusals.h"
#include "framework/project_view.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_edit.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/sub_item_rows.h"
#include "windows/setup/sub_item_split.h"

namespace {

using namespace layout::win_edit::Win1;
using Panel = AddPanelChildren;

constexpr int textTitle = 147;
constexpr const char* anyCharacter = "A";
// Why the rows take no share: the item has sub-items already, or no data
// to divide (a cost centre's, or none).
constexpr int textSubItemsHoldData = 1530;
constexpr int textNoDataToDivide = 1531;
// A template's sub-item keeps the template's name: the row's name.
constexpr int textTemplateName = 1532;
// A share typed where the other rows hold the whole: the column's name.
constexpr int textSharesHeld = 1641;

constexpr ChildText texts[] = {{NameTEd, 148},
                               {Panel::TemplateRBut, 149, AddPanel},
                               {Panel::UserRBut, 150, AddPanel},
                               {Panel::CountTEd, 151, AddPanel},
                               {AddBut, 67},
                               {DeleteBut, 68}};

struct StructureBlock : PrivateBlock {
  StructureEditorState state;
  bool inputClicked = false;
};

VgmWidget* panel_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, AddPanel), child); }

void show_count(VgmWidget* window, const StructureEditorState& s) {
  Tkit_EditSetText(panel_child(window, Panel::CountTEd), std::to_string(s.addCount).c_str());
}

// Add stops at 20 rows: dimmed then, so that nothing writes past the list.
void update_add_button(VgmWidget* window, const StructureEditorState& s) {
  Vgm_Enable(Vgm_Child(window, AddBut), s.count < maxSubItems ? 1 : 0);
  if (s.count >= maxSubItems) Vgm_Enable(panel_child(window, Panel::UserRBut), 0);
}

// The one selected row, or 0.
int single_selected_row(VgmWidget* grid) {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(grid, &c0, &c1, &r0, &r1) || r0 != r1) return 0;
  return r0;
}

// Two lines under the last stored sub-item part the stored rows from the
// new ones.
void draw_stored_rule(VgmWidget* grid, const StructureEditorState& s) { draw_rule_under_row(grid, s.storedCount); }

void update_delete_button(VgmWidget* window, const StructureEditorState& s) {
  VgmWidget* grid = Vgm_Child(window, SubLBox);
  const int r = single_selected_row(grid);
  Vgm_Enable(Vgm_Child(window, DeleteBut), Vgm_HasFocus(grid) && r > s.storedCount && r <= s.count ? 1 : 0);
}

// The input line's text of the grid's focus cell.
std::string focus_cell_line_text(VgmWidget* window, const StructureEditorState& s) {
  VgmWidget* grid = Vgm_Child(window, SubLBox);
  return sub_item_cell_text(s, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid), SubItemForm::line);
}

void sync_input_line(VgmWidget* window) {
  StructureBlock* b = recipe_block<StructureBlock>(window);
  if (!b) return;
  VgmWidget* grid = Vgm_Child(window, SubLBox);
  VgmWidget* line = Vgm_Child(window, InputTEd);
  const int slot = b->state.slot;
  if (entry_refused(line)) {
    // A refused entry stays in the line for correction.
  } else if (Vgm_HasFocus(grid)) {
    const int column = Tkit_ListFocusColumn(grid), row = Tkit_ListFocusRow(grid);
    Tkit_ListSetCursor(grid, column, row);
    Tkit_EditSetText(line, focus_cell_line_text(window, b->state).c_str());
    set_edit_context(FieldKind::text, 0, 0.0, 0, editAll, slot);
    Vgm_Enable(line, 1);
  } else {
    Tkit_EditSetText(line, "");
    Vgm_Enable(line, 0);
    set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
  }
  update_delete_button(window, b->state);
  update_edit_menu(window);
}

// What the selected cells take no typing for: shares that show "---", or
// names that the template gives. Typed there, the text was dropped without
// a word; now a message says why.
enum class Untyped { none, share, name };
struct UntypedCells {
  Untyped why = Untyped::none;
  int row = 0;  // the first row that takes no name
};

UntypedCells untyped_cells(VgmWidget* grid, const StructureEditorState& s) {
  bool takes = false, share = false;
  int nameRow = 0;
  for_each_selected_cell(grid, [&](int c, int r) {
    const SubItemEntry* e = s.row(r);
    if (!e) return true;
    if (c == subItemShareColumn) {
      takes = row_takes_share(s, r);
      share = true;
    } else {
      // The number column stands for the name.
      takes = e->listKind == 0;
      if (!takes && nameRow == 0) nameRow = r;
    }
    return !takes;
  });
  if (takes) return {};
  if (nameRow > 0) return {Untyped::name, nameRow};
  return {share ? Untyped::share : Untyped::none, 0};
}

void say_why_untyped(const StructureEditorState& s, const UntypedCells& cells) {
  int number = textNoDataToDivide;
  const char* itemName = item_name(s.item->nameNumber, s.item->listKind, 0, s.slot);
  std::string name = itemName ? itemName : "";
  if (cells.why == Untyped::name) {
    number = textTemplateName;
    name = s.row(cells.row)->name;
  } else if (s.storedCount > 0) {
    number = textSubItemsHoldData;
  }
  std::string text = text_by_number(number, 0);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  show_error_box(messageGivenText, text.c_str());
}

// A character typed on cells that take none starts no entry: the message
// says why, and the keys stay with the grid.
bool refuse_untyped_cells(VgmWidget* grid, const StructureEditorState& s) {
  if (Vgm_KeyKind() != KeyKind_Character || !Vgm_HasFocus(grid)) return false;
  const UntypedCells cells = untyped_cells(grid, s);
  if (cells.why == Untyped::none) return false;
  Vgm_DiscardKey();
  say_why_untyped(s, cells);
  return true;
}

// The typed text into the selected rows; once per typing.
void commit_input_line(VgmWidget* window) {
  StructureBlock* b = recipe_block<StructureBlock>(window);
  if (!b || b->state.applyGuard) return;
  b->state.applyGuard = 1;
  VgmWidget* grid = Vgm_Child(window, SubLBox);
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(grid, &c0, &c1, &r0, &r1)) return;
  const std::string text = Tkit_EditText(Vgm_Child(window, InputTEd));
  auto selected = [grid](int column, int row) { return Tkit_ListIsSelected(grid, column, row) != 0; };
  // The first selected cell: the first row's first selected column.
  int first = c0;
  while (first < c1 && !selected(first, r0)) ++first;
  VgmWidget* line = Vgm_Child(window, InputTEd);
  // Typed into the line over cells that take none: why, and the line
  // shows the cell again.
  if (text.find_first_not_of(' ') != std::string::npos && text != focus_cell_line_text(window, b->state)) {
    const UntypedCells cells = untyped_cells(grid, b->state);
    if (cells.why != Untyped::none) {
      accept_entry(line);
      say_why_untyped(b->state, cells);
      Tkit_EditSetText(line, focus_cell_line_text(window, b->state).c_str());
      return;
    }
  }
  double most = 0.0;
  if (!typed_share_taken(b->state, first, r0, selected, text, &most)) {
    // The corrected text is committed again.
    b->state.applyGuard = 0;
    const std::string share = text_by_number(text_number::shareHeading, 0);
    // Where the other rows hold the whole, a range "from 0 to 0" would
    // leave the user guessing: say that they do.
    if (most > 0.0) refuse_entry(line, percentage_rule(0.0, most), share);
    else refuse_entry_saying(line, with_correction_line(text_with_places(textSharesHeld, {share})));
    return;
  }
  accept_entry(line);
  if (type_into_sub_items(b->state, first, r0, selected, text)) Tkit_ListRedraw(grid);
}

void back_to_grid(VgmWidget* window) {
  VgmWidget* grid = Vgm_Child(window, SubLBox);
  Tkit_ListDeselectAll(grid);
  Vgm_SetFocus(grid);
}

void mark_end(VgmWidget* grid, int oldCount, int count) {
  if (oldCount > 0) Tkit_ListMarkEndCell(grid, subItemShareColumn, oldCount, 0);
  Tkit_ListSetRowCount(grid, std::max(count, 1));
  if (count > 0) Tkit_ListMarkEndCell(grid, subItemShareColumn, count, 1);
}

bool take_add_count(VgmWidget* field);

// Add of the user's rows with nothing to add, the count empty or 0, says
// what the count takes, with the focus in it; a refused count says so again.
bool count_to_add(VgmWidget* window, const StructureEditorState& s) {
  VgmWidget* field = panel_child(window, Panel::CountTEd);
  if (hold_for_refused_entry(window) || !take_add_count(field)) return false;
  const std::string text = Tkit_EditText(field);
  if (text.find_first_not_of(' ') != std::string::npos && s.addCount > 0) return true;
  const std::string says = entry_refusal_text(entry_field_name(field), count_rule(1.0, maxSubItems - s.count));
  show_error_box(messageGivenText, says.substr(0, says.find('\n')).c_str());
  Vgm_SetFocus(field);
  Tkit_EditSelectAll(field);
  return false;
}

void press_add(VgmWidget* window) {
  StructureBlock* b = recipe_block<StructureBlock>(window);
  if (!b) return;
  StructureEditorState& s = b->state;
  if (s.addMode == 1 && !count_to_add(window, s)) return;
  const int before = s.count;
  if (add_sub_items(s) > 0) {
    VgmWidget* grid = Vgm_Child(window, SubLBox);
    mark_end(grid, before, s.count);
    Vgm_Enable(grid, 1);
    Vgm_Enable(Vgm_Child(window, InputTEd), 1);
    Vgm_SetFocus(grid);
    Tkit_ListRedraw(grid);
  }
  Tkit_EditSetText(panel_child(window, Panel::CountTEd), "");
  update_add_button(window, s);
}

void press_delete(VgmWidget* window) {
  StructureBlock* b = recipe_block<StructureBlock>(window);
  if (!b) return;
  StructureEditorState& s = b->state;
  VgmWidget* grid = Vgm_Child(window, SubLBox);
  const int r = single_selected_row(grid);
  if (r <= s.storedCount || r > s.count) return;
  const int before = s.count;
  delete_sub_item(s, r);
  mark_end(grid, before, s.count);
  Tkit_ListDeselectAll(grid);
  if (s.count > 0) {
    Tkit_ListSetCursor(grid, subItemNameColumn, std::min(r, s.count));
    Tkit_ListSetFocusCell(grid);
    Tkit_ListSelectCursor(grid);
    Vgm_SetFocus(grid);
  } else {
    Vgm_Enable(grid, 0);
  }
  Tkit_ListRedraw(grid);
  update_add_button(window, s);
  sync_input_line(window);
}

long grid_event(VgmWidget* grid, int event, void* data) {
  StructureBlock* b = recipe_state<StructureBlock>(grid);
  VgmWidget* window = Vgm_WindowOf(grid);
  if (!b) return Tkit_ListDefaultEvent(grid, event, data);
  StructureEditorState& s = b->state;
  switch (event) {
    case Ev_Key: {
      if (refuse_untyped_cells(grid, s)) return 1;
      const long result =
          handle_cell_editor_key(grid, event, Vgm_Child(window, InputTEd), b->inputClicked ? 1 : 0,
                                 [window](VgmWidget*, VgmWidget*) { commit_input_line(window); }, anyCharacter);
      // A key selects the cell it moves to after the move: Delete follows
      // the row selected then (it stayed dimmed on a new row reached by the
      // keys).
      update_delete_button(window, s);
      return result;
    }
    case Ev_DrawCell: {
      const auto [column, row] = drawn_cell(grid, data);
      if (row > s.count) {
        paint_blank_cell(grid);
        return 0;
      }
      Tkit_ListDrawCellText(grid, sub_item_cell_text(s, column, row, SubItemForm::screen).c_str());
      draw_stored_rule(grid, s);
      return 0;
    }
    case Ev_FocusGot: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
      if (!Tkit_ListIsCursorSelected(grid)) Tkit_ListSelectCursor(grid);
      sync_input_line(window);
      return result;
    }
    case Ev_FocusLost: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      if (!Vgm_HasFocus(Vgm_Child(window, InputTEd)) && !Vgm_HasFocus(Vgm_Child(window, DeleteBut))) sync_input_line(window);
      return result;
    }
    case Ev_CellClick: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      select_header_line(grid, event);
      return result;
    }
    case Ev_FocusCellMoved:
    case Ev_CommitEdit: {
      const long result = event == Ev_FocusCellMoved ? Tkit_ListDefaultEvent(grid, event, data) : 0;
      sync_input_line(window);
      return result;
    }
    default: return Tkit_ListDefaultEvent(grid, event, data);
  }
}

long line_event(VgmWidget* line, int event, void* data) {
  StructureBlock* b = recipe_state<StructureBlock>(line);
  VgmWidget* window = Vgm_WindowOf(line);
  if (!b) return Vgm_DefaultHandler(line, event, data);
  switch (event) {
    case Ev_Press: {
      const long result = handle_edit_event(line, event);
      b->state.typingFlag = 1;
      b->inputClicked = true;
      return result;
    }
    case Ev_FocusGot: {
      b->state.applyGuard = 0;
      const long result = handle_edit_event(line, event);
      Vgm_SetVisible(Vgm_Child(window, AcceptIBut), 1);
      Vgm_SetVisible(Vgm_Child(window, CancelIBut), 1);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editAll, b->state.slot);
      update_edit_menu(window);
      return result;
    }
    case Ev_FocusLost: {
      b->state.typingFlag = 0;
      b->inputClicked = false;
      const long result = handle_edit_event(line, event);
      Vgm_SetVisible(Vgm_Child(window, AcceptIBut), 0);
      Vgm_SetVisible(Vgm_Child(window, CancelIBut), 0);
      commit_input_line(window);
      sync_input_line(window);
      return result;
    }
    case Ev_EditKey: {
      const long result = handle_key_typing_on(line, b->state.applyGuard, [&] {
        return handle_cell_editor_key(Vgm_Child(window, SubLBox), Ev_Key, line, b->inputClicked ? 1 : 0,
                                      [window](VgmWidget*, VgmWidget*) { commit_input_line(window); }, anyCharacter);
      });
      update_delete_button(window, b->state);
      return result;
    }
    case Ev_EditAccepted: take_written_text(data, b->state.applyGuard); return 0;
    case Ev_ClipboardTarget:
      if (answer_clipboard_target(data, line, Vgm_Child(window, SubLBox), b->state.applyGuard != 0,
                                  focus_cell_line_text(window, b->state)))
        b->state.applyGuard = 1;
      return 0;
    case Ev_CommitEdit:
      // After a command on the cells the line stood for: their new value.
      if (b->state.applyGuard && !entry_refused(line))
        Tkit_EditSetText(line, focus_cell_line_text(window, b->state).c_str());
      return 0;
    default: return handle_edit_event(line, event);
  }
}

void run_calculator(VgmWidget* window) {
  VgmWidget* grid = Vgm_Child(window, SubLBox);
  VgmWidget* line = Vgm_Child(window, InputTEd);
  const bool fromGrid = Vgm_HasFocus(grid) != 0;
  if (fromGrid) Vgm_SetFocus(line);
  const int confirmed = open_window(WindowKind::calculator, nullptr, slot_of(window));
  if (!fromGrid) return;
  if (confirmed == 1) {
    StructureBlock* b = recipe_block<StructureBlock>(window);
    if (b) b->state.applyGuard = 0;
    commit_input_line(window);
    back_to_grid(window);
  } else {
    Vgm_SetFocus(grid);
    Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
  }
}

long button_event(VgmWidget* button, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(button);
  if (event == Ev_ButtonPressed && recipe_state<StructureBlock>(button)) {
    if (button == Vgm_Child(window, AddBut)) return press_add(window), 0;
    if (button == Vgm_Child(window, DeleteBut)) return press_delete(window), 0;
    if (button == Vgm_Child(window, AcceptIBut)) {
      commit_input_line(window);
      back_to_grid(window);
      return 0;
    }
    if (button == Vgm_Child(window, CancelIBut)) {
      // What was typed is given up, a refused entry too.
      accept_entry(Vgm_Child(window, InputTEd));
      return back_to_grid(window), 0;
    }
    if (button == Vgm_Child(window, CalcIBut)) return run_calculator(window), 0;
  }
  if (event == Ev_FocusLost && button == Vgm_Child(window, DeleteBut) && Vgm_ActiveWindow() == window &&
      !Vgm_HasFocus(Vgm_Child(window, InputTEd)) && !Vgm_HasFocus(Vgm_Child(window, SubLBox))) {
    Tkit_ListDeselectAll(Vgm_Child(window, SubLBox));
  }
  return Vgm_DefaultHandler(button, event, data);
}

long radio_event(VgmWidget* radio, int event, void* data) {
  const long result = Vgm_DefaultHandler(radio, event, data);
  StructureBlock* b = recipe_state<StructureBlock>(radio);
  VgmWidget* window = Vgm_WindowOf(radio);
  if (event != Ev_ButtonPressed || !b) return result;
  if (radio == panel_child(window, Panel::TemplateRBut)) {
    b->state.addMode = 0;
    // The template's rows need no count: a refused one goes with it.
    accept_entry(panel_child(window, Panel::CountTEd));
    Tkit_EditSetText(panel_child(window, Panel::CountTEd), "");
    Vgm_SetFocus(Vgm_Child(window, AddBut));
  } else {
    b->state.addMode = 1;
    Vgm_SetFocus(panel_child(window, Panel::CountTEd));
  }
  return result;
}

// The number of user sub-items Add makes: at most the free rows. A text
// that is no such number is refused with a word and stays for correction;
// an empty field is no entry (Add then says what it takes).
bool take_add_count(VgmWidget* field) {
  StructureBlock* b = recipe_state<StructureBlock>(field);
  if (!b) return false;
  StructureEditorState& s = b->state;
  const std::string text = Tkit_EditText(field);
  const int free = maxSubItems - s.count;
  char* end = nullptr;
  const unsigned long n = std::strtoul(text.c_str(), &end, 10);
  const bool number = !text.empty() && end && *end == '\0' && text.find('-') == std::string::npos;
  if (number && n <= static_cast<unsigned long>(free)) {
    s.addCount = static_cast<int>(n);
    accept_entry(field);
    show_count(Vgm_WindowOf(field), s);
    return true;
  }
  if (text.find_first_not_of(' ') == std::string::npos) {
    accept_entry(field);
    return true;
  }
  refuse_entry(field, count_rule(0.0, free));
  return false;
}

// Return in the count adds the rows, as the button beside it does (it took
// the count and added nothing); a count written by the program is taken.
long count_event(VgmWidget* field, int event, void* data) {
  const int slot = slot_of(field);
  if (event == Ev_EditAccepted) {
    if (!data && recipe_state<StructureBlock>(field) && recipe_state<StructureBlock>(field)->state.addMode == 1) {
      press_add(Vgm_WindowOf(field));
      return 0;
    }
    take_add_count(field);
    return 0;
  }
  const long result = handle_edit_event(field, event);
  if (event == Ev_FocusGot) set_edit_context(FieldKind::integer, 0, 0.0, 0, editAll, slot);
  if (event == Ev_FocusLost) {
    take_add_count(field);
    set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
  }
  (void)data;
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, SubLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, InputTEd), line_event);
  for (int b : {AddBut, DeleteBut, AcceptIBut, CancelIBut, CalcIBut}) Res_SetCallback(Vgm_Child(window, b), button_event);
  Res_SetCallback(panel_child(window, Panel::TemplateRBut), radio_event);
  Res_SetCallback(panel_child(window, Panel::UserRBut), radio_event);
  Res_SetCallback(panel_child(window, Panel::CountTEd), count_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  StructureBlock* b = recipe_block<StructureBlock>(window);
  WindowContext* ctx = context_of_window(window);
  const int slot = slot_of_context(ctx);
  auto* item = request.object_as<InputItem>();
  if (!item && projectViews[slot].currentInputLine)
    item = static_cast<InputItem*>(Tkit_TreeLineData(projectViews[slot].currentInputLine));
  if (!b || !item) return;
  if (ctx) ctx->object = item;
  StructureEditorState& s = b->state;
  fill_sub_item_rows(s, item, slot);
  item->workCopy = &s;
  item->window = window;
  const char* name = item_name(item->nameNumber, item->listKind, 0, slot);
  Tkit_EditSetText(Vgm_Child(window, NameTEd), name ? name : "");
  Vgm_Enable(panel_child(window, Panel::TemplateRBut), template_rows_missing(s) ? 1 : 0);
  VgmWidget* grid = Vgm_Child(window, SubLBox);
  Tkit_ListSetColumnCount(grid, subItemShareColumn);
  mark_end(grid, 0, s.count);
  if (s.count >= maxSubItems) {
    Vgm_Enable(panel_child(window, Panel::UserRBut), 0);
    Vgm_SetFocus(grid);
  } else {
    Tkit_ButtonSetChecked(panel_child(window, Panel::UserRBut), 1);
    Vgm_SetFocus(panel_child(window, Panel::CountTEd));
  }
  show_count(window, s);
  Vgm_Enable(Vgm_Child(window, DeleteBut), 0);
  Vgm_SetVisible(Vgm_Child(window, AcceptIBut), 0);
  Vgm_SetVisible(Vgm_Child(window, CancelIBut), 0);
  if (s.count == 0) {
    Vgm_Enable(grid, 0);
    Vgm_Enable(Vgm_Child(window, InputTEd), 0);
  }
  update_add_button(window, s);
  align_grid_for_rtl(grid);
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  StructureBlock* b = recipe_block<StructureBlock>(window);
  *keepResults = 1;
  return b && b->state.changed ? 1 : 0;
}

void store(VgmWidget* window, int) {
  StructureBlock* b = recipe_block<StructureBlock>(window);
  if (b && b->state.item) store_sub_items(b->state);
}

// The item lets go of the editor however it ends: by its buttons (finish)
// or by its close box (the closing event).
void release_item(VgmWidget* window) {
  StructureBlock* b = recipe_block<StructureBlock>(window);
  if (b && b->state.item) {
    b->state.item->workCopy = nullptr;
    if (b->state.item->window == window) b->state.item->window = nullptr;
  }
}

int finish(VgmWidget* window, int code) {
  release_item(window);
  // OK split the item's data: no results window goes on showing the
  // calculation before the split.
  drop_stale_results(window);
  return code;
}

bool own_event(VgmWidget* window, int event, void*, long*) {
  if (event == Ev_WindowClosing) release_item(window);
  return false;
}

// ---- clipboard --------------------------------------------------------------

struct Block {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
};

bool selected_range(VgmWidget* window, Block* b) {
  return Tkit_ListGetSelectedRange(Vgm_Child(window, SubLBox), &b->c0, &b->c1, &b->r0, &b->r1) != 0;
}

long measure_selection(VgmWidget* window) {
  StructureBlock* sb = recipe_block<StructureBlock>(window);
  Block b;
  if (!sb || !selected_range(window, &b)) return 0;
  StructureEditorState copy = sb->state;
  const double share = slots[copy.slot].editContext.changePercent;
  const std::size_t shared = copy_sub_items(copy, b.c0, b.c1, b.r0, b.r1, 3, share).size();
  copy = sb->state;
  return static_cast<long>(std::max(shared, copy_sub_items(copy, b.c0, b.c1, b.r0, b.r1, 1, share).size()));
}

void copy_selection(VgmWidget* window, char* buffer, int mode) {
  StructureBlock* sb = recipe_block<StructureBlock>(window);
  if (!buffer) return;
  buffer[0] = '\0';
  Block b;
  if (!sb || !selected_range(window, &b)) return;
  const std::string text =
      copy_sub_items(sb->state, b.c0, b.c1, b.r0, b.r1, mode, slots[sb->state.slot].editContext.changePercent);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (mode >= clipboardCut) Tkit_ListRedraw(Vgm_Child(window, SubLBox));
}

void paste_selection(VgmWidget* window, const char* text) {
  StructureBlock* sb = recipe_block<StructureBlock>(window);
  Block b;
  if (!sb || !text || !selected_range(window, &b)) return;
  const EditContext& ec = slots[sb->state.slot].editContext;
  if (ec.pasteOption) {
    b.c1 = subItemShareColumn;
    b.r1 = sb->state.count;
  }
  PasteRefusals refusals;
  paste_sub_items(sb->state, b.c0, b.c1, b.r0, b.r1, text, ec.pastePercent, refusals);
  Tkit_ListRedraw(Vgm_Child(window, SubLBox));
  refusals.tell();
}

const WindowRecipe recipe = editing_recipe<StructureBlock>({.module = "win_edit",
                                                            .kind = WindowKind::structureEditor,
                                                            .modal = true,
                                                            .title = textTitle,
                                                            .texts = texts,
                                                            .ownEvent = own_event,
                                                            .finish = finish},
                                                           {is_modified, store, set_callbacks, fill});

}  // namespace

extern const WindowModule structureEditor = {.recipe = &recipe,
                                             .measureSelection = measure_selection,
                                             .copySelection = copy_selection,
                                             .pasteSelection = paste_selection};
