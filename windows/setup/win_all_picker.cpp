// The cost-centre picker ("Win2" of "win_all"): the cost centre an item
// is charged to, among the centres that serve its product, and from there
// the allocation key over that centre's products. It writes the key into
// the item's working copy and answers the chosen centre; the caller
// stores the centre.
#include <string>
#include <vector>

#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_all.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/allocation_keys.h"
#include "windows/setup/allocation_windows.h"

namespace {

using namespace layout::win_all::Win2;

// Lets the user choose a cost centre in a combo and, through a button, a key for that centre's
// products. open_picker puts the item into the caller's AllocationRequest and runs the dialog;
// fill then collects the centres that qualify and loads them into the combo in the same order, so
// a combo position is also an index into PickerState::centres. The key button lends the next
// window a pointer to the key held in the state. Nothing reaches the request or the item's working
// copy until store runs.
constexpr int topCentres = 6;  // the first children of the root hold the tree
// A centre of level 3 is set in by (3 - 1) * 2 = 4 spaces, one of level 1 by none.
constexpr int indentPerLevel = 2;  // characters of the list's indentation per level

// The request and the centres are borrowed pointers. The request belongs to the caller of
// open_picker, which waits until the dialog has ended, so the pointer holds for the life of the
// window.
struct PickerState : PrivateBlock {
  AllocationRequest* request = nullptr;
  int slot = 0;
  std::vector<InputItem*> centres;
  // Combo position selected by fill; is_modified compares the present selection with it.
  int initialChoice = 0;
  // Starts as the item's own key and may be changed through the pointer given out in
  // open_keys_of_centre. Keeping it here lets Cancel leave the item's header untouched.
  std::uint8_t key = 0;
};


// Answers a pointer into the centre's own data, not a copy, so it holds only as long as that data
// does. A null centre, a centre without data and data of another type all give null, which callers
// must allow for.
const std::int16_t* centre_flags(const InputItem* centre) {
  const auto* data = centre ? dynamic_cast<const CostCentreData*>(centre->data.get()) : nullptr;
  return data ? data->image.productFlags : nullptr;
}

// A negative product stands for all products and accepts any centre, even one without flags. For a
// single product the place is checked against productPlaces before the array is read.
bool serves(const InputItem* centre, int product) {
  if (product < 0) return true;
  const std::int16_t* flags = centre_flags(centre);
  return flags && product < productPlaces && flags[product] != 0;
}

// Walks the siblings depth first, a centre before its children, which gives the order of the
// combo. The limit counts siblings visited, not centres taken: with 6, the seventh sibling is
// never looked at even if some of the six did not serve the product. Children are searched even
// when their parent does not qualify, and below the top the limit is -1, meaning none.
void collect(InputItem* centre, int product, std::vector<InputItem*>& out, int limit) {
  for (int n = 0; centre && (limit < 0 || n < limit); centre = centre->nextSibling, ++n) {
    if (serves(centre, product)) out.push_back(centre);
    collect(centre->firstChild, product, out, -1);
  }
}

// Relies on fill having added the combo's entries in the order of centres. No selection, or a
// position outside the vector, gives null.
InputItem* chosen_centre(VgmWidget* window) {
  PickerState* s = recipe_state<PickerState>(window);
  const int i = Tkit_ComboSelected(Vgm_Child(window, CentreCBox));
  return s && i >= 0 && i < static_cast<int>(s->centres.size()) ? s->centres[static_cast<std::size_t>(i)] : nullptr;
}

// Any nonzero flag counts as one, so flags 1, 0, 2 give 2. Without flags the loop never starts and
// the answer is 0.
int served_products(const InputItem* centre, int productCount) {
  const std::int16_t* flags = centre_flags(centre);
  int n = 0;
  for (int p = 0; flags && p < productCount; ++p) n += flags[p] ? 1 : 0;
  return n;
}

// A key divides a cost among products, so the button needs an item for all products, keys enabled
// in the project and a centre serving at least two. It reads the combo's selection, which must
// therefore be set before the call.
void update_key_button(VgmWidget* window) {
  PickerState* s = recipe_state<PickerState>(window);
  const ProjectData& data = slots[s->slot].data;
  InputItem* centre = chosen_centre(window);
  const bool usable = s->request->product < 0 && data.image.allocationKeysEnabled && centre &&
                      served_products(centre, data.productCount()) > 1;
  Vgm_Enable(Vgm_Child(window, KeyBut), usable ? 1 : 0);
}

// Another centre may serve a different number of products, so the key button is judged again after
// each choice.
long centre_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  if (event == Ev_ComboChosen && recipe_state<PickerState>(combo)) update_key_button(Vgm_WindowOf(combo));
  return result;
}

// Both keys and request are locals lent to the opened window, so they must not be used after
// open_window returns. The result is not read here: a new key comes back through heldKey, and
// store checks it later against the centre chosen by then.
void open_keys_of_centre(VgmWidget* window) {
  PickerState* s = recipe_state<PickerState>(window);
  InputItem* centre = chosen_centre(window);
  if (!centre) return;
  AllocationRequest keys;
  keys.work = s->request->work;
  keys.productFlags = centre_flags(centre);
  keys.heldKey = &s->key;
  WindowRequest request;
  request.kind = WindowKind::allocationKeys;
  request.object = s->request->item;
  request.slot = s->slot;
  request.from = window;
  request.fromKind = WindowKind::costCentrePicker;
  request.first = &keys;
  open_window(request);
}

