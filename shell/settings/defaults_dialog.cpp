// The program-defaults dialog, "Win1" of "win_def": what new projects and
// new input items start with, the number format, the backup interval and
// the default folder. Entries are checked when a field is left and again
// when storing or comparing, so that an entry still being typed when OK is
// chosen by its key obeys the same rules; an entry that fails counts as the
// stored value.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/rtl_edit.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_framework.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_def.h"
#include "model/data_blocks/item_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "shell/settings/settings_dialogs.h"
#include "shell/settings/settings_support.h"
#include "shell/start_resources.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_def::Win1;
using Entry = EntryPanelChildren;
using Invest = InvestPanelChildren;
using Coverage = CoveragePanelChildren;
using Loan = LoanPanelChildren;
using Key = KeyPanelChildren;
using Format = FormatPanelChildren;

// Only the number format needs a working copy, because it is edited in a dialog of its own. The
// other values stay in their fields and are read from there when comparing and storing.
struct DefaultsBlock : PrivateBlock {
  NumberFormat format;
};

// The combos' choices, each a run of texts from its first.
constexpr int textFirstEntryForm = 107;  // "Both amounts start at 0", then the first or the second at 1
// The forms use texts 107, 108 and 109; the row in the list is the number that gets stored, so the
// order of the texts is part of the settings' meaning.
constexpr int entryFormCount = 3;
constexpr int retirementChoiceCount = 2;  // the asset stays, the asset is retired
constexpr int textFirstKey = 128;         // "Key 1", one text for each built-in key

constexpr double fullPercentage = 100.0;
constexpr int mostBackupMinutes = 99;
constexpr double daysPerYear = 360.0;  // the turnover counts a year of twelve 30-day months
constexpr int textNoFolder = 1642;  // a folder typed that does not exist: the field, the text

// ---- the checked entries ------------------------------------------------------

double coverage_entry(VgmWidget* window) {
  double value = 0.0;
  if (read_real(dialog_child(window, CoveragePanel, Coverage::CoverageTEd), &value) && value >= 0.0) return value;
  return settings.defaultCoverage;
}

// Both ends count as valid: 0 and 100 are taken, 100.5 gives the stored share.
double loan_percent_entry(VgmWidget* window) {
  double value = 0.0;
  if (read_real(dialog_child(window, LoanPanel, Loan::LoanPercentTEd), &value) && value >= 0.0 &&
      value <= fullPercentage)
    return value;
  return settings.defaultCapitalisedShare;
}

// Whole minutes from 0 to 99; 100 gives the stored interval.
int backup_entry(VgmWidget* window) {
  long value = 0;
  if (read_integer(Vgm_Child(window, BackupTEd), &value) && value >= 0 && value <= mostBackupMinutes)
    return static_cast<int>(value);
  return settings.backupMinutes;
}

std::string folder_entry(VgmWidget* window) {
  const std::string text = Tkit_EditText(Vgm_Child(window, FolderTEd));
  std::error_code error;
  // The length must be below the size of the settings field to leave room for the closing zero.
  // The error argument makes is_directory answer false for a path it cannot examine instead of
  // throwing.
  if (!text.empty() && text.size() < sizeof settings.defaultFolder && std::filesystem::is_directory(text, error)) {
    return text;
  }
  return settings.defaultFolder;
}

// The turnover is derived from the coverage and is never read back: a coverage of 4 shows 360 / 4
// = 90 days. A coverage of 0 shows 0, as there is nothing to divide by.
void show_turnover(VgmWidget* window, double coverage) {
  show_real(dialog_child(window, CoveragePanel, Coverage::TurnoverTEd), coverage != 0.0 ? daysPerYear / coverage : 0.0,
            2);
}

// An entry a field does not take is refused with a word and stays for
// correction, and OK waits for it: each went back to the stored default
// without one.
void check_coverage(VgmWidget* edit) {
  double value = 0.0;
  // A refused entry stops here, so the turnover keeps showing the last value that was taken.
  if (!take_entry(edit, amount_rule(), &value)) return;
  // Written back with two decimals, so the field shows the number as it was understood.
  show_real(edit, value, 2);
  show_turnover(Vgm_WindowOf(edit), value);
}

void check_loan_percent(VgmWidget* edit) {
  double value = 0.0;
  if (take_entry(edit, percentage_rule(0.0, fullPercentage), &value)) show_real(edit, value, 2);
}

