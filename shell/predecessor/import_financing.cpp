// Financing sources and loans of an imported project.
#include <cstring>
#include <memory>

#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/tree/input_tree.h"
#include "shell/predecessor/import_context.h"

namespace predecessor_import {

// Turns the predecessor's financing and loan records into filled input items of the slot. Both
// imports work alike: read the records into series by period, mark the cells that hold a value,
// add sub-items where several cells are marked, then fill one item per marked cell. The project
// frame has to be imported first, because the fills take the period count, the construction
// periods and the period start dates from the slot. Series keep period k at index k - 1, while the
// blocks and the period table keep it at index k.
Series loan_series(const PredecessorPair& pair, int loan) {
  const int record = loan < 4 ? 194 + loan : 197 + loan;
  Series series{};
  place_period_record(series, pair.record(record),
                      pair.head_i16(predecessor_head::loan_record(loan) + predecessor_loan::firstPeriod),
                      import_horizon(pair).periodCount());
  flush_empty(series.data(), seriesLength);
  return series;
}

// Derives the repayment years from the last drawing. If that period ends in year 2, with 1 year of
// grace and 5 repayment years, repayment runs from year 3 to year 7. Rate steps of 0 are skipped,
// and a step adds at most two entries, which is why the array has twice stepCount places.
LoanPlan plan_loan(const PredecessorPair& pair, int loan, int lastPeriod) {
  const int record = predecessor_head::loan_record(loan);
  LoanPlan plan;
  plan.firstRepaymentYear =
      import_horizon(pair).end_year(lastPeriod) + pair.head_i16(record + predecessor_loan::graceYears);
  plan.lastRepaymentYear = plan.firstRepaymentYear + pair.head_i16(record + predecessor_loan::repaymentYears) - 1;
  for (int s = 0; s < predecessor_loan::stepCount; ++s) {
    const double rate = pair.head_f32(record + predecessor_loan::step_rate(s));
    if (rate == 0.0) continue;
    const int first = pair.head_i16(record + predecessor_loan::step_first_year(s));
    if (s > 0) {
      // A gap after the step before runs at rate 0.
      const int after = pair.head_i16(record + predecessor_loan::step_last_year(s - 1)) + 1;
      // With steps of 8 % for years 1 to 3 and 9 % from year 5, after is 4 and first is 5, so the
      // plan becomes 8 % from 1, 0 % from 4 and 9 % from 5.
      if (after != first) plan.rateSteps[static_cast<std::size_t>(plan.rateStepCount++)] = RateStep{0.0, after};
    }
    plan.rateSteps[static_cast<std::size_t>(plan.rateStepCount++)] = RateStep{rate, first};
  }
  return plan;
}

namespace {

// ---- financing sources ------------------------------------------------------

struct FinancingSource {
  int subKey;  // 1.21 or 1.22
  // When set, negative values of the series are money paid back and change sign on the way into
  // the item.
  bool withdrawals;
  // Per row: two per-period records with the head offsets of their first
  // periods (0 = none), and two per-year records (0 = none).
  int periodRecords[2][2];
  // Read only where the matching entry of periodRecords is not 0.
  int firstPeriodOffsets[2][2];
  // The two records are added together year by year and become the fixed return of the production
  // years.
  int yearRecords[2][2];
};

// The outer pairs are the rows, local first and foreign second. The second source has no per-year
// records, so its cells are marked by their series alone.
const FinancingSource financingSources[] = {
    {21,
     true,
     {{191, 192}, {198, 199}},
     {{predecessor_head::firstPeriod191, predecessor_head::firstPeriod192},
      {predecessor_head::firstPeriod198, predecessor_head::firstPeriod199}},
     {{210, 212}, {211, 213}}},
    {22,
     false,
     {{193, 0}, {200, 0}},
     {{predecessor_head::firstPeriod193, 0}, {predecessor_head::firstPeriod200, 0}},
     {{0, 0}, {0, 0}}},
};

// What one cell collects before filling: series by period (period k at k - 1) and perYear by
// production year (year y at y - 1).
struct FinancingRow {
  Series series{};
  double perYear[productionYears] = {};
};

// Gives each marked row's item a new block. Periods beyond seriesLength have no value in the
// series, so the loop stops at whichever limit comes first.
void fill_financing_items(InputItem* first, const CellFlags& flags, const FinancingRow (&rows)[2], bool withdrawals,
                          const ImportContext& c) {
  const ProjectData& d = slots[c.slot].data;
  fill_marked_cells(first, flags, 2, 1, [&](InputItem* item, int r, int) {
    auto block = std::make_unique<FinancingData>();
    init_financing_data(*block, c.slot);
    set_row_currency(block->image.header, r);
    for (int k = 1; k <= d.periodCount() && k <= seriesLength; ++k) {
      FinancingEntry& e = block->entries[static_cast<std::size_t>(k)];
      const double v = rows[r].series[static_cast<std::size_t>(k - 1)];
      // With withdrawals, -500 becomes 500 paid back; without them a negative value goes to paidIn
      // with its sign.
      if (withdrawals && v < 0.0) {
        e.paidBack = -v;
      } else {
        e.paidIn = v;
      }
      // With 4 construction periods, period 5 is production year 1 and period 19 is year 15.
      // Construction periods give 0 or less and keep the fixed return that init_financing_data
      // set.
      const int year = k - d.constructionPeriods();
      if (year >= 1 && year <= productionYears) e.fixedReturn = rows[r].perYear[year - 1];
    }
    item->data = std::move(block);
    item->dataState = itemComplete;
  });
}

// ---- loans ------------------------------------------------------------------

constexpr int localLoanDepreciation = 11;
constexpr int foreignLoanDepreciation = 23;
// Must equal the code stored for "quarterly" in fill_loan_item, which is compared with it for the
// annuity start and the rate steps.
constexpr int frequencyQuarterly = 2;

// The comparison is exact, including case. A 0 means neither text matched, and the callers turn it
// into their default.
int text_code(const std::string& text, const char* first, const char* second) {
  if (text == first) return 1;
  if (text == second) return 2;
  return 0;
}

// Builds the whole loan block and hands it to the item at the end. The fourth loan of a row takes
// no frequency, type or length from the head, so those fields stay as init_loan_data leaves them,
// and the later tests on them use those values.
void fill_loan_item(InputItem* item, int loan, const Series& series, const ImportContext& c) {
  const ProjectData& d = slots[c.slot].data;
  const PredecessorPair& pair = c.pair;
  const bool fourth = loan % 4 == 3;
  const int row = loan < 4 ? 0 : 1;
  const int record = predecessor_head::loan_record(loan);
  auto block = std::make_unique<LoanData>();
  init_loan_data(*block, fourth ? 1 : 0, c.slot);
  LoanDataImage& r = block->image;
  r.capitalisedShare = 0;
  const int years = pair.head_i16(record + predecessor_loan::repaymentYears);
  if (!fourth) {
    // yearly 0, quarterly 2, anything else half-yearly 1
    const int code = text_code(pair.head_text(record + predecessor_loan::frequency), "yearly", "quarterly");
    r.repaymentFrequency = static_cast<std::int16_t>(code == 1 ? 0 : code == 2 ? 2 : 1);
    // Instalments over the whole repayment time: 5 years give 5 yearly, 20 quarterly or 10
    // half-yearly ones.
    r.repaymentCount = static_cast<std::int16_t>(years * (code == 1 ? 1 : code == 2 ? 4 : 2));
    const int type = text_code(pair.head_text(record + predecessor_loan::repaymentType), "annuity", "profile");
    r.repaymentType = static_cast<std::int16_t>(type == 1   ? typeAnnuity
                                                : type == 2 ? typeNoSchedule
                                                            : typeEqualInstalments);
    r.lengthYears = static_cast<std::int16_t>(years);
  }
  set_row_currency(r.header, row);
  if (row == 0) r.feeColumn = 1;
  r.header.allocationKeyNumber = 0;
  const Depreciation dep =
      depreciation_from_record(c.record(row == 0 ? localLoanDepreciation : foreignLoanDepreciation));
  r.interestDepreciation.method = static_cast<std::int16_t>(dep.method);
  r.interestDepreciation.rate = dep.rate;
  r.interestDepreciation.salvage = dep.salvage;
  r.interestDepreciation.life = dep.life;

  // Not 0 here, since import_loans marks only loans with a value inside the horizon.
  const int last = last_period_with_value(series, d.periodCount());
  const LoanPlan plan = plan_loan(pair, loan, last);
  r.firstRepayDate = PackedDate::make(31, 12, plan.firstRepaymentYear);
  r.repayStartDate = r.firstRepayDate;
  // An annuity starts on the first day of the interval that ends with the first repayment on 31
  // December: 1 January when yearly, 1 July when half-yearly, 1 October when quarterly.
  if (r.repaymentType == typeAnnuity) {
    const int month = r.repaymentFrequency == 0 ? 1 : r.repaymentFrequency == frequencyQuarterly ? 10 : 7;
    r.repayStartDate = PackedDate::make(1, month, plan.firstRepaymentYear);
  }
  r.lastRepayDate = PackedDate::make(31, 12, plan.lastRepaymentYear);

  block->drawings.clear();
  for (int k = 1; k <= d.periodCount() && k <= seriesLength; ++k) {
    const double v = series[static_cast<std::size_t>(k - 1)];
    block->periodDrawings[static_cast<std::size_t>(k)] = v;
    // periodDrawings takes every period's value, but the dated list takes only values other than
    // 0, up to maxLoanDrawings, each dated on the first day of its period.
    if (v != 0.0 && static_cast<int>(block->drawings.size()) < maxLoanDrawings) {
      block->drawings.push_back(DatedAmount{v, d.periods[static_cast<std::size_t>(k)].start});
    }
  }
  r.drawingCount = static_cast<std::int16_t>(block->drawings.size());

  // A loan repaid yearly or half-yearly keeps only the rate steps that
  // begin before its repayments start.
  int steps = plan.rateStepCount;
  if (r.repaymentFrequency != frequencyQuarterly) {
    steps = 0;
    for (int s = 0; s < plan.rateStepCount; ++s) {
      // The count is used below as the length of a leading run, which relies on the steps standing
      // in ascending years. With repayments starting in year 3, steps from years 1, 2 and 4 give
      // 2, and the first two are kept.
      if (plan.rateSteps[static_cast<std::size_t>(s)].year < r.repayStartDate.year) ++steps;
    }
  }
  block->rateChanges.clear();
  for (int s = 0; s < steps && s < maxLoanRateChanges; ++s) {
    const RateStep& step = plan.rateSteps[static_cast<std::size_t>(s)];
    block->rateChanges.push_back(DatedAmount{step.rate, PackedDate::make(1, 1, step.year)});
  }
  r.rateChangeCount = static_cast<std::uint8_t>(block->rateChanges.size());
  item->data = std::move(block);
  item->dataState = itemComplete;
}

// Row and column lead back to the loan number that import_loans used: row 1, column 2 is loan 5,
// and the fourth loans are 3 and 7.
void fill_loan_items(InputItem* first, const CellFlags& flags, int columns, const Series (&series)[2][3], bool fourth,
                     const ImportContext& c) {
  fill_marked_cells(first, flags, 2, columns, [&](InputItem* item, int r, int col) {
    const int loan = 4 * r + (fourth ? 3 : col - 1);
    fill_loan_item(item, loan, series[r][col - 1], c);
  });
}

}  // namespace

// Gathers both rows of a source before touching the tree, because the number of marked cells
// decides whether sub-items are needed. A source whose item is not found is skipped.
void import_financing(ImportContext& c) {
  const ProjectData& d = slots[c.slot].data;
  for (const FinancingSource& source : financingSources) {
    CellFlags flags{};
    FinancingRow rows[2];
    for (int r = 0; r < 2; ++r) {
      FinancingRow& row = rows[r];
      for (int i = 0; i < 2; ++i) {
        if (source.periodRecords[r][i] == 0) continue;
        // Records are added into the series, so two records covering the same period give their
        // sum.
        place_period_record(row.series, c.record(source.periodRecords[r][i]),
                            c.pair.head_i16(source.firstPeriodOffsets[r][i]), d.periodCount());
      }
      for (int i = 0; i < 2; ++i) {
        if (source.yearRecords[r][i] == 0) continue;
        const PredecessorRecord values = c.record(source.yearRecords[r][i]);
        for (int y = 0; y < productionYears; ++y) row.perYear[y] += values[static_cast<std::size_t>(y)];
      }
      // Both tests run before they are combined, because each also sets tiny values to 0. Inside
      // one && expression the second would not run when the series holds a value.
      const bool seriesEmpty = flush_empty(row.series.data(), seriesLength);
      const bool yearsEmpty = flush_empty(row.perYear, productionYears);
      flags[static_cast<std::size_t>(r)][0] = seriesEmpty && yearsEmpty ? 0 : 1;
    }
    InputItem* item = find_item(treeInput, kindFinancing, ItemKey{1, source.subKey}, c.slot);
    if (!item) continue;
    // The source's key uses two bytes, so sub-items are told apart at level 3. With only one row
    // marked none is inserted, and the value goes to the item's first child or the item itself.
    fill_financing_items(add_import_subitems(item, flags, 2, 1, 3, c.slot), flags, rows, source.withdrawals, c);
  }
}

// Runs once for the first three loans of both rows and once for the fourth ones, as they belong to
// different items. The item key has one byte here, so sub-items go to level 2.
void import_loans(ImportContext& c) {
  // Item 2 holds loans 1 to 3 in three columns, item 3 loan 4.
  for (const bool fourth : {false, true}) {
    const int columns = fourth ? 1 : 3;
    CellFlags flags{};
    Series series[2][3] = {};
    for (int r = 0; r < 2; ++r) {
      for (int col = 1; col <= columns; ++col) {
        const int loan = 4 * r + (fourth ? 3 : col - 1);
        series[r][col - 1] = loan_series(c.pair, loan);
        // A loan without a drawing inside the horizon stays unmarked and gets no item, whatever
        // its other terms say.
        flags[static_cast<std::size_t>(r)][static_cast<std::size_t>(col - 1)] =
            last_period_with_value(series[r][col - 1], import_horizon(c.pair).periodCount()) != 0 ? 1 : 0;
      }
    }
    InputItem* item = find_item(treeInput, kindFinancing, ItemKey{fourth ? 3 : 2}, c.slot);
    if (!item) continue;
    fill_loan_items(add_import_subitems(item, flags, 2, columns, 2, c.slot), flags, columns, series, fourth, c);
  }
}

}  // namespace predecessor_import
