// The product list window ("win_prod"): the products of the project in a
// list and a panel below it where one product at a time is added or
// changed. Everything works on the working list; the store carries the
// changed list into every item that holds per-product data
// (product_propagation). With a derived last product, a product added
// stands before the derived one, and the derived product has neither a
// capacity nor a factor of its own.
#include <algorithm>
#include <string>
#include <string_view>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/item_edits.h"
#include "framework/menus.h"
#include "framework/panels.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_prod.h"
#include "model/clipboard_text.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/records/name_source.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/list_selection.h"
#include "windows/common/text_field.h"
#include "windows/setup/product_list_rules.h"
#include "windows/setup/setup_windows.h"

namespace {

namespace win1 = layout::win_prod::Win1;
using namespace win1;
using Panel = win1::ProductPanelChildren;

constexpr int panelDecimals = 2;
// The product number stands in column 0; the data columns start at 1 with the name.
constexpr int numberColumn = 0;
constexpr int templateProductName = 12;
constexpr int templateList = 3;
// The period labels come in two pairs: this one for ordinary products, the derived pair while the
// derived product is being changed.
constexpr int textFromLabel = 484;
constexpr int textToLabel = 485;
constexpr int textDerivedFromLabel = 494;
constexpr int textDerivedToLabel = 495;
// The list's columns share its width: a long name, two dates and the
// values.
constexpr int nameColumnWidth = 190;
constexpr int dateColumnWidth = 90;
constexpr int valueColumnWidth = 120;

// Lives as long as the window. The callbacks fetch it from their widget and do nothing of their
// own when it is absent.
struct ProductWindowState : PrivateBlock {
  // Applying and deleting change this copy; the project's list follows only when the window is
  // stored.
  ProductListCopy copy;
  // The values behind the panel, together with the list's layout: the last column also decides
  // whether a factor exists at all.
  ProductListEdit edit;
  ProductRecord added;  // the record of a product being added
  // True from the start of an edit until it is applied or abandoned; OK is disabled meanwhile.
  bool editing = false;
};

VgmWidget* panel_of(VgmWidget* window) { return Vgm_Child(window, ProductPanel); }
VgmWidget* field(VgmWidget* window, int child) { return Vgm_Child(panel_of(window), child); }
VgmWidget* list_of(VgmWidget* window) { return Vgm_Child(window, ProductLBox); }

std::string text(int n) { return text_by_number(n, 0); }

// Uses the program's separators, as the panel is meant for typing and not for a report.
std::string panel_number(double v) { return format_decimal(v, panelDecimals, programSeparators); }

int count_of(const ProductWindowState& s) { return static_cast<int>(s.copy.products.size()); }

// The old mark is removed from every possible row first, because the list may have grown or shrunk
// since it was set.
void mark_list_end(VgmWidget* window, const ProductWindowState& s) {
  VgmWidget* list = list_of(window);
  for (int r = 1; r <= maxProducts; ++r) Tkit_ListMarkEndCell(list, s.edit.lastColumn, r, 0);
  Tkit_ListMarkEndCell(list, s.edit.lastColumn, count_of(s), 1);
}

// The number field doubles as the record of which product is being edited; both the buttons and
// the apply step read it back.
int shown_number(VgmWidget* window) { return parse_integer(Tkit_EditText(field(window, Panel::NumberTEd)).c_str()); }

// ---- the panel ----------------------------------------------------------------------------

void fill_period_combos(VgmWidget* window, ProductWindowState& s) {
  const int slot = slot_of(window);
  ProductListEdit& e = s.edit;
  // Comes first, since both lists and both selections below are built from the last period.
  limit_derived_last_period(e, slot);
  VgmWidget* first = field(window, Panel::FirstCBox);
  VgmWidget* last = field(window, Panel::LastCBox);
  Tkit_ComboClear(first);
  // Start periods stop at the chosen last period, so a start after the end cannot be picked.
  for (int p = 1; p <= e.lastPeriod; ++p) Tkit_ComboAddItem(first, production_period_text(p, true, slot).c_str(), p);
  // Entries count from 0 and periods from 1: period 3 is entry 2.
  Tkit_ComboSelect(first, e.firstPeriod - 1);
  Tkit_ComboClear(last);
  const int end = last_period_choice(e, slot);
  // End periods begin at the chosen start, which keeps the range valid from the other side too.
  for (int p = e.firstPeriod; p <= end; ++p) Tkit_ComboAddItem(last, production_period_text(p, false, slot).c_str(), p);
  // The entry is the distance from the start: with periods 3 to 5 the list begins at 3 and entry 2
  // is selected.
  Tkit_ComboSelect(last, e.lastPeriod - e.firstPeriod);
}

// The test for adding is needed because a product added before the derived one takes the derived
// one's number: with 3 products both show 3.
bool derived_edit(const ProductWindowState& s, VgmWidget* window) {
  return s.editing && s.edit.derived && !s.edit.adding && shown_number(window) == count_of(s);
}

// Works out the state of the buttons and the panel from the selected row, the product count and
// the number shown. Call it after changing any of these, and set the number field before starting
// an edit.
void set_buttons(VgmWidget* window, bool editing) {
  ProductWindowState* s = recipe_state<ProductWindowState>(window);
  if (!s) return;
  // Stored before derived_edit is asked, which reads it.
  s->editing = editing;
  const int count = count_of(*s);
  const int d = selected_list_row(list_of(window));
  const bool derivedEdit = derived_edit(*s, window);
  Vgm_Enable(Vgm_Child(window, AddBut), count < maxProducts ? 1 : 0);
  // With a derived product its own row cannot be deleted and at least one other must remain: of 3
  // products rows 1 and 2 can go, of 2 none. Without one, any row can go while at least 2 products
  // exist.
  const bool deletable = s->edit.derived ? (d > 0 && d < count && count > 2) : (d >= 1 && d <= count && count >= 2);
  Vgm_Enable(Vgm_Child(window, DeleteBut), deletable ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, EditBut), d > 0 && d <= count ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, ApplyBut), editing ? 1 : 0);
  Vgm_Enable(Vgm_Child(window, OkBut), editing ? 0 : 1);
  VgmWidget* panel = panel_of(window);
  if (editing) {
    enable_panel(panel);
    // The derived product's quantities come from the others: no capacity,
    // no factor of its own.
    for (int c : {Panel::CapacityTEd, Panel::FactorTEd, Panel::FactorStatic}) {
      Vgm_Enable(field(window, c), derivedEdit ? 0 : 1);
    }
  } else {
    disable_panel(panel);
    // An edit given up takes its refused entries with it.
    for (int c : {Panel::CapacityTEd, Panel::FactorTEd}) accept_entry(field(window, c));
  }
  Tkit_StaticSetText(field(window, Panel::FirstStatic), text(derivedEdit ? textDerivedFromLabel : textFromLabel).c_str());
  Tkit_StaticSetText(field(window, Panel::LastStatic), text(derivedEdit ? textDerivedToLabel : textToLabel).c_str());
}

