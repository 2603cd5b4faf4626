// The period grid of the planning horizon's printed page.
#include "model/horizon/period_print_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "model/horizon/horizon_fields.h"
#include "model/horizon/horizon_store.h"
#include "model/horizon/month_strip.h"
#include "model/horizon/period_table.h"
#include "support/fixed_locale.h"

namespace {

// Checks which periods the printed grid lists and what its cells say. The first test gives
// period_print_rows bare headers made from three counts and compares the rows as one line of text.
// The second takes typed horizon entries through commit_horizon into project data and reads single
// cells back from the rows of that data.
HorizonHeader counts(int construction, int detail, int yearly) {
  HorizonHeader h{};
  h.constructionPeriods = static_cast<std::uint8_t>(construction);
  h.leadingProductionPeriods = static_cast<std::uint8_t>(detail);
  // Detail periods count as production periods too: 1 construction, 3 detail and 10 yearly periods
  // give 13 production periods and 14 in all.
  h.productionPeriods = static_cast<std::uint8_t>(detail + yearly);
  h.periodCount = static_cast<std::uint8_t>(construction + detail + yearly);
  return h;
}

// "p" for a period row, "..." for the row that stands for the years between.
std::string plan_text(const std::vector<PeriodPrintRow>& rows) {
  std::string text;
  for (const PeriodPrintRow& r : rows) {
    if (!text.empty()) text += ' ';
    text += r.ellipsis ? "..." : std::to_string(r.period);
  }
  return text;
}

TEST(PeriodPrintRows, LongHorizonsPrintTheirEnds) {
  struct Case {
    int construction, detail, yearly;
    const char* rows;
  };
  // Hand-built: all periods up to three yearly ones; beyond, the leading
  // periods, the first yearly one, "..." and the last.
  const Case cases[] = {
      {2, 0, 8, "1 2 3 ... 10"}, {2, 0, 3, "1 2 3 4 5"}, {1, 3, 10, "1 2 3 4 5 ... 14"},
      {0, 0, 4, "1 ... 4"},      {0, 2, 0, "1 2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plan_text(period_print_rows(counts(c.construction, c.detail, c.yearly))), c.rows)
        << c.construction << " construction, " << c.detail << " detail, " << c.yearly << " yearly";
  }
}

TEST(PeriodPrintRows, CellsShowTheDatesAndMonths) {
  // The typed "01/2001" and the expected cells both depend on the date separator, so it is fixed
  // to "/" before anything is entered.
  FixedLocale locale(FixedLocale::dates(1, 1, 1, "/"));
  HorizonWorkRecord work;
  init_horizon_header(work.horizon);
  enter_construction_start(work, "01/2001");
  enter_construction_years(work, "2");
  enter_production_years(work, "8");
  apply_period_division(work, 1, 12, -1);
  ProjectData data;
  commit_horizon(work, data);
  const std::vector<PeriodPrintRow> rows = period_print_rows(data.horizon());
  ASSERT_EQ(rows.size(), 5u) << "2 construction and 8 yearly periods";
  struct Case {
    int row, column;
    const char* text;
  };
  // Row 4 stands for the years between: its dates are dots, yet its months still read 12. Row 5 is
  // period 10, hence 2010, and row 6 lies past the last row.
  const Case cases[] = {
      {1, 2, "01/2001"}, {1, 3, "12/2001"}, {1, 4, "12"},      {3, 2, "01/2003"}, {4, 2, "..."}, {4, 3, "..."},
      {4, 4, "12"},      {5, 2, "01/2010"}, {5, 3, "12/2010"}, {0, 1, ""},        {2, 1, ""},    {6, 2, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(period_print_cell_text(data, rows, c.column, c.row), c.text)
        << "row " << c.row << ", column " << c.column;
  }
}

}  // namespace
