// A project that uses every kind of block, written, read back into another
// slot and written again: the two files are equal byte for byte, and the
// slot read holds what the project held, with its links rebuilt.
#include <gtest/gtest.h>

#include <string>

#include "model/data_blocks/data_blocks.h"
#include "model/project_file/project_file.h"
#include "model/text/texts.h"
#include "support/project_file_fixture.h"

namespace {

using example_project::input;

// The slot comes first here and last in `input`, so the tests can name the side they look at
// before the path.
InputItem* in(int slot, int kind, std::initializer_list<int> key) { return input(kind, key, slot); }

// The caller picks `Block`, and the static_cast does not check it, so it must match the type the
// item's data really has. The reference points into the slot's tree and is valid only while that
// item keeps its data.
template <class Block>
const Block& block_of(int slot, int kind, std::initializer_list<int> key) {
  const InputItem* item = in(slot, kind, key);
  EXPECT_NE(item, nullptr);
  EXPECT_NE(item->data, nullptr);
  return static_cast<const Block&>(*item->data);
}

// The shape and records of two trees, node by node.
void expect_same_tree(const InputItem* a, const InputItem* b, int slotA, int slotB) {
  // A failed ASSERT returns from this call only. In the recursion a null pair therefore ends the
  // check of one subtree, while the callers go on with the siblings.
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const std::string where = "kind " + std::to_string(a->kind) + " key " + std::to_string(a->key[0]) + "." +
                            std::to_string(a->key[1]) + "." + std::to_string(a->key[2]);
  EXPECT_EQ(a->kind, b->kind) << where;
  EXPECT_EQ(0, std::memcmp(a->key, b->key, keyLength)) << where;
  EXPECT_EQ(a->level, b->level) << where;
  EXPECT_EQ(a->listKind, b->listKind) << where;
  EXPECT_EQ(a->nameNumber, b->nameNumber) << where;
  // Equal name numbers alone do not prove equal names, because each number is looked up in its own
  // slot. The text is therefore compared too, by content, since the two strings may lie at
  // different addresses.
  EXPECT_STREQ(item_name(a->nameNumber, a->listKind, 0, slotA), item_name(b->nameNumber, b->listKind, 0, slotB))
      << where;
  EXPECT_EQ(a->rootType, b->rootType) << where;
  EXPECT_EQ(a->classCode, b->classCode) << where;
  EXPECT_EQ(a->structureAllowed, b->structureAllowed) << where;
  EXPECT_EQ(a->economicLinkable, b->economicLinkable) << where;
  EXPECT_EQ(a->dataState, b->dataState) << where;
  EXPECT_EQ(a->childCount, b->childCount) << where;
  // The two trees own separate objects, so addresses cannot be compared. What must agree is
  // whether a block is present. The contents follow only if both sides have one, as a failed
  // EXPECT does not stop the function.
  EXPECT_EQ(a->data == nullptr, b->data == nullptr) << where;
  if (a->data && b->data) {
    EXPECT_EQ(a->data->type(), b->data->type()) << where;
    EXPECT_EQ(a->data->costCentreItem == nullptr, b->data->costCentreItem == nullptr) << where;
    if (a->data->costCentreItem && b->data->costCentreItem) {
      // Each cost centre pointer should lead into its own slot's tree, so the same cost centre is
      // recognised by its key and not by its address.
      EXPECT_EQ(0, std::memcmp(a->data->costCentreItem->key, b->data->costCentreItem->key, keyLength)) << where;
    }
  }
  EXPECT_EQ(a->economicData == nullptr, b->economicData == nullptr) << where;
  if (a->economicData && b->economicData) {
    EXPECT_EQ(0, std::memcmp(a->economicData.get(), b->economicData.get(), sizeof(EconItemRecord))) << where;
  }
  // Only the presence of the link is compared. Counterparts point at each other, so following the
  // link here as well as the children could go round in circles. The link targets are checked in
  // EconomicCounterpartsAreLinkedBothWays.
  EXPECT_EQ(a->linkedItem == nullptr, b->linkedItem == nullptr) << where;
  const InputItem* ca = a->firstChild;
  const InputItem* cb = b->firstChild;
  for (; ca && cb; ca = ca->nextSibling, cb = cb->nextSibling) expect_same_tree(ca, cb, slotA, slotB);
  // The loop stops at the end of the shorter list. With three children against two, `ca` stands on
  // the third while `cb` is null, and the difference is reported here.
  EXPECT_EQ(ca == nullptr, cb == nullptr) << where << ": another number of children";
}

// Every test starts from the same state: the source slot holds the built project, `written` holds
// its file, and the target slot holds what was read from that file. googletest builds a new
// fixture for each test, so changes to the strings do not carry over.
class RoundTripTest : public ProjectFileTest {
 protected:
  void SetUp() override {
    ProjectFileTest::SetUp();
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests need not
    // check again that the project was built and read back.
    ASSERT_TRUE(project.loaded());
    example_project::build_full_project(project);
    // A kind-17 item with the key 3, 2, 4: the economic counterpart of
    // product 2's cost branch (key 4 with several products).
    InputItem* econ = example_project::add_user_item(kindEconomic, {3, 2, 4}, "Costs of product 3", source);
    econ->linkedItem = in(source, kindProductionCosts, {4});
    // `econ->linkedItem` is the cost item found just above, so this sets the link back from it.
    // Both directions must stand before the project is written below, as the tests expect the pair
    // in the target slot.
    econ->linkedItem->linkedItem = econ;
    written = project_file_bytes(source);
    ASSERT_EQ(read_bytes(written, &templateFile), 0);
  }

