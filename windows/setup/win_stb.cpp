// The per-product parameters window ("win_stb" Win1): the opening values
// of a project that starts with values carried in. Per product the opening
// stock (quantity, unit value, value and its local and foreign share) and
// the two opening amounts; for the project the opening receivables, fixed
// values and liabilities and the days over which they run down. A project
// whose values all hold their defaults keeps no blocks at all.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/typed_block_notes.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_stb.h"
#include "model/clipboard_text.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/input_grid_block.h"
#include "windows/common/number_field.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/stb_rules.h"

namespace {

using namespace layout::win_stb::Win1;

// Lets the user edit a private working copy of the opening values on four notebook pages, and
// writes it back to the project when the window is stored. The stock page has its own table, while
// the other three share a second one; a single input bar serves whichever table is shown.
// fill_opening_stock loads the copy and set_up_grid connects the bar to it, after which
// show_stb_page redirects table, limits and commit rules at each page change. Typing, cutting and
// pasting change only the copy, which opening_stock_modified compares with the project and
// store_opening_stock commits.
constexpr int productList = 1;

constexpr int textTitle = 740;
constexpr int textCurrency = 741;
// Indexed by notebook page from 0, so the order here must follow the order of the tabs.
constexpr int pageTitles[] = {745, 744, 746, 747};
// Rows count from 1, so the leading 0 is a filler; heading_text handles row 0 before it looks in
// this table.
constexpr int fixedRowNames[fixedRows + 1] = {0, 642, 748, 643, 749, 750};
constexpr int liabilityRowNames[liabilityRows + 1] = {0, 644, 751};

// The window's private state. work is the copy being edited; products is set once when the window
// is filled, whereas page and rowCount change together in show_stb_page. The bar's callbacks keep
// a pointer to this block, so it must stay at its address as long as they can be called.
struct StbState : PrivateBlock {
  StbWork work{};
  InputGrid bar;
  StbPage page = StbPage::stock;
  int rowCount = 0;
  int products = 0;
  VgmWidget* stockGrid = nullptr;
  VgmWidget* amountGrid = nullptr;
};

// Row 0 gives the column headings and other rows give the row's name, whatever the column: fixed
// texts on the pages for fixed values and liabilities, the product's name on the others. Anything
// outside the page gives an empty text.
std::string heading_text(const StbState& s, int column, int row, int slot) {
  if (row == 0) {
    if (column < 1 || column > stb_columns(s.page)) return {};
    // The headings up to the value column are consecutive texts: column 1 takes quantityHeading,
    // column 2 the one after it.
    if (s.page == StbPage::stock && column <= stockValueColumn)
      return text_by_number(text_number::quantityHeading + column - 1, 0);
    const bool local = s.page == StbPage::stock ? column == stockLocalColumn : column == 1;
    return text_by_number(local ? text_number::local : text_number::foreign, 0);
  }
  // This check also keeps the row inside the name tables below, which have no bounds check of
  // their own.
  if (row > s.rowCount) return {};
  switch (s.page) {
    case StbPage::fixed: return text_by_number(fixedRowNames[row], 0);
    case StbPage::liabilities: return text_by_number(liabilityRowNames[row], 0);
    default: {
      const ProjectData& data = slots[slot].data;
      if (row > static_cast<int>(data.products.size())) return {};
      return item_name(data.products[static_cast<std::size_t>(row) - 1].image.nameNumber, productList, 0, slot);
    }
  }
}

// A value typed into the selected cells of a page of plain values: each
// takes it, the days only when not negative, the cell without a value
// nothing.
void write_plain(StbState& s, double t, const SelectedBlock& block) {
  VgmWidget* grid = s.bar.grid;
  for (const auto& [column, row] : block.cells) {
    if (row < 1 || column < 1 || row > s.rowCount) continue;
    double* field = stb_field(s.work, s.page, row, column);
    // A refused cell is passed over without ending the loop, so typing -5 over a mixed selection
    // still reaches the cells that are not days.
    if (!field || (is_stb_days_cell(s.page, row) && t < 0.0)) continue;
    update_cell_value(grid, column, row, field, t);
  }
}

// The opening stock: the selection's first run of rows, by the linked
// columns of the run selected in its first row (the quantity, unit value
// and value as the bar reads them, which it refuses a value over; the
// local and foreign shares selected, which it refuses any value but 50
// over together). A share past a gap keeps its value.
void write_stock(StbState& s, double m, const SelectedBlock::Run& run, const SelectedBlock& block) {
  VgmWidget* grid = s.bar.grid;
  StockSelection sel;
  // The span counts from the quantity column, hence the addition: an offset of 0 is the quantity
  // itself. Without a span the value part of the selection stays unset.
  if (const std::optional<TripleSpan> span = typed_triple_span(block, run, stockQuantityColumn)) {
    sel.valueFirst = stockQuantityColumn + span->first;
    sel.valueLast = stockQuantityColumn + span->last;
  }
  // The run is cut down to the share columns. With both shares selected, percentFirst is the local
  // and percentLast the foreign column; with one selected, both name that column.
  for (int c = std::max(run.firstColumn, static_cast<int>(stockLocalColumn));
       c <= std::min(run.lastColumn, stockColumns); ++c) {
    if (!block.has(c, run.firstRow)) continue;
    if (!sel.percentFirst) sel.percentFirst = c;
    sel.percentLast = c;
  }
  for (int row = run.firstRow; row <= std::min(run.lastRow, s.rowCount); ++row) {
    // The entries count from 0 and the rows from 1. The whole row is redrawn because its columns
    // are linked, so one typed value can change cells outside the selection.
    type_stock_value(s.work.entries[row - 1], sel, m);
    for (int c = 1; c <= stockColumns; ++c) redraw_cell(grid, c, row);
  }
}

// Makes a page current by choosing its table and pointing the input bar at it. Typed text still
// pending must be committed beforehand, because the bar's callbacks find their field through
// s.page, which changes at once.
void show_stb_page(StbState& s, StbPage page) {
  s.page = page;
  InputGrid& g = s.bar;
  VgmWidget* table = page == StbPage::stock ? s.stockGrid : s.amountGrid;
  const int rows = stb_rows(page, s.products);
  Vgm_SetVisible(s.stockGrid, table == s.stockGrid ? 1 : 0);
  Vgm_SetVisible(s.amountGrid, table == s.amountGrid ? 1 : 0);
  if (table == s.amountGrid && rows != s.rowCount) {
    // The cursor returns to the first cell and the selection is dropped before the row count
    // changes, so neither is left on a row the new page does not have.
    Tkit_ListSetCursor(table, 1, 1);
    Tkit_ListScrollToCursor(table);
    Tkit_ListSetFocusCell(table);
    Tkit_ListDeselectAll(table);
    Tkit_ListMarkEndCell(table, amountColumns, s.rowCount, 0);
    Tkit_ListSetRowCount(table, rows);
    Tkit_ListMarkEndCell(table, amountColumns, rows, 1);
  }
  // grid_event compares against this pointer, so from here on the hidden table gets only the
  // default handling.
  g.grid = table;
  // The stock's linked columns take a run; the amounts go into each
  // selected cell (write_plain).
  StbState* state = &s;
  // The stock's links are cleared first, so that a page of amounts does not inherit them from the
  // stock page shown before it.
  g.commitRun = nullptr;
  g.tripleColumn = 0;
  g.pairColumn = 0;
  if (page == StbPage::stock) {
    g.commitRun = [state](double v, const SelectedBlock::Run& run, const SelectedBlock& block) {
      write_stock(*state, v, run, block);
    };
    g.tripleColumn = stockQuantityColumn;
    // The local and foreign shares of the stock add up to 100.
    g.pairColumn = stockLocalColumn;
    g.pairTakes = stockHalf;
  }
  g.lastColumn = stb_columns(page);
  g.lastRow = rows;
  // The bar's callbacks check rows against this count, so it must match s.page before the redraw
  // asks for cells.
  s.rowCount = rows;
  Tkit_ListRedraw(table);
}

// Connects the input bar to the working copy. The callbacks capture the state rather than a page,
// and look up s.page at each call, so one set serves all four pages. s.products must already be
// set, since it sizes the tables.
void set_up_grid(VgmWidget* window, StbState& s, int slot) {
  InputGrid& g = s.bar;
  s.stockGrid = Vgm_Child(window, OLBox);
  s.amountGrid = Vgm_Child(window, ALBox);
  // The grid is the table of the page shown (show_stb_page).
  find_input_grid_widgets(g, window, {OLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut}, slot,
                          {allowedUnsigned, gridCellDecimals, inputLineDecimals});
  StbState* state = &s;
  // Hands out the address of the number in the working copy, or null for a row past the page's
  // end.
  g.value = [state](int column, int row) -> double* {
    return row <= state->rowCount ? stb_field(state->work, state->page, row, column) : nullptr;
  };
  // Three results are possible: the formatted number, noValueText for a cell inside the page that
  // has no field, and an empty text outside the page.
  g.screenText = [state](int column, int row) -> std::string {
    const double* v = row <= state->rowCount ? stb_field(state->work, state->page, row, column) : nullptr;
    if (v) return format_decimal(*v, gridCellDecimals, programSeparators);
    return row <= state->rowCount && column <= stb_columns(state->page) ? noValueText : "";
  };
  g.heading = [state, slot](int column, int row) { return heading_text(*state, column, row, slot); };
  // The stock's local and foreign shares are percentages; a typed one
  // beyond 0 to 100 is refused with a word, not dropped.
  g.cellRule = [state](int column, int) {
    const bool share = state->page == StbPage::stock && column >= stockLocalColumn;
    return share ? percentage_rule() : amount_rule();
  };
  g.commitTyped = [state](double v, const SelectedBlock& block) { write_plain(*state, v, block); };
  s.rowCount = s.products;
  Tkit_ListSetColumnCount(s.stockGrid, stockColumns);
  Tkit_ListSetRowCount(s.stockGrid, s.products);
  Tkit_ListMarkEndCell(s.stockGrid, stockColumns, s.products, 1);
  Tkit_ListSetColumnCount(s.amountGrid, amountColumns);
  Tkit_ListSetRowCount(s.amountGrid, s.products);
  Tkit_ListMarkEndCell(s.amountGrid, amountColumns, s.products, 1);
  align_grid_for_rtl(s.stockGrid);
  align_grid_for_rtl(s.amountGrid);
  // Comes last because it needs both table pointers, and because it replaces the bar's table with
  // the one for the stock page.
  show_stb_page(s, StbPage::stock);
}

// ---- widget callbacks --------------------------------------------------------------------------

long grid_event(VgmWidget* grid, int event, void* data) {
  StbState* s = recipe_state<StbState>(grid);
  // Events from the table not shown, or arriving while there is no state, must not reach the bar,
  // whose limits fit the current table only.
  if (!s || grid != s->bar.grid) return Tkit_ListDefaultEvent(grid, event, data);
  return handle_input_grid_event(s->bar, event, data);
}

constexpr auto line_event = input_line_event<StbState, &StbState::bar>;
constexpr auto mini_button_event = input_mini_button_event<StbState, &StbState::bar>;

// The default handler runs first and its result is returned in every case. The pending input is
// then committed while s.page still names the old page; after show_stb_page it would land in a
// field of the new one. If the commit fails, the state stays on the old page.
long notebook_event(VgmWidget* notebook, int event, void* data) {
  const long result = Vgm_DefaultHandler(notebook, event, data);
  StbState* s = recipe_state<StbState>(notebook);
  if (event == Ev_PageChanged && s) {
    if (!commit_before_page_switch(s->bar, notebook)) return result;
    show_stb_page(*s, stb_page_of_tab(Tkit_NotebookCurrentPage(notebook)));
    focus_grid_after_page_switch(s->bar, notebook);
  }
  return result;
}

void set_opening_stock_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, OLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, ALBox), grid_event);
  Res_SetCallback(Vgm_Child(window, InputTEd), line_event);
  for (int b : {CancelIBut, CalcIBut, AcceptIBut}) Res_SetCallback(Vgm_Child(window, b), mini_button_event);
  Res_SetCallback(Vgm_Child(window, NBook), notebook_event);
}

