// The cost-centre window ("Win1" of "win_cc"): the products one cost
// centre serves and its name. A store gives the centre its products and
// each ancestor of level 3 or more the union of its sub-centres'; the
// items this would leave misfitting are listed first ("Win2",
// win_cc_links.cpp) and corrected when the user agrees.
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/cost_links.h"
#include "framework/grid_helpers.h"
#include "framework/item_edits.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_cc.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/text_field.h"
#include "windows/setup/allocation_windows.h"

namespace {

using namespace layout::win_cc::Win1;

// Edits a private copy of one centre's product flags and writes it back when the window is stored.
// The left-hand source is the grid of all products, whose row r is product r - 1; the second grid
// shows the flagged ones through an index list rebuilt after each change. Adding and removing
// touch only the window's state. On a store, check_cc_consistency works out the new sets along the
// centre's path and settles the misfits, and only then does store write the name and those sets
// into the tree.
constexpr int levelOfSubCentres = 3;

// The item's workCopy points at this block while the window is open. The list flagged is derived
// from flags, so whoever changes a flag must call build_flagged before the grid is drawn or a row
// is looked up.
struct CentreWindowState : PrivateBlock {
  InputItem* item = nullptr;
  int slot = 0;
  // Indexed by product number from 0; nonzero means the centre serves the product.
  std::int16_t flags[costCentreProductPlaces] = {};
  std::vector<int> flagged;  // the flagged products in product order
  // Filled by check_cc_consistency and read by store right after it, so the sets written are the
  // very ones that were checked.
  std::vector<CentreProducts> centres;
  // Concerns the products only; a new name is found by comparing texts in name_changed. Adding a
  // product and taking it out again still leaves this set.
  bool changed = false;
};


int product_count(const CentreWindowState& s) { return slots[s.slot].data.productCount(); }

// A product number outside the list gives an empty string.
std::string product_name(const CentreWindowState& s, int p) {
  const ProjectData& data = slots[s.slot].data;
  if (p < 0 || p >= static_cast<int>(data.products.size())) return {};
  return item_name(data.products[static_cast<std::size_t>(p)].image.nameNumber, userNamedProduct, 0, s.slot);
}

// Flags 1, 0, 1 give the list 0, 2, so row 2 of the flagged grid stands for product 2.
void build_flagged(CentreWindowState& s) {
  s.flagged.clear();
  for (int p = 0; p < product_count(s); ++p) {
    if (s.flags[p]) s.flagged.push_back(p);
  }
}

// Answers a row counted from 1, or 0 for none. The focus cell must also be selected and lie within
// the rows given, so a focus left on a heading or past the end does not count.
int selected_row(VgmWidget* grid, int rows) {
  const int row = Tkit_ListFocusRow(grid);
  return row >= 1 && row <= rows && Tkit_ListIsSelected(grid, Tkit_ListFocusColumn(grid), row) ? row : 0;
}

void update_cc_buttons(VgmWidget* window) {
  CentreWindowState* s = recipe_state<CentreWindowState>(window);
  const int row = selected_row(Vgm_Child(window, ProductsLBox), product_count(*s));
  // The test for row > 0 must stand first, since row 0 would read the flag before the array.
  Vgm_Enable(Vgm_Child(window, AddBut), row > 0 && !s->flags[row - 1] ? 1 : 0);
  // At least one product has to remain, so removing needs two flagged ones. Centres above level 3
  // cannot lose a product here.
  Vgm_Enable(Vgm_Child(window, RemoveBut),
             s->flagged.size() >= 2 && s->item->level >= levelOfSubCentres &&
                     selected_row(Vgm_Child(window, FlaggedLBox), static_cast<int>(s->flagged.size())) > 0
                 ? 1
                 : 0);
}

void mark_flagged_end(VgmWidget* window, CentreWindowState& s) {
  VgmWidget* grid = Vgm_Child(window, FlaggedLBox);
  Tkit_ListResetArea(grid);
  const int rows = static_cast<int>(s.flagged.size());
  // An empty list has no last row to mark.
  if (rows > 0) Tkit_ListMarkEndCell(grid, 1, rows, 1);
  Tkit_ListSetRowCount(grid, rows);
  Tkit_ListRedraw(grid);
}

// Serves both grids and tells them apart by comparing widgets. Drawing is handled completely here;
// other events pass through the default handler first, because the buttons depend on the focus and
// selection it leaves behind.
long grid_event(VgmWidget* grid, int event, void* data) {
  CentreWindowState* s = recipe_state<CentreWindowState>(grid);
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  VgmWidget* window = Vgm_WindowOf(grid);
  const bool flaggedGrid = grid == Vgm_Child(window, FlaggedLBox);
  if (event == Ev_DrawCell) {
    const auto [column, row] = drawn_cell(grid, data);
    const int rows = flaggedGrid ? static_cast<int>(s->flagged.size()) : product_count(*s);
    if (row < 1 || row > rows || column != 1) {
      paint_blank_cell(grid);
    } else {
      // In the flagged grid the row goes through the index list; in the grid of all products it is
      // the product number plus one.
      const int p = flaggedGrid ? s->flagged[static_cast<std::size_t>(row - 1)] : row - 1;
      Tkit_ListDrawCellText(grid, product_name(*s, p).c_str());
    }
    return 0;
  }
  const long result = Tkit_ListDefaultEvent(grid, event, data);
  if (event == Ev_FocusCellMoved || event == Ev_CellClick) update_cc_buttons(window);
  return result;
}

void add_product(VgmWidget* window) {
  CentreWindowState* s = recipe_state<CentreWindowState>(window);
  const int row = selected_row(Vgm_Child(window, ProductsLBox), product_count(*s));
  // A product already flagged is left alone, so the window does not count as changed.
  if (row <= 0 || s->flags[row - 1]) return;
  s->flags[row - 1] = 1;
  s->changed = true;
  // The list is rebuilt before the grid, since mark_flagged_end takes its row count from it.
  build_flagged(*s);
  mark_flagged_end(window, *s);
  update_cc_buttons(window);
}

void remove_product(VgmWidget* window) {
  CentreWindowState* s = recipe_state<CentreWindowState>(window);
  VgmWidget* grid = Vgm_Child(window, FlaggedLBox);
  const int row = selected_row(grid, static_cast<int>(s->flagged.size()));
  if (row <= 0 || s->flagged.size() < 2) return;
  // The row is translated to a product number while the old list still stands; build_flagged would
  // shift the rows.
  s->flags[s->flagged[static_cast<std::size_t>(row - 1)]] = 0;
  s->changed = true;
  build_flagged(*s);
  mark_flagged_end(window, *s);
  const int last = static_cast<int>(s->flagged.size());
  // Happens when the last row was removed: with three products and row 3 taken out, last is 2 and
  // the cursor goes there. Otherwise the same row now shows the following product. Since two were
  // required above, last is at least 1.
  if (row > last) {
    Tkit_ListDeselectAll(grid);
    Tkit_ListSetCursor(grid, 1, last);
    Tkit_ListSelectCursor(grid);
    Tkit_ListSetFocusCell(grid);
  }
  update_cc_buttons(window);
}

long button_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed || !recipe_state<CentreWindowState>(button)) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  if (button == Vgm_Child(window, AddBut)) {
    add_product(window);
  } else if (button == Vgm_Child(window, RemoveBut)) {
    remove_product(window);
  } else {
    return Vgm_DefaultHandler(button, event, data);
  }
  return 0;
}

