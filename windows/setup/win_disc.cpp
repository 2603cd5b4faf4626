// The discounting window ("win_disc" Win1): the discount date from the
// list of period boundaries, and on two notebook pages the discount rates
// with their evaluation years and the two rates of the modified internal
// rate of return, one row per discounted view and per partner.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/commands.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/input_grid_paste.h"
#include "framework/item_edits.h"
#include "framework/paste_refusals.h"
#include "framework/text_numbers.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_disc.h"
#include "model/clipboard_text.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_disc_rows.h"

namespace {

using namespace layout::win_disc::Win1;

constexpr int textTitle = 560;
constexpr int textFirstPage = 562;
constexpr int pageCount = 2;

constexpr ChildText texts[] = {{DatePanel, text_number::discountedToLabel}, {NotSetBut, text_number::notSet}};

struct DiscountState : PrivateBlock {
  DiscountWork work;
  InputGrid bar;
  int page = discountRatePage;
};

VgmWidget* date_list(VgmWidget* window) { return Vgm_Child(Vgm_Child(window, DatePanel), DatePanelChildren::DateCBox); }

// "Not set" only on the second page, and only for selected cells.
void update_not_set_button(DiscountState& s) {
  VgmWidget* window = Vgm_WindowOf(s.bar.grid);
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  const bool selected = Tkit_ListGetSelectedRange(s.bar.grid, &c0, &c1, &r0, &r1) != 0;
  Vgm_Enable(Vgm_Child(window, NotSetBut), s.page == returnRatePage && selected ? 1 : 0);
}

// Every selected data cell takes the value its rule accepts.
void write_typed(DiscountState& s, double v, const SelectedBlock& block) {
  for (const auto& [column, row] : block.cells) {
    if (column >= 1 && row >= 1 && type_discount_value(s.work, s.page, column, row, v))
      redraw_cell(s.bar.grid, column, row);
  }
}

void show_page(DiscountState& s, int page) {
  s.page = page;
  InputGrid& g = s.bar;
  Tkit_ListDeselectAll(g.grid);
  Tkit_ListSetCursor(g.grid, 1, 1);
  Tkit_ListSetFocusCell(g.grid);
  Tkit_ListRedraw(g.grid);
  update_not_set_button(s);
}

constexpr InputGridChildren gridChildren = {DiscLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut};

void set_up_grid(VgmWidget* window, DiscountState& s, int slot) {
  InputGrid& g = s.bar;
  find_input_grid_widgets(g, window, gridChildren, slot, {allowedSigned, gridCellDecimals, inputLineDecimals});
  g.lastColumn = discountLastColumn;
  g.lastRow = s.work.rowCount();
  DiscountState* state = &s;
  g.value = [state](int column, int row) { return discount_cell(state->work, state->page, column, row); };
  g.screenText = [state, slot](int column, int row) {
    return discount_cell_text(state->work, state->page, column, row, CellForm::screen, slot);
  };
  g.lineText = [state, slot](int column, int row) {
    return discount_cell_text(state->work, state->page, column, row, CellForm::line, slot);
  };
  g.heading = [state, slot](int column, int row) {
    return discount_heading(state->work, state->page, column, row, interfaceTexts, slot);
  };
  // The return rates take the word "not set" beside their numbers: the
  // word stands for -1, while a negative number typed is refused.
  g.readWord = [state](const std::string& text, double* v) {
    return state->page == returnRatePage && read_not_set_word(text, v);
  };
  // A negative rate and years outside the project's were left out without
  // a word: the refusal names the column and what it takes.
  g.cellRule = [state](int column, int) {
    if (state->page == returnRatePage || column == discountFirstColumn) return percentage_rule(0.0, std::nullopt);
    return count_rule(1.0, state->work.yearCount);
  };
  // The first view's evaluation years are always the project's: worked
  // out, shown and never typed (the typing was dropped).
  g.workedOut = [state](int column, int row) {
    return state->page == discountRatePage && column == discountLastColumn && row == 1;
  };
  g.commitTyped = [state](double v, const SelectedBlock& block) { write_typed(*state, v, block); };
  Tkit_ListSetRowCount(g.grid, g.lastRow);
  Tkit_ListSetColumnCount(g.grid, discountLastColumn);
  Tkit_ListMarkEndCell(g.grid, discountLastColumn, g.lastRow, 1);
  align_grid_for_rtl(g.grid);
}

// The list of period boundaries. A refill (the display settings changed)
// keeps the chosen entry; a first fill selects the working copy's date (the
// committed one, or a new item's default), or the default entry while the
// working copy keeps a date that is no boundary.
void fill_discount_date_list(VgmWidget* window, bool refill) {
  DiscountState* s = recipe_block<DiscountState>(window);
  VgmWidget* combo = date_list(window);
  if (!s || !combo) return;
  const int slot = s->bar.slot;
  const int kept = Tkit_ComboSelected(combo);
  Tkit_ComboClear(combo);
  const int count = discount_date_count(slot);
  for (int i = 0; i < count; ++i) {
    std::string text;
    format_month_year(discount_list_date(i, slot), text);
    Tkit_ComboAddItem(combo, text.c_str(), i);
  }
  if (refill) {
    Tkit_ComboSelect(combo, kept);
    return;
  }
  const int entry = discount_date_entry(s->work.block.discountDate, slot);
  if (entry >= 0) {
    Tkit_ComboSelect(combo, entry);
    s->work.block.discountDateBase = static_cast<std::int16_t>(entry);
    s->work.block.discountDate = discount_list_date(entry, slot);
  } else {
    Tkit_ComboSelect(combo, slots[slot].data.image.stbEnabled == 1 ? 0 : 1);
  }
}

long grid_event(VgmWidget* grid, int event, void* data) {
  DiscountState* s = recipe_state<DiscountState>(grid);
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  long result = 0;
  // The not-set button takes the focus without losing the selection it
  // is meant for.
  if (event == Ev_FocusLost && Vgm_HasFocus(Vgm_Child(Vgm_WindowOf(grid), NotSetBut)))
    result = Tkit_ListDefaultEvent(grid, event, data);
  else
    result = handle_input_grid_event(s->bar, event, data);
  if (event == Ev_FocusLost || event == Ev_FocusGot || event == Ev_CellClick || event == Ev_FocusCellMoved ||
      event == Ev_Key)
    update_not_set_button(*s);
  return result;
}

long line_event(VgmWidget* line, int event, void* data) {
  const long result = input_line_event<DiscountState, &DiscountState::bar>(line, event, data);
  DiscountState* s = recipe_state<DiscountState>(line);
  if (s && (event == Ev_FocusLost || event == Ev_FocusGot)) update_not_set_button(*s);
  return result;
}

long not_set_event(VgmWidget* button, int event, void* data) {
  DiscountState* s = recipe_state<DiscountState>(button);
  if (event != Ev_ButtonPressed || !s) return Vgm_DefaultHandler(button, event, data);
  Vgm_SetFocus(s->bar.inputLine);
  s->bar.committed = false;
  Tkit_EditSetText(s->bar.inputLine, text_by_number(text_number::notSet, interfaceTexts));
  return 0;
}

long notebook_event(VgmWidget* notebook, int event, void* data) {
  const long result = Vgm_DefaultHandler(notebook, event, data);
  DiscountState* s = recipe_state<DiscountState>(notebook);
  if (event == Ev_PageChanged && s) show_page(*s, Tkit_NotebookCurrentPage(notebook));
  return result;
}

long date_event(VgmWidget* combo, int event, void* data) {
  const long result = Vgm_DefaultHandler(combo, event, data);
  DiscountState* s = recipe_state<DiscountState>(combo);
  const int i = Tkit_ComboSelected(combo);
  if (event == Ev_ComboChosen && s && i >= 0) {
    s->work.block.discountDateBase = static_cast<std::int16_t>(i);
    s->work.block.discountDate = discount_list_date(i, s->bar.slot);
  }
  return result;
}

void set_callbacks(VgmWidget* window) {
  set_input_grid_callbacks<DiscountState, &DiscountState::bar>(window, gridChildren, grid_event);
  Res_SetCallback(Vgm_Child(window, InputTEd), line_event);
  Res_SetCallback(Vgm_Child(window, NotSetBut), not_set_event);
  Res_SetCallback(Vgm_Child(window, NBook), notebook_event);
  Res_SetCallback(date_list(window), date_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  DiscountState* s = recipe_block<DiscountState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s) return;
  const int slot = slot_of(window);
  s->work = make_discount_work(item, slot);
  if (item) item->workCopy = &s->work;
  set_up_grid(window, *s, slot);
  fill_discount_date_list(window, false);
  Vgm_SetVisible(Vgm_Child(window, AcceptIBut), 0);
  Vgm_SetVisible(Vgm_Child(window, CancelIBut), 0);
  show_page(*s, discountRatePage);
  Vgm_SetFocus(Vgm_Child(window, NBook));
}

void set_texts(VgmWidget* window) {
  VgmWidget* notebook = Vgm_Child(window, NBook);
  for (int p = 0; p < pageCount; ++p) Tkit_NotebookSetPageTitle(notebook, p, text_by_number(textFirstPage + p, 0));
}

// After the display settings changed the dates are written anew; the
// common handling follows.
bool own_event(VgmWidget* window, int event, void*, long*) {
  if (event == Ev_Refresh) fill_discount_date_list(window, true);
  return false;
}

int is_modified(VgmWidget* window, int commitAll, int* keepResults) {
  DiscountState* s = recipe_block<DiscountState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!s || !ctx) return 0;
  *keepResults = 0;
  return discount_modified(s->work, static_cast<const InputItem*>(ctx->object), commitAll, slot_of(window)) ? 1 : 0;
}

