/*
 * Derives from one net flow row the figures a return table shows: running totals, present values,
 * paybacks and two rates of return. evaluate_flow sets the order: the flow is summed for the plain
 * payback, then discounted and summed again for the net present value and the discounted payback,
 * and the internal rate precedes the modified one, which takes it as input. The dates must hold n
 * + 2 entries built by dating_table for the same n and span, because the discounting calls receive
 * them as a bare pointer. Discount date and periods come from the global slot.
 */
#include "engine/tables/flow_indicators.h"

#include <algorithm>
#include <cmath>

#include "engine/indicators/discounting.h"
#include "engine/period_maps.h"
#include "engine/tables/time_table.h"
#include "model/dates/date_arithmetic.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/store/table_rows.h"
#include "model/store/work_files.h"

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// An index outside the row reads as 0, so a flow shorter than n + 2 cells counts as having no
// movement there.
double cell(const std::vector<double>& row, int i) { return i >= 0 && at(i) < row.size() ? row[at(i)] : 0.0; }

// The flow over cells 0 .. n + 1 with a date for each, padded with zeros.
std::vector<double> span_of(const std::vector<double>& flow, int n) {
  // Its length must match the n + 2 passed as count to the discounting calls, which see just a
  // pointer.
  std::vector<double> cells(at(n + 2), 0.0);
  for (int i = 0; i <= n + 1; ++i) cells[at(i)] = cell(flow, i);
  return cells;
}

}  // namespace

std::vector<PeriodEntry> dating_table(int span, int n, int slot) {
  const ProjectSlot& s = slots[slot];
  const std::vector<PeriodEntry>& periods = s.data.periods;
  const int P = s.data.periodCount();
  std::vector<PeriodEntry> dates(at(n + 2));
  auto period = [&](int i) { return at(i) < periods.size() ? periods[at(i)] : PeriodEntry{}; };
  if (span != perYear) {
    for (int i = 0; i <= n + 1; ++i) dates[at(i)] = period(i);
    return dates;
  }
  dates[0] = period(0);
  for (int i = 1; i <= P; ++i) {
    const int c = at(i) < s.periodYear.size() ? s.periodYear[at(i)] : -1;
    // Later periods overwrite earlier ones, so the last period of a year stays: with periods 3 and
    // 4 both in year 2, cell 2 ends up with period 4.
    if (c >= 1 && c <= n) dates[at(c)] = period(i);
  }
  // A year no period reaches (a damaged map) keeps the date before it.
  for (int c = 1; c <= n; ++c) {
    // An end year of 0 marks a cell that got no period. Going upwards lets one date fill several
    // empty years in a row.
    if (dates[at(c)].end.year == 0) dates[at(c)] = dates[at(c - 1)];
  }
  dates[at(n + 1)] = period(P + 1);
  return dates;
}

std::vector<double> cumulative_row(const std::vector<double>& flow, int n) {
  std::vector<double> c(at(n + 4), 0.0);
  c[0] = cell(flow, 0);
  for (int i = 1; i <= n + 1; ++i) c[at(i)] = c[at(i - 1)] + cell(flow, i);
  return c;
}

std::vector<double> present_value_row(const std::vector<double>& flow, double rate,
                                      const std::vector<PeriodEntry>& dates, int n, int slot) {
  std::vector<double> out(at(n + 4), 0.0);
  const std::vector<double> cells = span_of(flow, n);
  double* discounted = nullptr;
  // The array comes back through the last argument and is released here after copying. If it stays
  // null, the row keeps its zeros.
  present_value(calculation_discount_date(slots[slot].data), rate, static_cast<std::int16_t>(n + 2), dates.data(),
                cells.data(), &discounted);
  if (discounted != nullptr) {
    for (int i = 0; i <= n + 1; ++i) out[at(i)] = discounted[i];
    free_and_clear(discounted);
  }
  return out;
}