void check_backup(VgmWidget* edit) {
  double value = 0.0;
  // The entry is read as a real number, but count_rule and the integer field stand for a whole
  // one, so the conversion is for the type only.
  if (take_entry(edit, count_rule(0.0, mostBackupMinutes), &value)) show_integer(edit, static_cast<long>(value));
}

void check_folder(VgmWidget* edit) {
  const std::string text = Tkit_EditText(edit);
  // folder_entry gives back the typed text only if it can be used, so equality means accepted. The
  // stored folder typed again is accepted too, even if it no longer exists, because the fallback
  // is the same text; an empty field passes only while the stored folder is empty.
  if (folder_entry(Vgm_WindowOf(edit)) == text) {
    accept_entry(edit);
    return;
  }
  refuse_entry_saying(edit, with_correction_line(text_with_places(textNoFolder, {entry_field_name(edit), text})));
}

// The currency name and code take any text, so no check is passed.
long text_field_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::text, nullptr, true);
}
long coverage_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::real, check_coverage, false);
}
long loan_percent_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::real, check_loan_percent, false);
}
long backup_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::integer, check_backup, false);
}
long folder_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, FieldKind::text, check_folder, false);
}
long combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

// ---- filling --------------------------------------------------------------------

void fill_currencies(VgmWidget* combo, int slot) {
  Tkit_ComboClear(combo);
  const ProjectSlot& s = slots[slot];
  // The smaller of the recorded count and the currencies actually held: a count of 3 with 2
  // currencies in the list gives 2, so the loop cannot read past the end.
  const int count =
      s.inUse() ? std::min<int>(s.data.image.currencyCount, static_cast<int>(s.data.currencies.size())) : 0;
  for (int i = 0; i < count; ++i)
    Tkit_ComboAddItem(combo, s.data.currencies[static_cast<std::size_t>(i)].image.name, i);
  if (count == 0) Tkit_ComboAddItem(combo, settings.defaultCurrencyName, 0);
  const int chosen = settings.slotCurrency[slot];
  // The stored index may come from a project with more currencies; one past the end of this list
  // is not selected.
  if (chosen < Tkit_ComboCount(combo)) Tkit_ComboSelect(combo, chosen);
  set_grid_header_style(combo);
}

// The key can be applied only to a project that shows its input view, has an investment root and
// works with allocation keys. inUse comes first so that the rest is asked only of a slot in use.
bool allocation_keys_usable(int slot) {
  const ProjectSlot& s = slots[slot];
  return s.inUse() && s.viewMode == 1 && s.data.itemRoot(rootInvestment) && s.data.image.allocationKeysEnabled != 0;
}

// Fills the fields from settings and the block's format along with them. The slot matters only for
// the currency list and for whether the key can be applied.
void fill_defaults_dialog(VgmWidget* w, const WindowRequest&) {
  const int slot = dialog_slot(w);
  VgmWidget* name = Vgm_Child(w, CurrencyNameTEd);
  VgmWidget* code = Vgm_Child(w, CurrencyCodeTEd);
  Tkit_EditSetText(name, settings.defaultCurrencyName);
  Tkit_EditSetText(code, settings.defaultCurrencyCode);
  make_edit_rtl(name);
  make_edit_rtl(code);
  fill_currencies(dialog_child(w, EntryPanel, Entry::CurrencyCBox), slot);
  fill_text_combo(dialog_child(w, EntryPanel, Entry::PresetCBox), textFirstEntryForm, entryFormCount,
                  settings.defaultEntryForm);
  // Any column number other than 0 selects the foreign column.
  Tkit_ButtonSetChecked(
      dialog_child(w, EntryPanel, settings.defaultColumn != 0 ? Entry::ForeignRBut : Entry::LocalRBut), 1);
  fill_text_combo(dialog_child(w, InvestPanel, Invest::MethodCBox), text_number::firstDepreciationMethod,
                  depreciationMethodCount, settings.defaultDepreciationMethod);
  fill_text_combo(dialog_child(w, InvestPanel, Invest::PeriodCBox), text_number::assetStays, retirementChoiceCount,
                  settings.defaultRetirementFlag);
  show_real(dialog_child(w, CoveragePanel, Coverage::CoverageTEd), settings.defaultCoverage, 2);
  // Setting the coverage field does not by itself update the turnover, so it is worked out here
  // from the same value.
  show_turnover(w, settings.defaultCoverage);
  fill_text_combo(dialog_child(w, LoanPanel, Loan::RepaymentCBox), text_number::firstRepaymentType, repaymentTypeCount,
                  settings.defaultRepaymentType);
  show_real(dialog_child(w, LoanPanel, Loan::LoanPercentTEd), settings.defaultCapitalisedShare, 2);
  fill_text_combo(dialog_child(w, KeyPanel, Key::KeyCBox), textFirstKey, builtInKeyCount, settings.defaultKeyNumber);
  Vgm_Enable(dialog_child(w, KeyPanel, Key::ApplyKeyBut), allocation_keys_usable(slot) ? 1 : 0);

  // The format dialog changes this copy, so settings must not be handed to it directly. Each
  // separator is one character and is closed with a zero, since the copy is used as text.
  NumberFormat& f = recipe_block<DefaultsBlock>(w)->format;
  f.decimals = settings.numberDecimals;
  f.decimalSeparator[0] = settings.decimalSeparator[0];
  f.decimalSeparator[1] = '\0';
  f.thousandsSeparator[0] = settings.thousandsSeparator[0];
  f.thousandsSeparator[1] = '\0';
  f.grouping = settings.groupThousands;
  format_number_sample(dialog_child(w, FormatPanel, Format::SampleTEd), &f);

  show_integer(Vgm_Child(w, BackupTEd), settings.backupMinutes);
  Tkit_EditSetText(Vgm_Child(w, FolderTEd), settings.defaultFolder);
}