// Loads the working copy from the project, using defaults where the project keeps no block, and
// then sets up the tables. The copy has to be complete before set_up_grid, which shows the stock
// page.
void fill_opening_stock(VgmWidget* window, const WindowRequest& request) {
  StbState* s = recipe_block<StbState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s) return;
  const int slot = slot_of(window);
  const ProjectData& data = slots[slot].data;
  // Limited by the product records present as well as by maxProducts, so indexing by product stays
  // within both arrays: a count of 4 with only 3 records gives at most 3.
  s->products = std::clamp(data.productCount(), 0, std::min(maxProducts, static_cast<int>(data.products.size())));
  // Runs to maxProducts rather than s->products, so the unused entries hold defaults too instead
  // of undefined numbers.
  for (int i = 0; i < maxProducts; ++i) {
    const StbEntry* committed = i < s->products ? data.products[static_cast<std::size_t>(i)].parameters.get() : nullptr;
    if (committed)
      s->work.entries[i] = *committed;
    else
      init_stb_entry(s->work.entries[i]);
  }
  if (data.stbData)
    s->work.data = *data.stbData;
  else
    init_stb_data(s->work.data);
  if (item) {
    // The item gets a plain pointer into the window's state and does not own it, so it is valid
    // only while that state exists.
    item->workCopy = &s->work;
    Tkit_EditSetText(Vgm_Child(window, NameTEd), item_name(item->nameNumber, item->listKind, 0, slot));
  }
  if (!data.currencies.empty()) {
    const CurrencyRecordImage& c = data.currencies.front().image;
    // The currency name may fill its array without an ending zero byte, so its length is bounded
    // by the array's size.
    Tkit_EditSetText(Vgm_Child(Vgm_Child(window, CurrencyPanel), CurrencyPanelChildren::CurrencyTEd),
                     std::string(c.name, strnlen(c.name, sizeof c.name)).c_str());
  }
  set_up_grid(window, *s, slot);
  Vgm_SetFocus(Vgm_Child(window, NBook));
}

