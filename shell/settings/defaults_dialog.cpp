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

#include "framework/rtl_edit.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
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

enum DefaultsChild {
  childName = 0,
  childCode = 1,
  childHeading = 2,
  panelEntry = 3,
  panelInvest = 4,
  panelCoverage = 5,
  panelLoan = 6,
  panelKey = 7,
  panelFormat = 8,
  childBackup = 9,
  childFolder = 10,
  childOk = 11,
  childCancel = 12
};

struct DefaultsBlock : PrivateBlock {
  NumberFormat format;
};

DefaultsBlock* defaults_block(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  return ctx ? static_cast<DefaultsBlock*>(ctx->privateData.get()) : nullptr;
}

// ---- the checked entries ------------------------------------------------------

double coverage_entry(VgmWidget* window) {
  double value = 0.0;
  if (read_real(dialog_child(window, panelCoverage, 0), &value) && value >= 0.0) return value;
  return settings.defaultCoverage;
}

double loan_percent_entry(VgmWidget* window) {
  double value = 0.0;
  if (read_real(dialog_child(window, panelLoan, 2), &value) && value >= 0.0 && value <= 100.0) return value;
  return settings.defaultCapitalisedShare;
}

int backup_entry(VgmWidget* window) {
  long value = 0;
  if (read_integer(Vgm_Child(window, childBackup), &value) && value >= 0 && value <= 99) return static_cast<int>(value);
  return settings.backupMinutes;
}

std::string folder_entry(VgmWidget* window) {
  const std::string text = Tkit_EditText(Vgm_Child(window, childFolder));
  std::error_code error;
  if (!text.empty() && text.size() < sizeof settings.defaultFolder && std::filesystem::is_directory(text, error)) {
    return text;
  }
  return settings.defaultFolder;
}

void show_turnover(VgmWidget* window, double coverage) {
  show_real(dialog_child(window, panelCoverage, 1), coverage != 0.0 ? 360.0 / coverage : 0.0, 2);
}

void check_coverage(VgmWidget* edit) {
  VgmWidget* window = Vgm_WindowOf(edit);
  const double value = coverage_entry(window);
  show_real(edit, value, 2);
  show_turnover(window, value);
}

void check_loan_percent(VgmWidget* edit) { show_real(edit, loan_percent_entry(Vgm_WindowOf(edit)), 2); }

void check_backup(VgmWidget* edit) { show_integer(edit, backup_entry(Vgm_WindowOf(edit))); }

void check_folder(VgmWidget* edit) { Tkit_EditSetText(edit, folder_entry(Vgm_WindowOf(edit)).c_str()); }

long text_field_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, fieldText, nullptr, true);
}
long coverage_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, fieldReal, check_coverage, false);
}
long loan_percent_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, fieldReal, check_loan_percent, false);
}
long backup_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, fieldInteger, check_backup, false);
}
long folder_event(VgmWidget* edit, int event, void* data) {
  return settings_field_event(edit, event, data, fieldText, check_folder, false);
}
long combo_event(VgmWidget* combo, int event, void*) { return handle_list_event(combo, event); }

// ---- filling --------------------------------------------------------------------

void fill_currencies(VgmWidget* combo, int slot) {
  Tkit_ComboClear(combo);
  const ProjectSlot& s = slots[slot];
  const int count =
      s.inUse() ? std::min<int>(s.data.image.currencyCount, static_cast<int>(s.data.currencies.size())) : 0;
  for (int i = 0; i < count; ++i)
    Tkit_ComboAddItem(combo, s.data.currencies[static_cast<std::size_t>(i)].image.name, i);
  if (count == 0) Tkit_ComboAddItem(combo, settings.defaultCurrencyName, 0);
  const int chosen = settings.slotCurrency[slot];
  if (chosen < Tkit_ComboCount(combo)) Tkit_ComboSelect(combo, chosen);
  set_grid_header_style(combo);
}

