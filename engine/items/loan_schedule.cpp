#include "engine/items/loan_schedule.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/items/loan_calendar.h"

namespace {

// The rate changes of a loan as the schedule reads them: a change dated on
// the 1st of a month takes effect from the last day of the month before.
class RateChanges {
 public:
  explicit RateChanges(const std::vector<DatedAmount>& stored) : changes_(stored) {
    for (DatedAmount& change : changes_) {
      if (change.date.day == 1) add_days_to_date(change.date, -1);
    }
  }

  int count() const { return static_cast<int>(changes_.size()); }
  // Rate in % a year of change j; before the first change there is no rate.
  double rate(int j) const { return j < 0 ? 0.0 : changes_[static_cast<std::size_t>(j)].amount; }
  PackedDate date(int j) const { return changes_[static_cast<std::size_t>(j)].date; }

  // The last change dated strictly before d, looking from index `from` on;
  // `none` when there is none.
  int lastBefore(int from, PackedDate d, int none) const {
    int found = none;
    for (int j = std::max(from, 0); j < count() && date_before(date(j), d); ++j) found = j;
    return found;
  }
  // The last change dated on or before d, looking from index `from` on.
  int lastOnOrBefore(int from, PackedDate d, int none) const {
    int found = none;
    for (int j = std::max(from, 0); j < count() && !date_before(d, date(j)); ++j) found = j;
    return found;
  }

  // Interest on an amount from `from` to `to`: at rate g up to change g + 1,
  // then at each later rate up to the next change, and at rate p from
  // change p on. g = p is one stretch at rate p.
  double interest(double amount, PackedDate from, int g, int p, PackedDate to) const {
    if (g >= p) return amount * rate(p) / 100.0 * part_period_years(from, to);
    double q = amount * rate(g) / 100.0 * part_period_years(from, date(g + 1));
    for (int j = g + 1; j < p; ++j) q += amount * rate(j) / 100.0 * part_period_years(date(j), date(j + 1));
    q += amount * rate(p) / 100.0 * part_period_years(date(p), to);
    return q;
  }

 private:
  std::vector<DatedAmount> changes_;
};

class Schedule {
 public:
  Schedule(const LoanData& loan, const PeriodEntry* periods, int periodCount, LoanArray& array)
      : loan_(loan),
        image_(loan.image),
        periods_(periods),
        n_(periodCount),
        array_(array),
        loanColumn_(loan_principal_column(loan)),
        feeColumn_(loan_fee_column(loan)),
        calendar_(image_.repaymentFrequency, image_.firstRepayDate),
        e_(calendar_.monthsBetween()),
        rates_(loan.rateChanges),
        dayCount_(static_cast<std::size_t>(array.rowCount()), 0) {}

  void run() {
    book_drawings();
    find_interest_phase_end();
    run_interest_phase();
    if (type_ == typeAnnuity) choose_annuity_rate();
    if (type_ == typeEqualInstalments) repay_equal_instalments();
    if (type_ == typeAnnuity) repay_annuity();
    clear_row_zero();
    compute_balance();
    book_other_fee_and_commission();
  }

 private:
  int row_of(const PackedDate& date) const { return loan_row_of_date(date, periods_, n_); }

  void book_principal(int row, int quantity, double amount) { array_.book(row, quantity, loanColumn_, amount); }
  void book_fee(int row, int quantity, double amount) { array_.book(row, quantity, feeColumn_, amount); }

  void book_drawings() {
    for (const DatedAmount& entry : loan_.drawings) {
      const int r = row_of(entry.date);
      if (entry.amount >= 0.0) {
        book_principal(r, loanDrawings, entry.amount);
        book_fee(r, loanAgencyFee, entry.amount * image_.agencyPercent / 100.0);
      } else {
        book_principal(r, loanPrincipalRepaid, -entry.amount);
      }
    }
  }

  void find_interest_phase_end() {
    type_ = repayment_type(image_);
    // A count below 1 can come from a project file; it would divide by zero.
    count_ = std::max<int>(image_.repaymentCount, 1);
    const PackedDate horizonEnd = periods_[n_].end;
    firstAfterHorizon_ = date_before(horizonEnd, image_.firstRepayDate) != 0;
    // A first repayment after the horizon runs the interest phase as a loan
    // without schedule: up to the first payment date on or after the end.
    const int phaseType = firstAfterHorizon_ ? typeNoSchedule : type_;
    if (phaseType == typeEqualInstalments) {
      k_ = image_.firstRepayDate;
    } else if (phaseType == typeAnnuity) {
      k_ = calendar_.paymentBefore(image_.firstRepayDate);
    } else {
      k_ = calendar_.nextOnOrAfter(horizonEnd);
    }
    k_ = month_end_of(k_);
  }