void set_opening_stock_texts(VgmWidget* window) {
  VgmWidget* notebook = Vgm_Child(window, NBook);
  for (int p = 0; p < static_cast<int>(std::size(pageTitles)); ++p) {
    Tkit_NotebookSetPageTitle(notebook, p, text_by_number(pageTitles[p], 0));
  }
}

// ---- the close protocol ------------------------------------------------------------------------

bool entry_differs(const StbEntry& work, const StbEntry* committed) {
  // A product without a block counts as holding the defaults, so opening and closing an untouched
  // window reports no change. The comparison is by bytes, not field by field.
  StbEntry fresh;
  init_stb_entry(fresh);
  return std::memcmp(&work, committed ? committed : &fresh, sizeof work) != 0;
}

// Returns 1 at the first difference, otherwise 0. Entries past s->products are not compared, as
// they belong to no product.
int opening_stock_modified(VgmWidget* window, int, int*) {
  StbState* s = recipe_block<StbState>(window);
  if (!s) return 0;
  const ProjectData& data = slots[slot_of(window)].data;
  for (int i = 0; i < s->products; ++i) {
    if (entry_differs(s->work.entries[i], data.products[static_cast<std::size_t>(i)].parameters.get())) return 1;
  }
  StbData fresh;
  init_stb_data(fresh);
  return std::memcmp(&s->work.data, data.stbData ? data.stbData.get() : &fresh, sizeof fresh) != 0 ? 1 : 0;
}

