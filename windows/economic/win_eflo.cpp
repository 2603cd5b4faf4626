// The loans taken into the economic analysis ("Win1" of "win_eflo"): a
// modal list of the marked loans with their disbursements and currency.
// Remove takes a loan out at once (its mark only); there is no working copy
// and nothing to store. When the list closes, the economic item becomes new
// when no linked loan is left and complete otherwise.
#include <memory>
#include <string>

#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_eflo.h"
#include "model/clipboard_text.h"
#include "model/loans/linked_loans.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/list_copy.h"
#include "windows/common/printed_form.h"
#include "windows/economic/economic_windows.h"

namespace {

using namespace layout::win_eflo::Win1;

// Text number of the heading over the totals; cell_text passes it through plain like the name
// heading.
constexpr int textDisbursed = 841;
// Columns count from 1: name, total, currency code. The end marks of the list are set in this last
// column.
constexpr int lastColumn = 3;

// Lives as long as the window. Filled once by fill, shortened by remove_selected and read by
// finish, which judges the item by what is left.
struct LinkedLoansState : PrivateBlock {
  LinkedLoanList list;
  // Stays null when fill gives up early; finish then leaves the item alone.
  InputItem* item = nullptr;
};


// The count is also the number of the last list row, because row 0 holds the headings and entry 0
// stands in row 1.
int count_of(const LinkedLoanList& list) { return static_cast<int>(list.entries.size()); }

// Screen and paper show two decimals; the clipboard gets its own number of decimals and its own
// format flag.
std::string total_text(double total, bool clipboard) {
  return format_decimal(total, clipboard ? clipboardDecimals : 2, clipboard ? 1 : 0);
}

std::string plain(int n, int language) {
  std::string text = text_by_number(n, language);
  set_label_colon(text, 0, language);
  return text;
}

// The one source of text for the screen, the clipboard and the printed list, so the three cannot
// drift apart. The language matters for the headings only. Row 3, for example, reads entries[2].
std::string cell_text(const LinkedLoanList& list, int row, int column, bool clipboard, int language) {
  if (row == 0) {
    if (column == 1) return plain(text_number::nameHeading, language);
    if (column == 2) return plain(textDisbursed, language);
    return {};
  }
  // Rows below the last loan are empty text, which also keeps the index below inside the entries.
  if (row > count_of(list)) return {};
  const LinkedLoanEntry& e = list.entries[static_cast<std::size_t>(row - 1)];
  const auto& currencies = slots[list.slot].data.currencies;
  switch (column) {
    case 1: return e.name;
    case 2: return total_text(e.total, clipboard);
    // The currency is an index into the slot's currencies. With two currencies, index 2 is past
    // the end and gives an empty code instead of reading outside the vector.
    case 3: return e.currency < static_cast<int>(currencies.size()) ? currencies[static_cast<std::size_t>(e.currency)].image.code : "";
    default: return {};
  }
}

// Goes through the owning window first, so callers may pass the window or a widget in it;
// remove_event hands its button down this way.
VgmWidget* list_box(VgmWidget* window) { return Vgm_Child(Vgm_WindowOf(window), LoansLBox); }

// Gives the first row of the selection, or -1 without one. Row 0 is the heading, so callers must
// test for more than 0 before they treat the result as a loan.
int selected_row(VgmWidget* window) {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(list_box(window), &c0, &c1, &r0, &r1)) return -1;
  return r0;
}

void update_remove_button(VgmWidget* window) {
  Vgm_Enable(Vgm_Child(Vgm_WindowOf(window), RemoveBut), selected_row(window) > 0 ? 1 : 0);
}

