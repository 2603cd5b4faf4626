// What an investment item's entries add up to, read from the project as a
// test checks what a window stored. Header-only (it reads the model).
#pragma once

#include "model/data_blocks/investment_data.h"
#include "model/tree/input_item.h"

// 0 for an item without an investment block.
inline double investment_amount_of(const InputItem* item) {
  const auto* d = item ? dynamic_cast<const InvestmentData*>(item->data.get()) : nullptr;
  double sum = 0.0;
  if (d)
    for (const InvestmentEntry& e : d->entries) sum += e.amount;
  return sum;
}
