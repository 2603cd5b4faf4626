#include "results/win_cdm_print.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/grid_helpers.h"
#include "model/settings_record.h"
#include "model/text/texts.h"
#include "print/print_grid.h"
#include "print/print_list.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "results/comparison_chart.h"
#include "results/comparison_print.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// One piece of a printed table: the grid, which table, and the first
// record project it shows (the label column comes with every piece).
struct PrintPiece {
  VgmWidget* list = nullptr;
  const ComparisonPrintRecord* record = nullptr;
  int rankOrder = 0;
  int first = 0;
  int count = 0;
};

// The pieces of the page being built; one comparison page at a time.
std::vector<PrintPiece> pieces;

const PrintPiece* piece_of(VgmWidget* list) {
  for (const PrintPiece& p : pieces)
    if (p.list == list) return &p;
  return nullptr;
}

// The list's head column 0 holds the labels, its columns 1..count the
// piece's projects: the record's grid column first + c + 1.
void cell_text(VgmWidget* list, int row, int column, std::string* text) {
  const PrintPiece* p = piece_of(list);
  if (!p || !p->record || column > p->count) {
    text->clear();
    return;
  }
  const int gridColumn = column == 0 ? 1 : p->first + column + 1;
  *text = comparison_print_cell_text(*p->record, p->rankOrder, row, gridColumn);
}