bool allocation_keys_usable(int slot) {
  const ProjectSlot& s = slots[slot];
  return s.inUse() && s.viewMode == 1 && s.data.itemRoot(1) && s.data.image.allocationKeysEnabled != 0;
}

void set_defaults_texts(VgmWidget* w) {
  Vgm_SetWindowTitle(w, text_by_number(101, 0));
  set_field_label(Vgm_Child(w, childName), 102, 0);
  set_field_label(Vgm_Child(w, childCode), 103, 0);
  set_static_text(Vgm_Child(w, childHeading), 104, 0);
  set_static_text(dialog_child(w, panelEntry, 0), 105, 0);
  set_static_text(dialog_child(w, panelEntry, 2), 106, 0);
  Tkit_ButtonSetLabel(dialog_child(w, panelEntry, 4), text_by_number(110, 0));
  Tkit_ButtonSetLabel(dialog_child(w, panelEntry, 5), text_by_number(111, 0));
  set_static_text(dialog_child(w, panelInvest, 0), 112, 0);
  set_widget_text(dialog_child(w, panelInvest, 2), 117, 1);
  set_field_label(dialog_child(w, panelCoverage, 0), 120, 0);
  set_field_label(dialog_child(w, panelCoverage, 1), 121, 0);
  set_static_text(dialog_child(w, panelLoan, 0), 122, 0);
  set_field_label(dialog_child(w, panelLoan, 2), 126, 0);
  set_widget_text(dialog_child(w, panelKey, 0), 127, 1);
  Tkit_ButtonSetLabel(dialog_child(w, panelKey, 2), text_by_number(134, 0));
  set_field_label(dialog_child(w, panelFormat, 0), 135, 0);
  Tkit_ButtonSetLabel(dialog_child(w, panelFormat, 1), text_by_number(77, 0));
  set_field_label(Vgm_Child(w, childBackup), 136, 0);
  set_field_label(Vgm_Child(w, childFolder), 137, 0);
  Tkit_ButtonSetLabel(Vgm_Child(w, childOk), text_by_number(65, 0));
  Tkit_ButtonSetLabel(Vgm_Child(w, childCancel), text_by_number(66, 0));
}

void fill_defaults_dialog(VgmWidget* w, int slot) {
  VgmWidget* name = Vgm_Child(w, childName);
  VgmWidget* code = Vgm_Child(w, childCode);
  Tkit_EditSetText(name, settings.defaultCurrencyName);
  Tkit_EditSetText(code, settings.defaultCurrencyCode);
  make_edit_rtl(name);
  make_edit_rtl(code);
  fill_currencies(dialog_child(w, panelEntry, 1), slot);
  fill_text_combo(dialog_child(w, panelEntry, 3), 107, 3, settings.defaultEntryForm);
  Tkit_ButtonSetChecked(dialog_child(w, panelEntry, settings.defaultColumn != 0 ? 5 : 4), 1);
  fill_text_combo(dialog_child(w, panelInvest, 1), 113, 4, settings.defaultDepreciationMethod);
  fill_text_combo(dialog_child(w, panelInvest, 3), 118, 2, settings.defaultRetirementFlag);
  show_real(dialog_child(w, panelCoverage, 0), settings.defaultCoverage, 2);
  show_turnover(w, settings.defaultCoverage);
  fill_text_combo(dialog_child(w, panelLoan, 1), 1242, 3, settings.defaultRepaymentType);
  show_real(dialog_child(w, panelLoan, 2), settings.defaultCapitalisedShare, 2);
  fill_text_combo(dialog_child(w, panelKey, 1), 128, 6, settings.defaultKeyNumber);
  Vgm_Enable(dialog_child(w, panelKey, 2), allocation_keys_usable(slot) ? 1 : 0);

  auto block = std::make_unique<DefaultsBlock>();
  NumberFormat& f = block->format;
  f.decimals = settings.numberDecimals;
  f.decimalSeparator[0] = settings.decimalSeparator[0];
  f.decimalSeparator[1] = '\0';
  f.thousandsSeparator[0] = settings.thousandsSeparator[0];
  f.thousandsSeparator[1] = '\0';
  f.grouping = settings.groupThousands;
  format_number_sample(dialog_child(w, panelFormat, 0), &f);
  context_of_window(w)->privateData = std::move(block);

  show_integer(Vgm_Child(w, childBackup), settings.backupMinutes);
  Tkit_EditSetText(Vgm_Child(w, childFolder), settings.defaultFolder);
}

