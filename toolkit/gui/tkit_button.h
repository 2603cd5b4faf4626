// Buttons: push buttons (But), check buttons (CBut), radio buttons (RBut)
// and the small buttons of an input line (IBut). A press sends event 150.
#pragma once

#include "toolkit/gui/vgm_types.h"

#include <string>

struct VgmIcon;

void Tkit_ButtonSetLabel(VgmWidget* button, const char* label);
std::string Tkit_ButtonLabel(const VgmWidget* button);
void Tkit_ButtonSetChecked(VgmWidget* button, int checked);
int Tkit_ButtonChecked(const VgmWidget* button);
// Presses the button as the user would: nothing when it is dimmed or hidden.
void Tkit_ButtonPress(VgmWidget* button);
// A check or radio button's box in a colour of its own (a legend's colour),
// its mark in black or white, whichever reads there; the label keeps the
// window's text colour.
void Tkit_ButtonSetMarkColor(VgmWidget* button, VgmColor color);
VgmColor Tkit_ButtonMarkColor(const VgmWidget* button);
void Tkit_IconButtonSetIcon(VgmWidget* button, const VgmIcon* icon);
