// Writing predecessor file pairs, to try the import and to give its tests
// their fixtures: a pair image with its head fields set by offset or by
// name and its value records by number, a readable description of a pair,
// and the demonstration pair "DEMO".
#pragma once

#include <array>
#include <string>

#include "shell/predecessor/predecessor_pair.h"

class PredecessorPairImage {
 public:
  // A pair the import takes: one construction year of one period, both
  // currency values 1, no texts, every value 0.
  PredecessorPairImage();

  // The head file's bytes and the values of the value file.
  std::string head;
  std::array<std::array<float, predecessorRecordValues>, predecessorRecordCount> values{};

  // A text field: the length byte and the characters (a longer text is cut
  // to 81 characters); the rest of the field is cleared.
  void set_text(int offset, const std::string& text);
  void set_u8(int offset, int value);
  void set_i16(int offset, int value);
  void set_f32(int offset, double value);
  // v[index] of record n (1..213).
  void set_value(int record, int index, double value);
  // v[first], v[first + 1], ... of record n.
  void set_values(int record, int first, std::initializer_list<double> list);
  // Loan k (0..7): a rate step s (1..3).
  void set_rate_step(int loan, int step, double rate, int firstYear, int lastYear);

  std::string value_bytes() const;
};

// Writes the head file at headPath and the value file beside it, named by
// the pair rule. *error says what failed.
bool write_predecessor_pair(const PredecessorPairImage& image, const std::string& headPath, std::string* error);

// Reads a readable description into an image (which keeps what the
// description does not set). The format is that of the demonstration pair's
// description. *error names the line that failed.
bool parse_predecessor_description(const std::string& text, PredecessorPairImage* image, std::string* error);

// The readable description of the demonstration pair.
const char* demo_predecessor_description();
// The demonstration pair.
PredecessorPairImage demo_predecessor_pair();
