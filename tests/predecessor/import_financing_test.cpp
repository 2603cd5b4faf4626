// Financing sources and loans of an imported project.
#include "predecessor_fixture.h"

namespace {

using ImportFinancingTest = PredecessorTest;

// The same -500 is entered as equity (record 191) and as a subsidy (record 193). Equity turns a
// negative period total into a positive paidBack and leaves paidIn at 0, while the subsidy keeps
// the negative number in paidIn.
TEST_F(ImportFinancingTest, NegativeEquityIsAWithdrawalNegativeSubsidiesStayAmounts) {
  PredecessorPairImage image;
  image.set_i16(predecessor_head::firstPeriod191, 1);
  image.set_i16(predecessor_head::firstPeriod192, 3);
  image.set_i16(predecessor_head::firstPeriod193, 1);
  // Values are laid out from the record's first period: 1000, 0 and -500 fall in periods 1, 2 and
  // 3. The 250 of record 192 starts at period 3, so that period totals -250. The sign is judged on
  // this total, not on each record.
  image.set_values(191, 0, {1000, 0, -500});
  image.set_values(192, 0, {250});  // placed from period 3: added there
  image.set_values(193, 0, {0, 0, -500});
  // Records 210 and 212 count production years and are added together. With one construction
  // period, year 1 is period 2, which gets 7 + 3 = 10, and year 2 is period 3, which gets the 4
  // alone.
  image.set_values(210, 0, {7});  // production year 1
  image.set_values(212, 0, {3, 4});
  ASSERT_EQ(import(image), 0);
  auto* equity = block_of<FinancingData>(item(kindFinancing, {1, 21}));
  auto* subsidy = block_of<FinancingData>(item(kindFinancing, {1, 22, 1}));
  ASSERT_NE(equity, nullptr);
  ASSERT_NE(subsidy, nullptr) << "one cell fills the first child";
  // The unary plus passes a promoted copy to the macro instead of a reference to the field, and
  // makes a byte-sized field print as a number rather than a character.
  EXPECT_EQ(+equity->entries[1].paidIn, 1000);
  // -500 + 250 in period 3
  EXPECT_EQ(+equity->entries[3].paidBack, 250);
  EXPECT_EQ(+equity->entries[3].paidIn, 0);
  EXPECT_EQ(+equity->entries[2].fixedReturn, 10) << "production year 1 is period C + 1";
  EXPECT_EQ(+equity->entries[3].fixedReturn, 4);
  EXPECT_EQ(+equity->image.header.currency, 1);
  EXPECT_EQ(+subsidy->entries[3].paidIn, -500);
  EXPECT_EQ(+subsidy->entries[3].paidBack, 0);
}

// Builds pairs holding a single loan and lets each test add the texts, years and rate steps it is
// about. Loans are counted from 0 here: 0 to 3 are the local ones, 4 to 7 the foreign ones. The
// builders are static because they touch nothing but the image they are given.
struct LoanFixture : PredecessorTest {
  // A pair with local loan `loan` (0..7) disbursing `values` from period first.
  static PredecessorPairImage loan_pair(int loan, int first, std::initializer_list<double> values) {
    PredecessorPairImage image;
    image.set_u8(predecessor_head::constructionYears, 2);
    image.set_i16(predecessor_head::loan_record(loan) + predecessor_loan::firstPeriod, first);
    // The value records of the two groups do not adjoin: loans 0 to 3 use 194 to 197, and loans 4
    // to 7 use 201 to 204. Loan 3 gives 194 + 3 = 197, loan 4 gives 197 + 4 = 201.
    image.set_values(loan < 4 ? 194 + loan : 197 + loan, 0, values);
    return image;
  }
  static void set_text(PredecessorPairImage& image, int loan, int field, const char* text) {
    image.set_text(predecessor_head::loan_record(loan) + field, text);
  }
  static void set_years(PredecessorPairImage& image, int loan, int grace, int repayment) {
    image.set_i16(predecessor_head::loan_record(loan) + predecessor_loan::graceYears, grace);
    image.set_i16(predecessor_head::loan_record(loan) + predecessor_loan::repaymentYears, repayment);
  }
  // Writes the steps as rate@year, each followed by a space, so expected texts end in a space too.
  // The cast drops decimals: rates of 3 and 3.5 would look alike, so tests using this need whole
  // rates.
  static std::string steps_of(const LoanData& loan) {
    std::string s;
    for (const DatedAmount& step : loan.rateChanges) {
      s += std::to_string(static_cast<int>(step.amount)) + "@" + std::to_string(step.date.year) + " ";
    }
    return s;
  }
};

// Counting starts at period 0, so 111 falls before the first real period and is lost, 222 lands in
// period 1 and 333 in period 2. The list of dated drawings must agree with the per-period amounts,
// with the second drawing dated at the start of year 2.
TEST_F(LoanFixture, AFirstPeriodOfZeroDropsTheFirstValue) {
  ASSERT_EQ(import(loan_pair(0, 0, {111, 222, 333})), 0);
  auto* loan = block_of<LoanData>(item(kindFinancing, {2}));
  ASSERT_NE(loan, nullptr);
  EXPECT_EQ(loan->periodDrawings[1], 222);
  EXPECT_EQ(loan->periodDrawings[2], 333);
  ASSERT_EQ(loan->drawings.size(), 2u);
  EXPECT_EQ(+loan->image.drawingCount, 2);
  EXPECT_EQ(+loan->drawings[0].amount, 222);
  EXPECT_EQ(date_text(loan->drawings[1].date), "1.1.2");
}

TEST_F(LoanFixture, TheTextsGiveFrequencyTypeAndDates) {
  struct Case {
    const char* frequency;
    const char* type;
    int wantFrequency, wantCount, wantType;
    // For an annuity, repayment starts on the first day of the interval that ends with the first
    // repayment on 31.12.4: 1.1.4 for a year, 1.10.4 for a quarter, 1.7.4 for a half-year. The
    // other two types start on the repayment date itself.
    const char* start;
  };
  // Last disbursement in period 2 (year 2), two years of grace: the first
  // repayment on 31.12.4, four years of repayment up to 31.12.7.
  const Case cases[] = {
      {"yearly", "annuity", 0, 4, 1, "1.1.4"},  {"quarterly", "annuity", 2, 16, 1, "1.10.4"},
      {"monthly", "annuity", 1, 8, 1, "1.7.4"}, {"yearly", "profile", 0, 4, 2, "31.12.4"},
      {"yearly", "bullet", 0, 4, 0, "31.12.4"},
  };
  // The count is the repayment years times the repayments in a year: 4 x 1 for yearly and 4 x 4 =
  // 16 for quarterly. The text "monthly" is expected to give two a year, 4 x 2 = 8, with frequency
  // code 1.
  for (const Case& c : cases) {
    PredecessorPairImage image = loan_pair(0, 1, {100, 100});
    set_text(image, 0, predecessor_loan::frequency, c.frequency);
    set_text(image, 0, predecessor_loan::repaymentType, c.type);
    set_years(image, 0, 2, 4);
    image.set_values(11, 0, {20, 2, 0, 0});
    ASSERT_EQ(import(image), 0);
    auto* loan = block_of<LoanData>(item(kindFinancing, {2}));
    ASSERT_NE(loan, nullptr);
    const LoanDataImage& r = loan->image;
    EXPECT_EQ(+r.repaymentFrequency, c.wantFrequency) << c.frequency;
    EXPECT_EQ(+r.repaymentCount, c.wantCount) << c.frequency;
    EXPECT_EQ(+r.repaymentType, c.wantType) << c.type;
    EXPECT_EQ(+r.lengthYears, 4);
    EXPECT_EQ(date_text(r.firstRepayDate), "31.12.4");
    EXPECT_EQ(date_text(r.repayStartDate), c.start) << c.frequency << " " << c.type;
    EXPECT_EQ(date_text(r.lastRepayDate), "31.12.7");
    EXPECT_EQ(+r.capitalisedShare, 0);
    EXPECT_EQ(+r.header.currency, 1);
    EXPECT_EQ(+r.feeColumn, 1);
    EXPECT_EQ(+r.interestDepreciation.method, 1);
    EXPECT_EQ(+r.interestDepreciation.life, 5);
  }
}

TEST_F(LoanFixture, RateStepsWithAGapGetAStepOfRateZero) {
  PredecessorPairImage image = loan_pair(0, 1, {100});
  // Drawn in year 1 without grace, this loan is first repaid in year 1, so the steps of years 4
  // and 6 come later. Only a quarterly loan keeps such steps; with another frequency the gap would
  // not show.
  set_text(image, 0, predecessor_loan::frequency, "quarterly");
  set_years(image, 0, 0, 5);
  // Rate 1 runs from year 1 to 3 and rate 2 from year 6 to 10. Years 4 and 5 have no rate, hence
  // the extra step 0@4, which is also counted in rateChangeCount.
  image.set_rate_step(0, 1, 1, 1, 3);
  image.set_rate_step(0, 2, 2, 6, 10);
  ASSERT_EQ(import(image), 0);
  auto* loan = block_of<LoanData>(item(kindFinancing, {2}));
  ASSERT_NE(loan, nullptr);
  EXPECT_EQ(steps_of(*loan), "1@1 0@4 2@6 ");
  EXPECT_EQ(+loan->image.rateChangeCount, 3);
  EXPECT_EQ(date_text(loan->rateChanges[1].date), "1.1.4");
}

TEST_F(LoanFixture, OnlyAQuarterlyLoanKeepsStepsAfterItsFirstRepayment) {
  struct Case {
    const char* frequency;
    const char* steps;
  };
  // Steps from years 1 and 7; the first repayment falls in year 6.
  const Case cases[] = {{"quarterly", "3@1 4@7 "}, {"yearly", "3@1 "}, {"half-yearly", "3@1 "}};
  for (const Case& c : cases) {
    PredecessorPairImage image = loan_pair(0, 1, {100});
    set_text(image, 0, predecessor_loan::frequency, c.frequency);
    set_years(image, 0, 5, 3);
    // The two ranges adjoin, 1 to 6 and 7 to 10, so no zero step comes between them. The drawing
    // in year 1 plus five years of grace puts the first repayment in year 6, before the second
    // step.
    image.set_rate_step(0, 1, 3, 1, 6);
    image.set_rate_step(0, 2, 4, 7, 10);
    ASSERT_EQ(import(image), 0);
    auto* loan = block_of<LoanData>(item(kindFinancing, {2}));
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(date_text(loan->image.firstRepayDate), "31.12.6");
    EXPECT_EQ(steps_of(*loan), c.steps) << c.frequency;
  }
}

// Loan index 3 goes to item 3 instead of item 2. Its texts ask for a quarterly annuity, codes 2
// and 1 elsewhere, yet type 2 and frequency 0 are expected. Its years do count: drawn in year 2
// plus one of grace gives 31.12.3, and three repayment years end on 31.12.5.
TEST_F(LoanFixture, LoanFourKeepsItsRepaymentTypeButTakesItsYearsAndSteps) {
  PredecessorPairImage image = loan_pair(3, 2, {500});
  set_text(image, 3, predecessor_loan::frequency, "quarterly");
  set_text(image, 3, predecessor_loan::repaymentType, "annuity");
  set_years(image, 3, 1, 3);
  image.set_rate_step(3, 1, 6, 1, 20);
  ASSERT_EQ(import(image), 0);
  auto* loan = block_of<LoanData>(item(kindFinancing, {3}));
  ASSERT_NE(loan, nullptr);
  EXPECT_EQ(+loan->image.repaymentType, 2);
  EXPECT_EQ(+loan->image.secondKind, 1);
  EXPECT_EQ(+loan->image.repaymentFrequency, 0);
  EXPECT_EQ(date_text(loan->image.firstRepayDate), "31.12.3");
  EXPECT_EQ(date_text(loan->image.lastRepayDate), "31.12.5");
  EXPECT_EQ(steps_of(*loan), "6@1 ");
}

TEST_F(LoanFixture, LoansOfBothRowsAndSeveralColumnsGetSubItems) {
  PredecessorPairImage image = loan_pair(1, 1, {100});  // local loan 2
  // The first period must be set for the second loan as well; at 0 its single value would fall in
  // period 0 and be dropped.
  image.set_i16(predecessor_head::loan_record(4) + predecessor_loan::firstPeriod, 1);
  image.set_values(201, 0, {300});  // foreign loan 1
  ASSERT_EQ(import(image), 0);
  InputItem* loans = item(kindFinancing, {2});
  const std::string base = name_of(loans);
  InputItem* local = item(kindFinancing, {2, 21});
  InputItem* foreign = item(kindFinancing, {2, 22});
  ASSERT_NE(local, nullptr);
  ASSERT_NE(foreign, nullptr);
  // With more than one loan, item 2 branches into 21 for local and 22 for foreign. The number
  // ending the name counts within its own group: index 1 is local loan 2, index 4 is foreign loan
  // 1.
  EXPECT_EQ(name_of(local), base + "-" + template_text(220) + "-2");
  EXPECT_EQ(name_of(foreign), base + "-" + template_text(221) + "-1");
  EXPECT_EQ(block_of<LoanData>(local)->periodDrawings[1], 100);
  auto* f = block_of<LoanData>(foreign);
  EXPECT_EQ(f->periodDrawings[1], 300);
  EXPECT_EQ(+f->image.header.currency, 0);
  EXPECT_EQ(+f->image.header.currencyColumn, 0);
}

}  // namespace