long grid_event(VgmWidget* list, int event, void* data) {
  if (event == Ev_DrawCell) {
    std::string text;
    const auto [column, row] = drawn_cell(list, data);
    cell_text(list, row, column, &text);
    Tkit_ListDrawCellText(list, text.c_str());
    return 0;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

// Lays the piece's grid out: the widths of its columns, the label column,
// and a rectangle that holds every cell (no scrolling on paper). Returns
// the grid's width.
int size_piece(const PrintPiece& p) {
  VgmWidget* list = p.list;
  Tkit_ListResetArea(list);
  Tkit_ListSetColumnCount(list, p.count);
  Tkit_ListSetRowCount(list, p.record->rowCount);
  size_print_grid(list, cell_text);
  int widest = 0;
  for (int row = 1; row <= p.record->rowCount; ++row) {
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
  int width = left, height = top;
  for (int c = 1; c <= p.count; ++c) width += Tkit_ListColumnWidth(list, c);
  for (int r = 1; r <= p.record->rowCount; ++r) height += Tkit_ListRowHeight(list, r);
  VgmRect rect;
  Vgm_GetRect(list, &rect);
  Vgm_MoveWidget(list, rect.x, rect.y, width + 24, height + 24);
  return width + 24;
}

// The pieces of one table: the data columns in order, as many to a piece
// as fit the available width beside the label column (at least one).
void split_table(VgmWidget* form, const char* name, const ComparisonPrintRecord* record, int rankOrder,
                 int availableWidth) {
  PrintPiece whole{Vgm_ChildByName(form, name), record, rankOrder, 0, record->projectCount};
  pieces.push_back(whole);
  if (size_piece(pieces.back()) <= availableWidth || availableWidth <= 0 || record->projectCount < 2) return;
  std::vector<int> widths;
  for (int c = 1; c <= record->projectCount; ++c) widths.push_back(Tkit_ListColumnWidth(whole.list, c));
  int left = 0, top = 0;
  Tkit_AreaMargins(whole.list, &left, &top);
  pieces.pop_back();
  int first = 0, piece = 1;
  while (first < record->projectCount) {
    int count = 0, width = left + 24;
    while (first + count < record->projectCount &&
           (count == 0 || width + widths[static_cast<std::size_t>(first + count)] <= availableWidth)) {
      width += widths[static_cast<std::size_t>(first + count)];
      ++count;
    }
    const std::string pieceName = piece == 1 ? std::string(name) : name + std::to_string(piece);
    VgmWidget* list = Vgm_ChildByName(form, pieceName.c_str());
    if (!list) break;
    Vgm_SetVisible(list, 1);
    Res_SetCallback(list, grid_event);
    pieces.push_back({list, record, rankOrder, first, count});
    size_piece(pieces.back());
    first += count;
    ++piece;
  }
}

// Stacks the widgets of the panel from the top in index order, skipping
// hidden ones: every piece lies below the one before it.
void stack_widgets(VgmWidget* panel) {
  int y = 10;
  for (int i = 0;; ++i) {
    VgmWidget* w = Vgm_Child(panel, i);
    if (!w) break;
    if (!Vgm_IsVisible(w)) continue;
    VgmRect r;
    Vgm_GetRect(w, &r);
    Vgm_MoveWidget(w, r.x, y, r.width, r.height);
    y += r.height + 10;
  }
  VgmRect r;
  Vgm_GetRect(panel, &r);
  Vgm_MoveWidget(panel, r.x, r.y, r.width, std::max(r.height, y + 10));
}

// Narrows the panel and its texts and chart to the page width (the tables
// are split to fit it by themselves): a wider form would print a strip of it
// on pages of their own and cut the chart at the page's edge.
void fit_to_width(VgmWidget* panel, int availableWidth) {
  if (availableWidth <= 0) return;
  int width = availableWidth;  // a table piece wider than the page keeps its width
  for (int i = 0;; ++i) {
    VgmWidget* w = Vgm_Child(panel, i);
    if (!w) break;
    VgmRect r;
    Vgm_GetRect(w, &r);
    if (Vgm_WidgetClass(w) == VgmClass_List) {
      if (Vgm_IsVisible(w)) width = std::max(width, r.x + r.width + 10);
    } else if (r.x + r.width > availableWidth - 10) {
      Vgm_MoveWidget(w, r.x, r.y, std::max(1, availableWidth - 10 - r.x), r.height);
    }
  }
  VgmRect r;
  Vgm_GetRect(panel, &r);
  if (r.width > width) Vgm_MoveWidget(panel, r.x, r.y, width, r.height);
}

}  // namespace

void make_win_cdm_print_page(VgmWidget** window, VgmWidget** panel, ComparisonPrintRecord* record, int availableWidth) {
  *window = nullptr;
  *panel = nullptr;
  pieces.clear();
  if (!record) return;
  VgmWidget* form = Vgm_LoadWindow("win_cdm", "WinPrint");
  if (!form) return;
  VgmWidget* spanl = Vgm_ChildByName(form, "SPanl");
  Res_SetCallback(spanl, print_window_event);
  Vgm_ShowWindow(form);
  Tkit_StaticSetText(Vgm_ChildByName(form, "Headline"), text_by_number(1086, 1));
  Tkit_StaticSetText(Vgm_ChildByName(form, "Indicator"), text_by_number(1090, 1));
  Tkit_StaticSetText(Vgm_ChildByName(form, "Project"), text_by_number(1091, 1));
  for (const char* name : {"IndLBox", "ProjLBox"}) Res_SetCallback(Vgm_ChildByName(form, name), grid_event);
  split_table(form, "IndLBox", record, 1, availableWidth);
  split_table(form, "ProjLBox", record, 0, availableWidth);
  fill_comparison_print_chart(record);
  const ComparisonPrintRow& rankRow = record->rows[std::min(record->chartRow + 1, comparisonPrintRows - 1)];
  std::vector<ComparisonSeries> series;
  for (int i = 0; i < record->projectCount; ++i) {
    const int j = rankRow.rankedProject[i];
    series.push_back({record->projectName[j], record->projectButton[j]});
  }
  show_comparison_chart(Vgm_ChildByName(form, "Chart"), comparison_print_label(record->chartRow + 1, *record),
                        record->chartValues, series, settings.chartPrintColours != 0);
  fit_to_width(spanl, availableWidth);
  stack_widgets(spanl);
  *window = form;
  *panel = spanl;
}

int comparison_print_pieces() { return static_cast<int>(pieces.size()); }

int build_comparison_page(const PrintPageRequest& request, PrintPage* page) {
  auto* record = static_cast<ComparisonPrintRecord*>(request.object);
  VgmWidget* window = nullptr;
  VgmWidget* panel = nullptr;
  VgmRect body{};
  if (request.printWindow) Vgm_GetRect(request.printWindow, &body);
  // The page's width in the units the form is laid out in.
  make_win_cdm_print_page(&window, &panel, record, printRun.pageWidth > 0 ? printRun.pageWidth : body.width);
  if (!panel) return 0;
  page->document = panel;
  page->ownWindow = window;
  page->title = text_by_number(1086, 1);
  return 1;
}
