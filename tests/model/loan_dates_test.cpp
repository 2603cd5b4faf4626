// The loan window's date rules without the window: the repayment dates, the
// capitalisation months, the depreciation start and the dated lists, on a
// horizon from 31 Dec 2003: construction 2004, production 2005 to 2009.
#include <gtest/gtest.h>

#include "model/data_blocks/depreciation_terms.h"
#include "model/loans/loan_work.h"
#include "support/slot_fixture.h"

namespace {

constexpr int slot = 0;
// Codes as stored in repaymentFrequency: one payment a year for 0, one every three months for 2.
constexpr int yearly = 0;
constexpr int quarterly = 2;

// Takes day, month, year. The drawings test builds month 13 with it to get a date that must be
// refused.
PackedDate date(int d, int m, int y) { return PackedDate::make(d, m, y); }

// Gives the tests a one-slot horizon and loans that are already settled on it. Tests needing
// another horizon or setting must change the slot before they create the loan.
class LoanDatesTest : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    set_yearly_horizon(slot, 1, 5, 2004);
  }
  // The null pointer stands for no stored loan. The start and capitalisation baselines are copied
  // only after the recompute, so they hold the settled dates. A secondRoot of 1 gives a loan
  // without a schedule.
  LoanWork new_loan(int secondRoot = 0) {
    LoanWork work;
    init_loan_work(work, nullptr, secondRoot, 0, slot);
    recompute_loan_dates(work, slot);
    work.openRepayStart = work.loan.image.repayStartDate;
    work.baselineCapitaliseUntil = work.loan.image.capitaliseUntil;
    return work;
  }
  // A loan with the given terms, its dates not yet recomputed.
  LoanWork loan_with(int type, int frequency, int month, PackedDate first, int count = 1) {
    // The baselines and the repayment start still belong to the default loan here, because only
    // the terms below are replaced. A test has to recompute before it reads dates that follow from
    // them.
    LoanWork work = new_loan();
    auto& r = work.loan.image;
    r.repaymentType = static_cast<std::int16_t>(type);
    r.repaymentFrequency = static_cast<std::int16_t>(frequency);
    r.startMonth = static_cast<std::uint8_t>(month);
    r.firstRepayDate = first;
    r.repaymentCount = static_cast<std::int16_t>(count);
    return work;
  }
  void draw(LoanWork& work, PackedDate when, double amount) {
    // Rows passed to accept_dated_entry count from 1, so n + 1 adds a drawing and a row up to n
    // replaces one. delete_dated_entry counts from 0.
    const int n = static_cast<int>(work.loan.drawings.size());
    accept_dated_entry(work, DatedList::drawings, n + 1, when, amount, slot);
  }
};

TEST_F(LoanDatesTest, ANewLoanOfTheDefaultTypeRepaysAYearAfterConstruction) {
  LoanWork work = new_loan();
  const auto& r = work.loan.image;
  EXPECT_EQ(r.repaymentType, 1);
  EXPECT_EQ(r.firstRepayDate, date(31, 12, 2005));
  EXPECT_EQ(r.lastRepayDate, date(31, 12, 2005));
  EXPECT_EQ(r.repayStartDate, date(31, 12, 2004));
  EXPECT_EQ(r.capitaliseUntil, date(31, 12, 2004));
  // Drawings of this loan are listed for the construction year only, as repayment starts at its
  // end.
  EXPECT_EQ(work.listRows, 1);
  EXPECT_FALSE(loan_data_differs(work, nullptr, slot));
}

TEST_F(LoanDatesTest, ALoanWithoutScheduleListsTheWholeHorizon) {
  LoanWork work = new_loan(1);
  EXPECT_EQ(work.loan.image.repaymentType, 2);
  // One construction year and five production years.
  EXPECT_EQ(work.listRows, 6);
}

// The terms of a loan and the dates expected after one recompute. wantNotice says whether the
// recompute must report that it moved the dates.
struct DateCase {
  const char* name;
  int type, frequency, month;
  PackedDate first;
  int count;
  PackedDate drawing;  // none: no drawing
  PackedDate wantFirst, wantStart, wantLast;
  // The length is the count times the payment interval, not the span from start to last date: 7
  // quarters are 21 months, so 1 year and 9 months for type 1 and type 0 alike.
  int wantYears, wantMonths;
  bool wantNotice;
};

