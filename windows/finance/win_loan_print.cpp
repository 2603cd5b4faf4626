// The printed form of a loan ("WinPrint" of "win_loan"): its place in the
// input tree, currency and source, cost centre or allocation key, the
// conditions, both dated lists, the capitalisation, the fees and both
// depreciation groups, in the report language. A line with nothing to show
// is emptied and the lines below move up.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_loan.h"
#include "model/data_blocks/loan_data.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/form_page.h"
#include "windows/common/form_texts.h"
#include "windows/common/number_field.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/win_loan.h"

namespace {

using namespace layout::win_loan::WinPrint;
using Form = PrintPanelChildren;

// The last day of a month in year 1 of the calendar (no leap year).
int days_in_month_of_year_one(int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month 2 reads days[1], which is 28; a month outside 1 to 12 gives 31 instead of reading past
  // the table.
  return month >= 1 && month <= 12 ? days[month - 1] : 31;
}

// What both printed lists read: the committed block.
struct LoanPrintRecord {
  // The record only points to the loan and does not own it, so the loan must outlive the printed
  // page.
  const LoanData* loan = nullptr;
  int slot = 0;
};

std::string date_text(PackedDate d) {
  std::string text;
  format_date(d, text);
  return text;
}
std::string month_year(PackedDate d) {
  std::string text;
  format_month_year(d, text);
  return text;
}

// Fills one cell of either printed list. The text is emptied first, so each early return leaves a
// blank cell.
void dated_cell(VgmWidget* list, int row, int column, std::string* text, bool drawings) {
  text->clear();
  const auto* record = static_cast<const LoanPrintRecord*>(Vgm_UserData(list));
  if (!record || !record->loan) return;
  // In a right-to-left report the two columns change places: 3 - 1 is 2 and 3 - 2 is 1. The code
  // below can then go on treating column 1 as the date.
  if (reportRtl) column = 3 - column;
  if (row == 0) {
    if (column == 1) *text = form_text(684);
    if (column == 2) *text = form_text(drawings ? 686 : 585);
    return;
  }
  const auto& entries = drawings ? record->loan->drawings : record->loan->rateChanges;
  if (row > static_cast<int>(entries.size())) return;
  const DatedAmount& e = entries[static_cast<std::size_t>(row - 1)];
  if (column == 1) *text = date_text(e.date);
  if (column == 2) *text = form_number(e.amount, 2);
}
void loan_disbursement_cell(VgmWidget* list, int row, int column, std::string* text) {
  dated_cell(list, row, column, text, true);
}
void loan_rate_cell(VgmWidget* list, int row, int column, std::string* text) {
  dated_cell(list, row, column, text, false);
}

// Sets label and value together; two empty texts are how a line is blanked before the lines below
// move up.
void set_value(VgmWidget* panel, int child, const std::string& labelText, const std::string& value) {
  VgmWidget* field = Vgm_Child(panel, child);
  set_field_label_direct(field, labelText.c_str());
  Tkit_EditSetText(field, value.c_str());
}
void heading(VgmWidget* panel, int child, int n, bool upper) {
  std::string text = form_label(n);
  if (upper) upper_case_text(text, reportLanguage);
  Tkit_StaticSetText(Vgm_Child(panel, child), text.c_str());
}
// The heading names what is depreciated, as the loan editor's pages do.
void fill_depreciation(VgmWidget* panel, int first, int title, const DepreciationParams& d) {
  // The five widgets are addressed by consecutive ids from first: title, method, start, rate and
  // life. The layout must keep them in that order for both the interest and the fee group.
  heading(panel, first, title, false);
  set_value(panel, first + 1, form_label(501),
            text_by_number(text_number::depreciation_method_text(d.method), reportLanguage));
  set_value(panel, first + 2, form_label(584), month_year(d.start));
  const std::string unit = text_by_number(579, reportLanguage);
  const std::string rate = format_percent(d.rate, 2, 0, 0, nullptr);
  // The years-digits method has no rate of its own to print. Otherwise the unit follows the
  // number, or precedes it in a right-to-left report.
  set_value(panel, first + 3, form_label(585),
            d.method == methodYearsDigits ? std::string(noValueText)
            : reportRtl                   ? unit + " " + rate
                                          : rate + " " + unit);
  const std::string years = text_by_number(456, reportLanguage);
  const std::string life = form_number(d.life, 2);
  set_value(panel, first + 4, form_label(455), reportRtl ? years + " " + life : life + " " + years);
}

void fill_loan_print_page(VgmWidget* panel, const InputItem* item, int slot) {
  // The cast is unchecked; make_win_loan_print_page has already tested that the item holds a
  // LoanData and that the slot is in range.
  const auto& loan = *static_cast<const LoanData*>(item->data.get());
  const LoanDataImage& r = loan.image;
  const ProjectData& data = slots[slot].data;
  Tkit_StaticSetText(Vgm_Child(panel, Form::RootStatic),
                     form_item_name(data.itemRoot(r.secondKind == 1 ? rootLoansB : rootLoansA), slot).c_str());
  set_value(panel, Form::NameTEd, form_label(146), form_item_name(item, slot));
  // Counts the ancestor lines left unused, starting from all three. For an item on level 5 whose
  // parents rise one level at a time, two are printed, n ends at 1, and the rest of the form moves
  // up one line.
  int n = 3;
  const InputItem* x = item;
  int printed = 0;
  for (int child = Form::Ancestor1; child <= Form::Ancestor3; ++child) Tkit_StaticSetText(Vgm_Child(panel, child), "");
  // The nearest parent is printed first. The climb ends at level 3, after three lines, or where
  // there is no parent.
  while (x->level > 3 && printed < 3 && x->parent) {
    x = x->parent;
    --n;
    Tkit_StaticSetText(Vgm_Child(panel, Form::Ancestor1 + printed), form_item_name(x, slot).c_str());
    ++printed;
  }
  move_form_lines_up(panel, Form::CurrencyTEd, Form::FLifeTEd, n);
  const int currency = r.header.currency;
  // An index past the end of the currency table prints an empty name.
  const char* currencyName =
      currency < static_cast<int>(data.currencies.size()) ? data.currencies[static_cast<std::size_t>(currency)].image.name : "";
  set_value(panel, Form::CurrencyTEd, form_label(105), currencyName);
  set_value(panel, Form::SourceTEd, form_label(761), form_text(r.header.currencyColumn ? text_number::foreign : text_number::local));
  // Counts the emptied lines among cost centre and allocation key. The allocation line moves up if
  // the cost centre is missing, and everything from the conditions on moves up by 0, 1 or 2, on
  // top of the shift by n.
  int extra = 0;
  if (data.image.costCentresEnabled && loan.costCentreItem) {
    set_value(panel, Form::CostCentreTEd, form_label(762), form_item_name(loan.costCentreItem, slot));
  } else {
    set_value(panel, Form::CostCentreTEd, "", "");
    ++extra;
  }
  move_form_lines_up(panel, Form::AllocationTEd, Form::AllocationTEd, extra);
  if (data.image.allocationKeysEnabled) {
    set_value(panel, Form::AllocationTEd, form_label(772),
              allocation_key_name(r.header.allocationKeyNumber, reportLanguage, slot));
  } else {
    set_value(panel, Form::AllocationTEd, "", "");
    ++extra;
  }
  move_form_lines_up(panel, Form::ConditionsStatic, Form::FLifeTEd, extra);

  heading(panel, Form::ConditionsStatic, 671, true);
  set_value(panel, Form::TypeTEd, form_label(501),
            text_by_number(text_number::firstRepaymentType + repayment_type(r), reportLanguage));
  // The frequency is an offset into consecutive texts: 2 picks text 466.
  set_value(panel, Form::FrequencyTEd, form_label(675), text_by_number(464 + r.repaymentFrequency, reportLanguage));
  // A start month outside 1 to 12 is printed as December, giving "31.12.".
  const int month = r.startMonth >= 1 && r.startMonth <= 12 ? r.startMonth : 12;
  // Year 1 is no leap year here: February ends on the 28th.
  set_value(panel, Form::MonthTEd, form_label(676),
            std::to_string(days_in_month_of_year_one(month)) + "." + std::to_string(month) + ".");
  // A loan without a schedule prints the no-value text for first date, count and duration alike.
  const bool schedule = repayment_type(r) != typeNoSchedule;
  set_value(panel, Form::FirstTEd, form_label(679), schedule ? date_text(r.firstRepayDate) : noValueText);
  set_value(panel, Form::CountTEd, form_label(680), schedule ? std::to_string(r.repaymentCount) : noValueText);
  std::string duration;
  if (!schedule) {
    duration = noValueText;
  } else if (reportRtl) {
    // The whole order is mirrored, not just each pair: 5 years and 6 months become the month word,
    // 6, the year word, 5.
    duration = form_text(457) + " " + std::to_string(r.lengthMonths) + " " + form_text(682) + " " +
               std::to_string(r.lengthYears);
  } else {
    duration = std::to_string(r.lengthYears) + " " + form_text(682) + " " + std::to_string(r.lengthMonths) + " " +
               form_text(457);
  }
  set_value(panel, Form::DurationTEd, form_label(681), duration);

  double disbursed = 0.0;
  // Only positive amounts are added: 100, -30 and 50 give 150.
  for (const DatedAmount& d : loan.drawings) {
    if (d.amount > 0.0) disbursed += d.amount;
  }
  std::string disbursedLabel = form_label(672);
  upper_case_text(disbursedLabel, reportLanguage);
  set_value(panel, Form::DisbursedTEd, disbursedLabel, form_number(disbursed, 2));

  heading(panel, Form::InterestStatic, 673, true);
  // The share is stored in hundredths of a percent, so 2550 prints as 25.50.
  set_value(panel, Form::ShareTEd, form_label(1130), form_number(r.capitalisedShare / 100.0, 2));
  set_value(panel, Form::UntilTEd, form_label(689),
            r.capitalisedShare != 0 ? month_year(r.capitaliseUntil) : noValueText);
  fill_depreciation(panel, Form::IDeprStatic, text_number::interestDepreciation, r.interestDepreciation);

  heading(panel, Form::FeesStatic, 674, true);
  const std::pair<int, double> fees[] = {{Form::CommissionTEd, double{r.commissionPercent}},
                                         {Form::AgencyTEd, double{r.agencyPercent}},
                                         {Form::GuaranteeTEd, double{r.guaranteePercent}},
                                         {Form::OtherTEd, double{r.otherFeePercent}}};
  // The labels are texts 690 to 693, counted up along with the array, so the fees must stay in
  // this order.
  int text = 690;
  for (auto [child, value] : fees) set_value(panel, child, form_label(text++), format_percent(value, 3, 0, 0, nullptr));
  set_value(panel, Form::FeeSourceTEd, form_label(694), form_text(r.feeColumn != 0 ? text_number::foreign : text_number::local));
  fill_depreciation(panel, Form::FDeprStatic, text_number::feeDepreciation, r.feeDepreciation);
}

}  // namespace

