// The printed forms of the allowances and the depreciation adjustments
// ("WinPrint" of "win_allo" and "win_dadj"): the name, the currency, the
// column and, for the adjustments, the cost-centre node and the allocation
// key, then the two amounts per year up to the last year that has one.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "framework/widget_texts.h"
#include "layouts/win_allo.h"
#include "layouts/win_dadj.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/year_pair_window.h"

namespace {

namespace allo = layout::win_allo::WinPrint;
namespace dadj = layout::win_dadj::WinPrint;

constexpr int reportLanguage = 1;
constexpr int textCurrency = 105;
constexpr int textColumn = 761;
constexpr int textCostCentre = 762;
constexpr int textAllocationKey = 772;
constexpr int textLocal = 110;
constexpr int textForeign = 111;
constexpr int templateKeys = 6;
constexpr int templateKeyNames = 355;
constexpr int columns = 3;
constexpr int lineShift = 20;

struct YearPairPrintRecord {
  const YearPairData* block = nullptr;
  int firstHeading = 0;
  int secondHeading = 0;
  int slot = 0;
};

std::string no_colon(int n) {
  std::string text = text_by_number(n, reportLanguage);
  set_label_colon(text, 0, reportLanguage);
  return text;
}
std::string with_colon(int n) {
  std::string text = text_by_number(n, reportLanguage);
  set_label_colon(text, 1, reportLanguage);
  return text;
}

std::string number(double v) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string text = buffer;
  format_number_text(text, 0);
  return text;
}

double amount(const std::vector<double>& row, int year) {
  return year >= 0 && year < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(year)] : 0.0;
}

// Column 1 the year, 2 and 3 the two rows; mirrored for a right-to-left
// output language.
void year_pair_cell(VgmWidget* grid, int row, int column, std::string* text) {
  text->clear();
  const auto* r = static_cast<const YearPairPrintRecord*>(Vgm_UserData(grid));
  if (!r) return;
  if (reportRtl && column >= 1 && column <= columns) column = columns + 1 - column;
  if (row == 0) {
    if (column == 2) *text = no_colon(r->firstHeading);
    if (column == 3) *text = no_colon(r->secondHeading);
    return;
  }
  if (column == 1) *text = production_year_label(row, r->slot);
  if (column == 2) *text = number(amount(r->block->firstRow, row - 1));
  if (column == 3) *text = number(amount(r->block->secondRow, row - 1));
}

long grid_event(VgmWidget* grid, int event, void* data) {
  if (event != Ev_DrawCell) return Tkit_ListDefaultEvent(grid, event, data);
  std::string text;
  year_pair_cell(grid, Tkit_ListCursorRow(grid), Tkit_ListCursorColumn(grid), &text);
  Tkit_ListDrawCellText(grid, text.c_str());
  return 0;
}

// The years up to the last non-zero amount of either row.
int printed_rows(const YearPairData& block) {
  int rows = 0;
  for (const std::vector<double>* row : {&block.firstRow, &block.secondRow}) {
    for (int y = static_cast<int>(row->size()) - 1; y >= 0; --y) {
      if ((*row)[static_cast<std::size_t>(y)] != 0.0) {
        rows = std::max(rows, y + 1);
        break;
      }
    }
    if (!row->empty()) rows = std::max(rows, 1);
  }
  return std::max(rows, 1);
}

void set_value(VgmWidget* panel, int child, const std::string& label, const std::string& value) {
  VgmWidget* field = Vgm_Child(panel, child);
  set_field_label_direct(field, label.c_str());
  Tkit_EditSetText(field, value.c_str());
}

std::string name_of(const InputItem* item, int slot) {
  return item ? item_name(item->nameNumber, item->listKind, reportLanguage, slot) : "";
}

std::string key_name(int k, int slot) {
  const ProjectData& data = slots[slot].data;
  if (k < templateKeys) return text_by_number(templateKeyNames + k, reportLanguage);
  if (k < static_cast<int>(data.allocationKeys.size())) {
    return item_name(data.allocationKeys[static_cast<std::size_t>(k)].image.nameNumber, 0, reportLanguage, slot);
  }
  return {};
}

