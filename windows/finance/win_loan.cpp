// The loan window ("Win1" of "win_loan"): a loan's currency and source, its
// disbursements per planning period, and the notebook of its conditions,
// dated lists and fees. The window edits a working copy; the date rules
// (model/loans) run after every change of the conditions and of the lists,
// and what they corrected is told. The source buttons act on the item's
// economic mark at once, so that a closing without storing puts the mark
// back as it was when the window opened.
#include <cstdio>
#include <string>

#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/item_store.h"
#include "framework/loan_entry_rules.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_loan.h"
#include "model/clipboard_text.h"
#include "model/dates/date_text.h"
#include "model/dates/period_lookup.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/hundredths.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/cost_link_choice.h"
#include "windows/common/list_copy.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/win_loan.h"

namespace {

using namespace layout::win_loan::Win1;
using Source = SourcePanelChildren;
using Pages = NBookChildren;
using Cond = NBookChildren::CondTemplateChildren;
using Fees = NBookChildren::FeeTemplateChildren;
using Choice = NBookChildren::FeeTemplateChildren::CurrPanelChildren;

constexpr int frequencies = 4;
constexpr int allProducts = -1;

VgmWidget* cond(VgmWidget* window, int child) { return loan_page_child(window, Pages::CondTemplate, child); }
VgmWidget* source(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, SourcePanel), child); }
// The fee buttons lie in a panel of the fee page, one level deeper than the children that cond
// reaches.
VgmWidget* fee_choice(VgmWidget* window, int child) {
  return loan_page_panel_child(window, Pages::FeeTemplate, Fees::CurrPanel, child);
}

std::string loan_name(VgmWidget* window) { return Tkit_EditText(Vgm_Child(window, Description)); }

// ---- the per-period list ------------------------------------------------------------------

std::string loan_row_text(VgmWidget* window, int column, int row, bool clipboard) {
  // Serves the screen and the clipboard with the same rows, and they differ only in how the number
  // is written. Row 0 is the heading, and rows past listRows give empty text.
  const LoanWork* work = loan_work(window);
  if (!work) return {};
  const int slot = slot_of(window);
  if (row == 0) return column == 1 ? text_by_number(text_number::disbursedHeading, interfaceTexts) : std::string();
  if (row > work->listRows) return {};
  // List rows and planning periods are not numbered alike: rowOffset is 1 when the list begins
  // with a row for the time before the start.
  const int p = period_of_loan_row(*work, row);
  if (column == 0) {
    // This row has a fixed label and is answered before p is used as an index into the periods.
    if (row == 1 && work->rowOffset == 1) return text_by_number(text_number::beforeStart, interfaceTexts);
    std::string text;
    format_month_year(slots[slot].data.periods[static_cast<std::size_t>(p)].start, text);
    return text;
  }
  // A row whose period has no stored drawing shows an empty cell rather than a zero.
  if (column != 1 || p < 0 || p >= static_cast<int>(work->loan.periodDrawings.size())) return {};
  const double v = work->loan.periodDrawings[static_cast<std::size_t>(p)];
  if (!clipboard) return loan_number_text(v, 2);
  // Large enough for any double in plain notation, whose whole part can run to 309 digits.
  // snprintf would cut off a longer text instead of writing past the end.
  char number[400];
  std::snprintf(number, sizeof number, "%.*f", clipboardDecimals, v);
  std::string text = number;
  format_number_text(text, 1);
  return text;
}

// The row of the last construction period ends with a double rule, in the
// list's text colour (the selection's on a selected cell).
void draw_construction_rule(VgmWidget* list) {
  VgmRect rect{};
  Tkit_ListCellRect(list, &rect);
  // A cell without width or a drawing that cannot begin is skipped, and then Vgm_EndDraw must not
  // be called either.
  if (rect.width <= 0 || !Vgm_BeginDraw(list, &rect)) return;
  VgmCellFormat format;
  Tkit_ListGetCellFormat(list, &format);
  const VgmColor colour = Tkit_ListIsCursorSelected(list) ? format.selectFore : format.fore;
  const int bottom = rect.y + rect.height;
  // The two lines lie 2 and 3 units above the cell's lower edge: a cell at y 40 with height 20
  // gets them at 58 and 57.
  for (int above : {2, 3}) Vgm_DrawLine(rect.x, bottom - above, rect.x + rect.width, bottom - above, colour);
  Vgm_EndDraw(list);
}

