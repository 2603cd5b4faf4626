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
// The system's colour of selected text and of its background.
VgmColor Vgm_ColorAltText();
VgmColor Vgm_ColorSelection();
// Forgets the colours read so far (after the modules changed).
void Vgm_ForgetColors();
