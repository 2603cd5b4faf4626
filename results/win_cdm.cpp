// The project comparison ("win_cdm", "Win1", command 1175): the chosen
// loaded projects side by side per indicator, in rank order and in project
// order, with a chart of one indicator. Its own tool bar copies, prints and
// adds the comparison to the print list through the command dispatch.
#include "results/win_cdm.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/grid_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "layouts/win_cdm.h"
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
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_cdm::Win1;
using Projects = SelectPanelChildren;
using Pages = NBookChildren;
using Graph = NBookChildren::GraphTemplateChildren;

constexpr int projectButtons[comparisonButtons] = {Projects::Project1CBut, Projects::Project2CBut,
                                                   Projects::Project3CBut, Projects::Project4CBut,
                                                   Projects::Project5CBut};
constexpr int textTitle = 1087;
constexpr int textFreeButton = 1089;
constexpr int textFirstPage = 1090;
constexpr int textIndicator = 1093;
constexpr ChildText windowTexts[] = {{SelectPanel, 1088}};
// The commands of its tool bar; the others stay dimmed.
constexpr int toolBarCommands[] = {commandCopy, commandPrint, commandAddToPrintList};
// The label column: room for the mark before the label.
constexpr int markRoom = 24 + 20;
constexpr const char* markIndent = "      ";


VgmWidget* table_of(VgmWidget* window) { return Vgm_Child(window, OLBox); }
VgmWidget* project_button(VgmWidget* window, int k) {
  return Vgm_Child(Vgm_Child(window, SelectPanel), projectButtons[k]);
}
VgmWidget* graph_child(VgmWidget* window, int child) {
  return Vgm_Child(Vgm_Child(Vgm_Child(window, NBook), Pages::GraphTemplate), child);
}

void fill_chart_choice(VgmWidget* window, ComparisonState* s) {
  VgmWidget* combo = graph_child(window, Graph::CBox);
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
  show_comparison_chart(graph_child(window, Graph::Chart), title, s->chartValues, series);
}

void size_columns(VgmWidget* window, ComparisonState* s) {
  VgmWidget* list = table_of(window);
  fit_column_widths(list, s->chosenCount, s->rowCount,
                    [s](VgmWidget*, int row, int column) { return comparison_cell_text(*s, row, column, 0); });
  // The label column: the widest label after its mark.
  int widest = 0;
  for (int row = 1; row <= s->rowCount; row += 2)
    widest = std::max(widest, Vgm_TextWidth(Vgm_WidgetFont(list), comparison_cell_text(*s, row, 0, 0).c_str()));
  int left = 0, top = 0;
  Tkit_AreaMargins(list, &left, &top);
  Tkit_AreaSetMargins(list, widest + markRoom, top);
}

// Under the table, the note on the values that read "---" because a
// project has no such figure; the chart's page has no table.
void show_note(VgmWidget* window, const ComparisonState& s) {
  const std::string note = comparison_note(s);
  VgmWidget* shown = Vgm_Child(window, NoteStatic);
  Tkit_StaticSetText(shown, note.c_str());
  Vgm_SetVisible(shown, !note.empty() && s.page != Pages::GraphTemplate ? 1 : 0);
}

void rebuild_table(VgmWidget* window, ComparisonState* s) {
  VgmWidget* list = table_of(window);
  const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
  build_comparison_rows(s);
  Tkit_ListResetArea(list);
  Tkit_ListSetColumnCount(list, s->chosenCount);
  Tkit_ListSetRowCount(list, s->rowCount);
  Tkit_ListSetCursor(list, std::min(std::max(column, 1), static_cast<int>(s->chosenCount)),
                     std::min(std::max(row, 1), static_cast<int>(s->rowCount)));
  size_columns(window, s);
  Tkit_ListRedraw(list);
  show_note(window, *s);
  fill_chart_choice(window, s);
}

