// Combo boxes (CBox): items with a text and an integer. A choice of the
// user sends event 172; dropping the list sends 110 (its default handling
// shows the list). An owner-drawn combo (layout attribute ownerdraw=1)
// asks its callback for the size of each item (event 176, which sets width
// and height) and lets it draw each item, of the list and of the field
// (event 177, between Vgm_BeginDraw and Vgm_EndDraw on the combo); both
// come with a VgmComboItem.
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

struct VgmComboItem {
  int index = -1;    // the item; -1 none (an empty field)
  VgmRect rect;      // where to draw it
  int selected = 0;  // drawn as selected
  int inField = 0;   // the combo's own field, not the dropped list
  int width = 0;     // event 176: the size the item needs
  int height = 0;
};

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