  // Interest on the balance over the payment period from `from` to `to`,
  // with the rate changes before `to`; sets p_.
  double period_interest(PackedDate from, PackedDate to) {
    p_ = rates_.lastBefore(h_ + 1, to, h_);
    if (p_ == h_) return balance_ * rates_.rate(h_) / 100.0 * e_ / 12.0;
    return rates_.interest(balance_, from, h_, p_, to);
  }

  void run_interest_phase() {
    const std::vector<DatedAmount>& drawings = loan_.drawings;
    PackedDate m = calendar_.nextOnOrAfter(drawings.front().date);
    PackedDate mp = month_end_after(m, -e_);
    std::size_t next = 0;
    bool capitalising = true;
    const double commission = image_.commissionPercent;
    const double guarantee = image_.guaranteePercent;
    while (!month_after(m, k_)) {
      const int r = row_of(m);
      double c = 0.0;
      if (capitalising && image_.capitalisedShare != 0 && !date_before(image_.capitaliseUntil, m)) {
        c = image_.capitalisedShare / 10000.0;
      } else {
        capitalising = false;
      }
      double q = period_interest(mp, m);
      // The commitment commission is first charged on the whole drawn total
      // here and corrected at the end with the final total, which leaves the
      // commission on the amount not yet drawn.
      if (commission > 0.0 && drawn_ > 0.0) {
        book_fee(r, loanCommitmentCommission, -drawn_ * commission / 100.0 * e_ / 12.0);
        dayCount_[static_cast<std::size_t>(r)] += 30 * e_;
      }
      if (guarantee > 0.0) book_fee(r, loanGuaranteeFee, balance_ * guarantee / 100.0 * e_ / 12.0);

      while (next < drawings.size() && !date_before(m, drawings[next].date)) {
        const DatedAmount& entry = drawings[next++];
        const double a = entry.amount;
        const int ra = row_of(entry.date);
        const double tau = part_period_years(entry.date, m);
        if (a > 0.0) {
          if (commission > 0.0) {
            book_fee(r, loanCommitmentCommission, -a * commission / 100.0 * tau);
            int& days = dayCount_[static_cast<std::size_t>(r)];
            if (days == 0) days = part_period_days(entry.date, m);
          }
          drawn_ += a;
        }
        balance_ += a;
        if (guarantee > 0.0) book_fee(ra, loanGuaranteeFee, a * guarantee / 100.0 * tau);
        // The rate in force at the entry's date: a change dated on that day
        // already counts.
        int g = h_;
        while (g < p_ && !date_before(entry.date, rates_.date(g + 1))) ++g;
        q += rates_.interest(a, entry.date, g, p_, m);
      }

      const double qc = q * c;
      const double qq = q - qc;
      // Interest on a payment date before the first planning period is
      // neither capitalised nor charged.
      if (qc != 0.0 && r != 0) {
        balance_ += qc;
        drawn_ += qc;
        book_principal(r, loanCapitalisedInterest, qc);
        book_fee(r, loanAgencyFee, qc * image_.agencyPercent / 100.0);
      }
      if (qq != 0.0 && r != 0) book_principal(r, loanInterestCharged, qq);
      mp = m;
      m = month_end_after(m, e_);
      h_ = p_;
    }
  }

  void choose_annuity_rate() {
    const int j = rates_.lastOnOrBefore(h_, k_, -1);
    annuityRate_ = rates_.rate(j);
    if (annuityRate_ == 0.0) {
      // Without interest an annuity is an equal-instalment loan whose first
      // instalment falls on the first repayment date.
      type_ = typeEqualInstalments;
      k_ = month_end_after(k_, e_);
    }
  }

  // Whether the payment date after k_ is one a date can hold (years up to
  // 32767): a schedule that would run past it stops there, and what is
  // still owed is repaid after the horizon like any other rest.
  bool next_payment_fits() const {
    constexpr int lastMonth = 32767 * 12 + 11;
    return k_.year * 12 + (k_.month - 1) + e_ <= lastMonth;
  }

  void book_guarantee_for_period(int r) {
    if (image_.guaranteePercent > 0.0) {
      book_fee(r, loanGuaranteeFee, balance_ * image_.guaranteePercent / 100.0 * e_ / 12.0);
    }
  }

  void repay_equal_instalments() {
    if (!(balance_ > 0.0)) return;
    const double first = balance_ / count_;
    double x = first;
    int r = row_of(k_);
    // Due after the horizon: all that is owed is repaid after it, also when
    // the first repayment date falls after the end of the last period.
    if (r == n_ + 1 || firstAfterHorizon_) {
      r = n_ + 1;
      x = balance_;
    }
    // The interest and guarantee fee of the period ending at the first
    // instalment were booked in the interest phase.
    book_principal(r, loanPrincipalRepaid, x);
    balance_ -= x;
    for (int g = 2; g <= count_ && balance_ != 0.0 && next_payment_fits(); ++g) {
      const PackedDate mp = k_;
      h_ = p_;
      k_ = month_end_after(k_, e_);
      r = row_of(k_);
      const double q = period_interest(mp, k_);
      x = (r == n_ + 1 || g == count_) ? balance_ : first;
      book_principal(r, loanPrincipalRepaid, x);
      book_principal(r, loanInterestCharged, q);
      book_guarantee_for_period(r);
      balance_ -= x;
    }
  }