// Commits the working copy for all products or for none. If one of three products has an opening
// stock, all three get a block and so does the project; if everything is at its default, the
// existing blocks are released.
void store_opening_stock(VgmWidget* window, int) {
  StbState* s = recipe_block<StbState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!s || !ctx) return;
  const int slot = slot_of(window);
  ProjectSlot& project = slots[slot];
  ProjectData& data = project.data;
  auto* item = static_cast<InputItem*>(ctx->object);
  const bool defaults = stb_is_default(s->work, s->products);
  for (int i = 0; i < s->products; ++i) {
    auto& parameters = data.products[static_cast<std::size_t>(i)].parameters;
    if (defaults) {
      parameters.reset();
    } else {
      // An existing block is overwritten in place, so its address does not change; a new one is
      // made only where none was.
      if (!parameters) parameters = std::make_unique<StbEntry>();
      *parameters = s->work.entries[i];
    }
  }
  if (defaults) {
    data.stbData.reset();
  } else {
    if (!data.stbData) data.stbData = std::make_unique<StbData>();
    *data.stbData = s->work.data;
  }
  if (item) {
    // With only defaults the item goes back to itemNew, even if it was complete before.
    item->dataState = defaults ? itemNew : itemComplete;
    redraw_item_line(item, slot);
  }
  finish_item_store(slot);
}

// ---- the clipboard hooks -----------------------------------------------------------------------

// The cells of the block; a copy of a share writes only the headings and
// row names (a share of opening values means nothing).
std::string block_text(StbState& s, const GridBlock& b, int mode) {
  std::string text;
  for (int row = b.firstRow; row <= b.lastRow; ++row) {
    if (row != b.firstRow) append_clipboard_newline(text);
    for (int column = b.firstColumn; column <= b.lastColumn; ++column) {
      if (column != b.firstColumn) append_clipboard_tab(text);
      // The skip comes after the tab is written, so the copied block keeps its number of columns
      // and its names stay in position.
      if (mode == clipboardCopyShare && row != 0 && column != 0) continue;
      append_clipboard_text(text, std::string_view(grid_clipboard_text(s.bar, column, row)));
    }
  }
  return text;
}

