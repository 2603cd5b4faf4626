// The tax brackets' lower limits.
#include "windows/finance/tax_work_copy.h"

#include <cstring>

double tax_bracket_limit(const TaxData& block, int bracket) {
  if (bracket < 0 || bracket >= maxTaxBrackets) return 0.0;
  double limit = 0.0;
  // The copy starts at valueA and runs on into valueB, so both together must be exactly as large
  // as a double.
  static_assert(sizeof(YearValues::valueA) + sizeof(YearValues::valueB) == sizeof(double));
  std::memcpy(&limit, &block.image.lines[bracket].valueA, sizeof limit);
  return limit;
}

// Replaces valueA and valueB together; an index outside the brackets changes nothing.
void set_tax_bracket_limit(TaxData& block, int bracket, double limit) {
  if (bracket < 0 || bracket >= maxTaxBrackets) return;
  std::memcpy(&block.image.lines[bracket].valueA, &limit, sizeof limit);
}
