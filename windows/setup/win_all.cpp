// The allocation-key dialog ("Win1" of "win_all"): the keys that fit the
// products an item serves, the editor of the user's keys (a name and a
// share per product that add up to exactly 100) and the assignment of one
// key to the item. The dialog works on a copy of the whole key table;
// OK commits the copy and the assigned key.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/items/allocation_keys.h"
#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/input_grid_callbacks.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/panels.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_all.h"
#include "model/data_blocks/item_data.h"
#include "model/data_blocks/whole_share.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/results_validity.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/allocation_keys.h"
#include "windows/setup/allocation_windows.h"

namespace {

using namespace layout::win_all::Win1;
using Editor = EditorPanelChildren;

constexpr int computedKeys = 5;  // keys 0..4: the calculation's
constexpr int messageDeleteKey = 4;
constexpr int textProductHeading = 771;
constexpr int scratch = allocationKeyTableSize;  // the key the editor works on

// Index in keys is the key number, so entries are never erased or moved. selectedKey is the key
// assigned to the item, not the highlighted row, and editedKey is the table place that the scratch
// key will overwrite on saving.
struct KeyDialogState : PrivateBlock {
  AllocationRequest* request = nullptr;
  InputItem* item = nullptr;
  int slot = 0;
  std::vector<AllocationKey> keys;  // the 50 keys and the scratch key
  int keyCount = 0;
  // Row r of the list shows key rowToKey[r - 1]. It has to be rebuilt whenever a key is added or
  // removed.
  std::vector<int> rowToKey;
  std::int16_t flags[productPlaces] = {};
  int selectedKey = 0;
  int editedKey = 0;
  bool editing = false;
  InputGrid bar;
};

VgmWidget* editor(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, EditorPanel), child); }

int product_count(const KeyDialogState& s) { return slots[s.slot].data.productCount(); }

// A held key takes precedence over the one in the item's data header; with neither, key 0 counts
// as assigned. store() writes by the same order, so that is_modified() compares with the place
// that would be written.
std::uint8_t current_key(const KeyDialogState& s) {
  if (s.request && s.request->heldKey) return *s.request->heldKey;
  const ItemDataHeader* h = s.request && s.request->work ? s.request->work->header() : nullptr;
  return h ? h->allocationKeyNumber : 0;
}

// The name of the key assigned to the item, from the dialog's copy.
std::string selected_key_name(const KeyDialogState& s) {
  return allocation_key_name(s.keys[static_cast<std::size_t>(s.selectedKey)], s.selectedKey, interfaceTexts, s.slot);
}

std::string share_text(double v) {
  return format_decimal(v, 2, programSeparators) + " %";
}

// Stops at the table size, which keeps the scratch key out of the list. Rows follow ascending key
// numbers.
void rebuild_rows(KeyDialogState& s) {
  s.rowToKey.clear();
  for (int k = 0; k < allocationKeyTableSize; ++k) {
    if (key_fits_products(s.keys[static_cast<std::size_t>(k)], s.flags, s.slot)) s.rowToKey.push_back(k);
  }
}

// A key of the table that fits the item's products. The item's key may be
// any byte; the dialog indexes its list only with a key of the table.
bool key_listed(const KeyDialogState& s, int key) {
  return key >= 0 && key < allocationKeyTableSize &&
         key_fits_products(s.keys[static_cast<std::size_t>(key)], s.flags, s.slot);
}

// Returns a list row counted from 1; 0 means that the key is not listed.
int row_of_key(const KeyDialogState& s, int key) {
  for (std::size_t r = 0; r < s.rowToKey.size(); ++r) {
    if (s.rowToKey[r] == key) return static_cast<int>(r) + 1;
  }
  return 0;
}

