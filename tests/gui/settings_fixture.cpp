/*
 * Sets up and takes down the surroundings of a settings dialog, so that it can run modally without
 * a person at the screen. SetUp saves the global settings, points the program to a temporary
 * folder, fills in known values and installs hooks for message boxes and modal runs. When a dialog
 * becomes modal, the hook takes the next queued action and gives it the window. Boxes that the
 * action causes are logged and answered from the test's list. TearDown removes the hooks and puts
 * the globals back.
 */
#include "settings_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <QTimer>

#include "framework/message_box_window.h"
#include "framework/window_framework.h"
#include "framework/window_registry.h"
#include "model/folders.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// These point to the lists of the running test, which owns them. The message box hooks are plain
// functions and reach the test's members this way.
std::deque<std::function<void(VgmWidget*)>>* queued = nullptr;
std::deque<int>* answerList = nullptr;
std::vector<int>* asked = nullptr;

int answer(int message, const char*) {
  asked->push_back(message);
  // With no answer left, 1 is given. After answers = {3} the first question gets 3 and a second
  // one gets 1.
  if (answerList->empty()) return 1;
  const int a = answerList->front();
  answerList->pop_front();
  return a;
}

}  // namespace

void SettingsDialogTest::SetUp() {
  FrameworkTest::SetUp();
  // Saved before anything below changes them; TearDown writes both back.
  savedSettings = settings;
  savedLanguage = interfaceLanguage;
  folder = std::make_unique<TempFolder>();
  // The environment has to name the temporary folder before the folder record is loaded, because
  // the settings are then rebuilt from paths.workFolder.
  folder->exportEnvironment();
  std::string error;
  ASSERT_EQ(load_folder_record(&error), 0) << error;
  texts.reset();
  interfaceLanguage = 1;
  ASSERT_EQ(load_interface_language(1, 0), 1);
  locale = std::make_unique<FixedLocale>(FixedLocale::numbers(".", ","));
  rebuild_settings_record(settings, paths.workFolder);
  // The tests compare with these exact values: the name appears in the currency list, and the
  // point with two decimals gives texts such as "12.00".
  std::snprintf(settings.defaultCurrencyName, sizeof settings.defaultCurrencyName, "%s", "Local currency");
  std::snprintf(settings.defaultCurrencyCode, sizeof settings.defaultCurrencyCode, "%s", "LC");
  std::snprintf(settings.decimalSeparator, sizeof settings.decimalSeparator, "%s", ".");
  std::snprintf(settings.thousandsSeparator, sizeof settings.thousandsSeparator, "%s", ",");
  settings.groupThousands = 1;
  settings.numberDecimals = 2;
  std::memset(settings.languagePresent, 0, sizeof settings.languagePresent);
  settings.languagePresent[1] = 1;
  settings.outputLanguageSetting = 1;
  settings.storedLanguage = 1;

  queued = &actions;
  answerList = &answers;
  asked = &messages;
  MessageBoxHooks hooks{};
  hooks.askOkCancel = answer;
  hooks.askYesNo = answer;
  hooks.askYesNoCancel = answer;
  // Error and notice boxes are only logged. They take no answer from the list, so a test queues
  // answers for questions alone.
  hooks.showErrorBox = [](int m, const char*) {
    asked->push_back(m);
    return 0;
  };
  hooks.showNoticeBox = hooks.showErrorBox;
  set_message_box_hooks(hooks);
  set_startup_finished(1);
  // The defaults dialog opens the number format through the registry.
  register_window(WindowKind::numberFormat, numberFormatDialog);
  Vgm_SetModalHook([](VgmWidget* window) {
    if (queued->empty()) {
      system_close(window);
      return;
    }
    // Taken off the list before it runs, so that a dialog opened from within the action gets the
    // next entry and not the same one again.
    auto action = std::move(queued->front());
    queued->pop_front();
    action(window);
    // A failed assertion inside the action must not leave the run open.
    close_soon(window);
  });
}

void SettingsDialogTest::TearDown() {
  // The hooks go first, so nothing can reach the test's lists any more. The language is unloaded
  // before interfaceLanguage gets its old number back, and the base class comes last, as the
  // reverse of SetUp.
  Vgm_SetModalHook(nullptr);
  clear_window_registry();
  reset_message_box_hooks();
  unload_interface_language();
  interfaceLanguage = savedLanguage;
  settings = savedSettings;
  locale.reset();
  folder.reset();
  FrameworkTest::TearDown();
}

std::string SettingsDialogTest::work_file(const std::string& name) const {
  std::string bytes;
  // A file that cannot be read and an empty file both give "", so tests that compare with ""
  // cannot tell them apart.
  if (!read_whole_file(folder->workFolder() + "/" + name, &bytes)) return std::string();
  return bytes;
}

std::string SettingsDialogTest::defaults_file() const { return work_file("Q3_DEFAU.LTS"); }

void SettingsDialogTest::keep_picture(VgmWidget* window, const std::string& name) {
  const char* pictures = std::getenv("VARNOK_TEST_PICTURES");
  // Unset and empty both mean that no pictures are wanted, which is the normal run.
  if (!pictures || !*pictures) return;
  std::filesystem::create_directories(pictures);
  grab_to_png(window, std::string(pictures) + "/" + name + ".png");
}

void SettingsDialogTest::enter(VgmWidget* edit, const std::string& text) { user::enter(edit, text); }

void SettingsDialogTest::type_over(VgmWidget* edit, const std::string& text) {
  // End and then Shift+Home select the whole text wherever the click put the caret, so typing
  // replaces it. There is no Tab at the end, and the entry is not yet checked as it would be on
  // leaving the field.
  user::click(edit);
  user::press(keys::End);
  user::press(keys::Home, keys::Shift);
  user::type(text);
}

void SettingsDialogTest::close_soon(VgmWidget* window) {
  // A delay of zero runs this when control returns to the event loop, after the current action.
  // The window may be gone by then, so the pointer is tested before it is used.
  QTimer::singleShot(0, [window] {
    if (Vgm_WindowExists(window)) system_close(window);
  });
}
