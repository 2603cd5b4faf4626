// The loan window's pages of dated entries and charges: the disbursements,
// the interest rates with the capitalisation of interest, and the fees.
// Both lists are edited the same way, through an edit panel; Accept takes
// the date and the value the panel last showed as valid, so a refused text
// still standing in a field never reaches the list.
#include <cstdio>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/menus.h"
#include "framework/panels.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "layouts/win_loan.h"
#include "model/dates/date_text.h"
#include "model/loans/loan_table_rules.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/finance/win_loan.h"

namespace {

using namespace layout::win_loan::Win1;
using Pages = NBookChildren;
using Disb = NBookChildren::DisbTemplateChildren;
using DisbPanel = NBookChildren::DisbTemplateChildren::FlowEditPanelChildren;
using Int = NBookChildren::IntTemplateChildren;
using IntPanel = NBookChildren::IntTemplateChildren::InterestEditPanelChildren;
using Fees = NBookChildren::FeeTemplateChildren;

// The capitalised share is shown with two decimals and the fees with three; the amounts and rates
// of the two lists pass their own 2 instead.
constexpr int percentDecimals = 2;
constexpr int feeDecimals = 3;

// The widgets of one list's page, by the list.
struct ListWidgets {
  // The panel, the buttons and the box are children of the page, while dateField and valueField
  // are children of the panel. The former are reached through page_child and the latter through
  // panel_child.
  int page, panel, newBut, deleteBut, editBut, acceptBut, box, dateField, valueField;
};
// The initialisers are matched to the fields by position. Each field is a plain int, so two
// swapped ids would still compile and the wrong widget would answer.
constexpr ListWidgets drawingWidgets = {Pages::DisbTemplate, Disb::FlowEditPanel, Disb::FlowNewBut,
                                        Disb::FlowDeleteBut, Disb::FlowEditBut,   Disb::FlowAcceptBut,
                                        Disb::FlowLBox,      DisbPanel::AmountDate, DisbPanel::Amount};
constexpr ListWidgets rateWidgets = {Pages::IntTemplate, Int::InterestEditPanel, Int::InterestNewBut,
                                     Int::InterestDeleteBut, Int::InterestEditBut,  Int::InterestAcceptBut,
                                     Int::InterestLBox,      IntPanel::InterestDate, IntPanel::InterestRate};

const ListWidgets& widgets_of(DatedList list) { return list == DatedList::drawings ? drawingWidgets : rateWidgets; }

VgmWidget* page_child(VgmWidget* window, DatedList list, int child) {
  return loan_page_child(window, widgets_of(list).page, child);
}
VgmWidget* panel_child(VgmWidget* window, DatedList list, int child) {
  return loan_page_panel_child(window, widgets_of(list).page, widgets_of(list).panel, child);
}
VgmWidget* date_field(VgmWidget* window, DatedList list) { return panel_child(window, list, widgets_of(list).dateField); }
VgmWidget* value_field(VgmWidget* window, DatedList list) {
  return panel_child(window, list, widgets_of(list).valueField);
}

// Which list a widget belongs to.
DatedList list_of(VgmWidget* window, VgmWidget* widget) {
  // The widget is compared with those of the rates page only, and whatever is not found there
  // counts as belonging to the drawings. A further rates widget that shares these callbacks must
  // be added to the comparison.
  for (int child : {rateWidgets.newBut, rateWidgets.deleteBut, rateWidgets.editBut, rateWidgets.acceptBut,
                    rateWidgets.box}) {
    if (widget == page_child(window, DatedList::rates, child)) return DatedList::rates;
  }
  if (widget == date_field(window, DatedList::rates) || widget == value_field(window, DatedList::rates)) {
    return DatedList::rates;
  }
  return DatedList::drawings;
}

// The entry under edit counts from 1, as the rows of the box do, and 0 means that no entry is
// being edited. The reference lets callers set it in place.
int& edited_of(LoanWork& work, DatedList list) {
  return list == DatedList::drawings ? work.editedDrawing : work.editedRate;
}
// The date and the value are seeded by edit_entry, replaced by take_date_field and
// take_value_field when a text passes, and handed to the list by accept_entry.
PackedDate& shown_date(LoanWork& work, DatedList list) {
  return list == DatedList::drawings ? work.shownDrawingDate : work.shownRateDate;
}
double& shown_value(LoanWork& work, DatedList list) {
  return list == DatedList::drawings ? work.shownDrawingAmount : work.shownRate;
}

// Gives the first row of the selected range, or 0 when nothing is selected. Row 0 is the heading,
// so callers can treat any result below 1 as no entry.
int selected_row(VgmWidget* box) {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(box, &c0, &c1, &r0, &r1)) return 0;
  return r0;
}

