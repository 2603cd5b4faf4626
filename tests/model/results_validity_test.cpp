// "The results no longer hold", written in one place: the warnings of the
// last calculation go with its results when the project changed, and stay
// when the run itself did not finish (they say why).
#include <gtest/gtest.h>

#include "model/project_slot.h"
#include "model/results_validity.h"
#include "support/slot_fixture.h"

namespace {

constexpr int negativeValue = 1;  // warning 1: a negative net present value
constexpr int writeFailed = 0;    // warning 0: a table not written

using ResultsValidity = SlotFixture;

TEST_F(ResultsValidity, TheWarningsGoWithResultsOnlyWhenTheProjectChanged) {
  struct Case {
    StaleCause cause;
    const char* what;
    bool warningsStay;
  };
  const Case cases[] = {{StaleCause::projectChanged, "the project changed", false},
                        {StaleCause::runUnfinished, "a run that did not finish", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectSlot& s = slots[0];
    s.resultsValid = 1;
    s.calcWarnings.fill(0);
    s.calcWarnings[negativeValue] = 1;
    s.calcWarnings[writeFailed] = 1;
    results_no_longer_hold(0, c.cause);
    EXPECT_EQ(s.resultsValid, 0);
    EXPECT_EQ(s.calcWarnings[negativeValue], c.warningsStay ? 1 : 0);
    EXPECT_EQ(s.calcWarnings[writeFailed], c.warningsStay ? 1 : 0);
  }
  // A slot that is none changes nothing.
  results_no_longer_hold(slotCount, StaleCause::projectChanged);
}

}  // namespace
