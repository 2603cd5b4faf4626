// The printed form of the product list ("WinPrint" of "win_prod"): the
// committed products with their periods, capacities and, with a derived
// last product, their factors; in the report language.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_prod.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/form_page_fit.h"
#include "windows/common/printed_form.h"
#include "windows/setup/setup_windows.h"

namespace {

using namespace layout::win_prod::WinPrint;
using Form = PrintPanelChildren;

// Builds one printed page showing the product table of a project slot. make_win_prod_print_page
// loads the form, sizes its grid to the committed products and attaches a ProductGridRecord;
// product_cell then reads that record for each cell and passes its slot and column count to
// product_print_cell_text. The record holds no product values: the texts come straight from the
// slot's project data whenever a cell is asked for.
constexpr int plainColumns = 5;
constexpr int derivedColumns = 6;

struct ProductGridRecord {
  int slot = 0;
  int columns = plainColumns;
};

}  // namespace

std::string product_print_cell_text(int row, int column, int columns, int slot) {
  // Mirrored before anything else, so headings and values move together: with 6 columns, column 1
  // is treated as 6 and column 6 as 1.
  if (reportRtl) column = columns + 1 - column;
  if (row == 0) {
    // Columns 2 to 5 take four consecutive texts, column 2 the one at listNameHeading itself;
    // column 1, the row number, has no heading.
    if (column >= 2 && column <= plainColumns) return form_text(text_number::listNameHeading + column - 2);
    if (column == derivedColumns) return form_text(text_number::factorHeading) + "\n" + form_text(text_number::perUnitNote);
    return {};
  }
  const ProjectData& d = slots[slot].data;
  if (row > d.productCount() || row > static_cast<int>(d.products.size())) return {};
  const ProductRecordImage& p = d.products[static_cast<std::size_t>(row - 1)].image;
  // Only the last product can be derived: with three products and the flag at 1, row 3 prints
  // dashes for capacity and factor while rows 1 and 2 print their numbers.
  const bool derivedLast = d.image.lastProductDerived == 1 && row == d.productCount();
  switch (column) {
    case 1: return std::to_string(row);
    case 2: return item_name(p.nameNumber, userNamedProduct, reportLanguage, slot);
    case 3: return format_month_year_text(p.startDate);
    case 4: return format_month_year_text(p.endDate);
    case 5: return derivedLast ? "---" : format_decimal(p.capacity, 2, 0);
    case 6: return derivedLast ? "---" : format_decimal(p.derivationFactor, 2, 0);
    default: return {};
  }
}

namespace {

void product_cell(VgmWidget* grid, int row, int column, std::string* out) {
  const auto* r = static_cast<const ProductGridRecord*>(Vgm_UserData(grid));
  *out = r ? product_print_cell_text(row, column, r->columns, r->slot) : std::string();
}

}  // namespace

int make_win_prod_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  // A zero result means no page was made; a project without products ends here, before a form is
  // loaded.
  if (!item || slot < 0 || slot >= slotCount || slots[slot].data.productCount() == 0) return 0;
  const PrintedForm form = load_printed_form("win_prod", "WinPrint", PrintPanel);
  if (!form.window) return 0;
  auto record = std::make_unique<ProductGridRecord>();
  record->slot = slot;
  record->columns = slots[slot].data.image.lastProductDerived == 1 ? derivedColumns : plainColumns;
  VgmWidget* grid = Vgm_Child(form.panel, Form::ProductsLBox);
  Res_SetCallback(grid, printed_grid_event<product_cell>);
  Tkit_ListSetRowCount(grid, slots[slot].data.productCount());
  Tkit_ListSetColumnCount(grid, record->columns);
  set_print_font(grid, record->columns, Tkit_ListRowCount(grid));
  Vgm_ShowWindow(form.window);
  // The page takes over the record here, ahead of size_print_grid, which is handed product_cell;
  // that function gives empty texts for a grid without a record.
  keep_page_record(page, grid, std::move(record));
  size_print_grid(grid, product_cell);
  const std::string name = form_item_name(item, slot);
  Tkit_StaticSetText(Vgm_Child(form.panel, Form::NameStatic), name.c_str());
  fit_form_page_to_content(form.panel);
  return hand_printed_form(page, form, name);
}
