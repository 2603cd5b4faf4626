// The input listings as texts: the cost centres indented by level, the
// inflation rates of each currency (a missing rate is 0), the tax lines
// with their counts, the warnings of the last calculation, the working
// capital's trees and product rows and the per-product parameters.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "gui_fixture.h"
#include "model/data_blocks/cost_centre_data.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print/input_listing.h"
#include "test_project.h"

namespace {

// The fixture's project, the item names and the listings share this slot; a name stored under
// another slot would not be found where the listing looks.
constexpr int slot = 1;

// Each test fills the slot's data, builds a listing and then compares single cells. Building fixes
// the row and column counts, while the cell texts are read from the project when asked for. So a
// changed value shows at once, but a changed number of rows or columns needs a new build.
class InputListings : public FrameworkTest {
 protected:
  // The base class sets up first, because the steps here replace its texts and output strings.
  // Several texts end in a colon, which the expected headings lack, so the tests also cover its
  // removal.
  void SetUp() override {
    FrameworkTest::SetUp();
    std::map<int, std::string> t = standard_test_texts();
    t[641] = "Stocks";
    t[642] = "Receivables";
    t[643] = "Cash in hand";
    t[644] = "Liabilities";
    t[645] = "Days:";
    t[646] = "Turnover:";
    t[647] = "(local currency)";
    t[648] = "(foreign currency)";
    t[713] = "Fixed amount:";
    t[714] = "Rate (%):";
    t[718] = "Years:";
    t[719] = "Tax holiday:";
    t[721] = "Loss carry-forward:";
    t[722] = "Years";
    t[723] = "Until";
    t[891] = "Cost centres";
    t[892] = "yes";
    t[893] = "no";
    t[935] = "Warning:";
    t[936] = "Warnings of the last calculation";
    // The text number follows the flag's index: flag 5 has text 1260 + 5 = 1265, "Warning 5". The
    // tests can thus tell from a text which flag a row stands for.
    for (int i = 0; i < 20; ++i) t[1260 + i] = "Warning " + std::to_string(i);
    // The old texts are destroyed before the new ones are made. A plain assignment would construct
    // the new object while the old one still lived.
    texts.reset();
    texts = std::make_unique<TestTexts>(t);
    // Kept before the next line overwrites it, so that TearDown can put the global pointer back.
    savedOutput = outputStrings;
    outputStrings = interfaceStrings;
    project = std::make_unique<TestProject>(slot);
    // Three product records exist in every test, but productCount is separate: a test that lists
    // products sets it to as many as it wants shown.
    data().products.resize(3);
  }
  // Undoes the globals a test may have left changed, such as outputRtl, which two tests set to 1
  // and do not reset. The project goes before the base class tears down what lies beneath it.
  void TearDown() override {
    outputRtl = 0;
    outputStrings = savedOutput;
    project.reset();
    FrameworkTest::TearDown();
  }
  ProjectData& data() { return slots[slot].data; }
  // A null parent gives an item at level 1, so each named parent above an item adds one to its
  // level.
  InputItem* named(InputItem* parent, int kind, const char* name) {
    InputItem* item = project->add_item(parent, kind);
    item->nameNumber = store_item_name(0, name, slot);
    return item;
  }
  // Leaves listingType at its default, as the item says what to list. The warnings have no item,
  // so their test fills in the listing itself.
  InputListing listing_of(InputItem* item) {
    InputListing listing;
    listing.listingSlot = slot;
    listing.listingItem = item;
    build_input_listing(listing, slot);
    return listing;
  }
  // The text starts as "stale" so that a call which writes nothing is noticed: a cell expected to
  // be empty must really have been set to "".
  static std::string cell(const InputListing& listing, int row, int column) {
    std::string text = "stale";
    listing_cell_text(listing, row, column, &text);
    return text;
  }