void move_up(VgmWidget* widget, int by) {
  if (by == 0) return;
  VgmRect r;
  Vgm_GetRect(widget, &r);
  Vgm_MoveWidget(widget, r.x, r.y - by, r.width, r.height);
}

// The page is as large as what it shows, so that it prints on one page.
void fit_panel_to_content(VgmWidget* panel) {
  constexpr int margin = 10;
  int right = 0, bottom = 0;
  for (int i = 0; i < Vgm_ChildCount(panel); ++i) {
    VgmRect r;
    Vgm_GetRect(Vgm_Child(panel, i), &r);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  VgmRect own;
  Vgm_GetRect(panel, &own);
  Vgm_MoveWidget(panel, own.x, own.y, right + margin, bottom + margin);
}

struct FormChildren {
  int panel, name, currency, column, centre, key, grid;
};

int build_form(const PrintPageRequest& request, PrintPage* page, bool adjustments) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount) return 0;
  const auto* block = dynamic_cast<const YearPairData*>(item->data.get());
  if (!block) return 0;
  VgmWidget* window = Vgm_LoadWindow(adjustments ? "win_dadj" : "win_allo", "WinPrint");
  if (!window) return 0;
  using A = allo::PrintPanelChildren;
  using D = dadj::PrintPanelChildren;
  const FormChildren c =
      adjustments ? FormChildren{dadj::PrintPanel, D::NameTEd, D::CurrencyTEd, D::ColumnTEd,
                                 D::CentreTEd,     D::KeyTEd,  D::YearLBox}
                  : FormChildren{allo::PrintPanel, A::NameTEd, A::CurrencyTEd, A::ColumnTEd, -1, -1, A::YearLBox};
  VgmWidget* panel = Vgm_Child(window, c.panel);
  Res_SetCallback(panel, print_window_event);
  VgmWidget* grid = Vgm_Child(panel, c.grid);
  Res_SetCallback(grid, grid_event);
  auto record = std::make_unique<YearPairPrintRecord>();
  record->block = block;
  record->firstHeading = adjustments ? textLocal : 731;
  record->secondHeading = adjustments ? textForeign : 732;
  record->slot = slot;
  const int rows = printed_rows(*block);
  Tkit_ListSetRowCount(grid, rows);
  Tkit_ListSetColumnCount(grid, columns);
  VgmCellFormat printFont;
  printFont.set = VgmCellFormat::Font;
  printFont.font = "Font23";
  Tkit_ListSetRangeFormat(grid, 0, columns, 0, rows, printFont);
  Vgm_ShowWindow(window);
  keep_page_record(page, grid, std::move(record));

  const ProjectData& data = slots[slot].data;
  // The page's first child is the form's title: the item's name alone.
  set_value(panel, c.name, std::string(), name_of(item, slot));
  const int currency = block->image.header.currency;
  set_value(panel, c.currency, with_colon(textCurrency),
            currency < static_cast<int>(data.currencies.size())
                ? std::string(data.currencies[static_cast<std::size_t>(currency)].image.name)
                : std::string());
  set_value(panel, c.column, with_colon(textColumn),
            no_colon(block->image.header.currencyColumn ? textForeign : textLocal));
  int empty = 0;
  if (adjustments) {
    if (data.image.costCentresEnabled && block->costCentreItem) {
      set_value(panel, c.centre, with_colon(textCostCentre), name_of(block->costCentreItem, slot));
    } else {
      set_value(panel, c.centre, "", "");
      ++empty;
    }
    move_up(Vgm_Child(panel, c.key), lineShift * empty);
    if (data.image.allocationKeysEnabled) {
      set_value(panel, c.key, with_colon(textAllocationKey), key_name(block->image.header.allocationKeyNumber, slot));
    } else {
      set_value(panel, c.key, "", "");
      ++empty;
    }
  }
  move_up(grid, lineShift * empty);
  size_print_grid(grid, year_pair_cell);
  fit_panel_to_content(panel);
  page->document = panel;
  page->ownWindow = window;
  page->title = name_of(item, slot);
  return 1;
}

}  // namespace

int make_win_allo_print_page(const PrintPageRequest& request, PrintPage* page) {
  return build_form(request, page, false);
}
int make_win_dadj_print_page(const PrintPageRequest& request, PrintPage* page) {
  return build_form(request, page, true);
}