long name_event(VgmWidget* field, int event, void*) {
  CentreWindowState* s = recipe_state<CentreWindowState>(field);
  // Nothing has to be taken over at this point, as name_changed and store read the text straight
  // from the field.
  if (event == Ev_EditAccepted) return 0;
  const long result = handle_edit_event(field, event);
  if (s) offer_text_while_focused(field, event);
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, Description), name_event);
  Res_SetCallback(Vgm_Child(window, ProductsLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, FlaggedLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, AddBut), button_event);
  Res_SetCallback(Vgm_Child(window, RemoveBut), button_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  CentreWindowState* s = recipe_state<CentreWindowState>(window);
  auto* item = request.object_as<InputItem>();
  if (!s || !item) return;
  s->item = item;
  s->slot = slot_of(window);
  // Lends the item a pointer into the window's block; free_work_copy must clear it again before
  // that block goes.
  item->workCopy = s;
  // These flags stand only when the item has no cost-centre data; otherwise the loop below
  // overwrites all places.
  set_product_flags(s->flags, s->slot);
  if (const auto* data = item->data ? dynamic_cast<const CostCentreData*>(item->data.get()) : nullptr) {
    for (int p = 0; p < costCentreProductPlaces; ++p) s->flags[p] = data->image.productFlags[p];
  }
  build_flagged(*s);
  VgmWidget* name = Vgm_Child(window, Description);
  Tkit_EditSetText(name, item_name(item->nameNumber, item->listKind, 0, s->slot));
  // Only names given by the user can be edited. The same test in name_changed and store keeps the
  // other names out of the comparison and the store.
  if (item->listKind != userNamedItem) {
    Tkit_EditSetOptions(name, TkitEdit_ReadOnlyLine);
  } else {
    make_edit_rtl(name);
  }
  VgmWidget* products = Vgm_Child(window, ProductsLBox);
  Tkit_ListSetRowCount(products, product_count(*s));
  Tkit_ListMarkEndCell(products, 1, product_count(*s), 1);
  align_grid_for_rtl(products);
  mark_flagged_end(window, *s);
  VgmWidget* flagged = Vgm_Child(window, FlaggedLBox);
  if (!s->flagged.empty()) {
    Tkit_ListSetCursor(flagged, 1, 1);
    Tkit_ListSelectCursor(flagged);
    Tkit_ListSetFocusCell(flagged);
  }
  align_grid_for_rtl(flagged);
  Vgm_SetFocus(products);
  // Comes last because it reads the cursor and selection set above.
  update_cc_buttons(window);
}

