// The sales programme window ("win_sales" Win1): one sales item's
// currency, escalation and market, and per production period quantity,
// unit price and amount (first page) or the further revenue (second page)
// on the shared input grid. The amount is linked to quantity and price, so
// the module writes typed values and clipboard blocks itself.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/child_texts.h"
#include "framework/commands.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/paste_refusals.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/typed_block_notes.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_sales.h"
#include "model/clipboard_text.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/currency_choice.h"
#include "windows/common/grid_block_text.h"
#include "windows/common/number_field.h"
#include "windows/invest/counterpart_guard.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/sales_entry_rules.h"
#include "windows/invest/sales_programme_store.h"
#include "windows/invest/sales_window_parts.h"

namespace {

using namespace layout::win_sales::Win1;
using Panel = CurrencyPanelChildren;


// Texts of the window.

struct SalesState : SalesProgrammeOf<SalesData, init_sales_data> {
  // The page the grid shows: it follows the notebook once a value still
  // standing in the input line has gone into the page it was typed for.
  SalesPage page = SalesPage::amounts;

  bool work_is_default() const override { return is_default_sales_data(work.entries, sales_defaults()); }
  bool work_differs(const ItemData& block) const override {
    const auto& committed = static_cast<const SalesData&>(block);
    if (committed.entries.empty() || head_differs(committed)) return true;
    if (committed.entries.size() != work.entries.size()) return true;
    return std::memcmp(committed.entries.data(), work.entries.data(), work.entries.size() * sizeof(SalesEntry)) != 0;
  }
  void commit_work(ItemData& block) const override {
    auto& committed = static_cast<SalesData&>(block);
    commit_head(committed);
    committed.entries = work.entries;
  }
};
VgmWidget* panel_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, CurrencyPanel), child); }
SalesCurrencyPanel currency_panel(VgmWidget* window) {
  return {panel_child(window, Panel::CurrencyCBox), Vgm_Child(window, CurrencyPanel)};
}

SalesPage page_shown(VgmWidget* window) {
  const SalesState* s = recipe_state<SalesState>(window);
  return s ? s->page : SalesPage::amounts;
}

void redraw_row(SalesState& s, int row) {
  for (int c = 1; c <= salesColumns; ++c) redraw_cell(s.bar.grid, c, row);
}

// A typed value over the first run of the selection, by its columns.
void write_typed(SalesState& s, double v, const SelectedBlock& block) {
  VgmWidget* grid = s.bar.grid;
  const SelectedBlock::Run run = block.first_run();
  const int last = std::min(run.lastColumn, salesColumns);
  const SalesPage page = page_shown(Vgm_WindowOf(grid));
  for (int row = run.firstRow; row <= std::min(run.lastRow, s.rows); ++row) {
    type_sales_value(s.work.entries[static_cast<std::size_t>(row) - 1], page, run.firstColumn, last, v);
    redraw_row(s, row);
  }
}

// A number the quantity, the price and the amount selected together do
// not take.
std::string block_refusal(const SalesState& s, double v, const SelectedBlock& block) {
  const SelectedBlock::Run run = block.first_run();
  if (page_shown(Vgm_WindowOf(s.bar.grid)) != SalesPage::amounts || run.firstColumn > 1 || run.lastColumn < salesColumns)
    return {};
  constexpr int priceColumn = 2;
  return triple_block_refusal(v, AllThreeTyped::zeroOnly, grid_column_name(s.bar, 1),
                              grid_column_name(s.bar, priceColumn), grid_column_name(s.bar, salesColumns),
                              block.has(priceColumn, run.firstRow));
}

void set_up_grid(VgmWidget* window, SalesState& s, int slot) {
  InputGrid& g = s.bar;
  find_input_grid_widgets(g, window, {SalesLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut}, slot,
                          {allowedSigned, gridCellDecimals, inputLineDecimals});
  g.lastRow = s.rows;
  g.lastColumn = salesColumns;
  SalesState* state = &s;
  g.value = [state, window](int column, int row) -> double* {
    if (row < 1 || row > state->rows) return nullptr;
    return sales_field(state->work.entries[static_cast<std::size_t>(row) - 1], page_shown(window), column);
  };
  g.heading = [window, slot](int column, int row) -> std::string {
    if (row == 0) {
      if (column < 1 || column > salesColumns) return {};
      const int firstText =
          page_shown(window) == SalesPage::revenue ? text_number::indirectTaxHeading : text_number::quantityHeading;
      return text_by_number(firstText + column - 1, 0);
    }
    return production_period_heading(row, slot);
  };
  g.commitTyped = [state](double v, const SelectedBlock& block) { write_typed(*state, v, block); };
  g.blockRefusal = [state](double v, const SelectedBlock& block) { return block_refusal(*state, v, block); };
  g.firstRunOnly = true;
  // The further revenue is never negative: a negative percentage or amount
  // is refused with a word, as the sales table editor refuses it.
  g.cellRule = [window](int column, int) {
    if (page_shown(window) != SalesPage::revenue) return number_rule();
    return column == salesColumns ? amount_rule() : percentage_rule(0.0, std::nullopt);
  };
  Tkit_ListSetRowCount(g.grid, s.rows);
  Tkit_ListSetColumnCount(g.grid, salesColumns);
  Tkit_ListMarkEndCell(g.grid, salesColumns, s.rows, 1);
  align_grid_for_rtl(g.grid);
}

