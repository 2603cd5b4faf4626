// A paste writes into each cell what the cell takes; a pasted value a cell
// does not take leaves the cell as it was and is told, never dropped
// without a word. The values left out are counted by field while the paste
// runs and told in one message when it is done: how many, and what the
// field takes.
#pragma once

#include <string>
#include <vector>

#include "framework/entry_refusal.h"

class PasteRefusals {
 public:
  // True when the field's rule takes the value; else it is counted as left
  // out for the field.
  bool take(double value, const EntryRule& rule, const std::string& field);
  // A value left out for the field.
  void refuse(const EntryRule& rule, const std::string& field);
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
  };
  std::vector<Field> fields_;
};
