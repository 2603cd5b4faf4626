/*
 * Prepares a toolkit window as a printed page: the window is loaded, its fields are filled and its
 * grid drawn, and the finished panel goes into the PrintPage. Window and panel travel together in
 * a PrintedForm. The helpers keep no state between calls, so the caller passes that pair along.
 */
#include "windows/common/printed_form.h"

#include <utility>

#include "framework/grid_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"

PrintedForm load_printed_form(const char* module, const char* window, int panel) {
  VgmWidget* w = Vgm_LoadWindow(module, window);
  if (!w) return {};
  VgmWidget* p = Vgm_Child(w, panel);
  Res_SetCallback(p, print_window_event);
  return {w, p};
}

void set_form_field(VgmWidget* panel, int child, int label, const std::string& value) {
  VgmWidget* field = Vgm_Child(panel, child);
  set_field_label_direct(field, label > 0 ? form_label(label).c_str() : "");
  Tkit_EditSetText(field, value.c_str());
}

void move_form_widget_up(VgmWidget* widget, int by) {
  VgmRect r{};
  Vgm_GetRect(widget, &r);
  // y grows downwards, so subtracting moves up: y 120 with by 20 gives 100.
  Vgm_MoveWidget(widget, r.x, r.y - by, r.width, r.height);
}

long draw_printed_cell(VgmWidget* list, int event, void* data, PrintCellText cellText) {
  if (event != Ev_DrawCell) return Tkit_ListDefaultEvent(list, event, data);
  std::string text;
  const auto [column, row] = drawn_cell(list, data);
  // cellText takes the row before the column, the reverse of the pair that drawn_cell yields.
  cellText(list, row, column, &text);
  Tkit_ListDrawCellText(list, text.c_str());
  return 0;
}

void set_print_font(VgmWidget* grid, int lastColumn, int lastRow) {
  VgmCellFormat printFont;
  printFont.set = VgmCellFormat::Font;
  printFont.font = "Font23";
  Tkit_ListSetRangeFormat(grid, 0, lastColumn, 0, lastRow, printFont);
}

int hand_printed_form(PrintPage* page, const PrintedForm& form, std::string title) {
  page->document = form.panel;
  page->ownWindow = form.window;
  page->title = std::move(title);
  return 1;
}
