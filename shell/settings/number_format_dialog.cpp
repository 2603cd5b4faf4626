// The number-format dialog, "Win2" of "win_def": decimals, the two
// separators and grouping of a NumberFormat owned by the defaults dialog,
// with a live sample. A separator must not be a letter, a digit or a sign,
// and while grouping is on the two separators must differ: otherwise a
// number would read as a word ("1234a22") or back as another number.
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_def.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/settings/settings_support.h"
#include "toolkit/core/locale.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_def::Win2;

constexpr int mostDecimals = 6;
constexpr int textSeparatorRule = 1643;  // what a separator may be: the field's name

// The record rides on the context as its object; the defaults dialog owns it.
NumberFormat* format_of(VgmWidget* widget) {
  return static_cast<NumberFormat*>(object_of_context(context_of_window(Vgm_WindowOf(widget))));
}

void set_first(char* separator, char c) {
  separator[0] = c;
  separator[1] = '\0';
}

bool usable_separator(char c, char other, bool grouping) {
  if ((c >= '0' && c <= '9') || Tkit_IsLetter(c)) return false;
  if (c == '-' || c == '+') return false;
  return !(grouping && c == other);
}

void show_separator(VgmWidget* edit, const char* separator) {
  const char text[2] = {separator[0], '\0'};
  Tkit_EditSetText(edit, text);
}

void show_thousands(VgmWidget* window, const NumberFormat& f) {
  VgmWidget* edit = Vgm_Child(window, ThousandsTEd);
  accept_entry(edit);
  if (f.grouping && f.thousandsSeparator[0])
    show_separator(edit, f.thousandsSeparator);
  else
    Tkit_EditSetText(edit, "");
  Vgm_Enable(edit, f.grouping ? 1 : 0);
}

void show_number_format(VgmWidget* window, const NumberFormat& f) {
  // Every field shows its value anew: an entry refused there is given up.
  for (int child : {DecimalsTEd, DecimalTEd, ThousandsTEd}) accept_entry(Vgm_Child(window, child));
  show_integer(Vgm_Child(window, DecimalsTEd), f.decimals);
  show_separator(Vgm_Child(window, DecimalTEd), f.decimalSeparator);
  Tkit_ButtonSetChecked(Vgm_Child(window, GroupingCBut), f.grouping ? 1 : 0);
  show_thousands(window, f);
  format_number_sample(Vgm_Child(window, SampleTEd), &f);
}

// A grouping switched on with two equal separators drops the thousands one.
void drop_clashing_separator(NumberFormat& f) {
  if (f.grouping && f.thousandsSeparator[0] && f.thousandsSeparator[0] == f.decimalSeparator[0]) {
    f.thousandsSeparator[0] = '\0';
  }
}

// An entry a field does not take is refused with a word and stays for
// correction, and OK waits for it: each went back to the value before
// without one.
void check_decimals(VgmWidget* edit) {
  NumberFormat* f = format_of(edit);
  if (Tkit_EditText(edit) == std::to_string(f->decimals)) {
    accept_entry(edit);
    return;
  }
  double value = 0.0;
  if (!take_entry(edit, count_rule(0.0, mostDecimals), &value)) return;
  f->decimals = static_cast<std::int32_t>(value);
  show_integer(edit, f->decimals);
  format_number_sample(Vgm_Child(Vgm_WindowOf(edit), SampleTEd), f);
}

// A separator typed: its first character, when it is no letter, digit or sign and,
// while numbers are grouped, not the other separator.
bool take_separator(VgmWidget* edit, char other, bool grouping) {
  const std::string text = Tkit_EditText(edit);
  if (text.empty() || !usable_separator(text[0], other, grouping)) {
    refuse_entry_saying(edit, with_correction_line(text_with_places(textSeparatorRule, {entry_field_name(edit)})));
    return false;
  }
  accept_entry(edit);
  return true;
}

void check_decimal_separator(VgmWidget* edit) {
  NumberFormat* f = format_of(edit);
  if (!take_separator(edit, f->thousandsSeparator[0], f->grouping != 0)) return;
  set_first(f->decimalSeparator, Tkit_EditText(edit)[0]);
  show_separator(edit, f->decimalSeparator);
  format_number_sample(Vgm_Child(Vgm_WindowOf(edit), SampleTEd), f);
}

void check_thousands_separator(VgmWidget* edit) {
  NumberFormat* f = format_of(edit);
  if (Tkit_EditText(edit).empty()) {
    accept_entry(edit);
    f->thousandsSeparator[0] = '\0';
  } else if (take_separator(edit, f->decimalSeparator[0], f->grouping != 0)) {
    set_first(f->thousandsSeparator, Tkit_EditText(edit)[0]);
  } else {
    return;
  }
  show_thousands(Vgm_WindowOf(edit), *f);
  format_number_sample(Vgm_Child(Vgm_WindowOf(edit), SampleTEd), f);
}

long decimals_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::integer, check_decimals, false);
}
long decimal_separator_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::text, check_decimal_separator, false);
}
long thousands_separator_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::text, check_thousands_separator, false);
}

// The entries as they stand (the fields' own checks first).
void take_number_format(VgmWidget* window) {
  check_decimals(Vgm_Child(window, DecimalsTEd));
  check_decimal_separator(Vgm_Child(window, DecimalTEd));
  NumberFormat* f = format_of(window);
  f->grouping = Tkit_ButtonChecked(Vgm_Child(window, GroupingCBut)) ? 1 : 0;
  if (f->grouping)
    check_thousands_separator(Vgm_Child(window, ThousandsTEd));
  else
    f->thousandsSeparator[0] = '\0';
  drop_clashing_separator(*f);
}

