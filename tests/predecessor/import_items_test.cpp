// Investment, production-cost and sales items of an imported project.
#include "predecessor_fixture.h"

namespace {

using ImportItemsTest = PredecessorTest;

// Values 0 to 3 of an investment record are rate, code, salvage and life. The 1000 behind them is
// the amount of period 1; a cell without an amount gets no data block that could hold the
// depreciation.
TEST_F(ImportItemsTest, DepreciationValuesAreWorkedIntoTheMethod) {
  // The first four numbers stand in the order of the record, the want fields are what the import
  // makes of them. The method is the file's code less 1 in each case.
  struct Case {
    double rate, code, salvage, life;
    int method;
    double wantRate, wantSalvage, wantLife;
    const char* source;
  };
  // Hand computations: a rate of r % a year lasts 100 / r years.
  const Case cases[] = {
      {0, 2, 10, 8, 1, 12.5, 10, 8, "code 2, life 8: rate 100 / 8"},
      {25, 1, 0, 9, 0, 25, 0, 4, "code 1, rate 25: life 4 whatever the file says"},
      {20, 2, 0, 9, 1, 20, 0, 5, "code 2, rate 20: life 5"},
      {130, 3, -5, 0, 2, 100, 0, 1, "code 3: rate and salvage limited, life at least 1"},
      {0, 1, 0, 7, 0, 0, 0, 0, "code 1 without a rate: no life"},
  };
  for (const Case& c : cases) {
    PredecessorPairImage image;
    // In the fourth case a rate of 130 is cut to 100 and a salvage of -5 raised to 0, and the life
    // follows from the limited rate: 100 / 100 = 1.
    image.set_values(1, 0, {c.rate, c.code, c.salvage, c.life, 1000});
    ASSERT_EQ(import(image), 0);
    // The block is looked up again in each round, because the import before it has just filled the
    // slot anew.
    auto* block = block_of<InvestmentData>(item(kindInvestment, {1}));
    ASSERT_NE(block, nullptr) << c.source;
    // Unary plus hands the macro a plain value instead of a reference to the record's field, and
    // promotes a byte-sized field to int, so that it prints as a number.
    EXPECT_EQ(+block->image.depreciation.method, c.method) << c.source;
    EXPECT_DOUBLE_EQ(+block->image.depreciation.rate, c.wantRate) << c.source;
    EXPECT_DOUBLE_EQ(+block->image.depreciation.salvage, c.wantSalvage) << c.source;
    EXPECT_DOUBLE_EQ(+block->image.depreciation.life, c.wantLife) << c.source;
  }
}

// With a single amount in the row the import needs no sub-items, so the block hangs on the item
// itself. Several amounts are the case of SeveralCellsMakeNamedSubItems.
TEST_F(ImportItemsTest, OneMarkedCellFillsTheItemItself) {
  PredecessorPairImage image;
  image.set_values(1, 0, {0, 2, 0, 8, 1000});
  ASSERT_EQ(import(image), 0);
  InputItem* land = item(kindInvestment, {1});
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->firstChild, nullptr);
  auto* block = block_of<InvestmentData>(land);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(land->dataState, 0);
  // Currency 1 goes with the local records; amounts from the foreign records carry 0.
  EXPECT_EQ(+block->image.header.currency, 1);
  EXPECT_EQ(+block->image.header.currencyColumn, 1);
  // Entries are indexed by period, and column 4 of the record is period 1. The file knows only an
  // amount, so it is stored as 1 x 1000.
  const InvestmentEntry& e = block->entries[1];
  EXPECT_EQ(+e.quantity, 1.0);
  EXPECT_EQ(+e.unitPrice, 1000.0);
  EXPECT_EQ(+e.amount, 1000.0);
  // A period without an amount must not get the quantity 1 either.
  EXPECT_EQ(+block->entries[2].amount, 0.0);
  EXPECT_EQ(+block->entries[2].quantity, 0.0);
}

// Rate, code, salvage and life alone are no investment. The item exists, but the import gives it
// neither a block nor children.
TEST_F(ImportItemsTest, ACellWithOnlyDepreciationValuesMakesNothing) {
  PredecessorPairImage image;
  image.set_values(3, 0, {5, 1, 0, 20});
  ASSERT_EQ(import(image), 0);
  InputItem* buildings = item(kindInvestment, {3});
  ASSERT_NE(buildings, nullptr);
  EXPECT_EQ(buildings->data, nullptr);
  EXPECT_EQ(buildings->firstChild, nullptr);
}

