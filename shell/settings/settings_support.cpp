/*
 * Carries values between the settings dialogs' widgets and the plain data behind them: numbered
 * texts, numbers, languages and font faces are put into combos and edit fields, and typed numbers
 * are read back and tested. Combo items carry their own value, so code that fills or selects must
 * keep value and position apart. Edit fields share settings_field_event, which sets the edit
 * context by focus and calls the dialog's own check. The font family list is fetched once and
 * kept.
 */
#include "shell/settings/settings_support.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/message_box_window.h"
#include "framework/rtl_edit.h"
#include "framework/window_context.h"
#include "model/defaults_file.h"
#include "model/folders.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_font.h"
#include "toolkit/gui/vgm_widget.h"

int save_settings_record() {
  if (write_settings_file(settings)) return 1;
  report_file_error(path_in_folder("Q3_DEFAU.LTS", 1));
  return 0;
}

void copy_text(char* field, std::size_t size, const std::string& text) {
  if (size == 0) return;
  // One byte is kept for the terminator: a 5-byte field takes at most 4 bytes of text.
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

VgmWidget* dialog_child(VgmWidget* window, int a, int b) {
  VgmWidget* child = Vgm_Child(window, a);
  // A missing child a ends the search with null, so Vgm_Child is never asked for a child of null.
  return b < 0 || !child ? child : Vgm_Child(child, b);
}

int dialog_slot(VgmWidget* widget) { return slot_of(widget); }

void fill_text_combo(VgmWidget* combo, int first, int count, int selected) {
  Tkit_ComboClear(combo);
  // The item's value is its index, not its text number: with first 100, the third item shows text
  // 102 and carries 2.
  for (int i = 0; i < count; ++i) Tkit_ComboAddItem(combo, text_by_number(first + i, 0), i);
  if (selected >= 0 && selected < count) Tkit_ComboSelect(combo, selected);
  set_grid_header_style(combo);
}

void select_combo_value(VgmWidget* combo, long value) {
  for (int i = 0; i < Tkit_ComboCount(combo); ++i) {
    if (Tkit_ComboItemValue(combo, i) == value) {
      Tkit_ComboSelect(combo, i);
      return;
    }
  }
}

void show_real(VgmWidget* edit, double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  // The plain print is rewritten in place, with the field's maximum length as the limit.
  format_number_text(text, sizeof text, 0, Tkit_EditMaxLength(edit));
  Tkit_EditSetText(edit, text);
}

int read_real(VgmWidget* edit, double* value) {
  std::string text = Tkit_EditText(edit);
  return parse_number_text(text, value, 0);
}

int read_integer(VgmWidget* edit, long* value) {
  const std::string text = Tkit_EditText(edit);
  const char* start = text.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an older ERANGE would otherwise refuse a
  // good number.
  errno = 0;
  const long n = std::strtol(start, &end, 10);
  // No digits leave end at start. The range test matters where long has 64 bits: 3000000000 raises
  // no ERANGE there, yet is refused.
  if (end == start || errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return 0;
  while (*end == ' ') ++end;
  // Anything but blanks after the digits refuses the entry: "12 " reads as 12, "12x" gives 0 and
  // leaves value untouched.
  if (*end) return 0;
  *value = n;
  return 1;
}

void show_integer(VgmWidget* edit, long value) { Tkit_EditSetText(edit, std::to_string(value).c_str()); }

std::vector<int> installed_languages() {
  std::vector<int> languages;
  for (int n = 1; n <= languageCount; ++n) {
    if (settings.languagePresent[n]) languages.push_back(n);
  }
  return languages;
}

int fill_language_combo(VgmWidget* combo, const std::vector<int>& languages, int selected) {
  Tkit_ComboClear(combo);
  int position = 0;
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // Value and position differ when languages are absent: for 1, 3 and 4, selected 3 shows text
    // 165 with value 3, and the position returned is 1.
    Tkit_ComboAddItem(combo, text_by_number(162 + languages[i], 0), languages[i]);
    if (languages[i] == selected) position = static_cast<int>(i);
  }
  if (!languages.empty()) Tkit_ComboSelect(combo, position);
  set_grid_header_style(combo);
  return position;
}

const std::vector<std::string>& font_families() {
  static const std::vector<std::string> families = Vgm_FontFamilies();
  return families;
}

int face_position(const char* face) {
  if (!face || !*face) return 0;
  const auto& families = font_families();
  for (std::size_t i = 0; i < families.size(); ++i) {
    // The match is exact. Position 0 stands for no face, so index 4 gives 5, and face_at(5) leads
    // back to index 4.
    if (families[i] == face) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string face_at(int position) {
  const auto& families = font_families();
  if (position < 1 || position > static_cast<int>(families.size())) return std::string();
  return families[static_cast<std::size_t>(position - 1)];
}

long settings_field_event(VgmWidget* edit, int event, void* data, FieldKind fieldKind, void (*check)(VgmWidget*),
                          bool rtl, bool copyOnly) {
  const int slot = dialog_slot(edit);
  switch (event) {
    case Ev_FocusGot:
      if (fieldKind == FieldKind::text)
        set_edit_context(FieldKind::text, 0, 0.0, 0, editAllButShare, slot);
      else if (copyOnly)
        set_edit_context(fieldKind, 0, 0.0, 0, editCopyAndPaste, slot);
      else
        set_edit_context(fieldKind, 0, 0.0, 0, editAll, slot);
      break;
    case Ev_FocusLost:
      // The check runs before the next call replaces the field's edit context.
      if (check) check(edit);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, slot);
      break;
    case Ev_EditAccepted:
      if (check) check(edit);
      break;
    case Ev_Press:
      // The result goes straight back, so the default handler does not see this press.
      if (rtl) return handle_rtl_edit_event(edit);
      break;
    case Ev_DrawEdit: return handle_edit_event(edit, event);
    default: break;
  }
  return Vgm_DefaultHandler(edit, event, data);
}
