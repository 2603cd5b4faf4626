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

#include "framework/entry_refusal.h"
#include "framework/message_box_window.h"
#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_pri.h"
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

using namespace layout::win_pri::Win2;
using Paper = PaperPanelChildren;
using Margins = MarginPanelChildren;
using Orientation = OrientationPanelChildren;
using HF = HeadFootPanelChildren;
// The paper names are the 43 texts from 251 to 293; text 294 is already the caption of the width
// field.
constexpr int paperCount = 43;
// Lengths are kept in points of 72.27 to the inch; the dialog's "points"
// are those of 72 to the inch that paper sizes are given in (A4 is
// 595.28 x 841.89).
constexpr double pointsPerInch = 72.27;
// This is 72.27 / 25.4, the points of an inch divided by its millimetres.
constexpr double pointsPerMillimetre = 2.8452755905511813;
// About 1.00375, so an A4 width of 595.28 in the dialog's points is kept as about 597.51.
constexpr double pointsPerPrinterPoint = pointsPerInch / 72.0;

VgmWidget* head_foot(VgmWidget* w, int i) { return dialog_child(w, HeadFootPanel, i); }

// Gives the kept points in one unit of the dialog: 1 is inches, 2 millimetres, and any other value
// the points of 72 to the inch. Kept lengths are divided by it for display and entries multiplied
// by it.
double unit_factor(int unit) {
  return unit == 1 ? pointsPerInch : (unit == 2 ? pointsPerMillimetre : pointsPerPrinterPoint);
}

// The lengths edited in the dialog, by their field: width, height, margins.
double* length_of(PrintOptionsBlock& b, VgmWidget* w, VgmWidget* edit) {
  if (edit == dialog_child(w, PaperPanel, Paper::WidthTEd)) return &b.lengths[0];
  if (edit == dialog_child(w, PaperPanel, Paper::HeightTEd)) return &b.lengths[1];
  // Counts on the four margin fields having consecutive child numbers from TopTEd on, in the order
  // of the record's margins; they use lengths[2] to lengths[5].
  for (int i = 0; i < 4; ++i) {
    if (edit == dialog_child(w, MarginPanel, Margins::TopTEd + i)) return &b.lengths[2 + i];
  }
  return nullptr;
}

// Changing the unit changes only what is shown, as the lengths themselves stay in points. The
// factor is set before the fields are filled and stays in the block, so that check_length later
// reads an entry in the unit it was shown in.
void show_page_sizes(VgmWidget* w) {
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(w);
  if (!b) return;
  b->unitFactor = unit_factor(b->work.lengthUnit);
  // Each field shows its length anew: an entry refused there before is
  // given up with it.
  auto show = [b](VgmWidget* edit, double length) {
    accept_entry(edit);
    show_real(edit, length / b->unitFactor, 2);
  };
  show(dialog_child(w, PaperPanel, Paper::WidthTEd), b->lengths[0]);
  show(dialog_child(w, PaperPanel, Paper::HeightTEd), b->lengths[1]);
  for (int i = 0; i < 4; ++i) show(dialog_child(w, MarginPanel, Margins::TopTEd + i), b->lengths[2 + i]);
}

// Tells whether the field still holds the text its stored length would give. It writes that text
// into the field, reads it back for comparison and then restores what was there, so the field ends
// up unchanged. A field that has no length counts as unchanged, which makes callers leave it
// alone.
bool shows_its_length(VgmWidget* w, PrintOptionsBlock& b, VgmWidget* edit) {
  const double* length = length_of(b, w, edit);
  if (!length) return true;
  const std::string text = Tkit_EditText(edit);
  show_real(edit, *length / b.unitFactor, 2);
  const bool same = Tkit_EditText(edit) == text;
  Tkit_EditSetText(edit, text.c_str());
  return same;
}

