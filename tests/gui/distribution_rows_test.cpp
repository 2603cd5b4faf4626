// The distribution table's rows as the window and the listing lay them out:
// which record cell each labelled row copies, its label and indent, and
// rows left alone while the slot holds no results.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/tables/distribution_rows.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/distribution_row.h"
#include "support/template_slot.h"

namespace {

// Checks how the rows of the distribution table are built from the result records of a slot. The
// fixture sets up two partners, three production years and a named item for the remainder; the
// rows are then made and their values and labels read. Values are copied from the records at the
// moment a row is made, so fill_results has to run first where a test wants them, while labels are
// set without any results.
constexpr int slot = 2;
constexpr int partners = 2;
constexpr int productionYears = 3;
namespace r = distribution_rows;

class DistributionRows : public ::testing::Test {
 protected:
  void SetUp() override {
    project.setHorizon(1, productionYears);
    project.setPartners(partners);
    remainder.nameNumber = store_item_name(0, "Others", slot);
    remainder.listKind = 2;
    slots[slot].data.itemRoots[remainderRootType] = &remainder;
  }
  // The slot holds a plain pointer to a member of the fixture. remainder is declared after project
  // and so destroyed before it, hence the pointer is taken out here.
  void TearDown() override { slots[slot].data.itemRoots[remainderRootType] = nullptr; }
  // Cell s of record i holds 1000 i + s, so that a value names its source.
  void fill_results(int records) {
    // Records lie one after another, distCellCount values each; cell 5 of record 2 holds 2005.
    std::vector<double>& results = slots[slot].distributionResults;
    results.assign(static_cast<std::size_t>(records) * distCellCount, 0.0);
    for (int i = 0; i < records; ++i)
      for (int s = 0; s < distCellCount; ++s) results[static_cast<std::size_t>(i * distCellCount + s)] = 1000.0 * i + s;
  }
  static constexpr int remainderRootType = 16;
  TemplateSlot project{slot};
  InputItem remainder;
};

TEST_F(DistributionRows, EachLabelledRowCopiesItsRecordCellInEveryColumn) {
  // One record for each column of a row, so that no value here comes from a missing record.
  fill_results(slots[slot].data.periodCount() + 2);
  std::vector<DistributionResultRow> rows;
  make_distribution_result_rows(rows, slot);
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(r::count(partners)));  // 3 P + 14 = 20

  // With P = 2 each partner block takes two rows (6 and 7, 10 and 11, 15 and 16), and the
  // remainder follows in 8, 12 and 17. For a partner's row the cell is the block's first cell plus
  // the partner's index.
  struct Case {
    int row, cell, indent, markA, textLabel;
  };
  // The table of the distribution window's result rows, with P = 2.
  const Case cases[] = {
      {2, distProfit, 0, 1, 0},          {3, distRetained, 0, 0, 0},
      {4, distAvailable, 0, 0, 1},       {5, distClaimTotal, 0, 1, 1},
      {6, distPartnerClaim, 6, 1, 0},    {7, distPartnerClaim + 1, 6, 1, 0},
      {8, distRemainingClaim, 6, 1, 0},  {9, distResidual, 0, 1, 1},
      {10, distPartnerShare, 0, 0, 0},   {11, distPartnerShare + 1, 0, 0, 0},
      {12, distRemainingShare, 0, 0, 0}, {14, distPaidTotal, 0, 1, 0},
      {15, distPartnerPaid, 6, 1, 0},    {16, distPartnerPaid + 1, 6, 1, 0},
      {17, distRemainingPaid, 6, 1, 0},  {19, distBalance, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const DistributionResultRow& row = rows[static_cast<std::size_t>(c.row)];
    EXPECT_NE(row.label, 0);
    EXPECT_EQ(row.indent, c.indent);
    EXPECT_EQ(row.markA, c.markA);
    EXPECT_EQ(row.textLabel, c.textLabel);
    ASSERT_EQ(row.values.size(), static_cast<std::size_t>(productionYears + 2));
    for (int i = 0; i < productionYears + 2; ++i)
      EXPECT_EQ(row.values[static_cast<std::size_t>(i)], 1000.0 * i + c.cell);
  }
  // These four and the sixteen above make up the 20 rows; label 0 marks a row without a label.
  for (int k : {0, 1, 13, 18}) EXPECT_EQ(rows[static_cast<std::size_t>(k)].label, 0) << k;
}

TEST_F(DistributionRows, PartnersAndTheRemainderAreLabelledByNameWithTheirIndent) {
  std::vector<DistributionResultRow> rows;
  make_distribution_result_rows(rows, slot);
  // The indent of 6 becomes six spaces before the name. Row 11 has indent 0 and shows the bare
  // name, and a row with label 0 gives an empty text.
  EXPECT_EQ(distribution_row_label(rows[6], 0, slot), "      Partner 1");
  EXPECT_EQ(distribution_row_label(rows[11], 0, slot), "Partner 2");
  EXPECT_EQ(distribution_row_label(rows[17], 0, slot), "      Others");
  EXPECT_EQ(rows[2].label, 376);
  EXPECT_EQ(rows[2].labelKind, 3);
  EXPECT_EQ(rows[4].label, 702);
  EXPECT_EQ(distribution_row_label(rows[0], 0, slot), "");
}

TEST_F(DistributionRows, WithoutResultsTheValuesStayAsTheyAre) {
  std::vector<DistributionResultRow> rows;
  make_distribution_result_rows(rows, slot);
  EXPECT_TRUE(rows[2].values.empty());
  DistributionResultRow kept;
  // Values already in the row show the difference between leaving them alone and clearing them:
  // the label is set to 376 while 1 and 2 remain.
  kept.values = {1.0, 2.0};
  make_distribution_row(kept, 376, 3, distProfit, 0, 1, 0, slot);
  EXPECT_EQ(kept.values, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(kept.label, 376);
}

TEST_F(DistributionRows, RecordsTheResultsDoNotHoldGiveZero) {
  fill_results(2);  // fewer records than distribution columns
  DistributionResultRow row;
  make_distribution_row(row, 376, 3, distProfit, 0, 1, 0, slot);
  // Five columns meet two records. The first 0 is record 0's own value and 1000 is record 1's; the
  // last three columns have no record and are filled with 0.
  EXPECT_EQ(row.values, (std::vector<double>{0.0, 1000.0, 0.0, 0.0, 0.0}));
}

}  // namespace