// The rows outside the product's sales periods keep their values but show
// their headings in the marking colours.
void mark_periods_without_sales(SalesState& s, int slot) {
  const ProjectData& data = slots[slot].data;
  if (s.productNumber < 1 || s.productNumber > static_cast<int>(data.products.size())) return;
  const ProductRecordImage& p = data.products[static_cast<std::size_t>(s.productNumber) - 1].image;
  VgmCellFormat format;
  format.set = VgmCellFormat::Fore | VgmCellFormat::Back;
  format.fore = Vgm_Color("Color9");
  format.back = Vgm_Color("Color6");
  if (p.firstPeriod > 1) Tkit_ListSetRangeFormat(s.bar.grid, 0, 0, 1, p.firstPeriod - 1, format);
  if (p.lastPeriod >= 1 && p.lastPeriod < s.rows) Tkit_ListSetRangeFormat(s.bar.grid, 0, 0, p.lastPeriod + 1, s.rows, format);
}

void show_product_line(VgmWidget* window, const SalesState& s, int slot) {
  const ProjectData& data = slots[slot].data;
  if (s.productNumber < 1 || s.productNumber > static_cast<int>(data.products.size())) return;
  const ProductRecordImage& p = data.products[static_cast<std::size_t>(s.productNumber) - 1].image;
  std::string text = item_name(p.nameNumber, userNamedItem, 0, slot);
  text += " (" + format_decimal(p.capacity, gridCellDecimals, programSeparators) + ")";
  Tkit_EditSetText(Vgm_Child(window, ProductTEd), text.c_str());
}

void show_escalation(VgmWidget* window, const SalesState& s) {
  show_field_number(panel_child(window, Panel::EscalationTEd), s.work.image.header.escalationRate, escalationDecimals);
}

// ---- widget callbacks --------------------------------------------------------------------------

// Another page shows other fields in the same grid.
long notebook_event(VgmWidget* notebook, int event, void* data) {
  const long result = Vgm_DefaultHandler(notebook, event, data);
  SalesState* s = recipe_state<SalesState>(notebook);
  if (event == Ev_PageChanged && s) {
    if (!commit_before_page_switch(s->bar, notebook)) return result;
    s->page = Tkit_NotebookCurrentPage(notebook) == 1 ? SalesPage::revenue : SalesPage::amounts;
    Tkit_ListRedraw(s->bar.grid);
    focus_grid_after_page_switch(s->bar, notebook);
  }
  return result;
}

// A number replaces the rate; anything else shows the rate again.
long escalation_event(VgmWidget* field, int event, void*) {
  SalesState* s = recipe_state<SalesState>(field);
  return handle_escalation_event(field, event, s ? &s->work.image.header : nullptr, escalationDecimals,
                                 [&] { show_escalation(Vgm_WindowOf(field), *s); });
}

void set_sales_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, SalesLBox), sales_grid_event);
  Res_SetCallback(Vgm_Child(window, InputTEd), sales_line_event);
  for (int b : {CancelIBut, CalcIBut, AcceptIBut}) Res_SetCallback(Vgm_Child(window, b), sales_mini_button_event);
  Res_SetCallback(Vgm_ChildByName(window, "NBook"), notebook_event);
  Res_SetCallback(panel_child(window, Panel::EscalationTEd), escalation_event);
  Res_SetCallback(Vgm_Child(window, NameTEd), sales_name_event);
}

void fill_sales(VgmWidget* window, const WindowRequest& request) {
  SalesState* s = recipe_block<SalesState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  const int slot = slot_of(window);
  const SalesData* committed = s->start_work(*item, slot);
  if (committed && !committed->entries.empty()) {
    const std::size_t n = std::min(committed->entries.size(), s->work.entries.size());
    std::copy_n(committed->entries.begin(), n, s->work.entries.begin());
  }
  show_programme_head(*s, Vgm_Child(window, NameTEd), currency_panel(window), *item, slot);
  show_product_line(window, *s, slot);
  show_escalation(window, *s);
  set_up_grid(window, *s, slot);
  mark_periods_without_sales(*s, slot);
  Vgm_SetFocus(Vgm_ChildByName(window, "NBook"));
}

