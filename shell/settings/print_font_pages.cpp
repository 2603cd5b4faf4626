// The font pages of the print options: the seven print fonts of the report
// language (face, size in tenths of a point, bold, italic) with a sample in
// the font as it would print.
#include <cstdio>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/language_fonts.h"
#include "framework/message_box_window.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "layouts/win_pri.h"
#include "model/text/font_file.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "shell/settings/print_options.h"
#include "shell/settings/settings_support.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

// The toolkit font each page shows (print fonts 1 to 7).
const char* const pageFonts[printFontPages] = {"Font24", "Font23", "Font22", "Font21", "Font20", "Font25", "Font26"};
// Both are in tenths of a point. The limit itself is out of range: check_size allows sizeLimit - 1
// at most, so the field takes 1.0 to 72.9 points.
constexpr int smallestSize = 10, sizeLimit = 730;

VgmWidget* named(VgmWidget* window, const char* name) { return Vgm_ChildByName(window, name); }

// With nothing selected, or a position outside the list, the saved output language is returned
// instead, so the caller gets a language number either way.
int chosen_report_language(VgmWidget* window, const PrintOptionsBlock& b) {
  const int i = Tkit_ComboSelected(Vgm_Child(window, layout::win_pri::Win2::LanguageCBox));
  if (i < 0 || i >= static_cast<int>(b.languages.size())) return settings.outputLanguageSetting;
  return b.languages[static_cast<std::size_t>(i)];
}

// Turns tenths into points with one decimal, 105 into 10.5, and passes the field's own length
// limit on to format_number_text.
void show_size(VgmWidget* edit, int tenths) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", tenths / 10.0);
  format_number_text(text, sizeof text, 0, Tkit_EditMaxLength(edit));
  Tkit_EditSetText(edit, text);
}

// Builds the sample from the working entry, not from the controls, so a handler has to store its
// change in b->fonts before it calls this. The toolkit font of the page is redefined under its
// fixed name and then set on the sample area again.
void show_font_sample(VgmWidget* window) {
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(window);
  if (!b) return;
  const int k = b->fontPage;
  std::string line = text_by_number(1187 + k, 0);
  // The text is the page's title, which may be broken into lines; with spaces instead, the three
  // copies run on as one text.
  for (char& c : line) {
    if (c == '\n') c = ' ';
  }
  line += ' ';
  VgmWidget* area = named(window, "FtestTArea");
  Tkit_EditSetText(area, (line + line + line).c_str());
  const PrintFontWork& f = b->fonts[k];
  FontChoice font;
  // Position 0 is no installed family but the language's default face, which
  // report_language_chosen has put in defaultFace.
  font.face = f.face == 0 ? b->defaultFace : face_at(f.face);
  // Adding 50 before the division rounds to the nearest whole point: 105 tenths give 1260 + 50 =
  // 1310 and so 13, for an exact 12.6.
  font.size = static_cast<std::int16_t>((f.size * 12 + 50) / 100);  // 1.2 times, in points
  // Bit 0 is bold and bit 1 italic, so a bold italic font has style 3.
  font.style = (f.bold ? 1 : 0) | (f.italic ? 2 : 0);
  define_toolkit_font(0, pageFonts[k], font, 1, 0, 1, 1);
  Vgm_SetWidgetFont(area, pageFonts[k]);
}

void check_size(VgmWidget* edit) {
  VgmWidget* window = Vgm_WindowOf(edit);
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(window);
  if (!b) return;
  // A size the field shows changes nothing; one outside the sizes a print
  // font takes, or a text that is no number, is refused with a word and
  // stays for correction (it went back to the size without one).
  std::string shown(Tkit_EditText(edit));
  // The stored size is written into the field and read back, so that both texts compared have gone
  // through the same formatting and length limit. The typed text must be put back before
  // take_entry looks at the field, or the stored size would be checked in its place.
  show_size(edit, b->fonts[b->fontPage].size);
  const bool same = shown == Tkit_EditText(edit);
  Tkit_EditSetText(edit, shown.c_str());
  if (same) {
    accept_entry(edit);
    return;
  }
  EntryRule rule = number_rule();
  rule.least = smallestSize / 10.0;
  rule.most = (sizeLimit - 1) / 10.0;
  double value = 0.0;
  if (!take_entry(edit, rule, &value)) return;
  // The cast drops what lies beyond the tenths: 10.57 is stored as 105. Showing the size again
  // makes the field agree with what was stored.
  b->fonts[b->fontPage].size = static_cast<int>(value * 10.0);
  show_size(edit, b->fonts[b->fontPage].size);
  show_font_sample(window);
}

long size_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::real, check_size, false, true);
}

// One set of controls serves the seven pages, and fontPage says which entry of fonts they edit. It
// has to change before show_font_page fills the controls, or they would show the page just left.
long notebook_event(VgmWidget* notebook, int event, void* data) {
  const long result = Vgm_DefaultHandler(notebook, event, data);
  if (event == Ev_PageChanged) {
    VgmWidget* window = Vgm_WindowOf(notebook);
    if (PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(window)) {
      b->fontPage = Tkit_NotebookCurrentPage(notebook);
      show_font_page(window);
    }
  }
  return result;
}

