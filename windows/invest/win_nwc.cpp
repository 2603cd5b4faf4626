// The net working capital window ("win_nwc" Win1): the days of coverage of
// the cost items, products and sales items and the project's cash in hand,
// one page each, with the turnover beside the days. It edits the committed
// blocks directly (the node dispatch keeps their windows closed meanwhile).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/item_store.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_nwc.h"
#include "model/clipboard_text.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/input_grid_block.h"
#include "windows/common/number_field.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/nwc_rows.h"

namespace {

using namespace layout::win_nwc::Win1;

// Edits days of coverage and turnover in one grid that serves several notebook pages.
// fill_working_capital builds the rows of all pages once, and set_up_grid connects the shared
// input grid to them through callbacks that look up a row on the page currently shown. Typing,
// cutting and pasting change these rows and redraw them; store_working_capital passes them on when
// the window is stored. Switching pages first commits the value being typed, then changes the page
// and the row count, because a row number has a meaning only together with its page.
constexpr int textTitle = 640;

struct NwcState : PrivateBlock {
  NwcRows rows;
  InputGrid bar;
  NwcPage page = NwcPage::stock;
  std::vector<NwcRow>& shown() { return rows.of(page); }
  // Grid rows count from 1, as row 0 is the heading: row(1) is the first element, while row(0) and
  // numbers past the end give null. The pointer goes into the page's vector and holds only while
  // that vector keeps its size.
  NwcRow* row(int r) {
    std::vector<NwcRow>& list = shown();
    return r >= 1 && r <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(r) - 1] : nullptr;
  }
};

// The text of a value cell: "---" where there is no value, an empty
// turnover for no days.
std::string cell_text(const NwcRow& row, int column, int decimals, int separators) {
  // The order of the tests matters: headings have no value in either column, percentage rows have
  // one in the value column only, and the turnover is blank at zero days. The value callback in
  // set_up_grid makes the same distinctions and has to stay in step.
  if (row.heading) return noValueText;
  if (column == nwcValueColumn) return format_decimal(row.value, decimals, separators);
  if (row.percentage) return noValueText;
  return row.value == 0.0 ? std::string() : format_decimal(row.turnover, decimals, separators);
}

// Both cells are redrawn because a change to the days or to the turnover can alter the other.
void redraw_row(NwcState& s, int r) {
  redraw_cell(s.bar.grid, nwcValueColumn, r);
  redraw_cell(s.bar.grid, nwcTurnoverColumn, r);
}

// A typed value over the selection's first run: the days, the turnover
// or both, down the rows while they are selected so.
void write_typed(NwcState& s, double t, const SelectedBlock::Run& run) {
  // A run may reach past the last column or row, so both ends are cut to the grid. Its first row
  // must be at least 1, since row 0 has no NwcRow behind it.
  const int last = std::min(run.lastColumn, nwcTurnoverColumn);
  const int rows = static_cast<int>(s.shown().size());
  for (int r = run.firstRow; r <= std::min(run.lastRow, rows); ++r) {
    if (type_nwc_value(*s.row(r), run.firstColumn, last, t)) redraw_row(s, r);
  }
}

void show_page(NwcState& s, NwcPage page) {
  // Set first, because shown() below takes its list from the page.
  s.page = page;
  InputGrid& g = s.bar;
  const int rows = static_cast<int>(s.shown().size());
  // Takes the end mark off the old last row before lastRow is overwritten. Going from 12 rows to
  // 5, the mark leaves row 12 and is set again on row 5.
  Tkit_ListMarkEndCell(g.grid, nwcTurnoverColumn, g.lastRow, 0);
  g.lastRow = rows;
  Tkit_ListSetRowCount(g.grid, rows);
  Tkit_ListMarkEndCell(g.grid, nwcTurnoverColumn, rows, 1);
  show_grid_from_start(g);
}