// The combo's choice, or the field's value when nothing is chosen.
int chosen_or(VgmWidget* combo, int value) {
  const int i = Tkit_ComboSelected(combo);
  return i >= 0 ? i : value;
}

}  // namespace

// Must treat each field as store_defaults_dialog does, or the dialog would ask about changes that
// it does not store, or drop some without asking. So both read the checked fields through the same
// entry functions.
int defaults_dialog_changed(VgmWidget* w) {
  const int slot = dialog_slot(w);
  auto combo_differs = [](VgmWidget* combo, int value) {
    const int i = Tkit_ComboSelected(combo);
    // No selection is no change, which matches chosen_or keeping the stored number.
    return i >= 0 && i != value;
  };
  const DefaultsBlock* block = recipe_block<DefaultsBlock>(w);
  if (Tkit_EditText(Vgm_Child(w, CurrencyNameTEd)) != settings.defaultCurrencyName) return 1;
  if (Tkit_EditText(Vgm_Child(w, CurrencyCodeTEd)) != settings.defaultCurrencyCode) return 1;
  if (combo_differs(dialog_child(w, EntryPanel, Entry::PresetCBox), settings.defaultEntryForm) ||
      combo_differs(dialog_child(w, InvestPanel, Invest::MethodCBox), settings.defaultDepreciationMethod) ||
      combo_differs(dialog_child(w, InvestPanel, Invest::PeriodCBox), settings.defaultRetirementFlag) ||
      combo_differs(dialog_child(w, LoanPanel, Loan::RepaymentCBox), settings.defaultRepaymentType) ||
      combo_differs(dialog_child(w, KeyPanel, Key::KeyCBox), settings.defaultKeyNumber) ||
      combo_differs(dialog_child(w, EntryPanel, Entry::CurrencyCBox), settings.slotCurrency[slot])) {
    return 1;
  }
  const int local = Tkit_ButtonChecked(dialog_child(w, EntryPanel, Entry::LocalRBut));
  // Storing writes 0 or 1 only, so a stored column of 2 counts as changed whichever button is
  // checked.
  if ((local && settings.defaultColumn != 0) || (!local && settings.defaultColumn != 1)) return 1;
  if (coverage_entry(w) != settings.defaultCoverage) return 1;
  if (loan_percent_entry(w) != settings.defaultCapitalisedShare) return 1;
  if (block) {
    const NumberFormat& f = block->format;
    if (f.decimals != settings.numberDecimals || f.grouping != settings.groupThousands ||
        f.decimalSeparator[0] != settings.decimalSeparator[0] ||
        f.thousandsSeparator[0] != settings.thousandsSeparator[0]) {
      return 1;
    }
  }
  if (backup_entry(w) != settings.backupMinutes) return 1;
  return folder_entry(w) != settings.defaultFolder ? 1 : 0;
}

