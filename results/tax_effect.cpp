/*
 * Shows what a change of x percent in one chosen row does to income tax and, on request, to
 * retained profit, once upwards and once downwards. Stored table rows give the base figures and
 * the row to change; the changed profit goes through the shared income tax computation, and the
 * differences from the base are placed in the graph's columns. The slot's period maps give the
 * year production starts, so tax_effect_rows builds them for its own use when they are empty. Rows
 * fetched once can be passed in again to spare the table reads when x or the variant changes.
 */
#include "results/tax_effect.h"

#include <algorithm>

#include "engine/period_maps.h"
#include "engine/tables/income_tax.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/tree/graph_definition.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"

namespace {

const TaxData* slot_tax_block(int slot) {
  const InputItem* item = slots[slot].data.itemRoot(rootIncomeTax);
  // Null also when the item holds another kind of data block; the callers then take the tax as
  // zero.
  return item != nullptr ? dynamic_cast<const TaxData*>(item->data.get()) : nullptr;
}

// The accounting year (from 1) of the first production period.
int first_production_year(int slot) {
  const ProjectSlot& s = slots[slot];
  const std::size_t c = static_cast<std::size_t>(s.data.constructionPeriods()) + 1;
  if (c < s.periodYear.size()) return s.periodYear[c];
  // Without a period map the year comes from the counts: 10 years with 8 of production start in
  // year 3.
  return std::max(1, s.data.yearCount() - s.data.productionYears() + 1);
}

std::vector<double> table_65_row(int table, std::int32_t key, int n, double sign, int shift = 0,
                                 std::int32_t childKey = 0) {
  std::vector<double> out(static_cast<std::size_t>(n), 0.0);
  std::int32_t keys[2] = {key, childKey};
  std::int16_t subKeys[2] = {3, 3};
  RowNode node{};
  std::vector<double> row;
  std::int16_t width = 0;
  // A row that can't be fetched yields n zeros, as do cells past its end, so callers can index n
  // cells without checks.
  if (!fetch_table_row(table, keys, subKeys, childKey != 0 ? 1 : 0, &node, &row, &width)) return out;
  for (int c = 0; c < n; ++c) {
    // The shift skips leading cells: with shift 1, year 0 is read from cell 1.
    const std::size_t i = static_cast<std::size_t>(c + shift);
    if (i < row.size()) out[static_cast<std::size_t>(c)] = sign * row[i];
  }
  return out;
}

std::vector<double> at(const std::vector<double>& row, int n) {
  std::vector<double> out(static_cast<std::size_t>(n), 0.0);
  std::copy_n(row.begin(), std::min<std::size_t>(row.size(), out.size()), out.begin());
  return out;
}

}  // namespace

void compute_tax_by_brackets(const TaxData& block, const double* profit, const double* taxable, double* tax, int n,
                             int slot) {
  if (n <= 0) return;
  // Working copies with the cell after the last year, which the shared
  // computation may carry a loss into.
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  std::vector<double> result(taxable, taxable + n), after(profit, profit + n), offset(size, 0.0), t(size, 0.0);
  result.resize(size, 0.0);
  after.resize(size, 0.0);
  compute_income_tax(block, 0.0, n, first_production_year(slot), IncomeTaxRows{result, after, offset, t}, slot);
  // Only the n real years go back to the caller; the extra cell is dropped.
  std::copy_n(t.begin(), n, tax);
}

void compute_tax_by_brackets(const double* profit, const double* taxable, double* tax, int n, int slot) {
  const TaxData* block = slot_tax_block(slot);
  if (block == nullptr) {
    std::fill_n(tax, std::max(n, 0), 0.0);
    return;
  }
  compute_tax_by_brackets(*block, profit, taxable, tax, n, slot);
}

void retained_after_distribution(const double* net, double* out, int n, int slot) {
  const std::vector<float>& share = slots[slot].data.distShareA;
  for (int c = 0; c < n; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    // A profit of 200 with a share of 30 keeps 140. Losses, and years past the end of the share
    // list, give 0.
    out[c] = net[c] > 0.0 && i < share.size() ? net[c] * (100.0 - share[i]) / 100.0 : 0.0;
  }
}

TaxEffectRows fetch_tax_effect_rows(int slot) {
  const int n = slots[slot].data.productionYears();
  TaxEffectRows r;
  // Rows 0 to 5 are the base figures and 6 to 11 the rows that can be changed; tax_effect_rows
  // picks them by these positions.
  const std::int32_t base[6] = {375, 383, 377, 385, 376, 386};
  for (int i = 0; i < 6; ++i) r.rows[static_cast<std::size_t>(i)] = table_65_row(65, base[i], n, 1.0);
  r.rows[6] = table_65_row(65, 345, n, 1.0);
  // Rows 7 to 11 are negated, so that one formula can add any change to profit: raising a row that
  // is positive in its table lowers the profit.
  r.rows[7] = table_65_row(65, 391, n, -1.0, 0, 350);
  r.rows[8] = table_65_row(slots[slot].data.horizon().yearlyTables ? 28 : 23, 349, n, -1.0, 1);
  r.rows[9] = table_65_row(65, 351, n, -1.0);
  r.rows[10] = table_65_row(65, 391, n, -1.0);
  r.rows[11] = table_65_row(65, 371, n, -1.0);
  return r;
}