void set_up_grid(VgmWidget* window, NwcState& s, int slot) {
  InputGrid& g = s.bar;
  find_input_grid_widgets(g, window, {LBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut}, slot,
                          {allowedUnsigned, gridCellDecimals, inputLineDecimals});
  g.lastColumn = nwcTurnoverColumn;
  // The callbacks keep this pointer and ask for the row at each call, so they follow a page switch
  // without being set again. The state has to outlive them.
  NwcState* state = &s;
  g.value = [state](int column, int r) -> double* {
    NwcRow* row = state->row(r);
    if (!row || row->heading) return nullptr;
    if (column == nwcValueColumn) return &row->value;
    // Null means that the cell has no number to edit: a percentage row has no turnover, nor does a
    // row with zero days.
    return row->percentage || row->value == 0.0 ? nullptr : &row->turnover;
  };
  g.screenText = [state](int column, int r) -> std::string {
    const NwcRow* row = state->row(r);
    return row ? cell_text(*row, column, gridCellDecimals, programSeparators) : std::string();
  };
  g.heading = [state, slot](int column, int r) -> std::string {
    // Column headings are consecutive text numbers: column 1 takes daysHeading, column 2 the one
    // after it.
    if (r == 0) return column >= 1 ? text_by_number(text_number::daysHeading + column - 1, 0) : std::string();
    const NwcRow* row = state->row(r);
    return row ? nwc_row_name(*row, true, slot) : std::string();
  };
  g.commitRun = [state](double t, const SelectedBlock::Run& run, const SelectedBlock&) { write_typed(*state, t, run); };
  // Days and their turnover are one value: typed over both, only 0.
  g.pairColumn = nwcValueColumn;
  g.pairTakes = 0.0;
  // The fixed percentage rows take 0 to 100, named by their row (the
  // column is headed as days).
  g.cellRule = [state](int, int r) {
    const NwcRow* row = state->row(r);
    return row && row->percentage ? percentage_rule() : amount_rule();
  };
  g.cellName = [state, slot](int column, int r) {
    const NwcRow* row = state->row(r);
    return row && row->percentage ? nwc_row_name(*row, false, slot) : grid_column_name(state->bar, column);
  };
  Tkit_ListSetColumnCount(g.grid, nwcTurnoverColumn);
  // Comes after the callbacks are in place, since showing the page already puts the grid to use.
  show_page(s, NwcPage::stock);
  align_grid_for_rtl(g.grid);
}

// The member pointer tells the shared grid, line and button handlers where in the state their
// InputGrid is.
constexpr auto grid_event = input_grid_event<NwcState, &NwcState::bar>;
constexpr auto line_event = input_line_event<NwcState, &NwcState::bar>;
constexpr auto mini_button_event = input_mini_button_event<NwcState, &NwcState::bar>;

long notebook_event(VgmWidget* notebook, int event, void* data) {
  const long result = Vgm_DefaultHandler(notebook, event, data);
  NwcState* s = recipe_state<NwcState>(notebook);
  if (event == Ev_PageChanged && s) {
    // A pending value has to be committed while s->page still names the old page, or it would go
    // to the same row number of the new one. If the commit is refused, the grid keeps its page.
    if (!commit_before_page_switch(s->bar, notebook)) return result;
    // The notebook's page index is used directly as an NwcPage, so the tabs must have the order of
    // that type.
    show_page(*s, static_cast<NwcPage>(Tkit_NotebookCurrentPage(notebook)));
    focus_grid_after_page_switch(s->bar, notebook);
  }
  return result;
}

void set_working_capital_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, LBox), grid_event);
  Res_SetCallback(Vgm_Child(window, InputTEd), line_event);
  for (int b : {CancelIBut, CalcIBut, AcceptIBut}) Res_SetCallback(Vgm_Child(window, b), mini_button_event);
  Res_SetCallback(Vgm_Child(window, NBook), notebook_event);
}

void fill_working_capital(VgmWidget* window, const WindowRequest& request) {
  NwcState* s = recipe_block<NwcState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s) return;
  const int slot = slot_of(window);
  // The rows must exist before set_up_grid, which shows the first page and takes its row count
  // from them.
  s->rows = build_nwc_rows(slot);
  // Points into the window's own block, so it is valid only as long as that block exists.
  if (item) item->workCopy = &s->rows;
  set_up_grid(window, *s, slot);
  // A project without sales rows would give an empty grid there, so the tab is disabled.
  if (s->rows.of(NwcPage::sales).empty())
    Tkit_NotebookDisablePage(Vgm_Child(window, NBook), static_cast<int>(NwcPage::sales));
  Vgm_SetFocus(Vgm_Child(window, NBook));
}

void set_working_capital_texts(VgmWidget* window) {
  VgmWidget* notebook = Vgm_Child(window, NBook);
  for (int p = 0; p < nwcPageCount; ++p)
    Tkit_NotebookSetPageTitle(notebook, p, text_by_number(text_number::stocksPage + p, 0));
}