bool name_changed(VgmWidget* window, const CentreWindowState& s) {
  if (s.item->listKind != userNamedItem) return false;
  return Tkit_EditText(Vgm_Child(window, Description)) != item_name(s.item->nameNumber, s.item->listKind, 0, s.slot);
}

// Only a changed product set clears keepResults; a new name alone leaves it at 1. It is also set
// ahead of the early return, so the caller gets a defined value even without an item.
int is_modified(VgmWidget* window, int, int* keepResults) {
  CentreWindowState* s = recipe_state<CentreWindowState>(window);
  *keepResults = 1;
  if (!s || !s->item) return 0;
  *keepResults = s->changed ? 0 : 1;
  return s->changed || name_changed(window, *s) ? 1 : 0;
}

// The items the new product sets leave misfitting are listed; Cancel there
// refuses the store, OK corrects them.
bool check_cc_consistency(VgmWidget* window, CentreWindowState& s) {
  // Kept in the state for store, even when the answer turns out to be no.
  s.centres = centre_path_products(s.item, s.flags, s.slot);
  std::vector<CostLinkEntry> links = collect_centre_misfits(s.centres, s.slot);
  if (links.empty()) return true;
  WindowRequest request;
  request.kind = WindowKind::costLinks;
  // The list window receives a pointer into this vector, which must stay unchanged until
  // open_window returns.
  request.object = links.data();
  request.values[0] = static_cast<std::int32_t>(links.size());
  request.slot = s.slot;
  request.from = window;
  request.fromKind = WindowKind::costCentre;
  if (open_window(request) != 1) return false;
  // The corrections are made before store writes the new product sets into the centres.
  apply_cost_links(links, s.slot);
  return true;
}

void store(VgmWidget* window, int keepResults) {
  CentreWindowState* s = recipe_state<CentreWindowState>(window);
  if (!s || !s->item) return;
  // Asked before anything is written, so a refusal leaves name and products as they were;
  // closeVetoed reports the refusal through closeReason.
  if (!check_cc_consistency(window, *s)) {
    closeReason = closeVetoed;
    return;
  }
  InputItem* item = s->item;
  if (item->listKind == userNamedItem) {
    item->nameNumber = store_item_name(item->nameNumber, Tkit_EditText(Vgm_Child(window, Description)).c_str(), s->slot);
  }
  const int products = product_count(*s);
  for (const CentreProducts& c : s->centres) {
    // An ancestor on the path may have no data yet and gets an empty block here. Data of another
    // type fails the cast below and is passed over.
    if (!c.centre->data) c.centre->data = std::make_unique<CostCentreData>();
    auto* data = dynamic_cast<CostCentreData*>(c.centre->data.get());
    if (!data) continue;
    // Bounded twice: by the products the project has and by the places the array offers.
    for (int p = 0; p < products && p < costCentreProductPlaces; ++p) data->image.productFlags[p] = c.flags[p];
  }
  finish_item_store(s->slot, keepResults);
  item->dataState = itemComplete;
  // From here on is_modified reports only changes made after this store.
  s->changed = false;
  redraw_item_line(item, s->slot);
}

// The pointer leads into this window's block and would dangle once the block is gone.
void free_work_copy(VgmWidget* window) {
  CentreWindowState* s = recipe_state<CentreWindowState>(window);
  if (s && s->item) s->item->workCopy = nullptr;
}

constexpr ChildText texts[] = {
    {Description, 146}, {AllStatic, 531}, {FlaggedStatic, 532}, {AddBut, 533}, {RemoveBut, 534},
};

const WindowRecipe recipe = editing_recipe<CentreWindowState>(
    {.module = "win_cc", .kind = WindowKind::costCentre, .title = 530, .texts = texts, .freeWorkCopy = free_work_copy},
    {is_modified, store, set_callbacks, fill});

}  // namespace

extern const WindowModule costCentreWindow = {.recipe = &recipe};
