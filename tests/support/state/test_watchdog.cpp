// Each test keeps its own timeout though ctest runs a whole suite of tests in
// one process: the watchdog stops the program, naming the test, when a test
// runs longer than the timeout ctest hands every test of the program
// (VARNOK_TEST_TIMEOUT, in seconds). What runs around the tests (the start
// before the first, a suite's set-up, the end after the last) is guarded
// the same way, so that no part of the process can hang unnamed. Without
// the variable (a program started by hand) nothing is guarded. The waits
// of a test last as long as its timeout allows (test_patience.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "test_patience.h"

namespace {

using Clock = std::chrono::steady_clock;

// The exit status of a program the watchdog stops; ctest reports it failed.
constexpr int timedOutStatus = 1;

int timeout_seconds() {
  const char* text = std::getenv("VARNOK_TEST_TIMEOUT");
  return text ? std::atoi(text) : 0;
}

// A test started by hand waits as long as a test of a window folder may by
// default.
constexpr int unguardedTimeoutSeconds = 300;
// What a wait leaves of the test's timeout, so that the test reports what
// it waited for, keeps its pictures and stops what it started before the
// watchdog stops it: a minute, or a fifth of a shorter timeout.
constexpr int reportSeconds = 60;
constexpr int reportShare = 5;

// When the part of the program now running (a test, or what runs around
// the tests) started; written and read on the tests' own thread.
std::atomic<Clock::rep> partStart{Clock::now().time_since_epoch().count()};

void start_part() { partStart = Clock::now().time_since_epoch().count(); }

class Watchdog {
 public:
  // Guards `what` from now on, then watches.
  Watchdog(int seconds, std::string what) : seconds_(seconds) {
    arm(std::move(what));
    std::thread([this] { watch(); }).detach();
  }

  // From now on `what` runs, with a whole timeout of its own.
  void arm(std::string what) {
    start_part();
    std::lock_guard<std::mutex> lock(mutex_);
    what_ = std::move(what);
    deadline_ = Clock::now() + std::chrono::seconds(seconds_);
    changed_.notify_one();
  }

 private:
  void watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      const Clock::time_point deadline = deadline_;
      changed_.wait_until(lock, deadline);
      if (deadline_ == deadline && Clock::now() >= deadline) stop_program();
    }
  }

  // Written straight to the descriptor: the test's thread may hold the
  // locks of the standard streams while it hangs.
  [[noreturn]] void stop_program() const {
    const std::string text = "\n[ TIMEOUT  ] " + what_ + " ran longer than its timeout of " + std::to_string(seconds_) +
                             " s; the watchdog stops the test program\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    std::_Exit(timedOutStatus);
  }

  const int seconds_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string what_;
  Clock::time_point deadline_;
};

std::string test_name(const ::testing::TestInfo& test) {
  return std::string(test.test_suite_name()) + "." + test.name();
}

class WatchdogListener : public ::testing::EmptyTestEventListener {
 public:
  explicit WatchdogListener(Watchdog& watchdog) : watchdog_(watchdog) {}

 private:
  void OnTestSuiteStart(const ::testing::TestSuite& suite) override {
    watchdog_.arm(std::string("the set-up of the suite ") + suite.name());
  }
  void OnTestStart(const ::testing::TestInfo& test) override { watchdog_.arm("the test " + test_name(test)); }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    watchdog_.arm("what follows the test " + test_name(test));
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override { watchdog_.arm("the end of the test program"); }

  Watchdog& watchdog_;
};

// Without a watchdog, each test's waits still count from its start.
class PatienceListener : public ::testing::EmptyTestEventListener {
  void OnTestSuiteStart(const ::testing::TestSuite&) override { start_part(); }
  void OnTestStart(const ::testing::TestInfo&) override { start_part(); }
  void OnTestEnd(const ::testing::TestInfo&) override { start_part(); }
};

// Armed when the program starts, before main. The watchdog is never freed:
// its thread watches until the process ends.
Watchdog* const watchdog = [] {
  const int seconds = timeout_seconds();
  if (seconds <= 0) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PatienceListener);
    return static_cast<Watchdog*>(nullptr);
  }
  auto* made = new Watchdog(seconds, "the start of the test program");
  ::testing::UnitTest::GetInstance()->listeners().Append(new WatchdogListener(*made));
  return made;
}();

}  // namespace

std::chrono::milliseconds patience_left() {
  const int timeout = timeout_seconds() > 0 ? timeout_seconds() : unguardedTimeoutSeconds;
  const auto kept = std::chrono::seconds(std::min(reportSeconds, timeout / reportShare));
  const Clock::time_point end =
      Clock::time_point(Clock::duration(partStart.load())) + std::chrono::seconds(timeout) - kept;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}