// Writes the fields into settings, saves the record and then tells the open windows. The entry
// functions fall back on the very settings being overwritten, which works because each one reads
// only its own field's stored value. Returns what save_settings_record gave.
int store_defaults_dialog(VgmWidget* w) {
  const int slot = dialog_slot(w);
  SettingsRecord& r = settings;
  copy_text(r.defaultCurrencyName, 31, Tkit_EditText(Vgm_Child(w, CurrencyNameTEd)));
  copy_text(r.defaultCurrencyCode, 31, Tkit_EditText(Vgm_Child(w, CurrencyCodeTEd)));
  r.defaultEntryForm =
      static_cast<std::int16_t>(chosen_or(dialog_child(w, EntryPanel, Entry::PresetCBox), r.defaultEntryForm));
  r.defaultDepreciationMethod = static_cast<std::int16_t>(
      chosen_or(dialog_child(w, InvestPanel, Invest::MethodCBox), r.defaultDepreciationMethod));
  r.defaultRetirementFlag =
      static_cast<std::int16_t>(chosen_or(dialog_child(w, InvestPanel, Invest::PeriodCBox), r.defaultRetirementFlag));
  r.defaultRepaymentType =
      static_cast<std::int16_t>(chosen_or(dialog_child(w, LoanPanel, Loan::RepaymentCBox), r.defaultRepaymentType));
  r.defaultKeyNumber =
      static_cast<std::uint8_t>(chosen_or(dialog_child(w, KeyPanel, Key::KeyCBox), r.defaultKeyNumber));
  r.defaultColumn = Tkit_ButtonChecked(dialog_child(w, EntryPanel, Entry::LocalRBut)) ? 0 : 1;
  r.defaultCoverage = coverage_entry(w);
  r.defaultCapitalisedShare = loan_percent_entry(w);
  // Follows from the share just stored: any share other than 0 sets it to 1.
  r.defaultChoiceB = r.defaultCapitalisedShare != 0.0 ? 1 : 0;
  // The record is saved with 0 for this slot; the currency chosen is put in after the save and so
  // holds in memory only. With nothing chosen it stays 0.
  r.slotCurrency[slot] = 0;
  if (const DefaultsBlock* block = recipe_block<DefaultsBlock>(w)) {
    const NumberFormat& f = block->format;
    r.numberDecimals = static_cast<std::int16_t>(f.decimals);
    r.decimalSeparator[0] = f.decimalSeparator[0];
    r.decimalSeparator[1] = '\0';
    // Without grouping the separator is stored empty, whatever character the format still holds.
    r.thousandsSeparator[0] = f.grouping ? f.thousandsSeparator[0] : '\0';
    r.thousandsSeparator[1] = '\0';
    r.groupThousands = static_cast<std::int16_t>(f.grouping);
  }
  r.backupMinutes = static_cast<std::int16_t>(backup_entry(w));
  // folder_entry returns a string of its own, so even the fallback to the stored folder is not
  // copied onto itself.
  copy_text(r.defaultFolder, sizeof r.defaultFolder, folder_entry(w));
  startInDefaultFolder = 1;
  const int written = save_settings_record();
  const int currency = Tkit_ComboSelected(dialog_child(w, EntryPanel, Entry::CurrencyCBox));
  if (currency >= 0) r.slotCurrency[slot] = static_cast<std::uint8_t>(currency);
  // The windows open show their numbers in the format stored.
  announce_settings_changed();
  return written;
}

// Gives each input item at the end of a branch under five of the roots the same key number. Items
// that have others below them are only passed through and keep their own number. A slot out of
// range is ignored.
void set_allocation_key_in_branches(int key, int slot) {
  if (slot < 0 || slot >= slotCount) return;
  ProjectSlot& s = slots[slot];
  struct Walk {
    static void node(InputItem* item, int key) {
      if (item->firstChild) {
        for (InputItem* c = item->firstChild; c; c = c->nextSibling) node(c, key);
      } else if (item->data && item->data->header()) {
        item->data->header()->allocationKeyNumber = static_cast<std::uint8_t>(key);
      }
    }
  };
  for (int rootType : {rootInvestment, rootProductionCosts, rootLoansA, rootLoansB, rootOtherDepreciation}) {
    // A project need not have each of these roots; a missing one is skipped.
    if (InputItem* root = s.data.itemRoot(rootType)) Walk::node(root, key);
  }
  // Set even if no item took the key: the project counts as changed and its results as out of date
  // after each call.
  s.modified = 1;
  mark_results_stale(slot);
}

