// Ctrl+Return is OK in every window: Return takes a field's or a cell's
// entry and Tab stays in a grid, so a keyboard user stores a window with
// it. What was typed and not yet left counts, as with a click on OK.
#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <string>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "outline_driver.h"
#include "shell/node_window.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

class OkKey : public StartupTest {};

// The field's text replaced by typing, the field not left.
void type_over(VgmWidget* field, const std::string& text) {
  ASSERT_NE(field, nullptr);
  user::click(field);
  user::press(keys::End);
  user::press(keys::Home, keys::Shift);
  user::type(text);
}

void ctrl_return() { user::press(keys::Return, keys::Control); }

TEST_F(OkKey, CtrlReturnStoresAWindowWithWhatWasTyped) {
  runWithSteps([&] {
    user::Messages messages;
    const std::string file = std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30";
    const int slot = open_project_file(file.c_str(), 0);
    ASSERT_GE(slot, 0);
    auto* projectWindow = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
    // A field of an input window: the raw materials' unit price.
    InputItem* raw = find_item(treeInput, kindProductionCosts, ItemKey({1, 1}), slot);
    ASSERT_NE(raw, nullptr);
    ASSERT_TRUE(outline_driver::double_click_item(raw, slot));
    auto* window = static_cast<VgmWidget*>(raw->window);
    ASSERT_NE(window, nullptr);
    VgmWidget* price = Vgm_ChildByName(window, "PriceTEd");
    const std::string before = user::text(price);
    ASSERT_NE(before.rfind("30", 0), 0u) << before;
    type_over(price, "30");
    ctrl_return();
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(window)) << "Ctrl+Return did not close the window";
    EXPECT_EQ(slots[slot].modified, 1) << "nothing was stored";
    ASSERT_TRUE(outline_driver::double_click_item(raw, slot));
    window = static_cast<VgmWidget*>(raw->window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(user::text(Vgm_ChildByName(window, "PriceTEd")).rfind("30", 0), 0u);
    user::cancel(window);

    // A field of a dialog: the defaults' backup minutes.
    const SettingsRecord kept = settings;
    static bool ended = false;
    Vgm_SetModalHook([](VgmWidget* dialog) {
      const WindowContext* ctx = context_of_window(dialog);
      if (!ctx || ctx->kind != WindowKind::defaults) return;
      QTimer::singleShot(0, [dialog] {
        type_over(Vgm_ChildByName(dialog, "BackupTEd"), "17");
        ctrl_return();
        ended = !user::end_left_open(dialog, "Ctrl+Return");
      });
    });
    user::choose_command(projectWindow, commandDefaults);
    Vgm_SetModalHook(nullptr);
    EXPECT_TRUE(ended) << "Ctrl+Return did not end the dialog";
    EXPECT_EQ(settings.backupMinutes, 17);
    settings = kept;  // the next tests start from the defaults as they were
    EXPECT_TRUE(messages.shown.empty());
  });
}

}  // namespace
