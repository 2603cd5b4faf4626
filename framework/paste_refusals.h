// A paste writes into each cell what the cell takes; a pasted value a cell
// does not take leaves the cell as it was and is told, never dropped
// without a word. The values left out are counted by field while the paste
// runs and told in one message when it is done: how many, the rows they
// were pasted into, and why (what the field takes, or what kept the pasted
// text from being read).
#pragma once

#include <string>
#include <vector>

#include "framework/entry_refusal.h"

// Why a pasted cell is left out: its field's rule does not take it (a text
// that is no number, a value beyond the field's bounds), its text was too
// long to read (a paste reads a cell's first characters only, which may
// read as another number), or its number, scaled by the paste's
// percentage, is beyond any finite number.
enum class PasteLeftOut { byRule, tooLong, notFinite };

// Why a pasted text that gave no number is left out: too long to read
// where the paste cut it (paste_cell_cut), else by the field's rule.
PasteLeftOut text_left_out(const std::string& cell);

class PasteRefusals {
 public:
  // True when the value is a finite number the field's rule takes; else it
  // is counted as left out for the field, in the row named place (empty: a
  // field of its own).
  bool take(double value, const EntryRule& rule, const std::string& field, const std::string& place = {});
  // A value left out for the field, in the row named place, for the reason
  // why (byRule: what the rule takes).
  void refuse(const EntryRule& rule, const std::string& field, const std::string& place = {},
              PasteLeftOut why = PasteLeftOut::byRule);
  // A value left out for a reason of the caller's own (a whole sentence
  // that names the field).
  void refuse_saying(const std::string& field, const std::string& reason, const std::string& place = {});
  // How many values were left out.
  int count() const;
  // The message's text: a line per field and reason (empty when none was
  // left out).
  std::string text() const;
  // The message, when a value was left out.
  void tell() const;

 private:
  struct Field {
    std::string name;
    std::string reason;
    int count = 0;
    std::vector<std::string> places;  // each once, in the order met
  };
  std::vector<Field> fields_;
};
