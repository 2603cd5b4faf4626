/*
 * Keeps the calculator grid of an economic item, with value, factor, product and share in each
 * column, and turns it into the item's economic value. rebuild_valuation_grid starts the grid from
 * a price; typing, cutting and pasting then rework the later columns around product = value *
 * factor and leave the price column alone. They do not touch the item's totals, so
 * sum_valuation_grid has to run after them.
 */
#include "windows/economic/valuation_grid.h"

#include <algorithm>
#include <iterator>

#include "windows/economic/valuation_record.h"

namespace {
constexpr int firstRowHeading = 856;
constexpr int subtractiveHeadings[] = {851, 853, 855};
constexpr int additiveHeadings[] = {852, 854, 856};

// modeAdditiveTyped counts as additive for an input but not for an output; below,
// modeSubtractiveTraded counts as subtractive for an output but not for an input.
bool is_additive(int mode, bool isInput) {
  return isInput ? mode == modeAdditiveTyped || mode == modeAdditive : mode == modeAdditive;
}
bool is_subtractive(int mode, bool isInput) {
  return isInput ? mode == modeSubtractive : mode == modeSubtractiveTraded || mode == modeSubtractive;
}

void set_product(EconItemRecord& r, int c) {
  grid_cell(r, gridProductRow, c) = grid_cell(r, gridValueRow, c) * grid_cell(r, gridFactorRow, c);
}

// A product typed or pasted: the value follows through the factor, or the
// factor through the value; with neither, the product cannot be kept.
void take_product(EconItemRecord& r, int c, double q) {
  double& value = grid_cell(r, gridValueRow, c);
  double& factor = grid_cell(r, gridFactorRow, c);
  // The factor is kept where it can be: factor 4 and product 20 give value 5. With factor 0 and
  // value 5, the factor becomes 4.
  if (factor != 0.0) {
    value = q / factor;
  } else if (value != 0.0) {
    factor = q / value;
  } else {
    q = 0.0;
  }
  grid_cell(r, gridProductRow, c) = q;
}
}  // namespace

int valuation_grid_heading(int mode, int column, int row) {
  if (row == 0 && column == 0) return mode >= 0 && mode < static_cast<int>(std::size(valuationModeTexts)) ? valuationModeTexts[mode] : 0;
  if (row == 0) {
    const bool subtractive = mode == 2 || mode == 3;
    return column >= 1 && column <= gridLastColumn ? (subtractive ? subtractiveHeadings : additiveHeadings)[column - 1]
                                                   : 0;
  }
  return column == 0 && row >= 1 ? firstRowHeading + row : 0;
}

// Cells lie row by row, counted from 1: with three columns, row 2 column 3 is element 5. The range
// is not checked, so callers must pass a cell the grid holds; a const record selects the checked
// overload below.
double& grid_cell(EconItemRecord& r, int row, int column) {
  return r.calculatorRows[static_cast<std::size_t>((row - 1) * gridLastColumn + (column - 1))];
}
// A cell the grid does not hold (a widget may draw past its own rows and
// columns) reads 0.
double grid_cell(const EconItemRecord& r, int row, int column) {
  // A column past the last would otherwise read a cell of the next row.
  if (row < 1 || column < 1 || column > gridLastColumn) return 0.0;
  const auto at = static_cast<std::size_t>((row - 1) * gridLastColumn + (column - 1));
  return at < std::size(r.calculatorRows) ? r.calculatorRows[at] : 0.0;
}

void rebuild_valuation_grid(EconItemRecord& r, bool isInput, double rateRatio) {
  double price = 0.0;
  if (isInput) {
    price = r.valuationMode == modeSubtractive ? r.unitValueModes23 : r.unitValueModes01;
  } else {
    price = r.valuationMode == modeAdditive ? r.unitValueModes01 : r.unitValueModes23;
  }
  const double value = rateRatio * price;
  grid_cell(r, gridValueRow, gridPriceColumn) = value;
  grid_cell(r, gridFactorRow, gridPriceColumn) = 1.0;
  grid_cell(r, gridProductRow, gridPriceColumn) = value;
  grid_cell(r, gridShareRow, gridPriceColumn) = fullShare;
  for (int c = 2; c <= gridLastColumn; ++c) {
    grid_cell(r, gridValueRow, c) = 0.0;
    // With factor 1, a value typed later is its own product.
    grid_cell(r, gridFactorRow, c) = 1.0;
    grid_cell(r, gridProductRow, c) = 0.0;
    grid_cell(r, gridShareRow, c) = 0.0;
  }
}

void sum_valuation_grid(EconItemRecord& r, bool isInput) {
  const double p1 = grid_cell(r, gridProductRow, 1), p2 = grid_cell(r, gridProductRow, 2),
               p3 = grid_cell(r, gridProductRow, 3);
  const double s2 = grid_cell(r, gridShareRow, 2), s3 = grid_cell(r, gridShareRow, 3);
  const int mode = r.valuationMode;
  double traded = 0.0;
  if (is_additive(mode, isInput)) {
    r.economicValue = p1 + p2 + p3;
    // The price column counts as wholly traded, whatever its share row holds. Products 100, 20 and
    // 0 with a share of 50 in column 2 give value 120 and traded 110, a share of about 91.7.
    traded = p1 + p2 * s2 / fullShare + p3 * s3 / fullShare;
  } else if (is_subtractive(mode, isInput)) {
    r.economicValue = p1 - p2 - p3;
    traded = p1 - p2 * s2 / fullShare - p3 * s3 / fullShare;
  }
  if (is_additive(mode, isInput) || is_subtractive(mode, isInput)) {
    r.foreignShare = r.economicValue == 0.0 ? 0.0 : traded / r.economicValue * fullShare;
  }
  // Reaches the factor modes too, whose value and share are otherwise left as they were.
  if (r.economicValue == 0.0) r.foreignShare = 0.0;
  settle_conversion_factor(r);
}

