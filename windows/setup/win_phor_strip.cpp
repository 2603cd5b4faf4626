// The lower panel of the planning-horizon window: the month strip with
// the construction and detail months as columns, and the tools that divide
// them into planning periods (a length and a count from the selected month,
// removing one period end, the standard division by accounting years).
#include <algorithm>
#include <cstdio>
#include <string>

#include "framework/field_kinds.h"
#include "framework/grid_helpers.h"
#include "framework/entry_refusal.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "layouts/win_phor.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/month_strip.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/setup/win_phor.h"

namespace {

using namespace layout::win_phor::Win1;
using Division = DivisionPanelChildren;

// Draws the month cells, handles the strip's keys and clicks, and turns the division buttons into
// changes of the HorizonWorkRecord in the window's state. The selected column ties these together:
// adding and removing act on it, and the buttons are enabled by it. Columns count from 1, and 0
// stands for no selection. A button that changes the record then has the window shown again from
// it, so the record leads and the widgets follow. The two number fields are checked when they are
// left and once more when the division is applied.
constexpr int stripRow = 1;
constexpr int textOtherLength = 468;  // the other length's button, which names its field

// The Division numbers count within DivisionPanel, so the panel has to be fetched first; the same
// number asked of the window itself could name another widget.
VgmWidget* division(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, DivisionPanel), child); }
VgmWidget* strip_of(VgmWidget* window) { return division(window, Division::StripLBox); }

// Indexed by DivisionChoice, so the order must follow that enumeration. With two entries swapped,
// one button would apply the other's length.
constexpr int lengthButtons[] = {Division::YearRBut, Division::HalfRBut, Division::QuarterRBut, Division::MonthRBut,
                                 Division::OtherRBut};

// The chosen length's radio button (a DivisionChoice), -1 when none is on.
int chosen_length(VgmWidget* window) {
  for (int choice = divisionYears; choice <= divisionOther; ++choice) {
    if (Tkit_ButtonChecked(division(window, lengthButtons[choice]))) return choice;
  }
  return -1;
}

// The field and the text beside it are shown and hidden together.
void show_other_length(VgmWidget* window, bool shown) {
  Vgm_SetVisible(division(window, Division::OtherTEd), shown ? 1 : 0);
  Vgm_SetVisible(division(window, Division::OtherStatic), shown ? 1 : 0);
}

// ---- the buttons --------------------------------------------------------------------------

long length_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  // The radio group is kept by hand: the pressed button goes on and the others go off. Pressing
  // the button that is already on leaves it on, so a choice cannot be cleared by a second press.
  for (int child : lengthButtons) Tkit_ButtonSetChecked(division(window, child), division(window, child) == button);
  const bool other = button == division(window, Division::OtherRBut);
  show_other_length(window, other);
  // A length chosen by its button leaves the other length unread.
  if (!other) accept_entry(division(window, Division::OtherTEd));
  // The focus moves to the field that still needs a number: the other length when that was chosen,
  // otherwise the count.
  Vgm_SetFocus(division(window, other ? Division::OtherTEd : Division::CountTEd));
  return result;
}

// The division's fields are read when it is applied, yet a text that is no
// whole number is refused as the field is left, with a word, and stays for
// correction: unread, the count did nothing and the other length cleared
// every period end. An empty field reads as 0.
bool take_division_field(VgmWidget* window, VgmWidget* field) {
  // Only whether the text can be read matters here; apply_event reads the number itself later.
  int unused = 0;
  if (read_whole_integer(Tkit_EditText(field).c_str(), &unused)) {
    // A corrected text lifts the refusal an earlier one left on the field, which would otherwise
    // still hold up apply_event.
    accept_entry(field);
    return true;
  }
  const bool other = field == division(window, Division::OtherTEd);
  refuse_entry(field, count_rule(std::nullopt), other ? text_by_number(textOtherLength, 0) : std::string());
  return false;
}

long count_field_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const int slot = slot_of(window);
  // The edit handling runs before the text is examined, so the check below sees the field as this
  // event leaves it.
  const long result = handle_edit_event(field, event);
  if (event == Ev_FocusGot) {
    set_edit_context(FieldKind::integer, 0, 0.0, 0, editAll, slot);
    update_edit_menu(window);
  } else if (event == Ev_FocusLost) {
    // The result can be ignored: a bad text is marked as refused in the field, and apply_event
    // asks again before it divides.
    take_division_field(window, field);
    set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
    update_edit_menu(window);
  }
  return result;
}

