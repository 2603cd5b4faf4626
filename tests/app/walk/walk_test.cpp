/*
 * Brings the program to a usable state step by step: samples copied, desktop up, program launched,
 * start screen closed, opened project settled. Each step asserts fatally and start hands a failure
 * on at once, so no later step runs against a program that is not ready.
 */
#include "walk_test.h"

namespace walk {

void WalkTest::TearDown() {
  if (!HasFailure()) return;
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Members are destroyed only after TearDown, so the desktop still stands to be pictured.
  keep_picture(std::string(test->test_suite_name()) + "-" + test->name() + "-at-the-end");
}

void WalkTest::start_program(const std::vector<std::string>& samples, const std::vector<std::string>& arguments) {
  for (const std::string& name : samples) copy_sample(folder, name);
  ASSERT_EQ(desktop.start(screenWidth, screenHeight), "");
  ASSERT_TRUE(start_varnok(desktop, folder, arguments));
}

void WalkTest::start(const std::vector<std::string>& samples, const std::vector<std::string>& opened, Where where) {
  std::vector<std::string> arguments;
  for (const std::string& name : opened) arguments.push_back(sample(name));
  ASSERT_NO_FATAL_FAILURE(start_program(samples, arguments));
  ASSERT_NO_FATAL_FAILURE(close_start_screen(where));
  if (!opened.empty()) {
    ASSERT_NO_FATAL_FAILURE(wait_for_opened_project(where));
  }
}

void WalkTest::wait_for_opened_project(Where where) {
  ASSERT_TRUE(close_warnings(folder, 0, where) && !settled_current_line(where).empty()) << "the project does not open";
}

void WalkTest::close_start_screen(Where where) {
  // The qualified name reaches the namespace's function; unqualified, it would find this member.
  ASSERT_TRUE(walk::close_start_screen(folder, where)) << "the start screen did not come and go\n" << errors();
}

void WalkTest::keep_picture(const std::string& name) const {
  if (!pictures.empty()) screen_picture(pictures + "/" + name + ".png");
}

}  // namespace walk
