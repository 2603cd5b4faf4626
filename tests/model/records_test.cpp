/*
 * Checks the defaults of the smaller records of a project: currencies, products, partners,
 * parameter blocks, allocation keys and economic settings. The fixed part of a record is compared
 * with a byte image whose uncovered bytes hold 1, and the vectors and owned blocks beside it are
 * checked on their own. The tests work on slot 1, whose horizon, template texts and names feed the
 * functions. Project values such as the product count or the currency table have to be set before
 * the call that derives a record from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/records.h"
#include "model/text/texts.h"
#include "support/byte_image.h"
#include "support/slot_fixture.h"

namespace {

class RecordsTest : public SlotFixture {
 protected:
  // The base class sets up first, and then slot 1 gets its horizon and texts. Numbered texts let a
  // test see which template text a default name was taken from.
  void SetUp() override {
    SlotFixture::SetUp();
    set_yearly_horizon(1, 1, 25, 2001);  // production from 2002, 25 years
    settings.defaultColumn = 1;
    settings.defaultCoverage = 4.0;
    // Template texts 0..361, each naming its number.
    for (int i = 0; i <= 361; ++i) slots[1].templateTexts.push_back("text " + std::to_string(i));
  }
};

TEST_F(RecordsTest, CurrencyRecordCutsTheDefaultTexts) {
  // 31 characters without a terminator, as a damaged defaults file could hold them.
  std::memcpy(settings.defaultCurrencyName, "A currency name of thirty-three", 31);
  std::strcpy(settings.defaultCurrencyCode, "ABCDEFGH");
  CurrencyRecord first;
  init_currency_record(first, 1);
  ByteImage x(62);
  // The name keeps 30 characters and the code 6, each followed by its terminator.
  x.text(0, "A currency name of thirty-thre").text(31, "ABCDEF");
  x.f64(38, 1.0).f64(46, 1.0).i16(54, 1).i32(56, 0).i16(60, 0);
  EXPECT_EQ(x.differences(&first.image, sizeof first.image), "");
  EXPECT_EQ(first.inflationRates, std::vector<double>{0.0});

  CurrencyRecord other;
  // The last argument 0 leaves both texts empty, while 1 above took them from the settings. The
  // rates start at 1.0 either way.
  init_currency_record(other, 0);
  ByteImage y(62);
  y.u8(0, 0).u8(31, 0).f64(38, 1.0).f64(46, 1.0).i16(54, 1).i32(56, 0).i16(60, 0);
  EXPECT_EQ(y.differences(&other.image, sizeof other.image), "") << "empty texts keep tails of 1";
}

// All twenty places exist from the start, but only the first takes the default texts and is
// counted.
TEST_F(RecordsTest, NewCurrencyTableHasTwentyRecordsAndCountOne) {
  std::strcpy(settings.defaultCurrencyName, "Euro");
  ProjectData& d = slots[1].data;
  make_currency_table(d);
  ASSERT_EQ(d.currencies.size(), 20u);
  EXPECT_EQ(d.image.currencyCount, 1);
  EXPECT_STREQ(d.currencies[0].image.name, "Euro");
  EXPECT_STREQ(d.currencies[19].image.name, "");
}

TEST_F(RecordsTest, ProductRecordDefaults) {
  ProductRecord p;
  init_product_record(p, 0, 0, 0, 1);
  ByteImage x(52);
  // 25 production years from 2002 end in 2002 + 25 - 1 = 2026, so the periods run from 1 to 25.
  // Byte 23 is not covered and stays 1.
  x.i32(0, 0).f64(4, 0.0).date(12, 1, 1, 2002).date(16, 31, 12, 2026).u8(20, 1).u8(21, 25).u8(22, 0);
  x.f32(24, 4.0f).f32(28, 4.0f).fill(32, 12, 0).f64(44, 0.0);
  EXPECT_EQ(x.differences(&p.image, sizeof p.image), "");
  EXPECT_EQ(p.parameters, nullptr);
}

TEST_F(RecordsTest, ProductLimitedToTwentyOneYears) {
  // hand computation: production starts 1.1.2002; production period t ends
  // 31.12.(2001 + t); the last one before 1.1.2023 is t = 21.
  ProductRecord p;
  // With the flags set to 1 the product also gets its own user name, copied from template text 12,
  // and coverage days of 0 instead of the 4.0 from the settings.
  init_product_record(p, 0, 1, 1, 1);
  EXPECT_EQ(p.image.endDate, PackedDate::make(31, 12, 2022));
  EXPECT_EQ(int(p.image.lastPeriod), 21);
  EXPECT_EQ(float(p.image.coverageDaysA), 0.0f);
  EXPECT_EQ(float(p.image.coverageDaysB), 0.0f);
  EXPECT_EQ(int(p.image.nameNumber), 1) << "a new user name";
  EXPECT_EQ(slots[1].dynamicNames[1], "text 12");
}

// Copying the record must clone the block behind its pointer. The change to the copy must not show
// in the original, while the default of 100 must have come along.
TEST_F(RecordsTest, ProductCopyOwnsItsOwnParameterBlock) {
  ProductRecord p;
  init_product_record(p, 0, 0, 0, 1);
  p.parameters = std::make_unique<StbEntry>();
  init_stb_entry(*p.parameters);
  ProductRecord copy = p;
  copy.parameters->stockQuantity = 5.0;
  EXPECT_EQ(p.parameters->stockQuantity, 0.0);
  EXPECT_EQ(copy.parameters->stockLocalPercent, 100.0);
}

TEST_F(RecordsTest, ParameterBlocks) {
  StbEntry entry;
  init_stb_entry(entry);
  // This image is filled with 0 instead of 1, so all 56 bytes are expected to be written. The only
  // value other than 0 is the 100 % at 48.
  ByteImage e(56, 0);
  e.f64(48, 100.0);
  EXPECT_EQ(e.differences(&entry, sizeof entry), "");

  StbData data;
  init_stb_data(data);
  ByteImage x(298);
  for (int off : {0, 8, 32, 40, 48, 56, 64, 72, 80, 88, 112, 120, 128}) x.f64(off, 0.0);
  // These four take the default coverage of 4.0 from the settings; the other doubles start at 0.
  for (int off : {16, 24, 96, 104}) x.f64(off, 4.0);
  x.fill(136, 160, 0).u8(296, 1);
  EXPECT_EQ(x.differences(&data, sizeof data), "");
}

TEST_F(RecordsTest, PartnerRecordDefaults) {
  PartnerRecord p;
  init_partner_record(p, 3, 0, 1);
  ByteImage x(44);
  // The horizon covers 2001 to 2026, which makes 26 evaluation years, and byte 31 holds the
  // partner's number 3. Without a user name the record refers to template text 13.
  x.i32(0, 13).i16(4, 1).f64(6, 0.0).f64(14, -1.0).f64(22, -1.0).u8(30, 26).u8(31, 3).i32(32, 0).i32(36, 0);
  EXPECT_EQ(x.differences(&p.image, sizeof p.image), "") << "bytes 40..43 stay 1";
  init_partner_record(p, 4, 1, 1);
  EXPECT_EQ(int(p.image.nameNumber), 1);
  EXPECT_EQ(slots[1].dynamicNames[1], "text 13");
}

// Keys 0 to 5 are built in and named by template texts 355 to 360; from 6 on the records are free
// and have name number 0. The samples take both sides of that border and the last key. Only key 5
// has shares, divided equally among the products, so the product count must be set before the
// table is made.
TEST_F(RecordsTest, AllocationKeysOfANewTable) {
  ProjectData& d = slots[1].data;
  d.image.productCount = 3;
  make_allocation_keys(d, 1);
  ASSERT_EQ(d.allocationKeys.size(), 50u);
  for (int n : {0, 2, 5, 6, 49}) {
    const AllocationKey& k = d.allocationKeys[static_cast<std::size_t>(n)];
    ByteImage x(18);
    x.u8(0, n).i32(2, n < 6 ? 355 + n : 0).i16(6, 0).i16(8, n < 6 ? 1 : 0).i32(10, 0).i32(14, 0);
    EXPECT_EQ(x.differences(&k.image, sizeof k.image), "") << "key " << n;
    EXPECT_EQ(k.hasShares(), n == 5) << "key " << n;
  }
  // hand computation: 100 / 3 products
  const AllocationKey& five = d.allocationKeys[5];
  ASSERT_EQ(five.shares.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(five.shares[static_cast<std::size_t>(i)], 33.333333333333336, 1e-12);
    EXPECT_EQ(five.productFlags[static_cast<std::size_t>(i)], 1);
  }
}

// With a product count of 0 there is nothing to divide 100 by, and the key gets empty arrays
// instead of a share.
TEST_F(RecordsTest, KeyFiveWithoutProductsHasEmptyArrays) {
  AllocationKey key;
  make_allocation_key(key, 5, 1);
  EXPECT_TRUE(key.shares.empty());
  EXPECT_TRUE(key.productFlags.empty());
}

TEST_F(RecordsTest, UserKeyGivesItsShareToTheFirstFlaggedProduct) {
  slots[1].data.image.productCount = 3;
  AllocationKey key;
  make_allocation_key(key, 7, 1);
  // One flag for each of the three products. Product 1 is not flagged, so the full 100 goes to the
  // second entry, and the flagged third one gets 0.
  const std::int16_t flags[3] = {0, 1, 1};
  init_allocation_key(key, 7, flags, 1);
  EXPECT_EQ(key.shares, (std::vector<double>{0.0, 100.0, 0.0}));
  EXPECT_EQ(key.productFlags, (std::vector<std::int16_t>{0, 1, 1}));
  const int name = key.image.nameNumber;
  EXPECT_EQ(slots[1].dynamicNames[static_cast<std::size_t>(name)], "text 361");
  // A second call replaces the key's name instead of adding one.
  init_allocation_key(key, 7, flags, 1);
  EXPECT_EQ(int(key.image.nameNumber), name);
  EXPECT_EQ(slots[1].dynamicNameCount(), 1);
}

// Every window, editor and printed form names a key by this one function:
// a built-in key by the template's text, a user key by the project's name.
TEST_F(RecordsTest, AKeyIsNamedByTheTemplateOrByItsUser) {
  ProjectData& d = slots[1].data;
  d.image.productCount = 2;
  make_allocation_keys(d, 1);
  const std::int16_t flags[2] = {1, 1};
  init_allocation_key(d.allocationKeys[7], 7, flags, 1);
  std::vector<std::string> report(362);
  report[355] = "report 355";
  report[360] = "report 360";
  report[361] = "report 361";
  // The slot only keeps the address of this local vector, so the pointer is cleared again before
  // the test ends.
  slots[1].reportTexts = &report;
  struct Case {
    int key, output;
    const char* name;
  };
  const Case cases[] = {
      {0, interfaceTexts, "text 355"},
      {5, interfaceTexts, "text 360"},
      {0, reportLanguage, "report 355"},
      {5, reportLanguage, "report 360"},
      {7, interfaceTexts, "text 361"},
      {7, reportLanguage, "text 361"},  // the user's name in every language
      {8, interfaceTexts, ""},          // a free user key
      {allocationKeyTableSize, interfaceTexts, ""},
      {-1, interfaceTexts, ""},
  };
  // A number outside the table, such as -1 or the table size itself, gives an empty name.
  for (const Case& c : cases) EXPECT_EQ(allocation_key_name(c.key, c.output, 1), c.name) << c.key << " " << c.output;
  slots[1].reportTexts = nullptr;
}

// The allocation-key dialog names the keys of its own copy, before OK
// stores them: a new user key by its new name; a built-in key by its number
// even where its record names another text, as the printed forms name it.
TEST_F(RecordsTest, AKeyCopyIsNamedAsTheStoredKeyWouldBe) {
  ProjectData& d = slots[1].data;
  d.image.productCount = 2;
  make_allocation_keys(d, 1);
  AllocationKey fresh = d.allocationKeys[8];
  fresh.image.nameNumber = store_item_name(0, "Floor space", 1);
  EXPECT_EQ(allocation_key_name(fresh, 8, interfaceTexts, 1), "Floor space");
  EXPECT_EQ(allocation_key_name(8, interfaceTexts, 1), "") << "the slot's key 8 is still free";
  AllocationKey builtIn = d.allocationKeys[2];
  // The record now names text 355 + 4 = 359, but key 2 must still be called by text 355 + 2 = 357.
  builtIn.image.nameNumber = firstBuiltInKeyName + 4;
  EXPECT_EQ(allocation_key_name(builtIn, 2, interfaceTexts, 1), allocation_key_name(2, interfaceTexts, 1));
  EXPECT_EQ(allocation_key_name(builtIn, 2, interfaceTexts, 1), "text 357");
}

TEST_F(RecordsTest, EconomicSettingsTakeTheRatesOfTheCurrencies) {
  ProjectData& d = slots[1].data;
  d.discount().discountRate = 8.5;
  make_currency_table(d);
  // Changes one rate after the table is made and before the settings are derived, so the 2.5 must
  // turn up at 20 + 16 x 1 = 36 and nowhere else.
  d.currencies[1].image.rateB = 2.5;
  EconomicSettings e;
  init_econ_settings(e, 1);
  ByteImage x(414);
  // The economic rate at 4 starts as the project's discount rate of 8.5.
  x.i16(0, 0).u8(2, 0).u8(3, 0).f64(4, 8.5);
  for (int i = 0; i < 20; ++i) x.f64(12 + 16 * i, 1.0).f64(20 + 16 * i, i == 1 ? 2.5 : 1.0);
  x.u8(332, 0);
  for (int i = 0; i < 10; ++i) x.f64(334 + 8 * i, 0.0);
  EXPECT_EQ(x.differences(&e, sizeof e), "");
}

}  // namespace