// The combo's choice, or the field's value when nothing is chosen.
int chosen_or(VgmWidget* combo, int value) {
  const int i = Tkit_ComboSelected(combo);
  return i >= 0 ? i : value;
}

long defaults_button_event(VgmWidget* button, int event, void* data);

}  // namespace

int defaults_dialog_changed(VgmWidget* w) {
  const int slot = dialog_slot(w);
  auto combo_differs = [](VgmWidget* combo, int value) {
    const int i = Tkit_ComboSelected(combo);
    return i >= 0 && i != value;
  };
  const DefaultsBlock* block = defaults_block(w);
  if (Tkit_EditText(Vgm_Child(w, childName)) != settings.defaultCurrencyName) return 1;
  if (Tkit_EditText(Vgm_Child(w, childCode)) != settings.defaultCurrencyCode) return 1;
  if (combo_differs(dialog_child(w, panelEntry, 3), settings.defaultEntryForm) ||
      combo_differs(dialog_child(w, panelInvest, 1), settings.defaultDepreciationMethod) ||
      combo_differs(dialog_child(w, panelInvest, 3), settings.defaultRetirementFlag) ||
      combo_differs(dialog_child(w, panelLoan, 1), settings.defaultRepaymentType) ||
      combo_differs(dialog_child(w, panelKey, 1), settings.defaultKeyNumber) ||
      combo_differs(dialog_child(w, panelEntry, 1), settings.slotCurrency[slot])) {
    return 1;
  }
  const int local = Tkit_ButtonChecked(dialog_child(w, panelEntry, 4));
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

int store_defaults_dialog(VgmWidget* w) {
  const int slot = dialog_slot(w);
  SettingsRecord& r = settings;
  copy_text(r.defaultCurrencyName, 31, Tkit_EditText(Vgm_Child(w, childName)));
  copy_text(r.defaultCurrencyCode, 31, Tkit_EditText(Vgm_Child(w, childCode)));
  r.defaultEntryForm = static_cast<std::int16_t>(chosen_or(dialog_child(w, panelEntry, 3), r.defaultEntryForm));
  r.defaultDepreciationMethod =
      static_cast<std::int16_t>(chosen_or(dialog_child(w, panelInvest, 1), r.defaultDepreciationMethod));
  r.defaultRetirementFlag =
      static_cast<std::int16_t>(chosen_or(dialog_child(w, panelInvest, 3), r.defaultRetirementFlag));
  r.defaultRepaymentType = static_cast<std::int16_t>(chosen_or(dialog_child(w, panelLoan, 1), r.defaultRepaymentType));
  r.defaultKeyNumber = static_cast<std::uint8_t>(chosen_or(dialog_child(w, panelKey, 1), r.defaultKeyNumber));
  r.defaultColumn = Tkit_ButtonChecked(dialog_child(w, panelEntry, 4)) ? 0 : 1;
  r.defaultCoverage = coverage_entry(w);
  r.defaultCapitalisedShare = loan_percent_entry(w);
  r.defaultChoiceB = r.defaultCapitalisedShare != 0.0 ? 1 : 0;
  r.slotCurrency[slot] = 0;
  if (const DefaultsBlock* block = defaults_block(w)) {
    const NumberFormat& f = block->format;
    r.numberDecimals = static_cast<std::int16_t>(f.decimals);
    r.decimalSeparator[0] = f.decimalSeparator[0];
    r.decimalSeparator[1] = '\0';
    r.thousandsSeparator[0] = f.grouping ? f.thousandsSeparator[0] : '\0';
    r.thousandsSeparator[1] = '\0';
    r.groupThousands = static_cast<std::int16_t>(f.grouping);
  }
  r.backupMinutes = static_cast<std::int16_t>(backup_entry(w));
  copy_text(r.defaultFolder, sizeof r.defaultFolder, folder_entry(w));
  startInDefaultFolder = 1;
  const int written = save_settings_record();
  const int currency = Tkit_ComboSelected(dialog_child(w, panelEntry, 1));
  if (currency >= 0) r.slotCurrency[slot] = static_cast<std::uint8_t>(currency);
  return written;
}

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
  for (int rootType : {1, 3, 19, 20, 8}) {
    if (InputItem* root = s.data.itemRoot(rootType)) Walk::node(root, key);
  }
  s.modified = 1;
  s.resultsValid = 0;
}

