/*
 * Applies edits to a loan's working copy by way of a temporary view. Changes of type, frequency,
 * count and first repayment build the view from the entries in use, let the loan_work rules
 * recompute the dates, settle the capitalisation date and then take the results back; a refused
 * value returns before that last step and leaves the copy as it was. Period sums are refreshed
 * when the copy is made, when the drawings are normalised and at commit. Comparing, testing for
 * defaults and committing share one reduced form of the copy.
 */
#include "model/loans/loan_table_rules.h"

#include <algorithm>
#include <cstring>

#include "model/dates/date_arithmetic.h"
#include "model/dates/payment_months.h"
#include "model/dates/period_lookup.h"
#include "model/project_slot.h"
#include "model/text/hundredths.h"

namespace {

constexpr double fullShare = 100.0;

bool earlier(PackedDate a, PackedDate b) { return compare_dates('<', a, b) != 0; }

// The window's rules work on the entries in use in date order; `order`
// keeps where each of them stands in the working copy.
struct WorkView {
  LoanWork work;
  // rateOrder[k] is the index in the copy of the view's rate change k. Drawings need no such list,
  // as their dates are not written back.
  std::vector<int> rateOrder;
};

// Sorts indices rather than entries, so the copy keeps its typed order: with May, no date and
// March at 0, 1 and 2 the result is {2, 0}. Equal dates keep their order in the list.
std::vector<int> dated_order(const std::vector<DatedAmount>& entries) {
  std::vector<int> order;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    if (loan_entry_in_use(entries[static_cast<std::size_t>(i)])) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&entries](int a, int b) {
    return earlier(entries[static_cast<std::size_t>(a)].date, entries[static_cast<std::size_t>(b)].date);
  });
  return order;
}

WorkView view_of(const LoanData& copy) {
  WorkView v;
  v.work.loan.image = copy.image;
  v.work.loan.costCentreItem = copy.costCentreItem;
  v.work.loan.periodDrawings = copy.periodDrawings;
  for (int i : dated_order(copy.drawings)) v.work.loan.drawings.push_back(copy.drawings[static_cast<std::size_t>(i)]);
  v.rateOrder = dated_order(copy.rateChanges);
  for (int i : v.rateOrder) v.work.loan.rateChanges.push_back(copy.rateChanges[static_cast<std::size_t>(i)]);
  v.work.capitalisedPercent = hundredths_to_double(copy.image.capitalisedShare);
  v.work.capitalisationUnset = 0;
  return v;
}

// The capitalisation date onto the candidate the list would select (the
// last not after it, else the first), and the interest depreciation after it.
void settle_capitalisation(WorkView& v, int slot) {
  // The depreciation start is snapped second because it has to follow the date chosen here.
  // Without a usable choice the date already in the image stands.
  const CapitalisationChoice choice = fill_capitalisation_dates(v.work, -1, slot);
  if (choice.usable && v.work.capitalisationIndex < static_cast<int>(choice.months.size()))
    v.work.loan.image.capitaliseUntil = choice.months[static_cast<std::size_t>(v.work.capitalisationIndex)];
  snap_depreciation_start(v.work.loan, DepreciationKind::interest, true, slot);
}

// The image and the rate changes' dates back into the working copy (the
// rules move rate changes only by date).
void take_back(LoanData& copy, const WorkView& v) {
  copy.image = v.work.loan.image;
  // Index k must still mean the same rate change as in view_of, so nothing in between may add,
  // drop or reorder them.
  for (std::size_t k = 0; k < v.rateOrder.size(); ++k)
    copy.rateChanges[static_cast<std::size_t>(v.rateOrder[k])].date = v.work.loan.rateChanges[k].date;
}

int count_in_use(const std::vector<DatedAmount>& entries) {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), loan_entry_in_use));
}

// The committed form: the lists in use, in order, the counts following them.
LoanData committed_form(const LoanData& copy) {
  LoanData block = copy;
  block.drawings = loan_entries_in_use(copy.drawings);
  block.rateChanges = loan_entries_in_use(copy.rateChanges);
  block.image.drawingCount = static_cast<std::int16_t>(block.drawings.size());
  block.image.rateChangeCount = static_cast<std::uint8_t>(block.rateChanges.size());
  // The list references say nothing of the loan's terms, so they are zeroed to let images be
  // compared byte by byte.
  block.image.periodDrawings = 0;
  block.image.drawings = 0;
  block.image.rateChanges = 0;
  return block;
}

bool same_entries(const std::vector<DatedAmount>& a, const std::vector<DatedAmount>& b) {
  // Sizes are compared first, so memcmp reads within both; the empty case is split off because
  // data() may then be null.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(DatedAmount)) == 0);
}

}  // namespace

// Day 0 stands for no date. An amount alone does not put an entry in use.
bool loan_entry_in_use(const DatedAmount& entry) { return entry.date.day != 0; }