// Takes the number of entries before the change, because the end mark still sits on that row.
// Callers make sure beforehand that the window has its LoanWork.
void set_list_rows(VgmWidget* window, DatedList list, int oldCount) {
  LoanWork* work = loan_work(window);
  VgmWidget* box = dated_list_box(window, list);
  const int count = static_cast<int>(dated_entries(*work, list).size());
  // The old mark is cleared while its row still exists. Going from 5 entries to 4, row 5 is
  // unmarked, the count becomes 4 and row 4 is marked. An empty list has no mark, hence both tests
  // for 0.
  if (oldCount > 0) Tkit_ListMarkEndCell(box, 2, oldCount, 0);
  Tkit_ListSetRowCount(box, count);
  if (count > 0) Tkit_ListMarkEndCell(box, 2, count, 1);
  Tkit_ListRedraw(box);
}

// ---- the edit panel ---------------------------------------------------------------------

void show_panel_values(VgmWidget* window, DatedList list) {
  LoanWork* work = loan_work(window);
  Tkit_EditSetText(date_field(window, list), loan_date_text(shown_date(*work, list)).c_str());
  Tkit_EditSetText(value_field(window, list), loan_number_text(shown_value(*work, list), 2).c_str());
}

// Opens the panel on a new entry or on the selected one. The list itself is not touched here: only
// the index and the shown values are set, and accept_entry stores them later.
void edit_entry(VgmWidget* window, DatedList list, bool isNew) {
  LoanWork* work = loan_work(window);
  // Activating a row comes here straight from dated_box_event, without the hold that
  // list_button_event applies first, so a refused value is tested for here as well.
  if (!work || entry_refused(value_field(window, list))) return;
  auto& entries = dated_entries(*work, list);
  const int slot = slot_of(window);
  int index = 0;
  DatedAmount entry{0.0, {}};
  if (isNew) {
    // A new entry gets the number one past the last: with 3 entries it is 4. Its amount starts at
    // 0.
    index = static_cast<int>(entries.size()) + 1;
    entry.date = new_entry_date(*work, list, selected_loan_row(window), slot);
  } else {
    // Editing needs a selected entry; 0 for no selection and a row past the entries both end the
    // call with nothing changed.
    index = selected_row(dated_list_box(window, list));
    if (index < 1 || index > static_cast<int>(entries.size())) return;
    entry = entries[static_cast<std::size_t>(index - 1)];
  }
  // The index and the shown values are set before the panel is opened, because show_panel_values
  // fills the fields from them.
  edited_of(*work, list) = index;
  shown_date(*work, list) = entry.date;
  shown_value(*work, list) = entry.amount;
  // Passing true keeps the index just stored, where false would reset it to 0. It also enables the
  // panel before the focus is put into its date field.
  set_list_buttons(window, list, true);
  show_panel_values(window, list);
  // The date shown is a proposal: what the user types replaces it.
  Vgm_SetFocus(date_field(window, list));
  Tkit_EditSelectAll(date_field(window, list));
}

