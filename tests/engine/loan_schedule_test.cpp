// The loan schedule in the loan's own currency (quantities 0 to 8), checked
// against hand computations of small loans.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/items/loan_calendar.h"
#include "engine/items/loan_schedule.h"
#include "model/dates/date_arithmetic.h"
#include "model/tree/root_types.h"

namespace {

PackedDate d(int day, int month, int year) { return PackedDate::make(day, month, year); }

// A horizon of `count` periods of `months` months each from the first of
// firstMonth/firstYear; entry 0 is the day before, entry count + 1 a 12-month
// period after the horizon.
std::vector<PeriodEntry> make_periods(int firstMonth, int firstYear, int months, int count) {
  // Each period is derived from the end of the one before it, so the entries join without a gap.
  // The count + 2 entries give the schedule a row before and a row after the horizon.
  std::vector<PeriodEntry> periods(static_cast<std::size_t>(count) + 2);
  const PackedDate first = d(1, firstMonth, firstYear);
  const PackedDate before = month_end_after(first, -1);
  periods[0].start = before;
  periods[0].end = before;
  periods[0].months = 0;
  for (int i = 1; i <= count + 1; ++i) {
    const int length = i <= count ? months : 12;
    PeriodEntry& p = periods[static_cast<std::size_t>(i)];
    const PackedDate prevEnd = periods[static_cast<std::size_t>(i) - 1].end;
    // Example: after 31 December 2000 a quarter ends on 31 March 2001. One month on from the same
    // day is 31 January 2001, and the first of that month is the period's start.
    const PackedDate end = month_end_after(prevEnd, length);
    const PackedDate startMonth = month_end_after(prevEnd, 1);
    p.start = d(1, startMonth.month, startMonth.year);
    p.end = end;
    p.months = static_cast<std::uint8_t>(length);
  }
  return periods;
}

// A loan with every term of the schedule set to "nothing": no fees, no
// capitalisation, local currency, yearly payments, no schedule.
LoanData make_loan() {
  // Returned by value, as in the helpers below, so that calls can be nested and no case changes
  // the loan of another. Without drawings or rates it is not yet a loan that produces figures.
  LoanData loan;
  loan.image.header.currency = 0;
  loan.image.header.currencyColumn = 0;
  loan.image.feeColumn = 0;
  loan.image.capitalisedShare = 0;
  loan.image.capitaliseUntil = PackedDate{};
  loan.image.repaymentFrequency = 0;
  // Type 2 with a count of 1 pays back what is owed in one sum on the first repayment date.
  loan.image.repaymentType = 2;
  loan.image.repaymentCount = 1;
  loan.image.firstRepayDate = d(31, 12, 2001);
  loan.image.agencyPercent = 0.0;
  loan.image.commissionPercent = 0.0;
  loan.image.otherFeePercent = 0.0;
  loan.image.guaranteePercent = 0.0;
  return loan;
}

// One expected figure. Row 0 lies before the horizon and row n + 1 after it.
struct Cell {
  int row;
  int quantity;
  double value;  // in the loan's column and in the total
};

// A loan, its horizon and the cells worth checking. Cells that are not listed are not compared, so
// a case that relies on a zero has to list it.
struct ScheduleCase {
  std::string name;
  std::string source;  // how the expectations were obtained
  std::vector<PeriodEntry> periods;
  LoanData loan;
  std::vector<Cell> expected;
};

LoanData with_rate(LoanData loan, double rate, PackedDate from) {
  // Changes are appended in the order of the calls, so nested calls put the innermost, earliest
  // rate first.
  loan.rateChanges.push_back({rate, from});
  return loan;
}

LoanData with_drawing(LoanData loan, double amount, PackedDate date) {
  // A negative amount is an extra repayment on that date, as the last case uses it.
  loan.drawings.push_back({amount, date});
  return loan;
}

// Type 0 is equal instalments, 1 an annuity and 2 a single repayment; frequency 0 is yearly, 1
// half-yearly and 2 quarterly.
LoanData repaid(LoanData loan, int type, int count, PackedDate first, int frequency = 0) {
  loan.image.repaymentType = static_cast<std::int16_t>(type);
  loan.image.repaymentCount = static_cast<std::int16_t>(count);
  loan.image.firstRepayDate = first;
  loan.image.repaymentFrequency = static_cast<std::int16_t>(frequency);
  return loan;
}

// 1000 drawn on 1 January 2001 at 10 % from that day: the part period to
// 31 December is 11 months and 30 days, one full year.
LoanData thousand_at_ten() { return with_rate(with_drawing(make_loan(), 1000.0, d(1, 1, 2001)), 10.0, d(1, 1, 2001)); }

// The expected values are written as formulas where a rounded number would miss the tolerance of
// 1e-9 used by the test.
std::vector<ScheduleCase> schedule_cases() {
  std::vector<ScheduleCase> cases;
  const std::vector<PeriodEntry> years4 = make_periods(1, 2001, 12, 4);
  const std::vector<PeriodEntry> years2 = make_periods(1, 2001, 12, 2);
  const std::vector<PeriodEntry> quarters4 = make_periods(1, 2001, 3, 4);
  const std::vector<PeriodEntry> quarters8 = make_periods(1, 2001, 3, 8);
  // 1.21 is 1.1 squared for the two instalments, and 0.21 is 1.21 - 1.
  const double annuity = 1000.0 * 1.21 * 0.1 / 0.21;  // 576.190476...

  // 2001 bears interest but no repayment. In 2002 the annuity of 576.19 covers 100 of interest and
  // 476.19 of principal, leaving 523.81; in 2003 the interest is 52.38 and the other 523.81 clears
  // the loan. The zero in row 5 shows that nothing is left over for the time after the horizon.
  cases.push_back({"annuity",
                   "hand computation: 1000 at 10 %, two yearly instalments, A = 1000 x 1.21 x 0.1 / 0.21",
                   years4,
                   repaid(thousand_at_ten(), 1, 2, d(31, 12, 2002)),
                   {{1, loanDrawings, 1000.0},
                    {1, loanInterestCharged, 100.0},
                    {1, loanBalance, 1000.0},
                    {2, loanInterestCharged, 100.0},
                    {2, loanPrincipalRepaid, annuity - 100.0},
                    {2, loanBalance, 1000.0 - (annuity - 100.0)},
                    {3, loanInterestCharged, (1000.0 - (annuity - 100.0)) * 0.1},
                    {3, loanPrincipalRepaid, annuity - (1000.0 - (annuity - 100.0)) * 0.1},
                    {3, loanBalance, 0.0},
                    {5, loanPrincipalRepaid, 0.0}}});

  // The first instalment falls on the last day of 2001, so that year still bears interest on the
  // full 1000. The next years bear it on 666.67 and 333.33. The last instalment is written as the
  // remainder, which is what brings the balance to zero despite the rounding of 1000 / 3.
  cases.push_back({"equal instalments",
                   "hand computation: 1000 at 10 %, three yearly instalments of 1000 / 3",
                   years4,
                   repaid(thousand_at_ten(), 0, 3, d(31, 12, 2001)),
                   {{1, loanPrincipalRepaid, 1000.0 / 3.0},
                    {1, loanInterestCharged, 100.0},
                    {2, loanPrincipalRepaid, 1000.0 / 3.0},
                    {2, loanInterestCharged, 2000.0 / 3.0 * 0.1},
                    {3, loanPrincipalRepaid, 1000.0 - 2.0 * (1000.0 / 3.0)},
                    {3, loanInterestCharged, 1000.0 / 3.0 * 0.1},
                    {3, loanBalance, 0.0},
                    {4, loanPrincipalRepaid, 0.0}}});

  // Two instalments fit into the horizon, leaving 500. Row 3 takes this sum at once instead of the
  // next 250, since no later row exists for the fourth instalment; its interest is 10 % of 500.
  cases.push_back({"equal instalments beyond the horizon",
                   "hand computation: 4 instalments of 250, horizon of two years; the third, after the horizon, "
                   "takes the 500 left with its interest of 50",
                   years2,
                   repaid(thousand_at_ten(), 0, 4, d(31, 12, 2001)),
                   {{1, loanPrincipalRepaid, 250.0},
                    {1, loanInterestCharged, 100.0},
                    {2, loanPrincipalRepaid, 250.0},
                    {2, loanInterestCharged, 75.0},
                    {3, loanPrincipalRepaid, 500.0},
                    {3, loanInterestCharged, 50.0},
                    {3, loanBalance, 0.0}}});

  // Two whole months lead from 15 January to 15 March, and 16 days remain to 31 March: 100 x 0.12
  // x 0.2111 = 2.533. The rate dates from 1 January, before the drawing, and applies from the day
  // of the drawing. The repayment of March 2002 lies after the four quarters and so lands in row
  // 5.
  cases.push_back({"part period of a drawing",
                   "hand computation: 100 at 12 % from 15 January to 31 March is 2/12 + 16/360 of a year, "
                   "then full quarters",
                   quarters4,
                   repaid(with_rate(with_drawing(make_loan(), 100.0, d(15, 1, 2001)), 12.0, d(1, 1, 2001)), 2, 1,
                          d(31, 3, 2002), 2),
                   {{1, loanInterestCharged, 100.0 * 0.12 * (2.0 / 12.0 + 16.0 / 360.0)},
                    {2, loanInterestCharged, 3.0},
                    {4, loanInterestCharged, 3.0},
                    {4, loanBalance, 100.0},
                    {5, loanPrincipalRepaid, 100.0},
                    {5, loanBalance, 0.0}}});

  // 2002 has a February of 28 days and 2004 one of 29, so the change on 1 March follows a
  // different month end in each. Both must give the same interest.
  for (int year : {2002, 2004}) {
    // The horizon starts a year before the change, which puts the first quarter of the changed
    // year in row 5. Row 4 shows the old rate alone, 3 a quarter, and row 6 the new one alone, 6 a
    // quarter.
    std::vector<PeriodEntry> quarters = make_periods(1, year - 1, 3, 8);
    cases.push_back(
        {"rate change on 1 March " + std::to_string(year),
         "hand computation: 100 at 12 % for 2 months and 24 % for 1 month = 2 + 2",
         quarters,
         repaid(with_rate(with_rate(with_drawing(make_loan(), 100.0, d(15, 1, year - 1)), 12.0, d(1, 1, year - 1)),
                          24.0, d(1, 3, year)),
                2, 1, d(31, 3, year + 1), 2),
         {{4, loanInterestCharged, 3.0}, {5, loanInterestCharged, 4.0}, {6, loanInterestCharged, 6.0}}});
  }

  {
    // The second 100 is agreed but not drawn until 15 July, and this undrawn part is what the
    // commission is charged on. No rate is given, so interest does not enter the case.
    LoanData loan = with_drawing(with_drawing(make_loan(), 100.0, d(15, 1, 2001)), 100.0, d(15, 7, 2001));
    loan.image.commissionPercent = 1.0;
    // The amounts are 0.2111, 0.25 and 0.0417. Counting starts with the first drawing on 15
    // January, and the third quarter has just the 15 days from 30 June to 15 July; once everything
    // is drawn the commission stops.
    cases.push_back({"commitment commission",
                     "hand computation: 1 % a year on the 100 not drawn, 76, 90 and 15 days (30/360)",
                     quarters4,
                     repaid(loan, 2, 1, d(31, 3, 2002), 2),
                     {{1, loanCommitmentCommission, 100.0 * 0.01 * 76.0 / 360.0},
                      {2, loanCommitmentCommission, 100.0 * 0.01 * 90.0 / 360.0},
                      {3, loanCommitmentCommission, 100.0 * 0.01 * 15.0 / 360.0},
                      {4, loanCommitmentCommission, 0.0}}});
  }

  {
    // The first drawing lies in November 2000, before the first period, so the commitment already
    // runs when the horizon opens.
    LoanData loan = with_drawing(with_drawing(make_loan(), 100.0, d(15, 11, 2000)), 100.0, d(15, 1, 2001));
    loan.image.commissionPercent = 1.0;
    // Row 0 must stay zero although 100 was undrawn at that time. Row 1 gets 100 x 0.01 x 14 / 360
    // = 0.0389, the full quarter's 90 days less the 76 that follow the second drawing.
    cases.push_back({"commitment commission with a drawing before the horizon",
                     "hand computation: nothing before the horizon; 1 % a year on the 100 not drawn from "
                     "31 December to 15 January, 90 - 76 = 14 days (30/360), then nothing",
                     quarters4,
                     repaid(loan, 2, 1, d(31, 3, 2002), 2),
                     {{0, loanCommitmentCommission, 0.0},
                      {1, loanCommitmentCommission, 100.0 * 0.01 * 14.0 / 360.0},
                      {2, loanCommitmentCommission, 0.0}}});
  }

  // With the first repayment on 31 December 2003 no instalment falls in the two years. The count
  // of 3 then has no effect: row 3 takes the whole 1000, not a third of it.
  cases.push_back({"equal instalments, first repayment after the horizon",
                   "hand computation: interest of 100 in both years; all 1000 repaid after the horizon",
                   years2,
                   repaid(thousand_at_ten(), 0, 3, d(31, 12, 2003)),
                   {{1, loanInterestCharged, 100.0},
                    {2, loanInterestCharged, 100.0},
                    {2, loanPrincipalRepaid, 0.0},
                    {2, loanBalance, 1000.0},
                    {3, loanPrincipalRepaid, 1000.0},
                    {3, loanBalance, 0.0}}});

  // The annuity counterpart of the case before. Row 3 also bears one year's interest on the 1000,
  // so what is paid there is 1100 and not the amount of a three-part annuity.
  cases.push_back({"annuity, first repayment after the horizon",
                   "hand computation: the first instalment falls after the horizon and takes the 1000",
                   years2,
                   repaid(thousand_at_ten(), 1, 3, d(31, 12, 2003)),
                   {{2, loanInterestCharged, 100.0},
                    {2, loanPrincipalRepaid, 0.0},
                    {3, loanPrincipalRepaid, 1000.0},
                    {3, loanInterestCharged, 100.0}}});

  // The loan has no rate entry at all, which counts as 0 %. The annuity formula would divide zero
  // by zero here, so the instalment has to come from 1000 / 2.
  cases.push_back({"annuity at 0 %",
                   "hand computation: two instalments of 500 from the first repayment date",
                   years4,
                   repaid(with_drawing(make_loan(), 1000.0, d(1, 1, 2001)), 1, 2, d(31, 12, 2002)),
                   {{1, loanPrincipalRepaid, 0.0},
                    {2, loanPrincipalRepaid, 500.0},
                    {3, loanPrincipalRepaid, 500.0},
                    {3, loanBalance, 0.0}}});

  {
    // Drawn on 15 November 2000 with the whole interest capitalised through 2001. Row 0 has to
    // show the drawing and the balance without the interest of the six weeks before the horizon.
    LoanData loan = with_rate(with_drawing(make_loan(), 100.0, d(15, 11, 2000)), 12.0, d(1, 1, 2000));
    loan.image.capitalisedShare = 10000;
    loan.image.capitaliseUntil = d(31, 12, 2001);
    // Capitalised interest bears interest itself: the first quarter adds 3 to 100, and the second
    // adds 3 % of 103 = 3.09, giving 106.09. Had the interest of 2000 been capitalised, each of
    // these figures would be higher.
    cases.push_back({"interest before the horizon",
                     "hand computation: the interest of 31 December 2000 is booked nowhere and not capitalised; "
                     "then 3 % a quarter on 100, capitalised",
                     quarters4,
                     repaid(loan, 2, 1, d(31, 3, 2002), 2),
                     {{0, loanDrawings, 100.0},
                      {0, loanBalance, 100.0},
                      {0, loanCapitalisedInterest, 0.0},
                      {0, loanInterestCharged, 0.0},
                      {1, loanCapitalisedInterest, 3.0},
                      {1, loanBalance, 103.0},
                      {2, loanCapitalisedInterest, 3.09},
                      {2, loanBalance, 106.09}}});
  }

  // The count is a divisor for the instalment, so 0 cannot be used as it stands.
  cases.push_back({"equal instalments, count 0",
                   "a count below 1 is taken as 1: everything in the first instalment",
                   years4,
                   repaid(thousand_at_ten(), 0, 0, d(31, 12, 2001)),
                   {{1, loanPrincipalRepaid, 1000.0}, {1, loanBalance, 0.0}, {2, loanPrincipalRepaid, 0.0}}});

  // One instalment on 31 December 2002 pays 1100, of which 100 is the interest of 2002. The
  // interest of 2001 was charged in its own year and is not part of the balance.
  cases.push_back({"annuity, negative count",
                   "a count below 1 is taken as 1: A = 1000 x 1.1, interest 100",
                   years4,
                   repaid(thousand_at_ten(), 1, -3, d(31, 12, 2002)),
                   {{2, loanPrincipalRepaid, 1000.0}, {2, loanInterestCharged, 100.0}, {2, loanBalance, 0.0}}});

  {
    // Capitalisation and the first instalment fall on the same day, 31 December 2001. The 100 must
    // join the balance before the instalment is worked out, which makes it 1100 / 2 = 550 and not
    // 500.
    LoanData loan = repaid(thousand_at_ten(), 0, 2, d(31, 12, 2001));
    loan.image.capitalisedShare = 10000;
    loan.image.capitaliseUntil = d(31, 12, 2001);
    loan.image.agencyPercent = 1.0;
    loan.image.otherFeePercent = 2.0;
    loan.image.guaranteePercent = 1.0;
    // The fees differ in their base. Agency and other fee apply to the drawing plus the
    // capitalised interest, 11 and 22 on 1100, and are due in 2001. The guarantee fee applies to
    // the balance during the year, 10 on the 1000 of 2001 and 5.5 on the 550 of 2002.
    cases.push_back({"capitalised interest and fees",
                     "hand computation: 100 capitalised, two instalments of 1100 / 2; agency 1 % of 1000 + 100; "
                     "other fee 2 % of 1100; guarantee 1 % of 1000 for the year drawn, then of 550",
                     years4,
                     loan,
                     {{1, loanCapitalisedInterest, 100.0},
                      {1, loanInterestCharged, 0.0},
                      {1, loanPrincipalRepaid, 550.0},
                      {1, loanBalance, 550.0},
                      {1, loanAgencyFee, 11.0},
                      {1, loanOtherFee, 22.0},
                      {1, loanGuaranteeFee, 10.0},
                      {2, loanInterestCharged, 55.0},
                      {2, loanPrincipalRepaid, 550.0},
                      {2, loanGuaranteeFee, 5.5},
                      {2, loanBalance, 0.0}}});
  }

  {
    // The negative entry is booked as principal repaid and not as a negative drawing.
    LoanData loan = with_drawing(thousand_at_ten(), -400.0, d(1, 7, 2001));
    // From 1 July to 31 December are 5 months and 30 days, half a year, so the 400 save 20 of
    // interest and 2001 bears 80. 2002 bears 10 % of 600. The repayment of December 2005 lies one
    // year after the horizon and lands in row 5.
    cases.push_back({"extra repayment in the list",
                     "hand computation: 400 repaid on 1 July lowers the balance; interest 100 - 400 x 10 % x 6/12",
                     years4,
                     repaid(loan, 2, 1, d(31, 12, 2005)),
                     {{1, loanPrincipalRepaid, 400.0},
                      {1, loanBalance, 600.0},
                      {1, loanInterestCharged, 100.0 - 400.0 * 0.1 * (5.0 / 12.0 + 30.0 / 360.0)},
                      {2, loanInterestCharged, 60.0},
                      {5, loanPrincipalRepaid, 600.0}}});
  }
  return cases;
}

TEST(LoanSchedule, WorkedCases) {
  for (const ScheduleCase& c : schedule_cases()) {
    SCOPED_TRACE(c.name + " (" + c.source + ")");
    // The period vector has two entries more than the horizon has periods, see make_periods; the
    // schedule is given the number of periods alone.
    const int n = static_cast<int>(c.periods.size()) - 2;
    // Each case gets a fresh array, so no figure carries over from the one before.
    LoanArray array(n);
    compute_loan_schedule(c.loan, c.periods.data(), n, array);
    const int column = loan_principal_column(c.loan);
    for (const Cell& cell : c.expected) {
      SCOPED_TRACE("row " + std::to_string(cell.row) + ", quantity " + std::to_string(cell.quantity));
      // The schedule works in the loan's own currency, so its column and the total hold the same
      // amount and the other column stays empty. Fees pass this check too because the cases keep
      // principal and fees in one column; differing columns have their own test below.
      EXPECT_NEAR(array.at(cell.row, cell.quantity, column), cell.value, 1e-9);
      EXPECT_NEAR(array.at(cell.row, cell.quantity, columnTotal), cell.value, 1e-9);
      EXPECT_EQ(array.at(cell.row, cell.quantity, 1 - column), 0.0);
    }
  }
}

// With a negative rate both q x i and q - 1 are negative, so the annuity is still positive. Each
// repayment of principal is then larger than the annuity: 246.88 + 5 = 251.88 in 2002, and on the
// remaining 748.12 the interest is -3.74, which gives 250.62 in 2003.
TEST(LoanSchedule, AnnuityAtANegativeRate) {
  // 1000 drawn on 1 January 2001 at -0.5 %, four yearly instalments from
  // 31 December 2002: the annuity A = 1000 q i / (q - 1) with i = -0.005 and
  // q = 0.995^4 is 246.88; the lender pays the interest (-5, -3.74, ...), so
  // the principal repaid is 251.88, 250.62, 249.37, 248.12 and the loan is
  // cleared.
  const std::vector<PeriodEntry> periods = make_periods(1, 2001, 12, 5);
  LoanData loan =
      repaid(with_rate(with_drawing(make_loan(), 1000.0, d(1, 1, 2001)), -0.5, d(1, 1, 2001)), 1, 4, d(31, 12, 2002));
  LoanArray array(5);
  compute_loan_schedule(loan, periods.data(), 5, array);
  EXPECT_NEAR(array.at(1, loanInterestCharged, columnTotal), -5.0, 1e-9);
  // These figures are rounded to two decimals, hence the tolerance of 0.005 below. The final
  // balance is checked to 1e-9, as the loan must be cleared exactly and not just to the cent.
  const double repaidPrincipal[] = {251.88, 250.62, 249.37, 248.12};
  const double interest[] = {-5.0, -3.74, -2.49, -1.24};
  for (int r = 2; r <= 5; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_NEAR(array.at(r, loanPrincipalRepaid, columnTotal), repaidPrincipal[r - 2], 0.005);
    EXPECT_NEAR(array.at(r, loanInterestCharged, columnTotal), interest[r - 2], 0.005);
  }
  EXPECT_NEAR(array.at(5, loanBalance, columnTotal), 0.0, 1e-9);
  EXPECT_NEAR(array.at(6, loanPrincipalRepaid, columnTotal), 0.0, 1e-9);
}

TEST(LoanSchedule, TheLongestScheduleStaysWithinTheDates) {
  // A count of 32767 on a yearly schedule would run far past the last year
  // a date holds. Every cell stays a number, nothing lands in row 0, and
  // what is owed at the horizon's end is repaid after it.
  const std::vector<PeriodEntry> periods = make_periods(1, 2001, 12, 4);
  for (int type : {0, 1}) {
    SCOPED_TRACE("repayment type " + std::to_string(type));
    // The last of 32767 yearly payments from 2002 would fall in the year 34768, while the test
    // takes 32767 as the last year a date can hold.
    LoanData loan = repaid(thousand_at_ten(), type, 32767, d(31, 12, 2002));
    LoanArray array(4);
    compute_loan_schedule(loan, periods.data(), 4, array);
    // An assertion that stops the test, because the sums below mean nothing once a cell is not a
    // finite number.
    for (double cell : array.cells()) ASSERT_TRUE(std::isfinite(cell));
    EXPECT_EQ(array.at(0, loanPrincipalRepaid, columnTotal), 0.0);
    EXPECT_EQ(array.at(0, loanInterestCharged, columnTotal), 0.0);
    double repaidTotal = 0.0;
    // Rows 0 to 5 together must give back exactly the 1000 drawn: the few instalments inside the
    // horizon plus the rest in row 5.
    for (int r = 0; r <= 5; ++r) repaidTotal += array.at(r, loanPrincipalRepaid, columnTotal);
    EXPECT_NEAR(repaidTotal, 1000.0, 1e-6);
    // Holds for both repayment types, since the first instalment falls on the last day of 2002 and
    // the year bears interest on the full 1000.
    EXPECT_NEAR(array.at(2, loanInterestCharged, columnTotal), 100.0, 1e-6);
  }
  // The bound itself: a first repayment in the last year a date holds.
  LoanData last = repaid(thousand_at_ten(), 0, 5, d(31, 12, 32767));
  LoanArray array(4);
  compute_loan_schedule(last, periods.data(), 4, array);
  for (double cell : array.cells()) ASSERT_TRUE(std::isfinite(cell));
  // With no payment inside the horizon, the whole 1000 is repaid in the row after it, without
  // stepping to a date beyond that last year.
  EXPECT_NEAR(array.at(5, loanPrincipalRepaid, columnTotal), 1000.0, 1e-9);
}

TEST(LoanSchedule, FeesGoToTheFeeColumn) {
  // Local principal, foreign fees: the agency fee of 1 % lands in column 1.
  LoanData loan = repaid(thousand_at_ten(), 0, 1, d(31, 12, 2001));
  loan.image.agencyPercent = 1.0;
  // The value 3 must not be used as a column index as it stands; the fee has to land in the
  // foreign column.
  loan.image.feeColumn = 3;  // any non-zero value means foreign
  const std::vector<PeriodEntry> periods = make_periods(1, 2001, 12, 2);
  LoanArray array(2);
  compute_loan_schedule(loan, periods.data(), 2, array);
  // 1 % of the 1000 drawn, nothing being capitalised. The checks that follow make sure that the
  // fee column moves neither drawings nor interest out of the local column.
  EXPECT_NEAR(array.at(1, loanAgencyFee, columnForeign), 10.0, 1e-9);
  EXPECT_EQ(array.at(1, loanAgencyFee, columnLocal), 0.0);
  EXPECT_NEAR(array.at(1, loanDrawings, columnLocal), 1000.0, 1e-9);
  EXPECT_EQ(array.at(1, loanDrawings, columnForeign), 0.0);
  EXPECT_NEAR(array.at(1, loanInterestCharged, columnLocal), 100.0, 1e-9);
}

TEST(LoanSchedule, WithoutDrawingsNothingIsBooked) {
  const std::vector<PeriodEntry> periods = make_periods(1, 2001, 12, 2);
  // make_loan has neither drawings nor rates, yet it does have a repayment date, so this also
  // shows that a payment on an empty balance books nothing.
  LoanArray array(2);
  compute_loan_schedule(make_loan(), periods.data(), 2, array);
  EXPECT_TRUE(array.isAllZero());
}

// An annuity at 0 % whose rate begins two months after the drawing. Both the repayment type and
// the date of the rate must read the same after the computation, so that a second run of the same
// loan starts from the same terms.
TEST(LoanSchedule, TheLoanBlockIsNotChanged) {
  LoanData loan =
      repaid(with_rate(with_drawing(make_loan(), 1000.0, d(1, 1, 2001)), 0.0, d(1, 3, 2001)), 1, 2, d(31, 12, 2002));
  const std::vector<PeriodEntry> periods = make_periods(1, 2001, 12, 4);
  LoanArray array(4);
  compute_loan_schedule(loan, periods.data(), 4, array);
  EXPECT_EQ(loan.image.repaymentType, 1);
  EXPECT_TRUE(loan.rateChanges[0].date == d(1, 3, 2001));
}

// A start date, a signed number of days and the date expected.
struct DayCase {
  PackedDate date;
  int days;
  PackedDate expected;
};

// The steps of one day cross the end of February in an ordinary and in a leap year and the turn of
// the year, in both directions.
TEST(LoanCalendar, AddDaysToDate) {
  const DayCase cases[] = {
      {d(1, 3, 2001), -1, d(28, 2, 2001)}, {d(1, 3, 2004), -1, d(29, 2, 2004)}, {d(1, 1, 2001), -1, d(31, 12, 2000)},
      {d(28, 2, 2001), 1, d(1, 3, 2001)},  {d(28, 2, 2004), 1, d(29, 2, 2004)}, {d(31, 12, 2001), 1, d(1, 1, 2002)},
  };
  for (const DayCase& c : cases) {
    // add_days_to_date changes its argument, so it works on a copy and the message can still name
    // the start date.
    PackedDate date = c.date;
    add_days_to_date(date, c.days);
    EXPECT_TRUE(date == c.expected) << c.date.day << "." << int(c.date.month) << "." << c.date.year;
  }
}

// The calendar takes its months from the first repayment date and its frequency, and pays on the
// last day of each. The pattern also extends back before that first repayment: May 2003 gives
// payments in February 2001.
TEST(LoanCalendar, PaymentDates) {
  // Quarterly from a first repayment in May: the months 2, 5, 8, 11.
  const PaymentCalendar quarterly(2, d(31, 5, 2003));
  EXPECT_TRUE(quarterly.nextOnOrAfter(d(15, 1, 2001)) == d(28, 2, 2001));
  EXPECT_TRUE(quarterly.nextOnOrAfter(d(15, 2, 2004)) == d(29, 2, 2004));
  // December lies after the last payment month of the year, so the search moves into the next
  // year.
  EXPECT_TRUE(quarterly.nextOnOrAfter(d(1, 12, 2001)) == d(28, 2, 2002));
  // A payment date counts as its own next payment, whereas paymentBefore returns a strictly
  // earlier one.
  EXPECT_TRUE(quarterly.nextOnOrAfter(d(31, 8, 2001)) == d(31, 8, 2001));
  EXPECT_TRUE(quarterly.paymentBefore(d(31, 5, 2003)) == d(28, 2, 2003));
  EXPECT_TRUE(quarterly.paymentBefore(d(28, 2, 2003)) == d(30, 11, 2002));
  // Yearly in December: the payment before the first is a year earlier.
  const PaymentCalendar yearly(0, d(31, 12, 2002));
  EXPECT_TRUE(yearly.paymentBefore(d(31, 12, 2002)) == d(31, 12, 2001));
  EXPECT_TRUE(yearly.nextOnOrAfter(d(1, 1, 2001)) == d(31, 12, 2001));
  // Half-yearly from March: March and September.
  const PaymentCalendar halfYearly(1, d(31, 3, 2002));
  EXPECT_TRUE(halfYearly.nextOnOrAfter(d(1, 4, 2001)) == d(30, 9, 2001));
  EXPECT_TRUE(halfYearly.nextOnOrAfter(d(1, 10, 2001)) == d(31, 3, 2002));
}

// Whole months are counted from the start date, then the days left. From a month end they run to
// the next month end, whatever its day number, so 28 February to 31 March is one month.
TEST(LoanCalendar, PartPeriods) {
  // hand computation: 30/360 with month ends counted as whole months
  EXPECT_NEAR(part_period_years(d(15, 1, 2001), d(31, 3, 2001)), 2.0 / 12.0 + 16.0 / 360.0, 1e-12);
  EXPECT_NEAR(part_period_years(d(31, 12, 2000), d(28, 2, 2001)), 2.0 / 12.0, 1e-12);
  EXPECT_NEAR(part_period_years(d(28, 2, 2001), d(31, 3, 2001)), 1.0 / 12.0, 1e-12);
  // 31 January plus one month is 28 February, and 15 days remain to 15 March.
  EXPECT_NEAR(part_period_years(d(31, 1, 2001), d(15, 3, 2001)), 1.0 / 12.0 + 15.0 / 360.0, 1e-12);
  // 15 January to 15 March is 60 days and 16 more lead to the 31st; 15 July to 15 September is
  // also 60, but September ends after 15 more.
  EXPECT_EQ(part_period_days(d(15, 1, 2001), d(31, 3, 2001)), 76);
  EXPECT_EQ(part_period_days(d(15, 7, 2001), d(30, 9, 2001)), 75);
}

}  // namespace
