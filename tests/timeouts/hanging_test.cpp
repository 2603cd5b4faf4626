// A test that hangs when VARNOK_TEST_HANG is set (and passes at once
// otherwise): the check window_test_timeouts runs it hanging and expects the
// test runner to stop it at its timeout and report it failed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

TEST(Timeouts, HangsWhenAskedTo) {
  if (!std::getenv("VARNOK_TEST_HANG")) GTEST_SKIP() << "runs only for the timeout check";
  for (;;) pause();
}
