// The currency combo of an input window.
#include "windows/common/currency_combo.h"

#include "framework/rtl_edit.h"
#include "model/project_slot.h"
#include "toolkit/gui/tkit_combo.h"

// Stops at the smaller of the stored count and the vector's size, so a count that runs ahead of
// the vector never indexes past its end. The slot is used as an index unchecked.
void fill_currency_combo(VgmWidget* combo, int currency, int slot) {
  const ProjectData& data = slots[slot].data;
  Tkit_ComboClear(combo);
  for (int i = 0; i < data.image.currencyCount && i < static_cast<int>(data.currencies.size()); ++i) {
    Tkit_ComboAddItem(combo, data.currencies[static_cast<std::size_t>(i)].image.name, i);
  }
  Tkit_ComboSelect(combo, currency);
  style_combo_box(combo);
}

void read_currency_choice(VgmWidget* combo, std::uint8_t* currency) {
  const int chosen = Tkit_ComboSelected(combo);
  // A negative answer must not reach the cast: -1 would become currency 255 in the byte.
  if (chosen >= 0) *currency = static_cast<std::uint8_t>(chosen);
}

long currency_combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }
