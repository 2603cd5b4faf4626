// The top-level fixture of every test program that links the model: before
// each test the program's plain global state is put back as the program
// starts (model/program_state.h), so that no test sees what an earlier one
// in the same process left behind.
#include <gtest/gtest.h>

#include "model/program_state.h"

namespace {

class ProgramStateReset : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { reset_program_state(); }
};

// Appended when the program starts, before any test runs.
const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
  return true;
}();

}  // namespace
