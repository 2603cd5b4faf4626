// The print options dialog, "Win2" of "win_pri": report language and its
// print fonts, paper and margins, orientation, the items of the page head
// and foot and the look of printed tables. Everything is edited in a
// working copy; OK writes the defaults file and the report language's
// fonts record, Cancel writes nothing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "framework/message_box_window.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "shell/settings/print_options.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/settings/settings_support.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

enum PrintChild {
  childLanguageCaption = 0,
  childLanguage = 1,
  childUnitCaption = 2,
  childUnit = 3,
  panelPaper = 4,
  panelMargins = 5,
  panelOrientation = 6,
  panelHeadFoot = 7,
  panelFonts = 8,
  childOk = 9,
  childCancel = 10
};
// Children of the head-and-foot panel.
enum HeadFootChild {
  hfPageNumber = 0,
  hfPageText = 1,
  hfFirstPage = 2,
  hfPageAlign = 4,
  hfPagePlace = 6,
  hfDate = 7,
  hfDateAlign = 9,
  hfDatePlace = 11,
  hfHead = 12,
  hfHeadText = 13,
  hfHeadAlign = 15,
  hfFoot = 16,
  hfFootText = 17,
  hfFootAlign = 19,
  hfEmblem = 20,
  hfLogo = 21,
  hfLogoButton = 22,
  hfGrid = 23,
  hfColours = 24,
  hfWarnings = 25,
  hfExtra = 26
};
constexpr int paperCount = 43;
// Lengths are kept in points of 72.27 to the inch; the dialog's "points"
// are those of 72 to the inch that paper sizes are given in (A4 is
// 595.28 x 841.89).
constexpr double pointsPerInch = 72.27;
constexpr double pointsPerMillimetre = 2.8452755905511813;
constexpr double pointsPerPrinterPoint = pointsPerInch / 72.0;

VgmWidget* head_foot(VgmWidget* w, int i) { return dialog_child(w, panelHeadFoot, i); }

double unit_factor(int unit) {
  return unit == 1 ? pointsPerInch : (unit == 2 ? pointsPerMillimetre : pointsPerPrinterPoint);
}

// The lengths edited in the dialog, by their field: width, height, margins.
double* length_of(PrintOptionsBlock& b, VgmWidget* w, VgmWidget* edit) {
  if (edit == dialog_child(w, panelPaper, 2)) return &b.lengths[0];
  if (edit == dialog_child(w, panelPaper, 3)) return &b.lengths[1];
  for (int i = 0; i < 4; ++i) {
    if (edit == dialog_child(w, panelMargins, i)) return &b.lengths[2 + i];
  }
  return nullptr;
}

void show_page_sizes(VgmWidget* w) {
  PrintOptionsBlock* b = print_options_block(w);
  if (!b) return;
  b->unitFactor = unit_factor(b->work.lengthUnit);
  show_real(dialog_child(w, panelPaper, 2), b->lengths[0] / b->unitFactor, 2);
  show_real(dialog_child(w, panelPaper, 3), b->lengths[1] / b->unitFactor, 2);
  for (int i = 0; i < 4; ++i) show_real(dialog_child(w, panelMargins, i), b->lengths[2 + i] / b->unitFactor, 2);
}

void check_length(VgmWidget* edit) {
  VgmWidget* w = Vgm_WindowOf(edit);
  PrintOptionsBlock* b = print_options_block(w);
  double* length = b ? length_of(*b, w, edit) : nullptr;
  if (!length) return;
  double value = 0.0;
  if (read_real(edit, &value) && value >= 0.0) *length = b->unitFactor * value;
  show_real(edit, *length / b->unitFactor, 2);
}

bool shows_its_length(VgmWidget* w, PrintOptionsBlock& b, VgmWidget* edit) {
  const double* length = length_of(b, w, edit);
  if (!length) return true;
  const std::string text = Tkit_EditText(edit);
  show_real(edit, *length / b.unitFactor, 2);
  const bool same = Tkit_EditText(edit) == text;
  Tkit_EditSetText(edit, text.c_str());
  return same;
}

