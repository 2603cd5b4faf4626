// The read-only view of an economic user item ("Win2" of "win_eind", a
// dialog of the sensitivity analysis): the item's values with a percentage
// change applied, which comes in hundredths of a percent as the request's
// second value. And the item's printed form ("WinPrint"): the periods up to
// the last one with a value.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/grid_helpers.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_eind.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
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
#include "windows/common/form_texts.h"
#include "windows/common/number_field.h"
#include "windows/common/printed_form.h"
#include "windows/common/view_buttons.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"
#include "windows/economic/user_item_grid.h"

namespace {

// Runs a dialog that displays one item without changing it, and lays out an item of the same kind
// on a printed page. In the dialog, fill loads the item's record into a ViewState block and
// grid_event asks cell_text for the text of a drawn cell, so the percentage is applied while
// drawing and the loaded values stay as they were. The page takes its own path:
// make_win_eind_print_page copies the record into a PrintedItem that goes with the grid,
// print_cell reads it there, and fill_page writes the fields around the grid. Printed values carry
// no change.
constexpr double hundredthsPerPercent = 100.0;

// ---- the view -----------------------------------------------------------------------------

namespace view {

using namespace layout::win_eind::Win2;
using Panel = CurrencyPanelChildren;

// The view's working copy, set by fill and read whenever a cell is drawn. The change is kept in
// percent, not in the hundredths of the request: 1250 there is 12.5 here.
struct ViewState : PrivateBlock {
  EconUserData work;
  double change = 0.0;
  int slot = 0;
  int valuesHeading = text_number::economicCosts;
};

// The currency fields are children of a panel, not of the window, so they take two lookups.
VgmWidget* panel_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, CurrencyPanel), child); }

// Row 0 holds the heading and column 0 the period labels, so period n reads values[n - 1]. With a
// change of 12.5, a value of 200 is multiplied by 1.125 and shows as 225. A row past the values
// gives an empty text. The caller has to keep the row from being negative and the column from
// passing the value column, since neither is tested here.
std::string cell_text(const ViewState& s, int row, int column) {
  if (row == 0)
    return column == userItemValueColumn ? text_by_number(s.valuesHeading, interfaceTexts) : std::string();
  if (column == 0) return user_item_period_label(row, s.slot);
  if (row > static_cast<int>(s.work.values.size())) return {};
  return user_item_number(s.work.values[static_cast<std::size_t>(row - 1)] * (1.0 + s.change / 100.0));
}

long grid_event(VgmWidget* grid, int event, void* data) {
  ViewState* s = recipe_state<ViewState>(grid);
  // A click ends here without the list's default handling, as the cells take no input.
  if (event == Ev_CellClick) return 0;
  if (event != Ev_DrawCell || !s) return Tkit_ListDefaultEvent(grid, event, data);
  const auto [column, row] = drawn_cell(grid, data);
  // An item without values still has one period row (see fill), so a row with nothing behind it
  // does get drawn and is painted blank.
  if (row > static_cast<int>(s->work.values.size()) || column > userItemValueColumn) {
    paint_blank_cell(grid);
    return 0;
  }
  Tkit_ListDrawCellText(grid, cell_text(*s, row, column).c_str());
  draw_user_item_rule(grid, s->slot);
  return 0;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, ValueLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, CalcIBut), view_calculator_event<OkBut>);
  Res_SetCallback(Vgm_Child(window, OkBut), close_view_event);
  Res_SetCallback(panel_child(window, Panel::CurrencyCBox), econ_combo_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  ViewState* s = recipe_block<ViewState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  // The slot comes first because loading the record and finding the names and currencies below all
  // depend on it.
  s->slot = slot_of(window);
  s->valuesHeading = text_number::economic_values_text(item);
  // The change B the sensitivity analysis asks for, in hundredths of a
  // percent (the items have no quantities for a change A).
  s->change = request.values[1] / hundredthsPerPercent;
  load_user_item(s->work, *item, s->slot);
  Tkit_EditSetText(
      Vgm_Child(window, DataTEd),
      text_by_number(s->change != 0.0 ? text_number::dataWithChanges : text_number::dataAsEntered, interfaceTexts));
  Tkit_EditSetText(Vgm_Child(window, NameTEd), item_name(item->nameNumber, item->listKind, interfaceTexts, s->slot));
  const ItemDataHeader& h = s->work.image.header;
  VgmWidget* combo = panel_child(window, Panel::CurrencyCBox);
  fill_all_currencies(combo, h.currency, s->slot);
  Vgm_Enable(combo, 0);
  show_field_number(panel_child(window, Panel::RateTEd), h.escalationRate, escalationDecimals);
  // Column 1 means foreign currency; any other number counts as local, here and on the printed
  // page.
  const bool foreign = h.currencyColumn == 1;
  Tkit_ButtonSetChecked(panel_child(window, Panel::ForeignRBut), foreign ? 1 : 0);
  Tkit_ButtonSetChecked(panel_child(window, Panel::LocalRBut), foreign ? 0 : 1);
  // The button that is not checked is disabled, which leaves the user no other choice to switch
  // to.
  Vgm_Enable(panel_child(window, foreign ? Panel::LocalRBut : Panel::ForeignRBut), 0);
  VgmWidget* grid = Vgm_Child(window, ValueLBox);
  const int rows = static_cast<int>(s->work.values.size());
  // The grid keeps at least one row under its heading, while the end cell is marked with the true
  // number of values, which may be 0.
  Tkit_ListSetRowCount(grid, std::max(rows, 1));
  Tkit_ListMarkEndCell(grid, userItemValueColumn, rows, 1);
  align_grid_for_rtl(grid);
}

