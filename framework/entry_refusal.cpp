#include "framework/entry_refusal.h"

#include <cmath>
#include <cstdio>

#include "framework/window_context.h"
#include "model/dates/date_arithmetic.h"
#include "model/dates/date_text.h"
#include "model/text/label_text.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The texts of the refusals: the field's name first, then the bounds.
constexpr int textNumber = 1310;             // "%s takes a number."
constexpr int textNumberFrom = 1311;         // "... of %s or more."
constexpr int textNumberBetween = 1312;      // "... from %s to %s."
constexpr int textPercentFrom = 1313;        // percentages
constexpr int textPercentBetween = 1314;
constexpr int textLifeFrom = 1315;           // years
constexpr int textCountFrom = 1316;          // whole numbers
constexpr int textCountBetween = 1317;
constexpr int textDate = 1318;               // a date, written as the hint says
constexpr int textDateBetween = 1319;
constexpr int textMonthEndBetween = 1320;    // the last day of a month
constexpr int textName = 1321;               // a name that is not empty
constexpr int textCorrection = 1322;         // the typed text stays for correction
constexpr int textNumberUpTo = 1323;         // "... of at most %s."
constexpr int textPercent = 1324;            // a percentage without bounds
constexpr int textNumberAbove = 1325;        // "... above %s."
constexpr int textCount = 1326;              // a whole number without bounds
constexpr int textMonth = 1490;              // a month and a year, written as the hint says
constexpr int latestYear = 2200;

// Set while a refusal's message is up: the focus moves it causes refuse
// nothing more.
bool showing = false;
// The field whose refusal waits for the click that left it to end; OK's
// click shows it at once, and the wait then shows it no second time.
const VgmWidget* dueField = nullptr;

// The text with its "%s" places filled in order, by substitution (a text is
// never a format).
std::string filled(int number, std::initializer_list<std::string> values) {
  std::string text = text_by_number(number, 0);
  std::size_t from = 0;
  for (const std::string& v : values) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, v);
    from = at + v.size();
  }
  return text;
}

// A bound as the user types it: whole numbers without decimals.
std::string bound_text(double v) {
  char plain[64];
  std::snprintf(plain, sizeof plain, v == std::floor(v) ? "%.0f" : "%.2f", v);
  std::string text = plain;
  format_number_text(text, 0);
  return text;
}

std::string date_text(PackedDate d) {
  std::string text;
  format_date(d, text);
  return text;
}

std::string bounded(const std::string& name, const EntryRule& rule, int open, int from, int upTo, int between) {
  if (rule.least && rule.most) return filled(between, {name, bound_text(*rule.least), bound_text(*rule.most)});
  if (rule.least) return filled(from, {name, bound_text(*rule.least)});
  if (rule.most && upTo) return filled(upTo, {name, bound_text(*rule.most)});
  return filled(open, {name});
}

bool within(double v, const EntryRule& rule) {
  const bool aboveLeast = !rule.least || v > *rule.least || (!rule.aboveLeast && v == *rule.least);
  return aboveLeast && (!rule.most || v <= *rule.most);
}

WindowContext* context_of_field(const VgmWidget* field) {
  return context_of_window(Vgm_WindowOf(const_cast<VgmWidget*>(field)));
}

// A notebook page that holds the field comes to the front: a click on
// another page's tab hid the field with the entry to correct.
void show_page_of(VgmWidget* field) {
  for (VgmWidget* w = field; w; w = Vgm_Parent(w)) {
    VgmWidget* book = Vgm_Parent(w);
    if (!book || Vgm_WidgetClass(book) != VgmClass_Notebook) continue;
    for (int page = 0; page < Vgm_ChildCount(book); ++page) {
      if (Vgm_Child(book, page) == w && Tkit_NotebookCurrentPage(book) != page) Tkit_NotebookSetPage(book, page);
    }
  }
}