// Tells the edit menu that the list can be copied from but not changed. The context is set first
// and the menu updated after it.
void declare_copy_only(VgmWidget* list) {
  const int slot = slot_of(list);
  set_edit_context(FieldKind::text, 0, 0.0, 0, editCopyOnly, slot);
  update_edit_menu(Vgm_WindowOf(list));
}

// The list is for reading and copying only: its values come from the working copy, and no event
// here writes to them. Events not named go to the list's default handler.
long loan_rows_event(VgmWidget* list, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(list);
  switch (event) {
    case Ev_DrawCell: {
      const auto [column, row] = drawn_cell(list, data);
      const LoanWork* work = loan_work(window);
      // Rows below the last period, and the whole list when there is no working copy, are painted
      // blank.
      if (!work || row > work->listRows) {
        paint_blank_cell(list);
        return 0;
      }
      Tkit_ListDrawCellText(list, loan_row_text(window, column, row, false).c_str());
      // The offset shifts the rule with the rows: with 4 construction periods it is drawn in row 5
      // when the list begins with the row before the start, and in row 4 otherwise.
      if (row == slots[slot_of(window)].data.constructionPeriods() + work->rowOffset) draw_construction_rule(list);
      return 0;
    }
    case Ev_CellClick: {
      const auto* click = static_cast<const VgmCellClick*>(data);
      // A click on the heading or on a period's name is swallowed, so it does not reach the
      // default handling of a cell click.
      if (click && (click->row == 0 || click->column == 0)) return 0;
      return Tkit_ListDefaultEvent(list, event, data);
    }
    case Ev_FocusCellMoved: {
      const long r = Tkit_ListDefaultEvent(list, event, data);
      // Asked after the default handler, so the focus cell and its selection are already the new
      // ones.
      if (Tkit_ListIsSelected(list, Tkit_ListFocusColumn(list), Tkit_ListFocusRow(list))) declare_copy_only(list);
      return r;
    }
    case Ev_FocusGot: {
      const long r = Tkit_ListDefaultEvent(list, event, data);
      declare_copy_only(list);
      return r;
    }
    case Ev_FocusLost: {
      const long r = Tkit_ListDefaultEvent(list, event, data);
      // The copy permission ends with the focus. Otherwise the edit menu would go on offering it
      // for a list that is no longer in use.
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot_of(window));
      update_edit_menu(window);
      return r;
    }
    default: return Tkit_ListDefaultEvent(list, event, data);
  }
}

// ---- the conditions page ------------------------------------------------------------------

void set_schedule_usable(VgmWidget* window, bool schedule) {
  // The start month and the schedule exclude each other: the month can be chosen only for a loan
  // without a schedule, and the repayment fields only for one with a schedule.
  Vgm_Enable(cond(window, Cond::StartCBox), schedule ? 0 : 1);
  // Runs over the child numbers, so FirstRepay to TArea7 must stay consecutive in the layout. A
  // child added between them is switched along with them.
  for (int child = Cond::FirstRepay; child <= Cond::TArea7; ++child) Vgm_Enable(cond(window, child), schedule ? 1 : 0);
}

// Each combo is cleared before it is filled, so the function can run again on a refresh without
// doubling entries. For type and frequency the entry's position is the stored value, which is why
// choose_condition can take it over directly.
void fill_choices(VgmWidget* window, const LoanDataImage& loan) {
  VgmWidget* type = cond(window, Cond::TypeCBox);
  Tkit_ComboClear(type);
  for (int i = 0; i < repaymentTypeCount; ++i)
    Tkit_ComboAddItem(type, text_by_number(text_number::firstRepaymentType + i, 0), i);
  Tkit_ComboSelect(type, repayment_type(loan));
  VgmWidget* frequency = cond(window, Cond::RepayCBox);
  Tkit_ComboClear(frequency);
  for (int i = 0; i < frequencies; ++i)
    Tkit_ComboAddItem(frequency, text_by_number(text_number::firstPaymentFrequency + i, 0), i);
  Tkit_ComboSelect(frequency, loan.repaymentFrequency);
  VgmWidget* month = cond(window, Cond::StartCBox);
  Tkit_ComboClear(month);
  for (int m = 1; m <= 12; ++m) {
    std::string text;
    format_month_end(PackedDate::make(1, m, 2004), text);  // a leap year: February shows 29 days
    Tkit_ComboAddItem(month, text.c_str(), m);
  }
  // Months count from 1 and entries from 0, so June, month 6, is entry 5.
  Tkit_ComboSelect(month, loan_payment_month(loan) - 1);
  set_schedule_usable(window, repayment_type(loan) != typeNoSchedule);
}

void set_field(VgmWidget* field, const std::string& text) { Tkit_EditSetText(field, text.c_str()); }

