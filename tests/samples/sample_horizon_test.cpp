// The samples' planning horizons are the ones the planning-horizon window
// makes: typing their values (and dividing their strips) stores the same
// header and period table, and opening the window on a sample and closing
// it with OK changes nothing, so that no refit runs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/horizon/horizon_dates.h"
#include "model/horizon/horizon_fields.h"
#include "model/horizon/horizon_store.h"
#include "model/horizon/month_strip.h"
#include "model/horizon/period_table.h"
#include "support/fixed_locale.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace {

constexpr int slot = 1;

// Column counts months from 1: the dairy builds for 12 + 6 = 18 months, so its second division
// starts at column 19, the first month of production.
struct Division {
  int column, length, count;
};

struct SampleHorizon {
  const char* name;
  void (*build)(int slot);
  const char* start;
  const char* constructionYears;
  const char* constructionMonths;
  const char* productionYears;
  const char* detailMonths;
  // Applied in list order once every length is typed; an empty list leaves the strip as the typed
  // values make it.
  std::vector<Division> divisions;
  int periodCount;
};

// The table holds plain void(int) pointers, so the call to build_large_project is wrapped to fit.
void build_large(int s) { samples::build_large_project(s); }

// The large project's 10 * 12 = 120 construction months and 24 detailed months stay single
// periods, and the other 50 - 2 = 48 production years are one period each: 120 + 24 + 48 = 192.
const SampleHorizon horizons[] = {
    {"brick_plant", samples::build_single_product_plant, "01/2027", "2", "0", "10", "0", {}, 12},
    {"dairy", samples::build_multi_product_plant, "01/2027", "1", "6", "9", "18", {{1, 3, -1}, {19, 6, -1}}, 16},
    {"fish_cannery", samples::build_joint_venture, "01/2027", "1", "0", "10", "0", {}, 11},
    {"large", build_large, "01/2030", "10", "0", "50", "24", {{1, 1, -1}, {121, 1, -1}}, 192},
};

class SampleHorizonTest : public testing::TestWithParam<SampleHorizon> {
 protected:
  // As a member it is in place before SetUp and until after TearDown, so start texts such as
  // 01/2027 are read with a fixed date format.
  FixedLocale locale{FixedLocale::dates(1, 1, 1, "/")};
  // A fatal failure here skips the test body, so nothing is built without the template; TearDown
  // still runs.
  void SetUp() override { ASSERT_TRUE(samples::load_template(VARNOK_TEST_SERVER_DIR, slot)); }
  void TearDown() override { samples::free_slot(slot); }
};

TEST_P(SampleHorizonTest, TypedAsInTheWindowItGivesTheStoredHorizon) {
  const SampleHorizon& h = GetParam();
  h.build(slot);
  const ProjectData& d = slots[slot].data;
  EXPECT_EQ(d.periodCount(), h.periodCount);

  HorizonWorkRecord work;
  // The header is compared byte by byte below, so it needs defined contents before the first value
  // is typed.
  init_horizon_header(work.horizon);
  enter_construction_start(work, h.start);
  EXPECT_EQ(enter_construction_years(work, h.constructionYears).message, 0);
  EXPECT_EQ(enter_construction_months(work, h.constructionMonths).message, 0);
  EXPECT_EQ(enter_production_years(work, h.productionYears).message, 0);
  EXPECT_EQ(enter_detail_months(work, h.detailMonths).message, 0);
  // The divisions address columns of the strip, so they follow the entries that set its length.
  for (const Division& v : h.divisions) apply_period_division(work, v.column, v.length, v.count);
  normalise_horizon_start(work);
  build_period_table(work);
  // Covers every byte of the header, including fields that the period table does not reveal.
  EXPECT_EQ(std::memcmp(&work.horizon, &d.horizon(), sizeof(HorizonHeader)), 0) << "the stored header";
  EXPECT_EQ(period_table_changed(work, d), 0) << "the stored period table";
  EXPECT_EQ(d.horizon().horizonStart.year, d.horizon().constructionStart.year)
      << "horizonStart lies in the construction start's year";
}

TEST_P(SampleHorizonTest, OpeningTheWindowAndOkChangesNothing) {
  const SampleHorizon& h = GetParam();
  h.build(slot);
  HorizonWorkRecord work;
  // Nothing is typed after this, so a difference found below comes from filling the record alone.
  fill_horizon_work(work, slot);
  InputItem* item = samples::input(kindHorizon, {}, slot);
  // Fatal, because the item is dereferenced in the next call.
  ASSERT_NE(item, nullptr);
  const int modified = horizon_modified(work, *item, slots[slot].data, 0);
  EXPECT_EQ(modified, 0) << "Cancel on the untouched window asks nothing";
  EXPECT_EQ(period_table_changed(work, slots[slot].data), 0) << "no refit on OK";
  EXPECT_EQ(std::memcmp(&work.horizon, &slots[slot].data.horizon(), sizeof(HorizonHeader)), 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleHorizonTest, testing::ValuesIn(horizons),
                         [](const testing::TestParamInfo<SampleHorizon>& param) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name must be unique.
                           return std::string(param.param.name);
                         });

}  // namespace
