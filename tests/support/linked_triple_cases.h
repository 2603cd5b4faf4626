// One table of values typed over the linked quantity, price and amount:
// the triple before, the fields typed over (first..last: 0 quantity,
// 1 price, 2 amount), the value, and what the windows (0 only over all
// three) and the table editors (0 or 1) make of it. Every caller runs it
// through its own column or row mapping.
#pragma once

#include <vector>

#include "model/data_blocks/linked_triple.h"

struct TypedTripleCase {
  const char* what;
  CostTriple before;
  int first;
  int last;
  double value;
  CostTriple windows;  // AllThreeTyped::zeroOnly
  CostTriple editors;  // AllThreeTyped::zeroOrOne
};

inline const std::vector<TypedTripleCase>& typed_triple_cases() {
  static const std::vector<TypedTripleCase> cases = {
      {"quantity: amount follows", {2, 3, 6}, 0, 0, 5, {5, 3, 15}, {5, 3, 15}},
      {"price: amount follows", {2, 3, 6}, 1, 1, 4, {2, 4, 8}, {2, 4, 8}},
      {"amount: price follows the quantity", {2, 3, 6}, 2, 2, 10, {2, 5, 10}, {2, 5, 10}},
      {"amount without quantity: quantity follows the price", {0, 4, 0}, 2, 2, 20, {5, 4, 20}, {5, 4, 20}},
      {"amount-only row: the amount stands alone", {0, 0, 0}, 2, 2, 50, {0, 0, 50}, {0, 0, 50}},
      {"amount-only row: a quantity keeps the amount, the price follows", {0, 0, 50}, 0, 0, 2, {2, 25, 50}, {2, 25, 50}},
      {"amount-only row: a price keeps the amount, the quantity follows", {0, 0, 50}, 1, 1, 5, {10, 5, 50}, {10, 5, 50}},
      {"amount-only row: a quantity of 0 leaves it", {0, 0, 50}, 0, 0, 0, {0, 0, 50}, {0, 0, 50}},
      {"amount-only row: a new amount", {0, 0, 50}, 2, 2, 70, {0, 0, 70}, {0, 0, 70}},
      {"quantity and price: both, amount their product", {2, 3, 6}, 0, 1, 5, {5, 5, 25}, {5, 5, 25}},
      {"price and amount: one unit", {2, 3, 6}, 1, 2, 8, {1, 8, 8}, {1, 8, 8}},
      {"all three 0: cleared", {2, 3, 6}, 0, 2, 0, {0, 0, 0}, {0, 0, 0}},
      {"all three 1: editors only", {2, 3, 6}, 0, 2, 1, {2, 3, 6}, {1, 1, 1}},
      {"all three 1 over an amount-only row", {0, 0, 50}, 0, 2, 1, {0, 0, 50}, {1, 1, 1}},
      {"all three any other: kept", {2, 3, 6}, 0, 2, 7, {2, 3, 6}, {2, 3, 6}},
  };
  return cases;
}

// One table of clipboard numbers pasted over the linked quantity, price and
// amount: the triple before, the fields pasted over (first..last), the
// numbers read there (missing: a cell that brings none), the paste
// percentage as a factor, and what every window and table editor makes of
// it. A missing number's cell is blank, or holds notRead: a text that is
// no number, which the paste leaves out and tells.
struct PastedTripleCase {
  const char* what;
  CostTriple before;
  int first;
  int last;
  PastedTriple in;
  double factor;
  CostTriple after;
  const char* notRead = "";
};

inline const std::vector<PastedTripleCase>& pasted_triple_cases() {
  static const std::vector<PastedTripleCase> cases = {
      {"amount at half: price follows", {3, 0, 0}, 2, 2, {{}, {}, 90}, 0.5, {3, 15, 45}},
      {"quantity scaled, price whole", {0, 0, 0}, 0, 1, {7, 2, {}}, 0.5, {3.5, 2, 7}},
      {"price and amount: quantity follows", {0, 0, 0}, 1, 2, {{}, 4, 40}, 1.0, {10, 4, 40}},
      {"amount-only pasted over price and amount", {0, 0, 0}, 1, 2, {0, 0, 60}, 1.0, {0, 0, 60}},
      {"amount-only pasted over all three", {0, 0, 0}, 0, 2, {0, 0, 60}, 1.0, {0, 0, 60}},
      {"price alone over all three: amount follows", {10, 2, 20}, 0, 2, {{}, 5, {}}, 1.0, {10, 5, 50}},
      {"price alone over price and amount: amount follows", {10, 2, 20}, 1, 2, {{}, 5, {}}, 1.0, {10, 5, 50}},
      {"nothing read: kept", {2, 3, 6}, 1, 2, {}, 1.0, {2, 3, 6}},
      {"nothing read over an amount-only row: kept", {0, 0, 50}, 0, 2, {}, 1.0, {0, 0, 50}},
      {"quantity alone over an amount-only row: price follows", {0, 0, 50}, 0, 0, {5, {}, {}}, 1.0, {5, 10, 50}},
      {"price alone over an amount-only row: quantity follows", {0, 0, 50}, 0, 2, {{}, 5, {}}, 1.0, {10, 5, 50}},
      {"price scaled alone over an amount-only row's price and amount", {0, 0, 50}, 1, 2, {{}, 10, {}}, 0.5, {10, 5, 50}},
      {"0 pasted alone over an amount-only row: kept", {0, 0, 50}, 0, 1, {0, {}, {}}, 1.0, {0, 0, 50}},
      {"amount alone over a quantity held: the price follows", {5, 0, 0}, 0, 2, {{}, {}, 100}, 1.0, {5, 20, 100}},
      // The quantity left out, the price 0 and the amount: as the amount
      // pasted alone (it dropped the quantity held, {0, 0, 100}).
      {"a quantity that is no number, a price of 0 and an amount over a quantity held: the price follows",
       {5, 0, 0}, 0, 2, {{}, 0, 100}, 1.0, {5, 20, 100}, "x"},
  };
  return cases;
}