// A repayment condition changes: enter makes the change and says whether
// it was taken; the dates it corrected are told, and the schedule's rows
// and the condition fields show the loan anew.
template <class Enter>
void change_condition(VgmWidget* window, const LoanWork& work, Enter enter) {
  LoanDateCorrections corrections;
  // Noted before the change, because entering a condition can alter the number of rows, and
  // refresh_loan_rows needs the old number to take the end mark off the former last row.
  const int oldRows = work.listRows;
  // Corrections are told only for a change that was taken. The rows and fields are refreshed in
  // either case, so an entry that was not taken is replaced by the loan's value. The combos are
  // not refilled, as one of them may be the source of this change.
  if (enter(&corrections)) show_loan_date_corrections(window, corrections);
  refresh_loan_rows(window, oldRows);
  fill_loan_conditions(window, false);
}

// A field that shows its value as the page filled it changes nothing; a
// loan without a schedule shows none.
bool shows_own_value(VgmWidget* field, const LoanWork& work, const std::string& shown) {
  // Accepting a line and then leaving the field both lead here. After the first has stored the
  // value and shown it again, the second finds the same text and does not enter it twice. A loan
  // without a schedule counts as unchanged whatever the field holds.
  if (repayment_type(work.loan.image) != typeNoSchedule && Tkit_EditText(field) != shown) return false;
  accept_entry(field);
  return true;
}

// A first repayment or a number of repayments the loan does not take is
// refused with the dates or counts it takes, and stays for correction.
void take_first_repayment(VgmWidget* window) {
  LoanWork* work = loan_work(window);
  VgmWidget* field = cond(window, Cond::FirstRepay);
  if (!work || shows_own_value(field, *work, loan_date_text(work->loan.image.firstRepayDate))) return;
  PackedDate date;
  // A refused date returns before change_condition, which would overwrite the typed text with the
  // loan's own date.
  if (!take_date_entry(field, first_repayment_rule(slot_of(window)), &date)) return;
  change_condition(window, *work, [&](LoanDateCorrections* corrections) {
    if (!enter_first_repayment(*work, date, corrections, slot_of(window))) return false;
    // The start month is read after the entry was taken and shown in its combo, less 1 because the
    // entries count from 0.
    Tkit_ComboSelect(cond(window, Cond::StartCBox), work->loan.image.startMonth - 1);
    return true;
  });
}

void take_repayment_count(VgmWidget* window) {
  LoanWork* work = loan_work(window);
  VgmWidget* field = cond(window, Cond::NumbRepay);
  if (!work || shows_own_value(field, *work, std::to_string(work->loan.image.repaymentCount))) return;
  double count = 0.0;
  // The rule is made from the loan as it stands, so the accepted range can differ from one call to
  // the next. The number arrives as a double and is handed on as a whole count.
  if (!take_entry(field, repayment_count_rule(work->loan), &count)) return;
  change_condition(window, *work, [&](LoanDateCorrections* corrections) {
    return enter_repayment_count(*work, static_cast<int>(count), corrections, slot_of(window));
  });
}

// Serves both the first repayment and the number of repayments. The shared edit handling runs
// first, and the value is taken from the field after it.
long condition_field_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const long result = handle_edit_event(field, event);
  const bool count = field == cond(window, Cond::NumbRepay);
  switch (event) {
    case Ev_FocusGot:
      set_edit_context(count ? FieldKind::integer : FieldKind::text, 0, 0.0, 0, editAll, slot_of(window));
      update_edit_menu(window);
      break;
    case Ev_FocusLost:
    // Accepting a line and leaving the field both take the value, but the edit menu's permissions
    // are withdrawn only when the focus goes.
    case Ev_EditAccepted:
      if (count) take_repayment_count(window);
      else take_first_repayment(window);
      if (event == Ev_FocusLost) {
        set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot_of(window));
        update_edit_menu(window);
      }
      break;
    default: break;
  }
  return result;
}

// Serves the three combos of the page, told apart by widget. The entry number is the type or the
// frequency itself, while the month needs 1 added: entry 0 is January.
void choose_condition(VgmWidget* window, LoanWork& work, VgmWidget* combo, int i) {
  const int slot = slot_of(window);
  change_condition(window, work, [&](LoanDateCorrections* corrections) {
    if (combo == cond(window, Cond::TypeCBox)) {
      choose_repayment_type(work, i, corrections, slot);
      // A change of type can add or remove the schedule, so the fields are opened or closed along
      // with it.
      set_schedule_usable(window, i != typeNoSchedule);
    } else if (combo == cond(window, Cond::RepayCBox)) {
      choose_repayment_frequency(work, i, corrections, slot);
    } else {
      choose_repayment_month(work, i + 1, corrections, slot);
    }
    // A choice from a combo counts as taken, so any dates it corrected are told.
    return true;
  });
}