// The date field's text: a valid date the list takes becomes the shown
// date; any other text is refused with a word naming the days the list
// takes and stays in the field for correction (it went back to the last
// date without one).
bool take_date_field(VgmWidget* window, DatedList list) {
  LoanWork* work = loan_work(window);
  VgmWidget* field = date_field(window, list);
  // A disabled field belongs to a closed panel, so its text is left unread and counts as nothing
  // to refuse.
  if (!work || !Vgm_IsEnabled(field)) return true;
  const int slot = slot_of(window);
  const PackedDate typed = parse_date(Tkit_EditText(field).c_str());
  // The parsed date goes straight to the list's own check, which also has to turn down a text that
  // is no date. The shown date keeps its last valid value when it does.
  if (!dated_entry_date_allowed(*work, list, typed, slot)) {
    const LoanDateSpan span = table_entry_date_span(work->loan, list, slot);
    refuse_entry(field, date_rule(span.earliest, span.latest));
    return false;
  }
  accept_entry(field);
  shown_date(*work, list) = typed;
  // The text is written back from the parsed date, so the field shows how the typing was
  // understood.
  Tkit_EditSetText(field, loan_date_text(typed).c_str());
  return true;
}

// The value field's text: a number becomes the shown value; a text that is
// no number is refused with a word and stays in the field for correction
// (it counted as 0).
bool take_value_field(VgmWidget* window, DatedList list) {
  LoanWork* work = loan_work(window);
  VgmWidget* field = value_field(window, list);
  if (!work || !Vgm_IsEnabled(field)) return true;
  double v = 0.0;
  // On a refusal the function leaves before v is used, so the shown value stays as it was.
  if (!take_entry(field, number_rule(), &v)) return false;
  shown_value(*work, list) = v;
  Tkit_EditSetText(field, loan_number_text(v, 2).c_str());
  return true;
}

// While a refused value stands in the panel, its list is not changed: the
// message is shown again and the focus goes back to the value.
bool hold_for_refused_value(VgmWidget* window, DatedList list) {
  // Only the two fields of this list are looked at. A text refused on another page therefore does
  // not block the buttons of this list.
  const bool refused = entry_refused(date_field(window, list)) || entry_refused(value_field(window, list));
  return refused && hold_for_refused_entry(window);
}

// False while a refused value stands in the panel.
bool accept_entry(VgmWidget* window, DatedList list) {
  LoanWork* work = loan_work(window);
  // With no entry under edit there is nothing to take over, and that counts as success.
  if (!work || edited_of(*work, list) < 1) return true;
  // Both fields are read again here, whatever the focus events did before. The first refusal ends
  // the call with the index still set, so the panel stays open and the list unchanged.
  if (!take_date_field(window, list)) return false;
  if (!take_value_field(window, list)) return false;
  // The count is taken before the entry goes in, since set_list_rows needs the old last row to
  // clear its end mark.
  const int oldCount = static_cast<int>(dated_entries(*work, list).size());
  // The result is the entry's place counted from 0, while rows count from 1 below the heading: k =
  // 2 selects row 3. A negative result means there is no row to show.
  const int k = accept_dated_entry(*work, list, edited_of(*work, list), shown_date(*work, list),
                                   shown_value(*work, list), slot_of(window));
  // The edit is over even when k is negative, so the index is reset before that test.
  edited_of(*work, list) = 0;
  if (k < 0) return true;
  set_list_rows(window, list, oldCount);
  VgmWidget* box = dated_list_box(window, list);
  Tkit_ListDeselectAll(box);
  Tkit_ListSetCursor(box, 1, k + 1);
  Tkit_ListSelectRow(box, k + 1);
  Tkit_ListSetFocusCell(box);
  Tkit_ListRedraw(box);
  // The drawings feed the loan's total and its dates, so those are worked out again. The
  // recomputation comes before the refresh because it supplies the former number of loan rows,
  // c.oldListRows.
  if (list == DatedList::drawings) {
    update_loan_total(window);
    const LoanDateCorrections c = recompute_loan_dates(*work, slot_of(window));
    refresh_loan_rows(window, c.oldListRows);
    fill_loan_conditions(window, false);
    show_loan_date_corrections(window, c);
  }
  return true;
}

