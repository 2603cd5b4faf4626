// The table editors' grids and pages: the name grid and the value grids
// kept in step (rows scrolled together, a row heading selecting the
// item's rows), the notebook's pages, and the columns fitted to their
// texts. Keys and focus go to the input bar (table_editor_bar.cpp).
#include <algorithm>
#include <string>

#include "editors/table_editor.h"
#include "editors/table_editor_parts.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/text_helpers.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The room beside the widest row label of a period grid.
constexpr int rowLabelRoom = 20;
// The width the notebook and the value grids keep when the name grid
// grows: room for the row labels and a few values.
constexpr int leastValueArea = 320;

// Moves the widget right by delta, narrower by as much.
void shift_right(VgmWidget* w, int delta) {
  VgmRect r;
  Vgm_GetRect(w, &r);
  Vgm_MoveWidget(w, r.x + delta, r.y, r.width - delta, r.height);
}

}  // namespace

void fit_name_column(TableEditorState& s) {
  VgmWidget* names = editor_name_grid(s);
  const EditorChildren& c = s.member->children;
  VgmWidget* book = Vgm_Child(s.window, c.notebook);
  if (!names || !book) return;
  int widest = 0;
  for (int r = 1; r < s.rowCount(); ++r) widest = std::max(widest, name_cell_width(s, names, r));
  VgmRect area;
  Vgm_GetRect(book, &area);
  const int room = std::max(0, area.width - leastValueArea);
  const int delta = std::min(widest - Tkit_ListColumnWidth(names, nameColumn), room);
  if (delta <= 0) return;
  Tkit_ListSetColumnWidth(names, nameColumn, Tkit_ListColumnWidth(names, nameColumn) + delta);
  VgmRect grid;
  Vgm_GetRect(names, &grid);
  Vgm_MoveWidget(names, grid.x, grid.y, grid.width + delta, grid.height);
  shift_right(book, delta);
  VgmWidget* period = Vgm_Child(s.window, c.periodGrid);
  VgmWidget* parameter = Vgm_Child(s.window, c.parameterGrid);
  shift_right(period, delta);
  if (parameter != period) shift_right(parameter, delta);
  Tkit_ListRedraw(names);
}

// Scrolls a grid so that topRow is its first visible row, keeping its column.
void align_editor_grid(VgmWidget* grid, int topRow) {
  if (!grid || Tkit_ListFirstVisibleRow(grid) == topRow) return;
  Tkit_ListSetCursor(grid, Tkit_ListFirstVisibleColumn(grid), topRow);
  Tkit_ListScrollToCursor(grid);
  Tkit_ListSyncScroll(grid);
}