void check_length(VgmWidget* edit) {
  VgmWidget* w = Vgm_WindowOf(edit);
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(w);
  double* length = b ? length_of(*b, w, edit) : nullptr;
  if (!length) return;
  // A length the field shows changes nothing; a text that is no length of
  // 0 or more is refused with a word and stays for correction (it went
  // back to the length without one).
  if (shows_its_length(w, *b, edit)) {
    accept_entry(edit);
    return;
  }
  double value = 0.0;
  // A refused entry leaves the stored length as it was. An accepted one is stored unrounded
  // although the field shows two decimals: 1.234 inches are kept as about 89.18 points and shown
  // as 1.23.
  if (!take_entry(edit, amount_rule(), &value)) return;
  *length = b->unitFactor * value;
  show_real(edit, value, 2);
}

// A whole number in its range, tested before it is stored, so that no
// entry wraps in its 16-bit field; anything else is refused with a word and
// stays for correction.
void check_whole(VgmWidget* edit, std::int16_t* field, double lowest, double highest) {
  // The comparison is with the plain decimal writing of the stored number, so the same value
  // written in another way goes on to take_entry and is then shown anew.
  if (Tkit_EditText(edit) == std::to_string(*field)) {
    accept_entry(edit);
    return;
  }
  double value = 0.0;
  if (!take_entry(edit, count_rule(lowest, highest), &value)) return;
  *field = static_cast<std::int16_t>(value);
  show_integer(edit, *field);
}

// The upper end, 32767, is the largest number the 16-bit field can hold.
void check_first_page(VgmWidget* edit) {
  if (PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(Vgm_WindowOf(edit)))
    check_whole(edit, &b->work.firstPageNumber, 1, 32767);
}

void check_extra(VgmWidget* edit) {
  if (PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(Vgm_WindowOf(edit)))
    check_whole(edit, &b->work.printColumnExtra, 0, 99);
}

// Any text is accepted here, so nothing is refused; copy_text is given the size of the target
// buffer as its bound. A field that is neither the page text nor the head text is taken for the
// foot text, so a further field with this check would need a branch of its own.
void check_head_foot_text(VgmWidget* edit) {
  VgmWidget* w = Vgm_WindowOf(edit);
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(w);
  if (!b) return;
  const std::string text = Tkit_EditText(edit);
  if (edit == head_foot(w, HF::PageTextTEd))
    copy_text(b->work.pageNumberText, sizeof b->work.pageNumberText, text);
  else if (edit == head_foot(w, HF::HeadTEd))
    copy_text(b->work.headText, sizeof b->work.headText, text);
  else
    copy_text(b->work.footText, sizeof b->work.footText, text);
}

// The check is handed over as a plain function that gets nothing but the field. That is why the
// check functions find the window and its block again from the edit itself.
long length_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::real, check_length, false);
}
long first_page_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::integer, check_first_page, false);
}
long extra_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::integer, check_extra, false);
}
long head_foot_text_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::text, check_head_foot_text, true);
}

// Orientation 0 is portrait and shows Icon24; any other value shows Icon25 for landscape.
void show_orientation(VgmWidget* w, int orientation) {
  Tkit_StaticSetIcon(dialog_child(w, OrientationPanel, Orientation::OrientationStatic),
                     Vgm_LoadIcon("q3_icons", orientation ? "Icon25" : "Icon24"));
}

// Only paper 0 lets the user type width and height. For the other papers the two fields are
// disabled, as their size comes from paper_dimensions.
void enable_paper_size(VgmWidget* w, int paper) {
  Vgm_Enable(dialog_child(w, PaperPanel, Paper::WidthTEd), paper == 0 ? 1 : 0);
  Vgm_Enable(dialog_child(w, PaperPanel, Paper::HeightTEd), paper == 0 ? 1 : 0);
}

// The controls that depend on the check button of an item of head or foot.
void enable_dependants(VgmWidget* w, int check, int on) {
  // An empty range to start with: a check button without dependants, such as the one for the grid,
  // falls to the default case and the loop below does not run.
  int first = 0, last = -1;
  switch (check) {
    case HF::PageNumberCBut:
      // These bounds, like those of the other cases, are child numbers within the head-and-foot
      // panel. They hold only while the layout keeps the controls of an item together in this
      // order.
      first = 1;
      last = 6;
      break;
    case HF::DateCBut:
      first = 8;
      last = 11;
      break;
    case HF::HeadCBut:
      first = 13;
      last = 15;
      break;
    case HF::FootCBut:
      first = 17;
      last = 19;
      break;
    default: break;
  }
  for (int i = first; i <= last; ++i) Vgm_Enable(head_foot(w, i), on);
}

