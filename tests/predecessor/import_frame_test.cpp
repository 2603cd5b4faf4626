// The frame of an imported project: horizon, products, allocation keys,
// currencies, discounting and texts.
#include <cmath>

#include "predecessor_fixture.h"

namespace {

using ImportFrameTest = PredecessorTest;

// Two construction years of two periods each give 4 periods, and 15 production years bring the
// total to 19 periods but 2 + 15 = 17 years. Where the two counts differ, yearlyTables is expected
// to be 1.
TEST_F(ImportFrameTest, TwoHalfYearlyConstructionYearsGiveNineteenPeriods) {
  PredecessorPairImage image;
  image.set_u8(predecessor_head::constructionYears, 2);
  image.set_u8(predecessor_head::periodsPerYear, 2);
  ASSERT_EQ(import(image), 0);
  const HorizonHeader& h = data().horizon();
  EXPECT_EQ(+h.periodCount, 19);
  EXPECT_EQ(+h.yearCount, 17);
  EXPECT_EQ(+h.constructionPeriods, 4);
  EXPECT_EQ(+h.productionPeriods, 15);
  EXPECT_EQ(+h.yearlyTables, 1);
  EXPECT_EQ(date_text(h.constructionEnd), "31.12.2");
  EXPECT_EQ(date_text(h.productionStart), "1.1.3");
  EXPECT_EQ(date_text(h.horizonEnd), "31.12.17");
  // Periods 1 to 4 are the half-years of years 1 and 2; then whole years,
  // entry 20 being the year after the horizon.
  const char* expected[][2] = {{"31.12.0", "31.12.0"}, {"1.1.1", "30.6.1"},  {"1.7.1", "31.12.1"},
                               {"1.1.2", "30.6.2"},    {"1.7.2", "31.12.2"}, {"1.1.3", "31.12.3"}};
  // There are two entries more than periods: entry 0, a single day before the project starts, and
  // entry 20 after the horizon. The size is asserted first because the checks below index up to
  // 20.
  ASSERT_EQ(data().periods.size(), 21u);
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_EQ(date_text(data().periods[k].start), expected[k][0]) << "period " << k;
    EXPECT_EQ(date_text(data().periods[k].end), expected[k][1]) << "period " << k;
    EXPECT_EQ(data().periods[k].months, k == 0 ? 0 : k <= 4 ? 6 : 12) << "period " << k;
  }
  EXPECT_EQ(date_text(data().periods[20].start), "1.1.18");
  EXPECT_EQ(date_text(data().periods[20].end), "31.12.18");
}

// An empty image stands for one construction year with one period, so periods and years both come
// to 1 + 15 = 16 and yearlyTables stays 0. Entry 17 is the year after the horizon.
TEST_F(ImportFrameTest, OneYearlyConstructionYearGivesSixteenPeriods) {
  ASSERT_EQ(import(PredecessorPairImage{}), 0);
  const HorizonHeader& h = data().horizon();
  EXPECT_EQ(+h.periodCount, 16);
  EXPECT_EQ(+h.yearCount, 16);
  EXPECT_EQ(+h.yearlyTables, 0);
  EXPECT_EQ(date_text(data().periods[1].end), "31.12.1");
  EXPECT_EQ(date_text(data().periods[17].end), "31.12.17");
}

// Sixty characters go in as the title and fifty come out. A subtitle beginning with plus signs
// counts as none. The single discount rate fills both rate fields, and 12.5 is exact in binary, so
// comparing for equality works.
TEST_F(ImportFrameTest, TextsAndDiscountRateComeFromTheHead) {
  PredecessorPairImage image;
  image.set_text(predecessor_head::title, std::string(60, 't'));
  image.set_text(predecessor_head::subtitle, "+++++ not a subtitle");
  image.set_text(predecessor_head::description, "A plant");
  image.set_f32(predecessor_head::discountRate, 12.5);
  ASSERT_EQ(import(image), 0);
  EXPECT_EQ(std::string(data().image.title), std::string(50, 't'));
  EXPECT_STREQ(data().image.subtitle, "");
  ASSERT_TRUE(data().description.has_value());
  EXPECT_EQ(*data().description, "A plant");
  EXPECT_EQ(+data().discount().discountRate, 12.5);
  EXPECT_EQ(+data().discount().discountRate2, 12.5);
  EXPECT_EQ(+data().image.templateKind, 3);
  EXPECT_EQ(s().templateKindNow, 3);
}