// Row 1 is spread over record 1 (local construction), 13 (foreign construction) and 25 (local
// production). Each of the three filled cells becomes a sub-item of its own.
TEST_F(ImportItemsTest, SeveralCellsMakeNamedSubItems) {
  PredecessorPairImage image;
  // Two construction years move the production years back: the 300 stands in column 6 of record
  // 25, which is year 3, and so lands in period 2 + 3 = 5.
  image.set_u8(predecessor_head::constructionYears, 2);
  image.set_values(1, 4, {0, 700});      // local construction, period 2
  image.set_values(25, 4, {0, 0, 300});  // local production, year 3
  image.set_values(13, 4, {50});         // foreign construction, period 1
  ASSERT_EQ(import(image), 0);
  InputItem* land = item(kindInvestment, {1});
  ASSERT_NE(land, nullptr);
  const std::string base = name_of(land);
  // The words come from the template's own texts, so the expected names follow the template
  // instead of repeating its wording here.
  const std::string local = template_text(220);
  const std::string foreign = template_text(221);
  struct Want {
    int key;
    std::string name;
    int period;
    double amount;
    int currency;
  };
  // Keys run on from 21 over local construction, local production and foreign construction, while
  // the number at the end of the name starts again at 1 for the foreign part.
  const Want wants[] = {
      {21, base + "-" + local + "-1", 2, 700, 1},
      {22, base + "-" + local + "-2", 5, 300, 1},  // year 3 = period C + 3
      {23, base + "-" + foreign + "-1", 1, 50, 0},
  };
  // An exact count also rules out sub-items made for the empty cells.
  EXPECT_EQ(land->childCount, 3);
  for (const Want& w : wants) {
    InputItem* sub = item(kindInvestment, {1, w.key});
    ASSERT_NE(sub, nullptr) << w.name;
    EXPECT_EQ(name_of(sub), w.name);
    auto* block = block_of<InvestmentData>(sub);
    ASSERT_NE(block, nullptr) << w.name;
    EXPECT_EQ(+block->entries[static_cast<std::size_t>(w.period)].amount, w.amount) << w.name;
    EXPECT_EQ(+block->image.header.currency, w.currency) << w.name;
  }
}

// The template gives the subsidies 1.22 children of their own: new
// sub-items must receive the data, the template's children stay empty.
TEST_F(ImportItemsTest, SubItemsBelowAnItemWithChildrenReceiveTheData) {
  PredecessorPairImage image;
  // The first period says where a record's value 0 belongs. With 1, the 100 goes to entry 1, and
  // the 200, second in its record, to entry 2.
  image.set_i16(predecessor_head::firstPeriod193, 1);
  image.set_i16(predecessor_head::firstPeriod200, 1);
  image.set_values(193, 0, {100});
  image.set_values(200, 0, {0, 200});
  ASSERT_EQ(import(image), 0);
  // The template's children have keys 1 and 2, the imported ones start at 21, so the two groups
  // cannot collide.
  EXPECT_EQ(item(kindFinancing, {1, 22, 1})->data, nullptr);
  EXPECT_EQ(item(kindFinancing, {1, 22, 2})->data, nullptr);
  // Record 193 gives the local sub-item 21 and record 200 the foreign sub-item 22.
  auto* local = block_of<FinancingData>(item(kindFinancing, {1, 22, 21}));
  auto* foreign = block_of<FinancingData>(item(kindFinancing, {1, 22, 22}));
  ASSERT_NE(local, nullptr);
  ASSERT_NE(foreign, nullptr);
  EXPECT_EQ(+local->entries[1].paidIn, 100);
  EXPECT_EQ(+foreign->entries[2].paidIn, 200);
}

// Records 2 and 14 are the local and the foreign part of row 2, 12 records apart. Both name a
// single cell, yet they become sub-items 21 and 22 with different allocation keys, 6 and 7.
TEST_F(ImportItemsTest, InvestmentUsesTheKeysOfItsRow) {
  PredecessorPairImage image;
  image.set_text(predecessor_head::product_name(1), "A");
  image.set_text(predecessor_head::product_name(2), "B");
  image.set_values(2, 4, {10});
  image.set_values(14, 4, {20});
  ASSERT_EQ(import(image), 0);
  EXPECT_EQ(block_of<InvestmentData>(item(kindInvestment, {2, 21}))->image.header.allocationKeyNumber, 6);
  EXPECT_EQ(block_of<InvestmentData>(item(kindInvestment, {2, 22}))->image.header.allocationKeyNumber, 7);
}