  std::unique_ptr<TestProject> project;
  // Borrowed, not owned: it holds the earlier value of outputStrings between SetUp and TearDown.
  ResHandle* savedOutput = nullptr;
};

// Gives the item a new data block, with one flag per product in product order. Products beyond the
// list keep the block's initial flag, and the list must not be longer than productFlags.
void give_centre(InputItem* item, std::initializer_list<int> flags) {
  auto block = std::make_unique<CostCentreData>();
  int p = 0;
  for (int f : flags) block->image.productFlags[p++] = static_cast<std::int16_t>(f);
  item->data = std::move(block);
}

TEST_F(InputListings, CostCentresIndentedByLevelWithTheirProducts) {
  data().image.productCount = 2;
  data().products[0].image.nameNumber = store_item_name(0, "Bricks", slot);
  data().products[1].image.nameNumber = store_item_name(0, "Tiles", slot);
  InputItem* top = named(nullptr, kindCostCentres, "Centres");
  InputItem* plant = named(top, kindCostCentres, "Plant");
  InputItem* kiln = named(plant, kindCostCentres, "Kiln");
  InputItem* burner = named(kiln, kindCostCentres, "Burner");
  InputItem* office = named(top, kindCostCentres, "Office");
  give_centre(plant, {1, 1});
  give_centre(burner, {0, 1});
  give_centre(office, {1, 0});
  // The indent expected below depends on this level. Level 2 has no blanks and each further level
  // adds three, so level 4 gives 3 * (4 - 2) = 6.
  ASSERT_EQ(burner->level, 4);

  const InputListing listing = listing_of(top);
  EXPECT_EQ(listing.listingRows, 3);  // the items with a data block, in pre-order
  EXPECT_EQ(listing.listingColumns, 2);
  // The corner shows the fixed text 891, not the listed item's own name "Centres". Neither that
  // item nor "Kiln" has data, so neither gets a row.
  EXPECT_EQ(cell(listing, 0, 0), "Cost centres");
  EXPECT_EQ(cell(listing, 0, 2), "Tiles");
  EXPECT_EQ(cell(listing, 1, 0), "Plant");
  EXPECT_EQ(cell(listing, 2, 0), "      Burner");  // level 4: two groups of three blanks
  EXPECT_EQ(cell(listing, 2, 1), "no");
  EXPECT_EQ(cell(listing, 2, 2), "yes");
  EXPECT_EQ(cell(listing, 3, 0), "Office");
  EXPECT_EQ(cell(listing, 4, 0), "");  // beyond the listing
  EXPECT_EQ(cell(listing, 1, 3), "");
  outputRtl = 1;
  // Written from right to left, the same six blanks follow the name. The listing was built before
  // outputRtl changed, so the direction is applied when the cell is read.
  EXPECT_EQ(cell(listing, 2, 0), "Burner      ");
  // A subtree in which only the listed item has data lists it alone.
  EXPECT_EQ(listing_of(plant).listingRows, 2);
  EXPECT_EQ(listing_of(office).listingRows, 1);
}

// The three currencies cover one constant rate for all years, yearly rates that end a year early,
// and a constant rate whose list is empty. Years are rows and currencies are columns.
TEST_F(InputListings, InflationRepeatsAConstantRateAndCountsAMissingOneAsZero) {
  ProjectData& d = data();
  d.image.horizon.yearCount = 3;
  d.image.horizon.constructionStart = PackedDate::make(1, 1, 2020);
  d.currencies.resize(3);
  d.image.currencyCount = 3;
  std::strcpy(d.currencies[0].image.code, "USD");
  d.currencies[0].image.constantInflation = 1;
  d.currencies[0].inflationRates = {4.0};
  d.currencies[1].image.constantInflation = 0;
  d.currencies[1].inflationRates = {2.0, 2.5};  // shorter than the horizon
  d.currencies[2].image.constantInflation = 1;  // a file that holds no rates
  InputItem* inflation = named(nullptr, kindInflation, "Inflation");

  const InputListing listing = listing_of(inflation);
  EXPECT_EQ(listing.listingRows, 3);
  EXPECT_EQ(listing.listingColumns, 3);
  EXPECT_EQ(cell(listing, 0, 0), "Inflation");
  EXPECT_EQ(cell(listing, 0, 1), "USD");
  for (int year = 1; year <= 3; ++year) {
    EXPECT_EQ(cell(listing, year, 1), "4.00 %") << year;
    EXPECT_EQ(cell(listing, year, 3), "0.00 %") << year;
  }
  EXPECT_EQ(cell(listing, 1, 2), "2.00 %");
  EXPECT_EQ(cell(listing, 2, 2), "2.50 %");
  EXPECT_EQ(cell(listing, 3, 2), "0.00 %");
  EXPECT_FALSE(cell(listing, 1, 0).empty());  // the year's label
  outputRtl = 1;
  // From right to left the percent sign comes before the number.
  EXPECT_EQ(cell(listing, 1, 1), "% 4.00");
}

TEST_F(InputListings, TaxLinesGiveOneValueColumnEachBesideTheExtraColumn) {
  // Sets the separators that the expected "> 5,000.00" relies on.
  ProgramSeparators separators(".", ",", 1);
  ProjectData& d = data();
  d.image.horizon.productionYears = 2;
  d.image.horizon.productionStart = PackedDate::make(1, 1, 2022);
  InputItem* tax = named(nullptr, kindTaxes, "Income tax");
  tax->key[0] = 1;
  auto block = std::make_unique<TaxData>();
  init_tax_data(*block, slot);
  block->image.lineCount = 3;
  const double limits[3] = {0.0, 1000.0, 5000.0};
  for (int l = 0; l < 3; ++l) {
    // The limit is copied as the bytes of a double, whatever type valueA is declared with.
    std::memcpy(&block->image.lines[l].valueA, &limits[l], sizeof(double));
    block->lineValues[static_cast<std::size_t>(l)] = {10.0 * (l + 1), 11.0 * (l + 1)};
  }
  block->yearValues = {500.0, 600.0};
  block->image.flagA = 0;
  block->image.flagB = 9;  // not listed
  block->image.flagC = 4;
  tax->data = std::move(block);

  InputListing listing = listing_of(tax);
  // The fixed amounts take column 1 and the three lines columns 2 to 4, so line l stands in column
  // l + 2.
  EXPECT_EQ(listing.listingColumns, 4);
  // Two production years, an empty row, the heading of the counts and the two counts make six rows
  // below the headings.
  EXPECT_EQ(listing.listingRows, 6);
  EXPECT_EQ(cell(listing, 0, 0), "Income tax");
  EXPECT_EQ(cell(listing, 0, 1), "Fixed amount");
  EXPECT_EQ(cell(listing, 0, 2), "> 0.00\nRate (%)");
  EXPECT_EQ(cell(listing, 0, 4), "> 5,000.00\nRate (%)");
  EXPECT_EQ(cell(listing, 1, 1), "500.00");
  EXPECT_EQ(cell(listing, 2, 3), "22.00");
  EXPECT_EQ(cell(listing, 3, 0), "");
  EXPECT_EQ(cell(listing, 4, 0), "YEARS");
  EXPECT_EQ(cell(listing, 4, 2), "Until");
  EXPECT_EQ(cell(listing, 5, 0), "Tax holiday");
  EXPECT_EQ(cell(listing, 5, 1), "0");
  EXPECT_EQ(cell(listing, 5, 2), "---");
  EXPECT_EQ(cell(listing, 6, 0), "Loss carry-forward");
  EXPECT_EQ(cell(listing, 6, 1), "4");
  // Changed without a new build, to show that the count and its "Until" cell follow the data. With
  // 0 years there is no end to name, hence the "---" before.
  static_cast<TaxData&>(*tax->data).image.flagA = 2;
  EXPECT_EQ(cell(listing, 5, 1), "2");
  EXPECT_NE(cell(listing, 5, 2), "---");
  // Without a data block: headings, two columns, counts of 0 and "---".
  tax->data.reset();
  // Built again because the number of columns depends on the block that has just been removed.
  listing = listing_of(tax);
  EXPECT_EQ(listing.listingColumns, 2);
  EXPECT_EQ(cell(listing, 1, 1), "0.00");
  EXPECT_EQ(cell(listing, 5, 1), "0");
  EXPECT_EQ(cell(listing, 5, 2), "---");
  EXPECT_EQ(cell(listing, 6, 1), "0");
}

TEST_F(InputListings, WarningsListTheRaisedFlagsInOrder) {
  InputListing listing;
  listing.listingSlot = slot;
  // No item is set here, so the type alone selects the warnings.
  listing.listingType = 3;
  build_input_listing(listing, slot);
  EXPECT_EQ(listing.listingRows, 0);  // the heading row only
  EXPECT_EQ(cell(listing, 0, 0), "Warnings of the last calculation");
  EXPECT_EQ(cell(listing, 0, 1), "Warning");
  // Raised in the order 5, 1, so that the rows below prove the order of the flags and not that of
  // raising them.
  slots[slot].calcWarnings[5] = 1;
  slots[slot].calcWarnings[1] = 1;
  build_input_listing(listing, slot);
  EXPECT_EQ(listing.listingRows, 2);
  EXPECT_EQ(cell(listing, 1, 1), "Warning 1");
  EXPECT_EQ(cell(listing, 2, 1), "Warning 5");
  EXPECT_EQ(cell(listing, 1, 0), "");
  // The flags lie in the global slot beside its data, so they are cleared here before another test
  // can list them.
  slots[slot].calcWarnings = {};
}

// A production-cost tree of the given days below the root, with a parent
// without data over its leaves.
InputItem* cost_tree(TestProject& project, InputItem* root, float days) {
  InputItem* tree = project.add_item(root, kindProductionCosts);
  InputItem* group = project.add_item(tree, kindProductionCosts);  // level 3: listed, no data
  group->classCode = 48;
  InputItem* leaf = project.add_item(group, kindProductionCosts);
  leaf->classCode = 48;
  auto block = std::make_unique<CostData>();
  // The two coverages feed different parts of the listing: this one the stocks, the payment
  // coverage the liabilities. With the latter at 0, a leaf shows its days just once.
  block->image.stockCoverage = days;
  block->image.paymentCoverage = 0.0f;
  leaf->data = std::move(block);
  return tree;
}

TEST_F(InputListings, WorkingCapitalDaysWithTheirTurnover) {
  ProjectData& d = data();
  d.image.productCount = 1;
  d.products[0].image.coverageDaysA = 30.0f;
  d.products[0].image.coverageDaysB = 15.0f;
  d.image.nwcDaysA = 45.0f;
  d.image.nwcDaysB = 0.0f;
  InputItem* costs = named(nullptr, kindProductionCosts, "Production costs");
  // The listed item has no children of its own; the listing reaches the cost trees through this
  // root, so it has to be entered here.
  d.itemRoots[rootProductionCosts] = costs;
  cost_tree(*project, costs, 45.0f);
  InputItem* wc = named(nullptr, kindWorkingCapital, "Working capital");

  const InputListing listing = listing_of(wc);
  EXPECT_EQ(listing.listingColumns, 2);
  EXPECT_EQ(cell(listing, 0, 0), "Working capital");
  EXPECT_EQ(cell(listing, 0, 1), "Days");
  EXPECT_EQ(cell(listing, 1, 0), "STOCKS");
  // The tree's node (level 2, no data), its group and its leaf.
  EXPECT_EQ(cell(listing, 2, 1), "---");
  EXPECT_EQ(cell(listing, 2, 2), "---");
  EXPECT_EQ(cell(listing, 3, 1), "---");
  EXPECT_EQ(cell(listing, 4, 1), "45.00");
  // The turnover is 360 divided by the days: 360 / 45 = 8, and for the product below 360 / 30 = 12
  // and 360 / 15 = 24.
  EXPECT_EQ(cell(listing, 4, 2), "8.00");
  // The product's two rows.
  EXPECT_EQ(cell(listing, 5, 1), "30.00");
  EXPECT_EQ(cell(listing, 5, 2), "12.00");
  EXPECT_EQ(cell(listing, 6, 1), "15.00");
  EXPECT_EQ(cell(listing, 6, 2), "24.00");
  // Receivables (no sales root), then the days of cash in hand.
  EXPECT_EQ(cell(listing, 7, 0), "");
  EXPECT_EQ(cell(listing, 8, 0), "RECEIVABLES");
  EXPECT_EQ(cell(listing, 10, 0), "CASH IN HAND");
  EXPECT_EQ(cell(listing, 11, 1), "45.00");
  EXPECT_EQ(cell(listing, 11, 2), "8.00");
  EXPECT_EQ(cell(listing, 12, 1), "0.00");
  // With 0 days there is nothing to divide by, so the turnover stays empty. The "---" further up
  // marks rows that have no days at all.
  EXPECT_EQ(cell(listing, 12, 2), "");
  // The part of the cash invested and its interest are percentages, with
  // no turnover (10 % used to print 36.00).
  d.image.nwcDaysC = 10.0f;
  d.image.nwcDaysD = 100.0f;
  const InputListing percentages = listing_of(wc);
  EXPECT_EQ(cell(percentages, 13, 1), "10.00");
  EXPECT_EQ(cell(percentages, 13, 2), "---");
  EXPECT_EQ(cell(percentages, 14, 1), "100.00");
  EXPECT_EQ(cell(percentages, 14, 2), "---");
  // Liabilities: every node of the tree again, the leaf with 0 days.
  EXPECT_EQ(cell(listing, 16, 0), "LIABILITIES");
  EXPECT_EQ(cell(listing, 19, 1), "0.00");
  EXPECT_EQ(cell(listing, 19, 2), "");
  // The heading in row 16 and the tree's three nodes in rows 17 to 19 end the listing.
  EXPECT_EQ(listing.listingRows, 19);
}

TEST_F(InputListings, WorkingCapitalOfThreeProductsHasFourTrees) {
  ProjectData& d = data();
  d.image.productCount = 3;
  InputItem* costs = named(nullptr, kindProductionCosts, "Production costs");
  d.itemRoots[rootProductionCosts] = costs;
  // Three products allow one common tree and one for each product, four in all. The days run from
  // 10 to 50, so a fifth tree would show as "50.00" and be counted below.
  for (int t = 0; t < 5; ++t) cost_tree(*project, costs, 10.0f * (t + 1));  // one tree too many
  const InputListing listing = listing_of(named(nullptr, kindWorkingCapital, "Working capital"));
  int trees = 0, productRows = 0;
  for (int r = 1; r <= listing.listingRows; ++r) {
    const std::string days = cell(listing, r, 1);
    if (days == "10.00" || days == "20.00" || days == "30.00" || days == "40.00" || days == "50.00") ++trees;
  }
  // Counted by label, since the cell texts do not tell what a row is. A product has two rows and
  // one of them carries this label, so three products give 3.
  for (const WorkingCapitalListingRow& row : listing.workingCapitalRows) productRows += row.label == 150 ? 1 : 0;
  EXPECT_EQ(trees, 4);
  EXPECT_EQ(productRows, 3);  // after each tree but the common one
}

TEST_F(InputListings, ParametersWithoutBlocksShowTheirDefaults) {
  ProjectData& d = data();
  d.image.productCount = 2;
  d.products[0].parameters = std::make_unique<StbEntry>();
  init_stb_entry(*d.products[0].parameters);
  // Different amounts for local and foreign, so that exchanged columns would be noticed.
  d.products[0].parameters->openAmountLocal = 7.0;
  d.products[0].parameters->openAmountForeign = 3.0;
  const InputListing listing = listing_of(named(nullptr, kindProductParameters, "Opening values"));
  EXPECT_EQ(listing.listingColumns, 5);
  EXPECT_EQ(listing.listingRows, 2 * 2 + 14);
  EXPECT_EQ(cell(listing, 2, 1), "7.00");
  EXPECT_EQ(cell(listing, 2, 2), "3.00");
  EXPECT_EQ(cell(listing, 3, 1), "0.00");
  // The product without its block: all local, under the window's Local.
  EXPECT_EQ(cell(listing, 7, 4), "100.00");
  EXPECT_EQ(cell(listing, 7, 5), "0.00");
  const std::string days = cell(listing, 11, 1);
  char expected[32];
  // The expected text is made from the setting itself, so the test holds for whatever default is
  // in force.
  std::snprintf(expected, sizeof expected, "%.2f", settings.defaultCoverage);
  EXPECT_EQ(days, expected);  // no block of the project: the default days
}

TEST_F(InputListings, DistributionWithoutPartnersHasNineteenRows) {
  ProjectData& d = data();
  d.image.horizon.productionYears = 2;
  d.image.horizon.productionStart = PackedDate::make(1, 1, 2022);
  d.image.partnerCount = 0;
  InputItem* distribution = named(nullptr, kindFinancing, "Distribution");
  distribution->key[0] = 4;
  InputListing listing = listing_of(distribution);
  EXPECT_EQ(listing.listingRows, 19);
  EXPECT_EQ(listing.listingColumns, 4);
  // Part A is 100 % in the production years without shares of the slot.
  EXPECT_EQ(cell(listing, 1, 1), "---");
  // Without shares, part A is 100 in the two production years, columns 2 and 3, and 0 in the
  // column after them. Row 2 holds the rest up to 100, hence its 100.00 in column 4.
  EXPECT_EQ(cell(listing, 1, 2), "100.00");
  EXPECT_EQ(cell(listing, 1, 4), "0.00");
  EXPECT_EQ(cell(listing, 2, 4), "100.00");
  // No distribution results: the labelled rows show "#N/A".
  int missing = 0;
  // Of these fourteen rows seven carry a label and show "#N/A", while the other seven must be
  // empty. Column 1 is empty in all of them.
  for (int r = 6; r <= 19; ++r) {
    const std::string value = cell(listing, r, 2);
    if (!value.empty()) {
      EXPECT_EQ(value, "#N/A") << r;
    }
    missing += value == "#N/A" ? 1 : 0;
    EXPECT_EQ(cell(listing, r, 1), "") << r;
  }
  EXPECT_EQ(missing, 7);  // the remainder's rows have no name without its item
  EXPECT_EQ(cell(listing, 6, 2), "");  // an unlabelled row

  // Two partners with their shares: four more rows each.
  d.partners.resize(2);
  // The count is kept apart from the vector, so both have to be set. The listing grows to 19 + 2 *
  // 4 = 27 rows.
  d.image.partnerCount = 2;
  d.partners[0].image.nameNumber = store_item_name(0, "Founder", slot);
  d.partners[0].image.columnOnePercent = 25.0f;
  d.partners[0].distShares = {60.0f, 61.0f, 62.0f};
  d.distShareA = {10.0f, 20.0f, 30.0f};
  listing = listing_of(distribution);
  EXPECT_EQ(listing.listingRows, 27);
  // Shares start in column 2, so column 3 shows the second one, 20, and part B the remaining 100 -
  // 20 = 80.
  EXPECT_EQ(cell(listing, 1, 3), "20.00");
  EXPECT_EQ(cell(listing, 2, 3), "80.00");
  EXPECT_EQ(cell(listing, 5, 0), "Founder (%)");
  EXPECT_EQ(cell(listing, 5, 1), "25.00");
  EXPECT_EQ(cell(listing, 5, 4), "62.00");
  // A partner without shares counts as 0, unlike part A, which falls back to 100 in the production
  // years.
  EXPECT_EQ(cell(listing, 6, 2), "0.00");  // no shares of the second partner
}

}  // namespace
