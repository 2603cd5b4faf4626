// A paste writes into each cell what the cell takes; a pasted value a cell
// does not take leaves the cell as it was and is told, never dropped
// without a word. The values left out are counted by field while the paste
// runs and told in one message when it is done: how many, the rows they
// were pasted into, and what the field takes.
#pragma once

#include <string>
#include <vector>

#include "framework/entry_refusal.h"

class PasteRefusals {
 public:
  // True when the field's rule takes the value; else it is counted as left
  // out for the field, in the row named place (empty: a field of its own).
  bool take(double value, const EntryRule& rule, const std::string& field, const std::string& place = {});
  // A value left out for the field, in the row named place.
  void refuse(const EntryRule& rule, const std::string& field, const std::string& place = {});
  // How many values were left out.
  int count() const;
  // The message's text: a line per field (empty when none was left out).
  std::string text() const;
  // The message, when a value was left out.
  void tell() const;

 private:
  struct Field {
    std::string name;
    EntryRule rule;
    int count = 0;
    std::vector<std::string> places;  // each once, in the order met
  };
  std::vector<Field> fields_;
};