// Add without a number of periods did nothing the user could see: a word
// says what it needs, and the field takes the keys. Nothing was typed, so
// no refusal stands in the field (it would hold the window's OK).
constexpr int textCountNeeded = 1824;  // the field's name

void say_count_needed(VgmWidget* countField) {
  show_notice_box(messageGivenText, text_with_places(textCountNeeded, {entry_field_name(countField)}).c_str());
  Vgm_SetFocus(countField);
}

// The strip changed its records: the fields, the reference year and the
// strip show the working copy again.
void after_division(VgmWidget* window) { show_horizon(window); }

long apply_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  const int choice = chosen_length(window);
  const int column = selected_strip_column(window);
  // The test for a refused entry stands last, so it runs only when there is a state, a chosen
  // length and a selected column.
  if (!state || choice < 0 || column == 0 || hold_for_refused_entry(window)) return 0;
  VgmWidget* countField = division(window, Division::CountTEd);
  if (!take_division_field(window, countField)) return 0;
  // The other length is checked only when it is the chosen one. While another length is on, its
  // field is hidden and may still hold an old text, which must not block the division.
  if (choice == divisionOther && !take_division_field(window, division(window, Division::OtherTEd))) return 0;
  const std::string countText = Tkit_EditText(countField);
  // The check above lets an empty field through, so it is caught here. A field of blanks stops
  // with the notice, while a typed 0 goes on as a count of 0.
  if (countText.find_first_not_of(' ') == std::string::npos) {
    say_count_needed(countField);
    return 0;
  }
  int count = 0;
  // This reader has already accepted the text, so its result needs no second test.
  read_whole_integer(countText.c_str(), &count);
  const std::string otherText = Tkit_EditText(division(window, Division::OtherTEd));
  apply_period_division(state->work, column, division_length(choice, otherText.c_str()), count);
  after_division(window);
  return 0;
}

long remove_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  const int column = selected_strip_column(window);
  if (state && column > 0) {
    remove_period_end(state->work, column);
    after_division(window);
  }
  // The focus returns to the strip even when nothing was removed, so the sideways keys go on
  // working from the same place.
  Vgm_SetFocus(strip_of(window));
  return 0;
}

long reset_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  if (!state) return 0;
  // The length buttons go back to years along with the record, so the next division does not start
  // from a leftover length.
  reset_division_choice(window);
  reset_period_division(state->work);
  after_division(window);
  return 0;
}

// ---- the strip ----------------------------------------------------------------------------