// The model is changed first and the list widget is then brought in line by hand, since the widget
// keeps its own row count, selection and end mark.
void remove_selected(VgmWidget* window) {
  LinkedLoansState* state = recipe_state<LinkedLoansState>(window);
  // Asked before anything is touched, so a cancelled question leaves loans and list as they were.
  if (!state || ask_ok_cancel(messageDeleteEntries, nullptr) != answerOk) return;
  finish_item_store(state->list.slot);
  const int r = selected_row(window);
  // The count before the removal. The steps below rely on it staying the old one, while count_of
  // gives one less after remove_linked_loan.
  const int count = count_of(state->list);
  // Only a selected row that names an entry removes one.
  if (r < 1 || r > count) return;
  VgmWidget* box = list_box(window);
  remove_linked_loan(state->list, r - 1);
  // Only the last row needs a new selection. Of three loans, removing row 3 selects row 2;
  // removing row 2 leaves row 2 selected, which now shows the former third loan.
  if (r == count) {
    Tkit_ListDeselectRow(box, r);
    Tkit_ListSetCursor(box, 1, r - 1);
    // When row 1 was the last row the list is now empty, and the row above is the heading, which
    // must not be selected.
    if (r != 1) {
      Tkit_ListSelectRow(box, r - 1);
      Tkit_ListSetCursor(box, 2, r - 1);
      Tkit_ListSetFocusCell(box);
    }
  }
  // The end mark comes off the old last row while that row still exists; after the row count
  // shrinks it goes onto the new last row.
  Tkit_ListMarkEndCell(box, lastColumn, count, 0);
  Tkit_ListSetRowCount(box, count - 1);
  if (count > 1) Tkit_ListMarkEndCell(box, lastColumn, count - 1, 1);
  Tkit_ListRedraw(box);
  // The selection may now be gone or stand on another loan, and no list event has passed through
  // list_event to update the button.
  update_remove_button(window);
}

long list_event(VgmWidget* box, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(box);
  LinkedLoansState* state = recipe_state<LinkedLoansState>(box);
  switch (event) {
    case Ev_DrawCell: {
      const auto [column, row] = drawn_cell(box, data);
      // A disabled list and rows beyond the loans are painted blank, so no stale text remains in
      // them.
      if (!state || !Vgm_IsEnabled(box) || row > count_of(state->list)) {
        paint_blank_cell(box);
        return 0;
      }
      Tkit_ListDrawCellText(box, cell_text(state->list, row, column, false, interfaceTexts).c_str());
      return 0;
    }
    case Ev_FocusGot: {
      const long r = Tkit_ListDefaultEvent(box, event, data);
      // The list cannot be edited, so the edit menu is offered copying only while the list has the
      // focus.
      set_edit_context(FieldKind::text, 0, 0.0, 0, editCopyOnly, state ? state->list.slot : 0);
      update_edit_menu(window);
      return r;
    }
    case Ev_FocusLost: {
      const long r = Tkit_ListDefaultEvent(box, event, data);
      // Withdraws what the focus had offered; otherwise the edit menu would still refer to this
      // list while another widget is active.
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, state ? state->list.slot : 0);
      update_edit_menu(window);
      return r;
    }
    case Ev_FocusCellMoved:
    case Ev_CellClick: {
      // The default handling goes first, so that the Remove button is judged by the selection
      // after the move or click.
      const long r = Tkit_ListDefaultEvent(box, event, data);
      update_remove_button(window);
      return r;
    }
    default: return Tkit_ListDefaultEvent(box, event, data);
  }
}

long remove_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event == Ev_ButtonPressed) remove_selected(button);
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, LoansLBox), list_event);
  Res_SetCallback(Vgm_Child(window, RemoveBut), remove_event);
}

// Collects the loans anew at each opening. The window and the item are tied together here and
// parted again in finish.
void fill(VgmWidget* window, const WindowRequest& request) {
  LinkedLoansState* state = recipe_state<LinkedLoansState>(window);
  auto* item = request.object_as<InputItem>();
  if (!state || !item) return;
  const int slot = slot_of(window);
  state->item = item;
  item->window = window;
  state->list = collect_linked_loans(slot);
  Tkit_EditSetText(Vgm_Child(window, NameTEd), item_name(item->nameNumber, item->listKind, interfaceTexts, slot));
  VgmWidget* box = Vgm_Child(window, LoansLBox);
  const int count = count_of(state->list);
  Tkit_ListSetRowCount(box, count);
  // An empty list has no last row to mark; remove_selected keeps to the same rule when it shortens
  // the list.
  if (count > 0) Tkit_ListMarkEndCell(box, lastColumn, count, 1);
  align_grid_for_rtl(box);
  update_remove_button(window);
}

