// The sales programme of a derived last product ("win_cdm" Win2): per
// production period the quantity available (derived by the calculation and
// carried over from the period before), the share of it sold, the quantity
// sold, the unit price and the amount. The shares, prices and amounts are
// typed; the quantities follow the shares down the periods (the chain of
// programme_rules.h), so the module writes typed values and clipboard
// blocks itself.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/child_texts.h"
#include "framework/commands.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/input_grid_paste.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/paste_refusals.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_cdm.h"
#include "model/clipboard_text.h"
#include "model/data_blocks/linked_triple.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/currency_choice.h"
#include "windows/common/grid_block_text.h"
#include "windows/invest/counterpart_guard.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/programme_rules.h"
#include "windows/invest/sales_programme_store.h"
#include "windows/invest/sales_window_parts.h"

namespace {

using namespace layout::win_cdm::Win2;
using Panel = CurrPanelChildren;

constexpr int shareDecimals = 2;

constexpr int textTitle = 1077;
// The column headings: available, share, sold, then the price and amount
// of the sales programme.
constexpr int headingTexts[programmeColumns + 1] = {0, 1079, 1080, 1081, 588, 589};

template <class T>
bool same_array(const std::vector<T>& a, const std::vector<T>& b) {
  // Compares the raw bytes, so the test is stricter than comparing numbers: 0.0 and -0.0 count as
  // different. Empty arrays are settled by size alone, since data() may then be null, which memcmp
  // must not be given.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// The share and the share tree's total stay as the calculation left them.
struct ProgrammeState : SalesProgrammeOf<SalesProgrammeData, init_sales_programme_data> {
  bool work_differs(const ItemData& block) const override {
    // The cast is unchecked. It holds because the block comes from committed_block, which returns
    // null for a block of another type, and the store's hooks test for null first.
    const auto& committed = static_cast<const SalesProgrammeData&>(block);
    return head_differs(committed) || !same_array(committed.entries, work.entries) ||
           !same_array(committed.shareEntries, work.shareEntries);
  }
  void commit_work(ItemData& block) const override {
    auto& committed = static_cast<SalesProgrammeData&>(block);
    commit_head(committed);
    // The arrays are replaced as a whole, so the stored block takes over the length of the working
    // copy even if it covered another number of periods before.
    committed.entries = work.entries;
    committed.shareEntries = work.shareEntries;
  }
};

VgmWidget* panel_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, CurrPanel), child); }
SalesCurrencyPanel currency_panel(VgmWidget* window) {
  return {panel_child(window, Panel::CurrCBox), Vgm_Child(window, CurrPanel)};
}

// Keeps the setting within 0 to 10 decimals, whatever number it holds.
int decimals() { return std::clamp<int>(settings.numberDecimals, 0, 10); }

// Grid rows count from 1 and periods from 0. Row 0, the heading, would wrap to a huge index, so
// the code that walks a selection raises the row to 1 or leaves the heading out first.
std::size_t period_of_row(int row) { return static_cast<std::size_t>(row) - 1; }

// A typed value into every selected cell; a heading cell stands for the
// first data cell of its line.
void write_typed(ProgrammeState& s, double v, const SelectedBlock& block) {
  // The pair is taken by value, so moving a heading cell to 1 does not alter the selection. The
  // test against s.rows still matters after that: in a project without production periods row 1
  // does not exist.
  for (auto [column, row] : block.cells) {
    column = std::max(column, 1);
    row = std::max(row, 1);
    if (row <= s.rows) type_programme_value(s.work, period_of_row(row), column, v);
  }
  Tkit_ListRedraw(s.bar.grid);
}

void set_up_grid(VgmWidget* window, ProgrammeState& s, int slot) {
  InputGrid& g = s.bar;
  // Every character starts typing.
  find_input_grid_widgets(g, window, {QSLBox, Inputline, OkIBut, CancelIBut, PocketIBut}, slot,
                          {"A", decimals(), decimals()});
  g.lastRow = s.rows;
  g.lastColumn = programmeColumns;
  // The hooks below are kept in the state's own grid and point back at the state. It must
  // therefore stay at one address while the window is open; a copied state would still read and
  // write the first one.
  ProgrammeState* state = &s;
  g.value = [state](int column, int row) -> double* {
    // Null tells the grid that a heading cell has no value behind it; for the other cells it gets
    // a pointer straight into the working copy.
    if (row < 1 || row > state->rows) return nullptr;
    return programme_field(state->work, period_of_row(row), column);
  };
  g.heading = [slot](int column, int row) -> std::string {
    if (row == 0) return column >= 1 && column <= programmeColumns ? text_by_number(headingTexts[column], 0) : "";
    return production_period_heading(row, slot);
  };
  g.commitTyped = [state](double v, const SelectedBlock& block) { write_typed(*state, v, block); };
  // The quantities available and sold follow the shares; where nothing is
  // sold the amount follows them too (0 at any price), and the price
  // stays for a share that sells.
  g.workedOut = [state](int column, int row) {
    if (column == programmeAvailable || column == programmeSold) return true;
    return column == programmeAmount && !programme_period_sells(state->work, period_of_row(row));
  };
  // Shares of 0 to 100 percent, prices and amounts of 0 or more.
  g.cellRule = [](int column, int) { return column == programmeShare ? percentage_rule() : amount_rule(); };
  Tkit_ListSetRowCount(g.grid, s.rows);
  Tkit_ListSetColumnCount(g.grid, programmeColumns);
  Tkit_ListMarkEndCell(g.grid, programmeColumns, s.rows, 1);
  align_grid_for_rtl(g.grid);
  // The computed columns in the marking colours.
  VgmCellFormat format;
  format.set = VgmCellFormat::Fore | VgmCellFormat::Back;
  format.fore = Vgm_Color("Color9");
  format.back = Vgm_Color("Color6");
  // Without production periods the range 1 to s.rows would run backwards, so no cells are
  // coloured.
  if (s.rows >= 1) {
    for (int c : {static_cast<int>(programmeAvailable), static_cast<int>(programmeSold)}) {
      Tkit_ListSetRangeFormat(g.grid, c, c, 1, s.rows, format);
    }
  }
}