// The one place that ties a check button to its field in the record, used for filling, toggling
// and enabling. The result points into the record passed in. fill_print_options uses it without a
// test for null, so a button added to the lists there needs a case here first.
std::int16_t* flag_of(SettingsRecord& r, int check) {
  switch (check) {
    case HF::PageNumberCBut: return &r.pageNumberOn;
    case HF::DateCBut: return &r.dateLineOn;
    case HF::HeadCBut: return &r.headTextOn;
    case HF::FootCBut: return &r.footTextOn;
    case HF::EmblemCBut: return &r.printEmblem;
    case HF::LogoCBut: return &r.printLogo;
    case HF::GridCBut: return &r.gridLines;
    case HF::ColoursCBut: return &r.chartPrintColours;
    case HF::WarningsCBut: return &r.footWarnings;
    default: return nullptr;
  }
}

// Changes the working copy only; the settings themselves follow in store_print_options. The
// button's child number selects both the flag and the controls that are enabled or disabled with
// it.
long check_button_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event != Ev_ButtonPressed) return result;
  VgmWidget* w = Vgm_WindowOf(button);
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(w);
  const int i = Vgm_WidgetIndex(button);
  std::int16_t* flag = b ? flag_of(b->work, i) : nullptr;
  if (!flag) return result;
  *flag = *flag ? 0 : 1;
  enable_dependants(w, i, *flag);
  return result;
}

// Nine lists share this handler, but only language, unit and paper act at once, because other
// controls depend on them. The alignment and place lists match no branch; their selection is read
// when store_print_options runs.
long choice_combo_event(VgmWidget* combo, int event, void*) {
  const long result = handle_list_event(combo, event);
  if (event != Ev_ComboChosen) return result;
  VgmWidget* w = Vgm_WindowOf(combo);
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(w);
  const int i = Tkit_ComboSelected(combo);
  if (!b || i < 0) return result;
  if (combo == Vgm_Child(w, LanguageCBox)) {
    // The handler runs after the list has taken the new selection, and report_language_chosen
    // reads the language from the list, not from languagePosition.
    b->languagePosition = i;
    report_language_chosen(w);
  } else if (combo == Vgm_Child(w, UnitCBox) && i != b->work.lengthUnit) {
    b->work.lengthUnit = static_cast<std::int16_t>(i);
    show_page_sizes(w);
  } else if (combo == dialog_child(w, PaperPanel, Paper::PaperCBox) && i != b->work.paperSize) {
    b->work.paperSize = i;
    // The new width and height must be in lengths before show_page_sizes runs, since it fills the
    // fields from there and gives up any refused entry in them.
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
    if (PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(w)) {
      // The radio button is told by its child number in the panel; one that is not the portrait
      // button stores 1, landscape.
      b->work.orientation = static_cast<std::int16_t>(Vgm_WidgetIndex(radio) == Orientation::PortraitRBut ? 0 : 1);
      show_orientation(w, b->work.orientation);
    }
  }
  return result;
}

// The logo is a dialog of its own.
long logo_button_event(VgmWidget* button, int, void*) {
  VgmWidget* w = Vgm_WindowOf(button);
  WindowRequest request;
  request.kind = WindowKind::logo;
  request.slot = dialog_slot(w);
  request.from = w;
  open_window(request);
  return 0;
}

