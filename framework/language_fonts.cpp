/*
 * Chooses face, size and style for a language's screen and print fonts and hands them to the
 * toolkit. resolve_language_font starts from the defaults in the language's string list, then lets
 * the font file's record override them; define_toolkit_font writes the outcome into a named
 * toolkit font. apply_language_fonts runs the two for one screen choice or for seven print fonts.
 * install_language_fonts has to run before the hooks reach this code.
 */
#include "framework/language_fonts.h"

#include <cstdlib>

#include "framework/message_box_window.h"
#include "framework/project_view.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/font_file.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "toolkit/core/codepage.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_font.h"
#include "toolkit/gui/vgm_icon.h"

namespace {

// Indexed by print font entry, 1 to 7, with an empty name at 0. The names do not follow the index:
// entry 1 is Font24 and entry 5 is Font20.
const char* const printFontNames[8] = {"", "Font24", "Font23", "Font22", "Font21", "Font20", "Font25", "Font26"};

// Reads a decimal integer at text[*at], moving past it; false when there is none.
bool read_int(const std::string& text, std::size_t* at, long* value) {
  // strtol skips leading blanks and accepts a sign. On failure neither *at nor *value changes.
  const char* start = text.c_str() + *at;
  char* end = nullptr;
  long v = std::strtol(start, &end, 10);
  if (end == start) return false;
  *value = v;
  *at += static_cast<std::size_t>(end - start);
  return true;
}

bool expect(const std::string& text, std::size_t* at, char c) {
  if (*at < text.size() && text[*at] == c) {
    ++*at;
    return true;
  }
  return false;
}

// The string list of language n: the interface language's, or its own
// opened for the call.
class LanguageList {
 public:
  // list_ is what entry reads; owned_ is set only for a list loaded here. A language out of range
  // or a file that does not open leaves list_ null, and entry then returns empty strings.
  explicit LanguageList(int n) {
    if (n == interfaceLanguage && interfaceStrings) {
      list_ = interfaceStrings;
      return;
    }
    if (n < 1 || n > languageCount) return;
    std::string file = server_file_path("V3_D" + std::to_string(n) + ".DAT");
    file_ = Res_OpenFile(file.c_str());
    if (!file_) return;
    std::string module = "V3_DIAL" + std::to_string(n);
    owned_ = Res_LoadResource(module.c_str(), "Dialog");
    list_ = owned_;
  }
  // The resource is released before the file it came from. A borrowed interface list is not in
  // owned_, so it stays open for its other users.
  ~LanguageList() {
    Res_Free(owned_);
    Res_CloseFile(file_);
  }
  // A copy would release the same resource and file twice.
  LanguageList(const LanguageList&) = delete;
  LanguageList& operator=(const LanguageList&) = delete;
  std::string entry(int index) const {
    const char* text = list_ ? Res_ListString(list_, index) : nullptr;
    return text ? text : std::string();
  }

 private:
  ResFile* file_ = nullptr;
  ResHandle* owned_ = nullptr;
  const ResHandle* list_ = nullptr;
};

ToolkitFontStyle print_font_defaults(int e) {
  ToolkitFontStyle style;
  const char* name = print_font_name(e);
  if (!*name) return style;
  Vgm_LoadFont("q3_fonts", name);
  style.size = Vgm_FontSize(name);
  int bits = Vgm_FontStyle(name);
  style.bold = bits & 1;
  style.italic = bits & 2;  // stored as the bit's value
  return style;
}

void apply_fonts_hook(int n, int screen) { apply_language_fonts(n, screen); }

}  // namespace

const char* print_font_name(int e) { return e >= 1 && e <= 7 ? printFontNames[e] : ""; }

// Gives the index of the string list entry that holds the default font for a code page: 1250 reads
// entry 992, and a page not listed, such as 1252, reads 994.
int default_font_entry(int codePage) {
  switch (codePage) {
    case 932: return 989;
    case 949: return 990;
    case 936: return 991;
    case 1250: return 992;
    case 1251: return 993;
    case 1253: return 995;
    case 1254: return 996;
    case 1255: return 997;
    case 1256: return 998;
    default: return 994;
  }
}

