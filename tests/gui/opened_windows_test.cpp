// Windows opened from the outline of the running program, as the user opens
// them (the line made current, Return): a financial item's window and its
// economic valuation are never open together, in either order, nor the
// financial window beside the overview grid of its economic area (each
// store wrote its own copy of the valuation's record), nor the output
// valuation beside the sales table editor; an open input window holds
// Calculate back; and the remarks dialog opened from a window preselects
// that window's topic.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "user_driver.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"

namespace {

std::vector<int> shown;

int record_box(int n, const char*) {
  shown.push_back(n);
  return 0;
}

class OpenedWindows : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    shown.clear();
  }
  // Runs the program with the samples open: the fish cannery (economic
  // analysis) and the dairy (cost centres); ends it afterwards.
  void run(const std::function<void()>& steps) {
    runWithSteps([&] {
      MessageBoxHooks hooks{};
      hooks.showErrorBox = record_box;
      hooks.showNoticeBox = record_box;
      hooks.askYesAllNoCancel = [](int n, const char* a, int) { return record_box(n, a) + 3; };
      set_message_box_hooks(hooks);
      for (const char* file : {"fish_cannery.Q30", "dairy.Q30"}) {
        const int slot = open_project_file((std::string(VARNOK_SOURCE_DIR) + "/examples/" + file).c_str(), 0);
        ASSERT_GE(slot, 0) << file;
        ASSERT_TRUE(outline_driver::open_branch(slots[slot].data.inputRoot, slot, true)) << file;
      }
      shown.clear();
      steps();
      reset_message_box_hooks();
    });
  }
  static int slot_of(const char* title) {
    for (int s = 0; s < slotCount; ++s) {
      if (slots[s].inUse() && slots[s].fileName.find(title) != std::string::npos) return s;
    }
    return -1;
  }
  static VgmWidget* project_window(int slot) { return static_cast<VgmWidget*>(projectViews[slot].projectWindow); }
  // A click on the item's line in its project's outline, and Return.
  static void open_from_outline(InputItem* item, int slot) {
    ASSERT_TRUE(outline_driver::press_return_on(item, slot));
  }
  // A command of a window's menu bar, chosen as the user does.
  static void choose(VgmWidget* window, int menu, int command) {
    VgmMenu* m = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(window), menu);
    ASSERT_NE(m, nullptr);
    const int at = Vgm_MenuFindItem(m, command);
    ASSERT_GE(at, 0) << command;
    Vgm_MenuChoose(m, at);
    Vgm_ProcessEvents();
  }
  static void table_editors(int slot, bool on) {
    choose(project_window(slot), menuOptions, on ? commandTableEditors : commandClassicWindows);
    ASSERT_EQ(slots[slot].detailedWindows, on ? 0 : 1);
  }
  // Leaves a window as a user does (overview grids: by their Close).
  static void close(VgmWidget* window) {
    if (!window || !Vgm_WindowExists(window)) return;
    if (VgmWidget* closeButton = Vgm_ChildByName(window, "CloseBut")) {
      user::click(closeButton);
      Vgm_ProcessEvents();
    } else {
      user::leave(window);
    }
  }
  static VgmWidget* group_window(int slot, int entry) {
    const auto& record = slots[slot].data.groupWindow[static_cast<std::size_t>(entry - 1)];
    return record ? static_cast<VgmWidget*>(record->window) : nullptr;
  }
};