// ---- currency, source and the cost centre ---------------------------------------------------

void set_currency_choice_state(VgmWidget* window, int currency) {
  // Currency 0 leaves no foreign choice for the fees: the button is disabled and the choice set to
  // local. With another currency the button becomes available, but the current choice is not
  // touched.
  Vgm_Enable(fee_choice(window, Choice::ForeignRBut), currency != 0 ? 1 : 0);
  if (currency == 0) {
    Tkit_ButtonSetChecked(fee_choice(window, Choice::LocalRBut), 1);
    Tkit_ButtonSetChecked(fee_choice(window, Choice::ForeignRBut), 0);
  }
}

void choose_currency(VgmWidget* window, LoanWork& work, VgmWidget*, int i) {
  // Choosing the same currency again returns here, so the fee column is not reset.
  if (i == work.loan.image.header.currency) return;
  work.loan.image.header.currency = static_cast<std::uint8_t>(i);
  // This value holds until take_source_choices works out the fee column again from the fee
  // buttons.
  work.loan.image.feeColumn = static_cast<std::uint8_t>(i);
  set_currency_choice_state(window, i);
}

// The source acts on the item at once: a local loan leaves the economic
// analysis, a foreign one gets back the mark it had.
long source_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* window = Vgm_WindowOf(button);
  InputItem* item = loan_item(window);
  LoanWork* work = loan_work(window);
  if (!item || !work) return result;
  // Local clears both the link and the mark on the item itself, not in the working copy. Foreign
  // brings back the link saved when the window opened, so switching to local and back does not
  // lose it.
  if (button == source(window, Source::LocalRBut)) {
    item->linkedItemRef = 0;
    item->economicLinkable = 0;
  } else {
    item->economicLinkable = 1;
    item->linkedItemRef = work->savedLinkedItemRef;
  }
  rebuild_menus(window);
  return result;
}

// Gives the cost centre button the working copy to act on, so its choice is stored or dropped
// together with the other changes. The result is null when the window has no state.
ItemData* cost_link_work(VgmWidget* window) {
  LoanWork* work = loan_work(window);
  return work ? &work->loan : nullptr;
}

// ---- the store ----------------------------------------------------------------------------

// The source buttons' choices into the working copy (the change test and
// the store read them from the buttons).
void take_source_choices(VgmWidget* window, LoanWork& work) {
  auto& header = work.loan.image.header;
  // The column is 0 for local and 1 for foreign. The fee column below instead holds the currency's
  // own number: with currency 2, foreign fees give 2 and local fees give 0.
  header.currencyColumn = Tkit_ButtonChecked(source(window, Source::LocalRBut)) ? 0 : 1;
  work.loan.image.feeColumn =
      Tkit_ButtonChecked(fee_choice(window, Choice::LocalRBut)) ? 0 : static_cast<std::uint8_t>(header.currency);
}

bool name_changed(VgmWidget* window, const InputItem& item) {
  // A name with another list kind is not the user's own. It is read-only in the window, so it
  // cannot count as changed.
  if (item.listKind != 0) return false;
  return loan_name(window) != item_name(item.nameNumber, item.listKind, interfaceTexts, slot_of(window));
}

// A changed name alone returns 1 but leaves keepResults at 1, while changed loan data sets
// keepResults to 0. An item that holds no loan data yet is compared as a null pointer.
int loan_modified(VgmWidget* window, int, int* keepResults) {
  *keepResults = 0;
  LoanWork* work = loan_work(window);
  InputItem* item = loan_item(window);
  if (!work || !item) return 0;
  // The buttons must be read into the working copy before the comparison, or a new choice of
  // source or fee currency could go unnoticed.
  take_source_choices(window, *work);
  const auto* committed = dynamic_cast<const LoanData*>(item->data.get());
  const bool dataChanged = loan_data_differs(*work, committed, slot_of(window));
  *keepResults = dataChanged ? 0 : 1;
  return dataChanged || name_changed(window, *item) ? 1 : 0;
}