// Returns 1 with the page filled in, or 0 when the request or the window fails; the page is left
// untouched in that case.
int make_win_loan_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  // The cast also fails for an item without data, so a null pointer is refused together with data
  // of another type.
  if (!item || slot < 0 || slot >= slotCount || !dynamic_cast<const LoanData*>(item->data.get())) return 0;
  VgmWidget* window = Vgm_LoadWindow("win_loan", "WinPrint");
  if (!window) return 0;
  VgmWidget* panel = Vgm_Child(window, PrintPanel);
  Res_SetCallback(panel, print_window_event);
  const auto* loan = static_cast<const LoanData*>(item->data.get());
  VgmWidget* drawings = Vgm_Child(panel, Form::DisbLBox);
  VgmWidget* rates = Vgm_Child(panel, Form::RateLBox);
  Res_SetCallback(drawings, printed_grid_event<loan_disbursement_cell>);
  Res_SetCallback(rates, printed_grid_event<loan_rate_cell>);
  Tkit_ListSetRowCount(drawings, static_cast<int>(loan->drawings.size()));
  Tkit_ListSetRowCount(rates, static_cast<int>(loan->rateChanges.size()));
  Vgm_ShowWindow(window);
  auto record = std::make_unique<LoanPrintRecord>();
  record->loan = loan;
  record->slot = slot;
  // The rates list gets the plain pointer before the record is moved away on the next line, after
  // which record is empty. Both lists read the same record, which is kept with the page.
  Vgm_SetUserData(rates, record.get());
  keep_page_record(page, drawings, std::move(record));
  // The cell functions read the record, so the grids are sized only after it has been attached.
  size_print_grid(drawings, loan_disbursement_cell);
  size_print_grid(rates, loan_rate_cell);
  fill_loan_print_page(panel, item, slot);
  page->document = panel;
  page->ownWindow = window;
  // The title is read from the form's root line, so the page has to be filled before this.
  page->title = Tkit_StaticText(Vgm_Child(panel, Form::RootStatic));
  return 1;
}
