// The reference-year figures that the per-product tables collect into
// productSummary for tables 88 and 89.
#pragma once

// Whether a per-product table of this span collects the figures: the
// per-year table, or the per-period one when the periods are the years.
bool collects_product_figures(int yearly, int slot);

// Cell `cell` of a production-phase row of o columns that holds the
// reference year (first + referenceYearIndex); -1 when the index lies
// outside the production years (a shortened horizon).
int reference_cell(int first, int o, int slot);

// Figure k of product row p (0 = all products); the reference of a cell
// that does not exist is a scratch value.
double& product_figure(int p, int k, int stride);

// Sets figure k of product p, and adds it into row 0 when `summed`.
void set_product_figure(int p, int k, int stride, double value, bool summed);