void draw_month_cell(VgmWidget* strip, const HorizonWorkRecord& work, const VgmDrawnCell& drawn, bool withFocusBand) {
  const auto [column, row] = drawn;
  if (row < 0) return;
  const MonthCell cell = month_cell(work, column);
  VgmRect rect;
  Tkit_ListCellRect(strip, &rect);
  // Once this has succeeded, the way out must pass Vgm_EndDraw, as the early return for an empty
  // cell does.
  if (!Vgm_BeginDraw(strip, &rect)) return;
  const VgmColor paper = Vgm_Color("Color1"), ink = Vgm_Color("Color9");
  // The paper is filled before the cell is judged, so a cell without a month is wiped and not left
  // with its old picture.
  Vgm_FillRect(&rect, paper);
  if (!cell.shown || row != stripRow) {
    Vgm_EndDraw(strip);
    return;
  }
  // The bottom band takes what the division leaves over: a height of 32 gives bands of 10, 10 and
  // 12, with no gap at the lower edge.
  const int third = rect.height / 3;
  const VgmRect top{rect.x, rect.y, rect.width, third};
  const VgmRect middle{rect.x, rect.y + third, rect.width, third};
  const VgmRect bottom{rect.x, rect.y + 2 * third, rect.width, rect.height - 2 * third};
  VgmCellFormat format;
  Tkit_ListGetCellFormat(strip, &format);
  Vgm_SetDrawFont(format.font.c_str());
  char text[16];
  Vgm_SetDrawColors(ink, paper);
  if (cell.showsYear) {
    std::snprintf(text, sizeof text, "%02d", cell.yearOfCentury);
    Vgm_DrawText(&top, text, VgmText_Centre | VgmText_VCentre);
  }
  const bool selected = Tkit_ListIsCursorSelected(strip) != 0;
  // Selection turns only the month band around, ink for paper; the year above and the period
  // colour below stay readable.
  if (selected) Vgm_FillRect(&middle, ink);
  Vgm_SetDrawColors(selected ? paper : ink, selected ? ink : paper);
  std::snprintf(text, sizeof text, "%2d", cell.month);
  Vgm_DrawText(&middle, text, VgmText_Centre | VgmText_VCentre);
  Vgm_FillRect(&bottom, Vgm_Color(period_length_colour(cell.periodMonths)));
  // The last pixel column inside the cell: x 100 and width 20 give 119.
  const int right = rect.x + rect.width - 1;
  if (cell.yearLine) Vgm_DrawLine(right, top.y, right, top.y + third, ink);
  Vgm_DrawLine(rect.x, middle.y, right, middle.y, ink);
  Vgm_DrawLine(rect.x, bottom.y, right, bottom.y, ink);
  Vgm_DrawLine(right, middle.y, right, bottom.y, ink);
  // The two kinds of end interleave. With right at 119, a period end draws at 119 and 117 in the
  // bottom band, and the end of construction at 118 and 116 over the full height, so a month that
  // is both shows all four lines.
  if (cell.endsPeriod) {
    Vgm_DrawLine(right, bottom.y, right, rect.y + rect.height, ink);
    Vgm_DrawLine(right - 2, bottom.y, right - 2, rect.y + rect.height, ink);
  }
  if (cell.endsConstruction) {
    Vgm_DrawLine(right - 1, rect.y, right - 1, rect.y + rect.height, ink);
    Vgm_DrawLine(right - 3, rect.y, right - 3, rect.y + rect.height, ink);
  }
  if (withFocusBand && column == Tkit_ListFocusColumn(strip) && row == Tkit_ListFocusRow(strip) &&
      Vgm_HasFocus(strip)) {
    // The frame stays inside the month band, clear of its dividing lines: a third of 10 gives a
    // frame 8 high that starts 11 below the cell's top. It is drawn last so that nothing covers
    // it.
    const VgmRect band{rect.x, rect.y + third + 1, rect.width - 1, third - 2};
    Vgm_DrawFrame(&band, Vgm_Color("Color6"));
  }
  Vgm_EndDraw(strip);
}

// Sideways keys stop at the strip's ends; the up and down keys do nothing.
long strip_key(VgmWidget* strip, HorizonWindowState* state, void* data) {
  if (!Vgm_HasFocus(strip)) return 0;
  const int kind = Vgm_KeyKind();
  const int column = Tkit_ListCursorColumn(strip);
  if (kind == KeyKind_Up || kind == KeyKind_Down) {
    Vgm_DiscardKey();
    return 1;
  }
  // With 36 columns, Left is dropped at column 1 and Right at column 36, before the list can move
  // its cursor. The result 1 reports the key as used up.
  if ((kind == KeyKind_Left && column <= 1) ||
      (kind == KeyKind_Right && column >= strip_column_count(state->work))) {
    Vgm_DiscardKey();
    return 1;
  }
  const long result = Tkit_ListDefaultEvent(strip, Ev_Key, data);
  if (kind == KeyKind_Left || kind == KeyKind_Right) {
    // The buttons work from the selection, not from the cursor, so the selection is made anew at
    // the cell the cursor has just reached. The list's own key handling must come first.
    Tkit_ListDeselectAll(strip);
    Tkit_ListSelectCursor(strip);
    update_division_button_states(Vgm_WindowOf(strip));
  }
  return result;
}

long strip_event(VgmWidget* strip, int event, void* data) {
  HorizonWindowState* state = recipe_state<HorizonWindowState>(strip);
  if (!state) return Tkit_ListDefaultEvent(strip, event, data);
  switch (event) {
    case Ev_Key: return strip_key(strip, state, data);
    case Ev_DrawCell: draw_month_cell(strip, state->work, drawn_cell(strip, data), true); return 0;
    case Ev_CellClick:
    case Ev_FocusCellMoved: {
      // The list has to handle the event first, because the button states are worked out from the
      // selection it leaves.
      const long result = Tkit_ListDefaultEvent(strip, event, data);
      update_division_button_states(Vgm_WindowOf(strip));
      return result;
    }
    default: return Tkit_ListDefaultEvent(strip, event, data);
  }
}

}  // namespace

