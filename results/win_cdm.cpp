#include "results/win_cdm.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/dialog_placement.h"
#include "framework/grid_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "results/cell_icons.h"
#include "results/comparison_chart.h"
#include "results/comparison_print.h"
#include "results/comparison_table.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

const char* const buttonNames[comparisonButtons] = {"Project1CBut", "Project2CBut", "Project3CBut", "Project4CBut",
                                                    "Project5CBut"};

ComparisonState* state_of(VgmWidget* widget) {
  WindowContext* ctx = context_of_window(Vgm_WindowOf(widget));
  return ctx ? dynamic_cast<ComparisonState*>(ctx->privateData.get()) : nullptr;
}

VgmWidget* child(VgmWidget* window, const char* name) { return Vgm_ChildByName(window, name); }

void fill_chart_choice(VgmWidget* window, ComparisonState* s) {
  VgmWidget* combo = child(window, "CBox");
  Tkit_ComboClear(combo);
  const std::vector<int> rows = marked_value_rows(*s);
  int chosen = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    Tkit_ComboAddItem(combo, comparison_row_label(s->rows[static_cast<std::size_t>(rows[i])], 0).c_str(), rows[i]);
    if (rows[i] == s->chartRow) chosen = static_cast<int>(i);
  }
  if (rows.empty()) return;
  if (chosen < 0) chosen = 0;
  Tkit_ComboSelect(combo, chosen);
  fill_comparison_chart(s, rows[static_cast<std::size_t>(chosen)]);
  const IndicatorRow& row = s->rows[static_cast<std::size_t>(s->chartRow)];
  const std::string label = comparison_row_label(row, 0);
  const std::string title =
      interfaceRtl ? label + " " + text_by_number(1087, 0) : std::string(text_by_number(1087, 0)) + " " + label;
  std::vector<ComparisonSeries> series;
  for (int i = 0; i < s->chosenCount; ++i) {
    const int k = row.order[i];
    series.push_back({k >= 0 ? slots[s->buttonSlot[k]].fileName : std::string(), k});
  }
  show_comparison_chart(child(window, "Chart"), title, s->chartValues, series);
}

void size_columns(VgmWidget* window, ComparisonState* s) {
  VgmWidget* list = child(window, "OLBox");
  fit_column_widths(list, s->chosenCount, s->rowCount,
                    [s](VgmWidget*, int row, int column) { return comparison_cell_text(*s, row, column, 0); });
  // The label column: the widest label after its mark.
  int widest = 0;
  for (int row = 1; row <= s->rowCount; row += 2)
    widest = std::max(widest, Vgm_TextWidth(Vgm_WidgetFont(list), comparison_cell_text(*s, row, 0, 0).c_str()));
  int left = 0, top = 0;
  Tkit_AreaMargins(list, &left, &top);
  Tkit_AreaSetMargins(list, widest + 24 + 20, top);
}

void rebuild_table(VgmWidget* window, ComparisonState* s) {
  VgmWidget* list = child(window, "OLBox");
  const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
  build_comparison_rows(s);
  Tkit_ListResetArea(list);
  Tkit_ListSetColumnCount(list, s->chosenCount);
  Tkit_ListSetRowCount(list, s->rowCount);
  Tkit_ListSetCursor(list, std::min(std::max(column, 1), static_cast<int>(s->chosenCount)),
                     std::min(std::max(row, 1), static_cast<int>(s->rowCount)));
  size_columns(window, s);
  Tkit_ListRedraw(list);
  fill_chart_choice(window, s);
}