void set_print_callbacks(VgmWidget* w) {
  for (VgmWidget* combo :
       {Vgm_Child(w, LanguageCBox), Vgm_Child(w, UnitCBox), dialog_child(w, PaperPanel, Paper::PaperCBox),
        head_foot(w, HF::PageAlignCBox), head_foot(w, HF::PagePlaceCBox), head_foot(w, HF::DateAlignCBox),
        head_foot(w, HF::DatePlaceCBox), head_foot(w, HF::HeadAlignCBox), head_foot(w, HF::FootAlignCBox)}) {
    Res_SetCallback(combo, choice_combo_event);
  }
  Res_SetCallback(dialog_child(w, PaperPanel, Paper::WidthTEd), length_event);
  Res_SetCallback(dialog_child(w, PaperPanel, Paper::HeightTEd), length_event);
  for (int i = 0; i < 4; ++i) Res_SetCallback(dialog_child(w, MarginPanel, Margins::TopTEd + i), length_event);
  Res_SetCallback(dialog_child(w, OrientationPanel, Orientation::PortraitRBut), orientation_event);
  Res_SetCallback(dialog_child(w, OrientationPanel, Orientation::LandscapeRBut), orientation_event);
  for (int i : {HF::PageNumberCBut, HF::DateCBut, HF::HeadCBut, HF::FootCBut, HF::EmblemCBut, HF::LogoCBut,
                HF::GridCBut, HF::ColoursCBut, HF::WarningsCBut}) {
    Res_SetCallback(head_foot(w, i), check_button_event);
  }
  for (int i : {HF::PageTextTEd, HF::HeadTEd, HF::FootTEd}) Res_SetCallback(head_foot(w, i), head_foot_text_event);
  Res_SetCallback(head_foot(w, HF::FirstPageTEd), first_page_event);
  Res_SetCallback(head_foot(w, HF::ExtraTEd), extra_event);
  // Set for the press event alone, so logo_button_event can open its dialog without looking at the
  // event it gets.
  Vgm_SetEventHandler(head_foot(w, HF::LogoBut), Ev_ButtonPressed, logo_button_event);
  // This fills the list of faces as well, which has to be there before show_font_page can select a
  // face in it.
  set_font_page_callbacks(w);
}

void fill_choice_combo(VgmWidget* combo, int first, int count, int selected) {
  fill_text_combo(combo, first, count, selected);
}

// Copies the global settings into the block and fills the controls from the copy, so that leaving
// with Cancel needs no undoing. The block is used without a test and must therefore exist before
// this is called.
void fill_print_options(VgmWidget* w, const WindowRequest&) {
  PrintOptionsBlock& b = *recipe_block<PrintOptionsBlock>(w);
  b.work = settings;
  SettingsRecord& r = b.work;
  b.lengths[0] = r.pageWidth;
  b.lengths[1] = r.pageHeight;
  for (int i = 0; i < 4; ++i) b.lengths[2 + i] = r.margins[i];
  // Has to be set before report_language_chosen, which shows the entry of the current font page.
  b.fontPage = 0;
  b.languages = installed_languages();
  b.languagePosition = fill_language_combo(Vgm_Child(w, LanguageCBox), b.languages, settings.outputLanguageSetting);
  b.openPosition = b.languagePosition;
  // The language list must be filled and its selection made by now, because the language whose
  // fonts are read is taken from that selection.
  report_language_chosen(w);
  // The list positions are the unit numbers themselves, so texts 246 to 248 must stay in the order
  // that unit_factor expects: points, inches, millimetres.
  fill_text_combo(Vgm_Child(w, UnitCBox), 246, 3, r.lengthUnit);
  fill_text_combo(dialog_child(w, PaperPanel, Paper::PaperCBox), 251, paperCount, r.paperSize);
  enable_paper_size(w, r.paperSize);
  show_page_sizes(w);
  Tkit_ButtonSetChecked(
      dialog_child(w, OrientationPanel, r.orientation ? Orientation::LandscapeRBut : Orientation::PortraitRBut), 1);
  show_orientation(w, r.orientation);

  for (int i : {HF::PageNumberCBut, HF::DateCBut, HF::HeadCBut, HF::FootCBut, HF::EmblemCBut, HF::LogoCBut,
                HF::GridCBut, HF::ColoursCBut, HF::WarningsCBut}) {
    Tkit_ButtonSetChecked(head_foot(w, i), *flag_of(r, i) ? 1 : 0);
  }
  // The length is the limit set on the field while typing; check_head_foot_text bounds the text
  // once more by the size of its buffer.
  const struct {
    int child;
    const char* text;
    int length;
  } texts[] = {{HF::PageTextTEd, r.pageNumberText, 15}, {HF::HeadTEd, r.headText, 51}, {HF::FootTEd, r.footText, 51}};
  for (const auto& t : texts) {
    VgmWidget* edit = head_foot(w, t.child);
    Tkit_EditSetMaxLength(edit, t.length);
    Tkit_EditSetText(edit, t.text);
    make_edit_rtl(edit);
  }
  show_integer(head_foot(w, HF::FirstPageTEd), r.firstPageNumber);
  show_integer(head_foot(w, HF::ExtraTEd), r.printColumnExtra);
  fill_choice_combo(head_foot(w, HF::PageAlignCBox), 307, 3, r.pageNumberAlign);
  fill_choice_combo(head_foot(w, HF::DateAlignCBox), 307, 3, r.dateLineAlign);
  fill_choice_combo(head_foot(w, HF::HeadAlignCBox), 307, 3, r.headTextAlign);
  fill_choice_combo(head_foot(w, HF::FootAlignCBox), 307, 3, r.footTextAlign);
  // Head is place 0 and foot place 1, with the same texts as the check buttons of the head and
  // foot texts. The two numbers are not consecutive, so the lists are filled by hand and not by
  // fill_text_combo.
  const int places[2] = {310, 333};
  for (int i : {HF::PagePlaceCBox, HF::DatePlaceCBox}) {
    VgmWidget* combo = head_foot(w, i);
    Tkit_ComboClear(combo);
    for (int p = 0; p < 2; ++p) Tkit_ComboAddItem(combo, text_by_number(places[p], 0), p);
    const int chosen = i == HF::PagePlaceCBox ? r.pageNumberPlace : r.dateLinePlace;
    // A place in the record other than 0 or 1 selects nothing, and store_print_options then keeps
    // the old value unless the user chooses one.
    if (chosen == 0 || chosen == 1) Tkit_ComboSelect(combo, chosen);
    set_grid_header_style(combo);
  }
  // Only these four buttons have dependent controls, which start out enabled or disabled to match
  // the flags just shown.
  for (int i : {HF::PageNumberCBut, HF::DateCBut, HF::HeadCBut, HF::FootCBut})
    enable_dependants(w, i, *flag_of(r, i) ? 1 : 0);
}

}  // namespace

