// What the economic windows share: numbers read from their edit fields
// (shown through windows/common/number_field.h), the currency choice, and the project's economic settings record, which the
// settings and the employment windows edit in two parts of their own.
#pragma once

#include <cstddef>
#include <string>

#include "model/records/economic_settings.h"

struct VgmWidget;

// The parts of the settings record each window owns: the settings window
// the first 332 bytes, the employment window the rest. Each window compares
// and stores only its own part, so that two windows open together never
// undo what the other one stored.
inline constexpr std::size_t settingsPartBegin = 0;
inline constexpr std::size_t settingsPartEnd = offsetof(EconomicSettings, employmentCurrency);
inline constexpr std::size_t employmentPartBegin = settingsPartEnd;
inline constexpr std::size_t employmentPartEnd = sizeof(EconomicSettings);

// The field's text as a number; false when it does not parse.
bool parse_econ_field(const VgmWidget* field, double* value);

// The record a window starts from: the defaults of the slot, overwritten
// by the committed record when there is one.
EconomicSettings econ_settings_of(int slot);
// Whether the bytes [begin, end) of the work differ from the committed
// record (or, without one, from the defaults).
bool econ_settings_part_changed(const EconomicSettings& work, std::size_t begin, std::size_t end, int slot);
// Stores the bytes [begin, end) of the work into the committed record (made
// with the defaults first when there is none) and marks the project
// modified and its results invalid.
void store_econ_settings_part(const EconomicSettings& work, std::size_t begin, std::size_t end, int slot);

// The currency combo of the economic windows: restricted, dimmed with only
// the first currency; otherwise the currencies from the second on. The
// item whose currency is value is selected.
void fill_currency_choice(VgmWidget* combo, bool restricted, int value, int slot);
// Every currency of the project, the one given selected.
void fill_all_currencies(VgmWidget* combo, int value, int slot);
// The event of a combo of the economic windows, painted in the interface's
// direction as it drops; chosen (may be null) takes the value of the entry
// an Ev_ComboChosen chose, else -1.
long handle_econ_combo_event(VgmWidget* combo, int event, int* chosen);
// The callback of such a combo whose choice is read when the window stores.
long econ_combo_event(VgmWidget* combo, int event, void* data);

// A unit of the economic results (exponent 0..9) with the name of the
// currency it counts ("Thousands of Euro"): the unit's text alone named
// no unit ("Units of").
std::string results_unit_text(int exponent, int currency, int language, int slot);

// The name of product n (1-based) in the language; empty for no product.
std::string product_name(int product, int language, int slot);