// Deletes the selected entry without asking; the question is put by list_button_event before the
// call.
void delete_entry(VgmWidget* window, DatedList list) {
  LoanWork* work = loan_work(window);
  VgmWidget* box = dated_list_box(window, list);
  const int k = selected_row(box);
  // Without a LoanWork the count is 0, so the next line returns before the pointer is used.
  const int count = work ? static_cast<int>(dated_entries(*work, list).size()) : 0;
  if (k < 1 || k > count) return;
  // The last row is about to vanish, so the selection moves up first: deleting row 5 of 5 selects
  // row 4. Deleting the only entry leaves nothing selected. For any other row the selection is not
  // moved.
  if (k == count) {
    Tkit_ListDeselectRow(box, k);
    Tkit_ListSetCursor(box, 1, k - 1);
    if (k != 1) {
      Tkit_ListSelectRow(box, k - 1);
      Tkit_ListSetFocusCell(box);
    }
  }
  // The row counts from 1 and the entries from 0, hence k - 1. The old count is passed on to
  // set_list_rows afterwards.
  delete_dated_entry(*work, list, k - 1, slot_of(window));
  set_list_rows(window, list, count);
  if (list == DatedList::drawings) update_loan_total(window);
  // After the first row is deleted the focus goes to the button for a new entry, even if more
  // entries follow; otherwise it returns to the box.
  Vgm_SetFocus(k == 1 ? page_child(window, list, widgets_of(list).newBut) : box);
}

// ---- callbacks ------------------------------------------------------------------------------

long list_button_event(VgmWidget* button, int event, void* data) {
  // The default handling runs for each event, and its result is returned whatever the button goes
  // on to do.
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  const DatedList list = list_of(window, button);
  const ListWidgets& w = widgets_of(list);
  // The hold comes before the buttons are told apart, so a refused text stops all four of them,
  // deleting included.
  if (hold_for_refused_value(window, list)) return result;
  if (button == page_child(window, list, w.newBut)) {
    edit_entry(window, list, true);
  } else if (button == page_child(window, list, w.editBut)) {
    edit_entry(window, list, false);
  } else if (button == page_child(window, list, w.deleteBut)) {
    if (ask_ok_cancel(messageDeleteEntries, nullptr) != answerOk) return result;
    delete_entry(window, list);
    // This follows the deletion because the buttons depend on the new count and selection. It also
    // closes the panel and drops an edit under way.
    set_list_buttons(window, list, false);
  } else if (button == page_child(window, list, w.acceptBut)) {
    // After a refusal the panel must stay open, so the buttons are left as they are. After a
    // success the panel and its button are disabled, and the focus moves on to the box.
    if (!accept_entry(window, list)) return result;
    set_list_buttons(window, list, false);
    Vgm_SetFocus(dated_list_box(window, list));
  }
  return result;
}

// Tells the edit menu what the focused widget holds. A real number is declared with 2 decimals;
// with all false only copying is offered, as for the list boxes.
void declare(VgmWidget* window, FieldKind kind, bool all) {
  set_edit_context(kind, 0, 0.0, kind == FieldKind::real ? 2 : 0, all ? editAll : editCopyOnly, slot_of(window));
  update_edit_menu(window);
}
void clear_declaration(VgmWidget* window) {
  set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot_of(window));
  update_edit_menu(window);
}

long dated_box_event(VgmWidget* box, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(box);
  const DatedList list = list_of(window, box);
  switch (event) {
    case Ev_DrawCell: {
      LoanWork* work = loan_work(window);
      const auto [column, row] = drawn_cell(box, data);
      // Rows past the last entry are painted blank: with 3 entries that starts at row 4. The
      // heading in row 0 is still drawn when the list is empty.
      if (!work || (row > 0 && row > static_cast<int>(dated_entries(*work, list).size()))) {
        paint_blank_cell(box);
        return 0;
      }
      Tkit_ListDrawCellText(box, dated_cell_text(window, list, column, row, false).c_str());
      return 0;
    }
    case Ev_ItemActivated: {
      // The default handling goes first because edit_entry takes its entry from the box's
      // selection.
      const long r = Tkit_ListDefaultEvent(box, event, data);
      edit_entry(window, list, false);
      return r;
    }
    // A click on the cell the focus already stands on (the first entry, as
    // the window opens) moves nothing, yet selects the entry.
    case Ev_CellClick:
    case Ev_FocusCellMoved: {
      const long r = Tkit_ListDefaultEvent(box, event, data);
      // Tested after the default handling, which may change the focus cell and the selection.
      // Selecting a row this way also ends an edit under way without storing it, since
      // set_list_buttons resets the index.
      if (Tkit_ListIsSelected(box, Tkit_ListFocusColumn(box), Tkit_ListFocusRow(box))) {
        set_list_buttons(window, list, false);
        declare(window, FieldKind::text, false);
      }
      return r;
    }
    case Ev_FocusGot: {
      const long r = Tkit_ListDefaultEvent(box, event, data);
      declare(window, FieldKind::text, false);
      return r;
    }
    case Ev_FocusLost: {
      const long r = Tkit_ListDefaultEvent(box, event, data);
      clear_declaration(window);
      return r;
    }
    default: return Tkit_ListDefaultEvent(box, event, data);
  }
}