// A whole number in its range: the real value is tested before it is cut,
// so that no entry wraps in its 16-bit field.
void check_whole(VgmWidget* edit, std::int16_t* field, double lowest, double highest) {
  double value = 0.0;
  if (read_real(edit, &value) && value >= lowest && value < highest + 1.0) *field = static_cast<std::int16_t>(value);
  show_integer(edit, *field);
}

void check_first_page(VgmWidget* edit) {
  if (PrintOptionsBlock* b = print_options_block(Vgm_WindowOf(edit)))
    check_whole(edit, &b->work.firstPageNumber, 1, 32767);
}

void check_extra(VgmWidget* edit) {
  if (PrintOptionsBlock* b = print_options_block(Vgm_WindowOf(edit)))
    check_whole(edit, &b->work.printColumnExtra, 0, 99);
}

void check_head_foot_text(VgmWidget* edit) {
  VgmWidget* w = Vgm_WindowOf(edit);
  PrintOptionsBlock* b = print_options_block(w);
  if (!b) return;
  const std::string text = Tkit_EditText(edit);
  if (edit == head_foot(w, hfPageText))
    copy_text(b->work.pageNumberText, sizeof b->work.pageNumberText, text);
  else if (edit == head_foot(w, hfHeadText))
    copy_text(b->work.headText, sizeof b->work.headText, text);
  else
    copy_text(b->work.footText, sizeof b->work.footText, text);
}

long length_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, fieldReal, check_length, false);
}
long first_page_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, fieldInteger, check_first_page, false);
}
long extra_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, fieldInteger, check_extra, false);
}
long head_foot_text_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, fieldText, check_head_foot_text, true);
}

void show_orientation(VgmWidget* w, int orientation) {
  Tkit_StaticSetIcon(dialog_child(w, panelOrientation, 2), Vgm_LoadIcon("q3_icons", orientation ? "Icon25" : "Icon24"));
}

void enable_paper_size(VgmWidget* w, int paper) {
  Vgm_Enable(dialog_child(w, panelPaper, 2), paper == 0 ? 1 : 0);
  Vgm_Enable(dialog_child(w, panelPaper, 3), paper == 0 ? 1 : 0);
}

// The controls that depend on the check button of an item of head or foot.
void enable_dependants(VgmWidget* w, int check, int on) {
  int first = 0, last = -1;
  switch (check) {
    case hfPageNumber:
      first = 1;
      last = 6;
      break;
    case hfDate:
      first = 8;
      last = 11;
      break;
    case hfHead:
      first = 13;
      last = 15;
      break;
    case hfFoot:
      first = 17;
      last = 19;
      break;
    default: break;
  }
  for (int i = first; i <= last; ++i) Vgm_Enable(head_foot(w, i), on);
}

std::int16_t* flag_of(SettingsRecord& r, int check) {
  switch (check) {
    case hfPageNumber: return &r.pageNumberOn;
    case hfDate: return &r.dateLineOn;
    case hfHead: return &r.headTextOn;
    case hfFoot: return &r.footTextOn;
    case hfEmblem: return &r.printEmblem;
    case hfLogo: return &r.printLogo;
    case hfGrid: return &r.gridLines;
    case hfColours: return &r.chartPrintColours;
    case hfWarnings: return &r.footWarnings;
    default: return nullptr;
  }
}

long check_button_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* w = Vgm_WindowOf(button);
  PrintOptionsBlock* b = print_options_block(w);
  const int i = Vgm_WidgetIndex(button);
  std::int16_t* flag = b ? flag_of(b->work, i) : nullptr;
  if (!flag) return result;
  *flag = *flag ? 0 : 1;
  enable_dependants(w, i, *flag);
  return result;
}

long choice_combo_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  if (event != Ev_ComboChosen) return result;
  VgmWidget* w = Vgm_WindowOf(combo);
  PrintOptionsBlock* b = print_options_block(w);
  const int i = Tkit_ComboSelected(combo);
  if (!b || i < 0) return result;
  if (combo == Vgm_Child(w, childLanguage)) {
    b->languagePosition = i;
    report_language_chosen(w);
  } else if (combo == Vgm_Child(w, childUnit) && i != b->work.lengthUnit) {
    b->work.lengthUnit = static_cast<std::int16_t>(i);
    show_page_sizes(w);
  } else if (combo == dialog_child(w, panelPaper, 1) && i != b->work.paperSize) {
    b->work.paperSize = i;
    paper_dimensions(i, &b->lengths[0], &b->lengths[1]);
    enable_paper_size(w, i);
    show_page_sizes(w);
  }
  return result;
}