// Type 1 starts one interval before the first repayment, type 0 on the repayment itself. A drawing
// on 15 May 2004 rules out a yearly type 1 repayment at the end of 2004, whose start would be 31
// Dec 2003, so it moves to the end of 2005. For type 0 the first date may be the drawing's own
// day, with the last one at that month's end.
TEST_F(LoanDatesTest, TheRepaymentDatesFollowTheirRules) {
  const DateCase cases[] = {
      {"quarterly, type 1", 1, quarterly, 3, date(31, 3, 2005), 7, {}, date(31, 3, 2005), date(31, 12, 2004),
       date(30, 9, 2006), 1, 9, false},
      {"quarterly, type 0", 0, quarterly, 3, date(31, 3, 2005), 7, {}, date(31, 3, 2005), date(31, 3, 2005),
       date(30, 9, 2006), 1, 9, false},
      {"drawing after the start, type 1", 1, yearly, 12, date(31, 12, 2003), 1, date(15, 5, 2004),
       date(31, 12, 2005), date(31, 12, 2004), date(31, 12, 2005), 1, 0, true},
      {"drawing in a payment month, type 0", 0, quarterly, 3, date(31, 3, 2004), 1, date(15, 6, 2004),
       date(15, 6, 2004), date(15, 6, 2004), date(30, 6, 2004), 0, 3, true},
      {"start after the horizon, type 0", 0, yearly, 12, date(31, 12, 2010), 1, {}, date(31, 12, 2009),
       date(31, 12, 2009), date(31, 12, 2009), 1, 0, true},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoanWork work = loan_with(c.type, c.frequency, c.month, c.first, c.count);
    // The drawing goes in first, since the recompute is what must move the dates past it and
    // report that.
    if (!c.drawing.isNone()) draw(work, c.drawing, 1000.0);
    const LoanDateCorrections corrections = recompute_loan_dates(work, slot);
    const auto& r = work.loan.image;
    EXPECT_EQ(r.firstRepayDate, c.wantFirst);
    EXPECT_EQ(r.repayStartDate, c.wantStart);
    EXPECT_EQ(r.lastRepayDate, c.wantLast);
    EXPECT_EQ(r.lengthYears, c.wantYears);
    EXPECT_EQ(r.lengthMonths, c.wantMonths);
    EXPECT_EQ(corrections.datesMoved, c.wantNotice);
  }
}

// A stored type outside the list (an unchecked field of a file) repays on
// no schedule in the window's date rules as in the loan schedule: the
// dates stay as stored and the drawings list every period, where the
// window took it for a schedule and moved the first repayment.
TEST_F(LoanDatesTest, ATypeOutsideTheListRepaysOnNoSchedule) {
  for (const int type : {typeNoSchedule, 7, -1}) {
    SCOPED_TRACE(type);
    LoanWork work = loan_with(type, yearly, 12, date(31, 12, 2006));
    // This start lies before the drawing below, which would move the dates of a loan with a
    // schedule. Unchanged dates therefore show that none was applied.
    work.loan.image.repayStartDate = date(31, 12, 2003);
    draw(work, date(15, 5, 2004), 1000.0);
    const LoanDateCorrections c = recompute_loan_dates(work, slot);
    EXPECT_EQ(repayment_type(work.loan.image), typeNoSchedule);
    EXPECT_FALSE(c.datesMoved);
    EXPECT_EQ(work.loan.image.firstRepayDate, date(31, 12, 2006));
    EXPECT_EQ(work.loan.image.repayStartDate, date(31, 12, 2003));
    EXPECT_EQ(work.listRows, 6);
  }
}

// The type 1 loan starts repaying on 31 Dec 2004, so a rate of 1 June 2005 is set back to that
// day. As type 0 it starts with the first repayment itself, and the same date is left alone.
TEST_F(LoanDatesTest, ARateAfterTheStartOfATypeOneLoanIsPulledBack) {
  LoanWork work = new_loan();
  accept_dated_entry(work, DatedList::rates, 1, date(1, 6, 2005), 8.0, slot);
  const LoanDateCorrections c = recompute_loan_dates(work, slot);
  EXPECT_TRUE(c.ratesMoved);
  EXPECT_EQ(work.loan.rateChanges[0].date, date(31, 12, 2004));
  work.loan.image.repaymentType = 0;
  accept_dated_entry(work, DatedList::rates, 2, date(1, 6, 2005), 9.0, slot);
  EXPECT_FALSE(recompute_loan_dates(work, slot).ratesMoved);
}