namespace {

long defaults_button_event(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* w = Vgm_WindowOf(button);
  const int slot = dialog_slot(w);
  if (button == Vgm_Child(w, childOk)) {
    if (defaults_dialog_changed(w)) store_defaults_dialog(w);
    Vgm_EndModal(w, 0);
  } else if (button == Vgm_Child(w, childCancel)) {
    if (!defaults_dialog_changed(w)) {
      Vgm_EndModal(w, 0);
      return 0;
    }
    const int answer = ask_yes_no_cancel(2, nullptr);
    if (answer == 2) store_defaults_dialog(w);
    if (answer == 2 || answer == 3) Vgm_EndModal(w, 0);
  } else if (button == dialog_child(w, panelFormat, 1)) {
    if (DefaultsBlock* block = defaults_block(w)) {
      open_win_def_win2(&block->format, slot);
      format_number_sample(dialog_child(w, panelFormat, 0), &block->format);
    }
  } else if (button == dialog_child(w, panelKey, 2)) {
    if (ask_ok_cancel(17, nullptr) != 0) return 0;
    const int key = Tkit_ComboSelected(dialog_child(w, panelKey, 1));
    if (key >= 0) set_allocation_key_in_branches(key, slot);
  } else {
    return Vgm_DefaultHandler(button, event, data);
  }
  return 0;
}

void set_defaults_callbacks(VgmWidget* w) {
  Res_SetCallback(Vgm_Child(w, childName), text_field_event);
  Res_SetCallback(Vgm_Child(w, childCode), text_field_event);
  Res_SetCallback(dialog_child(w, panelCoverage, 0), coverage_event);
  Res_SetCallback(dialog_child(w, panelLoan, 2), loan_percent_event);
  Res_SetCallback(Vgm_Child(w, childBackup), backup_event);
  Res_SetCallback(Vgm_Child(w, childFolder), folder_event);
  for (VgmWidget* combo :
       {dialog_child(w, panelEntry, 1), dialog_child(w, panelEntry, 3), dialog_child(w, panelInvest, 1),
        dialog_child(w, panelInvest, 3), dialog_child(w, panelLoan, 1), dialog_child(w, panelKey, 1)}) {
    Res_SetCallback(combo, combo_event);
  }
  for (VgmWidget* button : {Vgm_Child(w, childOk), Vgm_Child(w, childCancel), dialog_child(w, panelFormat, 1),
                            dialog_child(w, panelKey, 2)}) {
    Res_SetCallback(button, defaults_button_event);
  }
}

}  // namespace

void open_win_def(int slot) {
  if (slot < 0 || slot >= slotCount) return;
  VgmWidget* w = load_settings_dialog("win_def", "Win1", kindDefaultsDialog, slot);
  if (!w) return;
  set_defaults_callbacks(w);
  set_defaults_texts(w);
  fill_defaults_dialog(w, slot);
  run_settings_dialog(w);
}