// Loads a product into the panel, either a fresh record or the selected row. Nothing enters the
// working list until the edit is applied.
void start_edit(VgmWidget* window, bool adding) {
  ProductWindowState* s = recipe_state<ProductWindowState>(window);
  if (!s) return;
  const int slot = slot_of(window);
  const int count = count_of(*s);
  ProductListEdit& e = s->edit;
  const ProductRecord* product = nullptr;
  std::string name;
  int number = 0;
  if (adding) {
    // The list is full; the button is disabled then as well.
    if (count >= maxProducts) return;
    // The new record is kept in the window's state because applying the edit needs it later.
    init_product_record(s->added, 0, 0, 0, slot);
    product = &s->added;
    name = item_name(templateProductName, templateList, 0, slot);
    // With a derived last product the new one takes its place and the derived one moves down: of 3
    // products the new one is number 3. Without one it becomes number 4.
    number = e.derived ? count : count + 1;
  } else {
    number = selected_list_row(list_of(window));
    // No row or a blank row is selected, so there is nothing to edit.
    if (number < 1 || number > count) return;
    product = &s->copy.products[static_cast<std::size_t>(number - 1)];
    name = s->copy.names[static_cast<std::size_t>(number - 1)];
  }
  // Must be set before set_buttons runs, or an added product could be taken for the derived one.
  e.adding = adding;
  const bool derived = !adding && e.derived && number == count;
  e.editingDerived = derived;
  Tkit_EditSetText(field(window, Panel::NumberTEd), std::to_string(number).c_str());
  // Comes after the number is shown, since the derived product is recognised by it.
  set_buttons(window, true);
  Tkit_EditSetText(field(window, Panel::NameTEd), name.c_str());
  e.firstPeriod = product->image.firstPeriod;
  e.lastPeriod = product->image.lastPeriod;
  // Needs both periods in place, because each list is limited by the other's choice.
  fill_period_combos(window, *s);
  e.capacity = derived ? 0.0 : product->image.capacity;
  // Dashes stand for a value the product does not have; take_number leaves such a field unread.
  set_edit_text(field(window, Panel::CapacityTEd), derived ? "---" : panel_number(e.capacity).c_str());
  const bool factor = e.lastColumn == columnFactor && !derived;
  e.factor = factor ? product->image.derivationFactor : 0.0;
  set_edit_text(field(window, Panel::FactorTEd), factor ? panel_number(e.factor).c_str() : "---");
  // The derived product starts at its first period, the first thing of interest there; others
  // start at their name.
  Vgm_SetFocus(field(window, derived ? Panel::FirstCBox : Panel::NameTEd));
}

