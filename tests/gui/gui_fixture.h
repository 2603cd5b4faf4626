// The setting of the framework tests: the built server folder as module
// folder (win_err, q3_colors, q3_icons, ...), an interface text list held
// in memory, and the model's state put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "gui_test_support.h"

struct ResHandle;

// Interface texts for a test: the given entries as the "Dialog" list of the
// interface language, for the life of the object.
class TestTexts {
 public:
  explicit TestTexts(const std::map<int, std::string>& entries);
  ~TestTexts();
  TestTexts(const TestTexts&) = delete;
  TestTexts& operator=(const TestTexts&) = delete;

 private:
  std::unique_ptr<MemoryModules> modules_;
  ResHandle* list_ = nullptr;
  ResHandle* saved_ = nullptr;
};

// The texts every framework test can rely on (button labels, titles, a few
// messages).
const std::map<int, std::string>& standard_test_texts();

struct SettingsRecord;

// The program's number separators for the life of the object (only their
// first characters count); the whole settings record comes back afterwards.
class ProgramSeparators {
 public:
  ProgramSeparators(const char* decimal, const char* thousands, int grouping);
  ~ProgramSeparators();
  ProgramSeparators(const ProgramSeparators&) = delete;
  ProgramSeparators& operator=(const ProgramSeparators&) = delete;

 private:
  std::unique_ptr<SettingsRecord> saved_;
};

class FrameworkTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<TestTexts> texts;
};
