// The font table: fonts by name ("Font1" .. "Font26"), as resource module
// "q3_fonts" defines them, changed at run time by the language's fonts.
// Sizes are in points; the style has bit 0 bold and bit 1 italic. A font
// whose face is empty takes the face of "Font2", the screen font.
#pragma once

#include <string>
#include <vector>

// Loads font `name` of `module` into the table unless it is there already.
// Returns 1 when the font is known (from the module or set earlier).
int Vgm_LoadFont(const char* module, const char* name);
// The face becomes what a face description names: either a plain family
// name, or a text such as `name "VARNOK-Screen"; msw_facename "Arial";
// scaling_quality 100` whose msw_facename is the family. "System" stands
// for the system's own font.
void Vgm_SetFontFace(const char* name, const char* faceDescription);
void Vgm_SetFontSize(const char* name, int size);
void Vgm_SetFontStyle(const char* name, int style);
// The face name as set (the family, not the description text).
std::string Vgm_FontFace(const char* name);
int Vgm_FontSize(const char* name);
int Vgm_FontStyle(const char* name);
// Every window takes the fonts of the table anew.
void Vgm_UseFontSettings();
// The exact name of the installed font family that matches face without
// regard to letter case; empty when none is installed.
std::string Vgm_FindFontFamily(const char* face);
// The names of the installed font families, in the order the system lists them.
std::vector<std::string> Vgm_FontFamilies();
// Forgets every font (tests).
void Vgm_ForgetFonts();