  std::string written;
  std::string templateFile;
  ProjectSlot& a() { return slots[source]; }
  ProjectSlot& b() { return slots[target]; }
};

TEST_F(RoundTripTest, WrittenAgainByteForByte) {
  EXPECT_EQ(templateFile, "Q3_IND.n") << "the header names the template with \".n\"";
  // This writes the slot that was read, so a value lost or changed by either the writer or the
  // reader can show up as a different byte.
  const std::string again = project_file_bytes(target);
  // The sizes must agree before the loop, which is bounded by `again` but indexes `written` as
  // well.
  ASSERT_EQ(again.size(), written.size());
  std::size_t first = 0;
  while (first < again.size() && again[first] == written[first]) ++first;
  // `first` reaches the full size only if no byte differs; otherwise it stays at the first
  // mismatch, which the message reports.
  EXPECT_EQ(first, written.size()) << "first difference at byte " << first;
  const ProjectFileHeader h = file_bytes::header(written);
  EXPECT_EQ(0, std::memcmp(h.marker, "screen 3.", 9));
  // The version is stored as the character '4', not as the number 4.
  EXPECT_EQ(h.version, '4');
  EXPECT_EQ(h.fileSize, written.size());
}

TEST_F(RoundTripTest, TreesAndNamesAreTheSame) {
  expect_same_tree(a().data.inputRoot, b().data.inputRoot, source, target);
  ASSERT_EQ(a().dynamicNameCount(), b().dynamicNameCount());
  // Dynamic names are numbered from 1 up to and including the count, so element 0 is left out.
  for (int n = 1; n <= a().dynamicNameCount(); ++n) {
    EXPECT_EQ(a().dynamicNames[static_cast<std::size_t>(n)], b().dynamicNames[static_cast<std::size_t>(n)]) << n;
  }
  EXPECT_EQ(b().data.inputRoot->mark, 1) << "a loaded root is marked";
  // Comparing the slots with each other cannot reveal a mistake present in both, so one name is
  // also checked against its literal text.
  EXPECT_STREQ(item_name(in(target, kindFinancing, {2, 21})->nameNumber, 0, 0, target), "Bank loan");
}

TEST_F(RoundTripTest, ProjectRecordAndItsBlocks) {
  const ProjectData& x = a().data;
  const ProjectData& y = b().data;
  EXPECT_STREQ(y.image.title, "Example plant");
  EXPECT_EQ(y.periodCount(), 7);
  // The vector has nine entries for seven periods, so its size must not be taken for the period
  // count.
  ASSERT_EQ(y.periods.size(), 9u);
  EXPECT_EQ(0, std::memcmp(x.periods.data(), y.periods.data(), 9 * sizeof(PeriodEntry)));
  EXPECT_EQ(y.description, x.description);
  EXPECT_EQ(y.remarks, x.remarks) << "absent, empty and 5000-character remarks";
  ASSERT_EQ(y.products.size(), 20u);
  for (int p = 0; p < 3; ++p) {
    const ProductRecord& px = x.products[static_cast<std::size_t>(p)];
    const ProductRecord& py = y.products[static_cast<std::size_t>(p)];
    // The unary plus makes a plain temporary of each field. EXPECT_EQ takes its arguments by
    // reference and so binds to that copy, not to the field inside the record image.
    EXPECT_EQ(+py.image.nameNumber, +px.image.nameNumber);
    EXPECT_EQ(+py.image.capacity, +px.image.capacity);
    // The factors 0.25, 0.5 and 0.75 are exact in binary, so plain equality works without a
    // tolerance.
    EXPECT_EQ(+py.image.derivationFactor, 0.25 * (p + 1));
    // Only the middle product has no parameters, which covers both the absent and the present
    // case. The stock quantities left to check are 10 for `p` = 0 and 12 for `p` = 2.
    EXPECT_EQ(py.parameters == nullptr, p == 1);
    if (py.parameters) {
      EXPECT_EQ(py.parameters->stockQuantity, 10.0 + p);
    }
  }
  // The links of the products and partners come from the tree.
  EXPECT_EQ(y.products[0].costBranch, in(target, kindProductionCosts, {2}));
  // Indexes and keys are offset differently: index 2 has the sales key 3, while the cost branch of
  // index 0 has the key 2. Comparing with items of the target slot also shows that no pointer
  // leads back into the source tree.
  EXPECT_EQ(y.products[2].salesItem, in(target, kindSales, {3}));
  ASSERT_EQ(y.partners.size(), 20u);
  EXPECT_EQ(y.image.partnerCount, 2);
  EXPECT_EQ(y.partners[1].financingItem, in(target, kindFinancing, {1, 2}));
  EXPECT_EQ(y.partners[0].distShares, x.partners[0].distShares);
  EXPECT_EQ(y.partners[1].distShares, x.partners[1].distShares);
  EXPECT_EQ(y.distShareA, x.distShareA);
  EXPECT_EQ(y.distShareB, x.distShareB);
  ASSERT_EQ(y.currencies.size(), 20u);
  EXPECT_EQ(y.image.currencyCount, 2);
  EXPECT_STREQ(y.currencies[1].image.code, "EUR");
  EXPECT_EQ(y.currencies[1].inflationRates, x.currencies[1].inflationRates) << "one rate per accounting year";
  EXPECT_EQ(y.currencies[0].inflationRates, std::vector<double>{3.0});
  ASSERT_NE(y.stbData, nullptr);
  EXPECT_EQ(0, std::memcmp(y.stbData.get(), x.stbData.get(), sizeof(StbData)));
  ASSERT_EQ(y.allocationKeys.size(), 50u);
  // The shares add up to 100, and the product flags below are 1 exactly where a share is not zero.
  EXPECT_EQ(y.allocationKeys[6].shares, (std::vector<double>{40.0, 0.0, 60.0}));
  EXPECT_EQ(y.allocationKeys[6].productFlags, (std::vector<std::int16_t>{1, 0, 1}));
  // A third of 100 has no exact binary form, so this equality holds only if the double comes back
  // without rounding, as it could not from a shortened decimal text.
  EXPECT_EQ(y.allocationKeys[5].shares, (std::vector<double>(3, 100.0 / 3)));
  EXPECT_TRUE(y.allocationKeys[0].shares.empty());
  ASSERT_NE(y.economicSettings, nullptr);
  EXPECT_EQ(+y.economicSettings->economicRate, 8.5);
  // Root types count from 1, so the loop includes `rootTypeCount` and skips element 0. Only
  // presence is compared, because the roots belong to different trees.
  for (int t = 1; t <= rootTypeCount; ++t) {
    EXPECT_EQ(y.itemRoots[static_cast<std::size_t>(t)] == nullptr, x.itemRoots[static_cast<std::size_t>(t)] == nullptr)
        << "root type " << t;
  }
}

TEST_F(RoundTripTest, ItemBlocksKeepTheirArrays) {
  const auto& investX = block_of<InvestmentData>(source, kindInvestment, {3});
  const auto& investY = block_of<InvestmentData>(target, kindInvestment, {3});
  ASSERT_EQ(investY.entries.size(), 8u);
  EXPECT_EQ(0, std::memcmp(investX.entries.data(), investY.entries.data(), 8 * sizeof(InvestmentEntry)));
  EXPECT_EQ(investY.costCentreItem, in(target, kindCostCentres, {3})) << "the cost centre by its key path";
  EXPECT_EQ(block_of<InvestmentData>(target, kindInvestment, {1}).costCentreItem, in(target, kindCostCentres, {1}))
      << "the default cost centre";
  EXPECT_EQ(block_of<InvestmentData>(target, kindInvestment, {21}).entries[2].amount,
            block_of<InvestmentData>(source, kindInvestment, {21}).entries[2].amount)
      << "the user template's item";

  EXPECT_EQ(block_of<CostData>(target, kindProductionCosts, {3, 4}).entries[3].extraAmount, 54.0);
  EXPECT_EQ(block_of<SalesData>(target, kindSales, {2}).entries[0].quantity, 200.0);
  // The kind alone does not decide the block type: sales item 2 holds SalesData, while item 3
  // holds a SalesProgrammeData. Financing and tax items differ in the same way below.
  const auto& programme = block_of<SalesProgrammeData>(target, kindSales, {3});
  ASSERT_EQ(programme.shareEntries.size(), 5u);
  EXPECT_EQ(programme.shareEntries[1].share, 55.0);

  const auto& loan = block_of<LoanData>(target, kindFinancing, {2, 22});
  ASSERT_EQ(loan.drawings.size(), 2u);
  EXPECT_EQ(+loan.drawings[1].amount, 2500.0);
  EXPECT_EQ(loan.drawings[1].date, PackedDate::make(1, 7, 2021));
  ASSERT_EQ(loan.rateChanges.size(), 2u);
  EXPECT_EQ(+loan.rateChanges[1].amount, 7.25);
  // There are eight elements for seven periods, and the second drawing's 2500 stands at index 2.
  EXPECT_EQ(loan.periodDrawings, (std::vector<double>{0, 4000, 2500, 0, 0, 0, 0, 0}));
  EXPECT_EQ(+block_of<LoanData>(target, kindFinancing, {3}).image.secondKind, 1);
  EXPECT_EQ(in(target, kindFinancing, {2, 21})->linkedItemRef, 1u) << "the loan's economic mark";
  EXPECT_EQ(block_of<FinancingData>(target, kindFinancing, {1, 22, 2}).entries[1].paidIn, 500.0);

  const auto& tax = block_of<TaxData>(target, kindTaxes, {1});
  EXPECT_EQ(tax.yearValues, (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_EQ(tax.lineValues[1], (std::vector<double>{10, 20, 30, 40, 50}));
  EXPECT_TRUE(tax.lineValues[2].empty()) << "lines after lineCount have no array";
  EXPECT_EQ(block_of<YearPairData>(target, kindTaxes, {2}).firstRow[2], 7.5);
  const auto& adjustments = block_of<YearPairData>(target, kindTaxes, {3});
  EXPECT_EQ(adjustments.secondRow[4], -3.0);
  EXPECT_EQ(adjustments.costCentreItem, in(target, kindCostCentres, {2}));
  EXPECT_EQ(block_of<EconUserData>(target, kindEconomic, {5, 3}).values[3], 33.0);
  EXPECT_EQ(block_of<CostCentreData>(target, kindCostCentres, {4}).image.productFlags[2], 1);
}

TEST_F(RoundTripTest, EconomicCounterpartsAreLinkedBothWays) {
  InputItem* econ = in(target, kindEconomic, {3, 2, 4});
  InputItem* costs = in(target, kindProductionCosts, {4});
  ASSERT_NE(econ, nullptr);
  EXPECT_EQ(econ->linkedItem, costs);
  EXPECT_EQ(costs->linkedItem, econ);
  // Counterparts need not sit at the same depth: the economic item has the key 2, its sales
  // partner a key without elements.
  EXPECT_EQ(in(target, kindEconomic, {2})->linkedItem, in(target, kindSales, {}));
  EXPECT_EQ(in(target, kindSales, {})->linkedItem, in(target, kindEconomic, {2}));
  EXPECT_EQ(in(target, kindEconomic, {3, 1})->linkedItem, in(target, kindInvestment, {}));
}

TEST_F(RoundTripTest, UserTemplateTravelsWithTheProject) {
  EXPECT_EQ(b().hasExtraRecords, 1);
  EXPECT_EQ(b().templateText, "PLANT.Q3N");
  // This searches `treeDefinitions`, not the project's input tree, so it shows that the template's
  // definitions were restored for the target slot along with the items made from them.
  const InputItem* vehicles = find_item(treeDefinitions, kindInvestment, ItemKey{6}, target);
  ASSERT_NE(vehicles, nullptr);
  EXPECT_EQ(vehicles->mark, 1) << "the optional item the user template marks";
  const InputItem* solar = find_item(treeDefinitions, kindInvestment, ItemKey{21}, target);
  ASSERT_NE(solar, nullptr);
  EXPECT_STREQ(item_name(solar->nameNumber, 0, 0, target), "Solar panels");
  EXPECT_EQ(solar->nameNumber, in(target, kindInvestment, {21})->nameNumber)
      << "the definition shares the user name of its clone instead of adding a copy";
}

TEST_F(RoundTripTest, EveryPointerOfTheFileLiesInsideIt) {
  const ProjectFileHeader h = file_bytes::header(written);
  EXPECT_EQ(h.sectionCStart, sizeof(ProjectFileHeader));
  EXPECT_LT(h.sectionCStart, h.sectionBLast);
  // `sectionBLast` is the offset of the last byte, hence the + 1, while `sectionAEnd` below is
  // already one past the end. A section from 100 to 271 has 172 bytes, which is two records of 86.
  EXPECT_EQ((h.sectionBLast + 1 - h.sectionCStart) % 86, 0u) << "whole user-template records";
  EXPECT_EQ((h.sectionAEnd - h.sectionAStart) % 86, 0u);
  for (const auto& r : file_bytes::records(written)) {
    const std::uint32_t data = r.record.dataOffset;
    const std::uint32_t economic = r.record.economicDataOffset;
    EXPECT_LT(data, h.fileSize);
    EXPECT_LT(economic, h.fileSize);
    // An offset of 0 means that the record has no block. Any other must not point before the end
    // of section A, or the block would overlap the header or the records.
    EXPECT_TRUE(data == 0 || data >= h.sectionAEnd) << "blocks follow the records";
  }
}

}  // namespace