// The focus may rest on a row that is not selected, on the heading or beyond the last key; all of
// these give 0. Rows are selected across all columns, so testing column 1 is enough.
int selected_row(const KeyDialogState& s) {
  VgmWidget* list = Vgm_ChildByName(Vgm_WindowOf(s.bar.grid), "KeyLBox");
  const int row = Tkit_ListFocusRow(list);
  return row >= 1 && row <= static_cast<int>(s.rowToKey.size()) && Tkit_ListIsSelected(list, 1, row) ? row : 0;
}

// Only products the item serves count: shares of 60 and 40 give 100 even if a product without a
// flag still carries 10. The second bound covers a key with fewer shares than there are products.
double scratch_total(const KeyDialogState& s) {
  const AllocationKey& k = s.keys[scratch];
  double total = 0.0;
  for (int p = 0; p < product_count(s) && p < static_cast<int>(k.shares.size()); ++p) {
    if (s.flags[p]) total += k.shares[static_cast<std::size_t>(p)];
  }
  return total;
}

bool shares_complete(const KeyDialogState& s) { return shares_make_whole(scratch_total(s)); }

// The editor's note: what the shares add up to while a key is edited, so
// that a dimmed Accept says why.
constexpr int textSharesComplete = 1822;
constexpr int textSharesIncomplete = 1823;  // the total

// A total short of 100 by less than the grid's two decimals show is given
// with the input line's four, so that the note never reads 100.00 while
// Accept waits.
std::string total_text(double total) {
  constexpr int gridDecimals = 2;
  // The comparison is made on the texts: 97.5 shows as 97.50, while 99.996 would show as 100.00
  // and is therefore given as 99.9960. Complete totals do not come here, since show_share_total()
  // handles them first.
  const std::string shown = format_decimal(total, gridDecimals, programSeparators);
  return shown == format_decimal(wholeShare, gridDecimals, programSeparators)
             ? format_decimal(total, inputLineDecimals, programSeparators)
             : shown;
}

// While no key is edited the text stays empty, which wipes the note of the last edit.
void show_share_total(VgmWidget* window, const KeyDialogState& s) {
  VgmWidget* note = editor(window, Editor::TotalStatic);
  std::string text;
  if (s.editing && shares_complete(s)) {
    text = text_by_number(textSharesComplete, 0);
  } else if (s.editing) {
    text = text_with_places(textSharesIncomplete, {total_text(scratch_total(s))});
  }
  Tkit_StaticSetText(note, text.c_str());
}

// Derives all button states afresh from the dialog state and the selected row, so it has to run
// after each change to either of them.
void update_key_buttons(VgmWidget* window) {
  KeyDialogState* s = recipe_state<KeyDialogState>(window);
  const int row = selected_row(*s);
  // Without a selected row the key is -1. The row test in the Delete condition comes first and
  // keeps that -1 from being used as an index.
  const int key = row ? s->rowToKey[static_cast<std::size_t>(row - 1)] : -1;
  Vgm_Enable(Vgm_Child(window, NewBut), s->keyCount < allocationKeyTableSize ? 1 : 0);
  // The test is on the row, not the key number: built-in keys 0 to firstUserKey - 1, when all are
  // listed, fill rows 1 to firstUserKey, and the user's keys follow. A key that is in use or
  // currently assigned cannot be deleted.
  Vgm_Enable(Vgm_Child(window, DeleteBut),
             row > firstUserKey && s->keys[static_cast<std::size_t>(key)].image.useCount == 0 && key != s->selectedKey
                 ? 1
                 : 0);
  Vgm_Enable(Vgm_Child(window, EditBut), row > firstUserKey ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, SaveBut), s->editing && shares_complete(*s) ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, AssignBut), row > 0 ? 1 : 0);
  // OK waits until the edit is over, because store() does not copy the scratch key and an edit
  // still open would be lost.
  Vgm_Enable(Vgm_Child(window, OkBut), s->editing ? 0 : 1);
  VgmWidget* panel = Vgm_Child(window, EditorPanel);
  if (s->editing) {
    enable_panel(panel);
  } else {
    disable_panel(panel);
    Tkit_EditSetText(editor(window, Editor::KeyNameTEd), "");
  }
  show_share_total(window, *s);
  // The share grid takes its cells from the scratch key only while editing, so a change of that
  // flag shows only after a redraw.
  Tkit_ListRedraw(s->bar.grid);
}