void apply_typed_to_column(EconItemRecord& r, int c, int row, int lastRow, double v) {
  if (c <= gridPriceColumn || c > gridLastColumn) return;
  double& value = grid_cell(r, gridValueRow, c);
  double& factor = grid_cell(r, gridFactorRow, c);
  if (row == gridShareRow) {
    double& share = grid_cell(r, gridShareRow, c);
    if (v <= fullShare && v != share) share = v;
    return;
  }
  if (lastRow == row) {
    if (v == grid_cell(r, row, c)) return;
    if (row == gridProductRow) {
      take_product(r, c, v);
    } else {
      grid_cell(r, row, c) = v;
      set_product(r, c);
    }
  } else if (row == gridValueRow && lastRow == gridFactorRow) {
    // One number typed over value and factor: 3 gives product 9.
    value = factor = v;
    set_product(r, c);
  } else if (row == gridFactorRow && lastRow == gridProductRow) {
    // With value 1, the same number fits both factor and product.
    value = 1.0;
    factor = v;
    grid_cell(r, gridProductRow, c) = v;
  } else if (row == gridValueRow && lastRow == gridProductRow && v == 0.0) {
    value = factor = 0.0;
    grid_cell(r, gridProductRow, c) = 0.0;
  }
}

void cut_valuation_block(EconItemRecord& r, int c0, int c1, int r0, int r1) {
  c0 = std::max(c0, 2);
  r0 = std::max(r0, 1);
  c1 = std::min(c1, gridLastColumn);
  for (int c = c0; c <= c1; ++c) {
    double& value = grid_cell(r, gridValueRow, c);
    double& factor = grid_cell(r, gridFactorRow, c);
    double& product = grid_cell(r, gridProductRow, c);
    // A cut of the value row alone, or from the product row down, keeps the factor. A block that
    // takes in the factor and another row resets the column to value 0, factor 1, product 0.
    if (r0 == gridValueRow && r1 == gridValueRow) {
      value = product = 0.0;
    } else if (r0 == gridFactorRow && r1 == gridFactorRow) {
      factor = 1.0;
      set_product(r, c);
    } else if (r0 == gridProductRow && r1 >= gridProductRow) {
      value = product = 0.0;
    } else if (r0 <= gridFactorRow && r1 >= gridFactorRow) {
      value = 0.0;
      factor = 1.0;
      product = 0.0;
    }
    if (r1 >= gridShareRow) grid_cell(r, gridShareRow, c) = 0.0;
  }
}

void paste_valuation_column(EconItemRecord& r, int c, int r0, int r1, const bool read[5], const double in[5],
                            double percent) {
  if (c <= gridPriceColumn || c > gridLastColumn) return;
  const double scale = percent / fullShare;
  r0 = std::max(r0, gridValueRow);
  r1 = std::min(r1, gridShareRow);
  double& value = grid_cell(r, gridValueRow, c);
  double& factor = grid_cell(r, gridFactorRow, c);
  double& product = grid_cell(r, gridProductRow, c);
  if (r0 == gridValueRow && r1 == gridValueRow) {
    if (read[1]) value = in[1] * scale;
    set_product(r, c);
  } else if (r0 == gridFactorRow && r1 == gridFactorRow) {
    if (read[2]) factor = in[2] * scale;
    set_product(r, c);
  } else if (r0 >= gridProductRow && r1 >= gridProductRow) {
    if (read[3]) take_product(r, c, in[3] * scale);
  } else if (r0 == gridValueRow && r1 == gridFactorRow) {
    // Scales the value alone: 10 and 3 at 50 percent give 5 * 3 = 15, half of 30. Scaling the
    // factor too would halve the product twice.
    if (read[1]) value = in[1] * scale;
    if (read[2]) factor = in[2];
    set_product(r, c);
  } else if (r0 == gridFactorRow) {
    // Rows 2 to 3 or 4: the factor and the product as pasted decide the value.
    if (read[2] || read[3]) {
      // The scale cancels out in the quotient: factor 4 and product 20 at 50 percent become 2 and
      // 10, and the value is still 5.
      double f = in[2] * scale;
      double q = in[3] * scale;
      if (q != 0.0) {
        if (f != 0.0) {
          value = q / f;
        } else if (value != 0.0) {
          f = q / value;
        } else {
          q = 0.0;
        }
      } else if (value != 0.0) {
        q = f * value;
      } else {
        value = 0.0;
      }
      factor = f;
      product = q;
    }
  } else {
    // Rows 1 to 3 or 4.
    if (read[2]) factor = in[2];
    // A pasted product goes before a pasted value: factor 4 and product 20 at 50 percent give
    // product 10 and value 2.5.
    if (read[3] && factor != 0.0) {
      product = in[3] * scale;
      value = product / factor;
    } else if (read[1]) {
      value = in[1] * scale;
      set_product(r, c);
    } else if (factor == 0.0) {
      product = 0.0;
    }
  }
  // A block that reaches the share row clears the share when no number was read for it.
  if (r1 == gridShareRow) grid_cell(r, gridShareRow, c) = read[4] ? in[4] * scale : 0.0;
}
