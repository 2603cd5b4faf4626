// Combo boxes (CBox): items with a text and an integer. A choice of the
// user sends event 172; dropping the list sends 110 (its default handling
// shows the list).
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

void Tkit_ComboClear(VgmWidget* combo);
// Appends an item; returns its position.
int Tkit_ComboAddItem(VgmWidget* combo, const char* text, long value);
int Tkit_ComboCount(const VgmWidget* combo);
void Tkit_ComboSetItemText(VgmWidget* combo, int i, const char* text);
std::string Tkit_ComboItemText(const VgmWidget* combo, int i);
long Tkit_ComboItemValue(const VgmWidget* combo, int i);
// Selects item i (-1: none) without an event.
void Tkit_ComboSelect(VgmWidget* combo, int i);
// The selected item, -1 when none.
int Tkit_ComboSelected(const VgmWidget* combo);
std::string Tkit_ComboSelectedText(const VgmWidget* combo);
// Chooses item i as the user would (event 172).
void Tkit_ComboChoose(VgmWidget* combo, int i);
