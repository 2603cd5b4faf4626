// The printed list of the joint-venture partners ("WinPrint" of "win_jv"):
// each partner's number, whether local or foreign, and name, in the report
// language.
#include <algorithm>
#include <memory>
#include <string>

#include "layouts/win_jv.h"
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
#include "windows/finance/finance_windows.h"

namespace {

using namespace layout::win_jv::WinPrint;
using Form = PrintPanelChildren;

constexpr int reportLanguage = 1;
constexpr int userNames = 0;
constexpr int textLocal = 110;
constexpr int textForeign = 111;
constexpr int textColumnHeading = 527;
constexpr int textNameHeading = 487;
constexpr int printedColumns = 3;
constexpr int margin = 10;

struct PartnerPrintRecord {
  int slot = 0;
};

std::string no_colon(int n) {
  std::string text = text_by_number(n, reportLanguage);
  set_label_colon(text, 0, reportLanguage);
  return text;
}

void partner_print_cell(VgmWidget* grid, int row, int column, std::string* text) {
  text->clear();
  const auto* r = static_cast<const PartnerPrintRecord*>(Vgm_UserData(grid));
  if (!r) return;
  if (reportRtl) column = printedColumns + 1 - column;
  const ProjectData& data = slots[r->slot].data;
  if (row == 0) {
    if (column == 2) *text = no_colon(textColumnHeading);
    if (column == 3) *text = no_colon(textNameHeading);
    return;
  }
  if (row > data.image.partnerCount || row > static_cast<int>(data.partners.size())) return;
  const PartnerRecord& p = data.partners[static_cast<std::size_t>(row - 1)];
  switch (column) {
    case 1: *text = std::to_string(row); break;
    case 2: *text = no_colon(p.image.defaultColumn ? textForeign : textLocal); break;
    case 3: {
      const char* name = item_name(p.image.nameNumber, userNames, reportLanguage, r->slot);
      *text = name ? name : "";
      break;
    }
    default: break;
  }
}

long grid_event(VgmWidget* grid, int event, void* data) {
  if (event != Ev_DrawCell) return Tkit_ListDefaultEvent(grid, event, data);
  std::string text;
  partner_print_cell(grid, Tkit_ListCursorRow(grid), Tkit_ListCursorColumn(grid), &text);
  Tkit_ListDrawCellText(grid, text.c_str());
  return 0;
}

}  // namespace

int make_win_jv_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount || slots[slot].data.image.partnerCount == 0) return 0;
  VgmWidget* window = Vgm_LoadWindow("win_jv", "WinPrint");
  if (!window) return 0;
  VgmWidget* panel = Vgm_Child(window, PrintPanel);
  Res_SetCallback(panel, print_window_event);
  const char* name = item_name(item->nameNumber, item->listKind, reportLanguage, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::NameStatic), name ? name : "");
  VgmWidget* grid = Vgm_Child(panel, Form::PartnerLBox);
  Res_SetCallback(grid, grid_event);
  auto record = std::make_unique<PartnerPrintRecord>();
  record->slot = slot;
  const int rows = slots[slot].data.image.partnerCount;
  Tkit_ListSetRowCount(grid, rows);
  Tkit_ListSetColumnCount(grid, printedColumns);
  VgmCellFormat printFont;
  printFont.set = VgmCellFormat::Font;
  printFont.font = "Font23";
  Tkit_ListSetRangeFormat(grid, 0, printedColumns, 0, rows, printFont);
  Vgm_ShowWindow(window);
  keep_page_record(page, grid, std::move(record));
  size_print_grid(grid, partner_print_cell);
  VgmRect g, own;
  Vgm_GetRect(grid, &g);
  Vgm_GetRect(panel, &own);
  Vgm_MoveWidget(panel, own.x, own.y, std::max(g.x + g.width, 440) + margin, g.y + g.height + margin);
  page->document = panel;
  page->ownWindow = window;
  page->title = name ? name : "";
  return 1;
}