void store_rates(VgmWidget* window, int) {
  DiscountState* s = recipe_block<DiscountState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!s || !ctx) return;
  auto* item = static_cast<InputItem*>(ctx->object);
  const int slot = slot_of(window);
  const bool made = store_discount_work(s->work, item, slot);
  ProjectData& data = slots[slot].data;
  if (made && data.inputRoot) refresh_outline_branch_of(data.inputRoot, slot);
  if (item) redraw_item_line(item, slot);
}

// ---- clipboard --------------------------------------------------------------

struct Block {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
};

bool selected_range(DiscountState& s, Block* b) {
  if (!Tkit_ListGetSelectedRange(s.bar.grid, &b->firstColumn, &b->lastColumn, &b->firstRow, &b->lastRow)) return false;
  b->lastColumn = std::min(b->lastColumn, discountLastColumn);
  b->lastRow = std::min(b->lastRow, s.work.rowCount());
  return b->firstColumn <= b->lastColumn && b->firstRow <= b->lastRow;
}

std::string clipboard_cell(DiscountState& s, int column, int row) {
  if (row == 0 || column == 0) return s.bar.heading(column, row);
  return discount_cell_text(s.work, s.page, column, row, CellForm::clipboard, s.bar.slot);
}

// The block's text; with a share the data cells give their share and keep
// the rest.
std::string block_text(DiscountState& s, const Block& b, const double* share) {
  std::string text;
  for (int r = b.firstRow; r <= b.lastRow; ++r) {
    if (r != b.firstRow) append_clipboard_newline(text);
    for (int c = b.firstColumn; c <= b.lastColumn; ++c) {
      if (c != b.firstColumn) append_clipboard_tab(text);
      const bool data = r >= 1 && c >= 1;
      const std::string cell =
          data && share ? copy_discount_share(s.work, s.page, c, r, *share, s.bar.slot) : clipboard_cell(s, c, r);
      append_clipboard_text(text, std::string_view(cell));
    }
  }
  return text;
}