long panel_field_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const DatedList list = list_of(window, field);
  const bool isDate = field == date_field(window, list);
  const long result = handle_edit_event(field, event);
  switch (event) {
    case Ev_FocusGot: declare(window, isDate ? FieldKind::text : FieldKind::real, true); break;
    // Leaving the field and confirming it both check the text. The result can be ignored: a
    // refused text stays marked in the field, and accept_entry checks both fields once more.
    case Ev_FocusLost:
    case Ev_EditAccepted:
      if (isDate) take_date_field(window, list);
      else take_value_field(window, list);
      // After a confirmation the field may keep the focus, so the menu's declaration is cleared
      // only when the focus leaves.
      if (event == Ev_FocusLost) clear_declaration(window);
      break;
    default: break;
  }
  return result;
}

void show_capitalised_percent(VgmWidget* window) {
  LoanWork* work = loan_work(window);
  if (!work) return;
  Tkit_EditSetText(loan_page_child(window, Pages::IntTemplate, Int::CapIntTEd),
                   loan_number_text(work->capitalisedPercent, percentDecimals).c_str());
}

long capitalised_percent_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const long result = handle_edit_event(field, event);
  LoanWork* work = loan_work(window);
  if (!work) return result;
  switch (event) {
    case Ev_FocusGot: declare(window, FieldKind::real, true); break;
    case Ev_FocusLost:
    case Ev_EditAccepted: {
      // A share that is no percentage from 0 to 100 is refused with a word
      // and stays in the field for correction.
      double unused = 0.0;
      if (!take_entry(field, percentage_rule(0.0, 100.0), &unused)) {
        // The declaration must be cleared on this path too, as the break skips the clearing
        // further down.
        if (event == Ev_FocusLost) clear_declaration(window);
        break;
      }
      // The text itself is handed over, so the number read above serves only as the check of the
      // range.
      enter_capitalised_percent(*work, Tkit_EditText(field).c_str(), slot_of(window));
      show_capitalised_percent(window);
      // The months are filled anew for the changed share, without keeping the combo's selection.
      show_capitalisation_dates(window, false);
      if (event == Ev_FocusLost) clear_declaration(window);
      break;
    }
    default: break;
  }
  return result;
}

// Handed to loan_combo_event as the action for a chosen month. The item's text is parsed back into
// a date, so it has to stay in the form that format_month_year writes.
void choose_capitalisation(VgmWidget* window, LoanWork& work, VgmWidget* combo, int i) {
  choose_capitalisation_month(work, parse_month_year(Tkit_ComboItemText(combo, i).c_str()), slot_of(window));
  // The index is remembered because show_capitalisation_dates selects by it after refilling the
  // combo.
  work.capitalisationIndex = i;
}

