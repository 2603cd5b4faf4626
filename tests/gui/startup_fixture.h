// Running the program's start-up inside the test process: the test is the
// running instance, with its own temporary folders and single-instance
// channel, and answers the start screen and the message boxes through their
// real buttons.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/temp_folder.h"

struct VgmWidget;

// Sets environment variables for the life of the object and puts the old
// values back.
class EnvironmentGuard {
 public:
  EnvironmentGuard();
  ~EnvironmentGuard();
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  std::map<std::string, std::string> saved_;
  std::vector<std::string> unset_;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs start_program with the arguments after the program's name.
  int runProgram(const std::vector<std::string>& arguments);
  // Runs the program and, once its event loop runs, the steps; then closes
  // every project without saving and ends the program. The steps must run
  // to their end without a fatal failure.
  void runWithSteps(const std::function<void()>& steps);
  // Writes a file into the work folder.
  void writeWorkFile(const std::string& name, const std::string& bytes = "x");
  bool workFileExists(const std::string& name) const;
  std::string readWorkFile(const std::string& name) const;

  // What the fake user does.
  bool confirmStartScreen = true;  // press OK once it can be used
  bool closeStartScreenAtOnce = false;
  std::deque<bool> backupAnswers;      // Yes (true) or No for each question about a backup
  bool terminateAtQuestion = false;    // a termination signal arrives instead of an answer
  std::vector<std::string> questions;  // texts of the message boxes shown
  int startScreens = 0;
  // Runs once the event loop runs (the main window is open).
  std::function<void()> whileRunning;
  // Runs while the start screen is shown.
  std::function<void()> atStartScreen;

  std::filesystem::path startFolder;
  std::unique_ptr<EnvironmentGuard> environment;
  std::unique_ptr<TempFolder> folder;
};

// The files handed to the open command (until opening exists, start-up
// hands them to a hook).
extern std::vector<std::string> openedFiles;
