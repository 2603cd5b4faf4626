// The fonts of an interface language applied to the toolkit's font table,
// the outline's line height and the icons of the four icon slots.
#pragma once

#include <cstdint>
#include <string>

struct VgmIcon;
struct VgmWidget;

struct FontChoice {
  std::string face;  // at most 99 characters
  std::int16_t size = 0;
  int style = 0;  // bit 0 bold, bit 1 italic
};

// The "Dialog" entry that holds the default screen font for an ANSI code
// page (932 -> 989, 949 -> 990, 936 -> 991, 1250 -> 992, 1251 -> 993,
// 1253 -> 995, 1254 -> 996, 1255 -> 997, 1256 -> 998, any other -> 994).
int default_font_entry(int codePage);
// Font `which` of language n into font: -1 the default screen font, 0 the
// screen font, 1..7 print font e. fits: 1 when the language's default
// screen font suits the system's code page and no face came from the fonts
// file. A face matching an installed family (letter case ignored) takes the
// family's exact name. Returns 0 when the fonts file failed (font then holds
// the language's default).
int resolve_language_font(int n, int which, FontChoice* font, int* fits);
// screen 1: the screen font of language n ("Font2" the face; "Font1",
// "Font4", "Font9" the size), then the toolkit takes the settings; screen 0:
// the seven print fonts "Font20" .. "Font26".
void apply_language_fonts(int n, int screen);
void define_toolkit_font(int screen, const char* name, const FontChoice& font, int setSize, int useSystem, int setStyle,
                         int setFace);
// The first entry of a font list: text 69 and, in brackets, the face of
// language n's default screen font.
void fill_default_font_entry(VgmWidget* combo, int n);
// Entry 988 of the interface language (145 when empty) as both line heights
// of the slot's project outline.
void set_outline_line_height(int slot);
// The icon of slot 0..3 ("Icon3", "Icon4", "Icon15", "Icon16"; mirrored in
// right-to-left languages).
const VgmIcon* interface_icon(int slot);
// The toolkit font of print font e (1..7): "Font24", "Font23", "Font22",
// "Font21", "Font20", "Font25", "Font26".
const char* print_font_name(int e);
// Plugs the font hooks into the model.
void install_language_fonts();