// The fee a field edits; the block is packed, so the fee is read and
// written by value.
enum class Fee { commission, agency, guarantee, other };
// A field that matches none of the three counts as the other fee, so a further field sharing
// fee_field_event needs its own case here and in both switches below.
Fee fee_of(VgmWidget* window, VgmWidget* field) {
  if (field == loan_page_child(window, Pages::FeeTemplate, Fees::Commision)) return Fee::commission;
  if (field == loan_page_child(window, Pages::FeeTemplate, Fees::Agency)) return Fee::agency;
  if (field == loan_page_child(window, Pages::FeeTemplate, Fees::Guarantee)) return Fee::guarantee;
  return Fee::other;
}
double fee_value(const LoanDataImage& r, Fee fee) {
  switch (fee) {
    case Fee::commission: return r.commissionPercent;
    case Fee::agency: return r.agencyPercent;
    case Fee::guarantee: return r.guaranteePercent;
    default: return r.otherFeePercent;
  }
}
void set_fee(LoanDataImage& r, Fee fee, double v) {
  switch (fee) {
    case Fee::commission: r.commissionPercent = v; break;
    case Fee::agency: r.agencyPercent = v; break;
    case Fee::guarantee: r.guaranteePercent = v; break;
    default: r.otherFeePercent = v; break;
  }
}

long fee_field_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const long result = handle_edit_event(field, event);
  LoanWork* work = loan_work(window);
  if (!work) return result;
  const Fee fee = fee_of(window, field);
  switch (event) {
    case Ev_FocusGot: declare(window, FieldKind::real, true); break;
    case Ev_FocusLost:
    case Ev_EditAccepted: {
      // A fee that is no number is refused with a word and stays in the
      // field for correction.
      double v = 0.0;
      if (take_entry(field, number_rule(), &v)) {
        set_fee(work->loan.image, fee, v);
        // The fee is read back from the block rather than taken from v, so the field shows what
        // was stored.
        Tkit_EditSetText(field, loan_number_text(fee_value(work->loan.image, fee), feeDecimals).c_str());
      }
      if (event == Ev_FocusLost) clear_declaration(window);
      break;
    }
    default: break;
  }
  return result;
}

long depreciation_button_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  // Two buttons share this callback; the one that is not on the fee page stands for the interest.
  const bool fees = button == loan_page_child(window, Pages::FeeTemplate, Fees::FeeDeprBut);
  open_loan_depreciation(window, fees ? DepreciationKind::fees : DepreciationKind::interest);
  return result;
}

long notebook_event(VgmWidget* notebook, int event, void* data) {
  const long result = Vgm_DefaultHandler(notebook, event, data);
  if (event != Ev_PageChanged) return result;
  VgmWidget* window = Vgm_WindowOf(notebook);
  LoanWork* work = loan_work(window);
  if (!work) return result;
  work->currentPage = Tkit_NotebookCurrentPage(notebook);
  // These two pages have no dated list, so OK is simply enabled. On the others set_list_buttons
  // enables it and at the same time drops an edit left open there.
  if (work->currentPage == Pages::CondTemplate || work->currentPage == Pages::FeeTemplate) {
    Vgm_Enable(Vgm_Child(window, OkBut), 1);
  } else {
    set_list_buttons(window, work->currentPage == Pages::DisbTemplate ? DatedList::drawings : DatedList::rates, false);
  }
  return result;
}

}  // namespace

VgmWidget* dated_list_box(VgmWidget* window, DatedList list) { return page_child(window, list, widgets_of(list).box); }

// Serves the drawing of the box and, with clipboard true, the text for copying. Row 0 is the
// heading and row r shows entry r - 1; anything outside the two columns or the entries gives an
// empty text.
std::string dated_cell_text(VgmWidget* window, DatedList list, int column, int row, bool clipboard) {
  LoanWork* work = loan_work(window);
  if (row == 0 && column >= 1 && column <= 2) {
    // Column 1 is headed by text 684, column 2 by 686 for drawings or 585 for rates. These are
    // also the field labels in the panel, so a closing colon is cut off for the heading.
    std::string heading = text_by_number(column == 1 ? 684 : list == DatedList::drawings ? 686 : 585, interfaceTexts);
    if (!heading.empty() && heading.back() == ':') heading.pop_back();
    return clipboard ? std::string() : heading;
  }
  if (!work || row < 1 || row > static_cast<int>(dated_entries(*work, list).size())) return {};
  const DatedAmount& e = dated_entries(*work, list)[static_cast<std::size_t>(row - 1)];
  if (column == 1) return loan_date_text(e.date);
  if (column != 2) return {};
  if (!clipboard) return loan_number_text(e.amount, 2);
  // The largest double takes 309 digits before the point; with sign, point and closing zero that
  // makes 312 characters, which leaves 88 for decimals.
  char number[400];
  std::snprintf(number, sizeof number, "%.*f", clipboardDecimals, e.amount);
  std::string text = number;
  format_number_text(text, 1);
  return text;
}