// Products are numbered by the order of the named columns, not by column: column 2 becomes
// products[0] and column 4 products[1]. The 999 belongs to the unnamed column 1 and must not turn
// up as a capacity.
TEST_F(ImportFrameTest, NamedColumnsBecomeTheProducts) {
  PredecessorPairImage image;
  image.set_text(predecessor_head::product_name(2), "Bricks");
  image.set_text(predecessor_head::product_name(4), "Tiles");
  image.set_value(152, 0, 1200);  // capacity of column 2
  image.set_value(146, 0, 999);   // column 1 is not used
  // Position 1 in records 188 and 189 is expected on products[1], Tiles, although Tiles is column
  // 4. These values follow the product order, unlike the capacities, which are entered by column.
  image.set_value(188, 1, 20);
  image.set_value(189, 1, 40);
  ASSERT_EQ(import(image), 0);
  ASSERT_EQ(data().productCount(), 2);
  EXPECT_EQ(item_name(data().products[0].image.nameNumber, 0, 0, slot), std::string("Bricks"));
  EXPECT_EQ(item_name(data().products[1].image.nameNumber, 0, 0, slot), std::string("Tiles"));
  EXPECT_EQ(+data().products[0].image.capacity, 1200);
  EXPECT_EQ(+data().products[1].image.capacity, 0);
  EXPECT_EQ(+data().products[1].image.coverageDaysA, 20.0f);
  EXPECT_EQ(+data().products[1].image.coverageDaysB, 40.0f);
  // Both products have their cost and sales branches.
  EXPECT_EQ(name_of(item(kindProductionCosts, {2})), "Bricks");
  EXPECT_EQ(name_of(item(kindProductionCosts, {3})), "Tiles");
  // Sales keys start at 1 for the first product while production cost keys start at 2, so Tiles is
  // 2 here and 3 above.
  EXPECT_EQ(name_of(item(kindSales, {2})), "Tiles");
}

TEST_F(ImportFrameTest, WithoutNamedColumnsThereIsOneDefaultProductAndNoKeys) {
  ASSERT_EQ(import(PredecessorPairImage{}), 0);
  ASSERT_EQ(data().productCount(), 1);
  EXPECT_EQ(item_name(data().products[0].image.nameNumber, 0, 0, slot), template_text(12));
  EXPECT_EQ(+data().image.allocationKeysEnabled, 0);
  EXPECT_TRUE(data().allocationKeys.empty());
}

