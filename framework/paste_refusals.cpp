#include "framework/paste_refusals.h"

#include <algorithm>
#include <cmath>

#include "framework/input_grid.h"
#include "framework/text_helpers.h"
#include "model/clipboard_text.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "toolkit/gui/tkit_edit.h"

namespace {

// "A pasted value was not taken: %s" and "%s pasted values were not
// taken: %s", the refusal of the field last; the same with the rows they
// were pasted into.
constexpr int textOneNotTaken = 1546;
constexpr int textSomeNotTaken = 1547;
constexpr int textOneNotTakenIn = 1548;
constexpr int textSomeNotTakenIn = 1549;
// The reasons that are no field's rule: a text too long to read (the
// field's name, the characters a paste reads), and a number beyond any
// finite one (the field's name).
constexpr int textTooLong = 1550;
constexpr int textNotFinite = 1551;
// A number longer than its field or cell holds: the field's name and the
// characters it holds.
constexpr int textLongerThanField = 1552;

// The rows named in full; a paste to the end of a long table names the
// first ones and marks the rest.
constexpr std::size_t placesNamed = 6;

std::string places_text(const std::vector<std::string>& places) {
  std::string text;
  for (std::size_t i = 0; i < places.size() && i < placesNamed; ++i) text += (i == 0 ? "" : ", ") + places[i];
  if (places.size() > placesNamed) text += ", ...";
  return text;
}

}  // namespace

PasteLeftOut text_left_out(const std::string& cell) {
  return paste_cell_cut(cell) ? PasteLeftOut::tooLong : PasteLeftOut::byRule;
}

int pasted_number_room(const VgmWidget* field) {
  const int length = field ? Tkit_EditMaxLength(field) : 0;
  return length > 0 ? length : longestNumberText;
}

bool pasted_number_fits(double v) {
  return format_decimal(v, inputLineDecimals, programSeparators).size() <= static_cast<std::size_t>(longestNumberText);
}

std::optional<PasteLeftOut> pasted_number_left_out(double v) {
  if (!std::isfinite(v)) return PasteLeftOut::notFinite;
  if (!pasted_number_fits(v)) return PasteLeftOut::longerThanCell;
  return std::nullopt;
}

bool PasteRefusals::take(double value, const EntryRule& rule, const std::string& field, const std::string& place) {
  if (value_within(value, rule)) return true;
  refuse(rule, field, place, std::isfinite(value) ? PasteLeftOut::byRule : PasteLeftOut::notFinite);
  return false;
}

void PasteRefusals::refuse(const EntryRule& rule, const std::string& field, const std::string& place,
                           PasteLeftOut why) {
  switch (why) {
    case PasteLeftOut::tooLong:
      return refuse_saying(field, text_with_places(textTooLong, {field, std::to_string(pasteCellLength)}), place);
    case PasteLeftOut::notFinite: return refuse_saying(field, text_with_places(textNotFinite, {field}), place);
    case PasteLeftOut::longerThanCell: return refuse_longer(field, longestNumberText, place);
    case PasteLeftOut::byRule: return refuse_saying(field, entry_rule_text(field, rule), place);
  }
}

void PasteRefusals::refuse_saying(const std::string& field, const std::string& reason, const std::string& place) {
  auto f = std::find_if(fields_.begin(), fields_.end(),
                        [&](const Field& known) { return known.name == field && known.reason == reason; });
  if (f == fields_.end()) f = fields_.insert(fields_.end(), Field{field, reason, 0, {}});
  ++f->count;
  if (!place.empty() && std::find(f->places.begin(), f->places.end(), place) == f->places.end())
    f->places.push_back(place);
}

void PasteRefusals::refuse_longer(const std::string& field, int room, const std::string& place) {
  refuse_saying(field, text_with_places(textLongerThanField, {field, std::to_string(room)}), place);
}

int PasteRefusals::count() const {
  int n = 0;
  for (const Field& f : fields_) n += f.count;
  return n;
}

std::string PasteRefusals::text() const {
  std::string text;
  for (const Field& f : fields_) {
    if (!text.empty()) text += "\n";
    const std::string& reason = f.reason;
    const std::string count = std::to_string(f.count);
    if (f.places.empty())
      text += f.count == 1 ? text_with_places(textOneNotTaken, {reason})
                           : text_with_places(textSomeNotTaken, {count, reason});
    else
      text += f.count == 1 ? text_with_places(textOneNotTakenIn, {places_text(f.places), reason})
                           : text_with_places(textSomeNotTakenIn, {count, places_text(f.places), reason});
  }
  return text;
}

void PasteRefusals::tell() const {
  if (fields_.empty()) return;
  show_error_box(messageGivenText, text().c_str());
}
