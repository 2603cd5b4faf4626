// What a calculation needs of its inputs before it starts: every number it
// computes with is finite and of a size it can calculate with, every
// currency it converts with has rates above 0 and of such a size, and the
// discount date is a date. Otherwise a table cell could become NaN or
// infinite. A project that fails is refused with a message naming the
// currency or item, and nothing is calculated.
#pragma once

#include <string>

// The messages of a refusal (text 1001 + n); the argument is the name.
enum CalcInputMessage : int {
  calcInputsUsable = 0,
  msgCurrencyRatesUnusable = 55,  // a used currency's rate is not above 0, or too large or small, or its inflation not usable
  msgItemNumberUnusable = 56,     // an item holds a number that is not finite or too large to calculate with
  msgReportCurrencyMissing = 57,  // the reporting currency of the economic tables does not exist
  msgLoanRateTooLow = 58,         // a loan's interest rate is -100 % or below
  msgDiscountDateUnusable = 61,   // the discount date is no date of the calendar
};

struct CalcInputCheck {
  int message = calcInputsUsable;
  std::string name;  // the currency or item the message names
};

CalcInputCheck check_calculation_inputs(int slot);