// The name is stored first, and only for a user's own item, then the buttons are read and the
// economic mark is set from the resulting column. The stored flag comes last and keeps
// free_loan_work from putting the old mark back.
void store_loan(VgmWidget* window, int keepResults) {
  LoanWindowState* state = recipe_state<LoanWindowState>(window);
  InputItem* item = loan_item(window);
  if (!state || !item) return;
  const int slot = slot_of(window);
  // The item keeps the number that comes back, which need not be the one it had.
  if (item->listKind == 0) item->nameNumber = store_item_name(item->nameNumber, loan_name(window).c_str(), slot);
  take_source_choices(window, state->work);
  item->economicLinkable = state->work.loan.image.header.currencyColumn == 0 ? 0 : 1;
  item->dataState = store_loan_work(state->work, item->data, slot);
  finish_item_store(slot, keepResults);
  state->stored = true;
}

// A closing without a store gives the item back the economic mark the
// source buttons may have changed.
void free_loan_work(VgmWidget* window) {
  LoanWindowState* state = recipe_state<LoanWindowState>(window);
  InputItem* item = loan_item(window);
  // After a store the item's mark is the one to keep. Without a store both saved values go back,
  // including the mark that merely opening the window may have changed in fill_source.
  if (!state || !item || state->stored) return;
  item->linkedItemRef = state->work.savedLinkedItemRef;
  item->economicLinkable = static_cast<std::int16_t>(state->work.savedEconomicLinkable);
}

// The loan's name: a user's own name may be typed right to left; an
// accepted line changes nothing until the window is stored.
long description_event(VgmWidget* field, int event, void*) {
  VgmWidget* window = Vgm_WindowOf(field);
  const InputItem* item = loan_item(window);
  // Only a press on a user's own name goes to the right-to-left handling. For other names it takes
  // the ordinary edit path below.
  if (event == Ev_Press && item && item->listKind == 0) return handle_rtl_edit_event(field);
  if (event == Ev_EditAccepted) return 0;
  const long result = handle_edit_event(field, event);
  if (event == Ev_FocusGot || event == Ev_FocusLost) {
    const EditPermissions on = event == Ev_FocusGot ? editAll : editNothing;
    set_edit_context(FieldKind::text, 0, 0.0, 0, on, slot_of(window));
    update_edit_menu(window);
  }
  return result;
}

// ---- the recipe's hooks -------------------------------------------------------------------

void set_loan_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, LoanLBox), loan_rows_event);
  Res_SetCallback(Vgm_Child(window, CostBut), cost_link_button_event<WindowKind::loan, cost_link_work>);
  Res_SetCallback(Vgm_Child(window, Description), description_event);
  Res_SetCallback(source(window, Source::CurrCBox), loan_combo_event<choose_currency>);
  Res_SetCallback(source(window, Source::LocalRBut), source_event);
  Res_SetCallback(source(window, Source::ForeignRBut), source_event);
  // The three combos share one handler, and choose_condition finds out which one was used.
  for (int child : {Cond::TypeCBox, Cond::RepayCBox, Cond::StartCBox}) {
    Res_SetCallback(cond(window, child), loan_combo_event<choose_condition>);
  }
  for (int child : {Cond::FirstRepay, Cond::NumbRepay}) Res_SetCallback(cond(window, child), condition_field_event);
  set_loan_list_callbacks(window);
  set_loan_tab_order(window);
}

void fill_source(VgmWidget* window, InputItem& item, const LoanWork& work) {
  const int slot = slot_of(window);
  VgmWidget* currency = source(window, Source::CurrCBox);
  Tkit_ComboClear(currency);
  const ProjectData& data = slots[slot].data;
  // Stops at the smaller of the stored count and the vector's size. Currencies are added in index
  // order, so the entry number that choose_currency receives is the currency's number.
  for (int i = 0; i < data.image.currencyCount && i < static_cast<int>(data.currencies.size()); ++i) {
    Tkit_ComboAddItem(currency, data.currencies[static_cast<std::size_t>(i)].image.name, i);
  }
  Tkit_ComboSelect(currency, work.loan.image.header.currency);
  const bool foreign = work.loan.image.header.currencyColumn != 0;
  Tkit_ButtonSetChecked(source(window, Source::ForeignRBut), foreign ? 1 : 0);
  Tkit_ButtonSetChecked(source(window, Source::LocalRBut), foreign ? 0 : 1);
  // Brings the item's mark into line with the loan's column at opening already. fill_loan
  // therefore has to save the old mark before it calls this function.
  item.economicLinkable = foreign ? 1 : 0;
  const bool foreignFees = work.loan.image.feeColumn != 0;
  Tkit_ButtonSetChecked(fee_choice(window, Choice::ForeignRBut), foreignFees ? 1 : 0);
  Tkit_ButtonSetChecked(fee_choice(window, Choice::LocalRBut), foreignFees ? 0 : 1);
  // Comes after the fee buttons were set, because for currency 0 it overrides them with local.
  set_currency_choice_state(window, work.loan.image.header.currency);
}