// No product name is set, so the project has one product, and both its unit data and the yearly
// series meet in the block of item 1.4. With several products the series go elsewhere.
TEST_F(ImportItemsTest, CostsOfOneProductTakeUnitDataAndYearlySeries) {
  PredecessorPairImage image;
  image.set_values(69, 0, {2.5, 40});  // category 4, (b) of column 1
  image.set_values(55, 0, {3, 100});   // escalation 3, year 1: 100
  image.set_values(190, 0, {15, 25});  // first coverage days
  image.set_values(186, 0, {7, 8});    // second coverage days of category 4
  ASSERT_EQ(import(image), 0);
  auto* block = block_of<CostData>(item(kindProductionCosts, {1, 4}));
  ASSERT_NE(block, nullptr);
  const CostDataImage& r = block->image;
  // The file gives a unit price and a variable share but no quantity: the amount is 1 x 2.5, and
  // the fixed share is the rest, 100 - 40 = 60.
  EXPECT_EQ(+r.quantity, 1.0);
  EXPECT_EQ(+r.unitPrice, 2.5);
  EXPECT_EQ(+r.amount, 2.5);
  EXPECT_EQ(+r.variablePercent, 40);
  EXPECT_EQ(+r.fixedPercent, 60);
  EXPECT_EQ(+r.header.escalationRate, 3);
  EXPECT_EQ(+r.form, 0);
  // Record 190 feeds the payment coverage and record 186 the stock coverage; swapping them would
  // give 7 and 15.
  EXPECT_EQ(+r.paymentCoverage, 15.0f);
  EXPECT_EQ(+r.stockCoverage, 7.0f);
  // Year 1 follows the one construction year, so it is period C + 1 = 2.
  const CostEntry& year1 = block->entries[2];  // C = 1
  EXPECT_EQ(+year1.unitPrice, 100);
  // The yearly 100 is kept as an extra amount with quantity 1 and counts as wholly fixed, whatever
  // split the unit data have.
  EXPECT_EQ(+year1.extraAmount, 100);
  EXPECT_EQ(+year1.extraQuantity, 1.0);
  EXPECT_EQ(+year1.variablePercent, 0);
  EXPECT_EQ(+year1.fixedPercent, 100);
  // Year 2 has no value in the series, so its extra quantity stays 0 instead of 1.
  EXPECT_EQ(+block->entries[3].extraQuantity, 0.0);
}

// Two records make one cost line: (a) gives the quantity and (b) the unit price, so the amount is
// 4 x 0.5 = 2. The variable share is the 90 of (a); the 10 of (b) must not replace it.
TEST_F(ImportItemsTest, RawMaterialsTakeTheVariableShareOfTheirQuantities) {
  PredecessorPairImage image;
  image.set_values(64, 0, {4, 90});    // (a): 4 per unit, 90 % variable
  image.set_values(65, 0, {0.5, 10});  // (b): 0.5 per unit
  ASSERT_EQ(import(image), 0);
  auto* block = block_of<CostData>(item(kindProductionCosts, {1, 1}));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(+block->image.quantity, 4);
  EXPECT_EQ(+block->image.unitPrice, 0.5);
  EXPECT_EQ(+block->image.amount, 2);
  EXPECT_EQ(+block->image.variablePercent, 90);
}

// Two names are set with a gap between them. The loop expects three branches: 1 for the common
// costs, then 2 and 3 for the two products, numbered without the gap.
TEST_F(ImportItemsTest, OptionalCostItemsAreMadeForEveryProduct) {
  PredecessorPairImage image;
  image.set_text(predecessor_head::product_name(1), "A");
  image.set_text(predecessor_head::product_name(3), "B");
  ASSERT_EQ(import(image), 0);
  for (int b : {1, 2, 3}) {
    // The first inner list spells out its type because nested braces alone give the loop nothing
    // to deduce an element type from.
    for (std::initializer_list<int> key : {std::initializer_list<int>{11, 1}, {11, 21}, {13, 1}, {13, 3}}) {
      std::vector<int> k{b};
      k.insert(k.end(), key);
      InputItem* i = find_item(treeInput, kindProductionCosts, ItemKey{k[0], k[1], k[2]}, slot);
      ASSERT_NE(i, nullptr) << b << "." << k[1] << "." << k[2];
      // Of the four items, 11.21 is checked for its name as well, which has to be text 330.
      if (k[2] == 21) {
        EXPECT_EQ(name_of(i), text_by_number(330, 0));
      }
    }
  }
}