// The list position is stored as the face unchanged, because set_font_page_callbacks fills the
// list in the order that PrintFontWork::face counts in. A position below 0, no selection, is not
// stored.
long face_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  if (event == Ev_ComboChosen) {
    VgmWidget* window = Vgm_WindowOf(combo);
    if (PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(window); b && Tkit_ComboSelected(combo) >= 0) {
      b->fonts[b->fontPage].face = Tkit_ComboSelected(combo);
      show_font_sample(window);
    }
  }
  return result;
}

// Flips the stored flag instead of asking the button for its state, so the two agree only because
// show_font_page sets the button from the flag. A button other than BoldCBut counts as italic.
long style_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event == Ev_ButtonPressed) {
    VgmWidget* window = Vgm_WindowOf(button);
    if (PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(window)) {
      PrintFontWork& f = b->fonts[b->fontPage];
      if (button == named(window, "BoldCBut"))
        f.bold = f.bold ? 0 : 1;
      else
        f.italic = f.italic ? 0 : 1;
      show_font_sample(window);
    }
  }
  return result;
}

}  // namespace

void show_font_page(VgmWidget* window) {
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(window);
  if (!b) return;
  const PrintFontWork& f = b->fonts[b->fontPage];
  // Another font's size: an entry refused for the last one is given up.
  accept_entry(named(window, "FsizeTEd"));
  show_size(named(window, "FsizeTEd"), f.size);
  Tkit_ButtonSetChecked(named(window, "BoldCBut"), f.bold);
  Tkit_ButtonSetChecked(named(window, "ItalicCBut"), f.italic);
  Tkit_ComboSelect(named(window, "FontCBox"), f.face);
  show_font_sample(window);
}

// Replaces the seven working fonts with those of the language now selected; font changes not yet
// stored for the language before are gone. The default face is resolved first because the sample
// drawn by show_font_page may need it.
void report_language_chosen(VgmWidget* window) {
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(window);
  if (!b) return;
  const int n = chosen_report_language(window, *b);
  FontChoice defaultFont;
  int fits = 0;
  resolve_language_font(n, -1, &defaultFont, &fits);
  b->defaultFace = defaultFont.face.substr(0, 99);
  FontRecord record{};
  if (!read_font_record(n, record)) report_file_error(font_file_path().c_str());
  for (int k = 0; k < printFontPages; ++k) {
    const PrintFontEntry& e = record.printFonts[k];
    b->fonts[k].face = face_position(e.faceName);
    b->fonts[k].size = e.size;
    // Flags are brought down to 0 or 1 here, since the record may hold another value for on:
    // store_report_fonts writes italic as 2.
    b->fonts[k].bold = e.bold ? 1 : 0;
    b->fonts[k].italic = e.italic ? 1 : 0;
  }
  show_font_page(window);
  fill_default_font_entry(named(window, "FontCBox"), n);
}

// Returns 1 once the record is written; a failed read or write is reported here and gives 0. The
// record is read anew and only its print fonts are changed, so its other contents are written back
// as they were.
int store_report_fonts(VgmWidget* window, int language) {
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(window);
  if (!b) return 0;
  FontRecord record{};
  if (!read_font_record(language, record)) {
    report_file_error(font_file_path().c_str());
    return 0;
  }
  for (int k = 0; k < printFontPages; ++k) {
    PrintFontEntry& e = record.printFonts[k];
    std::snprintf(e.faceName, sizeof e.faceName, "%s", face_at(b->fonts[k].face).c_str());
    e.size = b->fonts[k].size;
    e.bold = b->fonts[k].bold;
    e.italic = b->fonts[k].italic ? 2 : 0;  // the value of style bit 1, as new records keep it
  }
  if (write_font_record(language, record)) return 1;
  report_file_error(font_file_path().c_str());
  return 0;
}

// Also fills the face list: the default entry gets position 0 and the installed families follow
// from 1. That order must match face_at and face_position, as list positions are stored as faces.
void set_font_page_callbacks(VgmWidget* window) {
  Res_SetCallback(named(window, "FontNBook"), notebook_event);
  Res_SetCallback(named(window, "FontCBox"), face_event);
  Res_SetCallback(named(window, "FsizeTEd"), size_event);
  Res_SetCallback(named(window, "BoldCBut"), style_event);
  Res_SetCallback(named(window, "ItalicCBut"), style_event);
  VgmWidget* faces = named(window, "FontCBox");
  Tkit_ComboClear(faces);
  Tkit_ComboAddItem(faces, text_by_number(69, 0), 0);
  int value = 1;
  for (const std::string& family : font_families()) Tkit_ComboAddItem(faces, family.c_str(), value++);
  set_grid_header_style(faces);
}

void set_font_page_texts(VgmWidget* window) {
  VgmWidget* notebook = named(window, "FontNBook");
  // Pages 0 to 6 take texts 1187 to 1193, the same ones show_font_sample uses as sample text.
  for (int k = 0; k < printFontPages; ++k) Tkit_NotebookSetPageTitle(notebook, k, text_by_number(1187 + k, 0));
  set_static_text(named(window, "FTArea1"), 207, 0);
  set_field_label(named(window, "FsizeTEd"), 1194, 0);
  Tkit_ButtonSetLabel(named(window, "BoldCBut"), text_by_number(1195, 0));
  Tkit_ButtonSetLabel(named(window, "ItalicCBut"), text_by_number(1196, 0));
}