// The message of the refusal that stands in the field, then the focus and
// the entry back in it (its window brought to the front when a click went
// elsewhere). The entry is written again after the focus: the field the
// focus leaves may show the working copy in every field as it is left.
void show_refusal(VgmWidget* window, VgmWidget* field) {
  WindowContext* ctx = context_of_window(window);
  if (!ctx || ctx->refusedField != field || showing) return;
  if (dueField == field) dueField = nullptr;
  // A dialog left by Cancel goes with the entry: nothing more to say.
  if (Vgm_ModalEnded(window)) return;
  const std::string text = ctx->refusalText;
  showing = true;
  show_error_box(messageGivenText, text.c_str());
  showing = false;
  if (!Vgm_WindowExists(window)) return;
  ctx = context_of_window(window);
  if (!ctx || ctx->refusedField != field) return;
  const std::string entry = ctx->refusedEntry;
  Vgm_ActivateWindow(window);
  show_page_of(field);
  Vgm_SetFocus(field);
  if (Tkit_EditText(field) != entry) Tkit_EditSetText(field, entry.c_str());
  Tkit_EditSelectAll(field);
}

}  // namespace

EntryRule number_rule() { return {}; }

EntryRule amount_rule() {
  EntryRule r;
  r.least = 0.0;
  return r;
}

EntryRule positive_rule() {
  EntryRule r = amount_rule();
  r.aboveLeast = true;
  return r;
}

EntryRule percentage_rule(std::optional<double> least, std::optional<double> most) {
  EntryRule r;
  r.kind = EntryKind::percentage;
  r.least = least;
  r.most = most;
  return r;
}

EntryRule life_rule() {
  EntryRule r;
  r.kind = EntryKind::life;
  r.least = 0.0;
  return r;
}

EntryRule count_rule(std::optional<double> least, std::optional<double> most) {
  EntryRule r;
  r.kind = EntryKind::count;
  r.least = least;
  r.most = most;
  return r;
}

EntryRule date_rule(PackedDate earliest, PackedDate latest, bool monthEnd) {
  EntryRule r;
  r.kind = EntryKind::date;
  r.earliest = earliest;
  r.latest = latest;
  r.monthEnd = monthEnd;
  return r;
}

EntryRule name_rule() {
  EntryRule r;
  r.kind = EntryKind::name;
  return r;
}

EntryRule month_rule() {
  EntryRule r;
  r.kind = EntryKind::month;
  return r;
}

namespace {

// The runs of digits in the text.
int number_count(const std::string& text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (digit && (i == 0 || text[i - 1] < '0' || text[i - 1] > '9')) ++count;
  }
  return count;
}

// A month and a year, or a year alone; a full date is neither (read as a
// month and a year, "01.07.2022" was January of the year 7).
bool read_month_entry(const std::string& text, double* value) {
  const int numbers = number_count(text);
  if (numbers == 2) {
    const PackedDate d = parse_month_year(text.c_str());
    if (d.isNone()) return false;
    *value = d.value();
    return true;
  }
  long year = 0;
  if (numbers != 1 || !parse_whole_number(text, &year) || year < 0 || year > latestYear) return false;
  *value = static_cast<double>(year);
  return true;
}

}  // namespace

bool read_date_entry(const std::string& text, const EntryRule& rule, PackedDate* date) {
  const PackedDate d = parse_date(text.c_str());
  if (!is_valid_date(d, rule.monthEnd ? 2 : 1)) return false;
  if (!rule.earliest.isNone() && compare_dates('<', d, rule.earliest)) return false;
  if (!rule.latest.isNone() && compare_dates('>', d, rule.latest)) return false;
  if (date) *date = d;
  return true;
}

bool read_entry(const std::string& text, const EntryRule& rule, double* value) {
  double v = 0.0;
  switch (rule.kind) {
    case EntryKind::name:
      if (text.find_first_not_of(' ') == std::string::npos) return false;
      break;
    case EntryKind::date: {
      PackedDate d{};
      if (!read_date_entry(text, rule, &d)) return false;
      v = d.value();
      break;
    }
    case EntryKind::month:
      if (!read_month_entry(text, &v)) return false;
      break;
    case EntryKind::count: {
      long n = 0;
      if (!parse_whole_number(text, &n)) return false;
      v = static_cast<double>(n);
      if (!within(v, rule)) return false;
      break;
    }
    default: {
      std::string copy = text;
      if (!parse_number_text(copy, &v, 0) || !std::isfinite(v) || !within(v, rule)) return false;
      break;
    }
  }
  if (value) *value = v;
  return true;
}

bool value_within(double value, const EntryRule& rule) {
  // A count takes whole numbers only, as its typed entry does.
  const bool whole = rule.kind != EntryKind::count || value == std::floor(value);
  return std::isfinite(value) && whole && within(value, rule);
}

