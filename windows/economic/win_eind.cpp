// An economic user item ("Win1" of "win_eind", items below 17/5 but the
// employment item): amounts per planning period with a currency, a rate
// and the local/foreign choice. A block whose values are all zero is no
// block: the store removes it and the item becomes new. Renaming alone
// keeps the results.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_eind.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/number_field.h"
#include "windows/common/text_field.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"
#include "windows/economic/user_item_grid.h"

namespace {

using namespace layout::win_eind::Win1;
using Panel = CurrencyPanelChildren;

// The grid's functions set up in fill keep a pointer to this block, so it must stay in place while
// the window is open.
struct UserItemState : PrivateBlock {
  // Amounts and rate are written here as they are accepted; currency and local/foreign choice
  // arrive only through read_widgets.
  EconUserData work;
  InputGrid bar;
  InputItem* item = nullptr;
  int slot = 0;
};

VgmWidget* panel_child(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, CurrencyPanel), child); }

std::string stored_name(const InputItem* item, int slot) {
  // The name can be null, and a std::string must not be built from a null pointer, hence the empty
  // text.
  const char* name = item_name(item->nameNumber, item->listKind, interfaceTexts, slot);
  return name ? name : "";
}

// A block without periods also counts as zero, since the test over an empty range is true. A
// single nonzero period, negative ones included, keeps the block.
bool all_zero(const EconUserData& d) {
  return std::all_of(d.values.begin(), d.values.end(), [](double v) { return v == 0.0; });
}

// A typed value: the periods of the selection's first run (from the first
// selected row down while the rows are selected). An amount may
// be negative (a cost saved, a benefit lost), as in the table editor,
// typed and pasted alike.
void commit_typed(UserItemState& s, double v, const SelectedBlock::Run& run) {
  // Rows count from 1 and values from 0, and the run is cut to the periods. With six periods, a
  // run over rows 3 to 9 writes values[2] to values[5].
  const int last = std::min(run.lastRow, static_cast<int>(s.work.values.size()));
  for (int row = run.firstRow; row <= last; ++row) s.work.values[static_cast<std::size_t>(row - 1)] = v;
  Tkit_ListRedraw(s.bar.grid);
}

// The grid draws its cell first and the rule is added afterwards, so that it is not painted over.
long grid_event(VgmWidget* grid, int event, void* data) {
  UserItemState* s = recipe_state<UserItemState>(grid);
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  const long result = handle_input_grid_event(s->bar, event, data);
  if (event == Ev_DrawCell) draw_user_item_rule(grid, s->slot);
  return result;
}

long name_event(VgmWidget* field, int event, void*) {
  UserItemState* s = recipe_state<UserItemState>(field);
  const bool userName = s && s->item && s->item->listKind == userNamedItem;
  // A press reaches the field only when the name is the user's own; for the other items it is
  // swallowed, as their names cannot be changed.
  if (event == Ev_Press) return userName ? handle_rtl_edit_event(field) : 0;
  const long result = handle_edit_event(field, event);
  if (s) offer_text_while_focused(field, event);
  return result;
}

// The same event can both take the entry and change the edit menu, so the two are tested
// separately and a lost focus passes through both.
long rate_event(VgmWidget* field, int event, void*) {
  UserItemState* s = recipe_state<UserItemState>(field);
  const long result = handle_edit_event(field, event);
  if (!s) return result;
  VgmWidget* window = Vgm_WindowOf(field);
  if (event == Ev_FocusLost || event == Ev_EditAccepted) {
    double v = 0.0;
    // A refused entry leaves the last accepted rate in the work copy.
    if (take_entry(field, number_rule(), &v)) {
      s->work.image.header.escalationRate = v;
      show_field_number(field, s->work.image.header.escalationRate, escalationDecimals);
    }
  }
  if (event == Ev_FocusGot || event == Ev_FocusLost) {
    // Focus opens the full edit menu for a real number; losing it falls back to a text context in
    // which nothing is offered.
    const EditPermissions on = event == Ev_FocusGot ? editAll : editNothing;
    set_edit_context(event == Ev_FocusGot ? FieldKind::real : FieldKind::text, 0, 0.0,
                     event == Ev_FocusGot ? escalationDecimals : 0, on, s->slot);
    update_edit_menu(window);
  }
  return result;
}