// Names in columns 2 and 4 make products 1 and 2, found under branches 2 and 3, with branch 1 for
// the common costs. Unit data stay with their product, the yearly series go to the common branch.
TEST_F(ImportItemsTest, WithSeveralProductsTheSeriesGoToTheCommonCosts) {
  PredecessorPairImage image;
  image.set_text(predecessor_head::product_name(2), "A");
  image.set_text(predecessor_head::product_name(4), "B");
  // Each column takes two values of the record, so column 2 starts at index 2.
  image.set_values(69, 2, {2, 50});   // column 2: product 1
  image.set_values(55, 0, {0, 300});  // yearly energy
  image.set_values(62, 0, {1, 10});   // royalties 13.1, common
  image.set_values(133, 1, {40});     // 13.1 of column 4 (115 + 18)
  ASSERT_EQ(import(image), 0);
  auto* product = block_of<CostData>(item(kindProductionCosts, {2, 4}));
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(+product->image.amount, 2);
  EXPECT_EQ(+product->entries[2].extraAmount, 0) << "no yearly series with several products";
  // Column 4 has no energy data in record 69, so the second product gets no block at all.
  EXPECT_EQ(block_of<CostData>(item(kindProductionCosts, {3, 4})), nullptr);
  auto* common = block_of<CostData>(item(kindProductionCosts, {1, 4}));
  ASSERT_NE(common, nullptr);
  // Product number -1 marks costs that belong to no single product.
  EXPECT_EQ(+common->image.productNumber, -1);
  // The common block holds only the yearly series: no unit amount, but 300 in period 2.
  EXPECT_EQ(+common->image.amount, 0);
  EXPECT_EQ(+common->entries[2].extraAmount, 300);
  auto* royalties = block_of<CostData>(find_item(treeInput, kindProductionCosts, ItemKey{1, 13, 1}, slot));
  ASSERT_NE(royalties, nullptr);
  EXPECT_EQ(+royalties->entries[2].extraAmount, 10);
  // The first value of record 62 is the escalation rate, the 10 behind it belongs to year 1.
  EXPECT_EQ(+royalties->header()->escalationRate, 1);
  auto* productRoyalties = block_of<CostData>(find_item(treeInput, kindProductionCosts, ItemKey{3, 13, 1}, slot));
  ASSERT_NE(productRoyalties, nullptr);
  // Royalties of a single column go to that product, beside the common ones, and are not added to
  // them.
  EXPECT_EQ(+productRoyalties->entries[2].extraAmount, 40);
}

TEST_F(ImportItemsTest, LicenceFeesSplitIntoFixedAndVariableParts) {
  PredecessorPairImage image;
  image.set_values(63, 0, {0, 10});  // 13.3, one product: added to the product's
  image.set_values(114, 1, {100});   // total of 13.1 and 13.3
  // The total of 100 already includes these 30. Without taking them off, the fixed part would be
  // 110 and the fees 130.
  image.set_values(115, 1, {30});    // 13.1
  image.set_values(113, 1, {20});    // variable part of 13.3
  ASSERT_EQ(import(image), 0);
  auto* fees = block_of<CostData>(find_item(treeInput, kindProductionCosts, ItemKey{1, 13, 3}, slot));
  ASSERT_NE(fees, nullptr);
  // S1 = 10 + (100 - 30) = 80, S2 = 20: amount 100, 20 % variable.
  const CostEntry& e = fees->entries[2];
  EXPECT_EQ(+e.extraAmount, 100);
  EXPECT_EQ(+e.variablePercent, 20);
  EXPECT_EQ(+e.fixedPercent, 80);
}