TEST_F(LoanDatesTest, AFirstRepaymentMustEndItsMonth) {
  LoanWork work = loan_with(1, quarterly, 12, date(31, 12, 2005));
  recompute_loan_dates(work, slot);
  // 30 March is not the last day of its month, so the entry is refused and the old date kept. The
  // accepted 31 March also changes the payment month from 12 to 3.
  EXPECT_FALSE(enter_first_repayment(work, date(30, 3, 2005), nullptr, slot));
  EXPECT_EQ(work.loan.image.firstRepayDate, date(31, 12, 2005));
  EXPECT_TRUE(enter_first_repayment(work, date(31, 3, 2005), nullptr, slot));
  EXPECT_EQ(work.loan.image.startMonth, 3);
  EXPECT_FALSE(enter_first_repayment(work, date(31, 12, 2004), nullptr, slot));  // not after construction
  EXPECT_FALSE(enter_first_repayment(work, date(31, 1, 2011), nullptr, slot));   // beyond the year after
}

// With a month of 0, 13 or 200 the payment month is read from the first repayment, here March.
// That repayment would start on 31 Mar 2004, before the May drawing, so it moves a whole year to
// 31 Mar 2006, and the capitalisation list keeps to March as well.
TEST_F(LoanDatesTest, ARepaymentMonthOutsideTheYearCountsAsTheFirstRepaymentsMonth) {
  for (int stored : {0, 13, 200}) {
    SCOPED_TRACE(stored);
    LoanWork work = loan_with(1, yearly, stored, date(31, 3, 2005));
    draw(work, date(15, 5, 2004), 100.0);
    EXPECT_EQ(loan_payment_month(work.loan.image), 3);
    recompute_loan_dates(work, slot);
    EXPECT_EQ(work.loan.image.firstRepayDate, date(31, 3, 2006));
    const CapitalisationChoice choice = fill_capitalisation_dates(work, -1, slot);
    ASSERT_FALSE(choice.months.empty());
    EXPECT_EQ(choice.months[0], date(31, 3, 2004));
  }
}

TEST_F(LoanDatesTest, DrawingsCountInTheirPeriodsRows) {
  LoanWork work = new_loan();
  draw(work, date(15, 3, 2004), 500.0);
  // Row 1 is the first year of the horizon, 2004. Row 0 is kept for a period before it.
  EXPECT_DOUBLE_EQ(work.loan.periodDrawings[1], 500.0);
  EXPECT_DOUBLE_EQ(loan_rows_total(work), 500.0);
  draw(work, date(15, 3, 2004), 300.0);
  EXPECT_DOUBLE_EQ(work.loan.drawings[1].amount, 300.0);  // equal dates keep their order
  // A loan with a schedule takes drawings only within its listed construction year. The loan
  // without one, further down, accepts the same January 2005 date.
  EXPECT_FALSE(dated_entry_date_allowed(work, DatedList::drawings, date(15, 1, 2005), slot));
  EXPECT_FALSE(dated_entry_date_allowed(work, DatedList::drawings, date(15, 11, 2003), slot));
  EXPECT_FALSE(dated_entry_date_allowed(work, DatedList::drawings, date(31, 13, 2004), slot));

  LoanWork open = new_loan(1);
  draw(open, date(15, 3, 2004), 500.0);
  ASSERT_TRUE(dated_entry_date_allowed(open, DatedList::drawings, date(15, 1, 2005), slot));
  // Replacing row 1 with a later date has to take the 500 out of the 2004 row and add it to the
  // 2005 row, or the total would count it twice.
  EXPECT_EQ(accept_dated_entry(open, DatedList::drawings, 1, date(15, 1, 2005), 500.0, slot), 0);
  EXPECT_DOUBLE_EQ(open.loan.periodDrawings[1], 0.0);
  EXPECT_DOUBLE_EQ(open.loan.periodDrawings[2], 500.0);
  delete_dated_entry(open, DatedList::drawings, 0, slot);
  EXPECT_DOUBLE_EQ(loan_rows_total(open), 0.0);
  EXPECT_EQ(open.loan.image.drawingCount, 0);
}

TEST_F(LoanDatesTest, WithAPeriodBeforeTheHorizonEarlyDrawingsCountInRowZero) {
  // Must be set before new_loan, whose calls work out the row offset and the number of listed
  // rows. The extra period makes two rows, and November 2003 becomes an allowed date.
  slots[slot].data.image.stbEnabled = 1;
  LoanWork work = new_loan();
  EXPECT_EQ(work.rowOffset, 1);
  EXPECT_EQ(work.listRows, 2);
  ASSERT_TRUE(dated_entry_date_allowed(work, DatedList::drawings, date(15, 11, 2003), slot));
  draw(work, date(15, 11, 2003), 70.0);
  draw(work, date(15, 3, 2004), 30.0);
  EXPECT_DOUBLE_EQ(work.loan.periodDrawings[0], 70.0);
  EXPECT_DOUBLE_EQ(loan_rows_total(work), 100.0);
}

