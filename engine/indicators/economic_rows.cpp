#include "engine/indicators/economic_rows.h"

#include <algorithm>

#include "engine/indicators/discounting.h"
#include "engine/tables/phase_tables.h"
#include "model/project_slot.h"
#include "model/records/economic_settings.h"
#include "model/store/currency_factors.h"

double economic_cell(int array, long index, int slot) {
  const auto& arrays = slots[slot].data.economicArrays;
  if (array < 0 || array >= static_cast<int>(arrays.size())) return 0.0;
  const auto& a = arrays[static_cast<std::size_t>(array)];
  return index >= 0 && index < static_cast<long>(a.size()) ? a[static_cast<std::size_t>(index)] : 0.0;
}

std::vector<double> economic_row(int array, int count, int slot) {
  std::vector<double> row(static_cast<std::size_t>(std::max(count, 0)), 0.0);
  for (int i = 0; i < count; ++i) row[static_cast<std::size_t>(i)] = economic_cell(array, i, slot);
  return row;
}

const EconomicSettings* economic_settings(int slot) { return slots[slot].data.economicSettings.get(); }

double economic_rate(int slot) {
  const EconomicSettings* settings = economic_settings(slot);
  return settings ? settings->economicRate : 0.0;
}

int economic_year_count(int slot) { return phase_table_width(slots[slot], 1); }

std::vector<PeriodEntry> accounting_year_list(int n, int slot) {
  const ProjectSlot& s = slots[slot];
  const auto& periods = s.data.periods;
  const int p = s.data.periodCount();
  std::vector<PeriodEntry> list(static_cast<std::size_t>(std::max(n, 0) + 2), PeriodEntry{});
  auto period = [&](int i) { return i >= 0 && i < static_cast<int>(periods.size()) ? periods[static_cast<std::size_t>(i)] : PeriodEntry{}; };
  list[0] = period(0);
  for (int i = 1; i <= p && i < s.periodYearCount(); ++i) {
    const int y = s.periodYear[static_cast<std::size_t>(i)];
    if (y >= 1 && y <= n) list[static_cast<std::size_t>(y)] = period(i);
  }
  list[static_cast<std::size_t>(n) + 1] = period(p + 1);
  return list;
}

void add_by_year(std::vector<double>& row, int period, double amount, int slot) {
  const ProjectSlot& s = slots[slot];
  if (period < 0 || period >= s.periodYearCount()) return;
  const int cell = s.periodYear[static_cast<std::size_t>(period)];
  const int n = static_cast<int>(row.size()) - 4;
  if (cell >= 0 && cell <= n + 1) row[static_cast<std::size_t>(cell)] += amount;
}

double economic_present_value(const std::vector<double>& row, const std::vector<PeriodEntry>& years, int slot) {
  const int count = std::min(static_cast<int>(years.size()), static_cast<int>(row.size()));
  if (count <= 0) return 0.0;
  return present_value(slots[slot].data.discount().discountDate, economic_rate(slot),
                       static_cast<std::int16_t>(count), years.data(), row.data(), nullptr);
}

void total_economic_row(std::vector<double>& row, const std::vector<PeriodEntry>& years, int slot) {
  const int n = static_cast<int>(row.size()) - 4;
  if (n < 0) return;
  double sum = 0.0;
  for (int i = 0; i <= n + 1; ++i) sum += row[static_cast<std::size_t>(i)];
  row[static_cast<std::size_t>(n) + 2] = sum;
  row[static_cast<std::size_t>(n) + 3] = economic_present_value(std::vector<double>(row.begin(), row.begin() + n + 2), years, slot);
}

void finish_economic_row(std::vector<double>& row, const std::vector<PeriodEntry>& years, int slot) {
  const int n = static_cast<int>(row.size()) - 4;
  if (n < 0) return;
  rescale_to_report_currency(row.data(), n + 2, slot);
  total_economic_row(row, years, slot);
}