std::string entry_rule_text(const std::string& fieldName, const EntryRule& rule) {
  std::string text;
  switch (rule.kind) {
    case EntryKind::number:
      if (rule.aboveLeast && rule.least && !rule.most) {
        text = filled(textNumberAbove, {fieldName, bound_text(*rule.least)});
        break;
      }
      text = bounded(fieldName, rule, textNumber, textNumberFrom, textNumberUpTo, textNumberBetween);
      break;
    case EntryKind::percentage:
      text = bounded(fieldName, rule, textPercent, textPercentFrom, 0, textPercentBetween);
      break;
    case EntryKind::life: text = filled(textLifeFrom, {fieldName, bound_text(rule.least.value_or(0.0))}); break;
    case EntryKind::count: text = bounded(fieldName, rule, textCount, textCountFrom, 0, textCountBetween); break;
    case EntryKind::date: {
      std::string hint;
      format_date_hint(hint, 0, 0);
      if (rule.monthEnd) {
        text = filled(textMonthEndBetween, {fieldName, date_text(rule.earliest), date_text(rule.latest), hint});
      } else if (!rule.earliest.isNone() && !rule.latest.isNone()) {
        text = filled(textDateBetween, {fieldName, date_text(rule.earliest), date_text(rule.latest), hint});
      } else {
        text = filled(textDate, {fieldName, hint});
      }
      break;
    }
    case EntryKind::name: text = filled(textName, {fieldName}); break;
    case EntryKind::month: {
      std::string hint;
      format_month_year_hint(hint, 0, 0);
      text = filled(textMonth, {fieldName, hint});
      break;
    }
  }
  return text;
}

std::string entry_refusal_text(const std::string& fieldName, const EntryRule& rule) {
  return with_correction_line(entry_rule_text(fieldName, rule));
}

std::string text_with_places(int number, std::initializer_list<std::string> values) { return filled(number, values); }

std::string with_correction_line(const std::string& reason) {
  return reason + "\n" + text_by_number(textCorrection, 0);
}

std::string entry_field_name(const VgmWidget* field) {
  std::string name = Tkit_EditLabel(field);
  set_label_colon(name, 0, 0);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

void refuse_entry(VgmWidget* field, const EntryRule& rule, const std::string& name) {
  refuse_entry_saying(field, entry_refusal_text(name.empty() ? entry_field_name(field) : name, rule));
}

void refuse_entry_saying(VgmWidget* field, const std::string& message) {
  WindowContext* ctx = context_of_field(field);
  if (!ctx || showing) return;
  ctx->refusedField = field;
  ctx->refusedEntry = Tkit_EditText(field);
  ctx->refusalText = message;
  VgmWidget* window = Vgm_WindowOf(field);
  // A click that moved the focus away reaches its widget first: a click on
  // OK then finds the refusal standing, one on Cancel closes the window.
  dueField = field;
  Vgm_AfterClick(window, [window, field] {
    if (dueField == field) show_refusal(window, field);
  });
}

void accept_entry(VgmWidget* field) {
  WindowContext* ctx = context_of_field(field);
  if (ctx && ctx->refusedField == field) {
    ctx->refusedField = nullptr;
    ctx->refusalText.clear();
    ctx->refusedEntry.clear();
  }
}

bool entry_refused(const VgmWidget* field) {
  const WindowContext* ctx = field ? context_of_field(field) : nullptr;
  return ctx && ctx->refusedField == field;
}

bool take_entry(VgmWidget* field, const EntryRule& rule, double* value, const std::string& name) {
  if (!read_entry(Tkit_EditText(field), rule, value)) {
    refuse_entry(field, rule, name);
    return false;
  }
  accept_entry(field);
  return true;
}

bool take_date_entry(VgmWidget* field, const EntryRule& rule, PackedDate* date, const std::string& name) {
  if (!read_date_entry(Tkit_EditText(field), rule, date)) {
    refuse_entry(field, rule, name);
    return false;
  }
  accept_entry(field);
  return true;
}

void quiet_due_refusal() { dueField = nullptr; }

bool hold_for_refused_entry(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  if (!ctx || !ctx->refusedField) return false;
  show_refusal(window, ctx->refusedField);
  return true;
}
