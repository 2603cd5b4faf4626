// A whole calculation run of a project with two loan roots, one loan in a
// foreign currency: tables 7 to 22 as the table store dump shows them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/calc_run.h"
#include "model/data_blocks/loan_data.h"
#include "model/store/table_dump.h"
#include "support/calc_project.h"

namespace {

// Puts two loan trees into the project of the base fixture, runs the calculation and compares the
// dumped tables with a text worked out by hand.
class LoanProjectRun : public CalcProjectTest {
 protected:
  // The base fixture goes first; the settings here are laid over the project it prepares.
  void SetUp() override {
    CalcProjectTest::SetUp();
    data().horizon().yearlyTables = 1;
    // Currency 1 is worth 2 of currency 0.
    data().image.currencyCount = 2;
    // The ratio rateB / rateA = 2 doubles the foreign loan: 500 drawn in currency 1 shows as 1000
    // in the tables.
    data().currencies[1].image.rateA = 1.0;
    data().currencies[1].image.rateB = 2.0;
  }

  // Links a new item as the last child of the parent. A root type other than 0 also enters it in
  // itemRoots, while the loans pass 0 and are reached through their root alone.
  InputItem* add(InputItem* parent, int rootType, int nameNumber, int listKind) {
    auto owned = std::make_unique<InputItem>();
    InputItem* item = owned.get();
    item->kind = kindFinancing;
    item->rootType = static_cast<std::uint8_t>(rootType);
    item->nameNumber = nameNumber;
    item->listKind = static_cast<std::int16_t>(listKind);
    item->parent = parent;
    // The link starts at firstChild and moves along the nextSibling fields, so storing through it
    // serves an empty list and a filled one alike. After the loop prevSibling holds the former
    // last child, or keeps its initial value if there was none.
    InputItem** link = &parent->firstChild;
    while (*link != nullptr) {
      item->prevSibling = *link;
      link = &(*link)->nextSibling;
    }
    *link = item;
    ++parent->childCount;
    if (rootType != 0) data().itemRoots[static_cast<std::size_t>(rootType)] = item;
    items_.push_back(std::move(owned));
    return item;
  }

  // One drawing and one rate, both from the same day, repaid in two yearly instalments. Type 0
  // repays equal parts of the principal, type 1 an annuity.
  static std::unique_ptr<LoanData> loan(int currency, double amount, PackedDate drawn, double rate, int type,
                                        PackedDate firstRepay) {
    auto block = std::make_unique<LoanData>();
    LoanDataImage& image = block->image;
    image.header.currency = static_cast<std::uint8_t>(currency);
    // The currency number doubles as the column for principal and fees, which works because the
    // two currencies are 0 and 1.
    image.header.currencyColumn = static_cast<std::int16_t>(currency);
    image.header.allocationKeyNumber = 6;
    image.feeColumn = static_cast<std::uint8_t>(currency);
    image.capitalisedShare = 0;
    image.capitaliseUntil = PackedDate{};
    image.repaymentFrequency = 0;
    image.repaymentType = static_cast<std::int16_t>(type);
    image.repaymentCount = 2;
    image.firstRepayDate = firstRepay;
    // The local loan alone carries a fee, 1 % of 1000 = 10 in 2001; the foreign loan's fee row
    // stays zero.
    image.agencyPercent = currency == 0 ? 1.0 : 0.0;
    image.commissionPercent = 0.0;
    image.otherFeePercent = 0.0;
    image.guaranteePercent = 0.0;
    for (DepreciationParams* p : {&image.interestDepreciation, &image.feeDepreciation}) {
      *p = DepreciationParams{0, 0.0, 0.0, 0.0, PackedDate::make(1, 1, 2002)};
    }
    block->drawings.push_back({amount, drawn});
    block->rateChanges.push_back({rate, drawn});
    return block;
  }

