/*
 * Chooses which periods a printed horizon grid shows and gives the text of each cell. The rows are
 * built first and handed back with every cell request, so rows and project data must describe the
 * same horizon. Phase labels go by the row's position, while dates and months go by the period
 * stored in the row.
 */
#include "model/horizon/period_print_rows.h"

#include <algorithm>

#include "model/dates/date_text.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"

namespace {

constexpr int shownYearlyPeriods = 3;
constexpr const char* ellipsisText = "...";
constexpr const char* ellipsisMonths = "12";

enum PeriodPrintText {
  textConstructionPhase = 452,
  textStart = 453,
  textLength = 455,
  textEnd = 458,
  textProductionPhase = 459,
};

enum PeriodPrintColumn { columnPhase = 1, columnStart = 2, columnEnd = 3, columnMonths = 4 };

std::string label(int number) {
  std::string text = text_by_number(number, 1);
  set_label_colon(text, 0, 1);
  return text;
}

std::string month_year(PackedDate date) {
  std::string text;
  format_month_year(date, text);
  return text;
}

}  // namespace

std::vector<PeriodPrintRow> period_print_rows(const HorizonHeader& horizon) {
  std::vector<PeriodPrintRow> rows;
  const int leading = horizon.constructionPeriods + horizon.leadingProductionPeriods;
  const int yearly = horizon.productionPeriods - horizon.leadingProductionPeriods;
  if (yearly <= shownYearlyPeriods) {
    for (int p = 1; p <= leading + std::max(yearly, 0); ++p) rows.push_back(PeriodPrintRow{p, false});
    return rows;
  }
  // With 2 construction, 4 leading and 14 production periods, yearly is 10 and leading 6: periods
  // 1 to 7, the ellipsis, then period 16.
  for (int p = 1; p <= leading + 1; ++p) rows.push_back(PeriodPrintRow{p, false});
  rows.push_back(PeriodPrintRow{0, true});
  rows.push_back(PeriodPrintRow{horizon.periodCount, false});
  return rows;
}

std::string period_print_cell_text(const ProjectData& data, const std::vector<PeriodPrintRow>& rows, int column,
                                   int row) {
  if (column < 1 || column > periodPrintColumns || row < 0 || row > static_cast<int>(rows.size())) return {};
  // From here on column is the logical one; mirrored, 1 becomes 4 and 2 becomes 3.
  if (reportRtl) column = periodPrintColumns + 1 - column;
  if (row == 0) {
    switch (column) {
      case columnStart: return label(textStart);
      case columnEnd: return label(textEnd);
      case columnMonths: return label(textLength);
      default: return {};
    }
  }
  const PeriodPrintRow& r = rows[static_cast<std::size_t>(row - 1)];
  if (column == columnPhase) {
    // Rows above the ellipsis hold the period of their own number, so row compares directly with
    // the construction count. Testing production first labels row 1 correctly when there is no
    // construction.
    if (row == data.constructionPeriods() + 1) return label(textProductionPhase);
    if (row == 1) return label(textConstructionPhase);
    return {};
  }
  if (r.ellipsis) return column == columnMonths ? ellipsisMonths : ellipsisText;
  if (r.period < 0 || r.period >= static_cast<int>(data.periods.size())) return {};
  const PeriodEntry& e = data.periods[static_cast<std::size_t>(r.period)];
  switch (column) {
    case columnStart: return month_year(e.start);
    case columnEnd: return month_year(e.end);
    default: return std::to_string(e.months);
  }
}