void make_loan_table_copy(LoanData& copy, const LoanData* committed, int secondRoot, int slot) {
  init_loan_data(copy, secondRoot, slot);
  if (committed) {
    copy.image = committed->image;
    copy.costCentreItem = committed->costCentreItem;
    copy.drawings = committed->drawings;
    copy.rateChanges = committed->rateChanges;
  }
  copy.drawings.resize(maxLoanDrawings, DatedAmount{0.0, PackedDate{}});
  copy.rateChanges.resize(maxLoanRateChanges, DatedAmount{0.0, PackedDate{}});
  sum_loan_period_drawings(copy, slot);
  // The fresh sums above give the expected size, and committed sums replace them only when they
  // have it. A block committed without drawings has its sums cleared, so the fresh zeros stay.
  if (committed && committed->periodDrawings.size() == copy.periodDrawings.size()) copy.periodDrawings = committed->periodDrawings;
}

LoanDateCorrections recompute_loan_terms(LoanData& copy, int slot) {
  WorkView v = view_of(copy);
  const LoanDateCorrections c = recompute_loan_dates(v.work, slot);
  settle_capitalisation(v, slot);
  take_back(copy, v);
  return c;
}

bool table_first_repayment(LoanData& copy, PackedDate date, LoanDateCorrections* corrections, int slot) {
  if (repayment_type(copy.image) == typeNoSchedule) return false;
  WorkView v = view_of(copy);
  // Whatever a refusal left in the view is dropped with it; the copy has not been touched.
  if (!enter_first_repayment(v.work, date, corrections, slot)) return false;
  settle_capitalisation(v, slot);
  take_back(copy, v);
  return true;
}

bool table_repayment_count(LoanData& copy, int count, LoanDateCorrections* corrections, int slot) {
  const LoanDataImage& image = copy.image;
  if (repayment_type(image) == typeNoSchedule || count < 1 || count > most_repayments(image)) return false;
  WorkView v = view_of(copy);
  v.work.loan.image.repaymentCount = static_cast<std::int16_t>(count);
  const LoanDateCorrections c = recompute_loan_dates(v.work, slot);
  if (corrections) *corrections = c;
  settle_capitalisation(v, slot);
  take_back(copy, v);
  return true;
}

void table_repayment_type(LoanData& copy, int type, LoanDateCorrections* corrections, int slot) {
  WorkView v = view_of(copy);
  v.work.loan.image.repaymentType = static_cast<std::int16_t>(type);
  const LoanDateCorrections c = recompute_loan_dates(v.work, slot);
  if (corrections) *corrections = c;
  settle_capitalisation(v, slot);
  take_back(copy, v);
}

void table_repayment_frequency(LoanData& copy, int frequency, LoanDateCorrections* corrections, int slot) {
  WorkView v = view_of(copy);
  v.work.loan.image.repaymentFrequency = static_cast<std::int16_t>(frequency);
  const LoanDateCorrections c = recompute_loan_dates(v.work, slot);
  if (corrections) *corrections = c;
  settle_capitalisation(v, slot);
  take_back(copy, v);
}

void refit_capitalisation(LoanData& copy, int slot) {
  WorkView v = view_of(copy);
  settle_capitalisation(v, slot);
  take_back(copy, v);
}

bool table_capitalised_percent(LoanData& copy, double percent, int slot) {
  // Written as a negated range so that NaN, for which both comparisons are false, is refused too.
  if (!(percent >= 0.0 && percent <= fullShare)) return false;
  copy.image.capitalisedShare = double_to_hundredths(percent);
  // Tested after the conversion, since a percent such as 0.001 is above 0 yet comes to 0
  // hundredths.
  if (copy.image.capitalisedShare == 0) copy.image.capitaliseUntil = slots[slot].data.horizon().constructionEnd;
  refit_capitalisation(copy, slot);
  return true;
}

std::vector<PackedDate> capitalisation_candidates(const LoanData& copy, int slot) {
  // The view is a separate copy, so the share set below does not reach the loan.
  WorkView v = view_of(copy);
  // Listing must not switch anything off: the share is kept aside.
  v.work.loan.image.capitalisedShare = 1;
  return fill_capitalisation_dates(v.work, -1, slot).months;
}

bool table_capitalise_until(LoanData& copy, PackedDate monthEnd, int slot) {
  if (copy.image.capitalisedShare == 0) return false;
  const std::vector<PackedDate> candidates = capitalisation_candidates(copy, slot);
  // Refused before a view is built, so that choose_capitalisation_month is given a listed month.
  if (std::find(candidates.begin(), candidates.end(), monthEnd) == candidates.end()) return false;
  WorkView v = view_of(copy);
  choose_capitalisation_month(v.work, monthEnd, slot);
  take_back(copy, v);
  return true;
}

bool table_entry_date_allowed(const LoanData& copy, DatedList list, PackedDate date, int slot) {
  const WorkView v = view_of(copy);
  return dated_entry_date_allowed(v.work, list, date, slot);
}