long orientation_event(VgmWidget* radio, int event, void* data) {
  const long result = Vgm_DefaultHandler(radio, event, data);
  if (event == Ev_ButtonPressed) {
    VgmWidget* w = Vgm_WindowOf(radio);
    if (PrintOptionsBlock* b = print_options_block(w)) {
      b->work.orientation = static_cast<std::int16_t>(Vgm_WidgetIndex(radio) == 0 ? 0 : 1);
      show_orientation(w, b->work.orientation);
    }
  }
  return result;
}

long print_button_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* w = Vgm_WindowOf(button);
  if (button == Vgm_Child(w, childOk)) {
    store_print_options(w);
    Vgm_EndModal(w, 0);
  } else if (button == Vgm_Child(w, childCancel)) {
    Vgm_EndModal(w, 0);
  } else if (button == head_foot(w, hfLogoButton)) {
    open_window(kindLogoDialog, nullptr, dialog_slot(w));
  } else {
    return Vgm_DefaultHandler(button, event, data);
  }
  return 0;
}

void set_print_callbacks(VgmWidget* w) {
  for (VgmWidget* combo : {Vgm_Child(w, childLanguage), Vgm_Child(w, childUnit), dialog_child(w, panelPaper, 1),
                           head_foot(w, hfPageAlign), head_foot(w, hfPagePlace), head_foot(w, hfDateAlign),
                           head_foot(w, hfDatePlace), head_foot(w, hfHeadAlign), head_foot(w, hfFootAlign)}) {
    Res_SetCallback(combo, choice_combo_event);
  }
  Res_SetCallback(dialog_child(w, panelPaper, 2), length_event);
  Res_SetCallback(dialog_child(w, panelPaper, 3), length_event);
  for (int i = 0; i < 4; ++i) Res_SetCallback(dialog_child(w, panelMargins, i), length_event);
  Res_SetCallback(dialog_child(w, panelOrientation, 0), orientation_event);
  Res_SetCallback(dialog_child(w, panelOrientation, 1), orientation_event);
  for (int i : {hfPageNumber, hfDate, hfHead, hfFoot, hfEmblem, hfLogo, hfGrid, hfColours, hfWarnings}) {
    Res_SetCallback(head_foot(w, i), check_button_event);
  }
  for (int i : {hfPageText, hfHeadText, hfFootText}) Res_SetCallback(head_foot(w, i), head_foot_text_event);
  Res_SetCallback(head_foot(w, hfFirstPage), first_page_event);
  Res_SetCallback(head_foot(w, hfExtra), extra_event);
  for (VgmWidget* button : {Vgm_Child(w, childOk), Vgm_Child(w, childCancel), head_foot(w, hfLogoButton)}) {
    Res_SetCallback(button, print_button_event);
  }
  set_font_page_callbacks(w);
}

