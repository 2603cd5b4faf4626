/*
 * Checks how update_econ_item_record builds and refreshes the economic record attached to an input
 * item, for sales, cost and investment blocks. The fixture gives slot 0 a short horizon, one
 * product and a second currency. Each test fills an item, runs the update and reads the record the
 * item then owns. Some tests run the update again after changing the item or the record, because
 * an existing record keeps part of its state, such as a factor or value set by hand.
 */
#include <gtest/gtest.h>

#include "model/data_blocks/data_blocks.h"
#include "model/records.h"
#include "model/tree/input_item.h"
#include "support/byte_image.h"
#include "support/slot_fixture.h"

namespace {

// Slot 0: C 2, Q 3, P 5; currency 1 is worth 5 / 2 = 2.5 of the first.
class EconItemRecordTest : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    set_yearly_horizon(0, 2, 3, 2001);
    ProjectData& d = slots[0].data;
    make_currency_table(d);
    d.currencies[1].image.rateA = 2.0;
    d.currencies[1].image.rateB = 5.0;
    d.image.productCount = 1;
    // The vector must have its elements before products[0] is written below. Periods 2 and 3 count
    // from 1, so they mean entries 1 and 2.
    d.products.resize(20);
    d.products[0].image.firstPeriod = 2;
    d.products[0].image.lastPeriod = 3;
  }
  // Puts prices[i] into entry i and marks that entry with the percentage 10 + i, so a test can
  // tell from the record which entry was read: 12 means entry 2. Nothing here resizes entries, so
  // prices must not be longer than init_sales_data makes them.
  static InputItem& sales_item(InputItem& item, int column, std::vector<double> prices) {
    auto block = std::make_unique<SalesData>();
    init_sales_data(*block, 1, 0);
    block->image.header.currency = 1;
    block->image.header.currencyColumn = static_cast<std::int16_t>(column);
    for (std::size_t i = 0; i < prices.size(); ++i) {
      block->entries[i].unitPrice = prices[i];
      block->entries[i].revenuePercentA = 10.0 + static_cast<double>(i);
    }
    item.kind = 11;
    item.data = std::move(block);
    return item;
  }
  // Entries 1 and 3 get different prices, so the price found shows where the search began: 6 from
  // entry 1, 8 from entry 3. A blockPrice of 0 stands for no price on the block itself.
  static InputItem& cost_item(InputItem& item, int classCode, double blockPrice) {
    auto block = std::make_unique<CostData>();
    init_cost_data(*block, 1, 0);
    block->image.header.currency = 0;
    block->image.header.currencyColumn = 1;
    block->image.unitPrice = blockPrice;
    block->entries[1].unitPrice = 6.0;
    block->entries[3].unitPrice = 8.0;
    item.kind = 10;
    item.classCode = static_cast<std::int16_t>(classCode);
    item.data = std::move(block);
    return item;
  }
};

TEST_F(EconItemRecordTest, NewRecordOfAForeignSalesItem) {
  InputItem item;
  // The product sells in production periods 2 and 3 (entries 1 and 2); the
  // price of entry 0 lies outside them.
  sales_item(item, 1, {7.0, 0.0, 4.0});
  update_econ_item_record(&item, 0);
  ASSERT_NE(item.economicData, nullptr);
  const EconItemRecord& r = *item.economicData;
  // hand computation: v = 4 (entry 2); financial 4 x 5 / 2 = 10; mode 2
  // economic = 2.5 x 4 = 10; factor 10 / 10.
  ByteImage x(218);
  x.f64(0, 10.0).f64(8, 10.0).f64(16, 1.0).f64(24, 100.0).f64(32, 0).f64(40, 0).f64(48, 4.0).f64(56, 4.0);
  // The 12 at offset 72 is the percentage of entry 2, 10 + 2, so the split comes from the same
  // entry as the price of 4.
  x.f64(64, 0).f64(72, 12.0).f64(80, 0).f64(88, 0).f64(96, 0).f64(104, 100.0).fill(112, 96, 0);
  x.i16(208, 1).i16(210, 1).i16(212, 1).u8(214, 1).i16(216, 2);
  // Comparing the record as bytes also catches a moved field or a value left in a part that should
  // be 0.
  EXPECT_EQ(x.differences(&r, sizeof r), "");
}

