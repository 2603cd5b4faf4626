// The printed form of the planning horizon ("WinPrint" of "win_phor"): the
// committed settings and the period table, in the report language.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_phor.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/horizon/period_print_rows.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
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
#include "windows/common/form_page_fit.h"
#include "windows/common/printed_form.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_phor.h"

namespace {

using namespace layout::win_phor::WinPrint;
using Form = PrintPanelChildren;


// What the period grid prints: its rows and the slot they come from.
struct PeriodGridRecord {
  // An index into slots, which period_cell uses without a range test; make_win_phor_print_page
  // checks it before the record is made.
  int slot = 0;
  std::vector<PeriodPrintRow> rows;
};

// Gives the text of one cell, both to the grid's event handler and to size_print_grid, so the
// widths measured belong to the texts printed. A grid that has no record yet gets empty text.
void period_cell(VgmWidget* grid, int row, int column, std::string* text) {
  const auto* record = static_cast<const PeriodGridRecord*>(Vgm_UserData(grid));
  *text = record ? period_print_cell_text(slots[record->slot].data, record->rows, column, row) : std::string();
}

// A count with its unit, in the report's reading order.
std::string count_with_unit(int n, int unitText) {
  // With n 3 and a unit text of "months" the result is "3 months", or "months 3" when reportRtl is
  // set.
  const std::string unit = text_by_number(unitText, reportLanguage);
  const std::string count = std::to_string(n);
  return reportRtl ? unit + " " + count : count + " " + unit;
}

void fill_page(VgmWidget* panel, const InputItem* item, int slot) {
  const HorizonHeader& h = slots[slot].data.image.horizon;
  const std::string name = form_item_name(item, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::NameStatic), name.c_str());
  // Only the month number is printed here, not a date: a horizon that starts in April shows 4.
  set_form_field(panel, Form::ClosingTEd, 451, std::to_string(h.horizonStart.month));
  Tkit_StaticSetText(Vgm_Child(panel, Form::ConstructionStatic), text_by_number(452, reportLanguage));
  set_form_field(panel, Form::CStartTEd, 453, format_month_year_text(h.constructionStart));
  set_form_field(panel, Form::CYearsTEd, 455, count_with_unit(h.constructionYears, 456));
  set_form_field(panel, Form::CMonthsTEd, 0, count_with_unit(h.constructionMonths, 457));
  set_form_field(panel, Form::CEndTEd, 458, format_month_year_text(h.constructionEnd));
  Tkit_StaticSetText(Vgm_Child(panel, Form::ProductionStatic), text_by_number(459, reportLanguage));
  set_form_field(panel, Form::PStartTEd, 453, format_month_year_text(h.productionStart));
  // The mask keeps the low byte alone, so the number printed lies between 0 and 255; a value of
  // 0x105 would print as 5.
  set_form_field(panel, Form::PYearsTEd, 455, count_with_unit(h.productionYears & 0xff, 456));
  set_form_field(panel, Form::PDetailTEd, 461, count_with_unit(h.productionMonths, 457));
  set_form_field(panel, Form::PEndTEd, 458, format_month_year_text(h.horizonEnd));
  // One is added to the index, so index 0 passes 1 and index 2 passes 3. The count runs from the
  // start of production, not of construction.
  const PackedDate referenceEnd = add_months_to_date(h.productionStart, h.referenceYearIndex + 1, 0, 1, 1, slot);
  set_form_field(panel, Form::ReferenceTEd, 462, format_month_year_text(referenceEnd));
  Tkit_StaticSetText(Vgm_Child(panel, Form::PeriodsStatic), text_by_number(463, reportLanguage));
}

}  // namespace

int make_win_phor_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  // The slot range is tested before slots is indexed, so the order of these conditions matters. A
  // construction start with month 0 counts as no horizon, and the result 0 means that no page was
  // made.
  if (!item || slot < 0 || slot >= slotCount || slots[slot].data.image.horizon.constructionStart.month == 0) return 0;
  const PrintedForm form = load_printed_form("win_phor", "WinPrint", PrintPanel);
  if (!form.window) return 0;
  VgmWidget* panel = form.panel;
  VgmWidget* grid = Vgm_Child(panel, Form::PeriodsLBox);
  Res_SetCallback(grid, printed_grid_event<period_cell>);
  auto record = std::make_unique<PeriodGridRecord>();
  record->slot = slot;
  // The rows are taken once from the committed horizon. The grid's row count and its print font
  // are set from this same list, so they must follow it.
  record->rows = period_print_rows(slots[slot].data.image.horizon);
  Tkit_ListSetRowCount(grid, static_cast<int>(record->rows.size()));
  Tkit_ListSetColumnCount(grid, periodPrintColumns);
  set_print_font(grid, periodPrintColumns, static_cast<int>(record->rows.size()));
  Vgm_ShowWindow(form.window);
  // The record moves to the page here and is empty in this function afterwards, so its row count
  // had to be read above. It has to precede size_print_grid, whose period_cell calls look for the
  // record on the grid and would otherwise measure empty texts.
  keep_page_record(page, grid, std::move(record));
  size_print_grid(grid, period_cell);
  fill_page(panel, item, slot);
  // The fit comes after the grid is sized and the fields are filled, since it goes by the content.
  fit_form_page_to_content(panel);
  // The page is handed over with the text of NameStatic, which fill_page has set by now.
  return hand_printed_form(page, form, Tkit_StaticText(Vgm_Child(panel, Form::NameStatic)));
}