// A row of 0 or less leaves the selection as it was. The end mark is renewed in either case, as
// the number of products may have changed.
void show_list(VgmWidget* window, ProductWindowState& s, int row) {
  VgmWidget* list = list_of(window);
  mark_list_end(window, s);
  if (row > 0) {
    Tkit_ListDeselectAll(list);
    Tkit_ListSelectRow(list, row);
    Tkit_ListSetCursor(list, 1, row);
    Tkit_ListSetFocusCell(list);
  }
  Tkit_ListRedraw(list);
}

void apply_edit(VgmWidget* window) {
  ProductWindowState* s = recipe_state<ProductWindowState>(window);
  // A refused entry still in the panel holds the edit open, so it is not applied with an older
  // value.
  if (!s || !s->editing || hold_for_refused_entry(window)) return;
  const int slot = slot_of(window);
  // Both are entry positions counting from 0, not period numbers.
  const int first = Tkit_ComboSelected(field(window, Panel::FirstCBox));
  const int last = Tkit_ComboSelected(field(window, Panel::LastCBox));
  const int row = apply_product_edit(s->copy, s->edit, s->added, shown_number(window),
                                     Tkit_EditText(field(window, Panel::NameTEd)), first, last, slot);
  // The row must be selected before the buttons are set, because they depend on the selection.
  show_list(window, *s, row);
  set_buttons(window, false);
  Vgm_SetFocus(list_of(window));
}

void delete_selected(VgmWidget* window) {
  ProductWindowState* s = recipe_state<ProductWindowState>(window);
  VgmWidget* list = list_of(window);
  if (!s) return;
  const int row = selected_list_row(list);
  if (row < 1 || row > count_of(*s)) return;
  // Nothing has been changed yet, so any answer but OK leaves the list and a running edit as they
  // are.
  if (ask_ok_cancel(messageDeleteEntries, nullptr) != answerOk) return;
  delete_listed_product(s->copy, row);
  // The same row is selected again, now holding the next product. After deleting row 4 of 4 it is
  // row 3.
  show_list(window, *s, std::min(row, count_of(*s)));
  set_buttons(window, false);
  Vgm_SetFocus(list);
}

// A number of 0 or more on focus loss or Enter; anything else is refused
// with a word and stays in the field for correction.
void take_number(VgmWidget* numberField) {
  ProductWindowState* s = recipe_state<ProductWindowState>(numberField);
  if (!s) return;
  VgmWidget* window = Vgm_WindowOf(numberField);
  const bool capacity = numberField == field(window, Panel::CapacityTEd);
  // These fields show dashes, which must not be read as a number and refused.
  if (s->edit.editingDerived || (!capacity && s->edit.lastColumn != columnFactor)) return;
  double* target = capacity ? &s->edit.capacity : &s->edit.factor;
  // On a refusal the text is left as typed instead of being replaced by the formatted value.
  if (!take_entry(numberField, amount_rule(), target)) return;
  set_edit_text(numberField, panel_number(*target).c_str());
}