  void repay_annuity() {
    if (!(balance_ > 0.0)) return;
    const double i = annuityRate_ / 100.0 * e_ / 12.0;
    // A = N q i / (q - 1) with q = (1 + i)^count, written so that q cannot
    // overflow for a long schedule: with i > 0 through 1 / q. A negative
    // rate (above -100 %, which the calculation refuses) gives instalments
    // that pay the lender's interest back in the principal.
    double a = balance_ / count_;
    if (i > 0.0) {
      const double inverse = std::pow(1.0 + i, -count_);
      if (inverse != 1.0) a = balance_ * i / (1.0 - inverse);
    } else if (i < 0.0 && i > -1.0) {
      const double q = std::pow(1.0 + i, count_);
      // A rate so small that the compounding vanishes in the arithmetic is
      // an annuity at 0 %: the limit of the formula is the balance by the count.
      if (q != 1.0) a = balance_ * q * i / (q - 1.0);
    }
    for (int g = 1; g <= count_ && balance_ != 0.0 && next_payment_fits(); ++g) {
      k_ = month_end_after(k_, e_);
      const int r = row_of(k_);
      const double interest = balance_ * i;
      const double x = r == n_ + 1 ? balance_ : a - interest;
      book_principal(r, loanPrincipalRepaid, x);
      book_principal(r, loanInterestCharged, interest);
      book_guarantee_for_period(r);
      balance_ -= x;
    }
  }

  void clear_row_zero() {
    for (int q = loanCapitalisedInterest; q <= loanGuaranteeFee; ++q) {
      for (int c = 0; c < loanColumnCount; ++c) array_.at(0, q, c) = 0.0;
    }
  }

  void compute_balance() {
    const int last = n_ + 1;
    for (int c = 0; c < loanColumnCount; ++c) {
      double balance = 0.0;
      for (int r = 0; r <= last; ++r) {
        balance += array_.at(r, loanDrawings, c) + array_.at(r, loanCapitalisedInterest, c) -
                   array_.at(r, loanPrincipalRepaid, c);
        array_.at(r, loanBalance, c) = balance;
      }
      // What is still owed at the end is repaid after the horizon.
      array_.at(last, loanPrincipalRepaid, c) += array_.at(last, loanBalance, c);
      array_.at(last, loanBalance, c) = 0.0;
    }
  }

  void book_other_fee_and_commission() {
    const int r0 = row_of(loan_.drawings.front().date);
    const double otherFee = drawn_ * image_.otherFeePercent / 100.0;
    array_.at(r0, loanOtherFee, feeColumn_) = otherFee;
    array_.at(r0, loanOtherFee, columnTotal) = otherFee;
    // Row 0 carries no fees of the interest phase: its share of the
    // commission was cleared with them, and adding the correction alone
    // would charge the commission on the whole final total there.
    for (int r = 1; r < array_.rowCount(); ++r) {
      const int days = dayCount_[static_cast<std::size_t>(r)];
      if (days != 0) book_fee(r, loanCommitmentCommission, days * drawn_ * image_.commissionPercent / 100.0 / 360.0);
    }
  }

  const LoanData& loan_;
  const LoanDataImage& image_;
  const PeriodEntry* periods_;
  int n_;
  LoanArray& array_;
  int loanColumn_;
  int feeColumn_;
  PaymentCalendar calendar_;
  int e_;
  RateChanges rates_;
  std::vector<int> dayCount_;

  int type_ = typeNoSchedule;
  int count_ = 1;
  bool firstAfterHorizon_ = false;
  PackedDate k_;
  double balance_ = 0.0;  // N
  double drawn_ = 0.0;    // D: drawings plus capitalised interest
  int h_ = -1;            // rate in force
  int p_ = -1;            // rate found for the latest period
  double annuityRate_ = 0.0;
};

}  // namespace

int loan_principal_column(const LoanData& loan) {
  return loan.image.header.currencyColumn != 0 ? columnForeign : columnLocal;
}

int loan_fee_column(const LoanData& loan) { return loan.image.feeColumn != 0 ? columnForeign : columnLocal; }

void compute_loan_schedule(const LoanData& loan, const PeriodEntry* periods, int periodCount, LoanArray& array) {
  if (loan.drawings.empty() || periods == nullptr || periodCount < 1) return;
  if (array.rowCount() != periodCount + 2) array = LoanArray(periodCount);
  Schedule(loan, periods, periodCount, array).run();
}