bool number_format_changed(const NumberFormat& f) {
  return f.decimals != f.savedDecimals || f.grouping != f.savedGrouping ||
         f.decimalSeparator[0] != f.savedDecimalSeparator[0] || f.thousandsSeparator[0] != f.savedThousandsSeparator[0];
}

void restore_saved(NumberFormat& f) {
  f.decimals = f.savedDecimals;
  std::memcpy(f.decimalSeparator, f.savedDecimalSeparator, sizeof f.decimalSeparator);
  std::memcpy(f.thousandsSeparator, f.savedThousandsSeparator, sizeof f.thousandsSeparator);
  f.grouping = f.savedGrouping;
}

long grouping_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  NumberFormat* f = format_of(window);
  f->grouping = f->grouping ? 0 : 1;
  drop_clashing_separator(*f);
  show_thousands(window, *f);
  format_number_sample(Vgm_Child(window, SampleTEd), f);
  return result;
}

// The locale's separators, two decimals and grouping.
long locale_event(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  NumberFormat* f = format_of(window);
  const LocaleItems locale = locale_items();
  f->decimals = 2;
  std::snprintf(f->decimalSeparator, sizeof f->decimalSeparator, "%s", locale.decimalSeparator.c_str());
  std::snprintf(f->thousandsSeparator, sizeof f->thousandsSeparator, "%s", locale.thousandSeparator.c_str());
  f->grouping = 1;
  drop_clashing_separator(*f);
  show_number_format(window, *f);
  return 0;
}

// ---- the recipe's hooks --------------------------------------------------------------------

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, DecimalsTEd), decimals_event);
  Res_SetCallback(Vgm_Child(window, DecimalTEd), decimal_separator_event);
  Res_SetCallback(Vgm_Child(window, ThousandsTEd), thousands_separator_event);
  Vgm_SetEventHandler(Vgm_Child(window, GroupingCBut), Ev_ButtonPressed, grouping_event);
  Vgm_SetEventHandler(Vgm_Child(window, LocaleBut), Ev_ButtonPressed, locale_event);
}

// object: the NumberFormat; what it holds now comes back after Cancel.
void fill(VgmWidget* window, const WindowRequest& request) {
  auto* format = request.object_as<NumberFormat>();
  format->savedDecimals = format->decimals;
  std::memcpy(format->savedDecimalSeparator, format->decimalSeparator, sizeof format->decimalSeparator);
  std::memcpy(format->savedThousandsSeparator, format->thousandsSeparator, sizeof format->thousandsSeparator);
  format->savedGrouping = format->grouping;
  Tkit_EditSetMaxLength(Vgm_Child(window, DecimalTEd), 4);
  Tkit_EditSetMaxLength(Vgm_Child(window, ThousandsTEd), 4);
  Tkit_EditSetText(Vgm_Child(window, ExplainTArea), text_by_number(1184, 0));
  show_number_format(window, *format);
}

// OK takes the entries as they stand; Cancel asks only when they changed.
int is_modified(VgmWidget* window, int beforeStoring, int* keepResults) {
  *keepResults = 1;
  return beforeStoring || number_format_changed(*format_of(window));
}

void store(VgmWidget* window, int) { take_number_format(window); }

int finish(VgmWidget* window, int code) {
  if (code != dialogConfirmed) restore_saved(*format_of(window));
  return code;
}

constexpr ChildText texts[] = {
    {DecimalsTEd, 1181}, {DecimalTEd, 1182}, {ThousandsTEd, 1183},
    {SampleTEd, 135},    {LocaleBut, 69},    {ExplainTArea, 319},
};

const WindowRecipe recipe = editing_recipe({.module = "win_def",
                                            .window = "Win2",
                                            .kind = WindowKind::numberFormat,
                                            .modal = true,
                                            .title = 1180,
                                            .texts = texts,
                                            .finish = finish},
                                           {is_modified, store, set_callbacks, fill});

}  // namespace

void number_sample_text(const NumberFormat& f, char* text, int size) {
  const int d = f.decimals < 0 ? 0 : (f.decimals > 6 ? 6 : f.decimals);
  double value = 1234.0, place = 1.0;
  for (int i = 0; i < d; ++i) {
    place /= 10.0;
    value += d * place;
  }
  char plain[64];
  std::snprintf(plain, sizeof plain, "%.*f", d, value);
  const char* point = std::strchr(plain, '.');
  const std::string integer(plain, point ? static_cast<std::size_t>(point - plain) : std::strlen(plain));
  std::string out;
  const bool group = f.grouping && f.thousandsSeparator[0];
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (group && i > 0 && (integer.size() - i) % 3 == 0) out += f.thousandsSeparator[0];
    out += integer[i];
  }
  if (point) {
    out += f.decimalSeparator[0] ? f.decimalSeparator[0] : '.';
    out += point + 1;
  }
  std::snprintf(text, static_cast<std::size_t>(size), "%s", out.c_str());
}

void format_number_sample(VgmWidget* edit, const NumberFormat* format) {
  char text[64];
  number_sample_text(*format, text, sizeof text);
  Tkit_EditSetText(edit, text);
}

extern const WindowModule numberFormatDialog = {.recipe = &recipe};
