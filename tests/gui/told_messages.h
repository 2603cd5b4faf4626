// What a paste or an entry told the user, compared as one list: the tests
// of refused pastes expect either no box or the one text box that names
// what was not taken.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/text/messages.h"
#include "user_driver.h"

namespace user {

inline bool operator==(const Message& a, const Message& b) {
  return a.number == b.number && a.argument == b.argument;
}

inline std::ostream& operator<<(std::ostream& out, const Message& m) {
  return out << "message " << m.number << " \"" << m.argument << "\"";
}

// No box for an empty text, else the one box that shows the text as given.
inline std::vector<Message> told_as_given(const std::string& text) {
  if (text.empty()) return {};
  return {{messageGivenText, text}};
}

}  // namespace user