// The order matters: the working copy is made first, then the item's mark is saved, the dates are
// recomputed, and only then are the fields and lists filled, so that they show the corrected loan.
// The notices come at the end, over a window that is already complete.
void fill_loan(VgmWidget* window, const WindowRequest& request) {
  LoanWindowState* state = recipe_state<LoanWindowState>(window);
  auto* item = request.object_as<InputItem>();
  if (!state || !item) return;
  const int slot = slot_of(window);
  LoanWork& work = state->work;
  const auto* committed = dynamic_cast<const LoanData*>(item->data.get());
  const int second = item->level >= 2 && item->key[0] == 3 ? 1 : 0;
  init_loan_work(work, committed, second, double_to_hundredths(settings.defaultCapitalisedShare), slot);
  // Saved before fill_source changes the mark. source_event restores the link from here, and
  // free_loan_work restores both values.
  work.savedLinkedItemRef = item->linkedItemRef;
  work.savedEconomicLinkable = item->economicLinkable;
  // The item points into the window's state and does not own the working copy, so the pointer is
  // good only as long as the window's state.
  item->workCopy = &work;
  VgmWidget* description = Vgm_Child(window, Description);
  set_field(description, item_name(item->nameNumber, item->listKind, interfaceTexts, slot));
  if (item->listKind != 0)
    Tkit_EditSetOptions(description, TkitEdit_ReadOnlyLine);
  else make_edit_rtl(description);
  fill_source(window, *item, work);
  const LoanDateCorrections corrections = recompute_loan_dates(work, slot);
  fill_loan_conditions(window, true);
  // Both dates are noted after the recomputation, so they hold the corrected values and not those
  // the item was stored with.
  work.openRepayStart = work.loan.image.repayStartDate;
  work.baselineCapitaliseUntil = work.loan.image.capitaliseUntil;
  fill_loan_lists(window);
  Tkit_NotebookSetPage(Vgm_Child(window, NBook), Pages::CondTemplate);
  // No list has -1 rows, so the row count and the end mark are set in any case. Being below 1, the
  // value also keeps the function from clearing an earlier mark.
  refresh_loan_rows(window, -1);
  show_loan_date_corrections(window, corrections);
}

void set_loan_texts(VgmWidget* window) {
  const int slot = slot_of(window);
  VgmWidget* notebook = Vgm_Child(window, NBook);
  // The page titles are consecutive texts: pages 0 to 3 take 671 to 674.
  for (int page = 0; page < 4; ++page) Tkit_NotebookSetPageTitle(notebook, page, text_by_number(671 + page, 0));
  const std::pair<int, int> condTexts[] = {{Cond::TArea1, 501}, {Cond::TArea2, 675}, {Cond::TArea3, 676},
                                           {Cond::TArea6, 457}};
  for (auto [child, text] : condTexts) set_static_text(cond(window, child), text, interfaceTexts);
  const std::pair<int, int> condLabels[] = {{Cond::FirstRepay, 679}, {Cond::NumbRepay, 680}, {Cond::Repaystart, 677},
                                            {Cond::LengthYRepay, 681}, {Cond::LengthMRepay, 682},
                                            {Cond::LastRepay, 683}};
  for (auto [child, text] : condLabels) set_field_label(cond(window, child), text, interfaceTexts);
  std::string hint;
  format_date_hint(hint, 1, interfaceTexts);
  // The same date hint stands beside three fields, so it is built once.
  for (int child : {Cond::TArea4, Cond::TArea5, Cond::TArea7}) Tkit_StaticSetText(cond(window, child), hint.c_str());
  show_cost_link_button(Vgm_Child(window, CostBut), slot);
  set_panel_title(loan_page_child(window, Pages::FeeTemplate, Fees::CurrPanel), 694, interfaceTexts);
  set_widget_text(fee_choice(window, Choice::LocalRBut), text_number::local, 0);
  set_widget_text(fee_choice(window, Choice::ForeignRBut), text_number::foreign, 0);
  set_loan_list_texts(window);
}

// Returning true means the event is finished and result is filled in. For every other event result
// is left alone and false passes the event on.
bool loan_window_event(VgmWidget* window, int event, void*, long* result) {
  if (event == Ev_Refresh) {
    // Fills the combos again too, since their month and choice texts are built when the page is
    // filled and would otherwise stay as they were.
    fill_loan_conditions(window, true);
    show_capitalisation_dates(window, true);
    *result = Vgm_DefaultHandler(window, event, nullptr);
    return true;
  }
  return false;
}

