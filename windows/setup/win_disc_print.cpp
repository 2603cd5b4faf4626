// The printed form of the discounting data ("WinPrint" of "win_disc"): the
// discount date, then the two pages of the window as two tables, each with
// a row per discounted view and per partner, in the report language.
#include <memory>
#include <string>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_disc.h"
#include "model/project_slot.h"
#include "model/dates/date_text.h"
#include "model/settings_record.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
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
#include "windows/common/printed_form.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_disc_rows.h"

namespace {

using namespace layout::win_disc::WinPrint;
using Form = PrintPanelChildren;

// Columns count from 1: the name of the view or partner, then two value columns. The mirroring for
// a right-to-left report relies on this count.
constexpr int printedColumns = 3;
constexpr int textReturnRates = 563;

// A table points back to the record that holds it, so the record's name has to be known before its
// body.
struct DiscountPrintRecord;
// What a table's cells read: the page's record and which page it shows.
struct DiscountTable {
  const DiscountPrintRecord* record = nullptr;
  int page = discountRatePage;
};
// The tables hold pointers to this same object, so it must stay at one address once they are
// filled. The page numbers serve as indexes into the two tables.
struct DiscountPrintRecord {
  DiscountWork work;
  int slot = 0;
  DiscountTable tables[2];
};

// The not-set mark is looked for only where the caller allows it; otherwise the same value prints
// as a plain number with two decimals.
std::string rate_text(double v, bool mayBeNotSet) {
  if (mayBeNotSet && v == rateNotSet) return form_text(text_number::notSet);
  return format_decimal(v, 2, programSeparators);
}

// The row comes before the column here, while the window's own cell functions take the column
// first. A grid whose user data was cleared gives empty text.
void print_cell(VgmWidget* grid, int row, int column, std::string* text) {
  const auto* table = static_cast<const DiscountTable*>(Vgm_UserData(grid));
  *text = table ? discount_print_cell_text(table->record->work, table->page, row, column, table->record->slot)
                : std::string();
}

// The user data has to be set before the grid is sized, because print_cell reads the table through
// it and would give empty text without it.
void set_up_table(VgmWidget* grid, DiscountTable& table) {
  Res_SetCallback(grid, printed_grid_event<print_cell>);
  Vgm_SetUserData(grid, &table);
  Tkit_ListSetRowCount(grid, table.record->work.rowCount());
  Tkit_ListSetColumnCount(grid, printedColumns);
  size_print_grid(grid, print_cell);
}

// One record for both tables, hung on the name; its release lets go of
// the tables too.
void set_up_tables(VgmWidget* panel, int slot, PrintPage* page) {
  auto record = std::make_unique<DiscountPrintRecord>();
  // Without an item the committed block is taken, so neither a new item's defaults nor values
  // still being edited in the window are printed.
  record->work = make_discount_work(nullptr, slot);
  record->slot = slot;
  // The plain pointer is taken before the ownership passes to the page, as the unique pointer is
  // empty afterwards.
  DiscountPrintRecord* kept = record.get();
  VgmWidget* grids[2] = {Vgm_Child(panel, Form::RatesLBox), Vgm_Child(panel, Form::ReturnLBox)};
  keep_page_record(page, Vgm_Child(panel, Form::NameStatic), std::move(record));
  // The earlier release is copied into the new one and called last. The grids lose their pointers
  // first, so a cell asked for in between finds null and not a destroyed record.
  page->release = [release = page->release, grids] {
    for (VgmWidget* grid : grids) Vgm_SetUserData(grid, nullptr);
    release();
  };
  for (int p : {discountRatePage, returnRatePage}) {
    kept->tables[p] = {kept, p};
    set_up_table(grids[p], kept->tables[p]);
  }
}

}  // namespace

// Row 0 holds the headings and a row without data gives empty text. In a right-to-left report the
// column is mirrored first, so everything below works with the logical column: 1 becomes 3, 2
// stays and 3 becomes 1.
std::string discount_print_cell_text(const DiscountWork& work, int page, int row, int column, int slot) {
  if (reportRtl) column = printedColumns + 1 - column;
  if (row == 0) {
    // Column 2 takes the first text number and column 3 the next, so the first page uses 569 and
    // 570, the second 571 and 572. The name column has no heading.
    const int first = page == discountRatePage ? 569 : 571;
    return column >= 2 && column <= printedColumns ? form_text(first + column - 2) : std::string();
  }
  const DiscountRow* r = work.row(row);
  if (!r) return {};
  switch (column) {
    case 1: {
      std::string name = discount_heading(work, page, 0, row, reportLanguage, slot);
      set_label_colon(name, 0, reportLanguage);
      return name;
    }
    case 2: return rate_text(page == discountRatePage ? r->discountRate : r->reinvestRate, page == returnRatePage);
    case 3: {
      if (page == returnRatePage) return rate_text(r->financeRate, true);
      char buffer[16];
      // The first view prints the project's year count instead of its row's value. The other rows
      // keep whole years in a double, so the cast drops nothing.
      std::snprintf(buffer, sizeof buffer, "%d", row == 1 ? work.yearCount : static_cast<int>(r->years));
      return buffer;
    }
    default: return {};
  }
}

int make_win_disc_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  // A project without years has nothing to discount over, so no page is made. The item is needed
  // only for its name; the figures come from the slot.
  if (!item || slot < 0 || slot >= slotCount || slots[slot].data.yearCount() == 0) return 0;
  const PrintedForm form = load_printed_form("win_disc", "WinPrint", PrintPanel);
  if (!form.window) return 0;
  VgmWidget* panel = form.panel;
  Vgm_ShowWindow(form.window);
  set_up_tables(panel, slot, page);
  const std::string name = form_item_name(item, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::NameStatic), name.c_str());
  std::string date;
  format_month_year(slots[slot].data.discount().discountDate, date);
  set_form_field(panel, Form::DateTEd, text_number::discountedToLabel, date);
  Tkit_StaticSetText(Vgm_Child(panel, Form::ReturnStatic), form_label(textReturnRates).c_str());
  return hand_printed_form(page, form, Tkit_StaticText(Vgm_Child(panel, Form::NameStatic)));
}
