#include "results/win_cdm_print.h"

#include <cstring>
#include <string>

#include "model/text/texts.h"
#include "print/print_grid.h"
#include "print/print_list.h"
#include "print/win_print.h"
#include "results/comparison_print.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

const ComparisonPrintRecord* record_of(VgmWidget* list) {
  return static_cast<const ComparisonPrintRecord*>(Vgm_UserData(list));
}

bool rank_order(VgmWidget* list) { return std::strcmp(Vgm_WidgetName(list), "IndLBox") == 0; }

void cell_text(VgmWidget* list, int row, int column, std::string* text) {
  const ComparisonPrintRecord* r = record_of(list);
  *text = r ? comparison_print_cell_text(*r, rank_order(list) ? 1 : 0, row, column) : std::string();
}

long grid_event(VgmWidget* list, int event, void* data) {
  if (event == Ev_DrawCell) {
    std::string text;
    cell_text(list, Tkit_ListCursorRow(list), Tkit_ListCursorColumn(list), &text);
    Tkit_ListDrawCellText(list, text.c_str());
    return 0;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

}  // namespace

void make_win_cdm_print_page(VgmWidget** window, VgmWidget** panel, ComparisonPrintRecord* record, int) {
  *window = nullptr;
  *panel = nullptr;
  if (!record) return;
  VgmWidget* form = Vgm_LoadWindow("win_cdm", "WinPrint");
  if (!form) return;
  VgmWidget* spanl = Vgm_ChildByName(form, "SPanl");
  Res_SetCallback(spanl, print_window_event);
  Vgm_ShowWindow(form);
  Tkit_StaticSetText(Vgm_ChildByName(form, "Headline"), text_by_number(1086, 1));
  Tkit_StaticSetText(Vgm_ChildByName(form, "Indicator"), text_by_number(1090, 1));
  Tkit_StaticSetText(Vgm_ChildByName(form, "Project"), text_by_number(1091, 1));
  for (const char* name : {"IndLBox", "ProjLBox"}) {
    VgmWidget* list = Vgm_ChildByName(form, name);
    Vgm_SetUserData(list, record);
    Res_SetCallback(list, grid_event);
    Tkit_ListResetArea(list);
    Tkit_ListSetColumnCount(list, record->projectCount + 1);
    Tkit_ListSetRowCount(list, record->rowCount);
    size_print_grid(list, cell_text);
  }
  fill_comparison_print_chart(record);
  // The chart widget draws record->chartValues once it exists; until then
  // the chart area carries the chosen indicator's title.
  Tkit_StaticSetText(Vgm_ChildByName(form, "Chart"), comparison_print_label(record->chartRow + 1, *record).c_str());
  *window = form;
  *panel = spanl;
}

int build_comparison_page(const PrintPageRequest& request, PrintPage* page) {
  auto* record = static_cast<ComparisonPrintRecord*>(request.object);
  VgmWidget* window = nullptr;
  VgmWidget* panel = nullptr;
  make_win_cdm_print_page(&window, &panel, record, 0);
  if (!panel) return 0;
  page->document = panel;
  page->ownWindow = window;
  page->title = text_by_number(1086, 1);
  return 1;
}