// First takes in the fields, then copies the working values into the global settings and saves
// them. An entry refused on the way does not stop this: its last accepted value is stored. The
// fields are copied one by one, so a setting this dialog does not edit keeps whatever value it has
// by now, even if it changed while the dialog was open.
int store_print_options(VgmWidget* w) {
  PrintOptionsBlock* b = recipe_block<PrintOptionsBlock>(w);
  if (!b) return 0;
  // Entries still being typed count as they are checked.
  check_first_page(head_foot(w, HF::FirstPageTEd));
  check_extra(head_foot(w, HF::ExtraTEd));
  for (int i : {HF::PageTextTEd, HF::HeadTEd, HF::FootTEd}) check_head_foot_text(head_foot(w, i));
  // A length field is read again only when it no longer shows its length:
  // the rounded text of an untouched field must not replace the length.
  for (VgmWidget* edit :
       {dialog_child(w, PaperPanel, Paper::WidthTEd), dialog_child(w, PaperPanel, Paper::HeightTEd),
        dialog_child(w, MarginPanel, Margins::TopTEd), dialog_child(w, MarginPanel, Margins::BottomTEd),
        dialog_child(w, MarginPanel, Margins::LeftTEd), dialog_child(w, MarginPanel, Margins::RightTEd)}) {
    if (!shows_its_length(w, *b, edit)) check_length(edit);
  }

  SettingsRecord& r = settings;
  const SettingsRecord& c = b->work;
  const int position = Tkit_ComboSelected(Vgm_Child(w, LanguageCBox));
  if (position >= 0 && position < static_cast<int>(b->languages.size())) {
    r.outputLanguageSetting = static_cast<std::int16_t>(b->languages[static_cast<std::size_t>(position)]);
  }
  // Comes after the language is set, so the fonts go to the record of the language just chosen. A
  // failure is reported in there and does not keep the settings from being saved.
  store_report_fonts(w, r.outputLanguageSetting);
  r.printColumnExtra = c.printColumnExtra;
  r.printSpare = c.printSpare;
  r.firstPageNumber = c.firstPageNumber;
  // Margins and page size come from lengths, because edits go there; the fields of the same name
  // in the working record still hold the values from when the dialog was filled.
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
  // Alignments and places are read straight from their lists, as choice_combo_event does not store
  // them. A list without a selection gives -1, and the setting then keeps its present value.
  auto chosen = [&](int child, std::int16_t value) {
    const int i = Tkit_ComboSelected(head_foot(w, child));
    return static_cast<std::int16_t>(i >= 0 ? i : value);
  };
  r.pageNumberPlace = chosen(HF::PagePlaceCBox, r.pageNumberPlace);
  r.pageNumberAlign = chosen(HF::PageAlignCBox, r.pageNumberAlign);
  r.dateLinePlace = chosen(HF::DatePlaceCBox, r.dateLinePlace);
  r.dateLineAlign = chosen(HF::DateAlignCBox, r.dateLineAlign);
  r.headTextAlign = chosen(HF::HeadAlignCBox, r.headTextAlign);
  r.footTextAlign = chosen(HF::FootAlignCBox, r.footTextAlign);
  return save_settings_record();
}