double present_value_sum(const std::vector<double>& flow, double rate, const std::vector<PeriodEntry>& dates, int n,
                         int slot) {
  const std::vector<double> cells = span_of(flow, n);
  // With null as the last argument no array is asked for, so there is nothing to free.
  return present_value(calculation_discount_date(slots[slot].data), rate, static_cast<std::int16_t>(n + 2),
                       dates.data(), cells.data(), nullptr);
}

// Cumulative cells 0, -100, -40, 30 with a last flow of 70 give t = 1 and o = 3. Per year the
// result is 40 / 70 + 3 - 1, about 2.57 years.
Payback find_payback(const std::vector<double>& c, const std::vector<double>& g, int n, int span, int slot) {
  Payback result;
  int t = 0;
  for (int i = 1; i <= n + 1; ++i) {
    if (cell(c, i) < 0.0) {
      t = i;
      break;
    }
  }
  if (t == 0) return result;
  int o = 0;
  for (int i = t + 1; i <= n + 1; ++i) {
    if (cell(c, i) >= 0.0) {
      o = i;
      break;
    }
  }
  if (o == 0 || cell(g, o) == 0.0) return result;
  // The flow of cell o less what is left over at its end is the amount still missing before it, so
  // this is the fraction of cell o needed to reach 0.
  const double share = (cell(g, o) - cell(c, o)) / cell(g, o);
  const ProjectData& d = slots[slot].data;
  if (span == perYear) {
    result.years = share + o - t;
    PackedDate date = d.horizon().constructionStart;
    PackedDate end = date;
    // Steps year by year from the construction start to the end of year o, which is then mapped to
    // a planning period. Since t is at least 1, o is at least 2 and the loop runs.
    for (int k = 0; k < o; ++k) {
      end = add_months_to_date(date, 1, 0, 1, 1, slot);
      date = add_months_to_date(end, 0, 1, 0, 0, slot);
    }
    result.period = period_of_date(end, slot);
    return result;
  }
  const std::vector<PeriodEntry>& periods = d.periods;
  if (at(o) >= periods.size()) return result;
  PackedDate distance{};
  date_difference(periods[at(t)].start, periods[at(o - 1)].end, &distance);
  // Time from the start of period t to the end of period o - 1, plus the needed part of period o.
  // A distance of 1 year 5 months, a share of 0.5 and a 6-month period give 1 + 6 / 12 + 0.25 =
  // 1.75 years.
  result.years = distance.year + (distance.month + 1) / 12.0 + share * periods[at(o)].months / 12.0;
  result.period = o;
  return result;
}

double internal_rate(const std::vector<double>& flow, const std::vector<PeriodEntry>& dates, int n, int slot) {
  const std::vector<double> cells = span_of(flow, n);
  return irr_bisection(calculation_discount_date(slots[slot].data), 1e-5, 200, static_cast<std::int16_t>(n + 2),
                       dates.data(), cells.data(), slot);
}