// The free step: the item's state follows what is left in the list.
int finish(VgmWidget* window, int code) {
  // Runs for every closing code and hands the code back unchanged, because removals have already
  // taken effect and there is nothing to cancel.
  LinkedLoansState* state = recipe_state<LinkedLoansState>(window);
  drop_stale_results(window);
  if (state && state->item) {
    // The item outlives the window, so its pointer to the window must be cleared here.
    state->item->window = nullptr;
    state->item->dataState = count_of(state->list) == 0 ? itemNew : itemComplete;
    select_outline_item(context_of_window(window));
  }
  return code;
}

constexpr ChildText texts[] = {{NameTEd, 146}, {RemoveBut, 68}};

const WindowRecipe recipe = {
    .module = "win_eflo",
    .kind = WindowKind::linkedLoans,
    .modal = true,
    .placement = DialogPlacement::overClientArea,
    .title = 840,
    .texts = texts,
    .focus = {OkBut},
    .makeBlock = new_block<LinkedLoansState>,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .finish = finish,
};

// ---- the clipboard ------------------------------------------------------------------------

ListCellText clipboard_text(const LinkedLoansState& state) {
  // The returned function refers to the state and does not copy it, so it may be used only while
  // the window's block exists. Both callers use it up within one call.
  return [&state](int row, int column) { return cell_text(state.list, row, column, true, interfaceTexts); };
}

long measure_selection(VgmWidget* window) {
  LinkedLoansState* state = recipe_state<LinkedLoansState>(window);
  return state ? measure_list_selection(list_box(window), state->list.slot, clipboard_text(*state)) : 0;
}

void copy_selection(VgmWidget* window, char* buffer, int mode) {
  if (!buffer) return;
  // Emptied before the tests, so a mode other than copying or a window without state yields an
  // empty string and not old buffer content.
  buffer[0] = '\0';
  LinkedLoansState* state = recipe_state<LinkedLoansState>(window);
  if (mode != clipboardCopy || !state) return;
  // The selection is measured with the same cell texts that are then copied, so length and content
  // agree.
  copy_noted_selection(buffer, measure_selection(window), state->list.slot, clipboard_text(*state));
}

// ---- the printed list ---------------------------------------------------------------------

void print_cell(VgmWidget* list, int row, int column, std::string* text) {
  const auto* loans = static_cast<const LinkedLoanList*>(Vgm_UserData(list));
  // Right-to-left reports mirror the columns: 1 becomes 3, 2 stays and 3 becomes 1, so the name
  // stands at the right.
  if (reportRtl) column = 4 - column;
  *text = loans ? cell_text(*loans, row, column, false, reportLanguage) : std::string();
}

}  // namespace

// Returns 0 when there is nothing to print: no item, a slot out of range, no linked loans or no
// form.
int make_win_eflo_print_page(const PrintPageRequest& request, PrintPage* page) {
  using Form = layout::win_eflo::WinPrint::PrintPanelChildren;
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount) return 0;
  // Held on the heap because ownership passes to the printed grid, whose cells print_cell reads
  // through the list's user data.
  auto loans = std::make_unique<LinkedLoanList>(collect_linked_loans(slot));
  if (loans->entries.empty()) return 0;
  const PrintedForm form = load_printed_form("win_eflo", "WinPrint", layout::win_eflo::WinPrint::PrintPanel);
  if (!form.window) return 0;
  // Must be taken before the loans are moved away in the next call.
  const int rows = count_of(*loans);
  show_printed_grid<print_cell>(page, form, Form::LoansLBox, rows, std::move(loans));
  const std::string name = form_item_name(item, slot);
  Tkit_StaticSetText(Vgm_Child(form.panel, Form::NameStatic), name.c_str());
  set_form_field(form.panel, Form::ItemTEd, 146, name);
  return hand_printed_form(page, form, name);
}

extern const WindowModule linkedLoansWindow = {.recipe = &recipe,
                                               .measureSelection = measure_selection,
                                               .copySelection = copy_selection,
                                               .printForm = make_win_eflo_print_page};