// The valuations of the cannery: the land (investment), the raw tuna
// (production cost) and the canned tuna (sales). Each order and the
// overview grid of the item's economic area.
TEST_F(OpenedWindows, AFinancialWindowAndItsValuationAreNeverOpenTogether) {
  run([&] {
    const int slot = slot_of("fish_cannery");
    ASSERT_GE(slot, 0);
    constexpr int outputsOverview = 7, inputsOverview = 8;
    struct Case {
      const char* what;
      int kind;
      std::initializer_list<int> key;
      int overview;
    };
    const Case cases[] = {
        {"land", kindInvestment, {1}, inputsOverview},
        {"raw_tuna", kindProductionCosts, {2, 1}, inputsOverview},
        {"canned_tuna", kindSales, {1}, outputsOverview},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      InputItem* item = samples::input(c.kind, c.key, slot);
      ASSERT_NE(item, nullptr);
      InputItem* valuation = item->linkedItem;
      ASSERT_NE(valuation, nullptr);

      // The valuation first: the financial window is refused with notice 14.
      open_from_outline(valuation, slot);
      ASSERT_NE(valuation->window, nullptr);
      shown.clear();
      open_from_outline(item, slot);
      EXPECT_EQ(item->window, nullptr);
      EXPECT_EQ(shown, std::vector<int>{messageValuationOpen});
      EXPECT_TRUE(render_test_picture(Vgm_MainWindow(), std::string("counterpart_open_") + c.what));
      close(static_cast<VgmWidget*>(valuation->window));

      // The financial window first: the valuation is refused.
      open_from_outline(item, slot);
      ASSERT_NE(item->window, nullptr);
      shown.clear();
      open_from_outline(valuation, slot);
      EXPECT_EQ(valuation->window, nullptr);
      EXPECT_EQ(shown, std::vector<int>{messageFinancialWindowOpen});
      close(static_cast<VgmWidget*>(item->window));

      // The area's overview grid, opened with the table editors, then the
      // classic windows chosen again: the financial window is refused.
      table_editors(slot, true);
      open_from_outline(valuation, slot);
      VgmWidget* overview = group_window(slot, c.overview);
      ASSERT_NE(overview, nullptr);
      table_editors(slot, false);
      shown.clear();
      open_from_outline(item, slot);
      EXPECT_EQ(item->window, nullptr);
      EXPECT_EQ(shown, std::vector<int>{messageValuationOpen});
      close(overview);
    }
  });
}

