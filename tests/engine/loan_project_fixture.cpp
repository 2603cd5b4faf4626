/*
 * Fills one entry of the global slots table with a small project and hangs hand-made input items
 * in it. The constructor resets the slot, lays out periods and horizon, builds the period maps and
 * sets neutral currencies; the setters and add functions then change that same slot, so they
 * belong after it. Loan and financing blocks are made separately, can be altered by the test, and
 * are moved into an item when it is added. The items are owned by the project object while the
 * slot and the tree hold plain pointers to them, which the destructor clears.
 */
#include "loan_project_fixture.h"

#include "engine/period_maps.h"
#include "model/dates/date_arithmetic.h"
#include "model/project_slot.h"
#include "model/records.h"

namespace {

// A month index is year x 12 + month - 1, so adding months needs no carry: 24012 is January 2001
// and 24011 gives year 2000, remainder 11, hence 31 December 2000.
PackedDate month_end(int monthIndex) {
  const int year = monthIndex / 12;
  const int month = monthIndex % 12 + 1;
  return PackedDate::make(days_in_month(month, year), month, year);
}

}  // namespace

// The slot is reset first, so nothing from an earlier test in the same slot survives into this
// project.
TestProject::TestProject(int slot, const HorizonShape& h) : slot_(slot) {
  reset_slot(slot);
  ProjectSlot& s = slots[slot];
  ProjectData& data = s.data;
  const int n = h.constructionPeriods + h.productionPeriods;
  HorizonHeader& horizon = data.horizon();
  horizon.constructionPeriods = static_cast<std::uint8_t>(h.constructionPeriods);
  horizon.productionPeriods = static_cast<std::uint8_t>(h.productionPeriods);
  horizon.periodCount = static_cast<std::uint8_t>(n);

  int m = h.firstYear * 12 + h.firstMonth - 1;  // month index of the first month
  // Two entries more than the n planning periods: entry 0 is the single day before the horizon and
  // entry n + 1 the time after it. The default shape has n = 4 and so rows 0 to 5.
  data.periods.assign(static_cast<std::size_t>(n) + 2, PeriodEntry{});
  data.periods[0].start = data.periods[0].end = month_end(m - 1);
  for (int i = 1; i <= n + 1; ++i) {
    // The entry after the horizon has 12 months whatever the period length is.
    const int length = i <= n ? h.monthsPerPeriod : 12;
    PeriodEntry& p = data.periods[static_cast<std::size_t>(i)];
    p.start = PackedDate::make(1, m % 12 + 1, m / 12);
    p.end = month_end(m + length - 1);
    p.months = static_cast<std::uint8_t>(length);
    m += length;
  }
  // The last day of the closing month in the year before the first: 31 December 2000 for the
  // default shape.
  horizon.horizonStart =
      PackedDate::make(days_in_month(h.closingMonth, h.firstYear - 1), h.closingMonth, h.firstYear - 1);
  horizon.constructionStart = data.periods[1].start;
  // With one construction period this is the start of entry 2, 1 January 2002; at least one
  // production period is needed for it to lie inside the horizon.
  horizon.productionStart = data.periods[static_cast<std::size_t>(h.constructionPeriods) + 1].start;
  horizon.constructionEnd = data.periods[static_cast<std::size_t>(h.constructionPeriods)].end;
  horizon.horizonEnd = data.periods[static_cast<std::size_t>(n)].end;

  // The period maps of a run; every year the horizon touches counts, a
  // partial last year too.
  build_period_maps(slot);
  horizon.yearCount = static_cast<std::uint8_t>(period_year_count(slot));

  make_currency_table(data);
  data.image.currencyCount = 2;
  data.image.accountingCurrency = 0;
  data.image.unitExponent = 0;
  data.image.inflationEnabled = 0;
  data.image.inflationOptionB = 0;
  data.image.costCentresEnabled = 0;
  data.image.allocationKeysEnabled = 0;
  data.image.economicEnabled = 0;
  data.image.stbEnabled = 0;
  data.image.productCount = 1;
  horizon.yearlyTables = 1;
  // Both rates at 1 and a single constant inflation rate of 0 % make the currencies neutral until
  // a test calls one of the setters.
  for (CurrencyRecord& c : data.currencies) {
    c.image.rateA = 1.0;
    c.image.rateB = 1.0;
    c.image.constantInflation = 1;
    c.inflationRates.assign(1, 0.0);
  }
}

// The slot outlives this object, and items_ is destroyed after this body, so the slot's pointers
// to the items are cleared here first.
TestProject::~TestProject() {
  ProjectData& data = slots[slot_].data;
  data.itemRoots.fill(nullptr);
  data.inputRoot = nullptr;
  reset_slot(slot_);
  slots[slot_].periodColumn.clear();
  slots[slot_].periodYear.clear();
}

int TestProject::periodCount() const { return slots[slot_].data.periodCount(); }

