/*
 * Checks the starting values that new project data blocks receive. A typical test calls an init
 * function for slot 0 and compares the block's stored bytes with an image set by hand at fixed
 * offsets, then checks the vectors and the cost centre pointer separately. The init functions read
 * the shared settings and slots, so a test that needs other values changes those before the call.
 * The last tests cover the product flags of a cost centre and the copying of a block.
 */
#include <gtest/gtest.h>

#include "model/data_blocks/data_blocks.h"
#include "model/tree/input_item.h"
#include "support/byte_image.h"
#include "support/slot_fixture.h"

namespace {

// Slot 0 with 2 construction and 3 production years from 2001 (P 5, C 2,
// Q 3, Y 3) and defaults that differ from the rebuilt ones, so that every
// default is seen to come from the settings record.
class DataBlocksTest : public SlotFixture {
 protected:
  // The base set-up runs first, so that the values set here stand on top of it. P is the sum of
  // the two phases, 2 + 3 = 5. Depending on the block, its vectors then have P + 1 = 6, P = 5 or Q
  // = 3 elements.
  void SetUp() override {
    SlotFixture::SetUp();
    set_yearly_horizon(0, 2, 3, 2001);
    settings.slotCurrency[0] = 3;
    settings.defaultColumn = 1;
    settings.defaultKeyNumber = 4;
    settings.defaultDepreciationMethod = 2;
    settings.defaultRetirementFlag = 1;
    settings.defaultCoverage = 7.5;
    settings.defaultEntryForm = 2;
    settings.defaultCapitalisedShare = 12.345;
    settings.defaultRepaymentType = 0;
    // The investment, loan and dadj blocks must point at this item after their init. The sales and
    // allo blocks must keep a null pointer although the root is set.
    slots[0].data.itemRoots[22] = &costCentre_;
  }

  // The 22-byte header: currency, column, no escalation, no cost centre,
  // the default allocation key.
  static void header(ByteImage& x, int currency, int column) {
    // The real at offset 4 shows a layout packed closer than 8-byte alignment. The header ends at
    // 22, where the block's own fields begin.
    x.u8(0, currency).i16(2, column).f64(4, 0.0).fill(12, 8, 0).u8(20, 4);
  }
  // Sets 30 bytes from the given offset: a 16-bit method, three reals and a 4-byte date. The
  // method 2 is the default in the settings, and 1.1.2003 is the first day after the two
  // construction years.
  static void depreciation(ByteImage& x, std::size_t at) {
    x.i16(at, 2).f64(at + 2, 0.0).f64(at + 10, 0.0).f64(at + 18, 0.0).date(at + 26, 1, 1, 2003);
  }