double modified_rate(const std::vector<double>& flow, double reinvestRate, double financeRate, double irr,
                     const std::vector<PeriodEntry>& dates, int n, int slot) {
  // Both flows carried at the internal rate give the internal rate back:
  // it is taken as found, not worked out again through two more
  // discountings that move its last digits.
  if (reinvestRate == -1.0 && financeRate == -1.0) return irr;
  // Each flow value goes into one of two rows, outflows with their sign reversed, so both sums
  // below come out of non-negative cells.
  std::vector<double> positive(at(n + 2), 0.0);
  std::vector<double> negative(at(n + 2), 0.0);
  for (int i = 0; i <= n + 1; ++i) {
    const double v = cell(flow, i);
    if (v > 0.0)
      positive[at(i)] = v;
    else
      negative[at(i)] = -v;
  }
  const ProjectData& d = slots[slot].data;
  const PackedDate base = calculation_discount_date(d);
  const double finance = financeRate == -1.0 ? irr : financeRate;
  const double reinvest = reinvestRate == -1.0 ? irr : reinvestRate;
  const double outflows =
      present_value(base, finance, static_cast<std::int16_t>(n + 2), dates.data(), negative.data(), nullptr);
  const int P = d.periodCount();
  const PackedDate end = at(P + 1) < d.periods.size() ? d.periods[at(P + 1)].end : base;
  // Taking the end date as base instead of the discount date carries the inflows forward rather
  // than back.
  const double inflows =
      present_value(end, reinvest, static_cast<std::int16_t>(n + 2), dates.data(), positive.data(), nullptr);
  PackedDate distance{};
  date_difference(base, end, &distance);
  int months = 12 * distance.year + distance.month;
  // Leftover days count as a whole month: 10 years, 3 months and 5 days make 124 months.
  if (distance.day != 0) ++months;
  // Guards the division by the outflows and the exponent 12 / months below.
  if (outflows == 0.0 || months <= 0) return noRateOfReturn;
  const double ratio = inflows / outflows;
  // Written as a negation so that a ratio that is not a number is turned away too.
  if (!(ratio >= 0.0)) return noRateOfReturn;
  // The growth over the whole span is brought to one year: a ratio of 2 over 120 months gives 2 to
  // the power 0.1, about 7.18 %.
  const double rate = (std::pow(ratio, 12.0 / months) - 1.0) * 100.0;
  return std::isfinite(rate) ? rate : noRateOfReturn;
}

double present_value_over_years(const std::vector<double>& q, int years, int span, int n, int slot) {
  const ProjectSlot& s = slots[slot];
  const int y = std::clamp(years, 0, static_cast<int>(s.data.yearCount()));
  if (span == perYear) return cell(q, std::min(y, n + 1));
  int last = 0;
  for (int i = 0; i <= s.data.periodCount() && at(i) < s.periodYear.size(); ++i) {
    // Without a break the last matching period wins: for a map 0, 1, 1, 2, 2 and year 1, cell 2 is
    // read.
    if (s.periodYear[at(i)] <= y) last = i;
  }
  return cell(q, last);
}

FlowIndicators evaluate_flow(const std::vector<double>& flow, const IndicatorRates& rates,
                             const std::vector<PeriodEntry>& dates, int n, int span, int slot) {
  FlowIndicators f;
  f.cumulative = cumulative_row(flow, n);
  f.plain = find_payback(f.cumulative, flow, n, span, slot);
  f.present = present_value_row(flow, rates.discount, dates, n, slot);
  f.presentCumulative = cumulative_row(f.present, n);
  f.npv = f.presentCumulative[at(n + 1)];
  f.discounted = find_payback(f.presentCumulative, f.present, n, span, slot);
  f.irr = internal_rate(flow, dates, n, slot);
  f.mirr = modified_rate(flow, rates.reinvest, rates.finance, f.irr, dates, n, slot);
  return f;
}

void write_indicator_row(TimeTable& t, std::int32_t number, std::int32_t key, int style, int ruleLines, char status,
                         int columns, std::vector<double> values, std::int32_t next) {
  RowNode node = start_row_node(t, key, 0, 0);
  node.style = static_cast<std::uint8_t>(style);
  node.blockEnd = static_cast<std::int16_t>(ruleLines);
  node.rowMark = static_cast<std::uint8_t>(columns);
  // The store takes t.width values from a bare pointer, so the row is cut or padded to that width
  // first.
  values.resize(at(t.width), 0.0);
  store_node_row(&node, values.data(), t.width, t.rowCounter, t.fileType);
  node.status = status;
  node.nextSibling = next;
  write_row_node(static_cast<std::uint32_t>(number), node);
}

std::vector<double> discount_date_row(int width, int slot) {
  // At least two cells, so that month and year fit whatever width is asked for.
  std::vector<double> row(at(std::max(width, 2)), 0.0);
  const PackedDate date = calculation_discount_date(slots[slot].data);
  row[0] = date.month;
  row[1] = date.year;
  return row;
}
