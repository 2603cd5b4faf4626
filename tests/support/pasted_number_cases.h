// Texts a user pastes into a number cell, each with what becomes of it: the
// number read, or left out with the paste's notice. One table for the
// reader and for every paste place that the tests walk, with a point as
// the decimal separator (the program's and the locale's) and no grouping
// of the program's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/clipboard_text.h"

struct PastedNumberCase {
  std::string text;
  std::optional<double> read;  // none: not a number, left out and told
};

inline const std::vector<PastedNumberCase>& pasted_number_cases() {
  static const std::vector<PastedNumberCase> cases = {
      // Grouped by another program: a blank, a comma beside the decimal
      // point, an apostrophe.
      {"1 200", 1200},
      {"1,200", 1200},
      {"1'200", 1200},
      {"-25000", -25000},
      // An exponent is no number, however large or small the value.
      {"1e308", std::nullopt},
      {"1e309", std::nullopt},
      {"5E100", std::nullopt},
      {"1.5e3", std::nullopt},
      // A letter or a dash between digits groups nothing (they were read
      // as 2500, 1000 and 12345).
      {"2k500", std::nullopt},
      {"1x000", std::nullopt},
      {"12-345", std::nullopt},
      {"abc", std::nullopt},
      {"nan", std::nullopt},
      // A cell is read up to the length a paste reads; a longer one would
      // read cut, as another number (1234 and 1e199 were stored).
      {std::string(pasteCellLength - 5, ' ') + "12345", 12345},
      {std::string(pasteCellLength - 4, ' ') + "12345", std::nullopt},
      {"1" + std::string(309, '0'), std::nullopt},
      // Blanks past the length a paste reads, then a number: a cell that
      // was cut, not a blank one (it was dropped without a word).
      {std::string(4996, ' ') + "12345", std::nullopt},
  };
  return cases;
}
