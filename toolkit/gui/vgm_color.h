// Colours from resource modules: "Color1" .. "Color9" of "q3_colors" are the
// program's screen colours.
#pragma once

#include "toolkit/gui/vgm_types.h"

// The colour `name` of `module`; fallback when missing. Read once, kept.
VgmColor Vgm_LoadColor(const char* module, const char* name, VgmColor fallback);
// Colour `name` of "q3_colors" ("Color1" .. "Color9"); black when missing.
VgmColor Vgm_Color(const char* name);
// A lighter copy of a colour (half way to white).
VgmColor Vgm_LighterColor(VgmColor color);
// How well two colours part: 1 (the same) to 21 (black and white).
double Vgm_ContrastRatio(VgmColor a, VgmColor b);
// The text colour to draw on `back`: `preferred` when it reads well there
// (contrast 4.5 or more), else black or white, whichever parts more.
VgmColor Vgm_ReadableTextColor(VgmColor back, VgmColor preferred);
// The system's colour of selected text and of its background.
VgmColor Vgm_ColorAltText();
VgmColor Vgm_ColorSelection();
// Forgets the colours read so far (after the modules changed).
void Vgm_ForgetColors();