  InputItem costCentre_;
};

TEST_F(DataBlocksTest, InvestmentBlockAndEntries) {
  InvestmentData block;
  init_investment_data(block, 0);
  // 22 bytes of header, 30 of depreciation and one 32-bit field make 56.
  ByteImage x(56);
  header(x, 3, 1);
  depreciation(x, 22);
  x.i32(52, 0);
  EXPECT_EQ(x.differences(block.imageBytes(), block.imageSize()), "");
  EXPECT_EQ(block.costCentreItem, &costCentre_);
  ASSERT_EQ(block.entries.size(), 6u) << "P + 1 entries";
  // defaultEntryForm 2: the unit price starts at 1.0; disposal P + 1 = none.
  ByteImage e(40);
  e.f64(0, 0.0).f64(8, 1.0).f64(16, 0.0).f64(24, -1.0).u8(32, 0).i16(34, 0).i16(36, 6).i16(38, 1);
  // The raw bytes of the entry are compared, so a field added to or moved in InvestmentEntry means
  // new offsets in the image above.
  for (const auto& entry : block.entries) EXPECT_EQ(e.differences(&entry, sizeof entry), "");
}

TEST_F(DataBlocksTest, EntryFormChoosesTheRealThatStartsAtOne) {
  struct Case {
    int form;
    double quantity;
    double unitPrice;
  };
  const Case cases[] = {{0, 0.0, 0.0}, {1, 1.0, 0.0}, {2, 0.0, 1.0}, {3, 0.0, 0.0}};
  for (const Case& c : cases) {
    // The init calls read the form from the settings when they run, so it has to be set before
    // them.
    settings.defaultEntryForm = static_cast<std::int16_t>(c.form);
    InvestmentEntry inv;
    init_investment_period(inv, 5);
    SalesEntry sales;
    init_sales_period(sales, 1);
    EXPECT_EQ(double(inv.quantity), c.quantity) << "form " << c.form;
    EXPECT_EQ(double(inv.unitPrice), c.unitPrice) << "form " << c.form;
    EXPECT_EQ(double(sales.quantity), c.quantity) << "form " << c.form;
    EXPECT_EQ(double(sales.unitPrice), c.unitPrice) << "form " << c.form;
    // The same entry is filled a second time. With form 2 its unit price was 1.0 just before, so
    // the 0.0 also shows that old values are overwritten.
    init_sales_period(sales, 0);
    EXPECT_EQ(double(sales.unitPrice), 0.0) << "flag 0 leaves every real at 0";
  }
}

TEST_F(DataBlocksTest, CommonCostBlockIsAllFixed) {
  CostData block;
  // Product -1 selects the common costs. It is stored in an unsigned byte, hence the 255 at offset
  // 22.
  init_cost_data(block, -1, 0);
  ByteImage x(86);
  header(x, 3, 1);
  x.u8(22, 255).f64(24, 0).f64(32, 0).f64(40, 0).f64(48, 0.0).f64(56, 100.0).f64(64, 0);
  // 7.5 has an exact 32-bit float form, so the byte comparison does not depend on rounding.
  x.i16(72, 1).i32(74, 0).f32(78, 7.5f).f32(82, 7.5f);
  EXPECT_EQ(x.differences(block.imageBytes(), block.imageSize()), "");
  ASSERT_EQ(block.entries.size(), 6u);
  for (const auto& e : block.entries) {
    EXPECT_EQ(double(e.fixedPercent), 100.0);
    EXPECT_EQ(double(e.variablePercent), 0.0);
  }
}

// Products count from 1, so product n is products[n - 1]. Capacity 0.0 gives form 1 and capacity
// 2.5 gives form 0. Product 3 lies inside the vector of 20 but beyond productCount 2.
TEST_F(DataBlocksTest, ProductCostFormFollowsTheCapacity) {
  ProjectData& d = slots[0].data;
  d.image.productCount = 2;
  d.products.resize(20);
  d.products[0].image.capacity = 0.0;
  d.products[1].image.capacity = 2.5;
  struct Case {
    int product;
    int form;
  };
  const Case cases[] = {{1, 1}, {2, 0}, {3, 1}};  // product 3 does not exist: no capacity
  for (const Case& c : cases) {
    CostData block;
    init_cost_data(block, c.product, 0);
    EXPECT_EQ(block.image.form, c.form) << "product " << c.product;
    EXPECT_EQ(double(block.image.variablePercent), 100.0);
    EXPECT_EQ(double(block.image.fixedPercent), 0.0);
    ASSERT_EQ(block.entries.size(), 6u);
    // Entries 0..C (the construction phase and entry 0) are fixed.
    for (int i = 0; i <= 5; ++i) {
      const CostEntry& e = block.entries[static_cast<std::size_t>(i)];
      // With C = 2, entries 0 to 2 expect 100 % fixed and entries 3 to 5 expect 100 % variable,
      // while the block itself holds 100 % variable.
      EXPECT_EQ(double(e.fixedPercent), i <= 2 ? 100.0 : 0.0) << "entry " << i;
      EXPECT_EQ(double(e.variablePercent), i <= 2 ? 0.0 : 100.0) << "entry " << i;
    }
  }
}

TEST_F(DataBlocksTest, SalesBlocksOfBothForms) {
  SalesData sales;
  init_sales_data(sales, 2, 0);
  ByteImage x(32);
  header(x, 3, 1);
  x.u8(22, 2).f32(24, 7.5f).i32(28, 0);
  EXPECT_EQ(x.differences(sales.imageBytes(), sales.imageSize()), "");
  EXPECT_EQ(sales.costCentreItem, nullptr);
  ASSERT_EQ(sales.entries.size(), 3u) << "Q entries";
  EXPECT_EQ(double(sales.entries[2].unitPrice), 1.0);

  SalesProgrammeData programme;
  init_sales_programme_data(programme, 2, 0);
  // The programme repeats the 32 bytes of the plain sales block and adds 20: one 32-bit field and
  // two reals.
  ByteImage y(52);
  header(y, 3, 1);
  y.u8(22, 2).f32(24, 7.5f).i32(28, 0).i32(32, 0).f64(36, 100.0).f64(44, 100.0);
  EXPECT_EQ(y.differences(programme.imageBytes(), programme.imageSize()), "");
  ASSERT_EQ(programme.shareEntries.size(), 3u);
  for (const auto& s : programme.shareEntries) {
    EXPECT_EQ(double(s.available), 0.0);
    EXPECT_EQ(double(s.carried), 0.0);
    EXPECT_EQ(double(s.share), 100.0);
  }
}

TEST_F(DataBlocksTest, FinancingBlock) {
  FinancingData block;
  init_financing_data(block, 0);
  ByteImage x(30);
  header(x, 3, 1);
  x.f32(22, 0.0f).i32(26, 0);
  EXPECT_EQ(x.differences(block.imageBytes(), block.imageSize()), "");
  ASSERT_EQ(block.entries.size(), 6u);
  // Index 5 is the last of the P + 1 entries, and its 32 bytes must be zero.
  ByteImage zero(32, 0);
  EXPECT_EQ(zero.differences(&block.entries[5], sizeof(FinancingEntry)), "");
}

TEST_F(DataBlocksTest, LoanBlockUnderTheSecondRoot) {
  LoanData block;
  // The middle argument picks the root: 0 is the first, 1 the second.
  init_loan_data(block, 1, 0);
  ByteImage x(164);
  header(x, 3, 1);
  depreciation(x, 22);
  depreciation(x, 52);
  // Capitalised share 12.345 % in hundredths, truncated: 1234.
  x.i16(82, 1).i16(84, 1234).i32(86, 0).i32(90, 0).i16(94, 0).i32(96, 0).u8(100, 0);
  x.i16(102, 0).i16(104, 2).i16(106, 1).u8(108, 12).u8(110, 0).i16(112, 1);
  // hand computation with the date rule: end of the first production period
  // 31.12.2003 plus one year with the end flag is 30.11.2004; November lies
  // before the closing month December, so the year-end flag gives
  // 31.12.2003. The repayment start: 11 months back with the end flag,
  // 31.12.2002. Capitalised until the construction end.
  x.date(114, 31, 12, 2002).date(118, 31, 12, 2003).date(122, 31, 12, 2003).date(126, 31, 12, 2002);
  x.f64(130, 0).f64(138, 0).f64(146, 0).f64(154, 0).u8(162, 3);
  EXPECT_EQ(x.differences(block.imageBytes(), block.imageSize()), "");
  EXPECT_EQ(block.periodDrawings.size(), 6u);
  EXPECT_TRUE(block.drawings.empty());
  EXPECT_TRUE(block.rateChanges.empty());
  EXPECT_EQ(block.costCentreItem, &costCentre_);
}

TEST_F(DataBlocksTest, FirstRootLoanTakesTheDefaultRepaymentType) {
  for (int type : {0, 1, 2}) {
    settings.defaultRepaymentType = static_cast<std::int16_t>(type);
    LoanData block;
    init_loan_data(block, 0, 0);
    EXPECT_EQ(block.image.repaymentType, type);
    EXPECT_EQ(block.image.secondKind, 0);
    // The block is filled again without being reset, so the second root must set type 2 over
    // whatever the first call left.
    init_loan_data(block, 1, 0);
    EXPECT_EQ(block.image.repaymentType, 2) << "second root, defaults say " << type;
  }
}

// The cases 0.29 and 12.345 pull in opposite directions. A bare cast after the multiplication
// gives 28 for the first, while rounding 1234.5 to the nearest whole number can give 1235 for the
// second. For 1e300 the limit must be applied before the conversion, because converting a real
// outside the integer's range is undefined in C++.
TEST_F(DataBlocksTest, CapitalisedShareKeepsTheTypedHundredths) {
  struct Case {
    double percent;
    int hundredths;
    const char* why;
  };
  // Hand computation: the typed percentage x 100, truncated towards zero.
  const Case cases[] = {
      {0.29, 29, "0.29 x 100 is 28.999... in binary; the user typed 29 hundredths"},
      {12.345, 1234, "the third decimal is cut"},
      {1.15, 115, "1.15 x 100 is 114.999... in binary"},
      {0.0, 0, "the rebuilt default"},
      {1e300, 32767, "a damaged defaults file: held at the 16-bit end, no overflow"},
  };
  for (const Case& c : cases) {
    settings.defaultCapitalisedShare = c.percent;
    LoanData block;
    init_loan_data(block, 0, 0);
    EXPECT_EQ(int(block.image.capitalisedShare), c.hundredths) << c.why;
  }
}

TEST_F(DataBlocksTest, TaxBlockLeavesItsLinesToTheCaller) {
  TaxData block;
  init_tax_data(block, 0);
  ByteImage x(168);
  header(x, 0, 0);
  x.u8(22, 1).i32(144, 0).u8(148, 0).u8(149, 0).u8(150, 0).f64(152, 0).f64(160, 0);
  EXPECT_EQ(x.differences(block.imageBytes(), block.imageSize()), "");
  EXPECT_EQ(block.yearValues, std::vector<double>(3, 0.0)) << "Y reals";
  init_year_values(block, 4, 0);
  x.i32(24 + 4 * 12, 0).i32(28 + 4 * 12, 0).i32(32 + 4 * 12, 0);
  EXPECT_EQ(x.differences(block.imageBytes(), block.imageSize()), "");
  EXPECT_EQ(block.lineValues[4].size(), 3u);
}

TEST_F(DataBlocksTest, YearPairAndEconomicUserBlocks) {
  YearPairData allo;
  init_allo_data(allo, 0);
  ByteImage x(30);
  header(x, 0, 0);
  x.i32(22, 0).i32(26, 0);
  EXPECT_EQ(x.differences(allo.imageBytes(), allo.imageSize()), "");
  EXPECT_EQ(allo.costCentreItem, nullptr);
  EXPECT_EQ(allo.firstRow.size(), 3u);
  EXPECT_EQ(allo.secondRow.size(), 3u);
  YearPairData dadj;
  init_dadj_data(dadj, 0);
  // The image built for allo is used again: the two blocks have equal bytes and differ in the cost
  // centre pointer.
  EXPECT_EQ(x.differences(dadj.imageBytes(), dadj.imageSize()), "");
  EXPECT_EQ(dadj.costCentreItem, &costCentre_);

  EconUserData user;
  init_econ_item_data(user, 0);
  ByteImage u(26);
  header(u, 3, 1);
  u.i32(22, 0);
  EXPECT_EQ(u.differences(user.imageBytes(), user.imageSize()), "");
  EXPECT_EQ(user.values, std::vector<double>(5, 0.0)) << "P reals";
}

TEST_F(DataBlocksTest, CostCentreFlagsCoverTheProducts) {
  slots[0].data.image.productCount = 3;
  CostCentreData block;
  set_product_flags(block.image.productFlags, 0);
  // The loop runs over 20 flags, past the three products, so the unused ones must be 0 as well.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(block.image.productFlags[i], i < 3 ? 1 : 0) << i;
}

// Changes the copy and then reads the original, whose values must still be the 0.0 from the init.
// The type is asserted before the static_cast, which does no check of its own. A CostCentreData
// has no common header, so code working through ItemData must expect a null pointer from header().
TEST_F(DataBlocksTest, CloneIsDeepAndKeepsTheType) {
  CostData block;
  init_cost_data(block, 1, 0);
  std::unique_ptr<ItemData> copy = block.clone();
  ASSERT_EQ(copy->type(), ItemDataType::Cost);
  auto& c = static_cast<CostData&>(*copy);
  c.entries[3].unitPrice = 9.0;
  c.image.quantity = 4.0;
  EXPECT_EQ(double(block.entries[3].unitPrice), 0.0);
  EXPECT_EQ(double(block.image.quantity), 0.0);
  EXPECT_EQ(copy->header()->currency, 3);
  CostCentreData centre;
  EXPECT_EQ(centre.header(), nullptr);
}

}  // namespace
