// The printed form of the product list ("WinPrint" of "win_prod"): the
// committed products with their periods, capacities and, with a derived
// last product, their factors; in the report language.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/text_helpers.h"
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
#include "windows/setup/setup_windows.h"

namespace {

using namespace layout::win_prod::WinPrint;
using Form = PrintPanelChildren;

constexpr int reportLanguage = 1;
constexpr int userNames = 1;
constexpr int plainColumns = 5;
constexpr int derivedColumns = 6;
constexpr int firstHeading = 487;
constexpr int factorHeading = 492;
constexpr int factorNote = 493;

struct ProductGridRecord {
  int slot = 0;
  int columns = plainColumns;
};

std::string plain(int n) {
  std::string t = text_by_number(n, reportLanguage);
  set_label_colon(t, 0, reportLanguage);
  return t;
}

}  // namespace

std::string product_print_cell_text(int row, int column, int columns, int slot) {
  if (reportRtl) column = columns + 1 - column;
  if (row == 0) {
    if (column >= 2 && column <= plainColumns) return plain(firstHeading + column - 2);
    if (column == derivedColumns) return plain(factorHeading) + "\n" + plain(factorNote);
    return {};
  }
  const ProjectData& d = slots[slot].data;
  if (row > d.productCount() || row > static_cast<int>(d.products.size())) return {};
  const ProductRecordImage& p = d.products[static_cast<std::size_t>(row - 1)].image;
  const bool derivedLast = d.image.lastProductDerived == 1 && row == d.productCount();
  switch (column) {
    case 1: return std::to_string(row);
    case 2: return item_name(p.nameNumber, userNames, reportLanguage, slot);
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

long product_grid_event(VgmWidget* grid, int event, void* data) {
  if (event != Ev_DrawCell) return Tkit_ListDefaultEvent(grid, event, data);
  std::string t;
  product_cell(grid, Tkit_ListCursorRow(grid), Tkit_ListCursorColumn(grid), &t);
  Tkit_ListDrawCellText(grid, t.c_str());
  return 0;
}

}  // namespace

int make_win_prod_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount || slots[slot].data.productCount() == 0) return 0;
  VgmWidget* window = Vgm_LoadWindow("win_prod", "WinPrint");
  if (!window) return 0;
  VgmWidget* panel = Vgm_Child(window, PrintPanel);
  Res_SetCallback(panel, print_window_event);
  VgmWidget* grid = Vgm_Child(panel, Form::ProductsLBox);
  Res_SetCallback(grid, product_grid_event);
  auto record = std::make_unique<ProductGridRecord>();
  record->slot = slot;
  record->columns = slots[slot].data.image.lastProductDerived == 1 ? derivedColumns : plainColumns;
  Tkit_ListSetRowCount(grid, slots[slot].data.productCount());
  Tkit_ListSetColumnCount(grid, record->columns);
  // The cells in the print font that the grid's rows are measured in.
  VgmCellFormat printFont;
  printFont.set = VgmCellFormat::Font;
  printFont.font = "Font23";
  Tkit_ListSetRangeFormat(grid, 0, record->columns, 0, Tkit_ListRowCount(grid), printFont);
  Vgm_ShowWindow(window);
  keep_page_record(page, grid, std::move(record));
  size_print_grid(grid, product_cell);
  const char* name = item_name(item->nameNumber, item->listKind, reportLanguage, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::NameStatic), name ? name : "");
  fit_form_page_to_content(panel);
  page->document = panel;
  page->ownWindow = window;
  page->title = name ? name : "";
  return 1;
}