LoanDateSpan table_entry_date_span(const LoanData& copy, DatedList list, int slot) {
  const ProjectData& data = slots[slot].data;
  const HorizonHeader& h = data.horizon();
  LoanDateSpan span;
  // With stbEnabled at 1 the earliest day stays none, so no lower bound applies.
  if (data.image.stbEnabled != 1) span.earliest = h.constructionStart;
  span.latest = h.horizonEnd;
  const LoanDataImage& loan = copy.image;
  // The repayment start limits drawings under any schedule, but rate changes only for an annuity.
  // With a horizon to December 2040 and a repayment start in June 2032, a limited list ends in
  // June 2032, an unlimited one in December 2040.
  const bool limited = list == DatedList::drawings ? repayment_type(loan) != typeNoSchedule
                                                   : repayment_type(loan) == typeAnnuity;
  if (limited && earlier(loan.repayStartDate, span.latest)) span.latest = loan.repayStartDate;
  return span;
}

LoanDateSpan table_first_repayment_span(int slot) {
  const ProjectData& data = slots[slot].data;
  const PackedDate end = data.horizon().constructionEnd;
  // The first month's end after the construction's.
  PackedDate first = PackedDate::make(days_in_month(end.month, end.year), end.month, end.year);
  // A construction end on a month's last day needs the next month: 30 June 2031 gives 31 July, 31
  // December 2031 gives 31 January 2032, while 15 June 2031 keeps 30 June.
  if (!earlier(end, first)) {
    const int month = end.month == 12 ? 1 : end.month + 1;
    const int year = end.month == 12 ? end.year + 1 : end.year;
    first = PackedDate::make(days_in_month(month, year), month, year);
  }
  LoanDateSpan span;
  span.earliest = first;
  // This reads the entry after period periodCount(), so data.periods must hold at least
  // periodCount() + 2 entries.
  span.latest = data.periods[static_cast<std::size_t>(data.periodCount()) + 1].end;
  return span;
}

int table_most_repayments(const LoanData& copy) { return most_repayments(copy.image); }

int normalise_loan_list(LoanData& copy, DatedList list, int slot) {
  std::vector<DatedAmount>& entries = list == DatedList::drawings ? copy.drawings : copy.rateChanges;
  // Within ranks 1 and 2 entries compare equal and the stable sort keeps their order: an empty
  // entry, 500 undated, June, March becomes March, June, 500, empty.
  auto rank = [](const DatedAmount& e) { return loan_entry_in_use(e) ? 0 : e.amount != 0.0 ? 1 : 2; };
  std::stable_sort(entries.begin(), entries.end(), [&rank](const DatedAmount& a, const DatedAmount& b) {
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb;
    return ra == 0 && earlier(a.date, b.date);
  });
  if (list == DatedList::drawings) sum_loan_period_drawings(copy, slot);
  return count_in_use(entries);
}

std::vector<DatedAmount> loan_entries_in_use(const std::vector<DatedAmount>& entries) {
  std::vector<DatedAmount> used;
  for (int i : dated_order(entries)) used.push_back(entries[static_cast<std::size_t>(i)]);
  return used;
}

void sum_loan_period_drawings(LoanData& loan, int slot) {
  loan.periodDrawings.assign(static_cast<std::size_t>(slots[slot].data.periodCount() + 1), 0.0);
  for (const DatedAmount& d : loan.drawings) {
    // An amount typed without a date belongs to no period yet.
    if (!loan_entry_in_use(d)) continue;
    const int p = period_of_date_clamped(d.date, slot);
    if (p >= 0 && p < static_cast<int>(loan.periodDrawings.size())) loan.periodDrawings[static_cast<std::size_t>(p)] += d.amount;
  }
}

bool loan_table_copy_differs(const LoanData& copy, const LoanData* committed, int slot) {
  const LoanData mine = committed_form(copy);
  // Declared at this level because committed may point to it until the return.
  LoanData fresh;
  if (!committed) {
    init_loan_data(fresh, copy.image.secondKind, slot);
    committed = &fresh;
  }
  LoanDataImage a = mine.image, b = committed->image;
  b.periodDrawings = 0;
  b.drawings = 0;
  b.rateChanges = 0;
  return std::memcmp(&a, &b, sizeof a) != 0 || !same_entries(mine.drawings, committed->drawings) ||
         !same_entries(mine.rateChanges, committed->rateChanges) || mine.costCentreItem != committed->costCentreItem;
}

ItemDataState commit_loan_table_copy(const LoanData& copy, std::unique_ptr<ItemData>& committed, int slot) {
  LoanData block = committed_form(copy);
  // A loan back at its defaults is not stored: the old block is freed and the item becomes new.
  // Pointers to the old block end here, as they do when a new block replaces it below.
  if (loan_is_default(block, slot)) {
    committed.reset();
    return itemNew;
  }
  // Without drawings the sums are left empty rather than kept as a row of zeros.
  if (block.drawings.empty()) block.periodDrawings.clear();
  else sum_loan_period_drawings(block, slot);
  committed = std::make_unique<LoanData>(std::move(block));
  return itemComplete;
}

bool loan_table_copy_is_default(const LoanData& copy, int slot) { return loan_is_default(committed_form(copy), slot); }