void set_division_callbacks(VgmWidget* window) {
  for (int child : lengthButtons) Res_SetCallback(division(window, child), length_event);
  // Both number fields share one handler, which is why take_division_field has to find out which
  // of them it was given.
  Res_SetCallback(division(window, Division::OtherTEd), count_field_event);
  Res_SetCallback(division(window, Division::CountTEd), count_field_event);
  Res_SetCallback(division(window, Division::ApplyBut), apply_event);
  Res_SetCallback(division(window, Division::RemoveBut), remove_event);
  Res_SetCallback(division(window, Division::ResetBut), reset_event);
  Res_SetCallback(strip_of(window), strip_event);
}

void reset_division_choice(VgmWidget* window) {
  // The buttons are set directly and not through length_event, so hiding the other length and
  // lifting its refusal have to be done here as well.
  for (int choice = divisionYears; choice <= divisionOther; ++choice) {
    Tkit_ButtonSetChecked(division(window, lengthButtons[choice]), choice == divisionYears ? 1 : 0);
  }
  show_other_length(window, false);
  accept_entry(division(window, Division::OtherTEd));
}

int selected_strip_column(VgmWidget* window) {
  VgmWidget* strip = strip_of(window);
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(strip, &c0, &c1, &r0, &r1)) return 0;
  // A selection that starts at column 0 is taken as column 1, which keeps the result 0 free to
  // mean no selection.
  return std::max(c0, 1);
}

void update_division_button_states(VgmWidget* window) {
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  if (!state) return;
  // With nothing selected the column passed is 0. The states depend on the record as well, so this
  // has to be called after either of them changes.
  const DivisionButtons buttons = update_division_buttons(state->work, selected_strip_column(window));
  Vgm_Enable(division(window, Division::ApplyBut), buttons.apply ? 1 : 0);
  Vgm_Enable(division(window, Division::RemoveBut), buttons.removeEnd ? 1 : 0);
  Vgm_Enable(division(window, Division::ResetBut), buttons.reset ? 1 : 0);
}

void refresh_strip(VgmWidget* window) {
  HorizonWindowState* state = recipe_state<HorizonWindowState>(window);
  if (!state) return;
  VgmWidget* strip = strip_of(window);
  const int columns = strip_column_count(state->work);
  // Read before the refresh, which is given the record and may move the mark in it.
  const int previousMark = state->work.endMarkColumn;
  const StripRefresh r = refresh_month_strip(state->work, selected_strip_column(window),
                                             Tkit_ListFirstVisibleColumn(strip), 0);
  // The old mark is taken off while its column still exists. When 36 columns become 24, the mark
  // at 36 goes before the column count is cut below.
  if (previousMark > 0 && previousMark != columns) Tkit_ListMarkEndCell(strip, previousMark, stripRow, 0);
  if (r.removeMarkColumn > 0) Tkit_ListMarkEndCell(strip, r.removeMarkColumn, stripRow, 0);
  // The list keeps at least one column, even when the record has no months to show.
  Tkit_ListSetColumnCount(strip, std::max(columns, 1));
  // The new mark waits until the column count is set, so that its column is there.
  if (r.setMarkColumn > 0) Tkit_ListMarkEndCell(strip, r.setMarkColumn, stripRow, 1);
  // A cursor column of 0 leaves the cursor and the selection as they are. Otherwise the old
  // selection is dropped first, so that just the new cursor cell is selected.
  if (r.cursorColumn > 0) {
    Tkit_ListDeselectAll(strip);
    Tkit_ListSetCursor(strip, r.cursorColumn, stripRow);
    Tkit_ListSetFocusCell(strip);
    Tkit_ListSelectCursor(strip);
    Tkit_ListShowFocusCell(strip);
  }
  Tkit_ListRedraw(strip);
  // Comes last, since it reads the selection made above.
  update_division_button_states(window);
}