constexpr ChildText texts[] = {
    {Description, 146},
    {SourcePanel, 761},
    {Source::CurrStatic, 105, SourcePanel},
    {Source::LocalRBut, 110, SourcePanel},
    {Source::ForeignRBut, 111, SourcePanel},
    {LoanLabel, 618},
    {Total, 672},
};

const WindowRecipe recipe = editing_recipe<LoanWindowState>({.module = "win_loan",
                                                             .kind = WindowKind::loan,
                                                             .title = 670,
                                                             .texts = texts,
                                                             .focus = {SourcePanel},
                                                             .freeWorkCopy = free_loan_work,
                                                             .setTexts = set_loan_texts,
                                                             .ownEvent = loan_window_event},
                                                            {loan_modified, store_loan, set_loan_callbacks, fill_loan});

// ---- the clipboard ------------------------------------------------------------------------

// The list the clipboard acts on: the focused dated list, else the
// per-period list.
VgmWidget* clipboard_list(VgmWidget* window, DatedList* list, bool* dated) {
  // The list output is written only when a dated list has the focus, so callers must look at dated
  // before they use it.
  VgmWidget* focused = focused_widget(window);
  for (DatedList l : {DatedList::drawings, DatedList::rates}) {
    if (focused == dated_list_box(window, l)) {
      *list = l;
      *dated = true;
      return focused;
    }
  }
  *dated = false;
  return Vgm_Child(window, LoanLBox);
}

std::string clipboard_cell(VgmWidget* window, VgmWidget*, DatedList list, bool dated, int column, int row) {
  return dated ? dated_cell_text(window, list, column, row, true) : loan_row_text(window, column, row, true);
}

// The cells of the list the clipboard works on, as it takes them.
ListCellText clipboard_cells(VgmWidget* window, VgmWidget** box) {
  DatedList list = DatedList::drawings;
  bool dated = false;
  *box = clipboard_list(window, &list, &dated);
  // The clipboard asks for row before column, while the cell functions take column before row, so
  // the two are swapped here. The list is captured by value: the returned function stays with the
  // list found now, even if the focus moves later.
  return [window, box = *box, list, dated](int row, int column) {
    return clipboard_cell(window, box, list, dated, column, row);
  };
}

long measure_selection(VgmWidget* window) {
  VgmWidget* box = nullptr;
  const ListCellText cells = clipboard_cells(window, &box);
  return measure_list_selection(box, slot_of(window), cells, 1);
}

// The buffer is made an empty string first, so a mode other than copying gets no text and the list
// stays as it is.
void copy_selection(VgmWidget* window, char* buffer, int mode) {
  if (!buffer) return;
  buffer[0] = '\0';
  if (mode != clipboardCopy) return;
  // The room is measured again here, as the caller passes only the buffer and no length.
  const long room = measure_selection(window);
  VgmWidget* box = nullptr;
  copy_noted_selection(buffer, room, slot_of(window), clipboard_cells(window, &box));
}

}  // namespace

// Null when the window has no loan state. The callers test for this, so their events do nothing in
// such a window.
LoanWork* loan_work(const VgmWidget* window) {
  LoanWindowState* state = recipe_state<LoanWindowState>(window);
  return state ? &state->work : nullptr;
}
// The object is cast without a check, so this may be used only on a window whose context holds an
// InputItem. Without a context it returns null.
InputItem* loan_item(const VgmWidget* window) {
  const WindowContext* ctx = context_of_widget(window);
  return ctx ? static_cast<InputItem*>(ctx->object) : nullptr;
}
// A page's children are reached through the notebook and then the page, so page must be one of the
// notebook's own child numbers.
VgmWidget* loan_page_child(VgmWidget* window, int page, int child) {
  return Vgm_Child(Vgm_Child(Vgm_Child(window, NBook), page), child);
}
VgmWidget* loan_page_panel_child(VgmWidget* window, int page, int panel, int child) {
  return Vgm_Child(loan_page_child(window, page, panel), child);
}

std::string loan_date_text(PackedDate date) {
  std::string text;
  format_date(date, text);
  return text;
}
std::string loan_number_text(double value, int decimals) {
  char number[400];
  std::snprintf(number, sizeof number, "%.*f", decimals, value);
  std::string text = number;
  format_number_text(text, 0);
  return text;
}