// ---- the key list ---------------------------------------------------------------------------

std::string key_cell(const KeyDialogState& s, int column, int row) {
  // Row 0 holds the headings. Column 0 is the key number, column 1 its name, and from column 2 on
  // there is one product per column, so product p stands in column p + 2.
  const ProjectData& data = slots[s.slot].data;
  if (row == 0) {
    if (column == 1) return text_by_number(text_number::keyHeading, 0);
    if (column >= 2 && column - 2 < product_count(s)) {
      return item_name(data.products[static_cast<std::size_t>(column - 2)].image.nameNumber, userNamedProduct, 0,
                       s.slot);
    }
    return {};
  }
  if (row > static_cast<int>(s.rowToKey.size())) return {};
  const int k = s.rowToKey[static_cast<std::size_t>(row - 1)];
  const AllocationKey& key = s.keys[static_cast<std::size_t>(k)];
  if (column == 0) {
    // Keys are counted from 0 inside and from 1 on screen: key 4 shows as 5, padded with a blank
    // to two places.
    std::string number = std::to_string(k + 1);
    if (number.size() < 2) number.insert(0, 1, ' ');
    return number;
  }
  if (column == 1) return allocation_key_name(key, k, interfaceTexts, s.slot);
  const int p = column - 2;
  // Computed keys have no fixed shares to show. The size test must stand before the flag test, as
  // it also bounds p.
  if (k < computedKeys || p >= static_cast<int>(key.shares.size()) || !s.flags[p]) return "---";
  return share_text(key.shares[static_cast<std::size_t>(p)]);
}