// Used both for the callbacks and for finding the widgets in fill, so the two cannot name
// different children.
constexpr InputGridChildren gridChildren = {ValueLBox, InputTEd, AcceptIBut, CancelIBut, CalcIBut};

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, NameTEd), name_event);
  set_input_grid_callbacks<UserItemState, &UserItemState::bar>(window, gridChildren, grid_event);
  Res_SetCallback(panel_child(window, Panel::RateTEd), rate_event);
  Res_SetCallback(panel_child(window, Panel::CurrencyCBox), econ_combo_event);
}

// Prepares the work copy first and the grid last, because the grid's row count and value pointers
// are taken from the loaded amounts.
void fill(VgmWidget* window, const WindowRequest& request) {
  UserItemState* s = recipe_state<UserItemState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  s->item = item;
  s->slot = slot_of(window);
  const int slot = s->slot;
  load_user_item(s->work, *item, slot);
  item->workCopy = &s->work;
  VgmWidget* name = Vgm_Child(window, NameTEd);
  Tkit_EditSetText(name, stored_name(item, slot).c_str());
  // Names from the other lists are read-only here, in step with store, which writes back a name
  // only for a user-named item.
  if (item->listKind != userNamedItem) {
    Tkit_EditSetOptions(name, Tkit_EditOptions(name) | TkitEdit_ReadOnly);
  } else {
    make_edit_rtl(name);
  }
  fill_all_currencies(panel_child(window, Panel::CurrencyCBox), s->work.image.header.currency, slot);
  show_field_number(panel_child(window, Panel::RateTEd), s->work.image.header.escalationRate, escalationDecimals);
  const bool foreign = s->work.image.header.currencyColumn == 1;
  Tkit_ButtonSetChecked(panel_child(window, Panel::ForeignRBut), foreign ? 1 : 0);
  Tkit_ButtonSetChecked(panel_child(window, Panel::LocalRBut), foreign ? 0 : 1);

  InputGrid& g = s->bar;
  find_input_grid_widgets(g, window, gridChildren, slot);
  g.lineDecimals = inputLineDecimals;
  // One row per planning period below the heading, so the last row equals the number of values.
  g.lastRow = static_cast<int>(s->work.values.size());
  g.lastColumn = userItemValueColumn;
  // Hands out the address of an amount in the work copy, so the vector must not be resized while
  // the grid is in use. Null marks a cell without a number, such as the heading or another column.
  g.value = [s](int column, int row) -> double* {
    if (column != userItemValueColumn || row < 1 || row > static_cast<int>(s->work.values.size())) return nullptr;
    return &s->work.values[static_cast<std::size_t>(row - 1)];
  };
  // Row 0 has a heading over the amounts only; rows below it give the label of their period.
  g.heading = [slot, item](int column, int row) -> std::string {
    if (row == 0)
      return column == userItemValueColumn ? text_by_number(text_number::economic_values_text(item), interfaceTexts)
                                           : std::string();
    return user_item_period_label(row, slot);
  };
  g.commitRun = [s](double v, const SelectedBlock::Run& run, const SelectedBlock&) { commit_typed(*s, v, run); };
  // At least one row is shown even when there are no periods; lastRow stays 0 then, and the value
  // function returns null for that row.
  show_input_grid(g, std::max(g.lastRow, 1));
  Vgm_SetFocus(g.grid);
}

// The currency and the local/foreign choice of the widgets.
void read_widgets(VgmWidget* window, UserItemState& s) {
  VgmWidget* combo = panel_child(window, Panel::CurrencyCBox);
  // Without a selected currency the one already in the work copy is kept.
  const int chosen = Tkit_ComboSelected(combo);
  // The currency is the value attached to the item, which need not be its position in the list.
  if (chosen >= 0) s.work.image.header.currency = static_cast<std::uint8_t>(Tkit_ComboItemValue(combo, chosen));
  s.work.image.header.currencyColumn = Tkit_ButtonChecked(panel_child(window, Panel::LocalRBut)) ? 0 : 1;
}

// All zeros count as a change only if there is a stored block to remove, and nonzero amounts
// without a block are always one. Only when both exist are header and amounts compared.
bool values_changed(VgmWidget* window, UserItemState& s) {
  const auto* block = dynamic_cast<const EconUserData*>(s.item->data.get());
  if (all_zero(s.work)) return block != nullptr;
  if (!block) return true;
  // The header is not up to date until the widgets are read, so this must come before the
  // comparison.
  read_widgets(window, s);
  // The header is compared byte by byte, which covers currency, local/foreign choice and rate in
  // one step.
  if (std::memcmp(&block->image.header, &s.work.image.header, sizeof(ItemDataHeader)) != 0) return true;
  return block->values != s.work.values;
}