void tax_effect_rows(const GraphDefinition& g, const TaxEffectRows* prefetched, double* output, int offset, double x,
                     int variant, int retained, int slot) {
  ProjectSlot& s = slots[slot];
  const int n = s.data.productionYears();
  if (n <= 0) return;
  const bool ownMaps = s.periodYear.empty();
  // Has to happen before any tax is computed or column placed, since both ask for the first
  // production year.
  if (ownMaps) build_period_maps(slot);
  TaxEffectRows fetched;
  if (prefetched == nullptr) {
    fetched = fetch_tax_effect_rows(slot);
    prefetched = &fetched;
  }
  std::vector<std::vector<double>> base;
  for (int i = 0; i < 6; ++i) base.push_back(at(prefetched->rows[static_cast<std::size_t>(i)], n));
  // Variants 3 to 6 map to rows 8 to 11. Any variant outside 1 to 7 gets a change of zeros, so x
  // has no effect.
  const int changeIndex = variant == 1                   ? 6
                          : variant == 2 || variant == 7 ? 7
                          : variant >= 3 && variant <= 6 ? variant + 5
                                                         : -1;
  const std::vector<double> change =
      changeIndex >= 0 ? at(prefetched->rows[static_cast<std::size_t>(changeIndex)], n) : std::vector<double>(n, 0.0);

  std::vector<double> result[2];  // plus, minus
  for (int k = 0; k < 2; ++k) {
    const double sign = k == 0 ? 1.0 : -1.0;
    std::vector<double> profit(static_cast<std::size_t>(n)), taxable(profit), tax(profit), rest(profit), kept(profit);
    for (std::size_t c = 0; c < profit.size(); ++c) {
      // A base of 1000, a changed row of 400 and x = 10 give 1040 in the plus run and 960 in the
      // minus run.
      profit[c] = base[0][c] + sign * x * change[c] / 100.0;
      taxable[c] = profit[c] - base[1][c];
    }
    compute_tax_by_brackets(profit.data(), taxable.data(), tax.data(), n, slot);
    result[k].resize(profit.size());
    if (retained) {
      for (std::size_t c = 0; c < profit.size(); ++c) rest[c] = profit[c] - tax[c];
      retained_after_distribution(rest.data(), kept.data(), n, slot);
    }
    for (std::size_t c = 0; c < profit.size(); ++c) {
      // The new tax is subtracted from the base row, so paying less tax counts as a gain; the
      // change in retained profit is added on top.
      result[k][c] = base[3][c] - tax[c];
      if (retained) result[k][c] += kept[c] - base[5][c];
    }
  }

  // Where year c goes in a row of the graph's data column kind.
  const int kind = g.rowEntries[1].columnKind;
  const int y0 = first_production_year(slot);
  std::vector<int> place(static_cast<std::size_t>(n), -1);
  if (kind == 0 || kind == 2 || kind == 4) {
    const int lead = s.data.image.stbEnabled == 1 && g.leadColumn != 0 ? 1 : 0;
    for (int c = 0; c < n; ++c) {
      // For production starting in year 3, the first year goes to place 0 for kind 4, 3 for kind 2
      // and 2 for kind 0, or 3 when a lead column is shown.
      place[static_cast<std::size_t>(c)] = kind == 4 ? c : kind == 2 ? y0 + c : y0 + c - 1 + lead;
    }
  } else if (kind == 3) {
    const int periods = s.data.periodCount();
    int year = n - 1;
    place[static_cast<std::size_t>(year)] = periods;
    // Walks back to find the last period of each year. If periods 3 to 6 belong to years 2, 2, 3,
    // 3, the last year is placed at 6 and the one before at 4, where the year number changes.
    for (int p = periods - 1; p >= s.data.constructionPeriods() + 1 && year > 0; --p) {
      const std::size_t i = static_cast<std::size_t>(p);
      if (i + 1 < s.periodYear.size() && s.periodYear[i] != s.periodYear[i + 1]) {
        --year;
        place[static_cast<std::size_t>(year)] = p;
      }
    }
  }
  for (int c = 0; c < n; ++c) {
    // The plus results fill the first offset places; none is written past them.
    const int i = place[static_cast<std::size_t>(c)];
    // Years without a column keep -1 and are skipped. The output must hold 2 x offset values: with
    // offset 12, place 3 fills cells 3 and 15. Cells that no year maps to are not touched.
    if (i < 0 || i >= offset) continue;
    output[i] = result[0][static_cast<std::size_t>(c)];
    output[offset + i] = result[1][static_cast<std::size_t>(c)];
  }
  // Maps that were already there belong to someone else and are left in place.
  if (ownMaps) free_period_maps(slot);
}
