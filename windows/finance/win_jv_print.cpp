// The printed list of the joint-venture partners ("WinPrint" of "win_jv"):
// each partner's number, whether local or foreign, and name, in the report
// language.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/text_numbers.h"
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
#include "windows/common/form_page.h"
#include "windows/finance/finance_windows.h"

namespace {

using namespace layout::win_jv::WinPrint;
using Form = PrintPanelChildren;

// The printed columns count from 1, unlike those of the window's list.
constexpr int printedColumns = 3;
constexpr int margin = 10;

// Travels with the grid as its user data, so that the cell function can find the project. The page
// takes ownership of it through show_form_grid.
struct PartnerPrintRecord {
  int slot = 0;
};

void partner_print_cell(VgmWidget* grid, int row, int column, std::string* text) {
  text->clear();
  const auto* r = static_cast<const PartnerPrintRecord*>(Vgm_UserData(grid));
  if (!r) return;
  // In a right-to-left report the columns are mirrored before anything is chosen by column: 1
  // becomes 3, 2 stays and 3 becomes 1. The rest of the function can then use the left-to-right
  // order.
  if (reportRtl) column = printedColumns + 1 - column;
  const ProjectData& data = slots[r->slot].data;
  if (row == 0) {
    if (column == 2) *text = form_text(text_number::localOrForeignHeading);
    if (column == 3) *text = form_text(text_number::listNameHeading);
    return;
  }
  // The stored count and the vector's size are both checked, so a row that either does not cover
  // stays blank.
  if (row > data.image.partnerCount || row > static_cast<int>(data.partners.size())) return;
  const PartnerRecord& p = data.partners[static_cast<std::size_t>(row - 1)];
  switch (column) {
    case 1: *text = std::to_string(row); break;
    case 2: *text = form_text(p.image.defaultColumn ? text_number::foreign : text_number::local); break;
    case 3: {
      const char* name = item_name(p.image.nameNumber, userNamedItem, reportLanguage, r->slot);
      *text = name ? name : "";
      break;
    }
    default: break;
  }
}

}  // namespace

// Returns 0 without loading a window when there is no item, the slot is out of range or the
// project has no partners.
int make_win_jv_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount || slots[slot].data.image.partnerCount == 0) return 0;
  VgmWidget* window = Vgm_LoadWindow("win_jv", "WinPrint");
  if (!window) return 0;
  VgmWidget* panel = Vgm_Child(window, PrintPanel);
  Res_SetCallback(panel, print_window_event);
  const std::string name = form_item_name(item, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::NameStatic), name.c_str());
  VgmWidget* grid = Vgm_Child(panel, Form::PartnerLBox);
  auto record = std::make_unique<PartnerPrintRecord>();
  record->slot = slot;
  show_form_grid<partner_print_cell>(page, window, grid, std::move(record), slots[slot].data.image.partnerCount,
                                     printedColumns);
  // The grid gets its final size before its rectangle is read, as the panel is fitted around it.
  size_print_grid(grid, partner_print_cell);
  VgmRect g, own;
  Vgm_GetRect(grid, &g);
  Vgm_GetRect(panel, &own);
  // The panel is at least 450 wide: a grid ending at 320 is raised to 440 plus the margin of 10,
  // and one ending at 500 gives 510.
  Vgm_MoveWidget(panel, own.x, own.y, std::max(g.x + g.width, 440) + margin, g.y + g.height + margin);
  page->document = panel;
  page->ownWindow = window;
  page->title = name;
  return 1;
}
