// What every input window and editor does with an entry that a field does
// not take: it is never stored as another value, nor dropped without a
// word. A message names the field and says what it takes; the typed text
// stays in the field for correction and the field keeps the focus. While
// such an entry stands, a window does not store (OK, the next or previous
// window, store all): the message is shown again instead. Cancel closes
// the window as ever, the entry with it.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "model/dates/packed_date.h"

struct VgmWidget;

// The kinds of value a field takes.
enum class EntryKind {
  number,      // a number, bounded where the rule says
  percentage,  // a number of percent
  date,        // a day of the calendar
  life,        // a number of years
  count,       // a whole number
  name,        // a text that is not empty
  month,       // a month and a year, or a year alone
};

struct EntryRule {
  EntryKind kind = EntryKind::number;
  // Numbers, percentages, lives and counts: the least and the greatest
  // value taken (none: no bound).
  std::optional<double> least;
  std::optional<double> most;
  // The least value itself is not taken (a factor above 0).
  bool aboveLeast = false;
  // Dates: the earliest and the latest day taken (none: no bound), and
  // whether only the last day of a month is.
  PackedDate earliest{};
  PackedDate latest{};
  bool monthEnd = false;
};

// Rules of the common fields.
EntryRule number_rule();
EntryRule amount_rule();  // a number of 0 or more
EntryRule positive_rule();  // a number above 0
EntryRule percentage_rule(std::optional<double> least = 0.0, std::optional<double> most = 100.0);
EntryRule life_rule();  // 0 or more years
EntryRule count_rule(std::optional<double> least, std::optional<double> most = std::nullopt);
EntryRule date_rule(PackedDate earliest = {}, PackedDate latest = {}, bool monthEnd = false);
EntryRule name_rule();
EntryRule month_rule();

// Reads a typed text by the rule (numbers with the program's separators):
// true with the value when the rule takes it. A date comes as its value
// (PackedDate::value), a name as 0.
bool read_entry(const std::string& text, const EntryRule& rule, double* value);
bool read_date_entry(const std::string& text, const EntryRule& rule, PackedDate* date);
// Whether a number lies within the rule's bounds (a pasted value).
bool value_within(double value, const EntryRule& rule);

// The message that refuses an entry of the field named so.
std::string entry_refusal_text(const std::string& fieldName, const EntryRule& rule);
// What the field takes, without the line on correction (a value that was
// never typed, as a pasted one).
std::string entry_rule_text(const std::string& fieldName, const EntryRule& rule);
// The numbered text with its "%s" places filled in order, by substitution
// (a text is never a format).
std::string text_with_places(int number, std::initializer_list<std::string> values);
// A refusal's reason followed by the line that says the typed text stays.
std::string with_correction_line(const std::string& reason);
// A field's name as its label shows it, without the colon.
std::string entry_field_name(const VgmWidget* field);

// Refuses the entry that stands in the field: the message (at once, or when
// a click that moved the focus away is done), then the focus back in the
// field with its text selected. name: the field's name (empty: its label).
void refuse_entry(VgmWidget* field, const EntryRule& rule, const std::string& name = {});
// The same with a message of the window's own, for an entry that no rule
// of a single field describes (a value that another line has already); the
// message is whole (with_correction_line).
void refuse_entry_saying(VgmWidget* field, const std::string& message);
// The field's entry was taken, or the field shows its value again: no
// refusal stands in it any more.
void accept_entry(VgmWidget* field);
// True while a refused entry stands in the field.
bool entry_refused(const VgmWidget* field);

// Reads the field's text by the rule; a text the rule does not take is
// refused (refuse_entry) and gives false, a taken one clears the field's
// refusal and gives true with the value.
bool take_entry(VgmWidget* field, const EntryRule& rule, double* value, const std::string& name = {});
bool take_date_entry(VgmWidget* field, const EntryRule& rule, PackedDate* date, const std::string& name = {});

// A Cancel that asks whether to keep the window's changes: a refusal whose
// message waits for the click to end says nothing over the question (its
// entry stands; a Yes shows the message through hold_for_refused_entry).
void quiet_due_refusal();

// Before a window stores: when a refused entry stands in one of its fields,
// the message is shown again, the field gets the focus and the answer is
// true (the window is not to store or close).
bool hold_for_refused_entry(VgmWidget* window);
