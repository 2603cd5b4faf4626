// The sales view of the sensitivity analysis ("win_sales" Win2, modal): a
// sales item's programme as entered or with its quantities and unit prices
// moved by the analysis' two changes. Nothing in it can be changed.
#include <algorithm>
#include <cstring>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_sales.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/view_buttons.h"
#include "windows/invest/invest_windows.h"
#include "windows/invest/sales_entry_rules.h"

namespace {

using namespace layout::win_sales::Win2;
using Panel = CurrencyPanelChildren;

// Shows a sales item read-only, with the percentage changes applied only while a cell's text is
// made. fill() copies the item's data into the window's SalesViewState, sets the head fields and
// sizes the grid. Drawing then runs from grid_event() through cell_text() to view_value(), which
// reads that state. One grid serves both notebook pages, so the current page decides its headings
// and values, and a page change has to redraw it.
constexpr double hundredthsPerPercent = 100.0;

// The window's private data. The entries in work stay as entered; the changes are kept beside them
// and never written into them.
struct SalesViewState : PrivateBlock {
  SalesData work;
  int rows = 0;
  double changeA = 0.0;  // % on the quantities
  double changeB = 0.0;  // % on the unit prices
};

VgmWidget* panel_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, CurrencyPanel), child); }

std::string number_text(double v) { return format_decimal(v, gridCellDecimals, programSeparators); }

// The two changes reach only the sales page; further revenue is shown as entered. sales_field()
// returns a pointer into the local copy, so the value is read before the copy goes away, and a
// null pointer shows as zero.
double view_value(const SalesViewState& s, const SalesEntry& e, bool revenuePage, int column) {
  if (revenuePage) {
    SalesEntry copy = e;
    const double* v = sales_field(copy, SalesPage::revenue, column);
    return v ? *v : 0.0;
  }
  return changed_sales_value(e, s.changeA, s.changeB, column);
}

// Row 0 holds the headings and column 0 the periods, so values start at row 1, column 1, and row 1
// belongs to entry 0.
std::string cell_text(VgmWidget* grid, int column, int row) {
  SalesViewState* s = recipe_state<SalesViewState>(grid);
  VgmWidget* window = Vgm_WindowOf(grid);
  const bool revenuePage = Tkit_NotebookCurrentPage(Vgm_Child(window, NBook)) == 1;
  if (!s || row > s->rows || column > salesColumns) return {};
  if (row == 0) {
    if (column < 1) return {};
    return text_by_number((revenuePage ? text_number::indirectTaxHeading : text_number::quantityHeading) + column - 1,
                          0);
  }
  if (column == 0) {
    const ProjectData& data = slots[slot_of(grid)].data;
    // Production rows follow the construction periods: with 2 of these, row 1 reads periods[3]. An
    // index past the list leaves the cell blank.
    const std::size_t period = static_cast<std::size_t>(data.constructionPeriods() + row);
    std::string text;
    if (period < data.periods.size()) format_month_year(data.periods[period].start, text);
    return text;
  }
  return number_text(view_value(*s, s->work.entries[static_cast<std::size_t>(row) - 1], revenuePage, column));
}

long grid_event(VgmWidget* grid, int event, void* data) {
  if (event == Ev_DrawCell) {
    const auto [column, row] = drawn_cell(grid, data);
    const SalesViewState* s = recipe_state<SalesViewState>(grid);
    // The same limits as in cell_text(): the grid may ask for cells outside the programme, and
    // these are painted blank.
    if (!s || row > s->rows || column > salesColumns) {
      paint_blank_cell(grid);
    } else {
      Tkit_ListDrawCellText(grid, cell_text(grid, column, row).c_str());
    }
    return 0;
  }
  // Headings select nothing in a view.
  if (event == Ev_CellClick) return 0;
  return Tkit_ListDefaultEvent(grid, event, data);
}

// The default handling runs first and its result is returned unchanged; the redraw is an addition,
// needed because cell_text() chooses its content by the current page.
long notebook_event(VgmWidget* notebook, int event, void* data) {
  const long result = Vgm_DefaultHandler(notebook, event, data);
  if (event == Ev_PageChanged) Tkit_ListRedraw(Vgm_Child(Vgm_WindowOf(notebook), SalesLBox));
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, SalesLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, NBook), notebook_event);
  Res_SetCallback(Vgm_Child(window, CalcIBut), view_calculator_event<CloseBut>);
  Res_SetCallback(Vgm_Child(window, CloseBut), close_view_event);
}