  // Owns the items that the tree links by plain pointers. They live until the fixture object is
  // destroyed, which gtest does after TearDown.
  std::vector<std::unique_ptr<InputItem>> items_;
};

TEST_F(LoanProjectRun, TablesSevenToTwentyTwo) {
  InputItem* root = data().inputRoot;
  // Types 19 and 20 place the roots in itemRoots, while 331 and 332 are name numbers and reappear
  // as row labels in the dump. The loans' 41 and 42 do the same in tables 7 and 8.
  InputItem* rootA = add(root, 19, 331, 3);
  InputItem* rootB = add(root, 20, 332, 3);
  // Local: 1000 on 1 January 2001 at 10 %, two equal instalments from 2002.
  add(rootA, 0, 41, 1)->data = loan(0, 1000.0, PackedDate::make(1, 1, 2001), 10.0, 0, PackedDate::make(31, 12, 2002));
  // Foreign: 500 on 1 January 2002 at 8 %, an annuity in two instalments
  // from 2003, worth twice as much in currency 0.
  add(rootB, 0, 42, 1)->data = loan(1, 500.0, PackedDate::make(1, 1, 2002), 8.0, 1, PackedDate::make(31, 12, 2003));
  run(1);
  // The whole store is compared as one text. In table 11 the rows under 322 add both loans: for
  // 2003 the repayments are 500 + 480.769... = 980.769... and the interest is 50 + 80 = 130.
  const std::string dump = dump_table_store(slot);

  // Hand computation. Local loan: drawings 1000 in 2001; interest 100 in 2001
  // and 2002 and 50 in 2003; repaid 500 in 2002 and 2003; agency fee 10.
  // Foreign loan, times 2: drawings 1000 in 2002; interest 80 in 2002, then
  // annuity A = 500 x 1.1664 x 0.08 / 0.1664 = 280.384615... with interest
  // 40 and 20.769230... (x 2: 80 and 41.538461...), principal 240.384615...
  // and 259.615384... (x 2: 480.769230... and 519.230769...).
  // Cells: 0 before, 1 to 4 the years 2001 to 2004, 5 after, 6 row total.
  const std::string expected = R"(table 7 title 311 file 0 width 8 rows 1
  41/1 h
  41/1>312 d 0 1000 0 0 0 0 1000 0
  41/1>313 d 0 0 500 500 0 0 1000 0
  41/1>314 d 0 1000 500 0 0 0 0 0
  41/1>453 z
  41/1>315 z
  41/1>316 d 0 100 100 50 0 0 250 0
  41/1>317 d 0 10 0 0 0 0 10 0
  41/1>317>318 d 0 10 0 0 0 0 10 0
table 8 title 311 file 0 width 8 rows 1
  42/1 h
  42/1>312 d 0 0 1000 0 0 0 1000 0
  42/1>313 d 0 0 0 480.7692308 519.2307692 0 1000 0
  42/1>314 d 0 0 1000 519.2307692 0 0 0 0
  42/1>316 d 0 0 80 80 41.53846154 0 201.5384615 0
  42/1>317 z
table 9 title 311 file 1 width 8 rows 1
  41/1>312 d 0 1000 0 0 0 0 1000 0
table 10 title 311 file 1 width 8 rows 1
  42/1>312 d 0 0 1000 0 0 0 1000 0
table 11 title 311 file 0 width 8 rows 3
  331 h
  331>312 d 0 1000 0 0 0 0 1000 0
  332 h
  332>312 d 0 0 1000 0 0 0 1000 0
  322 h
  322>312 d 0 1000 1000 0 0 0 2000 0
  322>313 d 0 0 500 980.7692308 519.2307692 0 2000 0
  322>314 d 0 1000 1500 519.2307692 0 0 0 0
  322>453 z
  322>316 d 0 100 180 130 41.53846154 0 451.5384615 0
  322>317 d 0 10 0 0 0 0 10 0
table 12 title 311 file 0 width 8 rows 3
  331>316 d 0 100 100 50 0 0 250 0
  332>316 z
  322>316 d 0 100 100 50 0 0 250 0
table 13 title 311 file 0 width 8 rows 3
  331>316 z
  332>316 d 0 0 80 80 41.53846154 0 201.5384615 0
  322>316 d 0 0 80 80 41.53846154 0 201.5384615 0
table 14 title 311 file 1 width 8 rows 3
  322>312 d 0 1000 1000 0 0 0 2000 0
table 15 title 311 file 1 width 8 rows 3
table 16 title 311 file 1 width 8 rows 3
table 17 title 558 file 0 width 8 rows 4
  307 z
  308 d 0 110 0 0 0 0 110 0
  306 d 0 110 0 0 0 0 110 0
  300 z
table 18 title 558 file 0 width 8 rows 4
  308 d 0 110 0 0 0 0 110 0
  301 d 0 100 0 0 0 0 100 0
table 19 title 558 file 0 width 8 rows 4
  308 z
  306 z
  301 z
table 20 title 558 file 1 width 8 rows 4
  308 d 0 110 0 0 0 0 110 0
table 21 title 558 file 1 width 8 rows 4
table 22 title 558 file 1 width 8 rows 4
)";
  std::string report;
  // A result of 0 means that the dumps agree; otherwise the report and the full dump are printed,
  // so a changed figure can be found without running again.
  EXPECT_EQ(compare_table_dumps(expected, dump, 1e-9, false, &report), 0) << report << "\n" << dump;
  // Setting LOANS_DUMP prints the actual dump even when the test passes.
  if (std::getenv("LOANS_DUMP")) std::fputs(dump.c_str(), stdout);
}

}  // namespace