// Keys 6 and 7 take the local and foreign shares from record 78. A sum from 99.5 to 100.5, ends
// included, is accepted without scaling: 59.5 + 40 stays 59.5 and 40. At 59.49 + 40 = 99.49 the
// entered shares are ignored and the key keeps its initial 100 and 0. The two keys are judged
// separately.
TEST_F(ImportFrameTest, SharesNearOneHundredFillTheKeys) {
  struct Case {
    double local[2];
    double foreign[2];
    double key6[2];
    double key7[2];
    const char* source;
  };
  // Hand-made: a sum within 99.5 .. 100.5 is taken as it stands.
  const Case cases[] = {
      {{60, 40}, {30, 70}, {60, 40}, {30, 70}, "exact sums"},
      {{59.5, 40}, {30, 70.5}, {59.5, 40}, {30, 70.5}, "99.5 and 100.5"},
      {{59.49, 40}, {0, 0}, {100, 0}, {100, 0}, "99.49 and 0 leave the keys as made"},
  };
  for (const Case& c : cases) {
    PredecessorPairImage image;
    image.set_text(predecessor_head::product_name(2), "Bricks");
    image.set_text(predecessor_head::product_name(4), "Tiles");
    // Positions count columns from 0, and the foreign shares lie 6 further on: column 2 is at 1
    // and 7, column 4 at 3 and 9.
    image.set_values(78, 1, {c.local[0]});
    image.set_values(78, 3, {c.local[1]});
    image.set_values(78, 7, {c.foreign[0]});
    image.set_values(78, 9, {c.foreign[1]});
    // If this 50 were counted, the first case would sum to 150 and its key would fall back to 100
    // and 0, so the test would notice.
    image.set_value(78, 0, 50);  // column 1 is not a product
    ASSERT_EQ(import(image), 0) << c.source;
    EXPECT_EQ(+data().image.allocationKeysEnabled, 1);
    EXPECT_EQ(+data().image.allocationKeyCount, 8);
    const AllocationKey& k6 = data().allocationKeys[6];
    const AllocationKey& k7 = data().allocationKeys[7];
    EXPECT_EQ(+k6.image.defined, 1);
    EXPECT_EQ(item_name(k6.image.nameNumber, 0, 0, slot), template_text(350) + "-" + template_text(220));
    EXPECT_EQ(item_name(k7.image.nameNumber, 0, 0, slot), template_text(350) + "-" + template_text(221));
    // One share for each product, not for each column; the assertion guards the indexing in the
    // loop.
    ASSERT_EQ(k6.shares.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      EXPECT_NEAR(+k6.shares[static_cast<std::size_t>(k)], c.key6[k], 1e-4) << c.source;
      EXPECT_NEAR(+k7.shares[static_cast<std::size_t>(k)], c.key7[k], 1e-4) << c.source;
    }
  }
}

// rateB is the reciprocal of the head value, 1 / 2 = 0.5 and 1 / 4 = 0.25, while rateA stays 1.
// Powers of two keep the quotients exact. The count of 3 includes entry 0, and the results
// currency, entry 2, is also the accounting currency. Its long name is cut to 29 characters.
TEST_F(ImportFrameTest, CurrencyRatesComeFromTheTwoHeadValues) {
  PredecessorPairImage image;
  image.set_f32(predecessor_head::valueA, 2.0);
  image.set_f32(predecessor_head::valueB, 4.0);
  image.set_text(predecessor_head::resultsCurrency, "A results currency of thirty-odd characters");
  ASSERT_EQ(import(image), 0);
  EXPECT_EQ(+data().image.currencyCount, 3);
  EXPECT_EQ(+data().image.accountingCurrency, 2);
  const CurrencyRecordImage& one = data().currencies[1].image;
  const CurrencyRecordImage& two = data().currencies[2].image;
  EXPECT_STREQ(one.name, text_by_number(519, 0));
  EXPECT_STREQ(one.code, text_by_number(521, 0));
  EXPECT_EQ(+one.rateA, 1.0);
  EXPECT_EQ(+one.rateB, 0.5);
  EXPECT_EQ(+two.rateA, 1.0);
  EXPECT_EQ(+two.rateB, 0.25);
  EXPECT_EQ(std::string(two.name), std::string("A results currency of thirty-odd characters").substr(0, 29));
}

// Even an empty pair has to leave the set-up items finished, which shows as dataState 0. Item 4 is
// reached by its root number instead of a kind, so it is checked outside the loop.
TEST_F(ImportFrameTest, TheSetUpItemsAreComplete) {
  ASSERT_EQ(import(PredecessorPairImage{}), 0);
  for (int kind : {kindIdentification, kindHorizon, kindProducts, kindCurrencies, kindDiscounting}) {
    const InputItem* i = find_item(treeInput, kind, nullptr, slot);
    ASSERT_NE(i, nullptr) << "kind " << kind;
    EXPECT_EQ(i->dataState, 0) << "kind " << kind;
  }
  ASSERT_NE(data().itemRoot(4), nullptr);
  EXPECT_EQ(data().itemRoot(4)->dataState, 0);
  EXPECT_EQ(+data().inputRoot->mark, 1);
}

}  // namespace
