// The printed form of a derived last product's sales item ("WinPrint2" of
// "win_cdm"): the head of the sales forms with the item's share, then per
// production period the quantity available, the share sold, the quantity
// sold, the unit price and the amount, up to the last period with any of
// them (a share of 100, the default, counts: such a programme prints every
// period).
#include <algorithm>
#include <memory>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "layouts/win_cdm.h"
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
#include "windows/invest/programme_rules.h"
#include "windows/common/form_texts.h"
#include "windows/invest/sales_form_head.h"

namespace {

constexpr int gridColumns = 6;  // the period, then the five values
constexpr int percentDecimals = 2;
// Indexed by the 1-based column, so places 0 and 1 are fillers: column 2 is headed by text 1079,
// column 6 by text 589, and the period column has no heading.
constexpr int headingTexts[gridColumns + 1] = {0, 0, 1079, 1080, 1081, 588, 589};

// The cells are drawn from this copy of the block, which programme_print_cell_text expects to find
// as the grid's user data.
struct ProgrammePrintRecord {
  SalesProgrammeData block;
  int slot = 0;
};

// Row 0 gives the headings and row n the nth production period. Without a record, or with a column
// outside 1 to 6, the text stays empty.
void programme_print_cell_text(VgmWidget* grid, int row, int column, std::string* out) {
  auto* r = static_cast<ProgrammePrintRecord*>(Vgm_UserData(grid));
  out->clear();
  if (!r) return;
  // A right-to-left report mirrors the columns: with six columns, grid column 1 takes the text of
  // column 6 and column 6 that of column 1.
  if (reportRtl) column = gridColumns + 1 - column;
  if (column < 1 || column > gridColumns) return;
  if (row == 0) {
    if (column >= 2) *out = form_text(headingTexts[column]);
    return;
  }
  if (column == 1) {
    *out = sales_form_period(row, r->slot);
    return;
  }
  // Rows count from 1 and entries from 0, so row 1 reads entry 0. Columns 2 to 6 ask for fields 1
  // to 5, and a field that is not there prints as 0.
  const double* v = programme_field(r->block, static_cast<std::size_t>(row) - 1, column - 1);
  *out = form_number(v ? *v : 0.0);
}

// Searches backwards from the last period, so empty periods between filled ones still print. If
// period 3 is the last with a value, three rows result; with nothing found the answer is 1, so the
// grid keeps a row.
int rows_to_print(const SalesProgrammeData& block, int periods) {
  if (block.entries.empty() || block.shareEntries.empty()) return 1;
  // The smaller of the two counts is taken, since the block may hold fewer or more periods than
  // the project now has. A count of 0 skips the loop and gives 1.
  const int n = std::min(periods, static_cast<int>(programme_periods(block)));
  for (int row = n; row >= 1; --row) {
    const SalesEntry& e = block.entries[static_cast<std::size_t>(row) - 1];
    const ShareEntry& s = block.shareEntries[static_cast<std::size_t>(row) - 1];
    if (e.quantity != 0.0 || e.unitPrice != 0.0 || e.amount != 0.0 || s.carried != 0.0 || s.share != 0.0) return row;
  }
  return 1;
}

}  // namespace

// Returns 0 before a window is loaded when the slot is out of range or the item holds no sales
// programme.
int make_win_cdm_print_page2(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (slot < 0 || slot >= slotCount) return 0;
  const auto* block = item && item->data ? dynamic_cast<const SalesProgrammeData*>(item->data.get()) : nullptr;
  if (!block) return 0;
  VgmWidget* window = Vgm_LoadWindow("win_cdm", "WinPrint2");
  if (!window) return 0;
  VgmWidget* panel = Vgm_ChildByName(window, "SPanl");
  Res_SetCallback(panel, print_window_event);
  auto record = std::make_unique<ProgrammePrintRecord>();
  record->block = *block;
  record->slot = slot;
  VgmWidget* grid = Vgm_ChildByName(panel, "SalesLBox");
  Res_SetCallback(grid, printed_grid_event<programme_print_cell_text>);
  Tkit_ListSetColumnCount(grid, gridColumns);
  Tkit_ListSetRowCount(grid, rows_to_print(*block, slots[slot].data.productionPeriods()));
  Vgm_ShowWindow(window);
  // The record must be handed over before the grid is sized: programme_print_cell_text, which the
  // sizing gets, returns only empty texts without it. The local pointer is empty from here on.
  keep_page_record(page, grid, std::move(record));
  size_print_grid(grid, programme_print_cell_text);
  SalesFormHead head;
  head.headline = Vgm_ChildByName(panel, "Headline");
  head.name = Vgm_ChildByName(panel, "Description");
  head.parent1 = Vgm_ChildByName(panel, "D1");
  head.parent2 = Vgm_ChildByName(panel, "D2");
  head.product = Vgm_ChildByName(panel, "Product");
  head.currency = Vgm_ChildByName(panel, "Currency");
  head.market = Vgm_ChildByName(panel, "Market");
  head.escalation = Vgm_ChildByName(panel, "Escalation");
  // Currency, Market and Escalation are named twice, as fields of the head above and again in this
  // list, so a renamed widget has to be changed in both places.
  for (const char* name : {"TotShare", "Currency", "Market", "Escalation", "SalesProg", "SalesLBox"}) {
    head.below.push_back(Vgm_ChildByName(panel, name));
  }
  fill_sales_form_head(head, item, block->image.header, slot);
  set_form_value(Vgm_ChildByName(panel, "TotShare"), form_label(text_number::productShareLabel),
                       format_percent(block->image.value, percentDecimals, reportRtl ? 1 : 0, 0, nullptr));
  Tkit_StaticSetText(Vgm_ChildByName(panel, "SalesProg"), form_label(text_number::salesPage).c_str());
  return hand_printed_form(page, {window, panel}, form_item_name(item, slot));
}
