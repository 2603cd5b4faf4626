#include "framework/paste_refusals.h"

#include "model/text/message_boxes.h"
#include "model/text/messages.h"

namespace {

// "A pasted value was not taken: %s" and "%s pasted values were not
// taken: %s", the refusal of the field last.
constexpr int textOneNotTaken = 1546;
constexpr int textSomeNotTaken = 1547;

}  // namespace

bool PasteRefusals::take(double value, const EntryRule& rule, const std::string& field) {
  if (value_within(value, rule)) return true;
  refuse(rule, field);
  return false;
}

void PasteRefusals::refuse(const EntryRule& rule, const std::string& field) {
  for (Field& f : fields_) {
    if (f.name == field) {
      ++f.count;
      return;
    }
  }
  fields_.push_back({field, rule, 1});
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
    const std::string reason = entry_rule_text(f.name, f.rule);
    text += f.count == 1 ? text_with_places(textOneNotTaken, {reason})
                         : text_with_places(textSomeNotTaken, {std::to_string(f.count), reason});
  }
  return text;
}

void PasteRefusals::tell() const {
  if (fields_.empty()) return;
  show_error_box(messageGivenText, text().c_str());
}