void show_escalation(VgmWidget* window, const ProgrammeState& s) {
  Tkit_EditSetText(panel_child(window, Panel::Escalation),
                   format_decimal(s.work.image.header.escalationRate, escalationDecimals, programSeparators).c_str());
}

// ---- widget callbacks --------------------------------------------------------------------------

long escalation_event(VgmWidget* field, int event, void*) {
  ProgrammeState* s = recipe_state<ProgrammeState>(field);
  // The lambda may dereference s although it can be null, because show is called only when the
  // header passed here is not null.
  return handle_escalation_event(field, event, s ? &s->work.image.header : nullptr,
                                 escalationDecimals, [&] { show_escalation(Vgm_WindowOf(field), *s); });
}

void set_programme_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, QSLBox), sales_grid_event);
  Res_SetCallback(Vgm_Child(window, Inputline), sales_line_event);
  for (int b : {CancelIBut, PocketIBut, OkIBut}) Res_SetCallback(Vgm_Child(window, b), sales_mini_button_event);
  Res_SetCallback(panel_child(window, Panel::Escalation), escalation_event);
  Res_SetCallback(Vgm_Child(window, Description), sales_name_event);
}

// Loads the working copy first and shows it afterwards: the name field, the currency panel, the
// escalation and the grid all read from it. An item with a committed block gets its stored values
// back; one without has its quantities worked out from the shares. The cursor comes last, since it
// needs the rows and columns that set_up_grid creates.
void fill_programme(VgmWidget* window, const WindowRequest& request) {
  ProgrammeState* s = recipe_block<ProgrammeState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  const int slot = slot_of(window);
  if (const SalesProgrammeData* committed = s->start_work(*item, slot)) {
    s->work.image.value = committed->image.value;
    // start_work has copied only the header and the stock coverage. The stored arrays can be
    // longer or shorter than the project's present periods, so just the common part is copied;
    // further periods keep the values of a new block.
    const std::size_t n = std::min(committed->entries.size(), s->work.entries.size());
    std::copy_n(committed->entries.begin(), n, s->work.entries.begin());
    const std::size_t m = std::min(committed->shareEntries.size(), s->work.shareEntries.size());
    std::copy_n(committed->shareEntries.begin(), m, s->work.shareEntries.begin());
  } else {
    for (std::size_t k = 0; k < programme_periods(s->work); ++k) {
      SalesEntry& e = s->work.entries[k];
      // A new block's quantity sold is the share of what is carried into the period: 200 carried
      // at 25 percent gives 50. Going through the triple keeps the amount in step with that
      // quantity.
      put_triple(e,
                 with_quantity(triple_of(e), s->work.shareEntries[k].carried * s->work.shareEntries[k].share / 100.0));
    }
  }
  show_programme_head(*s, Vgm_Child(window, Description), currency_panel(window), *item, slot);
  Tkit_EditSetText(Vgm_Child(window, TotalShare),
                   format_percent(s->work.image.value, shareDecimals, interfaceRtl, 0, nullptr).c_str());
  show_escalation(window, *s);
  set_up_grid(window, *s, slot);
  VgmWidget* grid = s->bar.grid;
  Tkit_ListSetCursor(grid, programmeShare, 1);
  Tkit_ListSetFocusCell(grid);
  Tkit_ListSelectCursor(grid);
  Vgm_SetFocus(grid);
}

// ---- the clipboard hooks -----------------------------------------------------------------------

std::string clipboard_number(double v) { return format_decimal(v, clipboardDecimals, localeSeparators); }

