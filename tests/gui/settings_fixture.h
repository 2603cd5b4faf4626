// The setting of the settings dialogs' tests: a temporary work folder for
// the defaults, fonts and look files, the built language 1 as interface
// language, a fixed locale, message boxes that answer from a list, and
// modal runs that do what the test queued.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui_fixture.h"
#include "model/settings_record.h"
#include "support/fixed_locale.h"
#include "support/temp_folder.h"

struct VgmWidget;

class SettingsDialogTest : public FrameworkTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // What the next modal runs do, in order (each gets the window). A run
  // without a queued action is closed by the system.
  void then(std::function<void(VgmWidget*)> action) { actions.push_back(std::move(action)); }
  // The defaults file as it is now ("" when missing).
  std::string defaults_file() const;
  std::string work_file(const std::string& name) const;
  // Saves a picture of the window when VARNOK_TEST_PICTURES names a folder.
  static void keep_picture(VgmWidget* window, const std::string& name);
  // Closes the window by the system once the events run, unless the test
  // ended its modal run.
  static void close_soon(VgmWidget* window);
  // Types text into an edit field through the keys and leaves it by Tab.
  static void enter(VgmWidget* edit, const std::string& text);
  // Clicks into an edit field and types its text over, the caret left in
  // the field.
  static void type_over(VgmWidget* edit, const std::string& text);

  std::deque<std::function<void(VgmWidget*)>> actions;
  std::deque<int> answers;    // the message boxes' answers, in order
  std::vector<int> messages;  // the messages asked
  std::unique_ptr<TempFolder> folder;
  std::unique_ptr<FixedLocale> locale;
  SettingsRecord savedSettings{};
  int savedLanguage = 1;
};