namespace {

// Fits store_print_options to the recipe's store entry, which has a second argument and no result;
// the outcome of saving is not passed on.
void store(VgmWidget* w, int) { store_print_options(w); }

// The head and foot's alignment and place captions repeat; the font pages
// name theirs.
void set_repeated_texts(VgmWidget* w) {
  for (int i : {HF::PageAlignStatic, HF::DateAlignStatic, HF::HeadAlignStatic, HF::FootAlignStatic}) {
    set_static_text(head_foot(w, i), 306, 0);
  }
  for (int i : {HF::PagePlaceStatic, HF::DatePlaceStatic}) set_static_text(head_foot(w, i), 332, 0);
  set_font_page_texts(w);
}

// An entry of two values names a direct child of the window. A third value names the panel in
// which the child number counts, since numbers are given per panel and may repeat between panels.
constexpr ChildText texts[] = {
    {LanguageStatic, 244},
    {UnitStatic, 245},
    {PaperPanel, 249},
    {MarginPanel, 296},
    {OrientationPanel, 301},
    {Paper::PaperStatic, 250, PaperPanel},
    {Paper::WidthTEd, 294, PaperPanel},
    {Paper::HeightTEd, 295, PaperPanel},
    {Margins::TopTEd, 297, MarginPanel},
    {Margins::BottomTEd, 298, MarginPanel},
    {Margins::LeftTEd, 299, MarginPanel},
    {Margins::RightTEd, 300, MarginPanel},
    {Orientation::PortraitRBut, 302, OrientationPanel},
    {Orientation::LandscapeRBut, 303, OrientationPanel},
    {HF::PageNumberCBut, 304, HeadFootPanel},
    {HF::DateCBut, 337, HeadFootPanel},
    {HF::HeadCBut, 310, HeadFootPanel},
    {HF::FootCBut, 333, HeadFootPanel},
    {HF::EmblemCBut, 311, HeadFootPanel},
    {HF::GridCBut, 313, HeadFootPanel},
    {HF::ColoursCBut, 314, HeadFootPanel},
    {HF::WarningsCBut, 936, HeadFootPanel},
    {HF::PageTextTEd, 331, HeadFootPanel},
    {HF::FirstPageTEd, 305, HeadFootPanel},
    {HF::ExtraTEd, 335, HeadFootPanel},
    {HF::LogoBut, 312, HeadFootPanel},
};

// OK stores whatever was entered; Cancel keeps nothing and asks nothing.
const WindowRecipe recipe = {
    .module = "win_pri",
    .window = "Win2",
    .kind = WindowKind::printOptions,
    .modal = true,
    .title = 243,
    .texts = texts,
    .makeBlock = new_block<PrintOptionsBlock>,
    .store = store,
    .setCallbacks = set_print_callbacks,
    .fill = fill_print_options,
    .setTexts = set_repeated_texts,
};

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern, so
// without that word other files could not link to this one.
extern const WindowModule printOptionsDialog = {.recipe = &recipe};