// Sales entries count production years from 0, unlike cost entries, which count periods. In
// records 110 and 112, index 1 is year 1; record 111 has its escalation rate in front of the
// prices.
TEST_F(ImportItemsTest, SalesGiveRevenueNetPriceAndDeductionShare) {
  PredecessorPairImage image;
  image.set_values(110, 1, {10, 0});  // quantity
  image.set_values(111, 0, {4, 5});   // escalation 4, price 5
  image.set_values(112, 1, {5, 5});   // deductions
  image.set_values(182, 0, {33});
  ASSERT_EQ(import(image), 0);
  auto* block = block_of<SalesData>(item(kindSales, {1}));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(+block->image.header.escalationRate, 4);
  EXPECT_EQ(+block->image.stockCoverage, 33.0f);
  const SalesEntry& y1 = block->entries[0];
  EXPECT_EQ(+y1.quantity, 10);
  EXPECT_EQ(+y1.amount, 45);  // 10 x 5 - 5
  // The price is net: 45 / 10, not the 5 of the file.
  EXPECT_EQ(+y1.unitPrice, 4.5);
  // The share is taken of the net revenue: 5 / 45 x 100 = 11.11. It has no exact binary value,
  // hence the comparison with a tolerance.
  EXPECT_DOUBLE_EQ(+y1.revenuePercentA, 100.0 / 9.0);
  // Deductions without a quantity: revenue -5, no price, share -100.
  const SalesEntry& y2 = block->entries[1];
  EXPECT_EQ(+y2.amount, -5);
  EXPECT_EQ(+y2.unitPrice, 0);
  EXPECT_EQ(+y2.revenuePercentA, -100);
}

// Record 205 starts with the switch that chooses between one tax rate for all years (0) and the
// yearly rates of record 209 (1).
TEST_F(ImportItemsTest, WorkingCapitalAndTaxes) {
  PredecessorPairImage image;
  image.set_values(182, 0, {0, 0, 12, 34});
  image.set_values(205, 0, {0, 30, 2.9, 300, 0, 7, 8});
  image.set_values(208, 0, {1, 2});
  image.set_values(206, 0, {5});
  ASSERT_EQ(import(image), 0);
  // The two day counts are stored crosswise: index 3 goes to A and index 2 to B.
  EXPECT_EQ(+data().image.nwcDaysA, 34.0f);
  EXPECT_EQ(+data().image.nwcDaysB, 12.0f);
  auto* tax = block_of<TaxData>(data().itemRoot(6));
  ASSERT_NE(tax, nullptr);
  // A count with a fraction is cut off, not rounded: 2.9 becomes 2.
  EXPECT_EQ(+tax->image.flagA, 2);
  EXPECT_EQ(+tax->image.flagC, 255) << "a count beyond a byte stops at 255";
  EXPECT_EQ(+tax->image.taxPercent, 8);
  EXPECT_EQ(+tax->image.valueD, 7);
  // The single rate of 30 is spread over a line of 15 values; checking the last one shows that it
  // reaches the end.
  ASSERT_EQ(tax->lineValues[0].size(), 15u);
  EXPECT_EQ(+tax->lineValues[0][14], 30);
  EXPECT_TRUE(tax->lineValues[1].empty());
  ASSERT_EQ(tax->yearValues.size(), 15u);
  EXPECT_EQ(+tax->yearValues[1], 2);
  auto* table = block_of<YearPairData>(data().itemRoot(7));
  ASSERT_NE(table, nullptr);
  // Record 206 fills only the first row of the table, the second stays at 0.
  EXPECT_EQ(+table->firstRow[0], 5);
  EXPECT_EQ(+table->secondRow[0], 0);
}

// With the switch at 1 the 30 in record 205 does not count, and an empty record 209 leaves the tax
// item without data.
TEST_F(ImportItemsTest, TaxesFromTheYearlyRecordNeedValues) {
  PredecessorPairImage image;
  image.set_values(205, 0, {1, 30});  // the switch says: record 209, which is empty
  ASSERT_EQ(import(image), 0);
  EXPECT_EQ(data().itemRoot(6)->data, nullptr);
  EXPECT_EQ(data().itemRoot(7)->data, nullptr);
  // The image still holds the switch, so this second import differs only in the yearly rates.
  image.set_values(209, 0, {0, 25});
  ASSERT_EQ(import(image), 0);
  auto* tax = block_of<TaxData>(data().itemRoot(6));
  ASSERT_NE(tax, nullptr);
  // Year 1 has the rate 0 and year 2 has 25; a 30 here would mean that the single rate had been
  // used.
  EXPECT_EQ(+tax->lineValues[0][0], 0);
  EXPECT_EQ(+tax->lineValues[0][1], 25);
}

}  // namespace
