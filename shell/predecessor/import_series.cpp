// The small pieces every part of the import uses: series, the horizon's
// years, the currency of a row and the depreciation values of a record.
#include <algorithm>
#include <cmath>

#include "model/data_blocks/item_data.h"
#include "shell/predecessor/import_context.h"

namespace predecessor_import {

// The loop runs to the end even after a nonzero value, since the caller relies on all small values
// being zeroed. An empty range counts as empty.
bool flush_empty(double* values, int count) {
  bool empty = true;
  for (int i = 0; i < count; ++i) {
    if (std::fabs(values[i]) <= 1e-6) {
      values[i] = 0.0;
    } else {
      empty = false;
    }
  }
  return empty;
}

ImportHorizon import_horizon(const PredecessorPair& pair) {
  return ImportHorizon{pair.head_u8(predecessor_head::constructionYears),
                       pair.head_u8(predecessor_head::periodsPerYear)};
}

// Construction periods may be half-years, production periods are whole years. With 2 construction
// years of two periods each, period 3 ends in year 2 and period 5, the first of production, in
// year 5 - 2 = 3.
int ImportHorizon::end_year(int k) const {
  if (k <= 0) return 0;
  if (k <= constructionPeriods()) return periodsPerYear == 1 ? k : (k + 1) / 2;
  return k - constructionYears * (periodsPerYear - 1);
}

// The series here starts at index 0 for period 1, unlike in load_period_series. Values are added,
// so several records can share a series; those falling outside the horizon are dropped.
void place_period_record(Series& series, const PredecessorRecord& record, int first, int periodCount) {
  for (int m = 0; m < predecessorRecordValues; ++m) {
    const int period = first + m;
    if (period >= 1 && period <= periodCount && period <= seriesLength) {
      series[static_cast<std::size_t>(period - 1)] += record[static_cast<std::size_t>(m)];
    }
  }
}

int last_period_with_value(const Series& series, int periodCount) {
  for (int k = std::min(periodCount, seriesLength); k >= 1; --k) {
    if (series[static_cast<std::size_t>(k - 1)] != 0.0) return k;
  }
  return 0;
}

void set_row_currency(ItemDataHeader& header, int row) {
  header.currency = static_cast<std::uint8_t>(row == 0 ? 1 : 0);
  header.currencyColumn = static_cast<std::int16_t>(row == 0 ? 1 : 0);
}

// Method codes other than 2 and 3 fall back to straight-line on cost.
Depreciation depreciation_from_record(const PredecessorRecord& h) {
  Depreciation d{};
  d.rate = std::clamp(h[0], 0.0, 100.0);
  const double code = std::floor(h[1]);
  d.method = code == 2.0 ? methodStraightLessSalvage : code == 3.0 ? methodDeclining : methodStraightOnCost;
  d.salvage = std::clamp(h[2], 0.0, 100.0);
  d.life = h[3] <= 0.0 ? 1.0 : h[3];
  // Here the life always follows from the rate, replacing the record's own: 20 percent gives 5
  // years, and a zero rate gives 0.
  if (d.method == methodStraightOnCost) {
    d.life = d.rate != 0.0 ? 100.0 / d.rate : 0.0;
  } else if (d.method == methodStraightLessSalvage) {
    // A given rate wins over the life; only a zero rate is derived, so a life of 8 years gives
    // 12.5 percent.
    if (d.rate != 0.0) {
      d.life = 100.0 / d.rate;
    } else if (d.life != 0.0) {
      d.rate = 100.0 / d.life;
    }
  }
  return d;
}

}  // namespace predecessor_import