void set_print_texts(VgmWidget* w) {
  Vgm_SetWindowTitle(w, text_by_number(243, 0));
  set_static_text(Vgm_Child(w, childLanguageCaption), 244, 0);
  set_static_text(Vgm_Child(w, childUnitCaption), 245, 0);
  set_panel_title(Vgm_Child(w, panelPaper), 249, 0);
  set_panel_title(Vgm_Child(w, panelMargins), 296, 0);
  set_panel_title(Vgm_Child(w, panelOrientation), 301, 0);
  set_static_text(dialog_child(w, panelPaper, 0), 250, 0);
  set_field_label(dialog_child(w, panelPaper, 2), 294, 0);
  set_field_label(dialog_child(w, panelPaper, 3), 295, 0);
  for (int i = 0; i < 4; ++i) set_field_label(dialog_child(w, panelMargins, i), 297 + i, 0);
  Tkit_ButtonSetLabel(dialog_child(w, panelOrientation, 0), text_by_number(302, 0));
  Tkit_ButtonSetLabel(dialog_child(w, panelOrientation, 1), text_by_number(303, 0));
  const struct {
    int child, text;
  } checks[] = {{hfPageNumber, 304}, {hfDate, 337}, {hfHead, 310},    {hfFoot, 333},
                {hfEmblem, 311},     {hfGrid, 313}, {hfColours, 314}, {hfWarnings, 936}};
  for (const auto& c : checks) Tkit_ButtonSetLabel(head_foot(w, c.child), text_by_number(c.text, 0));
  set_field_label(head_foot(w, hfPageText), 331, 0);
  set_field_label(head_foot(w, hfFirstPage), 305, 0);
  set_field_label(head_foot(w, hfExtra), 335, 0);
  for (int i : {3, 8, 14, 18}) set_static_text(head_foot(w, i), 306, 0);
  for (int i : {5, 10}) set_static_text(head_foot(w, i), 332, 0);
  Tkit_ButtonSetLabel(head_foot(w, hfLogoButton), text_by_number(312, 0));
  set_font_page_texts(w);
  Tkit_ButtonSetLabel(Vgm_Child(w, childOk), text_by_number(65, 0));
  Tkit_ButtonSetLabel(Vgm_Child(w, childCancel), text_by_number(66, 0));
}

void fill_choice_combo(VgmWidget* combo, int first, int count, int selected) {
  fill_text_combo(combo, first, count, selected);
}

void fill_print_options(VgmWidget* w) {
  auto owned = std::make_unique<PrintOptionsBlock>();
  PrintOptionsBlock& b = *owned;
  context_of_window(w)->privateData = std::move(owned);
  b.work = settings;
  SettingsRecord& r = b.work;
  b.lengths[0] = r.pageWidth;
  b.lengths[1] = r.pageHeight;
  for (int i = 0; i < 4; ++i) b.lengths[2 + i] = r.margins[i];
  b.fontPage = 0;
  b.languages = installed_languages();
  b.languagePosition = fill_language_combo(Vgm_Child(w, childLanguage), b.languages, settings.outputLanguageSetting);
  b.openPosition = b.languagePosition;
  report_language_chosen(w);
  fill_text_combo(Vgm_Child(w, childUnit), 246, 3, r.lengthUnit);
  fill_text_combo(dialog_child(w, panelPaper, 1), 251, paperCount, r.paperSize);
  enable_paper_size(w, r.paperSize);
  show_page_sizes(w);
  Tkit_ButtonSetChecked(dialog_child(w, panelOrientation, r.orientation ? 1 : 0), 1);
  show_orientation(w, r.orientation);

  for (int i : {hfPageNumber, hfDate, hfHead, hfFoot, hfEmblem, hfLogo, hfGrid, hfColours, hfWarnings}) {
    Tkit_ButtonSetChecked(head_foot(w, i), *flag_of(r, i) ? 1 : 0);
  }
  const struct {
    int child;
    const char* text;
    int length;
  } texts[] = {{hfPageText, r.pageNumberText, 15}, {hfHeadText, r.headText, 51}, {hfFootText, r.footText, 51}};
  for (const auto& t : texts) {
    VgmWidget* edit = head_foot(w, t.child);
    Tkit_EditSetMaxLength(edit, t.length);
    Tkit_EditSetText(edit, t.text);
    make_edit_rtl(edit);
  }
  show_integer(head_foot(w, hfFirstPage), r.firstPageNumber);
  show_integer(head_foot(w, hfExtra), r.printColumnExtra);
  fill_choice_combo(head_foot(w, hfPageAlign), 307, 3, r.pageNumberAlign);
  fill_choice_combo(head_foot(w, hfDateAlign), 307, 3, r.dateLineAlign);
  fill_choice_combo(head_foot(w, hfHeadAlign), 307, 3, r.headTextAlign);
  fill_choice_combo(head_foot(w, hfFootAlign), 307, 3, r.footTextAlign);
  const int places[2] = {310, 333};
  for (int i : {hfPagePlace, hfDatePlace}) {
    VgmWidget* combo = head_foot(w, i);
    Tkit_ComboClear(combo);
    for (int p = 0; p < 2; ++p) Tkit_ComboAddItem(combo, text_by_number(places[p], 0), p);
    const int chosen = i == hfPagePlace ? r.pageNumberPlace : r.dateLinePlace;
    if (chosen == 0 || chosen == 1) Tkit_ComboSelect(combo, chosen);
    set_grid_header_style(combo);
  }
  for (int i : {hfPageNumber, hfDate, hfHead, hfFoot}) enable_dependants(w, i, *flag_of(r, i) ? 1 : 0);
}

}  // namespace