long list_event(VgmWidget* list, int event, void* data) {
  ComparisonState* s = state_of(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  if (event == Ev_DrawCell) {
    const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
    if (row > s->rowCount || column > s->chosenCount) {
      paint_blank_cell(list);
      return 0;
    }
    std::string text = comparison_cell_text(*s, row, column, 0);
    const bool label = column == 0 && row >= 1 && (row - 1) % 2 == 0;
    if (label) text = "      " + text;  // room for the mark
    Tkit_ListDrawCellText(list, text.c_str());
    if (label)
      draw_cell_icon(list, "q3_icons", s->rows[static_cast<std::size_t>(row - 1)].marked ? "Icon26" : "Icon14", 4);
    return 0;
  }
  if (event == Ev_CellClick) {
    long result = Tkit_ListDefaultEvent(list, event, data);
    if (Tkit_ListCursorColumn(list) == 0 && toggle_comparison_mark(s, Tkit_ListCursorRow(list))) {
      Tkit_ListRedraw(list);
      fill_chart_choice(Vgm_WindowOf(list), s);
    }
    return result;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

long window_event(VgmWidget* widget, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(widget);
  ComparisonState* s = state_of(widget);
  if (!s) return Vgm_DefaultHandler(widget, event, data);
  const std::string name = Vgm_WidgetName(widget);
  if (event == Ev_ButtonPressed && name == "OkBut") {
    closeReason = closeOk;
    Vgm_EndModal(window, 0);
    return 0;
  }
  if (event == Ev_ButtonPressed) {
    for (int k = 0; k < comparisonButtons; ++k) {
      if (name != buttonNames[k]) continue;
      long result = Vgm_DefaultHandler(widget, event, data);
      const int checked = Tkit_ButtonChecked(widget);
      if (!checked && s->chosenCount <= 2) {
        Tkit_ButtonSetChecked(widget, 1);
        return result;
      }
      s->used[k] = checked ? 1 : 0;
      rebuild_table(window, s);
      return result;
    }
  }
  if (event == Ev_PageChanged && name == "NBook") {
    long result = Vgm_DefaultHandler(widget, event, data);
    s->page = Tkit_NotebookCurrentPage(widget);
    // The table lies over the first two pages; the third shows the chart.
    Vgm_SetVisible(child(window, "OLBox"), s->page != 2);
    size_columns(window, s);
    Tkit_ListRedraw(child(window, "OLBox"));
    return result;
  }
  if (event == Ev_ComboChosen && name == "CBox") {
    long result = Vgm_DefaultHandler(widget, event, data);
    const int i = Tkit_ComboSelected(widget);
    if (i >= 0) s->chartRow = static_cast<int>(Tkit_ComboItemValue(widget, i));
    fill_chart_choice(window, s);
    return result;
  }
  return Vgm_DefaultHandler(widget, event, data);
}

void set_texts(VgmWidget* window) {
  // Text 1087 also titles the chart: the title gets the separator the
  // project's name follows (set_project_caption).
  const std::string title = text_by_number(1087, 0);
  Vgm_SetWindowTitle(window, (interfaceRtl ? " - " + title : title + " - ").c_str());
  set_widget_text(child(window, "SelectPanel"), 1088, 0);
  VgmWidget* book = child(window, "NBook");
  for (int p = 0; p < 3; ++p) Tkit_NotebookSetPageTitle(book, p, text_by_number(1090 + p, 0));
  set_widget_text(child(window, "TArea"), 1093, 0);
  Tkit_ButtonSetLabel(child(window, "OkBut"), text_by_number(65, 0));
}

void set_up_buttons(VgmWidget* window, ComparisonState* s) {
  assign_comparison_buttons(s);
  for (int k = 0; k < comparisonButtons; ++k) {
    VgmWidget* b = child(window, buttonNames[k]);
    // The project's colour, as its bars have it, in the button's box: the
    // name keeps the window's text colour (a pale colour as text on the
    // dialog's grey does not read).
    Tkit_ButtonSetMarkColor(b, comparison_project_colour(k));
    const int slot = s->buttonSlot[k];
    if (slot >= 0) {
      Tkit_ButtonSetLabel(b, slots[slot].fileName.c_str());
      Tkit_ButtonSetChecked(b, 1);
    } else {
      std::string label = text_by_number(1089, 0);
      label = interfaceRtl ? " " + std::to_string(k + 1) + " " + label : label + " " + std::to_string(k + 1) + ": ";
      Tkit_ButtonSetLabel(b, label.c_str());
      Tkit_ButtonSetChecked(b, 0);
      Vgm_Enable(b, 0);
    }
  }
}

void set_up_tool_bar(VgmWidget* bar) {
  if (!bar) return;
  for (int command = 1; command < 10000; ++command) Tkit_ToolBarEnable(bar, command, 0);
  for (int command : {33, 45, 46}) Tkit_ToolBarEnable(bar, command, 1);
}

void set_callbacks(VgmWidget* window) {
  for (const char* name : {"NBook", "CBox", "OkBut"}) Res_SetCallback(child(window, name), window_event);
  for (const char* name : buttonNames) Res_SetCallback(child(window, name), window_event);
  Res_SetCallback(child(window, "OLBox"), list_event);
}

void fill(VgmWidget* window, void*) {
  WindowContext* ctx = context_of_window(window);
  ComparisonState* s = state_of(window);
  s->slot = ctx->slot;
  ctx->toolBar = child(window, "TBar");
  set_texts(window);
  set_project_caption(window);
  set_up_buttons(window, s);
  set_up_tool_bar(ctx->toolBar);
  Tkit_ListSetCursor(child(window, "OLBox"), 1, 1);
  align_grid_for_rtl(child(window, "OLBox"));
  rebuild_table(window, s);
}

// The tool bar's copy, print and add-to-print-list go to the command
// dispatch like a menu command.
WindowRecipe recipe = {.module = "win_cdm",
                       .window = "Win1",
                       .kind = WindowKind::comparison,
                       .modal = true,
                       .editsItem = false,
                       .showBeforeFill = true,
                       .placement = DialogPlacement::overClientArea,
                       .runsCommands = true,
                       .makeBlock = new_block<ComparisonState>,
                       .setCallbacks = set_callbacks,
                       .fill = fill};

}  // namespace

int open_win_cdm(int slot) {
  run_recipe_dialog(recipe, nullptr, slot);
  return 1;
}

long measure_win_cdm_selection(VgmWidget* window) {
  ComparisonState* s = state_of(window);
  if (!s || s->page == 2) return 0;
  return static_cast<long>(comparison_clipboard_text(*s).size()) + 1;
}

void copy_win_cdm_selection(VgmWidget* window, char* buffer, int mode) {
  ComparisonState* s = state_of(window);
  if (!s || !buffer || mode != 1) return;
  const std::string text = comparison_clipboard_text(*s);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

namespace {

int open_comparison(const WindowRequest& request) { return open_win_cdm(request.slot); }

}  // namespace

extern const WindowModule comparisonWindow = {
    .open = open_comparison, .measureSelection = measure_win_cdm_selection, .copySelection = copy_win_cdm_selection};
