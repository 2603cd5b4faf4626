// The employment figures ("Win1" of "win_eemp", item 17/5/5): the ten
// figures of the settings record in a grid of construction and production
// columns, and the currency they are in. The working copy is the whole
// settings record; the window compares and stores only its own part (the
// currency and the figures), so that the settings window, open at the same
// time, keeps what it stored.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/child_texts.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/item_store.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_eemp.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/currency_choice.h"
#include "windows/common/number_field.h"
#include "windows/common/printed_form.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"

namespace {

using namespace layout::win_eemp::Win1;
using Panel = CurrencyPanelChildren;

constexpr int lastRow = 8;
constexpr int lastColumn = 2;
// Marks a cell with no figure behind it; figure 0 is a real index, so the marker has to lie
// outside 0 to 9.
constexpr int noFigure = -1;
constexpr int employmentFigures = 10;
constexpr int columnHeadings[] = {872, 873};
// Indexed by row - 1. The texts 875 to 877 appear twice because both worker groups have the same
// lines: rows 2 and 6 both read 875, while rows 1 and 5 head the groups with 874 and 878.
constexpr int rowHeadings[] = {874, 875, 876, 877, 878, 875, 876, 877};

// The figure a cell shows: rows 2-4 the domestic, 6-8 the foreign workers;
// management works only in production.
int figure_of(int column, int row) {
  // Indexed by row, then column, with row 0 and column 0 left for the headings. Within a group the
  // numbers run down column 1 and then down column 2: row 7 gives figure 6 in column 1 and figure
  // 8 in column 2. The numbers are indexes into employmentAmounts, so changing one here changes
  // which stored figure a cell edits and prints.
  constexpr int table[lastRow + 1][lastColumn + 1] = {
      {noFigure, noFigure, noFigure}, {noFigure, noFigure, noFigure}, {noFigure, 0, 2}, {noFigure, 1, 3},
      {noFigure, noFigure, 4},        {noFigure, noFigure, noFigure}, {noFigure, 5, 7}, {noFigure, 6, 8},
      {noFigure, noFigure, 9}};
  if (row < 0 || row > lastRow || column < 0 || column > lastColumn) return noFigure;
  return table[row][column];
}

// Tells the two management cells of column 1 from the other cells without a figure: these show
// noValueText, whereas the group heading rows 1 and 5 stay blank.
bool is_not_applicable(int column, int row) { return column == 1 && (row == 4 || row == lastRow); }

// Gives text for row 0 or column 0 only; the corner and the inner cells come out without a
// heading. The language is a parameter because the window asks in interfaceTexts and the printed
// form in reportLanguage.
std::string heading_text(int column, int row, int language) {
  std::string text;
  if (row == 0 && column >= 1 && column <= lastColumn) text = text_by_number(columnHeadings[column - 1], language);
  if (column == 0 && row >= 1 && row <= lastRow) text = text_by_number(rowHeadings[row - 1], language);
  set_label_colon(text, 0, language);
  return text;
}

struct EmploymentState : PrivateBlock {
  // Holds the chosen currency at once, but the typed figures only after take_figures has copied
  // them in.
  EconomicSettings work{};
  // The figures as the grid edits them: the record is packed, its figures
  // lie off the alignment of a double.
  double figures[10] = {};
  InputGrid bar;
  InputItem* item = nullptr;
  int slot = 0;
};

// A typed value over the selection's first run: from its first selected
// cell rightwards and down while the cells are selected.
void commit_typed(EmploymentState& s, double v, const SelectedBlock::Run& run) {
  // The run is clipped to the grid, and cells without a figure are skipped rather than ending the
  // loop. A value typed over rows 4 to 6 of both columns therefore sets figures 4, 5 and 7.
  for (int row = run.firstRow; row <= std::min(run.lastRow, lastRow); ++row) {
    for (int c = run.firstColumn; c <= std::min(run.lastColumn, lastColumn); ++c) {
      const int f = figure_of(c, row);
      if (f != noFigure) s.figures[f] = v;
    }
  }
  Tkit_ListRedraw(s.bar.grid);
}

// The chosen currency is the figures' currency: it is stored with them.
long currency_event(VgmWidget* combo, int event, void*) {
  EmploymentState* s = recipe_state<EmploymentState>(combo);
  // Stays -1 unless the handler reports a choice, so other combo events leave the currency as it
  // was.
  int chosen = -1;
  const long result = handle_econ_combo_event(combo, event, &chosen);
  if (chosen >= 0 && s) s->work.employmentCurrency = static_cast<std::uint8_t>(chosen);
  return result;
}

constexpr InputGridChildren gridChildren = {EmpLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut};

void set_callbacks(VgmWidget* window) {
  set_input_grid_callbacks<EmploymentState, &EmploymentState::bar>(window, gridChildren);
  Res_SetCallback(Vgm_Child(Vgm_Child(window, CurrencyPanel), Panel::CurrencyCBox), currency_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  EmploymentState* s = recipe_state<EmploymentState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  s->item = item;
  s->slot = slot_of(window);
  // Copies the slot's whole settings record; edits stay in this copy until store runs.
  s->work = econ_settings_of(s->slot);
  for (int f = 0; f < employmentFigures; ++f) s->figures[f] = s->work.employmentAmounts[f];
  // The item now points into this window's state block, so the pointer is good only as long as
  // that block lives.
  item->workCopy = &s->work;
  Tkit_EditSetText(Vgm_Child(window, NameTEd), item_name(item->nameNumber, item->listKind, interfaceTexts, s->slot));
  VgmWidget* panel = Vgm_Child(window, CurrencyPanel);
  fill_all_currencies(Vgm_Child(panel, Panel::CurrencyCBox), s->work.employmentCurrency, s->slot);
  // The local button is set and the foreign one disabled, so the basis cannot be switched here.
  Tkit_ButtonSetChecked(Vgm_Child(panel, Panel::LocalRBut), 1);
  Vgm_Enable(Vgm_Child(panel, Panel::ForeignRBut), 0);

  InputGrid& g = s->bar;
  find_input_grid_widgets(g, window, gridChildren, s->slot);
  g.allowed = allowedUnsigned;
  g.lineDecimals = inputLineDecimals;
  g.lastRow = lastRow;
  g.lastColumn = lastColumn;
  // The grid edits through this pointer, and null means the cell has no figure. It points into the
  // aligned array, since a double pointer into the packed record would be misaligned.
  g.value = [s](int column, int row) -> double* {
    const int f = figure_of(column, row);
    return f == noFigure ? nullptr : &s->figures[f];
  };
  g.heading = [](int column, int row) { return heading_text(column, row, interfaceTexts); };
  g.screenText = [s](int column, int row) -> std::string {
    // Has to come before the figure lookup: figure_of also answers noFigure for these cells, which
    // would leave them blank.
    if (is_not_applicable(column, row)) return noValueText;
    const int f = figure_of(column, row);
    return f == noFigure ? std::string() : field_number_text(s->figures[f], 2);
  };
  g.commitRun = [s](double v, const SelectedBlock::Run& run, const SelectedBlock&) { commit_typed(*s, v, run); };
  show_input_grid(g, lastRow);
  show_grid_from_start(g);
  Vgm_SetFocus(g.grid);
}

// Brings the edited figures into the record. Both is_modified and store call it before they use
// work, which would otherwise still hold the figures from the opening or the last call.
void take_figures(EmploymentState& s) {
  for (int f = 0; f < employmentFigures; ++f) s.work.employmentAmounts[f] = s.figures[f];
}

int is_modified(VgmWidget* window, int, int* keepResults) {
  EmploymentState* s = recipe_state<EmploymentState>(window);
  *keepResults = 0;
  if (s) take_figures(*s);
  return s && econ_settings_part_changed(s->work, employmentPartBegin, employmentPartEnd, s->slot) ? 1 : 0;
}

// A record counts as empty only with currency 0 and all ten figures at 0.0; a chosen currency
// other than 0 is enough to make it count as filled.
bool no_figures(const EconomicSettings& r) {
  if (r.employmentCurrency != 0) return false;
  for (int f = 0; f < employmentFigures; ++f) {
    if (r.employmentAmounts[f] != 0.0) return false;
  }
  return true;
}

void store(VgmWidget* window, int) {
  EmploymentState* s = recipe_state<EmploymentState>(window);
  if (!s || !s->item) return;
  take_figures(*s);
  store_econ_settings_part(s->work, employmentPartBegin, employmentPartEnd, s->slot);
  // Clearing all the figures and returning to currency 0 sets the item back to itemNew, and the
  // print page then refuses it, as it asks for itemComplete.
  s->item->dataState = no_figures(s->work) ? itemNew : itemComplete;
}

constexpr auto texts =
    join_child_texts(std::array<ChildText, 1>{{{NameTEd, 146}}}, currency_column_texts<Panel>(CurrencyPanel));

const WindowRecipe recipe = editing_recipe<EmploymentState>(
    {.module = "win_eemp", .kind = WindowKind::employment, .title = 871, .texts = texts, .focus = {EmpLBox}},
    {is_modified, store, set_callbacks, fill});

// ---- the printed figures ------------------------------------------------------------------

// Row headings in column 1, the figures in columns 2 and 3.
void print_cell(VgmWidget* list, int row, int column, std::string* text) {
  const auto* settings = static_cast<const EconomicSettings*>(Vgm_UserData(list));
  // Right-to-left reports mirror the three columns: 1 and 3 change places and 2 stays. The rest of
  // the function then works with the unmirrored numbers.
  if (reportRtl) column = 4 - column;
  text->clear();
  // The text is cleared first, so leaving here gives an empty cell and not the previous cell's
  // text.
  if (!settings || column < 1) return;
  if (column == 1) {
    *text = heading_text(0, row, reportLanguage);
  } else if (row == 0) {
    *text = heading_text(column - 1, 0, reportLanguage);
  } else if (is_not_applicable(column - 1, row)) {
    *text = noValueText;
  } else if (const int f = figure_of(column - 1, row); f != noFigure) {
    *text = field_number_text(settings->employmentAmounts[f], 2);
  }
}

}  // namespace

// Prints the slot's stored settings, so edits still open in the window do not appear. Returns 0
// when the item, the slot or the settings are missing, the item is not complete, or the form does
// not load.
int make_win_eemp_print_page(const PrintPageRequest& request, PrintPage* page) {
  using Form = layout::win_eemp::WinPrint::PrintPanelChildren;
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  // The slot is checked before it indexes slots on the next line.
  if (!item || slot < 0 || slot >= slotCount) return 0;
  const EconomicSettings* committed = slots[slot].data.economicSettings.get();
  if (!committed || item->dataState != itemComplete) return 0;
  const PrintedForm form = load_printed_form("win_eemp", "WinPrint", layout::win_eemp::WinPrint::PrintPanel);
  if (!form.window) return 0;
  // The grid gets its own copy of the settings, so later changes to the slot's record do not reach
  // the printed cells.
  show_printed_grid<print_cell>(page, form, Form::EmpLBox, lastRow, std::make_unique<EconomicSettings>(*committed));
  const std::string name = form_item_name(item, slot);
  Tkit_StaticSetText(Vgm_Child(form.panel, Form::NameStatic), name.c_str());
  set_form_field(form.panel, Form::ItemTEd, 146, name);
  set_form_field(form.panel, Form::CurrencyTEd, 105, form_currency_name(committed->employmentCurrency, slot));
  set_form_field(form.panel, Form::BasisTEd, 761, form_text(110));
  return hand_printed_form(page, form, name);
}

extern const WindowModule employmentWindow = {
    .recipe = &recipe,
    .measureSelection = measure_input_grid<EmploymentState, &EmploymentState::bar>,
    .copySelection = copy_input_grid<EmploymentState, &EmploymentState::bar>,
    .pasteSelection = paste_input_grid<EmploymentState, &EmploymentState::bar>,
    .printForm = make_win_eemp_print_page};