// The toolkit's own handling runs first and its result is returned; the number is taken afterwards
// from the finished text.
long number_event(VgmWidget* numberField, int event, void*) {
  const int slot = slot_of(numberField);
  const long result = handle_edit_event(numberField, event);
  switch (event) {
    case Ev_FocusGot: set_edit_context(FieldKind::real, 0, 0.0, panelDecimals, editAll, slot); break;
    case Ev_FocusLost:
      // The number is taken before the edit context is withdrawn.
      take_number(numberField);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
      update_edit_menu(Vgm_WindowOf(numberField));
      break;
    case Ev_EditAccepted: take_number(numberField); break;
    default: break;
  }
  return result;
}

long period_event(VgmWidget* combo, int event, void*) {
  const long result = handle_combo_event(combo, event);
  ProductWindowState* s = recipe_state<ProductWindowState>(combo);
  const int i = Tkit_ComboSelected(combo);
  // A choice without a valid entry would give a wrong period, so it ends here.
  if (event != Ev_ComboChosen || !s || i < 0) return result;
  VgmWidget* window = Vgm_WindowOf(combo);
  if (combo == field(window, Panel::FirstCBox)) {
    // Reverses the offsets used when the lists were filled. With a start of 3, entry 2 of the
    // second list means period 5.
    s->edit.firstPeriod = i + 1;
  } else {
    s->edit.lastPeriod = s->edit.firstPeriod + i;
  }
  // Either choice moves the limit of the other list, so both are built again.
  fill_period_combos(window, *s);
  return result;
}

// ---- the list -----------------------------------------------------------------------------

void set_copy_context(VgmWidget* window, bool on) {
  // Copying is the only edit command the list offers, and only while it has the focus.
  set_edit_context(FieldKind::text, 0, 0.0, 0, on ? editCopyOnly : editNothing, slot_of(window));
  update_edit_menu(window);
}

// The number column holds no data: a click there takes the product's row,
// with the focus on its name, so that the focus cell is selected and moving
// to another product abandons an edit as any other row change does. A click
// on a number already selected keeps the selection as it is.
long number_column_click(VgmWidget* list, void* data, ProductWindowState& s) {
  VgmWidget* window = Vgm_WindowOf(list);
  const auto* click = static_cast<const VgmCellClick*>(data);
  // Returning before the default handling is what keeps the selection.
  if (click && click->column == numberColumn && Tkit_ListIsSelected(list, numberColumn, click->row)) return 0;
  const long result = Tkit_ListDefaultEvent(list, Ev_CellClick, data);
  // Read after the default handling, which moves the cursor to the clicked cell.
  const int row = Tkit_ListCursorRow(list);
  if (Tkit_ListCursorColumn(list) == numberColumn && row >= 1 && row <= count_of(s)) {
    Tkit_ListSelectRow(list, row);
    Tkit_ListSetCursor(list, numberColumn + 1, row);
    Tkit_ListSetFocusCell(list);
    Tkit_ListShowFocusCell(list);
  }
  // Passes on the current state, which the cursor moves above may already have changed through the
  // list's own events.
  set_buttons(window, s.editing);
  return result;
}