int working_capital_modified(VgmWidget* window, int, int*) {
  NwcState* s = recipe_block<NwcState>(window);
  return s && nwc_rows_modified(s->rows) ? 1 : 0;
}

// Every store puts the results out of date: the days feed the
// working-capital tables.
void store_working_capital(VgmWidget* window, int) {
  NwcState* s = recipe_block<NwcState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!s || !ctx) return;
  store_nwc_rows(s->rows);
  if (auto* item = static_cast<InputItem*>(ctx->object)) item->dataState = itemComplete;
  finish_item_store(slot_of(window));
}

// Uses the same rules as the screen through cell_text, but with the clipboard's decimals and the
// locale's separators. Row 0 gives the headings and column 0 the row names.
std::string clipboard_cell(NwcState& s, int column, int r) {
  if (r == 0) return s.bar.heading(column, 0);
  const NwcRow* row = s.row(r);
  if (!row) return {};
  if (column == 0) return nwc_row_name(*row, true, s.bar.slot);
  return cell_text(*row, column, clipboardDecimals, localeSeparators);
}

// Separators are put between cells and rows only, with none at the end: two rows of two columns
// give two tabs and one newline.
std::string block_text(NwcState& s, const GridBlock& b) {
  std::string text;
  for (int r = b.firstRow; r <= b.lastRow; ++r) {
    if (r != b.firstRow) append_clipboard_newline(text);
    for (int c = b.firstColumn; c <= b.lastColumn; ++c) {
      if (c != b.firstColumn) append_clipboard_tab(text);
      append_clipboard_text(text, std::string_view(clipboard_cell(s, c, r)));
    }
  }
  return text;
}

long measure_working_capital_selection(VgmWidget* window) {
  NwcState* s = recipe_block<NwcState>(window);
  GridBlock b;
  // The length leaves out the closing zero that the copy function also writes, so the buffer needs
  // one byte more than this.
  return s && selected_range(s->bar, &b) ? static_cast<long>(block_text(*s, b).size()) : 0;
}

// A share of days is no number of days: a copy of a share gives nothing.
void copy_working_capital_selection(VgmWidget* window, char* buffer, int mode) {
  NwcState* s = recipe_block<NwcState>(window);
  if (!buffer) return;
  // Written before any test, so a copy that is turned down leaves an empty string and not old
  // contents.
  buffer[0] = '\0';
  GridBlock b;
  if (!s || mode == clipboardCopyShare || !selected_range(s->bar, &b)) return;
  const std::string text = block_text(*s, b);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (mode != clipboardCut) return;
  // Runs after the text was built, since cutting changes the values just copied. A selected
  // heading row is copied but skipped here, having no data to cut.
  for (int r = std::max(b.firstRow, 1); r <= b.lastRow; ++r) {
    cut_nwc_row(*s->row(r), b.firstColumn, settings.defaultCoverage);
    redraw_row(*s, r);
  }
}

void paste_working_capital_selection(VgmWidget* window, const char* text) {
  NwcState* s = recipe_block<NwcState>(window);
  if (!s || !text || !*text) return;
  // The array is indexed by column number, hence its size of one more than the last column. An
  // empty optional stands for a column without a value.
  auto paste = [s](const PasteRows& p, int r, const std::optional<double>(&values)[nwcTurnoverColumn + 1]) {
    paste_nwc_row(*s->row(r), p.startColumn, values[nwcValueColumn], values[nwcTurnoverColumn], p.percent);
    redraw_row(*s, r);
  };
  PasteRefusals refusals;
  paste_rows<nwcTurnoverColumn>(s->bar, text, refusals, paste);
  // Refusals are collected during the whole paste and reported once, after the last row.
  refusals.tell();
}

const WindowRecipe recipe = editing_recipe<NwcState>(
    {.module = "win_nwc",
     .kind = WindowKind::workingCapital,
     .title = textTitle,
     .focus = {LBox},
     .setTexts = set_working_capital_texts},
    {working_capital_modified, store_working_capital, set_working_capital_callbacks, fill_working_capital});

}  // namespace

extern const WindowModule workingCapitalWindow = {.recipe = &recipe,
                                                  .measureSelection = measure_working_capital_selection,
                                                  .copySelection = copy_working_capital_selection,
                                                  .pasteSelection = paste_working_capital_selection};
