/*
 * Fills a combo with a project's currencies and reads the choice back as an index into the same
 * list, so the order of the entries must stay that of the project. The local and foreign radio
 * buttons are set together as a pair, and the column is read from the local one alone.
 */
#include "windows/common/currency_choice.h"

#include <cstddef>

#include "framework/rtl_edit.h"
#include "model/project_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

void list_project_currencies(VgmWidget* combo, int slot, int chosen) {
  const ProjectData& data = slots[slot].data;
  Tkit_ComboClear(combo);
  // Bounded by both the stored count and the vector: a count of 3 with 2 records lists 2.
  for (int i = 0; i < data.image.currencyCount && i < static_cast<int>(data.currencies.size()); ++i) {
    Tkit_ComboAddItem(combo, data.currencies[static_cast<std::size_t>(i)].image.name, i);
  }
  Tkit_ComboSelect(combo, chosen);
  style_combo_box(combo);
}

void read_currency_choice(VgmWidget* combo, std::uint8_t* currency) {
  const int chosen = Tkit_ComboSelected(combo);
  if (chosen >= 0) *currency = static_cast<std::uint8_t>(chosen);
}

long currency_combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

void show_currency_column(VgmWidget* panel, bool foreign) {
  Tkit_ButtonSetChecked(Vgm_ChildByName(panel, "ForeignRBut"), foreign ? 1 : 0);
  Tkit_ButtonSetChecked(Vgm_ChildByName(panel, "LocalRBut"), foreign ? 0 : 1);
}

// With neither button checked this gives 1, the foreign column.
int chosen_currency_column(VgmWidget* panel) { return Tkit_ButtonChecked(Vgm_ChildByName(panel, "LocalRBut")) ? 0 : 1; }

long currency_column_radio_event(VgmWidget* radio, int event, void* data) {
  const long result = Vgm_DefaultHandler(radio, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* panel = Vgm_Parent(radio);
  show_currency_column(panel, radio != Vgm_ChildByName(panel, "LocalRBut"));
  return result;
}