// A negative which uses the list's defaults alone, 0 adds the record's screen face, and 1 to 7 add
// that print entry. The result is 0 for a null font or an unreadable record; in the latter case
// font still carries the list's defaults.
int resolve_language_font(int n, int which, FontChoice* font, int* fits) {
  if (!font) return 0;
  const int codePage = ansi_code_page();
  long a = 0, b = 0;
  {
    // The inner block ends the list's life, so a file opened for it is closed before the font
    // record is read.
    LanguageList list(n);
    std::string entry = list.entry(default_font_entry(codePage));
    std::size_t at = 0;
    long pageOfEntry = 0, size = 0;
    // An entry "1252;10;Arial" gives size 10 and face Arial, at most 99 characters of it; the
    // leading number is parsed but not used. If any part is missing, the caller's size and face
    // stay as they were.
    if (read_int(entry, &at, &pageOfEntry) && expect(entry, &at, ';') && read_int(entry, &at, &size) &&
        expect(entry, &at, ';')) {
      font->size = static_cast<std::int16_t>(size);
      font->face = entry.substr(at, 99);
    }
    std::string condition = list.entry(999);
    at = 0;
    // A condition that parses only in part is reset to 0 and 0, which counts as fitting every code
    // page.
    if (!(read_int(condition, &at, &a) && expect(condition, &at, ';') && read_int(condition, &at, &b))) {
      a = 0;
      b = 0;
    }
  }
  // "1250;-1" fits only when the code page is 1250, while "1250;3" does not fit even there.
  int fit = a == 0 || (a == codePage && (b == 0 || b == -1)) ? 1 : 0;
  int ok = 1;
  if (which >= 0) {
    FontRecord record{};
    if (!read_font_record(n, record)) {
      ok = 0;
    } else if (which == 0) {
      if (record.screenFaceName[0]) {
        font->face = record.screenFaceName;
        // The condition speaks for the list's default face, so a face from the font file is not
        // reported as fitting.
        fit = 0;
      }
    } else if (which <= 7) {
      const PrintFontEntry& e = record.printFonts[which - 1];
      if (e.faceName[0]) {
        font->face = e.faceName;
        fit = 0;
      }
      // Adding 5 rounds to the nearest whole point: 95 gives 10 and 94 gives 9.
      font->size = static_cast<std::int16_t>((e.size + 5) / 10);  // tenths of a point in the file
      font->style = (e.bold ? 1 : 0) | (e.italic ? 2 : 0);
    }
  }
  // Swaps in the family name the toolkit finds; without a match the face stays as written.
  std::string exact = Vgm_FindFontFamily(font->face.c_str());
  if (!exact.empty()) font->face = exact;
  if (fits) *fits = fit;
  return ok;
}

void define_toolkit_font(int screen, const char* name, const FontChoice& font, int setSize, int useSystem, int setStyle,
                         int setFace) {
  if (!name) return;
  Vgm_LoadFont("q3_fonts", name);
  if (setFace) {
    std::string face = useSystem ? std::string("System") : font.face;
    // Screen fonts all share one name in the description, whereas each print font's name contains
    // its own toolkit name.
    std::string text = screen ? std::string("name \"VARNOK-Screen\"; msw_facename \"")
                              : std::string("name \"VARNOK-") + name + "\"; msw_facename \"";
    text += face + "\"; scaling_quality 100";
    Vgm_SetFontFace(name, text.c_str());
  }
  if (setSize) Vgm_SetFontSize(name, font.size);
  if (setStyle) Vgm_SetFontStyle(name, font.style);
}

void apply_language_fonts(int n, int screen) {
  if (screen) {
    FontChoice font;
    int fits = 0;
    // A failure is reported but does not stop the work: font still holds the list's defaults, and
    // the screen fonts are defined from them.
    if (!resolve_language_font(n, 0, &font, &fits)) report_file_error(font_file_path().c_str(), font_file_fault());
    // Font2 receives only the face, the three others only the size.
    define_toolkit_font(1, "Font2", font, 0, 0, 0, 1);
    for (const char* name : {"Font1", "Font4", "Font9"}) define_toolkit_font(1, name, font, 1, 0, 0, 0);
    Vgm_UseFontSettings();
    return;
  }
  // The two arrays pair by position and must agree with printFontNames: entry 5 belongs to Font20,
  // entry 1 to Font24.
  const int order[7] = {5, 4, 3, 2, 1, 6, 7};
  const char* names[7] = {"Font20", "Font21", "Font22", "Font23", "Font24", "Font25", "Font26"};
  for (int i = 0; i < 7; ++i) {
    FontChoice font;
    int fits = 0;
    if (!resolve_language_font(n, order[i], &font, &fits)) {
      report_file_error(font_file_path().c_str(), font_file_fault());
      // Leaves at the first failure, so one message appears instead of up to seven; fonts defined
      // before it keep their new settings.
      return;
    }
    define_toolkit_font(0, names[i], font, 1, 0, 1, 1);
  }
}

void fill_default_font_entry(VgmWidget* combo, int n) {
  FontChoice font;
  int fits = 0;
  // With -1 the font file is not read, so the text names the list's default face and the call
  // cannot fail.
  resolve_language_font(n, -1, &font, &fits);
  std::string text = std::string(text_by_number(69, 0)) + " (" + font.face + ")";
  // Item 0 is reserved for the default font; overwriting it keeps a repeated call from adding a
  // second one.
  if (Tkit_ComboCount(combo) > 0)
    Tkit_ComboSetItemText(combo, 0, text.c_str());
  else
    Tkit_ComboAddItem(combo, text.c_str(), 0);
}

void set_outline_line_height(int slot) {
  if (slot < 0 || slot >= slotCount || !projectViews[slot].outline) return;
  const char* entry = text_by_number(988, 0);
  // Used only when the text list has no entry 988 or an empty one.
  int h = 145;
  if (entry && *entry) h = static_cast<int>(std::strtol(entry, nullptr, 10));
  Tkit_TreeSetLineHeights(projectViews[slot].outline, h, h);
}

const VgmIcon* interface_icon(int slot) {
  if (slot < 0 || slot > 3) return nullptr;
  return Vgm_LoadIcon("q3_icons", iconSlotNames[slot]);
}

void install_language_fonts() {
  set_apply_language_fonts_hook(apply_fonts_hook);
  set_print_font_defaults_hook(print_font_defaults);
}