namespace {

void fit_row_labels(TableEditorState& s) {
  if (!editor_period_page(s, s.page)) return;
  VgmWidget* grid = editor_value_grid(s, s.page);
  int widest = 0;
  for (int r = 1; r < s.rowCount(); ++r) {
    int nonZero = 0;
    const std::string label = s.member->valueText(s, r, 0, s.page, CellUse::screen, &nonZero);
    widest = std::max(widest, Vgm_TextWidth("Font1", label.c_str()));
  }
  int left = 0, top = 0;
  Tkit_AreaMargins(grid, &left, &top);
  int width = widest + rowLabelRoom;
  if (s.member->rowLabelLimit > 0) width = std::min(width, s.member->rowLabelLimit);
  Tkit_AreaSetMargins(grid, width, top);
}

void show_page(TableEditorState& s, int page) {
  if (s.member->pageLeft && page != s.page) s.member->pageLeft(s, s.page);
  s.page = page;
  if (s.member->sharedGridPages) {
    // One grid serves every page: its columns and end cell follow the page.
    VgmWidget* grid = editor_value_grid(s, page);
    const int last = s.rowCount() - 1;
    // The focus stays on its line (the item worked on), else the top line
    // shown: a group's line takes no value, so the keys typed after the
    // switch went nowhere.
    const int focusRow = Tkit_ListFocusRow(grid);
    const int row = focusRow >= 1 && focusRow <= last ? focusRow : std::max(s.topRow, 1);
    Tkit_ListDeselectAll(grid);
    Tkit_ListSetColumnCount(grid, s.lastColumn[page]);
    Tkit_ListMarkEndCell(grid, s.lastColumn[page], last, 1);
    Tkit_ListSetCursor(grid, 1, row);
    Tkit_ListSetFocusCell(grid);
    // Keys that stay with the grid or its input over the switch go to the
    // focus cell, which takes them only when selected.
    if (Vgm_HasFocus(grid) || Vgm_HasFocus(s.bar.inputLine) || Vgm_HasFocus(s.barPolicy->combo)) {
      select_focus_cell(grid);
    }
    fit_value_columns(s);
    Tkit_ListRedraw(grid);
    align_editor_grid(grid, s.topRow);
    align_editor_grid(editor_name_grid(s), s.topRow);
    return;
  }
  const bool periodPage = editor_period_page(s, page);
  VgmWidget* periods = editor_value_grid(s, s.member->parameterPages);
  VgmWidget* parameters = editor_value_grid(s, parameterPage);
  Vgm_SetVisible(periods, periodPage ? 1 : 0);
  Vgm_SetVisible(parameters, periodPage ? 0 : 1);
  // A grid shown on two pages takes the columns of the page shown.
  VgmWidget* shown = periodPage ? periods : parameters;
  Tkit_ListResetArea(shown);
  Tkit_ListSetColumnCount(shown, s.lastColumn[page]);
  Tkit_ListMarkEndCell(shown, s.lastColumn[page], s.rowCount() - 1, 1);
  if (periodPage) fit_row_labels(s);
  Tkit_ListRedraw(shown);
  fit_value_columns(s);
  align_editor_grid(editor_value_grid(s, page), s.topRow);
  align_editor_grid(editor_name_grid(s), s.topRow);
}

long page_changed(VgmWidget* book, int event, void* data) {
  const long result = Vgm_DefaultHandler(book, event, data);
  TableEditorState* s = editor_state(book);
  if (!s) return result;
  // A refused entry keeps the page of its cells until it is corrected or
  // given up.
  if (entry_refused(s->bar.inputLine) && Tkit_NotebookCurrentPage(book) != s->page) {
    Tkit_NotebookSetPage(book, s->page);
    return result;
  }
  show_page(*s, Tkit_NotebookCurrentPage(book));
  // A click on a tab takes the focus from the input line to the window:
  // the keys go to the page's grid instead, whose focus cell then shows.
  VgmWidget* keys = Vgm_FocusWidget();
  if (keys != editor_name_grid(*s) && keys != editor_value_grid(*s, s->page) && keys != s->bar.inputLine &&
      keys != s->barPolicy->combo) {
    Vgm_SetFocus(editor_value_grid(*s, s->page));
  }
  // The grid that keeps the focus over the switch shows the page's focus
  // cell: its input line or combo follows, else a click on that cell
  // finds nothing to type or choose in.
  sync_input_line(s->bar);
  return result;
}

void select_item_rows(TableEditorState& s, int row) {
  VgmWidget* names = editor_name_grid(s);
  VgmWidget* values = editor_value_grid(s, s.page);
  const int first = s.firstRowOf(row);
  const EditorRow& head = s.rows[static_cast<std::size_t>(first)];
  int last = first;
  if (head.rowType == 1) {
    while (last + 1 < s.rowCount() && s.rows[static_cast<std::size_t>(last + 1)].rowType > 1 &&
           s.rows[static_cast<std::size_t>(last + 1)].item == head.item)
      ++last;
  }
  Tkit_ListDeselectAll(names);
  for (int r = first; r <= last; ++r) {
    Tkit_ListSelectRow(names, r);
    Tkit_ListSelectRow(values, r);
  }
  Tkit_ListSetCursor(names, nameColumn, first);
  Tkit_ListSetFocusCell(names);
  Tkit_ListShowFocusCell(names);
}

void name_grid_click(TableEditorState& s, VgmWidget* names) {
  VgmWidget* values = editor_value_grid(s, s.page);
  const int c = Tkit_ListCursorColumn(names), r = Tkit_ListCursorRow(names);
  if (c == 0 && r == 0) {
    const bool cornerWasSelected = Tkit_ListIsSelected(values, 0, 0);
    if (cornerWasSelected)
      Tkit_ListDeselectAll(values);
    else
      Tkit_ListSelectAll(values);
    Tkit_ListSetCursor(names, 1, 1);
    Tkit_ListSetFocusCell(names);
    Tkit_ListShowFocusCell(names);
    if (cornerWasSelected) Tkit_ListSelectCursor(names);
    return;
  }
  Tkit_ListDeselectAll(values);
  if (c == 0 && r >= 1 && r < s.rowCount()) {
    select_item_rows(s, r);
  } else if (r == 0) {
    Tkit_ListDeselectAll(names);
    Tkit_ListSelectColumn(names, c);
    Tkit_ListSetCursor(names, c, 1);
    Tkit_ListSetFocusCell(names);
  }
}

void keep_in_step(TableEditorState& s, VgmWidget* scrolled) {
  s.topRow = std::max(Tkit_ListFirstVisibleRow(scrolled), 1);
  for (VgmWidget* grid : {editor_name_grid(s), editor_value_grid(s, parameterPage), editor_value_grid(s, s.member->parameterPages)}) {
    if (grid != scrolled) align_editor_grid(grid, s.topRow);
  }
}

long grid_event(VgmWidget* grid, int event, void* data) {
  TableEditorState* s = editor_state(grid);
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  const bool names = grid == editor_name_grid(*s);
  switch (event) {
    case Ev_DrawCell: {
      const VgmDrawnCell cell = drawn_cell(grid, data);
      if (names)
        draw_name_cell(*s, grid, cell);
      else
        draw_value_cell(*s, grid, grid == editor_value_grid(*s, s->page) ? s->page : grid == editor_value_grid(*s, parameterPage) ? parameterPage : s->member->parameterPages, cell);
      return 0;
    }
    case Ev_CellClick: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      if (names)
        name_grid_click(*s, grid);
      else
        select_header_line(grid, event);
      give_up_refused_entry(s->bar);
      return result;
    }
    case Ev_ItemActivated:
    case Ev_ItemActivated2:
      if (!names && s->member->activated && grid == editor_value_grid(*s, s->page)) {
        const long result = Tkit_ListDefaultEvent(grid, event, data);
        s->member->activated(*s, s->page, Tkit_ListCursorColumn(grid), Tkit_ListCursorRow(grid));
        return result;
      }
      redraw_cell(grid, Tkit_ListCursorColumn(grid), Tkit_ListCursorRow(grid));
      return 0;
    case Ev_ListScrolled: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      keep_in_step(*s, grid);
      return result;
    }
    // Keys, focus and the focus cell's moves: the input bar's.
    default: return handle_input_grid_event(s->bar, grid, event, data);
  }
}

}  // namespace

void set_editor_grid_callbacks(TableEditorState& s) {
  const EditorChildren& c = s.member->children;
  for (int grid : {c.nameGrid, c.periodGrid, c.parameterGrid}) Res_SetCallback(Vgm_Child(s.window, grid), grid_event);
  Vgm_SetEventHandler(Vgm_Child(s.window, c.notebook), Ev_PageChanged, page_changed);
}