// Brings the buttons, the panel and OK into line with the list's state. The selection and the
// count are read afresh, so they must be up to date before the call.
void set_list_buttons(VgmWidget* window, DatedList list, bool editing) {
  LoanWork* work = loan_work(window);
  if (!work) return;
  const ListWidgets& w = widgets_of(list);
  const int r = selected_row(dated_list_box(window, list));
  const int count = static_cast<int>(dated_entries(*work, list).size());
  // A new entry needs free room in the list and at least one row in the loan's own list.
  Vgm_Enable(page_child(window, list, w.newBut), count < dated_room(list) && work->listRows != 0 ? 1 : 0);
  Vgm_Enable(page_child(window, list, w.deleteBut), r > 0 && count > 0 ? 1 : 0);
  Vgm_Enable(page_child(window, list, w.editBut), r > 0 ? 1 : 0);
  Vgm_Enable(page_child(window, list, w.acceptBut), editing ? 1 : 0);
  VgmWidget* panel = page_child(window, list, w.panel);
  if (editing) {
    enable_panel(panel);
  } else {
    disable_panel(panel);
    // Closing the panel always ends the edit, so a later accept_entry finds nothing to store.
    edited_of(*work, list) = 0;
  }
  // OK belongs to the whole window, not to one list, and the last call decides. It stays disabled
  // while an entry is open, so the window cannot be confirmed with that entry half done.
  Vgm_Enable(Vgm_Child(window, OkBut), editing ? 0 : 1);
}

void show_capitalisation_dates(VgmWidget* window, bool keepSelection) {
  LoanWork* work = loan_work(window);
  if (!work) return;
  VgmWidget* combo = loan_page_child(window, Pages::IntTemplate, Int::CapitalizeCBox);
  // The selection is read before the combo is cleared below. Item 3 is passed on as 3, no
  // selection as 0, and -1 says that nothing is to be kept.
  const int keep = keepSelection ? Tkit_ComboSelected(combo) : -1;
  const CapitalisationChoice choice = fill_capitalisation_dates(*work, keepSelection ? (keep < 0 ? 0 : keep) : -1,
                                                                slot_of(window));
  Tkit_ComboClear(combo);
  for (std::size_t i = 0; i < choice.months.size(); ++i) {
    std::string text;
    format_month_year(choice.months[i], text);
    Tkit_ComboAddItem(combo, text.c_str(), static_cast<long>(i));
  }
  Vgm_Enable(combo, choice.usable ? 1 : 0);
  // The item selected is the one recorded in work, not the local keep. A combo that is not usable
  // stays disabled with no item chosen here.
  if (choice.usable) Tkit_ComboSelect(combo, work->capitalisationIndex);
  show_capitalised_percent(window);
}

// Both lists share the same three callbacks, which find their list again through list_of. A widget
// hooked up here must therefore be one that list_of tells apart correctly.
void set_loan_list_callbacks(VgmWidget* window) {
  for (DatedList list : {DatedList::drawings, DatedList::rates}) {
    const ListWidgets& w = widgets_of(list);
    for (int child : {w.newBut, w.deleteBut, w.editBut, w.acceptBut}) {
      Res_SetCallback(page_child(window, list, child), list_button_event);
    }
    Res_SetCallback(dated_list_box(window, list), dated_box_event);
    Res_SetCallback(date_field(window, list), panel_field_event);
    Res_SetCallback(value_field(window, list), panel_field_event);
  }
  Res_SetCallback(loan_page_child(window, Pages::IntTemplate, Int::CapIntTEd), capitalised_percent_event);
  Res_SetCallback(loan_page_child(window, Pages::IntTemplate, Int::CapitalizeCBox),
                  loan_combo_event<choose_capitalisation>);
  Res_SetCallback(loan_page_child(window, Pages::IntTemplate, Int::InterestDeprBut), depreciation_button_event);
  Res_SetCallback(loan_page_child(window, Pages::FeeTemplate, Fees::FeeDeprBut), depreciation_button_event);
  for (int child : {Fees::Commision, Fees::Agency, Fees::Guarantee, Fees::OtherFee}) {
    Res_SetCallback(loan_page_child(window, Pages::FeeTemplate, child), fee_field_event);
  }
  Res_SetCallback(Vgm_Child(window, NBook), notebook_event);
}