void show_panel(VgmWidget* window, const SalesViewState& s, int slot) {
  const ItemDataHeader& h = s.work.image.header;
  VgmWidget* combo = panel_child(window, Panel::CurrencyCBox);
  // Cleared first, so that the entries added below follow the order of data.currencies and the
  // header's currency number can select among them.
  Tkit_ComboClear(combo);
  const ProjectData& data = slots[slot].data;
  for (std::size_t i = 0; i < data.currencies.size(); ++i) {
    const CurrencyRecordImage& c = data.currencies[i].image;
    // The name is a fixed-size field that may be filled to its last byte without a terminating
    // zero, so its length is bounded by the field size.
    Tkit_ComboAddItem(combo, std::string(c.name, strnlen(c.name, sizeof c.name)).c_str(), static_cast<long>(i));
  }
  Tkit_ComboSelect(combo, h.currency);
  Vgm_Enable(combo, 0);
  Tkit_EditSetText(panel_child(window, Panel::EscalationTEd), number_text(h.escalationRate).c_str());
  // Column 1 means foreign currency; any other value is shown as local.
  const bool foreign = h.currencyColumn == 1;
  Tkit_ButtonSetChecked(panel_child(window, Panel::ForeignRBut), foreign ? 1 : 0);
  Tkit_ButtonSetChecked(panel_child(window, Panel::LocalRBut), foreign ? 0 : 1);
  // Only the button that does not apply is disabled; the checked one keeps its normal look.
  Vgm_Enable(panel_child(window, foreign ? Panel::LocalRBut : Panel::ForeignRBut), 0);
}

// Fills the state before the controls, since show_panel() and the grid read from it. Without a
// state block or an item the window is left unfilled.
void fill(VgmWidget* window, const WindowRequest& request) {
  SalesViewState* s = recipe_block<SalesViewState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  const int slot = slot_of(window);
  // The changes come in hundredths of a percent.
  s->changeA = request.values[0] / hundredthsPerPercent;
  // A request value of 250 becomes 2.5 percent; the divisor is a double, so fractions of a percent
  // are kept.
  s->changeB = request.values[1] / hundredthsPerPercent;
  s->rows = slots[slot].data.productionPeriods();
  const int product = item->key[0];
  // Initialised before the committed data is laid over it, so an item without a sales block still
  // has a programme to show.
  init_sales_data(s->work, product, slot);
  if (const auto* committed = dynamic_cast<const SalesData*>(item->data.get())) {
    s->work.image.header = committed->image.header;
    s->work.image.stockCoverage = committed->image.stockCoverage;
    // Copies only as many entries as both lists hold: with 12 committed and 15 in work, the last 3
    // keep their initial values.
    const std::size_t n = std::min(committed->entries.size(), s->work.entries.size());
    std::copy_n(committed->entries.begin(), n, s->work.entries.begin());
  }
  // One change other than zero is enough for the text to say that the data is changed.
  const bool changed = s->changeA != 0.0 || s->changeB != 0.0;
  Tkit_EditSetText(Vgm_Child(window, ChangeTEd),
                   text_by_number(changed ? text_number::dataWithChanges : text_number::dataAsEntered, 0));
  Tkit_EditSetText(Vgm_Child(window, NameTEd), item_name(item->nameNumber, item->listKind, 0, slot));
  const ProjectData& data = slots[slot].data;
  // Product numbers start at 1 while the vector starts at 0. For a number outside the list the
  // product field is not set here.
  if (product >= 1 && product <= static_cast<int>(data.products.size())) {
    const ProductRecordImage& p = data.products[static_cast<std::size_t>(product) - 1].image;
    const std::string line = std::string(item_name(p.nameNumber, 0, 0, slot)) + " (" + number_text(p.capacity) + ")";
    Tkit_EditSetText(Vgm_Child(window, ProductTEd), line.c_str());
  }
  show_panel(window, *s, slot);
  VgmWidget* grid = Vgm_Child(window, SalesLBox);
  Tkit_ListSetRowCount(grid, s->rows);
  Tkit_ListSetColumnCount(grid, salesColumns);
  Tkit_ListMarkEndCell(grid, salesColumns, s->rows, 1);
  align_grid_for_rtl(grid);
}

// The page order matters: cell_text() takes page 1 as further revenue and any other as sales.
void set_texts(VgmWidget* window) {
  VgmWidget* notebook = Vgm_Child(window, NBook);
  Tkit_NotebookSetPageTitle(notebook, 0, text_by_number(text_number::salesPage, 0));
  Tkit_NotebookSetPageTitle(notebook, 1, text_by_number(text_number::furtherRevenuePage, 0));
  Tkit_ButtonSetLabel(Vgm_Child(window, CloseBut), text_by_number(textOk, 0));
}

// Entries with a third value name a child inside CurrencyPanel, the same nesting panel_child()
// resolves; the others are direct children of the window.
constexpr ChildText texts[] = {
    {ChangeTEd, text_number::basisLabel},
    {NameTEd, text_number::itemLabel},
    {ProductTEd, text_number::productLabel},
    {Panel::CurrencyStatic, text_number::currencyLabel, CurrencyPanel},
    {Panel::EscalationTEd, text_number::escalationLabel, CurrencyPanel},
    {Panel::PercentStatic, text_number::percentPerYear, CurrencyPanel},
    {Panel::LocalRBut, text_number::local, CurrencyPanel},
    {Panel::ForeignRBut, text_number::foreign, CurrencyPanel},
};

// makeBlock creates the SalesViewState that fill() and the grid callbacks fetch again from the
// window.
const WindowRecipe recipe = {
    .module = "win_sales",
    .window = "Win2",
    .kind = WindowKind::salesView,
    .modal = true,
    .projectCaption = true,
    .placement = DialogPlacement::overClientArea,
    .title = text_number::salesProgrammeTitle,
    .texts = texts,
    .focus = {CloseBut},
    .makeBlock = new_block<SalesViewState>,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes it visible to
// other source files.
extern const WindowModule salesView = {.recipe = &recipe};