long list_event(VgmWidget* list, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(list);
  ProductWindowState* s = recipe_state<ProductWindowState>(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  switch (event) {
    case Ev_DrawCell: {
      const auto [column, row] = drawn_cell(list, data);
      // Rows below the last product are drawn empty; the copy has no entry for them.
      if (row > count_of(*s)) {
        paint_blank_cell(list);
      } else {
        // The last argument separates the two uses of a cell's text: false for drawing, true for
        // the clipboard.
        const std::string t = product_cell_text(s->copy, s->edit, row, column, false);
        Tkit_ListDrawCellText(list, t.c_str());
      }
      return 0;
    }
    case Ev_FocusGot:
    case Ev_FocusLost: {
      const long result = Tkit_ListDefaultEvent(list, event, data);
      set_copy_context(window, event == Ev_FocusGot);
      return result;
    }
    case Ev_ItemActivated: {
      const long result = Tkit_ListDefaultEvent(list, event, data);
      const int row = Tkit_ListFocusRow(list);
      // The default handling has settled the focus row by now; blank rows do not start an edit.
      if (row >= 1 && row <= count_of(*s)) start_edit(window, false);
      return result;
    }
    case Ev_FocusCellMoved: {
      // Moving to another product abandons an edit not applied.
      const long result = Tkit_ListDefaultEvent(list, event, data);
      // The edit is dropped only if the cursor ended on a selected cell. Since the default
      // handling ran first, the buttons are set for the new row.
      if (Tkit_ListIsCursorSelected(list)) {
        s->edit.adding = false;
        set_buttons(window, false);
      }
      return result;
    }
    case Ev_CellClick: return number_column_click(list, data, *s);
    default: return Tkit_ListDefaultEvent(list, event, data);
  }
}

long button_event(VgmWidget* button, int event, void* data) {
  // Other events go to the default handler, which keeps the button's usual behaviour.
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  if (button == Vgm_Child(window, AddBut)) start_edit(window, true);
  if (button == Vgm_Child(window, EditBut)) start_edit(window, false);
  if (button == Vgm_Child(window, ApplyBut)) apply_edit(window);
  if (button == Vgm_Child(window, DeleteBut)) delete_selected(window);
  return 0;
}

// ---- the recipe's hooks -------------------------------------------------------------------

void set_product_callbacks(VgmWidget* window) {
  // List and buttons are children of the window, while the fields below are children of the panel
  // and need the other lookup.
  Res_SetCallback(list_of(window), list_event);
  for (int b : {AddBut, DeleteBut, EditBut, ApplyBut}) Res_SetCallback(Vgm_Child(window, b), button_event);
  for (int c : {Panel::CapacityTEd, Panel::FactorTEd}) Res_SetCallback(field(window, c), number_event);
  Res_SetCallback(field(window, Panel::NameTEd), text_field_event);
  make_edit_rtl(field(window, Panel::NameTEd));
  for (int c : {Panel::FirstCBox, Panel::LastCBox}) Res_SetCallback(field(window, c), period_event);
}

void fill_products(VgmWidget* window, const WindowRequest& request) {
  ProductWindowState* s = recipe_block<ProductWindowState>(window);
  auto* item = request.object_as<InputItem>();
  const int slot = slot_of(window);
  if (!s) return;
  // Runs before the copy is taken, so that what it puts into the slot is in the working list too.
  fill_empty_product_list(slot);
  s->copy = product_list_copy_of(slot);
  // An edit record of an earlier filling must not carry over; its layout values are set again
  // below.
  s->edit = ProductListEdit{};
  s->edit.derived = slots[slot].data.image.lastProductDerived == 1;
  // The factor column exists only with a derived product; the list otherwise ends with the
  // capacity. The widths and the end mark below rely on this value.
  s->edit.lastColumn = s->edit.derived ? columnFactor : columnCapacity;
  // The item only borrows this pointer: the copy belongs to the window's state and is gone when
  // that is.
  if (item) item->workCopy = &s->copy;
  VgmWidget* list = list_of(window);
  Tkit_ListSetColumnCount(list, s->edit.lastColumn);
  Tkit_ListSetColumnWidth(list, 1, nameColumnWidth);
  Tkit_ListSetColumnWidths(list, 2, 3, dateColumnWidth);
  Tkit_ListSetColumnWidths(list, columnCapacity, s->edit.lastColumn, valueColumnWidth);
  mark_list_end(window, *s);
  align_grid_for_rtl(list);
  for (int c : {Panel::FirstCBox, Panel::LastCBox}) style_combo_box(field(window, c));
  // The window opens without an edit: the panel is disabled and OK is available.
  set_buttons(window, false);
  Tkit_ListRedraw(list);
}

// The factor fields disappear when there is no derived product. Setting the buttons again also
// restores the derived period labels during such an edit, as the text table knows only the
// ordinary pair.
void set_product_texts(VgmWidget* window) {
  ProductWindowState* s = recipe_block<ProductWindowState>(window);
  const bool derived = s && s->edit.derived;
  Vgm_SetVisible(field(window, Panel::FactorTEd), derived ? 1 : 0);
  Vgm_SetVisible(field(window, Panel::FactorStatic), derived ? 1 : 0);
  if (s) set_buttons(window, s->editing);
}

// Another window may have changed the horizon: the period lists follow.
bool follow_horizon(VgmWidget* window, int event, void*, long*) {
  ProductWindowState* s = recipe_block<ProductWindowState>(window);
  // Without an edit the lists need no care, since starting one fills them anew. Returning false
  // leaves the event to the usual handling.
  if (event == Ev_Refresh && s && s->editing) fill_period_combos(window, *s);
  return false;
}

// Reports a change as 1. When only names differ it also tells the caller to keep the results,
// since names do not enter the calculation.
int is_product_list_modified(VgmWidget* window, int commitAll, int* keepResults) {
  ProductWindowState* s = recipe_block<ProductWindowState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!s || !ctx) return 0;
  bool namesOnly = false;
  const bool any = product_list_modified(s->copy, static_cast<const InputItem*>(ctx->object), commitAll, &namesOnly,
                                         slot_of(window));
  *keepResults = namesOnly ? 1 : 0;
  return any ? 1 : 0;
}

