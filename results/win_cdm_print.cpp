#include "results/win_cdm_print.h"

#include <algorithm>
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

// The list's head column 0 holds the labels, its columns 1..m the
// projects: the record's grid column c + 1.
void cell_text(VgmWidget* list, int row, int column, std::string* text) {
  const ComparisonPrintRecord* r = record_of(list);
  *text = r ? comparison_print_cell_text(*r, rank_order(list) ? 1 : 0, row, column + 1) : std::string();
}

void size_label_column(VgmWidget* list, const ComparisonPrintRecord& record) {
  int widest = 0;
  for (int row = 1; row <= record.rowCount; ++row) {
    std::string text;
    cell_text(list, row, 0, &text);
    int width = 0, height = 0;
    measure_print_cell(list, 0, row, text, &width, &height);
    widest = std::max(widest, width);
  }
  int left = 0, top = 0;
  Tkit_AreaMargins(list, &left, &top);
  left = printed_column_width(widest + 2, print_width_factor(), 1);
  Tkit_AreaSetMargins(list, left, top);
  // The grid shows all its cells: no scrolling on paper.
  int width = left, height = top;
  for (int c = 1; c <= record.projectCount; ++c) width += Tkit_ListColumnWidth(list, c);
  for (int r = 1; r <= record.rowCount; ++r) height += Tkit_ListRowHeight(list, r);
  VgmRect rect;
  Vgm_GetRect(list, &rect);
  Vgm_MoveWidget(list, rect.x, rect.y, width + 24, height + 24);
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
    Tkit_ListSetColumnCount(list, record->projectCount);
    Tkit_ListSetRowCount(list, record->rowCount);
    size_print_grid(list, cell_text);
    size_label_column(list, *record);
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