TEST_F(LoanDatesTest, TheListsHaveTheirRoom) {
  LoanWork work = new_loan(1);
  for (int i = 0; i < maxLoanDrawings; ++i) draw(work, date(1, 6, 2004), 1.0);
  // A full list refuses one more entry with -1 and leaves the count as it was.
  EXPECT_EQ(accept_dated_entry(work, DatedList::drawings, maxLoanDrawings + 1, date(1, 6, 2004), 1.0, slot), -1);
  EXPECT_EQ(work.loan.image.drawingCount, maxLoanDrawings);
}

TEST_F(LoanDatesTest, TheCapitalisedShareIsKeptInHundredths) {
  LoanWork work = new_loan();
  ASSERT_TRUE(enter_capitalised_percent(work, "12.3456", slot));
  // Cut off, not rounded: 12.3456 percent gives 1234, where rounding would give 1235. Entries
  // outside 0 to 100 or unreadable ones leave the stored share alone.
  EXPECT_EQ(work.loan.image.capitalisedShare, 1234);
  EXPECT_FALSE(enter_capitalised_percent(work, "101", slot));
  EXPECT_FALSE(enter_capitalised_percent(work, "-1", slot));
  EXPECT_FALSE(enter_capitalised_percent(work, "x", slot));
  EXPECT_EQ(work.loan.image.capitalisedShare, 1234);
}

TEST_F(LoanDatesTest, TheCapitalisationListHoldsThePaymentMonthsBeforeTheFirstRepayment) {
  LoanWork work = new_loan();
  ASSERT_TRUE(enter_capitalised_percent(work, "50", slot));
  CapitalisationChoice choice = fill_capitalisation_dates(work, -1, slot);
  ASSERT_EQ(choice.months.size(), 1u);
  EXPECT_EQ(choice.months[0], date(31, 12, 2004));
  EXPECT_TRUE(choice.usable);

  LoanWork quarterlyLoan = loan_with(0, quarterly, 3, date(31, 3, 2006));
  quarterlyLoan.loan.image.capitalisedShare = 5000;
  recompute_loan_dates(quarterlyLoan, slot);
  choice = fill_capitalisation_dates(quarterlyLoan, -1, slot);
  // The quarter ends from March 2004 to December 2005 make eight. The first repayment in March
  // 2006 is not among them.
  ASSERT_EQ(choice.months.size(), 8u);
  EXPECT_EQ(choice.months.front(), date(31, 3, 2004));
  EXPECT_EQ(choice.months.back(), date(31, 12, 2005));

  // A date other than the default, so that its return to 31 Dec 2004 shows once the share is 0 and
  // nothing is left to capitalise.
  quarterlyLoan.loan.image.capitaliseUntil = date(30, 6, 2005);
  ASSERT_TRUE(enter_capitalised_percent(quarterlyLoan, "0", slot));
  choice = fill_capitalisation_dates(quarterlyLoan, -1, slot);
  EXPECT_FALSE(choice.usable);
  EXPECT_EQ(quarterlyLoan.loan.image.capitaliseUntil, date(31, 12, 2004));
}

// Method 0 takes 100 / life as the rate, 100 / 8 = 12.5, and method 2 twice that, 200 / 8 = 25.
// Under method 2 a rate of 30 leaves the life of 10 years alone, while a rate of 8 lengthens it to
// 200 / 8 = 25. A zero on either side gives zero on the other instead of a division by zero.
TEST_F(LoanDatesTest, RateAndLifeOfTheDepreciationFollowEachOther) {
  DepreciationParams d{};
  d.method = 0;
  enter_depreciation_life(d, 8.0);
  EXPECT_DOUBLE_EQ(d.rate, 12.5);
  choose_depreciation_method(d, 2);
  EXPECT_DOUBLE_EQ(d.rate, 25.0);

  DepreciationParams e{};
  e.method = 2;
  e.life = 10.0;
  enter_depreciation_rate(e, 30.0);
  EXPECT_DOUBLE_EQ(e.life, 10.0);
  enter_depreciation_rate(e, 8.0);
  EXPECT_DOUBLE_EQ(e.life, 25.0);
  enter_depreciation_rate(e, 0.0);
  EXPECT_DOUBLE_EQ(e.life, 0.0);
  enter_depreciation_life(e, 5.0);
  enter_depreciation_life(e, 0.0);
  EXPECT_DOUBLE_EQ(e.rate, 0.0);
}