// The text of a copy: the cells as they are (a cut writes the available
// quantities as 0: they are not the user's to move), or a share of them
// taken off `work`.
std::string block_text(ProgrammeState& s, const GridBlock& b, int mode, SalesProgrammeData& work) {
  const double percent = slots[s.bar.slot].editContext.changePercent;
  auto share = [&](int row) -> std::optional<std::vector<double>> {
    // No list of shares means that grid_block_text takes the cells through the cell hook below;
    // that covers the heading row and the modes that take no share off.
    if (mode != clipboardCopyShare || row == 0) return std::nullopt;
    // The call both returns the parts and reduces `work`, so building the text in this mode
    // changes the data it is given. Column 0 is the row heading and holds no value, hence the
    // start at 1.
    return share_programme_values(work, period_of_row(row), std::max(b.firstColumn, 1), b.lastColumn, percent);
  };
  auto cell = [&](int column, int row) {
    const bool zero = mode == clipboardCut && row >= 1 && column == programmeAvailable;
    return zero ? clipboard_number(0.0) : grid_clipboard_text(s.bar, column, row);
  };
  return grid_block_text(s.bar, b, share, {.tabAfterHeading = true, .cell = cell});
}

long measure_programme_selection(VgmWidget* window) {
  ProgrammeState* s = recipe_block<ProgrammeState>(window);
  GridBlock b;
  if (!s || !selected_range(s->bar, &b)) return 0;
  // Building the share text takes the shares off its data, so measuring works on a copy and leaves
  // the window's values alone.
  SalesProgrammeData scratch = s->work;
  const std::size_t whole = block_text(*s, b, 1, scratch).size();
  const std::size_t share = block_text(*s, b, clipboardCopyShare, scratch).size();
  // The mode of the coming copy is not known here, so the longer of the two texts counts. The
  // closing zero byte that copy_programme_selection writes is not included.
  return static_cast<long>(std::max(whole, share));
}

void copy_programme_selection(VgmWidget* window, char* buffer, int mode) {
  ProgrammeState* s = recipe_block<ProgrammeState>(window);
  if (!buffer) return;
  // Ends the buffer at once, so that the early return below leaves an empty text and not old
  // bytes.
  buffer[0] = '\0';
  GridBlock b;
  if (!s || !selected_range(s->bar, &b)) return;
  // The text must be made before the cut below clears the cells, as it is read from them. In share
  // mode this call already takes the share off the working copy, so nothing more is done for it
  // afterwards.
  const std::string text = block_text(*s, b, mode, s->work);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (mode == clipboardCut) {
    // The heading row and the columns before the share are skipped even if they are selected, so a
    // cut leaves the available quantities to the calculation.
    for (int row = std::max(b.firstRow, 1); row <= b.lastRow; ++row) {
      cut_programme_values(s->work, period_of_row(row), std::max(b.firstColumn, static_cast<int>(programmeShare)),
                           b.lastColumn);
    }
  }
  if (mode == clipboardCut || mode == clipboardCopyShare) Tkit_ListRedraw(s->bar.grid);
}

void paste_programme_selection(VgmWidget* window, const char* text) {
  ProgrammeState* s = recipe_block<ProgrammeState>(window);
  if (!s || !text || !*text) return;
  PasteRefusals refusals;
  const InputGrid& g = s->bar;
  // Runs for a row of the clipboard text, with the values indexed by grid column. Cells that the
  // programme rules refuse are gathered in refusals together with their row, and the user is told
  // after the whole text has been handled.
  auto paste = [&](const PasteRows& p, int row, const std::optional<double> (&values)[programmeColumns + 1]) {
    auto notTaken = [&](int column) { refuse_pasted_cell(g, refusals, column, row); };
    paste_programme_values(s->work, period_of_row(row), p.first, values, p.percent, notTaken);
  };
  if (paste_rows<programmeColumns>(s->bar, text, refusals, paste)) Tkit_ListRedraw(s->bar.grid);
  refusals.tell();
}

constexpr auto texts = join_child_texts(
    std::array<ChildText, 2>{{{Description, text_number::itemLabel}, {TotalShare, text_number::productShareLabel}}},
    currency_panel_texts(
        {CurrPanel, Panel::CurrTArea, Panel::Escalation, Panel::TArea1, Panel::LocalRBut, Panel::ForeignRBut}));

// Joins the shared modified and store hooks to this window's own callbacks and filling. The shared
// hooks know the block only as SalesProgrammeState, so ProgrammeState has to keep deriving from
// it.
const WindowRecipe recipe = editing_recipe<ProgrammeState>(
    {.module = "win_cdm",
     .window = "Win2",
     .kind = WindowKind::derivedProductSales,
     .title = textTitle,
     .texts = texts,
     .focus = {QSLBox},
     .refuses = refuse_while_output_counterpart_open},
    {sales_programme_modified, store_sales_programme, set_programme_callbacks, fill_programme});

}  // namespace

// A const at namespace scope is private to its source file in C++; extern makes the module visible
// to the others. The measuring hook is passed before the copying one, and both must build their
// text through block_text for the size to fit.
extern const WindowModule derivedProductSalesWindow = grid_window_module(
    recipe, measure_programme_selection, copy_programme_selection, paste_programme_selection, make_win_cdm_print_page2);
