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
      {"amount-only row: a quantity makes the amount", {0, 0, 50}, 0, 0, 2, {2, 0, 0}, {2, 0, 0}},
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