long key_list_event(VgmWidget* list, int event, void* data) {
  KeyDialogState* s = recipe_state<KeyDialogState>(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  switch (event) {
    case Ev_DrawCell: {
      const auto [column, row] = drawn_cell(list, data);
      // Two leading columns stand before the products, so with 3 products the last used column is
      // 4.
      if (row > static_cast<int>(s->rowToKey.size()) || column > product_count(*s) + 1) {
        paint_blank_cell(list);
      } else {
        Tkit_ListDrawCellText(list, key_cell(*s, column, row).c_str());
      }
      return 0;
    }
    case Ev_FocusCellMoved:
    case Ev_CellClick: {
      // The default handling goes first, so that the focus row read afterwards is the one it left
      // behind.
      const long result = Tkit_ListDefaultEvent(list, event, data);
      // A click selects the key's whole row.
      const int row = Tkit_ListFocusRow(list);
      if (row >= 1 && row <= static_cast<int>(s->rowToKey.size())) {
        Tkit_ListDeselectAll(list);
        for (int c = 0; c <= product_count(*s) + 1; ++c) {
          Tkit_ListSetCursor(list, c, row);
          Tkit_ListSelectCursor(list);
        }
      }
      update_key_buttons(Vgm_WindowOf(list));
      return result;
    }
    default: return Tkit_ListDefaultEvent(list, event, data);
  }
}

// Expects rowToKey and the editing flag to be up to date already: the list's end cell is taken
// from the rows, and the closing button update reads the flag. A key that is not listed just
// clears the selection.
void select_key_row(VgmWidget* window, int key) {
  KeyDialogState* s = recipe_state<KeyDialogState>(window);
  VgmWidget* list = Vgm_Child(window, KeyLBox);
  Tkit_ListMarkEndCell(list, product_count(*s) + 1, static_cast<int>(s->rowToKey.size()), 1);
  const int row = row_of_key(*s, key);
  Tkit_ListDeselectAll(list);
  if (row > 0) {
    for (int c = 0; c <= product_count(*s) + 1; ++c) {
      Tkit_ListSetCursor(list, c, row);
      Tkit_ListSelectCursor(list);
    }
    // The loop leaves the cursor in the last product column; it goes back to the name column
    // before the focus is set.
    Tkit_ListSetCursor(list, 1, row);
    Tkit_ListSetFocusCell(list);
    Tkit_ListShowFocusCell(list);
  }
  Tkit_ListRedraw(list);
  update_key_buttons(window);
}

// ---- the key editor ---------------------------------------------------------------------

void start_key_edit(VgmWidget* window, bool newKey) {
  KeyDialogState* s = recipe_state<KeyDialogState>(window);
  AllocationKey& k = s->keys[scratch];
  if (newKey) {
    s->editedKey = first_free_user_key(s->keys);
    if (s->editedKey < 0) return;
    k = AllocationKey{};
    // The free place may still hold the image of a deleted key, so number, name and use count are
    // set anew after the copy. With name number 0, save_key() does not pass on the old key's name.
    k.image = s->keys[static_cast<std::size_t>(s->editedKey)].image;
    k.image.number = static_cast<std::uint8_t>(s->editedKey);
    k.image.nameNumber = 0;
    k.image.useCount = 0;
    init_allocation_key(k, s->editedKey, s->flags, s->slot);
  } else {
    const int row = selected_row(*s);
    if (row <= firstUserKey) return;
    s->editedKey = s->rowToKey[static_cast<std::size_t>(row - 1)];
    // This is a full copy, shares included, so typing in the grid does not touch the listed key.
    k = s->keys[static_cast<std::size_t>(s->editedKey)];
  }
  s->editing = true;
  Tkit_EditSetText(editor(window, Editor::KeyNameTEd),
                   allocation_key_name(k, s->editedKey, interfaceTexts, s->slot).c_str());
  update_key_buttons(window);
  Vgm_SetFocus(editor(window, Editor::KeyNameTEd));
}

void save_key(VgmWidget* window) {
  KeyDialogState* s = recipe_state<KeyDialogState>(window);
  // Checks again what the Accept button's state already demands, so an incomplete key cannot reach
  // the table by another path.
  if (!s->editing || !shares_complete(*s)) return;
  AllocationKey& k = s->keys[scratch];
  // The name has to be read before editing ends, since update_key_buttons() then empties the
  // field.
  const std::string name = Tkit_EditText(editor(window, Editor::KeyNameTEd));
  k.image.nameNumber = store_item_name(k.image.nameNumber, name.c_str(), s->slot);
  AllocationKey& target = s->keys[static_cast<std::size_t>(s->editedKey)];
  // Read before the assignment overwrites the flag. Only a place that was free raises keyCount and
  // needs a new row; saving an existing key changes neither.
  const bool wasDefined = target.image.defined != 0;
  target = k;
  target.image.number = static_cast<std::uint8_t>(s->editedKey);
  target.image.defined = 1;
  if (!wasDefined) {
    ++s->keyCount;
    rebuild_rows(*s);
  }
  // The keys are the project's at once (finish() drops what showed the old).
  results_no_longer_hold(s->slot, StaleCause::projectChanged);
  // The number is kept aside because the state is reset before select_key_row(), whose button
  // update then releases OK and closes the editor panel.
  const int saved = s->editedKey;
  s->editedKey = 0;
  s->editing = false;
  // The assigned key renamed: its field names it as the list does.
  if (saved == s->selectedKey) Tkit_EditSetText(Vgm_Child(window, AssignedTEd), selected_key_name(*s).c_str());
  select_key_row(window, saved);
  Vgm_SetFocus(Vgm_Child(window, KeyLBox));
}

void delete_key(VgmWidget* window) {
  KeyDialogState* s = recipe_state<KeyDialogState>(window);
  const int row = selected_row(*s);
  if (row <= firstUserKey || ask_ok_cancel(messageDeleteKey, nullptr) != answerOk) return;
  const int key = s->rowToKey[static_cast<std::size_t>(row - 1)];
  AllocationKey& k = s->keys[static_cast<std::size_t>(key)];
  // Tested after the question as well: removing a used or assigned key would leave its number
  // pointing at an undefined place.
  if (k.image.useCount != 0 || key == s->selectedKey) return;
  // The place is only marked free and emptied. Erasing it from the vector would shift the numbers
  // of all keys after it.
  k.image.defined = 0;
  k.shares.clear();
  k.productFlags.clear();
  rebuild_rows(*s);
  --s->keyCount;
  // The row now holds the key that followed the deleted one. If the last of 9 rows went, min(9, 8)
  // selects row 8, the new last one.
  const int next = std::min(row, static_cast<int>(s->rowToKey.size()));
  select_key_row(window, next > 0 ? s->rowToKey[static_cast<std::size_t>(next - 1)] : 0);
  Vgm_SetFocus(Vgm_Child(window, KeyLBox));
}

// Any listed key can be assigned, built-in ones too. Only the dialog's state changes here; the
// item receives the key in store().
void assign_key(VgmWidget* window) {
  KeyDialogState* s = recipe_state<KeyDialogState>(window);
  const int row = selected_row(*s);
  if (row <= 0) return;
  s->selectedKey = s->rowToKey[static_cast<std::size_t>(row - 1)];
  Tkit_EditSetText(Vgm_Child(window, AssignedTEd), selected_key_name(*s).c_str());
  update_key_buttons(window);
  Vgm_SetFocus(Vgm_Child(window, KeyLBox));
}

long button_event(VgmWidget* button, int event, void* data) {
  KeyDialogState* s = recipe_state<KeyDialogState>(button);
  if (event != Ev_ButtonPressed || !s) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  if (button == Vgm_Child(window, NewBut)) {
    start_key_edit(window, true);
  } else if (button == Vgm_Child(window, EditBut)) {
    start_key_edit(window, false);
  } else if (button == Vgm_Child(window, SaveBut)) {
    save_key(window);
  } else if (button == Vgm_Child(window, DeleteBut)) {
    delete_key(window);
  } else if (button == Vgm_Child(window, AssignBut)) {
    assign_key(window);
  } else {
    return Vgm_DefaultHandler(button, event, data);
  }
  return 0;
}

long name_event(VgmWidget* field, int event, void*) { return handle_edit_event(field, event); }

// Used both to find the grid's widgets and to set their callbacks, so the two always work on the
// same children.
constexpr InputGridChildren shareGridChildren = {Editor::ShareLBox, Editor::Inputline, Editor::OkIBut,
                                                 Editor::CancelIBut, Editor::PocketIBut};

// The callbacks keep a pointer to the dialog state, which must therefore outlive the grid. Row r
// stands for product r - 1, and column 1 holds its share.
void attach_share_grid(VgmWidget* window, KeyDialogState& s) {
  InputGrid& g = s.bar;
  find_input_grid_widgets(g, Vgm_Child(window, EditorPanel), shareGridChildren, s.slot);
  g.allowed = allowedUnsigned;
  g.lineDecimals = inputLineDecimals;
  g.lastRow = product_count(s);
  g.lastColumn = 1;
  KeyDialogState* state = &s;
  // Hands out the address of the share itself, so an entry goes straight into the scratch key.
  // Null is returned outside an edit, for other columns and for products the item does not serve.
  g.value = [state](int column, int row) -> double* {
    AllocationKey& k = state->keys[scratch];
    if (!state->editing || column != 1 || row < 1 || row > static_cast<int>(k.shares.size()) || !state->flags[row - 1])
      return nullptr;
    return &k.shares[static_cast<std::size_t>(row - 1)];
  };
  g.screenText = [state](int column, int row) -> std::string {
    AllocationKey& k = state->keys[scratch];
    if (!state->editing || column != 1 || row < 1 || row > static_cast<int>(k.shares.size())) return {};
    // A product without a flag shows dashes in place of a number, matching the null that value
    // returns for it.
    if (!state->flags[row - 1]) return "---";
    return format_decimal(k.shares[static_cast<std::size_t>(row - 1)], 2, programSeparators);
  };
  g.heading = [state](int column, int row) -> std::string {
    if (row == 0) return text_by_number(column == 0 ? textProductHeading : text_number::shareHeading, 0);
    const ProjectData& data = slots[state->slot].data;
    if (row > state->bar.lastRow) return {};
    return item_name(data.products[static_cast<std::size_t>(row - 1)].image.nameNumber, userNamedProduct, 0,
                     state->slot);
  };
  VgmWidget* dialog = window;
  // Each changed share brings the total note and the Accept button up to date at once.
  g.changed = [dialog](int, int) { update_key_buttons(dialog); };
  Tkit_ListSetRowCount(g.grid, g.lastRow);
  Tkit_ListMarkEndCell(g.grid, 1, g.lastRow, 1);
  align_grid_for_rtl(g.grid);
}

// ---- the recipe's hooks ---------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, KeyLBox), key_list_event);
  set_input_grid_callbacks<KeyDialogState, &KeyDialogState::bar>(Vgm_Child(window, EditorPanel), shareGridChildren);
  Res_SetCallback(editor(window, Editor::KeyNameTEd), name_event);
  for (int b : {NewBut, DeleteBut, EditBut, SaveBut, AssignBut}) Res_SetCallback(Vgm_Child(window, b), button_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  KeyDialogState* s = recipe_state<KeyDialogState>(window);
  auto* allocation = request.object_as<AllocationRequest>();
  if (!s || !allocation) return;
  s->request = allocation;
  s->item = allocation->item;
  s->slot = slot_of(window);
  ProjectData& data = slots[s->slot].data;
  // A request without product flags leaves all of them at 0.
  for (int p = 0; p < productPlaces; ++p) s->flags[p] = allocation->productFlags ? allocation->productFlags[p] : 0;
  s->selectedKey = current_key(*s);
  // A project without a full key table gets one here, in the project itself, because the copy
  // below and the comparison in is_modified() index the whole table.
  if (data.image.allocationKeyCount == 0 || data.allocationKeys.size() < allocationKeyTableSize) {
    data.image.allocationKeyCount = firstUserKey;
    make_allocation_keys(data, s->slot);
  }
  s->keyCount = data.image.allocationKeyCount;
  s->keys.assign(data.allocationKeys.begin(), data.allocationKeys.end());
  // The uses are counted into the copy: opening the dialog leaves the
  // project as it was, and OK writes the counts back.
  count_key_uses(s->keys, s->slot);
  // Adds the place at index scratch behind the table; the editor and the share grid rely on it
  // being there.
  s->keys.resize(allocationKeyTableSize + 1);
  rebuild_rows(*s);
  // An item key that does not fit its products gives way to the default. Unless both are the same
  // number, is_modified() then reports a change before the user has done anything.
  if (!key_listed(*s, s->selectedKey)) {
    // The default is a built-in key (the defaults file holds no other).
    s->selectedKey = settings.defaultKeyNumber;
    show_notice_box(messageKeyReplaced, nullptr);
  }
  // Spreads the shares over this item's products in the dialog's copy, before the list is filled.
  spread_equal_key(s->keys[static_cast<std::size_t>(equalKey)], s->flags, product_count(*s));

  Tkit_EditSetText(Vgm_Child(window, NameTEd),
                   s->item ? item_name(s->item->nameNumber, s->item->listKind, 0, s->slot) : "");
  make_edit_rtl(editor(window, Editor::KeyNameTEd));
  VgmWidget* list = Vgm_Child(window, KeyLBox);
  Tkit_ListSetColumnCount(list, product_count(*s) + 1);
  Tkit_ListSetColumnWidth(list, 1, 200);
  // Has to come before select_key_row(), since selected_row() finds the window through the grid
  // that is attached here.
  attach_share_grid(window, *s);
  for (int b : {Editor::OkIBut, Editor::CancelIBut}) Vgm_SetVisible(editor(window, b), 0);
  Tkit_EditSetText(Vgm_Child(window, AssignedTEd), selected_key_name(*s).c_str());
  select_key_row(window, s->selectedKey);
  Vgm_SetFocus(list);
}

// The dialog's copy against the slot's keys and the item's key.
int is_modified(VgmWidget* window, int, int* keepResults) {
  *keepResults = 0;
  KeyDialogState* s = recipe_state<KeyDialogState>(window);
  if (!s) return 0;
  const ProjectData& data = slots[s->slot].data;
  if (s->selectedKey != current_key(*s) || s->keyCount != data.image.allocationKeyCount) return 1;
  // Equal counts prove nothing: one key deleted and another added leave keyCount as it was, so
  // each user key is compared as well.
  for (int k = firstUserKey; k < allocationKeyTableSize; ++k) {
    if (!same_key(s->keys[static_cast<std::size_t>(k)], data.allocationKeys[static_cast<std::size_t>(k)],
                  product_count(*s)))
      return 1;
  }
  return 0;
}

void store(VgmWidget* window, int) {
  KeyDialogState* s = recipe_state<KeyDialogState>(window);
  if (!s) return;
  const auto key = static_cast<std::uint8_t>(s->selectedKey);
  if (s->request->heldKey) {
    *s->request->heldKey = key;
  } else if (ItemDataHeader* h = s->request->work ? s->request->work->header() : nullptr) {
    h->allocationKeyNumber = key;
  }
  ProjectSlot& slot = slots[s->slot];
  slot.data.image.allocationKeyCount = static_cast<std::uint8_t>(s->keyCount);
  // Only user keys go back. What the dialog worked out in its copy for the keys before them stays
  // there, and the scratch key lies beyond the loop.
  for (int k = firstUserKey; k < allocationKeyTableSize; ++k) {
    slot.data.allocationKeys[static_cast<std::size_t>(k)] = s->keys[static_cast<std::size_t>(k)];
  }
  finish_item_store(s->slot);
}

// The keys stored or saved belong to the project at once, whatever the
// calling window does next: no results window goes on showing the
// calculation with the keys before.
int finish(VgmWidget* window, int code) {
  drop_stale_results(window);
  return code;
}

constexpr ChildText texts[] = {
    {NameTEd, 146},     {Editor::KeyNameTEd, 483, EditorPanel},
    {NewBut, 72},       {DeleteBut, 68},      {EditBut, 73},
    {SaveBut, 74},      {AssignedTEd, 772},   {AssignBut, 516},
};

const WindowRecipe recipe = editing_recipe<KeyDialogState>(
    {.module = "win_all", .kind = WindowKind::allocationKeys, .modal = true, .title = 770, .texts = texts,
     .finish = finish},
    {is_modified, store, set_callbacks, fill});

// request.object: the item; request.first: its AllocationRequest.
int open_key_dialog(const WindowRequest& request) {
  auto* allocation = static_cast<AllocationRequest*>(request.first);
  if (!allocation) return 0;
  // The recipe passes on a single object, so the item travels inside the allocation request, where
  // fill() picks it up.
  allocation->item = static_cast<InputItem*>(request.object);
  return run_recipe_dialog(recipe, allocation, request.slot);
}

}  // namespace

// Gives the same text that the key list draws in that cell, or an empty string when the window has
// no dialog state.
std::string allocation_key_cell(VgmWidget* dialog, int column, int row) {
  KeyDialogState* s = recipe_state<KeyDialogState>(dialog);
  return s ? key_cell(*s, column, row) : std::string();
}

// A const object at namespace scope is local to its source file unless declared extern, and this
// one is meant to be reached from elsewhere.
extern const WindowModule allocationKeyDialog = {.open = open_key_dialog, .recipe = &recipe};
