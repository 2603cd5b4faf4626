// The setting of the tests of one item's window on a template project: the
// window opened on the test's item, and at the end the window left by the
// user without storing.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

class ItemWindowTest : public SettingsDialogTest {
 protected:
  // The project's slot: not the first, so that nothing takes slot 0 for it.
  static constexpr int projectSlot = 1;
  // A message box's No.
  static constexpr int answerNo = 3;

  void SetUp() override {
    SettingsDialogTest::SetUp();
    project = std::make_unique<TemplateSlot>(projectSlot);
    ASSERT_TRUE(project->loaded());
  }
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) {
      // Left without storing: the question about the changes answered No.
      MessageBoxHooks hooks = message_box_hooks();
      hooks.askYesAllNoCancel = [](int, const char*, int) { return answerNo; };
      set_message_box_hooks(hooks);
      user::leave(window);
    }
    project.reset();
    SettingsDialogTest::TearDown();
  }
  // The window of the kind opened on the item.
  void open_on_item(WindowKind kind) {
    ASSERT_EQ(open_window(kind, item, projectSlot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
  }

  std::unique_ptr<TemplateSlot> project;
  InputItem* item = nullptr;
  VgmWidget* window = nullptr;
};
