// The printed forms of the allowances and the depreciation adjustments
// ("WinPrint" of "win_allo" and "win_dadj"): the name, the currency, the
// column and, for the adjustments, the cost-centre node and the allocation
// key, then the two amounts per year up to the last year that has one.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_allo.h"
#include "layouts/win_dadj.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/form_page.h"
#include "windows/common/form_texts.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/year_pair_window.h"

namespace {

namespace allo = layout::win_allo::WinPrint;
namespace dadj = layout::win_dadj::WinPrint;

// Builds the page for either kind of yearly amount pair out of a resource window, its text fields
// and a three-column grid. Both page makers go through build_form, where one flag picks the
// layout, the headings and the extra lines. The grid's texts come from year_pair_cell, which works
// from a small record handed over with the grid. That record only points at the item's block, so
// the block has to stay in place while cells are asked for. Lines without a value are blanked and
// counted, and what stands below them moves up before the grid is sized.
constexpr int columns = 3;

// What year_pair_cell needs to know for a cell; block is borrowed, not owned, and the headings are
// text numbers.
struct YearPairPrintRecord {
  const YearPairData* block = nullptr;
  int firstHeading = 0;
  int secondHeading = 0;
  int slot = 0;
};

// A year outside the row counts as 0.0, so an empty row, which is how a row of zeros is stored,
// prints as zeros beside a filled one.
double amount(const std::vector<double>& row, int year) {
  return year >= 0 && year < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(year)] : 0.0;
}

// Column 1 the year, 2 and 3 the two rows; mirrored for a right-to-left
// output language.
void year_pair_cell(VgmWidget* grid, int row, int column, std::string* text) {
  // Cleared first, so that a cell without a text of its own, such as the heading over the years,
  // comes out blank.
  text->clear();
  const auto* r = static_cast<const YearPairPrintRecord*>(Vgm_UserData(grid));
  if (!r) return;
  // With three columns this is 4 - column: 1 becomes 3, 2 stays and 3 becomes 1, so the code below
  // can go on thinking left to right.
  if (reportRtl && column >= 1 && column <= columns) column = columns + 1 - column;
  if (row == 0) {
    if (column == 2) *text = form_text(r->firstHeading);
    if (column == 3) *text = form_text(r->secondHeading);
    return;
  }
  if (column == 1) *text = production_year_label(row, r->slot);
  // Grid row 0 holds the headings, so row 1 is year index 0.
  if (column == 2) *text = form_number(amount(r->block->firstRow, row - 1));
  if (column == 3) *text = form_number(amount(r->block->secondRow, row - 1));
}

// The years up to the last non-zero amount of either row.
int printed_rows(const YearPairData& block) {
  // Each row is searched from its end and the later find wins: {0, 5, 0} and {0, 0, 0, 2} give 2
  // and 4, so four years print. Zeros between amounts are kept.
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
  // At least one year is printed, even when both rows are empty.
  return std::max(rows, 1);
}

void set_value(VgmWidget* panel, int child, const std::string& label, const std::string& value) {
  VgmWidget* field = Vgm_Child(panel, child);
  set_field_label_direct(field, label.c_str());
  Tkit_EditSetText(field, value.c_str());
}

// The child numbers of the chosen layout; centre and key are -1 for the allowances and are used
// only under the adjustments flag.
struct FormChildren {
  int panel, name, currency, column, centre, key, grid;
};

// Returns 0 without touching the page when the request has no block or the window cannot be
// loaded.
int build_form(const PrintPageRequest& request, PrintPage* page, bool adjustments) {
  const auto* block = form_block<YearPairData>(request);
  if (!block) return 0;
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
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
  auto record = std::make_unique<YearPairPrintRecord>();
  record->block = block;
  record->firstHeading = adjustments ? text_number::local : 731;
  record->secondHeading = adjustments ? text_number::foreign : 732;
  record->slot = slot;
  // The record is given away here and must not be used afterwards; printed_rows counts years only,
  // not the heading row.
  show_form_grid<year_pair_cell>(page, window, grid, std::move(record), printed_rows(*block), columns);

  const ProjectData& data = slots[slot].data;
  // The page's first child is the form's title: the item's name alone.
  set_value(panel, c.name, std::string(), form_item_name(item, slot));
  const int currency = block->image.header.currency;
  set_value(panel, c.currency, form_label(text_number::currencyLabel), form_currency_name(currency, slot));
  set_value(panel, c.column, form_label(text_number::basisLabel),
            form_text(block->image.header.currencyColumn ? text_number::foreign : text_number::local));
  // Counts the blanked lines above the grid, from 0 to 2; the allowances have neither line and
  // leave it at 0.
  int empty = 0;
  if (adjustments) {
    if (data.image.costCentresEnabled && block->costCentreItem) {
      set_value(panel, c.centre, form_label(text_number::costCentreLabel), form_item_name(block->costCentreItem, slot));
    } else {
      set_value(panel, c.centre, "", "");
      ++empty;
    }
    // The key line closes the gap of a missing cost centre, so it moves by 0 or 1, before its own
    // absence is counted.
    move_form_line_up(Vgm_Child(panel, c.key), empty);
    if (data.image.allocationKeysEnabled) {
      set_value(panel, c.key, form_label(text_number::allocationKeyLabel),
                allocation_key_name(block->image.header.allocationKeyNumber, reportLanguage, slot));
    } else {
      set_value(panel, c.key, "", "");
      ++empty;
    }
  }
  // The grid moves by the full count: with neither cost centre nor key it goes up two lines.
  move_form_line_up(grid, empty);
  size_print_grid(grid, year_pair_cell);
  return finish_form_page(page, window, panel, form_item_name(item, slot));
}

}  // namespace

int make_win_allo_print_page(const PrintPageRequest& request, PrintPage* page) {
  return build_form(request, page, false);
}
int make_win_dadj_print_page(const PrintPageRequest& request, PrintPage* page) {
  return build_form(request, page, true);
}
