// The inputs a calculation refuses before it starts: numbers that would put
// NaN or infinity into the tables.
#include "engine/calc_input_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "engine/calc_run.h"
#include "invest_fixture.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/records/economic_settings.h"
#include "model/records/product_record.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/root_types.h"

namespace {

// Puts unusable numbers into a small project that otherwise passes, and checks which message
// check_calculation_inputs answers with and, in several tests, which item or currency it names.
// The fixture has three currencies and one investment booked in currency 1, so currencies 0 and 1
// are in use and currency 2 is not. Tests that try several numbers put one right before spoiling
// the next, so that a refusal has a single cause. The last test goes through
// run_project_calculation, which must show the message and calculate nothing.
constexpr int kSlot = 2;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class CalcInputCheckTest : public testing::Test {
 protected:
  CalcInputCheckTest() : project(kSlot) {
    data().image.currencyCount = 3;
    root = project.add_root(kindInvestment, rootInvestment, 100);
    auto block = make_investment(kSlot, 4);
    block->entries[1].amount = 1000;
    // Booking the item in currency 1 is what makes that currency used; the rate tests depend on
    // it.
    block->image.header.currency = 1;
    investment = add_investment(project, root, 101, std::move(block));
  }
  ProjectData& data() { return slots[kSlot].data; }
  // The cast is unchecked and holds because the constructor attached an InvestmentData to this
  // item.
  InvestmentData& block() { return static_cast<InvestmentData&>(*investment->data); }
  CurrencyRecordImage& currency(int c) { return data().currencies[static_cast<std::size_t>(c)].image; }

  TestProject project;
  InputItem* root = nullptr;
  InputItem* investment = nullptr;
};

// The baseline: were the fixture itself refused, the refusals expected below would prove nothing.
TEST_F(CalcInputCheckTest, UsableProjectPasses) {
  EXPECT_EQ(check_calculation_inputs(kSlot).message, calcInputsUsable);
}

TEST_F(CalcInputCheckTest, CurrencyRatesOfUsedCurrencies) {
  std::strncpy(currency(1).name, "Dollar", sizeof currency(1).name);
  struct Case {
    const char* what;
    int c;
    double rateA, rateB;
    int message;
  } cases[] = {
      {"a rate of 0 in the item's currency", 1, 1.0, 0.0, msgCurrencyRatesUnusable},
      {"a negative rate", 1, -1.0, 2.0, msgCurrencyRatesUnusable},
      {"a rate that is not a number", 1, kNaN, 1.0, msgCurrencyRatesUnusable},
      {"an infinite rate", 1, 1.0, std::numeric_limits<double>::infinity(), msgCurrencyRatesUnusable},
      {"currency 0, the reference, is always used", 0, 0.0, 1.0, msgCurrencyRatesUnusable},
      {"currency 2 is used by nothing", 2, 0.0, 0.0, calcInputsUsable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rates go back to 1 first, otherwise the 0 left by the case for currency 0 would also
    // refuse the last case, which expects a pass.
    for (int i = 0; i < 3; ++i) currency(i).rateA = currency(i).rateB = 1.0;
    currency(c.c).rateA = c.rateA;
    currency(c.c).rateB = c.rateB;
    const CalcInputCheck check = check_calculation_inputs(kSlot);
    EXPECT_EQ(check.message, c.message);
    // Only currency 1 was given a name above, so the name is compared in its cases alone.
    if (c.c == 1 && c.message != calcInputsUsable) {
      EXPECT_EQ(check.name, "Dollar");
    }
  }
}

TEST_F(CalcInputCheckTest, InflationOfMinus100PercentOrBelow) {
  data().image.inflationEnabled = 1;
  // A factor of 1 + rate / 100 is 0 at -100 and still 0.01 at -99, so these two values enclose the
  // limit.
  project.set_constant_inflation(1, -100.0);
  EXPECT_EQ(check_calculation_inputs(kSlot).message, msgCurrencyRatesUnusable);
  project.set_constant_inflation(1, -99.0);
  EXPECT_EQ(check_calculation_inputs(kSlot).message, calcInputsUsable);
  data().image.inflationEnabled = 0;  // rates that are not used do not count
  project.set_constant_inflation(1, kNaN);
  EXPECT_EQ(check_calculation_inputs(kSlot).message, calcInputsUsable);
}

TEST_F(CalcInputCheckTest, ItemNumbersThatAreNotFinite) {
  // Entry 2 is not the one the constructor filled, so this also shows that the check looks past
  // the booked amount.
  block().entries[2].amount = kNaN;
  CalcInputCheck check = check_calculation_inputs(kSlot);
  EXPECT_EQ(check.message, msgItemNumberUnusable);
  block().entries[2].amount = 0;
  block().image.depreciation.life = std::numeric_limits<double>::infinity();
  EXPECT_EQ(check_calculation_inputs(kSlot).message, msgItemNumberUnusable);
  block().image.depreciation.life = 4;
  block().image.header.escalationRate = kNaN;
  EXPECT_EQ(check_calculation_inputs(kSlot).message, msgItemNumberUnusable);
}

TEST_F(CalcInputCheckTest, EconomicRecordAndProductNumbers) {
  // A record of zeros must pass first, so the refusal after it comes from the one NaN.
  investment->economicData = std::make_unique<EconItemRecord>();
  *investment->economicData = EconItemRecord{};
  EXPECT_EQ(check_calculation_inputs(kSlot).message, calcInputsUsable);
  investment->economicData->calculatorRows[11] = kNaN;
  EXPECT_EQ(check_calculation_inputs(kSlot).message, msgItemNumberUnusable);
  // If the record stayed, its NaN would refuse the product cases too.
  investment->economicData.reset();

  set_products(kSlot, 2, 30);
  EXPECT_EQ(check_calculation_inputs(kSlot).message, calcInputsUsable);
  data().products[1].image.coverageDaysB = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(check_calculation_inputs(kSlot).message, msgItemNumberUnusable);
  data().products[1].image.coverageDaysB = 30;
  data().products[0].parameters = std::make_unique<StbEntry>();
  *data().products[0].parameters = StbEntry{};
  // Minus infinity: a comparison with an upper limit alone would let it pass.
  data().products[0].parameters->stockQuantity = -std::numeric_limits<double>::infinity();
  EXPECT_EQ(check_calculation_inputs(kSlot).message, msgItemNumberUnusable);
}

// Finite numbers too large to calculate with (1e308 from a damaged file)
// would overflow into infinite and NaN cells: refused as a NaN is, naming
// the item or the currency. Numbers of any real project pass.
TEST_F(CalcInputCheckTest, NumbersTooLargeToCalculateWith) {
  std::strncpy(currency(1).name, "Dollar", sizeof currency(1).name);
  // Inflation rates count only when enabled; without this the last case would pass where a refusal
  // is expected.
  data().image.inflationEnabled = 1;
  InputItem* loans = project.add_root(kindFinancing, rootLoansA, 331);
  InputItem* loan = project.add_loan(loans, 41, TestProject::make_construction_loan());
  // A reference into the loan's own data, so the setter in the table changes what the check reads.
  auto& rateChanges = static_cast<LoanData&>(*loan->data).rateChanges;
  rateChanges.push_back({5.0, date_of(1, 1, 2002)});
  struct Case {
    const char* what;
    std::function<void(double)> set;
    // Setters may transform these: for the tiny exchange rate 1e6 becomes 1e-6, which passes, and
    // 1e300 becomes 1e-300, which is refused.
    double usable, tooLarge;
    int message;
  } cases[] = {
      {"an amount", [&](double v) { block().entries[1].amount = v; }, 1e15, 1e308, msgItemNumberUnusable},
      {"a negative amount", [&](double v) { block().entries[1].amount = -v; }, 1e15, 1e300, msgItemNumberUnusable},
      {"a unit price", [&](double v) { block().entries[1].unitPrice = v; }, 1e12, 1e200, msgItemNumberUnusable},
      {"a depreciation life", [&](double v) { block().image.depreciation.life = v; }, 50, 1e308, msgItemNumberUnusable},
      {"an escalation rate", [&](double v) { block().image.header.escalationRate = v; }, 5000, 1e308,
       msgItemNumberUnusable},
      {"a loan's interest rate", [&](double v) { rateChanges.back().amount = v; }, 900, 1e308, msgItemNumberUnusable},
      {"an exchange rate", [&](double v) { currency(1).rateA = v; }, 1e6, 1e308, msgCurrencyRatesUnusable},
      {"a tiny exchange rate", [&](double v) { currency(1).rateB = 1.0 / v; }, 1e6, 1e300, msgCurrencyRatesUnusable},
      {"an inflation rate", [&](double v) { project.set_constant_inflation(1, v); }, 9000, 1e308,
       msgCurrencyRatesUnusable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(c.usable);
    EXPECT_EQ(check_calculation_inputs(kSlot).message, calcInputsUsable);
    c.set(c.tooLarge);
    const CalcInputCheck check = check_calculation_inputs(kSlot);
    EXPECT_EQ(check.message, c.message);
    if (c.message == msgCurrencyRatesUnusable) {
      EXPECT_EQ(check.name, "Dollar");
    } else {
      // Only the interest rate case spoils the loan; the other item cases sit on the investment,
      // and the reported name must follow.
      const InputItem* item = std::string(c.what) == "a loan's interest rate" ? loan : investment;
      EXPECT_EQ(check.name, item_name(item->nameNumber, item->listKind, 0, kSlot));
    }
    // Back to a harmless number, 1 for a currency and 0 for an item, or the next case's usable
    // number would be refused as well.
    c.set(c.message == msgCurrencyRatesUnusable ? 1.0 : 0.0);
  }
  // The loop leaves the life at 0. With 4 again the whole project must pass, which shows that no
  // case left an unusable number behind.
  block().image.depreciation.life = 4;
  EXPECT_EQ(check_calculation_inputs(kSlot).message, calcInputsUsable);
}

TEST_F(CalcInputCheckTest, LoanRatesOfMinus100PercentOrBelow) {
  InputItem* loans = project.add_root(kindFinancing, rootLoansA, 331);
  auto loan = TestProject::make_construction_loan();
  // -100 is finite and smaller in size than the 900 accepted above, so it is refused for its sign
  // and size together, with a message of its own. It is added before the loan is moved into the
  // project.
  loan->rateChanges.push_back({-100.0, date_of(1, 1, 2002)});
  project.add_loan(loans, 41, std::move(loan));
  EXPECT_EQ(check_calculation_inputs(kSlot).message, msgLoanRateTooLow);
}

TEST_F(CalcInputCheckTest, ReportCurrencyMustExist) {
  data().image.economicEnabled = 1;
  data().economicSettings = std::make_unique<EconomicSettings>();
  data().economicSettings->valuationMode = 2;
  // Three currencies have the indices 0 to 2, so 5 names none.
  data().economicSettings->reportCurrency = 5;
  EXPECT_EQ(check_calculation_inputs(kSlot).message, msgReportCurrencyMissing);
  data().economicSettings->reportCurrency = 2;
  // The same 0 passed in the rates test, where nothing used currency 2; reporting in that currency
  // makes it count.
  currency(2).rateB = 0.0;  // now used
  EXPECT_EQ(check_calculation_inputs(kSlot).message, msgCurrencyRatesUnusable);
}

// The run shows the message naming the currency and calculates nothing.
int shownMessage = 0;
std::string shownArgument;

// A month or a day outside the calendar, or a year beyond it: present values
// discounted to it would mean nothing. Year 0 is a record not set yet, which
// the calculation replaces by the default date.
TEST_F(CalcInputCheckTest, DiscountDateMustBeADate) {
  struct Case {
    const char* what;
    // Given as day, month, year: {31, 4, 2027} is refused because April has 30 days.
    PackedDate date;
    int message;
  } cases[] = {
      {"the last day of a year", PackedDate{31, 12, 2027}, calcInputsUsable},
      {"the first day of the calendar's first year", PackedDate{1, 1, 1}, calcInputsUsable},
      {"year 0, not set yet", PackedDate{31, 12, 0}, calcInputsUsable},
      {"month 0", PackedDate{31, 0, 2027}, msgDiscountDateUnusable},
      {"year 2201", PackedDate{31, 12, 2201}, msgDiscountDateUnusable},
      {"month 13", PackedDate{1, 13, 2027}, msgDiscountDateUnusable},
      {"31 April", PackedDate{31, 4, 2027}, msgDiscountDateUnusable},
      {"day 0", PackedDate{0, 6, 2027}, msgDiscountDateUnusable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data().discount().discountDate = c.date;
    const CalcInputCheck check = check_calculation_inputs(kSlot);
    EXPECT_EQ(check.message, c.message);
    if (c.message != calcInputsUsable) {
      EXPECT_FALSE(check.name.empty());
    }
  }
}

int record_error(int message, const char* argument) {
  shownMessage = message;
  // A std::string must not be built from a null pointer, so a message without an argument is kept
  // as an empty string.
  shownArgument = argument ? argument : "";
  return 0;
}

TEST_F(CalcInputCheckTest, RunIsRefusedWithAMessage) {
  std::strncpy(currency(1).name, "Dollar", sizeof currency(1).name);
  currency(1).rateA = 0.0;
  MessageBoxHooks hooks{};
  hooks.showErrorBox = record_error;
  set_message_box_hooks(hooks);
  // Set beforehand, so that the 0 expected at the end shows the refused run cleared it.
  slots[kSlot].resultsValid = 1;
  EXPECT_FALSE(run_project_calculation(kSlot));
  // Taken out before the expectations; the hooks outlive this test and would otherwise catch the
  // messages of later ones.
  reset_message_box_hooks();
  EXPECT_EQ(shownMessage, msgCurrencyRatesUnusable);
  EXPECT_EQ(shownArgument, "Dollar");
  EXPECT_EQ(slots[kSlot].calcWarnings[warningInputsRefused], 1);
  EXPECT_EQ(slots[kSlot].resultsValid, 0);
  EXPECT_FALSE(slots[kSlot].periodYear.empty());  // the fixture's maps: nothing was rebuilt or freed
}

}  // namespace
