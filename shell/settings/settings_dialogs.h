// The program's settings dialogs: the defaults and the number format
// ("win_def"), the interface language and screen face, the screen colours
// and the look ("win_dsp"), the print options ("win_pri"), and the
// right-to-left text entry ("win_rtl"). Each is modal; the window table
// registers their modules, and the command dispatch opens them through the
// registry (defaults: command 27, language: 42, colours: 43, print options:
// 48).
#pragma once

#include <cstdint>

#include "framework/window_registry.h"

struct VgmWidget;

// The number format the defaults dialog edits and the number-format dialog
// changes; only the first character of a separator counts.
struct NumberFormat {
  std::int32_t decimals = 2;
  char decimalSeparator[5] = ".";
  char thousandsSeparator[5] = ",";
  std::int32_t grouping = 1;
  std::int32_t savedDecimals = 2;
  char savedDecimalSeparator[5] = ".";
  char savedThousandsSeparator[5] = ",";
  std::int32_t savedGrouping = 1;
};

// Writes the whole SettingsRecord to the defaults file; a failure shows
// message 48 with the path and gives 0.
int save_settings_record();

// ---- defaults ("Win1" of "win_def", kind 71) ---------------------------------
// The defaults dialog for the request's slot; the caller then restarts the
// project windows' backup timers.
extern const WindowModule defaultsDialog;
// Copies the dialog's fields into the SettingsRecord and writes the defaults
// file (1 when written); the slot's chosen currency stays in memory only.
int store_defaults_dialog(VgmWidget* window);
// 1 when any field of the dialog differs from the SettingsRecord.
int defaults_dialog_changed(VgmWidget* window);
// Writes key into every leaf with data under the slot's investment,
// production-cost, loan and root-type 8 branches; marks the project changed
// and its results stale.
void set_allocation_key_in_branches(int key, int slot);

// ---- number format ("Win2" of "win_def", kind 80) ----------------------------
// The number-format dialog on the record given as the request's object:
// afterwards it holds the accepted entries, or after Cancel the values it
// had at opening.
extern const WindowModule numberFormatDialog;
// Shows the record's sample number (1234 and d decimals, each the digit d).
void format_number_sample(VgmWidget* edit, const NumberFormat* format);
// The sample text itself.
void number_sample_text(const NumberFormat& format, char* text, int size);

// ---- language and screen face ("Win1" of "win_dsp", kind 41) -----------------
// Opens with 1 when the interface language changed (the caller re-labels
// the menus and windows), else 0.
extern const WindowModule languageDialog;

// ---- colours and look ("Win2" of "win_dsp", kind 42) -------------------------
// 1 after OK (or yes to the Cancel question): the caller repaints.
extern const WindowModule coloursDialog;
void apply_colours_dialog(VgmWidget* window);
int colours_dialog_changed(VgmWidget* window);
// The look factory settings choose on a system of a major version: 7 from
// version 6 on, 0 on version 5, 1 before.
int factory_look(int majorVersion);

// ---- print options ("Win2" of "win_pri", kind 45) ----------------------------
extern const WindowModule printOptionsDialog;
// The OK action: the SettingsRecord and the report language's fonts record.
int store_print_options(VgmWidget* window);

// ---- right-to-left entry ("Win1" of "win_rtl") -------------------------------
// 0 left with Escape (the field unchanged), 1 Enter in a single-line field
// or Shift+Tab, 2 Tab; on 1 and 2 the field holds the entered text.
int open_win_rtl(VgmWidget* edit);
// Plugs the entry into the framework's right-to-left fields.
void install_rtl_entry();