long list_event(VgmWidget* list, int event, void* data) {
  ComparisonState* s = recipe_state<ComparisonState>(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  if (event == Ev_DrawCell) {
    const auto [column, row] = drawn_cell(list, data);
    if (row > s->rowCount || column > s->chosenCount) {
      paint_blank_cell(list);
      return 0;
    }
    std::string text = comparison_cell_text(*s, row, column, 0);
    const bool label = column == 0 && row >= 1 && (row - 1) % 2 == 0;
    if (label) text = markIndent + text;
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

// A project's button takes it in or out; at least two stay in.
long project_pressed(VgmWidget* button, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(button);
  ComparisonState* s = recipe_state<ComparisonState>(button);
  const long result = Vgm_DefaultHandler(button, event, data);
  if (!s) return result;
  for (int k = 0; k < comparisonButtons; ++k) {
    if (button != project_button(window, k)) continue;
    const int checked = Tkit_ButtonChecked(button);
    if (!checked && s->chosenCount <= 2) {
      Tkit_ButtonSetChecked(button, 1);
      return result;
    }
    s->used[k] = checked ? 1 : 0;
    rebuild_table(window, s);
  }
  return result;
}

// Copy is the window's one edit command, whatever holds the focus: the
// copy key copies the table, or on the chart's page a picture of the chart,
// as the tool bar's Copy does. Activating the window clears what the last
// focused widget offered, so it is declared again then and on every page.
void offer_copy(VgmWidget* window, const ComparisonState& s) {
  const FieldKind kind = s.page == Pages::GraphTemplate ? FieldKind::chart : FieldKind::text;
  set_edit_context(kind, 0, 0.0, 0, editCopyOnly, slot_of(window));
}

bool own_event(VgmWidget* window, int event, void* data, long* result) {
  if (event != Ev_WindowActivated) return false;
  *result = handle_common_window_event(window, event, data);
  if (const ComparisonState* s = recipe_state<ComparisonState>(window)) offer_copy(window, *s);
  return true;
}

// The table lies over the first two pages; the third shows the chart.
long page_changed(VgmWidget* book, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(book);
  const long result = Vgm_DefaultHandler(book, event, data);
  ComparisonState* s = recipe_state<ComparisonState>(book);
  if (!s) return result;
  s->page = Tkit_NotebookCurrentPage(book);
  offer_copy(window, *s);
  Vgm_SetVisible(table_of(window), s->page != Pages::GraphTemplate);
  show_note(window, *s);
  size_columns(window, s);
  Tkit_ListRedraw(table_of(window));
  return result;
}

long indicator_chosen(VgmWidget* combo, int event, void* data) {
  const long result = Vgm_DefaultHandler(combo, event, data);
  ComparisonState* s = recipe_state<ComparisonState>(combo);
  if (!s) return result;
  const int i = Tkit_ComboSelected(combo);
  if (i >= 0) s->chartRow = static_cast<int>(Tkit_ComboItemValue(combo, i));
  fill_chart_choice(Vgm_WindowOf(combo), s);
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(table_of(window), list_event);
  Vgm_SetEventHandler(Vgm_Child(window, NBook), Ev_PageChanged, page_changed);
  Vgm_SetEventHandler(graph_child(window, Graph::CBox), Ev_ComboChosen, indicator_chosen);
  for (int k = 0; k < comparisonButtons; ++k) {
    Vgm_SetEventHandler(project_button(window, k), Ev_ButtonPressed, project_pressed);
  }
}

void set_texts(VgmWidget* window) {
  // Text 1087 also titles the chart: the title gets the separator the
  // project's name follows (set_project_caption).
  const std::string title = text_by_number(textTitle, 0);
  Vgm_SetWindowTitle(window, (interfaceRtl ? " - " + title : title + " - ").c_str());
  VgmWidget* book = Vgm_Child(window, NBook);
  for (int p = Pages::NumTemplate; p <= Pages::GraphTemplate; ++p) {
    Tkit_NotebookSetPageTitle(book, p, text_by_number(textFirstPage + p, 0));
  }
  set_widget_text(graph_child(window, Graph::TArea), textIndicator, 0);
  set_project_caption(window);
}

void set_up_buttons(VgmWidget* window, ComparisonState* s) {
  assign_comparison_buttons(s);
  for (int k = 0; k < comparisonButtons; ++k) {
    VgmWidget* b = project_button(window, k);
    // The project's colour, as its bars have it, in the button's box: the
    // name keeps the window's text colour (a pale colour as text on the
    // dialog's grey does not read).
    Tkit_ButtonSetMarkColor(b, comparison_project_colour(k));
    const int slot = s->buttonSlot[k];
    if (slot >= 0) {
      Tkit_ButtonSetLabel(b, slots[slot].fileName.c_str());
      Tkit_ButtonSetChecked(b, 1);
    } else {
      std::string label = text_by_number(textFreeButton, 0);
      label = interfaceRtl ? " " + std::to_string(k + 1) + " " + label : label + " " + std::to_string(k + 1) + ": ";
      Tkit_ButtonSetLabel(b, label.c_str());
      Tkit_ButtonSetChecked(b, 0);
      Vgm_Enable(b, 0);
    }
  }
}

void set_up_tool_bar(VgmWidget* bar) {
  if (!bar) return;
  for (int command = 1; command <= lastToolBarCommand; ++command) Tkit_ToolBarEnable(bar, command, 0);
  for (int command : toolBarCommands) Tkit_ToolBarEnable(bar, command, 1);
}

void fill(VgmWidget* window, const WindowRequest&) {
  WindowContext* ctx = context_of_window(window);
  ComparisonState* s = recipe_block<ComparisonState>(window);
  if (!ctx || !s) return;
  s->slot = ctx->slot;
  ctx->toolBar = Vgm_Child(window, TBar);
  set_up_buttons(window, s);
  set_up_tool_bar(ctx->toolBar);
  Tkit_ListSetCursor(table_of(window), 1, 1);
  // The table is read, never typed into: Tab goes on to OK.
  Tkit_ListSetTabLeaves(table_of(window), 1);
  align_grid_for_rtl(table_of(window));
  rebuild_table(window, s);
  offer_copy(window, *s);
}

const WindowRecipe comparisonRecipe = [] {
  WindowRecipe r;
  r.module = "win_cdm";
  r.kind = WindowKind::comparison;
  r.modal = true;
  r.showBeforeFill = true;
  r.placement = DialogPlacement::overClientArea;
  // The tool bar's copy, print and add-to-print-list go to the command
  // dispatch like a menu command.
  r.runsCommands = true;
  r.texts = windowTexts;
  // The layout's OK only ends the comparison: nothing is stored.
  r.makeBlock = new_block<ComparisonState>;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  r.ownEvent = own_event;
  return r;
}();

}  // namespace

int open_win_cdm(int slot) {
  run_recipe_dialog(comparisonRecipe, nullptr, slot);
  return 1;
}

long measure_win_cdm_selection(VgmWidget* window) {
  ComparisonState* s = recipe_state<ComparisonState>(window);
  if (!s || s->page == 2) return 0;
  return static_cast<long>(comparison_clipboard_text(*s).size()) + 1;
}

void copy_win_cdm_selection(VgmWidget* window, char* buffer, int mode) {
  ComparisonState* s = recipe_state<ComparisonState>(window);
  if (!s || !buffer || mode != 1) return;
  const std::string text = comparison_clipboard_text(*s);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

namespace {

int open_comparison(const WindowRequest& request) { return open_win_cdm(request.slot); }

}  // namespace

extern const WindowModule comparisonWindow = {.open = open_comparison,
                                              .recipe = &comparisonRecipe,
                                              .measureSelection = measure_win_cdm_selection,
                                              .copySelection = copy_win_cdm_selection};