bool name_changed(VgmWidget* window, const UserItemState& s) {
  return s.item->listKind == userNamedItem && Tkit_EditText(Vgm_Child(window, NameTEd)) != stored_name(s.item, s.slot);
}

// A new name alone reports a change but asks to keep the results; any change of the values gives
// them up, whether or not the name changed too.
int is_modified(VgmWidget* window, int, int* keepResults) {
  UserItemState* s = recipe_state<UserItemState>(window);
  if (!s || !s->item) return 0;
  const bool values = values_changed(window, *s);
  *keepResults = values ? 0 : 1;
  return values || name_changed(window, *s) ? 1 : 0;
}

void store(VgmWidget* window, int keepResults) {
  UserItemState* s = recipe_state<UserItemState>(window);
  if (!s || !s->item) return;
  InputItem* item = s->item;
  if (item->listKind == userNamedItem) {
    const std::string name = Tkit_EditText(Vgm_Child(window, NameTEd));
    // Storing a name can give the item another number, so the returned one replaces the old.
    item->nameNumber = store_item_name(item->nameNumber, name.c_str(), s->slot);
  }
  if (all_zero(s->work)) {
    item->data.reset();
    item->dataState = itemNew;
  } else {
    // The cast gives null both for an item without data and for data of another kind; in both
    // cases a new block is made.
    auto* block = dynamic_cast<EconUserData*>(item->data.get());
    if (!block) {
      auto made = std::make_unique<EconUserData>();
      init_econ_item_data(*made, s->slot);
      // Taken before the move. It stays valid afterwards, because moving passes on the ownership
      // and not the block itself.
      block = made.get();
      item->data = std::move(made);
    }
    // Read again here, because the comparison skips the widgets when it can decide without them,
    // for example for an item that has no block yet.
    read_widgets(window, *s);
    block->image.header = s->work.image.header;
    block->values = s->work.values;
    item->dataState = itemComplete;
  }
  // Comes last, when name, data and state of the item are final, and passes on the choice made in
  // is_modified.
  finish_item_store(s->slot, keepResults);
}

constexpr auto texts =
    join_child_texts(std::array<ChildText, 1>{{{NameTEd, 146}}}, user_item_currency_texts<Panel>(CurrencyPanel));

const WindowRecipe recipe = editing_recipe<UserItemState>(
    {.module = "win_eind", .kind = WindowKind::economicUserItem, .title = 870, .texts = texts},
    {is_modified, store, set_callbacks, fill});

// Without a selected cell the block of the last copy is the target; it is
// cut to the grid's rows and columns first.
void paste(VgmWidget* window, const char* text) {
  UserItemState* s = recipe_state<UserItemState>(window);
  if (!s) return;
  InputGrid& g = s->bar;
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  // A selection in the grid wins over the remembered block and is left selected after the paste.
  if (Tkit_ListGetSelectedRange(g.grid, &c0, &c1, &r0, &r1)) {
    paste_grid_selection(g, text);
    return;
  }
  // The remembered block holds first and last column, then first and last row. In a grid of eight
  // rows, rows 2 to 12 become 2 to 8, and rows 10 to 12 shrink to row 8 alone.
  const auto& selection = slots[s->slot].editContext.gridSelection;
  c0 = std::clamp<int>(selection[0], 0, g.lastColumn);
  // The lower limit is the first column already cut, so the block cannot end before it begins; the
  // rows are treated alike.
  c1 = std::clamp<int>(selection[1], c0, g.lastColumn);
  r0 = std::clamp<int>(selection[2], 0, g.lastRow);
  r1 = std::clamp<int>(selection[3], r0, g.lastRow);
  // paste_grid_selection works on the grid's selection, so the block is selected cell by cell
  // first.
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      Tkit_ListSetCursor(g.grid, c, r);
      Tkit_ListSelectCursor(g.grid);
    }
  }
  paste_grid_selection(g, text);
  // The selection was made only for the paste and is taken back, leaving the grid without one as
  // before.
  Tkit_ListDeselectAll(g.grid);
}

}  // namespace

// A constant at namespace scope is private to its file unless declared extern, and the module has
// to be reachable from outside.
extern const WindowModule economicUserItemWindow = {
    .recipe = &recipe,
    .measureSelection = measure_input_grid<UserItemState, &UserItemState::bar>,
    .copySelection = copy_input_grid<UserItemState, &UserItemState::bar>,
    .pasteSelection = paste,
    .printForm = make_win_eind_print_page};
