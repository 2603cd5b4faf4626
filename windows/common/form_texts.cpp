/*
 * Builds the strings of a printed form and places them in its widgets. Texts are looked up by
 * number in the report language, and numbers, percentages and names are turned into strings that
 * the value lines then show. The rate and currency column texts are composed from the simpler
 * functions here. Lines are closed up by moving widgets a fixed pitch per line, singly or as a
 * range of a panel's children.
 */
#include "windows/common/form_texts.h"

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "model/data_blocks/item_data.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "windows/common/printed_form.h"

// Differs from form_text only in the flag 1 given to set_label_colon, which asks for the colon
// where form_text passes 0.
std::string form_label(int n) {
  std::string t = text_by_number(n, reportLanguage);
  set_label_colon(t, 1, reportLanguage);
  return t;
}

std::string form_text(int n) {
  std::string t = text_by_number(n, reportLanguage);
  set_label_colon(t, 0, reportLanguage);
  return t;
}

std::string form_number(double v, int decimals) {
  return format_decimal(v, decimals, programSeparators);
}

std::string form_percent(double v) {
  constexpr int percentDecimals = 2;
  return format_percent(v, percentDecimals, reportRtl ? 1 : 0, 0, nullptr);
}

std::string form_rate_per_year(double rate) {
  const std::string p = form_percent(rate);
  const std::string perYear = form_text(text_number::perYear);
  // In a right-to-left report the words come before the percentage in the string; otherwise the
  // percentage comes first.
  return reportRtl ? perYear + " " + p : p + " " + perYear;
}

std::string form_item_name(const InputItem* item, int slot) {
  // A null item skips the lookup, and a lookup that finds no name also ends as an empty string.
  const char* name = item ? item_name(item->nameNumber, item->listKind, reportLanguage, slot) : nullptr;
  return name ? name : "";
}

std::string form_currency_name(int currency, int slot) {
  const ProjectData& data = slots[slot].data;
  // Only the currency is checked against the vector; the slot must already be a valid index.
  if (currency < 0 || currency >= static_cast<int>(data.currencies.size())) return {};
  return data.currencies[static_cast<std::size_t>(currency)].image.name;
}

std::string form_currency_column(const ItemDataHeader& header) {
  // Every value other than 0 counts as foreign.
  return form_text(header.currencyColumn != 0 ? text_number::foreign : text_number::local);
}

void set_form_value(VgmWidget* field, const std::string& label, const std::string& value) {
  if (!field) return;
  set_field_label_direct(field, label.c_str());
  Tkit_EditSetText(field, value.c_str());
}

void move_form_line_up(VgmWidget* widget, int lines) {
  constexpr int linePitch = 20;  // units of one header line of a form
  if (!widget || lines <= 0) return;
  // Closing up 2 lines moves the widget by 2 * 20 = 40 units.
  move_form_widget_up(widget, lines * linePitch);
}

void move_form_lines_up(VgmWidget* panel, int first, int last, int lines) {
  if (lines <= 0) return;
  // Both ends are included, and a null child is passed over by move_form_line_up.
  for (int child = first; child <= last; ++child) move_form_line_up(Vgm_Child(panel, child), lines);
}
