// The program running with a project file open, worked as a user works it
// from its outline; every message box it shows is noted (a question is
// answered Cancel, so that nothing is stored unasked).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "toolkit/gui/vgm_window.h"

class OpenProjectTest : public StartupTest {
 protected:
  // Runs the program, opens the file (its whole path) and runs the steps.
  void run(const std::string& path, const std::function<void()>& steps) {
    runWithSteps([&] {
      shownBoxes.clear();
      MessageBoxHooks hooks{};
      hooks.showErrorBox = note_box;
      hooks.showNoticeBox = note_box;
      hooks.askOkCancel = cancel_box;
      hooks.askYesNoCancel = cancel_box;
      set_message_box_hooks(hooks);
      slot = open_project_file(path.c_str(), 0);
      ASSERT_GE(slot, 0);
      Vgm_ProcessEvents();
      steps();
    });
  }

  int slot = -1;
  // The numbers of the message boxes shown since the program ran.
  static inline std::vector<int> shownBoxes;

 private:
  static int note_box(int message, const char*) {
    shownBoxes.push_back(message);
    return 0;
  }
  static int cancel_box(int message, const char*) {
    shownBoxes.push_back(message);
    return answerCancel;
  }
};