constexpr auto texts = join_child_texts(std::array<ChildText, 2>{{{DataTEd, 761}, {NameTEd, 146}}},
                                        user_item_currency_texts<Panel>(CurrencyPanel),
                                        std::array<ChildText, 1>{{{OkBut, 65}}});

const WindowRecipe recipe = {
    .module = "win_eind",
    .window = "Win2",
    .kind = WindowKind::economicUserItemView,
    .modal = true,
    .projectCaption = true,
    .placement = DialogPlacement::overClientArea,
    .title = 870,
    .texts = texts,
    .okButton = noButton,  // the view's own: it only closes the view
    .focus = {OkBut},
    .makeBlock = new_block<ViewState>,
    .setCallbacks = set_callbacks,
    .fill = fill,
};

}  // namespace view

// ---- the printed item ---------------------------------------------------------------------

struct PrintedItem {
  EconUserData block;
  int slot = 0;
  int valuesHeading = text_number::economicCosts;
};

// Supplies the text of one printed cell from the PrintedItem attached to the list. Columns count
// from 1: the period, then the value. A right-to-left report swaps them by 3 - column, so 1
// becomes 2 and 2 becomes 1. A period past the stored values prints as zero, where the view would
// leave it blank.
void print_cell(VgmWidget* list, int row, int column, std::string* text) {
  const auto* printed = static_cast<const PrintedItem*>(Vgm_UserData(list));
  if (reportRtl) column = 3 - column;
  text->clear();
  if (!printed) return;
  if (row == 0) {
    if (column == 2) {
      *text = form_text(printed->valuesHeading);
    }
    return;
  }
  if (column == 1) *text = user_item_period_label(row, printed->slot);
  if (column == 2) {
    const auto& v = printed->block.values;
    *text = user_item_number(row <= static_cast<int>(v.size()) ? v[static_cast<std::size_t>(row - 1)] : 0.0);
  }
}

void fill_page(VgmWidget* panel, const InputItem* item, const EconUserData& block, int slot) {
  using Form = layout::win_eind::WinPrint::PrintPanelChildren;
  // The group line is named after the parent of this root item, not after the root itself.
  const InputItem* root = slots[slot].data.itemRoot(rootEconOtherDirectCosts);
  Tkit_StaticSetText(Vgm_Child(panel, Form::GroupStatic), form_item_name(root ? root->parent : nullptr, slot).c_str());
  const auto set = [panel](int child, int label, const std::string& value) { set_form_field(panel, child, label, value); };
  set(Form::ItemTEd, 146, form_item_name(item, slot));
  // Two lines are reserved for the item's ancestors, and each one left unused moves the fields and
  // the grid up by a line. An item at level 3 has no parent shown and moves them by two; one at
  // level 4 whose parent is at level 3 moves them by one; with both ancestors shown nothing moves.
  int emptyLines = 2;
  const InputItem* parent = item->level > 3 ? item->parent : nullptr;
  if (parent) {
    Tkit_StaticSetText(Vgm_Child(panel, Form::ParentStatic), form_item_name(parent, slot).c_str());
    --emptyLines;
    if (parent->level > 3 && parent->parent) {
      Tkit_StaticSetText(Vgm_Child(panel, Form::GrandStatic), form_item_name(parent->parent, slot).c_str());
      --emptyLines;
    }
  }
  const ItemDataHeader& h = block.image.header;
  set(Form::CurrencyTEd, 105, form_currency_name(h.currency, slot));
  set(Form::ColumnTEd, 761, form_text(h.currencyColumn == 1 ? 111 : 110));
  const std::string percent = format_percent(h.escalationRate, escalationDecimals, reportRtl ? 1 : 0, 0, nullptr);
  const std::string perYear = text_by_number(text_number::perYear, reportLanguage);
  set(Form::RateTEd, 581, reportRtl ? perYear + " " + percent : percent + " " + perYear);
  if (emptyLines > 0) {
    for (int child : {Form::CurrencyTEd, Form::ColumnTEd, Form::RateTEd, Form::ValueLBox}) {
      move_form_line_up(Vgm_Child(panel, child), emptyLines);
    }
  }
}

}  // namespace

std::string user_item_view_text(VgmWidget* view, int row, int column) {
  const view::ViewState* s = recipe_block<view::ViewState>(view);
  return s ? view::cell_text(*s, row, column) : std::string();
}

// Builds the page for one item. It returns 0 and leaves the page alone when the item is missing,
// the slot is out of range, the item's data is not a user item record or the form cannot be
// loaded.
int make_win_eind_print_page(const PrintPageRequest& request, PrintPage* page) {
  using Form = layout::win_eind::WinPrint::PrintPanelChildren;
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount) return 0;
  const auto* block = dynamic_cast<const EconUserData*>(item->data.get());
  if (!block) return 0;
  const PrintedForm form = load_printed_form("win_eind", "WinPrint", layout::win_eind::WinPrint::PrintPanel);
  if (!form.window) return 0;
  // The grid gets its own copy of the record, handed over with std::move, so its cells do not
  // depend on this function's variables. After that call the pointer is empty, which is why
  // fill_page reads the item's own block.
  auto printed = std::make_unique<PrintedItem>();
  printed->block.image = block->image;
  printed->block.values = block->values;
  printed->slot = slot;
  printed->valuesHeading = text_number::economic_values_text(item);
  show_printed_grid<print_cell>(page, form, Form::ValueLBox, std::max(last_valued_period(*block), 1), std::move(printed));
  fill_page(form.panel, item, *block, slot);
  return hand_printed_form(page, form, form_item_name(item, slot));
}

extern const WindowModule economicUserItemView = {.recipe = &view::recipe};
