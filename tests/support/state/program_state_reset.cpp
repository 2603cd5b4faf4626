// The top-level fixture of every test program that links the model: before
// each test the program's plain global state is put back as the program
// starts (model/program_state.h), so that no test sees what an earlier one
// in the same process left behind. The settings, the interface language and
// the folders, which the program reads from its files and keeps to its end,
// and the report language's direction and upper-case table, which a print
// leaves as it printed, are put back as each test found them when it ends,
// and as each suite found them when it ends (a suite's set-up may set them
// for its tests): a test that prints in a report language written right to
// left, or points the work folder elsewhere, hands that to no test after it
// (an input listing made after one such print stood mirrored).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "model/folders.h"
#include "model/program_state.h"
#include "model/settings_record.h"
#include "model/text/label_text.h"
#include "model/text/languages.h"

namespace {

struct KeptSettings {
  SettingsRecord settings;
  int interfaceLanguage;
  FolderRecord folders;
  int outputRtl;
  unsigned char outputUpperTable[256];
};

KeptSettings settings_now() {
  KeptSettings kept{::settings, ::interfaceLanguage, ::paths, ::outputRtl, {}};
  std::copy(std::begin(::outputUpperTable), std::end(::outputUpperTable), kept.outputUpperTable);
  return kept;
}

void put_back(const KeptSettings& kept) {
  ::settings = kept.settings;
  ::interfaceLanguage = kept.interfaceLanguage;
  ::paths = kept.folders;
  ::outputRtl = kept.outputRtl;
  std::copy(std::begin(kept.outputUpperTable), std::end(kept.outputUpperTable), ::outputUpperTable);
}

class ProgramStateReset : public ::testing::EmptyTestEventListener {
  void OnTestSuiteStart(const ::testing::TestSuite&) override { suiteFound_ = settings_now(); }
  void OnTestStart(const ::testing::TestInfo&) override {
    testFound_ = settings_now();
    reset_program_state();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { put_back(testFound_); }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { put_back(suiteFound_); }

  KeptSettings suiteFound_{}, testFound_{};
};

// Appended when the program starts, before any test runs.
const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
  return true;
}();

}  // namespace
