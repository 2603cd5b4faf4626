// The currency combo of an input window: the project's currencies by name,
// the item's currency chosen, and the choice read back into the block.
#pragma once

#include <cstdint>

struct VgmWidget;

// Fills the combo with the slot's currencies and chooses `currency`.
void fill_currency_combo(VgmWidget* combo, int currency, int slot);
// The chosen currency into `currency`; left alone while nothing is chosen.
void read_currency_choice(VgmWidget* combo, std::uint8_t* currency);
// The combo's callback.
long currency_combo_event(VgmWidget* combo, int event, void* data);