void set_sales_texts(VgmWidget* window) {
  VgmWidget* notebook = Vgm_ChildByName(window, "NBook");
  Tkit_NotebookSetPageTitle(notebook, 0, text_by_number(text_number::salesPage, 0));
  Tkit_NotebookSetPageTitle(notebook, 1, text_by_number(text_number::furtherRevenuePage, 0));
}

// ---- the clipboard hooks -----------------------------------------------------------------------

// The text of a copy (modes 1 and 2: the cells as they are; mode 3: a
// share of them), taking the share off `entries` in mode 3.
std::string block_text(SalesState& s, const GridBlock& b, int mode, std::vector<SalesEntry>& entries, SalesPage page) {
  const double percent = slots[s.bar.slot].editContext.changePercent;
  auto share = [&](int row) -> std::optional<std::vector<double>> {
    if (mode != clipboardCopyShare || row == 0) return std::nullopt;
    return share_sales_values(entries[static_cast<std::size_t>(row) - 1], page, std::max(b.firstColumn, 1), b.lastColumn,
                              percent);
  };
  return grid_block_text(s.bar, b, share, {.tabAfterHeading = true, .cell = {}});
}

long measure_sales_selection(VgmWidget* window) {
  SalesState* s = recipe_block<SalesState>(window);
  GridBlock b;
  if (!s || !selected_range(s->bar, &b)) return 0;
  // Either the cells or a share of them: room for both.
  std::vector<SalesEntry> scratch = s->work.entries;
  const SalesPage page = page_shown(window);
  const std::size_t whole = block_text(*s, b, 1, scratch, page).size();
  const std::size_t share = block_text(*s, b, clipboardCopyShare, scratch, page).size();
  return static_cast<long>(std::max(whole, share));
}

void copy_sales_selection(VgmWidget* window, char* buffer, int mode) {
  SalesState* s = recipe_block<SalesState>(window);
  GridBlock b;
  if (!s || !buffer || !selected_range(s->bar, &b)) return;
  const SalesPage page = page_shown(window);
  const std::string text = block_text(*s, b, mode, s->work.entries, page);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  if (mode == clipboardCut) {
    const SalesDefaults d = sales_defaults();
    for (int row = std::max(b.firstRow, 1); row <= b.lastRow; ++row) {
      cut_sales_values(s->work.entries[static_cast<std::size_t>(row) - 1], page, std::max(b.firstColumn, 1), b.lastColumn, d);
    }
  }
  if (mode == clipboardCut || mode == clipboardCopyShare) Tkit_ListRedraw(s->bar.grid);
}

void paste_sales_selection(VgmWidget* window, const char* text) {
  SalesState* s = recipe_block<SalesState>(window);
  if (!s || !text || !*text) return;
  const SalesPage page = page_shown(window);
  PasteRefusals refusals;
  const InputGrid& g = s->bar;
  auto notTaken = [&](int column) { refusals.refuse(grid_entry_rule(g, column, 1), grid_column_name(g, column)); };
  auto paste = [&](const PasteRows& p, int row, const std::optional<double> (&values)[salesColumns + 1]) {
    paste_sales_values(s->work.entries[static_cast<std::size_t>(row) - 1], page, p.first, p.block.lastColumn, values,
                       p.percent, notTaken);
  };
  if (paste_rows<salesColumns>(s->bar, text, refusals, paste)) Tkit_ListRedraw(s->bar.grid);
  refusals.tell();
}

constexpr auto texts = join_child_texts(
    std::array<ChildText, 2>{{{NameTEd, text_number::itemLabel}, {ProductTEd, text_number::productLabel}}},
    currency_panel_texts({CurrencyPanel, Panel::CurrencyStatic, Panel::EscalationTEd, Panel::PercentStatic,
                          Panel::LocalRBut, Panel::ForeignRBut}));

const WindowRecipe recipe =
    editing_recipe<SalesState>({.module = "win_sales",
                                .kind = WindowKind::sales,
                                .title = text_number::salesProgrammeTitle,
                                .texts = texts,
                                .focus = {SalesLBox},
                                .setTexts = set_sales_texts,
                                .refuses = refuse_while_output_counterpart_open},
                               {sales_programme_modified, store_sales_programme, set_sales_callbacks, fill_sales});

}  // namespace

extern const WindowModule salesWindow = grid_window_module(recipe, measure_sales_selection, copy_sales_selection,
                                                           paste_sales_selection, make_win_sales_print_page);