void TestProject::set_currency_ratio(int c, double ratio) {
  CurrencyRecord& currency = slots[slot_].data.currencies[static_cast<std::size_t>(c)];
  currency.image.rateA = 1.0;
  currency.image.rateB = ratio;
}

void TestProject::set_constant_inflation(int c, double rate) {
  CurrencyRecord& currency = slots[slot_].data.currencies[static_cast<std::size_t>(c)];
  currency.image.constantInflation = 1;
  currency.inflationRates.assign(1, rate);
}

// The returned pointer stays valid when the vector grows, because growing moves the unique_ptr and
// not the item.
InputItem* TestProject::keep(std::unique_ptr<InputItem> item) {
  items_.push_back(std::move(item));
  return items_.back().get();
}

InputItem* TestProject::add_root(int kind, int rootType, int nameNumber) {
  auto item = std::make_unique<InputItem>();
  item->kind = static_cast<std::int16_t>(kind);
  item->rootType = static_cast<std::uint8_t>(rootType);
  item->nameNumber = nameNumber;
  item->listKind = 3;
  item->level = 1;
  InputItem* root = keep(std::move(item));
  // A second root of the same type takes over this entry; the first stays owned but is no longer
  // found here.
  slots[slot_].data.itemRoots[static_cast<std::size_t>(rootType)] = root;
  return root;
}

InputItem* TestProject::add_item(InputItem* parent, int kind, int nameNumber, int listKind) {
  auto owned = std::make_unique<InputItem>();
  InputItem* item = owned.get();
  item->kind = static_cast<std::int16_t>(kind);
  item->nameNumber = nameNumber;
  item->listKind = static_cast<std::int16_t>(listKind);
  item->level = static_cast<std::uint8_t>(parent->level + 1);
  item->parent = parent;
  // The new item goes to the end of the sibling chain, so children keep the order in which the
  // test adds them.
  if (parent->firstChild == nullptr) {
    parent->firstChild = item;
  } else {
    InputItem* last = parent->firstChild;
    while (last->nextSibling != nullptr) last = last->nextSibling;
    last->nextSibling = item;
    item->prevSibling = last;
  }
  parent->childCount = static_cast<std::uint8_t>(parent->childCount + 1);
  return keep(std::move(owned));
}

std::unique_ptr<LoanData> TestProject::make_loan() {
  auto loan = std::make_unique<LoanData>();
  LoanDataImage& image = loan->image;
  image.header.currency = 0;
  image.header.currencyColumn = 0;
  // Key 6 is the entry the product share test fills with 40 and 60.
  image.header.allocationKeyNumber = 6;
  image.header.escalationRate = 0.0;
  image.feeColumn = 0;
  image.capitalisedShare = 0;
  image.capitaliseUntil = PackedDate{};
  image.repaymentFrequency = 0;
  image.repaymentType = 2;
  image.repaymentCount = 1;
  image.firstRepayDate = date_of(31, 12, 2001);
  image.agencyPercent = 0.0;
  image.commissionPercent = 0.0;
  image.otherFeePercent = 0.0;
  image.guaranteePercent = 0.0;
  for (DepreciationParams* p : {&image.interestDepreciation, &image.feeDepreciation}) {
    p->method = 0;
    p->rate = 0.0;
    p->salvage = 0.0;
    p->life = 0.0;
    p->start = date_of(1, 1, 2002);
  }
  return loan;
}

std::unique_ptr<LoanData> TestProject::make_construction_loan() {
  auto loan = make_loan();
  loan->drawings.push_back({1000.0, date_of(1, 1, 2001)});
  loan->rateChanges.push_back({10.0, date_of(1, 1, 2001)});
  // 10000 stands for the whole interest: 10 % of 1000 gives 100 capitalised in 2001.
  loan->image.capitalisedShare = 10000;
  loan->image.capitaliseUntil = date_of(31, 12, 2001);
  loan->image.repaymentType = 0;
  loan->image.repaymentCount = 2;
  loan->image.firstRepayDate = date_of(31, 12, 2002);
  return loan;
}

InputItem* TestProject::add_loan(InputItem* parent, int nameNumber, std::unique_ptr<LoanData> loan) {
  InputItem* item = add_item(parent, kindFinancing, nameNumber);
  item->data = std::move(loan);
  return item;
}

std::unique_ptr<FinancingData> TestProject::make_financing() const {
  auto block = std::make_unique<FinancingData>();
  block->image.header.currency = 0;
  block->image.header.currencyColumn = 0;
  block->image.returnRate = 0.0f;
  // Rows 0 to n, one fewer than the period table, which also has a row after the horizon.
  block->entries.assign(static_cast<std::size_t>(periodCount()) + 1, FinancingEntry{0.0, 0.0, 0.0, 0.0});
  return block;
}

InputItem* TestProject::add_financing(InputItem* parent, int nameNumber, std::unique_ptr<FinancingData> block) {
  InputItem* item = add_item(parent, kindFinancing, nameNumber);
  item->data = std::move(block);
  return item;
}
