// A test that hangs when VARNOK_TEST_HANG is set (and passes at once
// otherwise), after one that passes in the same process: the check
// hanging_test_times_out runs the suite with the hang and expects the
// watchdog to stop the hanging test at its own timeout, name it, and the
// suite's entry to fail.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

TEST(Timeouts, PassesBeforeTheHang) { SUCCEED(); }

TEST(Timeouts, HangsWhenAskedTo) {
  if (!std::getenv("VARNOK_TEST_HANG")) GTEST_SKIP() << "runs only for the timeout check";
  for (;;) pause();
}