// With entries 1 and 2 both at 0 the search finds no price and falls back to the product's first
// period, entry 1. The split of 11 = 10 + 1 proves it, since entry 0 would give 10.
TEST_F(EconItemRecordTest, SalesWithoutPriceInItsPeriodsTakesItsFirstPeriod) {
  InputItem item;
  sales_item(item, 1, {7.0, 0.0, 0.0});
  update_econ_item_record(&item, 0);
  const EconItemRecord& r = *item.economicData;
  EXPECT_EQ(double(r.unitValueModes23), 0.0) << "entry 1, not the 7.0 of entry 0";
  EXPECT_EQ(double(r.splitPercent), 11.0) << "from entry 1";
  EXPECT_EQ(double(r.conversionFactor), 1.0) << "financial value 0: the factor as the record was made";
  EXPECT_EQ(double(r.economicValue), 0.0);
}

// An item with amounts only keeps its factor; once it has a unit price, a
// factor typed over the amounts gives its economic value, which a later
// price leaves as it is.
TEST_F(EconItemRecordTest, AnAmountOnlyItemKeepsItsFactor) {
  InputItem item;
  auto block = std::make_unique<InvestmentData>();
  init_investment_data(*block, 0);
  block->image.header.currency = 0;
  block->image.header.currencyColumn = 0;
  block->entries[2].amount = 500.0;
  item.kind = 9;
  item.data = std::move(block);
  // The steps change this entry in place while the item keeps one record throughout, so each row
  // of the table starts from the state the row before it left.
  auto& entry = static_cast<InvestmentData&>(*item.data).entries[2];
  struct Step {
    const char* what;
    double typedFactor;  // < 0: nothing typed
    double price;        // the entry's unit price
    double factor, economicValue;
  };
  // With the price at 4 the economic value is 0.7 x 4 = 2.8. At 8 that value stays and the factor
  // becomes 2.8 / 8 = 0.35. Without a price there is nothing to divide by, so 0.35 is kept.
  const Step steps[] = {
      {"counterpart added: factor 1, no unit value", -1, 0, 1.0, 0.0},
      {"0.7 typed and the item stored again: kept", 0.7, 0, 0.7, 0.0},
      {"a unit price of 4 comes: 0.7 of it", -1, 4, 0.7, 2.8},
      {"the price doubles: the economic value, set by hand, stays", -1, 8, 0.35, 2.8},
      {"amounts only again: the factor stays", -1, 0, 0.35, 0.0},
      {"0 typed: kept", 0.0, 0, 0.0, 0.0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    entry.unitPrice = step.price;
    // The amount stays 500 in every step; only its split into price and quantity changes, and a
    // price of 0 must not be divided by.
    entry.quantity = step.price != 0.0 ? entry.amount / step.price : 0.0;
    // A typed 0 counts as typed, hence the negative marker for none. The first row must type
    // nothing, because the item has no record until the first update.
    if (step.typedFactor >= 0.0) {
      // As the valuation window stores a typed factor.
      item.economicData->conversionFactor = step.typedFactor;
      item.economicData->economicValue = step.typedFactor * item.economicData->financialValue;
      item.economicData->recompute = 0;
    }
    update_econ_item_record(&item, 0);
    ASSERT_NE(item.economicData, nullptr);
    EXPECT_DOUBLE_EQ(double(item.economicData->conversionFactor), step.factor);
    EXPECT_DOUBLE_EQ(double(item.economicData->economicValue), step.economicValue);
  }
}

TEST_F(EconItemRecordTest, InvestmentInTheLocalColumnFollowsItsFinancialValue) {
  InputItem item;
  auto block = std::make_unique<InvestmentData>();
  init_investment_data(*block, 0);
  block->image.header.currency = 0;
  block->image.header.currencyColumn = 0;
  block->entries[0].unitPrice = 9.0;  // the leading column counts only with the per-product group
  block->entries[2].unitPrice = 3.0;
  item.kind = 9;
  item.data = std::move(block);
  update_econ_item_record(&item, 0);
  const EconItemRecord& r = *item.economicData;
  EXPECT_EQ(int(r.valuationMode), 4);
  EXPECT_EQ(double(r.economicValue), 3.0);
  EXPECT_EQ(double(r.foreignShare), 0.0);
  EXPECT_EQ(double(r.conversionFactor), 1.0);

  slots[0].data.image.stbEnabled = 1;
  // Dropping the record makes the next update build a new one, so the 9 cannot be mixed with state
  // left from the first half.
  item.economicData.reset();
  update_econ_item_record(&item, 0);
  EXPECT_EQ(double(item.economicData->economicValue), 9.0) << "entry 0 with the per-product group";
}

TEST_F(EconItemRecordTest, CostItemPriceBySearchStart) {
  struct Case {
    int classCode;
    double blockPrice;
    double expected;
    const char* why;
  };
  // With C = 2 the general search starts at entry 3 and passes over the 6 in entry 1. In the last
  // row the block's 11 wins over both entries.
  const Case cases[] = {
      {48, 0.0, 6.0, "class 48 searches from entry 1"},
      {40, 0.0, 8.0, "other classes search from entry 1 + C = 3"},
      {40, 11.0, 11.0, "the block's own unit price comes first"},
  };
  for (const Case& c : cases) {
    InputItem item;
    cost_item(item, c.classCode, c.blockPrice);
    update_econ_item_record(&item, 0);
    const EconItemRecord& r = *item.economicData;
    EXPECT_EQ(int(r.valuationMode), 0) << c.why;
    EXPECT_EQ(double(r.unitValueModes01), c.expected) << c.why;
    EXPECT_EQ(double(r.economicValue), c.expected) << c.why;
  }
}

TEST_F(EconItemRecordTest, ExistingRecordFollowsAChangeOfColumn) {
  InputItem item;
  cost_item(item, 40, 0.0);
  item.economicData = std::make_unique<EconItemRecord>();
  init_econ_item_record(*item.economicData, 0, 1);
  // The reference is read after every update below, so the test relies on the update changing this
  // record in place and not replacing it.
  EconItemRecord& r = *item.economicData;
  r.recompute = 0;
  // A stale value on purpose: only a refresh can turn the 2 into the 8 of entry 3.
  r.unitValueModes01 = 2.0;
  // Foreign column, mode 1: not the mode of the column (0); it becomes 0,
  // the flags are set and the unit values refreshed.
  update_econ_item_record(&item, 0);
  EXPECT_EQ(int(r.valuationMode), 0);
  EXPECT_EQ(int(r.recompute), 1);
  EXPECT_EQ(double(r.unitValueModes01), 8.0);

  // Local column, mode 3: kept; nothing marks the record changed, so the
  // unit values and the economic value stay.
  static_cast<CostData&>(*item.data).image.header.currencyColumn = 0;
  r.valuationMode = 3;
  r.recompute = 0;
  r.unitValueModes23 = 5.0;
  r.economicValue = 20.0;
  // The block's price now comes before the 8 of entry 3, so the financial value becomes 4 while
  // the economic value of 20 stays.
  static_cast<CostData&>(*item.data).image.unitPrice = 4.0;
  update_econ_item_record(&item, 0);
  EXPECT_EQ(int(r.valuationMode), 3);
  EXPECT_EQ(double(r.unitValueModes23), 5.0);
  EXPECT_EQ(double(r.financialValue), 4.0);
  EXPECT_EQ(double(r.conversionFactor), 5.0) << "20 / 4";

  // Local column, mode 0: becomes 4.
  r.valuationMode = 0;
  // Leaving mode 3 gives up the kept 20: the economic value is taken from the financial value
  // again.
  update_econ_item_record(&item, 0);
  EXPECT_EQ(int(r.valuationMode), 4);
  EXPECT_EQ(double(r.economicValue), 4.0) << "mode 4 follows the financial value";
}

}  // namespace
