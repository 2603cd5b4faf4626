// The income tax recomputed for a changed cash-flow component: the tax of
// the production years by brackets (with holiday years, a fixed amount and
// losses carried forward), and the tax effect of a plus and a minus change
// against the base case stored in table 65.
#pragma once

#include <array>
#include <vector>

class TaxData;
struct GraphDefinition;

// tax[0..n-1] for production years 0..n-1 from the slot's tax item (none:
// all 0). profit and taxable are only read.
void compute_tax_by_brackets(const double* profit, const double* taxable, double* tax, int n, int slot);
// The same with a given tax block.
void compute_tax_by_brackets(const TaxData& block, const double* profit, const double* taxable, double* tax, int n,
                             int slot);

// out[c] = net[c] x (100 - share[c]) / 100 where net[c] > 0 and the slot has
// distribution shares, else 0.
void retained_after_distribution(const double* net, double* out, int n, int slot);

// The rows tax_effect_rows works on, per production year: the six base rows
// of table 65 (keys 375, 383, 377, 385, 376, 386) and the change rows of
// variants 1, 2/7, 3, 4, 5 and 6, in that order.
struct TaxEffectRows {
  std::array<std::vector<double>, 12> rows;
};
// Reads them from the open table store (missing rows count as zeros).
TaxEffectRows fetch_tax_effect_rows(int slot);

// Writes the tax change of the plus case at the output positions of the
// graph's data column kind and that of the minus case `offset` further on.
// Without prefetched rows they are read from the open table store. Places
// at or beyond offset are not written.
void tax_effect_rows(const GraphDefinition& g, const TaxEffectRows* prefetched, double* output, int offset, double x,
                     int variant, int retained, int slot);