namespace {

// The number format is a dialog of its own on the block's record.
long format_button_event(VgmWidget* button, int, void*) {
  VgmWidget* w = Vgm_WindowOf(button);
  DefaultsBlock* block = recipe_block<DefaultsBlock>(w);
  WindowRequest request;
  request.kind = WindowKind::numberFormat;
  request.object = &block->format;
  request.slot = dialog_slot(w);
  request.from = w;
  open_window(request);
  format_number_sample(dialog_child(w, FormatPanel, Format::SampleTEd), &block->format);
  return 0;
}

// Works on the project at once, after its own question, and does not wait for OK: cancelling the
// dialog later does not undo it. It leaves the default key in the settings alone.
long apply_key_button_event(VgmWidget* button, int, void*) {
  VgmWidget* w = Vgm_WindowOf(button);
  if (ask_ok_cancel(messageApplyAllocationKey, nullptr) != answerOk) return 0;
  // The row is the key number, counted from 0: the first row, "Key 1", stores 0.
  const int key = Tkit_ComboSelected(dialog_child(w, KeyPanel, Key::KeyCBox));
  if (key >= 0) set_allocation_key_in_branches(key, dialog_slot(w));
  return 0;
}

void set_defaults_callbacks(VgmWidget* w) {
  Res_SetCallback(Vgm_Child(w, CurrencyNameTEd), text_field_event);
  Res_SetCallback(Vgm_Child(w, CurrencyCodeTEd), text_field_event);
  Res_SetCallback(dialog_child(w, CoveragePanel, Coverage::CoverageTEd), coverage_event);
  Res_SetCallback(dialog_child(w, LoanPanel, Loan::LoanPercentTEd), loan_percent_event);
  Res_SetCallback(Vgm_Child(w, BackupTEd), backup_event);
  Res_SetCallback(Vgm_Child(w, FolderTEd), folder_event);
  // The lists need no check of their own, since a row of the list is a valid choice; their values
  // are read when comparing or storing.
  for (VgmWidget* combo :
       {dialog_child(w, EntryPanel, Entry::CurrencyCBox), dialog_child(w, EntryPanel, Entry::PresetCBox),
        dialog_child(w, InvestPanel, Invest::MethodCBox), dialog_child(w, InvestPanel, Invest::PeriodCBox),
        dialog_child(w, LoanPanel, Loan::RepaymentCBox), dialog_child(w, KeyPanel, Key::KeyCBox)}) {
    Res_SetCallback(combo, combo_event);
  }
  Vgm_SetEventHandler(dialog_child(w, FormatPanel, Format::FormatBut), Ev_ButtonPressed, format_button_event);
  Vgm_SetEventHandler(dialog_child(w, KeyPanel, Key::ApplyKeyBut), Ev_ButtonPressed, apply_key_button_event);
}

// keepResults is set to 1 whether or not something changed, so it says nothing about the answer.
int is_modified(VgmWidget* w, int, int* keepResults) {
  *keepResults = 1;
  return defaults_dialog_changed(w);
}

void store(VgmWidget* w, int) { store_defaults_dialog(w); }

constexpr ChildText texts[] = {
    {CurrencyNameTEd, 102},
    {CurrencyCodeTEd, 103},
    {HeadingStatic, 104},
    {Entry::CurrencyStatic, 105, EntryPanel},
    {Entry::PresetStatic, 106, EntryPanel},
    {Entry::LocalRBut, 110, EntryPanel},
    {Entry::ForeignRBut, 111, EntryPanel},
    {Invest::MethodStatic, 112, InvestPanel},
    {Invest::PeriodStatic, 117, InvestPanel},
    {Coverage::CoverageTEd, 120, CoveragePanel},
    {Coverage::TurnoverTEd, 121, CoveragePanel},
    {Loan::RepaymentStatic, 122, LoanPanel},
    {Loan::LoanPercentTEd, 126, LoanPanel},
    {Key::KeyStatic, 127, KeyPanel},
    {Key::ApplyKeyBut, 134, KeyPanel},
    {Format::SampleTEd, 135, FormatPanel},
    {Format::FormatBut, 77, FormatPanel},
    {BackupTEd, 136},
    {FolderTEd, 137},
};

const WindowRecipe recipe = editing_recipe<DefaultsBlock>(
    {.module = "win_def", .kind = WindowKind::defaults, .modal = true, .title = 101, .texts = texts},
    {is_modified, store, set_defaults_callbacks, fill_defaults_dialog});

// The command restarts the backup timers afterwards, whatever the answer.
int open_defaults_dialog(const WindowRequest& request) {
  // The slot is used as an index into slots and slotCurrency further on without another test, so a
  // bad one is turned away here, before the window opens.
  if (request.slot < 0 || request.slot >= slotCount) return 0;
  open_recipe(recipe, request);
  return 1;
}

}  // namespace

extern const WindowModule defaultsDialog = {.open = open_defaults_dialog, .recipe = &recipe};
