// The printed form of an investment item ("WinPrint" of "win_inv"): the
// item's settings, its quantities, prices and amounts per period up to the
// last period with an amount, and the disposal details of each period with
// an investment; in the report language. Header lines without content
// close up, 20 units each.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_inv.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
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
#include "windows/common/form_texts.h"
#include "windows/common/number_field.h"
#include "windows/common/printed_form.h"
#include "windows/invest/cost_line_print.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/investment_rules.h"

namespace {

using namespace layout::win_inv::WinPrint;
using Form = PrintPanelChildren;

// Builds the printed page of one investment item from its data block. make_win_inv_print_page
// checks the request, loads the form, works out which rows have something to show and puts a copy
// of the block into a PrintGridRecord that both grids share. value_cell and disposal_cell each
// produce the text of a single cell and find the record through the grid's user data, so it has to
// be attached before the grids are sized. fill_page writes the lines outside the grids, and the
// finished form is handed over last.
constexpr double notSet = -1.0;
// Counts the period column too: column 1 is the period, 2 to 4 are quantity, unit price and
// amount.
constexpr int valueColumns = 4;
constexpr int disposalColumns = 5;

// What both grids print from: the committed block and the slot.
struct PrintGridRecord {
  // A copy, so the cells do not depend on the item's own block once the page is made. Period dates
  // and currency codes are still read from the slot for each cell.
  InvestmentData block;
  // 0 or 1, subtracted from a row number to get its entry. With 1, row 1 shows entry 0; with 0,
  // row 1 shows entry 1 and entry 0 is not listed.
  int leadingRow = 0;
  int slot = 0;
  std::vector<int> disposalEntries;  // the entries with an amount, in order
};

std::string month_year(PackedDate date) {
  std::string t;
  format_month_year(date, t);
  return t;
}
// Gives an empty text for a period outside the project's list instead of reading past the vector.
std::string period_start(const PrintGridRecord& r, int period) {
  const ProjectData& data = slots[r.slot].data;
  if (period < 0 || period >= static_cast<int>(data.periods.size())) return {};
  return month_year(data.periods[static_cast<std::size_t>(period)].start);
}

void value_cell(VgmWidget* grid, int row, int column, std::string* out) {
  const auto* r = static_cast<const PrintGridRecord*>(Vgm_UserData(grid));
  out->clear();
  if (!r) return;
  // Mirroring first lets the rest of the function work with one column order: right to left, drawn
  // column 1 becomes 4 and shows the amount, drawn column 4 becomes 1 and shows the period.
  if (reportRtl) column = valueColumns + 1 - column;
  if (row == 0) {
    if (column >= 2 && column <= valueColumns) *out = form_text(587 + column - 2);
    return;
  }
  const int e = row - r->leadingRow;
  if (column == 1) {
    *out = r->leadingRow && row == 1 ? form_text(590) : period_start(*r, e);
    return;
  }
  // The block can have fewer entries than there are rows: an empty block still prints one row, and
  // its three numbers are zero.
  if (e < 0 || e >= static_cast<int>(r->block.entries.size())) {
    *out = form_number(0.0);
    return;
  }
  const InvestmentEntry& x = r->block.entries[static_cast<std::size_t>(e)];
  const double values[] = {x.quantity, x.unitPrice, x.amount};
  if (column >= 2 && column <= valueColumns) *out = form_number(values[column - 2]);
}

// Row n shows entry disposalEntries[n - 1], so the rows do not run parallel to the value grid: if
// only entries 1 and 4 have amounts, row 2 is entry 4.
void disposal_cell(VgmWidget* grid, int row, int column, std::string* out) {
  const auto* r = static_cast<const PrintGridRecord*>(Vgm_UserData(grid));
  out->clear();
  if (!r) return;
  if (reportRtl) column = disposalColumns + 1 - column;
  // Indexed by column number; the first two places are fillers, as columns 0 and 1 have no
  // heading.
  static const int heads[] = {0, 0, 595, 599, 105, 600};
  if (row == 0) {
    if (column >= 2 && column <= disposalColumns) *out = form_text(heads[column]);
    return;
  }
  if (row > static_cast<int>(r->disposalEntries.size())) return;
  const int b = r->disposalEntries[static_cast<std::size_t>(row - 1)];
  const InvestmentEntry& x = r->block.entries[static_cast<std::size_t>(b)];
  const ProjectData& data = slots[r->slot].data;
  switch (column) {
    case 1: *out = b == 0 ? form_text(590) : period_start(*r, b); break;
    case 2:
      // One past the last planning period stands for no disposal month: with 10 periods, 11 prints
      // one of two texts, while 4 prints the end month of period 4. Tested first so that it is not
      // taken as an index.
      if (x.disposalPeriod == data.periodCount() + 1) {
        *out = form_text(x.retireWhenDepreciated == 1 ? 119 : 118);
      } else if (x.disposalPeriod >= 0 && x.disposalPeriod < static_cast<int>(data.periods.size())) {
        *out = month_year(data.periods[static_cast<std::size_t>(x.disposalPeriod)].end);
      }
      break;
    case 3: *out = form_text(x.residualForeign != 0 ? 111 : 110); break;
    case 4:
      // A currency number beyond the project's list leaves the cell empty.
      if (x.residualCurrency < data.currencies.size()) *out = data.currencies[x.residualCurrency].image.code;
      break;
    // The marker -1 is compared exactly and prints a text; a residual value of 0 is a real value
    // and prints as a number.
    default: *out = x.residualValue == notSet ? form_text(598) : form_number(x.residualValue); break;
  }
}

void set_value(VgmWidget* panel, int child, const std::string& labelText, const std::string& value) {
  set_form_value(Vgm_Child(panel, child), labelText, value);
}

void fill_page(VgmWidget* panel, const InputItem* item, const InvestmentData& block, int slot) {
  const ProjectData& data = slots[slot].data;
  const InvestmentDataImage& image = block.image;
  const InputItem* branch = data.itemRoot(rootInvestment);
  Tkit_StaticSetText(Vgm_Child(panel, Form::BranchStatic), form_item_name(branch, slot).c_str());
  set_value(panel, Form::NameTEd, form_label(146), form_item_name(item, slot));
  // Up to three ancestors' names, nearest first; empty lines close up.
  int empty = 3;
  const InputItem* reached = item;
  const int ancestors[] = {Form::Parent1TEd, Form::Parent2TEd, Form::Parent3TEd};
  for (int child : ancestors) {
    // Once an item at level 2 or without a parent is reached, the walk no longer moves, so all
    // further lines are blank too and the gap lies at the end. With one ancestor shown, empty ends
    // at 2.
    if (!reached || reached->level <= 2 || !reached->parent) {
      set_value(panel, child, "", "");
      continue;
    }
    reached = reached->parent;
    set_value(panel, child, "", form_item_name(reached, slot));
    --empty;
  }
  move_form_lines_up(panel, Form::CurrencyTEd, Form::CentreTEd, empty);
  const CostLinePrintHead head{Vgm_Child(panel, Form::CurrencyTEd), Vgm_Child(panel, Form::ColumnTEd),
                               Vgm_Child(panel, Form::EscalationTEd), Vgm_Child(panel, Form::CentreTEd),
                               Vgm_Child(panel, Form::KeyTEd)};
  fill_cost_line_print_head(head, block, true, slot, empty);
  move_form_lines_up(panel, Form::DepreciationStatic, Form::DisposalLBox, empty);
  Tkit_StaticSetText(Vgm_Child(panel, Form::DepreciationStatic), form_label(583).c_str());
  set_value(panel, Form::MethodTEd, form_label(501),
            form_text(text_number::depreciation_method_text(image.depreciation.method)));
  set_value(panel, Form::StartTEd, form_label(584), month_year(image.depreciation.start));
  // The years-digits method has no rate of its own to print, so the field gets the no-value text.
  set_value(panel, Form::RateTEd, form_label(585),
            image.depreciation.method == methodYearsDigits ? noValueText : form_rate_per_year(image.depreciation.rate));
  const std::string life = form_number(image.depreciation.life), years = form_text(456);
  // Number and unit are joined by hand, so their order is swapped for a right-to-left report.
  set_value(panel, Form::LifeTEd, form_label(455), reportRtl ? years + " " + life : life + " " + years);
  set_value(panel, Form::SalvageTEd, form_label(586), form_percent(image.depreciation.salvage));
  Tkit_StaticSetText(Vgm_Child(panel, Form::DisposalStatic), form_label(117).c_str());
}

}  // namespace