void store_products(VgmWidget* window, int keepResults) {
  ProductWindowState* s = recipe_block<ProductWindowState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!s || !ctx) return;
  auto* item = static_cast<InputItem*>(ctx->object);
  const int slot = slot_of(window);
  store_product_list(s->copy, item, keepResults, slot);
  // Follows the store, so the line is drawn from the stored state. The item may be missing.
  if (item) redraw_item_line(item, slot);
}

// The list is only read: every mode copies its selected cells.
std::string product_selection_text(VgmWidget* window) {
  ProductWindowState* s = recipe_block<ProductWindowState>(window);
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  // Without a selection the text is empty.
  if (!s || !Tkit_ListGetSelectedRange(list_of(window), &c0, &c1, &r0, &r1)) return {};
  std::string out;
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      // Tabs stand between cells only, while each row, the last included, ends with a line break.
      // Columns 1 to 2 of one row give the name, a tab, the start and a line break.
      if (c > c0) append_clipboard_tab(out);
      append_clipboard_text(out, std::string_view(product_cell_text(s->copy, s->edit, r, c, true)));
    }
    append_clipboard_newline(out);
  }
  return out;
}

// Entries that name the panel are looked up among its children, the others among the window's own.
constexpr ChildText texts[] = {
    {ProductPanel, 481},
    {Panel::NumberTEd, 482, ProductPanel},
    {Panel::NameTEd, 483, ProductPanel},
    {Panel::FirstStatic, textFromLabel, ProductPanel},
    {Panel::LastStatic, textToLabel, ProductPanel},
    {Panel::CapacityTEd, 486, ProductPanel},
    {Panel::FactorTEd, 491, ProductPanel},
    {Panel::FactorStatic, 493, ProductPanel},
    {AddBut, 72},
    {DeleteBut, 68},
    {EditBut, 73},
    {ApplyBut, 74},
};

// Ties the functions above to the window: the last group holds the question for changes, the
// store, the callbacks and the filling, in that order.
const WindowRecipe recipe = editing_recipe<ProductWindowState>(
    {.module = "win_prod",
     .kind = WindowKind::productList,
     .title = 480,
     .texts = texts,
     .focus = {ProductLBox},
     .setTexts = set_product_texts,
     .ownEvent = follow_horizon},
    {is_product_list_modified, store_products, set_product_callbacks, fill_products});

}  // namespace

// A constant at this level would be private to its source file; extern makes it visible to the
// rest of the program.
extern const WindowModule productListWindow = {.recipe = &recipe,
                                               .measureSelection = measure_selection_text<product_selection_text>,
                                               .copySelection = copy_selection_text<product_selection_text>,
                                               .printForm = make_win_prod_print_page};