// The combo's own handling runs first, so the selection read afterwards is the new one. The
// callback gets the entry's position, and it is not called when nothing is selected or there is no
// working copy.
long handle_loan_combo_event(VgmWidget* combo, int event,
                             void (*chosen)(VgmWidget* window, LoanWork& work, VgmWidget* combo, int entry)) {
  const long result = handle_combo_event(combo, event);
  if (event != Ev_ComboChosen) return result;
  VgmWidget* window = Vgm_WindowOf(combo);
  LoanWork* work = loan_work(window);
  const int i = Tkit_ComboSelected(combo);
  if (work && i >= 0) chosen(window, *work, combo, i);
  return result;
}

// With fillChoices the combos are built anew, as at opening and on a refresh. After a changed
// condition only the fields are written.
void fill_loan_conditions(VgmWidget* window, bool fillChoices) {
  LoanWork* work = loan_work(window);
  if (!work) return;
  const LoanDataImage& loan = work->loan.image;
  if (fillChoices) fill_choices(window, loan);
  // A loan without a schedule shows empty fields, although the loan may still hold dates and
  // counts. shows_own_value fits this by never taking an entry from such a loan.
  const bool none = repayment_type(loan) == typeNoSchedule;
  set_field(cond(window, Cond::Repaystart), none ? std::string() : loan_date_text(loan.repayStartDate));
  set_field(cond(window, Cond::FirstRepay), none ? std::string() : loan_date_text(loan.firstRepayDate));
  set_field(cond(window, Cond::NumbRepay), none ? std::string() : std::to_string(loan.repaymentCount));
  set_field(cond(window, Cond::LengthYRepay), none ? std::string() : std::to_string(loan.lengthYears));
  set_field(cond(window, Cond::LengthMRepay), none ? std::string() : std::to_string(loan.lengthMonths));
  set_field(cond(window, Cond::LastRepay), none ? std::string() : loan_date_text(loan.lastRepayDate));
}

// A month that followed a date is shown without a message, while moved dates and moved rates each
// have their own, so two boxes can follow each other. The name comes from the field and can be one
// that is not stored yet.
void show_loan_date_corrections(VgmWidget* window, const LoanDateCorrections& corrections) {
  const std::string name = loan_name(window);
  if (corrections.monthFollowed) {
    LoanWork* work = loan_work(window);
    if (work) Tkit_ComboSelect(cond(window, Cond::StartCBox), work->loan.image.startMonth - 1);
  }
  if (corrections.datesMoved) show_notice_box(messageLoanDatesCorrected, name.c_str());
  if (corrections.ratesMoved) show_notice_box(messageRateDatesMoved, name.c_str());
  if (corrections.datesMoved || corrections.ratesMoved) show_capitalisation_dates(window, false);
  // Only moved rates change what the dated lists show, so the lists are left alone otherwise.
  if (corrections.ratesMoved) fill_loan_lists(window);
}

// The caller passes the row count from before its change. Going from 12 rows to 10 takes the end
// mark off row 12 while that row still exists, shortens the list and marks row 10. With an equal
// count the rows are just redrawn.
void refresh_loan_rows(VgmWidget* window, int oldRows) {
  LoanWork* work = loan_work(window);
  if (!work) return;
  VgmWidget* list = Vgm_Child(window, LoanLBox);
  if (oldRows != work->listRows) {
    if (oldRows > 0) Tkit_ListMarkEndCell(list, 1, oldRows, 0);
    Tkit_ListSetRowCount(list, work->listRows);
    if (work->listRows > 0) Tkit_ListMarkEndCell(list, 1, work->listRows, 1);
  }
  Tkit_ListRedraw(list);
  update_loan_total(window);
  show_capitalisation_dates(window, false);
}

// To be called after a change of the drawings: it redraws the list and writes the sum from the
// same working copy, so the two agree.
void update_loan_total(VgmWidget* window) {
  LoanWork* work = loan_work(window);
  if (!work) return;
  Tkit_ListRedraw(Vgm_Child(window, LoanLBox));
  set_field(Vgm_Child(window, Total), loan_number_text(loan_rows_total(*work), 2) + " ");
}

// Returns -1 when nothing is selected or the selection begins in the heading, so a result of 1 or
// more is a row below the heading. Of several selected rows it gives the first.
int selected_loan_row(VgmWidget* window) {
  VgmWidget* list = Vgm_Child(window, LoanLBox);
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(list, &c0, &c1, &r0, &r1) || r0 < 1) return -1;
  return r0;
}

extern const WindowModule loanWindow = {.recipe = &recipe,
                                        .measureSelection = measure_selection,
                                        .copySelection = copy_selection,
                                        .printForm = make_win_loan_print_page};