int make_win_inv_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  // The cast gives null for a block of another kind, which ends the function before a form is
  // loaded. The slot is checked before it is used as an index.
  const auto* block = item && item->data ? dynamic_cast<const InvestmentData*>(item->data.get()) : nullptr;
  if (!block || slot < 0 || slot >= slotCount) return 0;
  const PrintedForm form = load_printed_form("win_inv", "WinPrint", PrintPanel);
  if (!form.window) return 0;
  VgmWidget* panel = form.panel;
  auto record = std::make_unique<PrintGridRecord>();
  record->block = *block;
  record->slot = slot;
  record->leadingRow = slots[slot].data.image.stbEnabled == 1 ? 1 : 0;
  const int periods = slots[slot].data.periodCount();
  int last = 0;
  // Searches backwards for the last entry with an amount, limited by both the planning periods and
  // the entries. With no entries the loop does not run and last stays 0.
  for (int i = std::min(periods, static_cast<int>(block->entries.size()) - 1); i >= 0; --i) {
    if (block->entries[static_cast<std::size_t>(i)].amount != 0.0) {
      last = i;
      break;
    }
  }
  // With last = 3 there are four rows if the leading row is shown (entries 0 to 3) and three if
  // not (entries 1 to 3). At least one row remains when there is no amount.
  const int rows = std::max(record->leadingRow ? last + 1 : last, 1);
  for (int row = 1; row <= rows; ++row) {
    const int e = row - record->leadingRow;
    if (e >= 0 && e < static_cast<int>(block->entries.size()) && block->entries[static_cast<std::size_t>(e)].amount != 0.0)
      record->disposalEntries.push_back(e);
  }
  VgmWidget* values = Vgm_Child(panel, Form::InvLBox);
  VgmWidget* disposals = Vgm_Child(panel, Form::DisposalLBox);
  Res_SetCallback(values, printed_grid_event<value_cell>);
  Res_SetCallback(disposals, printed_grid_event<disposal_cell>);
  Tkit_ListSetRowCount(values, rows);
  Tkit_ListSetColumnCount(values, valueColumns);
  Tkit_ListSetRowCount(disposals, static_cast<int>(record->disposalEntries.size()));
  Tkit_ListSetColumnCount(disposals, disposalColumns);
  Vgm_ShowWindow(form.window);
  // Must precede the next line, where record is moved from and becomes null. The object itself
  // stays at its address, so this pointer remains good while the page keeps the record.
  Vgm_SetUserData(disposals, record.get());
  keep_page_record(page, values, std::move(record));
  size_print_grid(values, value_cell);
  size_print_grid(disposals, disposal_cell);
  fill_page(panel, item, *block, slot);
  return hand_printed_form(page, form, form_item_name(item, slot));
}