long measure_selection(VgmWidget* window) {
  DiscountState* s = recipe_block<DiscountState>(window);
  Block b;
  if (!s || !selected_range(*s, &b)) return 0;
  // A share may write more digits than the cell shows: measure it on a copy.
  DiscountWork saved = s->work;
  const double share = slots[s->bar.slot].editContext.changePercent;
  const std::size_t shareLength = block_text(*s, b, &share).size();
  s->work = std::move(saved);
  return static_cast<long>(std::max(block_text(*s, b, nullptr).size(), shareLength));
}

void copy_selection(VgmWidget* window, char* buffer, int mode) {
  DiscountState* s = recipe_block<DiscountState>(window);
  if (!buffer) return;
  buffer[0] = '\0';
  Block b;
  if (!s || !selected_range(*s, &b)) return;
  const double share = slots[s->bar.slot].editContext.changePercent;
  const std::string text = block_text(*s, b, mode == clipboardCopyShare ? &share : nullptr);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (mode == clipboardCut) {
    for (int r = std::max(b.firstRow, 1); r <= b.lastRow; ++r)
      cut_discount_cells(s->work, s->page, std::max(b.firstColumn, 1), b.lastColumn, r);
  }
  if (mode == clipboardCut || mode == clipboardCopyShare) Tkit_ListRedraw(s->bar.grid);
}

void paste_selection(VgmWidget* window, const char* text) {
  DiscountState* s = recipe_block<DiscountState>(window);
  if (!s || !text || !*text) return;
  Block b;
  if (!selected_range(*s, &b)) return;
  const EditContext& ec = slots[s->bar.slot].editContext;
  if (ec.pasteOption) {
    b.lastColumn = discountLastColumn;
    b.lastRow = s->work.rowCount();
  }
  // A value a cell does not take (a negative rate, years outside the
  // project's, a text that is no number) leaves it alone and is told once
  // the paste is done; the first view's years are the project's and take
  // no value.
  const InputGrid& g = s->bar;
  PasteRefusals refusals;
  for (int r = std::max(b.firstRow, 1); r <= b.lastRow; ++r) {
    for (int c = std::max(b.firstColumn, 1); c <= b.lastColumn; ++c) {
      double v = 0.0;
      PasteLeftOut why = PasteLeftOut::byRule;
      const PastedCell read = read_pasted_cell(text, r - b.firstRow, c - b.firstColumn, ec.pastePercent, &v, &why);
      if (read == PastedCell::none) continue;
      if (read == PastedCell::number && paste_discount_value(s->work, s->page, c, r, v))
        redraw_cell(g.grid, c, r);
      else if (!g.workedOut(c, r))
        refuse_pasted_cell(g, refusals, c, r, read == PastedCell::leftOut ? why : PasteLeftOut::byRule);
    }
  }
  refusals.tell();
}

const WindowRecipe recipe = editing_recipe<DiscountState>({.module = "win_disc",
                                                           .kind = WindowKind::discounting,
                                                           .title = textTitle,
                                                           .texts = texts,
                                                           .focus = {NBook},
                                                           .setTexts = set_texts,
                                                           .ownEvent = own_event},
                                                          {is_modified, store_rates, set_callbacks, fill});

}  // namespace

extern const WindowModule discountingWindow = {.recipe = &recipe,
                                               .measureSelection = measure_selection,
                                               .copySelection = copy_selection,
                                               .pasteSelection = paste_selection,
                                               .printForm = make_win_disc_print_page};
