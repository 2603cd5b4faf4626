// The printed form of a sales item ("WinPrint" of "win_sales"): the head
// of the sales forms, then the quantities, unit prices and amounts and the
// further revenue per production period, each grid up to the last period
// with a value in it.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/text_numbers.h"
#include "layouts/win_sales.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/printed_form.h"
#include "windows/invest/invest_windows.h"
#include "windows/common/form_texts.h"
#include "windows/invest/sales_form_head.h"

namespace {

using namespace layout::win_sales::WinPrint;
using Form = PrintPanelChildren;

// Builds the print page of one sales item and supplies the texts of its two grids.
// make_win_sales_print_page() checks the request, loads the form, gives the grids one shared
// SalesPrintRecord and sizes them. Cell texts come from cell(), reached through amounts_cell() and
// revenue_cell(), which differ only in their first heading and value function. The record has to
// be attached before texts are asked for, because cell() answers with empty text while a grid has
// no user data.
constexpr int gridColumns = 4;  // the period, then three values

// What both grids print from: the committed block and the slot.
struct SalesPrintRecord {
  // Holds its own copy, so the printed cells do not depend on what later happens to the item's
  // block.
  SalesData block;
  int slot = 0;
};

// The index is not checked here: cell() passes column - 2 and rows_to_print() counts from 0, so
// both stay within 0 to 2.
double amounts_value(const SalesEntry& e, int i) {
  const double v[] = {e.quantity, e.unitPrice, e.amount};
  return v[i];
}
double revenue_value(const SalesEntry& e, int i) {
  const double v[] = {e.revenuePercentA, e.revenuePercentB, e.furtherAmount};
  return v[i];
}

void cell(VgmWidget* grid, int row, int column, std::string* out, int firstHeading,
          double (*value)(const SalesEntry&, int)) {
  const auto* r = static_cast<const SalesPrintRecord*>(Vgm_UserData(grid));
  out->clear();
  if (!r) return;
  // Right-to-left reports mirror the columns: 1 becomes 4 and 4 becomes 1. The range check comes
  // after the swap, so column 0, turned into 5, stays blank as well.
  if (reportRtl) column = gridColumns + 1 - column;
  if (column < 1 || column > gridColumns) return;
  if (row == 0) {
    // Columns 2 to 4 take three consecutive text numbers starting at firstHeading; the period
    // column has no heading.
    if (column >= 2) *out = form_text(firstHeading + column - 2);
    return;
  }
  if (column == 1) {
    *out = sales_form_period(row, r->slot);
    return;
  }
  // Row 0 is the heading, so row 1 reads entry 0. A row past the stored entries prints as zero
  // instead of reading beyond the vector.
  const std::size_t e = static_cast<std::size_t>(row) - 1;
  *out = form_number(e < r->block.entries.size() ? value(r->block.entries[e], column - 2) : 0.0);
}

// printed_grid_event takes the cell function as a template argument, so each grid needs a function
// of its own that fixes the heading and the values.
void amounts_cell(VgmWidget* grid, int row, int column, std::string* out) {
  cell(grid, row, column, out, text_number::quantityHeading, amounts_value);
}
void revenue_cell(VgmWidget* grid, int row, int column, std::string* out) {
  cell(grid, row, column, out, text_number::indirectTaxHeading, revenue_value);
}

// The last period with a value among the three, at least 1.
int rows_to_print(const SalesData& block, int periods, double (*value)(const SalesEntry&, int)) {
  // Entries beyond the production periods are ignored: with 10 periods and values in entries 6 and
  // 12, the result is 6. With no periods the loop does not run and one row remains.
  const int n = std::min(periods, static_cast<int>(block.entries.size()));
  for (int row = n; row >= 1; --row) {
    const SalesEntry& e = block.entries[static_cast<std::size_t>(row) - 1];
    for (int i = 0; i < 3; ++i) {
      if (value(e, i) != 0.0) return row;
    }
  }
  return 1;
}

}  // namespace

int make_win_sales_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (slot < 0 || slot >= slotCount) return 0;
  const auto* block = item && item->data ? dynamic_cast<const SalesData*>(item->data.get()) : nullptr;
  if (!block) return 0;
  const PrintedForm form = load_printed_form("win_sales", "WinPrint", PrintPanel);
  if (!form.window) return 0;
  VgmWidget* panel = form.panel;
  auto record = std::make_unique<SalesPrintRecord>();
  record->block = *block;
  record->slot = slot;
  const int periods = slots[slot].data.productionPeriods();
  VgmWidget* amounts = Vgm_Child(panel, Form::SalesLBox);
  VgmWidget* revenue = Vgm_Child(panel, Form::RevenueLBox);
  Res_SetCallback(amounts, printed_grid_event<amounts_cell>);
  Res_SetCallback(revenue, printed_grid_event<revenue_cell>);
  Tkit_ListSetColumnCount(amounts, gridColumns);
  Tkit_ListSetColumnCount(revenue, gridColumns);
  Tkit_ListSetRowCount(amounts, rows_to_print(*block, periods, amounts_value));
  Tkit_ListSetRowCount(revenue, rows_to_print(*block, periods, revenue_value));
  Vgm_ShowWindow(form.window);
  // The raw pointer is taken before std::move gives the record away on the next line; afterwards
  // the local pointer no longer holds it.
  Vgm_SetUserData(revenue, record.get());
  keep_page_record(page, amounts, std::move(record));
  size_print_grid(amounts, amounts_cell);
  size_print_grid(revenue, revenue_cell);
  SalesFormHead head;
  head.headline = Vgm_Child(panel, Form::BranchStatic);
  head.name = Vgm_Child(panel, Form::NameTEd);
  head.parent1 = Vgm_Child(panel, Form::Parent1TEd);
  head.parent2 = Vgm_Child(panel, Form::Parent2TEd);
  head.product = Vgm_Child(panel, Form::ProductTEd);
  head.currency = Vgm_Child(panel, Form::CurrencyTEd);
  head.market = Vgm_Child(panel, Form::ColumnTEd);
  head.escalation = Vgm_Child(panel, Form::EscalationTEd);
  // Relies on the layout numbering these children consecutively, from CurrencyTEd up to and
  // including RevenueLBox.
  for (int child = Form::CurrencyTEd; child <= Form::RevenueLBox; ++child) head.below.push_back(Vgm_Child(panel, child));
  fill_sales_form_head(head, item, block->image.header, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::AmountsStatic), form_label(text_number::salesPage).c_str());
  Tkit_StaticSetText(Vgm_Child(panel, Form::RevenueStatic), form_label(text_number::furtherRevenuePage).c_str());
  return hand_printed_form(page, form, form_item_name(item, slot));
}