TEST_F(LoanDatesTest, TheDepreciationStartsAfterTheCapitalisation) {
  // Replaces the fixture's horizon, so the loan has to be initialised after this call.
  set_yearly_horizon(slot, 0, 6, 2004);  // production from 1 Jan 2004
  LoanWork work;
  init_loan_work(work, nullptr, 0, 0, slot);
  auto& r = work.loan.image;
  // 100 percent in hundredths. With interest capitalised until 31 March, its depreciation can
  // start on 1 April at the earliest, and the next choice is the start of the following year.
  r.capitalisedShare = 10000;
  r.capitaliseUntil = date(31, 3, 2004);
  r.interestDepreciation.start = date(1, 2, 2004);
  DepreciationStarts starts = snap_depreciation_start(work.loan, DepreciationKind::interest, true, slot);
  ASSERT_FALSE(starts.candidates.empty());
  EXPECT_EQ(starts.candidates[0], date(1, 4, 2004));
  EXPECT_EQ(starts.candidates[1], date(1, 1, 2005));
  EXPECT_EQ(r.interestDepreciation.start, date(1, 4, 2004));
  // The fees are not held back by the capitalisation and may start with production on 1 January.
  starts = snap_depreciation_start(work.loan, DepreciationKind::fees, false, slot);
  EXPECT_EQ(starts.candidates[0], date(1, 1, 2004));
}

TEST_F(LoanDatesTest, OnlyADataChangeCountsAndTheDefaultsFreeTheBlock) {
  LoanWork work = new_loan();
  std::unique_ptr<ItemData> committed;
  draw(work, date(15, 3, 2004), 1000.0);
  ASSERT_TRUE(loan_data_differs(work, nullptr, slot));
  // Returns 0 when a block is stored and 1 when the data are back at the defaults, in which case
  // the block is freed and the pointer left empty.
  EXPECT_EQ(store_loan_work(work, committed, slot), 0);
  ASSERT_TRUE(committed);
  // Borrowed from committed, so it must not be used after the second store below has freed the
  // block.
  const auto* stored = static_cast<const LoanData*>(committed.get());
  EXPECT_FALSE(loan_data_differs(work, stored, slot));

  LoanWork again;
  init_loan_work(again, stored, 0, 0, slot);
  // The period rows are filled by init_loan_work alone, with no recompute after it.
  EXPECT_DOUBLE_EQ(again.loan.periodDrawings[1], 1000.0);
  delete_dated_entry(again, DatedList::drawings, 0, slot);
  EXPECT_TRUE(loan_data_differs(again, stored, slot));
  EXPECT_EQ(store_loan_work(again, committed, slot), 1);
  EXPECT_FALSE(committed);
}

// A stored loan whose list is edited keeps the edit once stored again and
// reopened.
TEST_F(LoanDatesTest, AnEditedListOfAStoredLoanIsKept) {
  LoanWork work = new_loan();
  std::unique_ptr<ItemData> committed;
  draw(work, date(15, 3, 2004), 1000.0);
  ASSERT_EQ(store_loan_work(work, committed, slot), 0);
  LoanWork edited;
  init_loan_work(edited, static_cast<const LoanData*>(committed.get()), 0, 0, slot);
  draw(edited, date(15, 6, 2004), 200.0);
  ASSERT_EQ(accept_dated_entry(edited, DatedList::drawings, 1, date(15, 3, 2004), 700.0, slot), 0);
  // A second owner, so the block that edited was opened from stays alive while the new one is
  // written.
  std::unique_ptr<ItemData> restored;
  ASSERT_EQ(store_loan_work(edited, restored, slot), 0);
  const auto* stored = static_cast<const LoanData*>(restored.get());
  EXPECT_EQ(stored->image.drawingCount, 2);
  LoanWork reopened;
  init_loan_work(reopened, stored, 0, 0, slot);
  ASSERT_EQ(reopened.loan.drawings.size(), 2u);
  EXPECT_DOUBLE_EQ(reopened.loan.drawings[0].amount, 700.0);
  // The replaced 700 and the added 200 both fall in 2004. A total of 1200 would mean that the old
  // 1000 was still counted.
  EXPECT_DOUBLE_EQ(reopened.loan.periodDrawings[1], 900.0);
}

}  // namespace