// Returns the text's length without the ending zero byte, or 0 without a selection.
// copy_opening_stock_selection writes that byte as well, so its buffer needs one more than this.
long measure_opening_stock_selection(VgmWidget* window) {
  StbState* s = recipe_block<StbState>(window);
  GridBlock b;
  return s && selected_range(s->bar, &b) ? static_cast<long>(block_text(*s, b, 1).size()) : 0;
}

void cut_block(StbState& s, const GridBlock& b) {
  VgmWidget* grid = s.bar.grid;
  // Each cell redrawn becomes the list's cursor: the keys stay in the cell
  // the cut acted on.
  const KeptCursor keep(grid);
  // Heading row and name column cannot be cut: a block starting at row 0, column 0 is cut from row
  // 1, column 1.
  const int firstRow = std::max(b.firstRow, 1), firstColumn = std::max(b.firstColumn, 1);
  for (int row = firstRow; row <= b.lastRow; ++row) {
    if (s.page == StbPage::stock) {
      // Stock columns depend on each other, so the cut goes through the stock rules for the whole
      // row instead of clearing single fields.
      cut_stock_values(s.work.entries[row - 1], firstColumn, b.lastColumn);
      for (int c = 1; c <= stockColumns; ++c) redraw_cell(grid, c, row);
      continue;
    }
    for (int column = firstColumn; column <= b.lastColumn; ++column) {
      double* field = stb_field(s.work, s.page, row, column);
      // Days return to the default from the settings, while amounts become 0; cells without a
      // field are left alone.
      if (field)
        update_cell_value(grid, column, row, field, is_stb_days_cell(s.page, row) ? settings.defaultCoverage : 0.0);
    }
  }
}

void copy_opening_stock_selection(VgmWidget* window, char* buffer, int mode) {
  StbState* s = recipe_block<StbState>(window);
  if (!buffer) return;
  // Ends the buffer at once, so that leaving early, without state or selection, still gives the
  // caller an empty text.
  buffer[0] = '\0';
  GridBlock b;
  if (!s || !selected_range(s->bar, &b)) return;
  // The text is built before cut_block runs; the other way round, a cut would put the cleared
  // values on the clipboard.
  const std::string text = block_text(*s, b, mode);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (mode == clipboardCut) cut_block(*s, b);
}

void paste_opening_stock_selection(VgmWidget* window, const char* text) {
  StbState* s = recipe_block<StbState>(window);
  if (!s || !text || !*text) return;
  // Takes one pasted row. values is indexed by column from 1, hence the extra element, and a
  // column without a value leaves its cell as it was. Stock rows go through paste_stock_row, which
  // keeps to the linked columns.
  auto paste = [s](const PasteRows& p, int row, const std::optional<double>(&values)[stockColumns + 1]) {
    if (s->page == StbPage::stock) {
      paste_stock_row(s->work.entries[row - 1], p.first, values, p.percent);
      return;
    }
    for (int column = p.first; column <= p.block.lastColumn; ++column) {
      double* field = stb_field(s->work, s->page, row, column);
      if (!field || !values[column]) continue;
      // The pasted number is scaled by the percentage of the paste: 200 at 25 percent is stored as
      // 50. The test for negative days follows, on the scaled number.
      const double v = *values[column] * p.percent / 100.0;
      if (is_stb_days_cell(s->page, row) && v < 0.0) continue;
      *field = v;
    }
  };
  PasteRefusals refusals;
  if (paste_rows<stockColumns>(s->bar, text, refusals, paste)) Tkit_ListRedraw(s->bar.grid);
  // Refusals are gathered over the whole paste and told once, after the table shows the values
  // that were accepted.
  refusals.tell();
}

constexpr ChildText texts[] = {
    {NameTEd, text_number::itemLabel},
    {CurrencyPanelChildren::CurrencyTEd, textCurrency, CurrencyPanel},
};

const WindowRecipe recipe = editing_recipe<StbState>(
    {.module = "win_stb",
     .kind = WindowKind::productParameters,
     .title = textTitle,
     .texts = texts,
     .focus = {OLBox},
     .setTexts = set_opening_stock_texts},
    {opening_stock_modified, store_opening_stock, set_opening_stock_callbacks, fill_opening_stock});

}  // namespace

// In C++ a const object at namespace scope is local to its source file by default; extern makes
// this one visible to others.
extern const WindowModule productParametersWindow = {.recipe = &recipe,
                                                     .measureSelection = measure_opening_stock_selection,
                                                     .copySelection = copy_opening_stock_selection,
                                                     .pasteSelection = paste_opening_stock_selection};
