/*
 * Fills and reads the fields of the economic windows and moves their settings between a working
 * copy and the slot's committed record. A window takes its copy from econ_settings_of, edits it,
 * asks econ_settings_part_changed about its byte range and writes that range back with
 * store_econ_settings_part. The combo helpers keep a currency's index in the project's list as the
 * item value, so a choice is found and read back by that value, not by its position.
 */
#include "windows/economic/economic_fields.h"

#include <cstring>
#include <memory>

#include "framework/item_store.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "model/project_slot.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

int currency_count(int slot) {
  // The smaller of the stored count and the vector's size, so that an index from 0 up to it is
  // inside the vector: a count of 5 over 3 records gives 3.
  const ProjectData& data = slots[slot].data;
  return std::min<int>(data.image.currencyCount, static_cast<int>(data.currencies.size()));
}

void add_currency(VgmWidget* combo, int i, int slot) {
  Tkit_ComboAddItem(combo, slots[slot].data.currencies[static_cast<std::size_t>(i)].image.name, i);
}

void select_value(VgmWidget* combo, int value) {
  for (int i = 0; i < Tkit_ComboCount(combo); ++i) {
    if (Tkit_ComboItemValue(combo, i) == value) {
      Tkit_ComboSelect(combo, i);
      break;
    }
  }
  // Runs whether or not an item matched; without a match nothing is selected here.
  style_combo_box(combo);
}
}  // namespace

bool parse_econ_field(const VgmWidget* field, double* value) {
  std::string text = Tkit_EditText(field);
  return parse_number_text(text, value, programSeparators) != 0;
}

EconomicSettings econ_settings_of(int slot) {
  EconomicSettings record;
  init_econ_settings(record, slot);
  if (const EconomicSettings* committed = slots[slot].data.economicSettings.get()) record = *committed;
  return record;
}

bool econ_settings_part_changed(const EconomicSettings& work, std::size_t begin, std::size_t end, int slot) {
  EconomicSettings base;
  init_econ_settings(base, slot);
  const EconomicSettings* committed = slots[slot].data.economicSettings.get();
  if (!committed) committed = &base;
  const auto* a = reinterpret_cast<const unsigned char*>(&work);
  const auto* b = reinterpret_cast<const unsigned char*>(committed);
  return std::memcmp(a + begin, b + begin, end - begin) != 0;
}

void store_econ_settings_part(const EconomicSettings& work, std::size_t begin, std::size_t end, int slot) {
  ProjectSlot& s = slots[slot];
  if (!s.data.economicSettings) {
    s.data.economicSettings = std::make_unique<EconomicSettings>();
    init_econ_settings(*s.data.economicSettings, slot);
  }
  auto* to = reinterpret_cast<unsigned char*>(s.data.economicSettings.get());
  // Bytes outside the range keep what the committed record holds, even where the work differs.
  std::memcpy(to + begin, reinterpret_cast<const unsigned char*>(&work) + begin, end - begin);
  finish_item_store(slot);
}

void fill_currency_choice(VgmWidget* combo, bool restricted, int value, int slot) {
  Tkit_ComboClear(combo);
  Vgm_Enable(combo, restricted ? 0 : 1);
  if (restricted) {
    if (currency_count(slot) > 0) add_currency(combo, 0, slot);
  } else {
    // Starts at 1, so the first line of the list carries value 1: position and value differ by one
    // here.
    for (int i = 1; i < currency_count(slot); ++i) add_currency(combo, i, slot);
  }
  select_value(combo, value);
}

void fill_all_currencies(VgmWidget* combo, int value, int slot) {
  Tkit_ComboClear(combo);
  for (int i = 0; i < currency_count(slot); ++i) add_currency(combo, i, slot);
  select_value(combo, value);
}

std::string results_unit_text(int exponent, int currency, int language, int slot) {
  std::string text = text_by_number(text_number::firstUnitScale + exponent, language);
  if (currency >= 0 && currency < currency_count(slot)) {
    const CurrencyRecordImage& c = slots[slot].data.currencies[static_cast<std::size_t>(currency)].image;
    // strnlen stops at the end of the array, so a name that fills it without a terminator is still
    // read whole.
    const std::string name(c.name, strnlen(c.name, sizeof c.name));
    if (!name.empty()) text += " " + name;
  }
  return text;
}

std::string product_name(int product, int language, int slot) {
  const auto& products = slots[slot].data.products;
  if (product < 1 || product > static_cast<int>(products.size())) return {};
  // Product 1 is element 0. A null name is turned into an empty string below, since a std::string
  // cannot be built from a null pointer.
  const char* name = item_name(products[static_cast<std::size_t>(product - 1)].image.nameNumber, userNamedItem, language, slot);
  return name ? name : "";
}

long handle_econ_combo_event(VgmWidget* combo, int event, int* chosen) {
  const long result = handle_combo_event(combo, event);
  if (event == Ev_ComboDropped) paint_rtl_field_text(combo);
  // Stays -1 for other events and for a choice with no entry selected; currency indexes start at
  // 0, so it cannot be mistaken for one.
  int value = -1;
  if (event == Ev_ComboChosen) {
    const int entry = Tkit_ComboSelected(combo);
    if (entry >= 0) value = static_cast<int>(Tkit_ComboItemValue(combo, entry));
  }
  if (chosen) *chosen = value;
  return result;
}

long econ_combo_event(VgmWidget* combo, int event, void*) { return handle_econ_combo_event(combo, event, nullptr); }
