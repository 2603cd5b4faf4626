// A paste writes into each cell what the cell takes; a pasted value a cell
// does not take leaves the cell as it was and is told, never dropped
// without a word. The values left out are counted by field while the paste
// runs and told in one message when it is done: how many, the rows they
// were pasted into, and why (what the field takes, or what kept the pasted
// text from being read).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/entry_refusal.h"

struct VgmWidget;

// Why a pasted cell is left out: its field's rule does not take it (a text
// that is no number, a value beyond the field's bounds), its text was too
// long to read (a paste reads a cell's first characters only, which may
// read as another number), its number, scaled by the paste's percentage,
// is beyond any finite number, or is longer than a cell shows a number
// (pasted_number_fits).
enum class PasteLeftOut { byRule, tooLong, notFinite, longerThanCell };

// Why a pasted text that gave no number is left out: too long to read
// where the paste cut it (paste_cell_cut), else by the field's rule.
PasteLeftOut text_left_out(const std::string& cell);

// The characters a single-line field holds for a pasted number: its
// length, or without one the longest number text.
int pasted_number_room(const VgmWidget* field);
// Whether a number pasted into a cell of a grid or a table editor (scaled
// by the paste's percentage) fits it: its text as the cell's input line
// shows it is no longer than the longest number text ("1" and 150 zeros
// was taken and shown as a number of 158 characters).
bool pasted_number_fits(double v);
// Why a number pasted into a cell (scaled) is left out whatever the cell's
// rule: beyond any finite number, or too long for the cell; none when it is
// neither.
std::optional<PasteLeftOut> pasted_number_left_out(double v);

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
  // A number left out as longer, in the form the field shows it, than the
  // characters the field holds (room).
  void refuse_longer(const std::string& field, int room, const std::string& place = {});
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