PrintOptionsBlock* print_options_block(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  return ctx ? static_cast<PrintOptionsBlock*>(ctx->privateData.get()) : nullptr;
}

int store_print_options(VgmWidget* w) {
  PrintOptionsBlock* b = print_options_block(w);
  if (!b) return 0;
  // Entries still being typed count as they are checked.
  check_first_page(head_foot(w, hfFirstPage));
  check_extra(head_foot(w, hfExtra));
  for (int i : {hfPageText, hfHeadText, hfFootText}) check_head_foot_text(head_foot(w, i));
  // A length field is read again only when it no longer shows its length:
  // the rounded text of an untouched field must not replace the length.
  for (VgmWidget* edit :
       {dialog_child(w, panelPaper, 2), dialog_child(w, panelPaper, 3), dialog_child(w, panelMargins, 0),
        dialog_child(w, panelMargins, 1), dialog_child(w, panelMargins, 2), dialog_child(w, panelMargins, 3)}) {
    if (!shows_its_length(w, *b, edit)) check_length(edit);
  }

  SettingsRecord& r = settings;
  const SettingsRecord& c = b->work;
  const int position = Tkit_ComboSelected(Vgm_Child(w, childLanguage));
  if (position >= 0 && position < static_cast<int>(b->languages.size())) {
    r.outputLanguageSetting = static_cast<std::int16_t>(b->languages[static_cast<std::size_t>(position)]);
  }
  store_report_fonts(w, r.outputLanguageSetting);
  r.printColumnExtra = c.printColumnExtra;
  r.printSpare = c.printSpare;
  r.firstPageNumber = c.firstPageNumber;
  for (int i = 0; i < 4; ++i) r.margins[i] = b->lengths[2 + i];
  std::memcpy(r.pageNumberText, c.pageNumberText, sizeof r.pageNumberText);
  r.pageNumberOn = c.pageNumberOn;
  r.dateLineOn = c.dateLineOn;
  r.headTextOn = c.headTextOn;
  std::memcpy(r.headText, c.headText, sizeof r.headText);
  r.footTextOn = c.footTextOn;
  std::memcpy(r.footText, c.footText, sizeof r.footText);
  r.lengthUnit = c.lengthUnit;
  r.orientation = c.orientation;
  r.paperSize = c.paperSize;
  r.pageWidth = b->lengths[0];
  r.pageHeight = b->lengths[1];
  r.gridLines = c.gridLines;
  r.printEmblem = c.printEmblem;
  r.footWarnings = c.footWarnings;
  r.printLogo = c.printLogo;
  r.chartPrintColours = c.chartPrintColours;
  auto chosen = [&](int child, std::int16_t value) {
    const int i = Tkit_ComboSelected(head_foot(w, child));
    return static_cast<std::int16_t>(i >= 0 ? i : value);
  };
  r.pageNumberPlace = chosen(hfPagePlace, r.pageNumberPlace);
  r.pageNumberAlign = chosen(hfPageAlign, r.pageNumberAlign);
  r.dateLinePlace = chosen(hfDatePlace, r.dateLinePlace);
  r.dateLineAlign = chosen(hfDateAlign, r.dateLineAlign);
  r.headTextAlign = chosen(hfHeadAlign, r.headTextAlign);
  r.footTextAlign = chosen(hfFootAlign, r.footTextAlign);
  return save_settings_record();
}

void open_win_pri_win2(int slot) {
  VgmWidget* w = load_settings_dialog("win_pri", "Win2", kindPrintOptionsDialog, slot);
  if (!w) return;
  set_print_callbacks(w);
  set_print_texts(w);
  fill_print_options(w);
  run_settings_dialog(w);
}