void fill_loan_lists(VgmWidget* window) {
  LoanWork* work = loan_work(window);
  if (!work) return;
  for (DatedList list : {DatedList::drawings, DatedList::rates}) {
    // The old count is 0 because no end mark from an earlier filling is to be cleared. The rows
    // are set before the buttons, which depend on the selection in the box.
    set_list_rows(window, list, 0);
    set_list_buttons(window, list, false);
  }
  show_capitalisation_dates(window, false);
  const auto& r = work->loan.image;
  // The braces copy each fee out of the packed block, so the pairs hold values and no references
  // into it.
  const std::pair<int, double> fees[] = {{Fees::Commision, double{r.commissionPercent}},
                                         {Fees::Agency, double{r.agencyPercent}},
                                         {Fees::Guarantee, double{r.guaranteePercent}},
                                         {Fees::OtherFee, double{r.otherFeePercent}}};
  for (auto [child, value] : fees) {
    Tkit_EditSetText(loan_page_child(window, Pages::FeeTemplate, child), loan_number_text(value, feeDecimals).c_str());
  }
}

void set_loan_list_texts(VgmWidget* window) {
  for (DatedList list : {DatedList::drawings, DatedList::rates}) {
    const ListWidgets& w = widgets_of(list);
    set_widget_text(page_child(window, list, w.newBut), 72, 0);
    set_widget_text(page_child(window, list, w.deleteBut), 68, 0);
    set_widget_text(page_child(window, list, w.editBut), 73, 0);
    set_widget_text(page_child(window, list, w.acceptBut), 74, 0);
    set_panel_title(page_child(window, list, w.panel), 481, interfaceTexts);
    set_field_label(date_field(window, list), 684, interfaceTexts);
    // The value's label differs by list, and the numbers must match the headings chosen in
    // dated_cell_text.
    set_field_label(value_field(window, list), list == DatedList::drawings ? 686 : 585, interfaceTexts);
  }
  std::string hint;
  format_date_hint(hint, 0, interfaceTexts);
  Tkit_StaticSetText(loan_page_panel_child(window, Pages::DisbTemplate, Disb::FlowEditPanel, DisbPanel::TArea12),
                     hint.c_str());
  Tkit_StaticSetText(loan_page_panel_child(window, Pages::IntTemplate, Int::InterestEditPanel, IntPanel::TArea13),
                     hint.c_str());
  set_field_label(loan_page_child(window, Pages::IntTemplate, Int::CapIntTEd), 126, interfaceTexts);
  set_static_text(loan_page_child(window, Pages::IntTemplate, Int::TArea16), 689, interfaceTexts);
  set_static_text(loan_page_child(window, Pages::IntTemplate, Int::TArea14), 0, interfaceTexts);
  set_widget_text(loan_page_child(window, Pages::IntTemplate, Int::InterestDeprBut), 688, 0);
  set_widget_text(loan_page_child(window, Pages::FeeTemplate, Fees::FeeDeprBut), 688, 0);
  const std::pair<int, int> feeLabels[] = {
      {Fees::Commision, 690}, {Fees::Agency, 691}, {Fees::Guarantee, 692}, {Fees::OtherFee, 693}};
  for (auto [child, text] : feeLabels) set_field_label(loan_page_child(window, Pages::FeeTemplate, child), text, 0);
}