// A table editor open over the financial data: the sales editor holds the
// output valuation back, the investment editor leaves the input valuation
// free (only the linked item's own window holds it back).
TEST_F(OpenedWindows, OnlyTheSalesTableEditorHoldsItsValuationBack) {
  run([&] {
    const int slot = slot_of("fish_cannery");
    ASSERT_GE(slot, 0);
    constexpr int investmentEditor = 2, salesEditor = 4;
    struct Case {
      const char* what;
      int kind;
      std::initializer_list<int> key;
      int editor;
      bool refused;
    };
    const Case cases[] = {
        {"canned_tuna", kindSales, {1}, salesEditor, true},
        {"land", kindInvestment, {1}, investmentEditor, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      InputItem* item = samples::input(c.kind, c.key, slot);
      ASSERT_NE(item, nullptr);
      InputItem* valuation = item->linkedItem;
      ASSERT_NE(valuation, nullptr);
      table_editors(slot, true);
      open_from_outline(item, slot);
      VgmWidget* editor = group_window(slot, c.editor);
      ASSERT_NE(editor, nullptr);
      table_editors(slot, false);
      shown.clear();
      open_from_outline(valuation, slot);
      if (c.refused) {
        EXPECT_EQ(valuation->window, nullptr);
        EXPECT_EQ(shown, std::vector<int>{messageFinancialWindowOpen});
      } else {
        EXPECT_NE(valuation->window, nullptr);
        EXPECT_TRUE(shown.empty());
        close(static_cast<VgmWidget*>(valuation->window));
      }
      close(editor);
    }
  });
}

// An input window opened from the outline holds Calculate back until it is
// left.
TEST_F(OpenedWindows, AnOpenInputWindowHoldsTheCalculationBack) {
  run([&] {
    const int slot = slot_of("fish_cannery");
    ASSERT_GE(slot, 0);
    InputItem* item = samples::input(kindSales, {1}, slot);
    ASSERT_NE(item, nullptr);
    // The Calculation menu opened over the project window, as it shows.
    auto offered = [&] {
      user::activate(project_window(slot));
      if (!user::open_menu(project_window(slot), menuCalculation)) return false;
      const bool shown = user::command_offered(project_window(slot), commandCalculate);
      user::press(keys::Escape);
      user::press(keys::Escape);
      return shown;
    };
    EXPECT_TRUE(offered());
    open_from_outline(item, slot);
    ASSERT_NE(item->window, nullptr);
    EXPECT_FALSE(offered());
    close(static_cast<VgmWidget*>(item->window));
    EXPECT_TRUE(offered());
  });
}

// The remarks dialog from the tool bar preselects the topic of the window in
// front: a table editor's, the overview grid's and an economic window's is
// the kind of the item it was opened for (it was topic 1 for all of them).
TEST_F(OpenedWindows, RemarksPreselectTheTopicOfTheWindowInFront) {
  static int preselected = 0;
  run([&] {
    // The dialog's topic is read and the dialog closed by its close box.
    Vgm_SetModalHook([](VgmWidget* dialog) {
      VgmWidget* combo = Vgm_ChildByName(dialog, "TopicCBox");
      const int i = Tkit_ComboSelected(combo);
      preselected = i >= 0 ? static_cast<int>(Tkit_ComboItemValue(combo, i)) : -1;
      render_test_picture(dialog, "remarks_from_a_window");
      system_close(dialog);
    });
    const int cannery = slot_of("fish_cannery"), dairy = slot_of("dairy");
    ASSERT_GE(cannery, 0);
    ASSERT_GE(dairy, 0);
    constexpr int editor = 1, overviewGrid = 2, classic = 3;
    struct Case {
      const char* what;
      int slot;
      int opens;  // a table editor, an overview grid or a classic window
      int entry;  // the group window of an editor or overview grid
      int kind;
      std::initializer_list<int> key;
      bool counterpart;  // the valuation of the item
    };
    const Case cases[] = {
        {"sales editor (90)", cannery, editor, 4, kindSales, {1}, false},
        {"equity editor (91)", cannery, editor, 5, kindFinancing, {1, 1}, false},
        {"production-cost editor (92)", cannery, editor, 3, kindProductionCosts, {2, 1}, false},
        {"investment editor (93)", cannery, editor, 2, kindInvestment, {1}, false},
        {"cost-centre editor (94)", dairy, editor, 1, kindCostCentres, {2}, false},
        {"economic item editor (95)", cannery, editor, 9, kindEconomic, {5, 1}, false},
        {"loan editor (96)", cannery, editor, 6, kindFinancing, {2, 21}, false},
        {"outputs overview (30)", cannery, overviewGrid, 7, kindSales, {1}, true},
        {"inputs overview (30)", cannery, overviewGrid, 8, kindInvestment, {1}, true},
        {"output valuation (35)", cannery, classic, 0, kindSales, {1}, true},
        {"input valuation (36)", cannery, classic, 0, kindProductionCosts, {2, 1}, true},
        {"economic settings (31)", cannery, classic, 0, kindEconomic, {1}, false},
        {"economic user item (32)", cannery, classic, 0, kindEconomic, {5, 1}, false},
        {"employment (34)", cannery, classic, 0, kindEconomic, {5, 5}, false},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      InputItem* item = samples::input(c.kind, c.key, c.slot);
      ASSERT_NE(item, nullptr);
      if (c.counterpart) item = item->linkedItem;
      ASSERT_NE(item, nullptr);
      table_editors(c.slot, c.opens != classic);
      open_from_outline(item, c.slot);
      auto* window = c.opens == classic ? static_cast<VgmWidget*>(item->window) : group_window(c.slot, c.entry);
      ASSERT_NE(window, nullptr);
      Vgm_ActivateWindow(window);
      Vgm_ProcessEvents();
      VgmWidget* bar = Vgm_ChildByName(Vgm_MainWindow(), "TBar");
      ASSERT_EQ(Tkit_ToolBarIsEnabled(bar, commandRemarks), 1);
      preselected = 0;
      EXPECT_TRUE(user::click_tool(bar, commandRemarks));
      Vgm_ProcessEvents();
      EXPECT_EQ(preselected, item->kind);
      close(window);
    }
    table_editors(cannery, false);
    table_editors(dairy, false);
    Vgm_SetModalHook(nullptr);
  });
}

}  // namespace