long key_button_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  open_keys_of_centre(Vgm_WindowOf(button));
  return 0;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, CentreCBox), centre_event);
  Res_SetCallback(Vgm_Child(window, KeyBut), key_button_event);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  PickerState* s = recipe_state<PickerState>(window);
  auto* allocation = request.object_as<AllocationRequest>();
  if (!s || !allocation) return;
  // Request and slot go into the state first because update_key_button, called at the end, reads
  // both.
  s->request = allocation;
  s->slot = slot_of(window);
  const ItemDataHeader* h = allocation->work ? allocation->work->header() : nullptr;
  s->key = h ? h->allocationKeyNumber : 0;
  const ProjectData& data = slots[s->slot].data;
  if (InputItem* item = allocation->item) {
    Tkit_EditSetText(Vgm_Child(window, NameTEd), item_name(item->nameNumber, item->listKind, 0, s->slot));
  }
  // A product number outside the project's list is shown with the text for all products, as a
  // negative one is.
  const char* product = allocation->product >= 0 && allocation->product < data.productCount()
                            ? item_name(data.products[static_cast<std::size_t>(allocation->product)].image.nameNumber,
                                        userNamedProduct, 0, s->slot)
                            : text_by_number(text_number::allProducts, 0);
  Tkit_EditSetText(Vgm_Child(window, ProductTEd), product);

  const InputItem* current = allocation->work ? allocation->work->costCentreItem : nullptr;
  // The search starts at the root's children, so the root itself is never offered.
  if (InputItem* root = data.itemRoot(rootCostCentres))
    collect(root->firstChild, allocation->product, s->centres, topCentres);
  VgmWidget* combo = Vgm_Child(window, CentreCBox);
  // The first entry stays chosen when the item has no centre yet or its centre does not serve the
  // product.
  int chosen = 0;
  for (std::size_t i = 0; i < s->centres.size(); ++i) {
    const InputItem* c = s->centres[i];
    // The tree's depth shows as indentation.
    const int depth = c->level > 1 ? (c->level - 1) * indentPerLevel : 0;
    const std::string text = std::string(static_cast<std::size_t>(depth), ' ') +
                             item_name(c->nameNumber, c->listKind, 0, s->slot);
    Tkit_ComboAddItem(combo, text.c_str(), static_cast<long>(i));
    if (c == current) chosen = static_cast<int>(i);
  }
  Tkit_ComboSelect(combo, s->centres.empty() ? -1 : chosen);
  s->initialChoice = chosen;
  set_grid_header_style(combo);
  update_key_button(window);
}

// OK always applies; Cancel asks only when another centre was chosen.
int is_modified(VgmWidget* window, int beforeStoring, int* keepResults) {
  *keepResults = 0;
  PickerState* s = recipe_state<PickerState>(window);
  if (!s) return 0;
  // An unchanged choice must be stored as well: only store sets chosenCentre, and without it
  // open_picker answers 0 as if nothing had been chosen.
  if (beforeStoring) return 1;
  return Tkit_ComboSelected(Vgm_Child(window, CentreCBox)) != s->initialChoice ? 1 : 0;
}

// The key goes into the working copy; a key that does not fit the chosen
// centre's products gives way to the default key.
void store(VgmWidget* window, int) {
  PickerState* s = recipe_state<PickerState>(window);
  InputItem* centre = chosen_centre(window);
  // Without a chosen centre the request's answer stays null, which open_picker turns into 0.
  if (!s || !centre) return;
  const ProjectData& data = slots[s->slot].data;
  const std::int16_t* flags = centre_flags(centre);
  // The check waits until now because the centre may have changed after the key was picked. The
  // size test comes first, so a key number beyond the list is not looked up and stays as it is.
  if (flags && s->key < data.allocationKeys.size() &&
      !key_fits_products(data.allocationKeys[s->key], flags, s->slot)) {
    s->key = settings.defaultKeyNumber;
    show_notice_box(messageKeyReplaced, nullptr);
  }
  if (ItemDataHeader* h = s->request->work ? s->request->work->header() : nullptr) h->allocationKeyNumber = s->key;
  s->request->chosenCentre = centre;
}

constexpr ChildText texts[] = {{NameTEd, 146}, {CentreStatic, 762}, {ProductTEd, 761}, {KeyBut, 592}};

const WindowRecipe recipe = editing_recipe<PickerState>({.module = "win_all",
                                                         .window = "Win2",
                                                         .kind = WindowKind::costCentrePicker,
                                                         .modal = true,
                                                         .title = 760,
                                                         .texts = texts,
                                                         .focus = {CentreCBox}},
                                                        {is_modified, store, set_callbacks, fill});

// request.object: the item; request.first: its AllocationRequest, whose
// chosenCentre holds the answer (null: none).
int open_picker(const WindowRequest& request) {
  auto* allocation = static_cast<AllocationRequest*>(request.first);
  if (!allocation) return 0;
  allocation->item = static_cast<InputItem*>(request.object);
  // Cleared before the dialog runs, so an answer left in the request from an earlier call cannot
  // pass for a new one.
  allocation->chosenCentre = nullptr;
  const int result = run_recipe_dialog(recipe, allocation, request.slot);
  // The dialog's result counts only when store has named a centre.
  return allocation->chosenCentre ? result : 0;
}

}  // namespace

// A const object at namespace scope is local to its file by default; extern makes this one visible
// to the others.
extern const WindowModule costCentrePicker = {.open = open_picker, .recipe = &recipe};
