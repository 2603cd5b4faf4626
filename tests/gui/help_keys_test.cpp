// The help key and the Help menu in the running program: F1 in a sample's
// investment window, loan window, cash-flow table, project window,
// comparison window and File > Open's dialog opens the help viewer at that
// window's page; Help contents opens the contents; the viewer ends with the
// program. With VARNOK_TEST_PICTURES set, a picture of the viewer on each
// page is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_file_dialog.h"
#include "toolkit/gui/vgm_help.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "user_driver.h"

namespace {

constexpr int cashFlowGroup = 25;
constexpr int cashFlowKey = 1;

std::vector<int> notices;
int record_notice(int message, const char*) {
  notices.push_back(message);
  return 0;
}
int answer_cancel(int, const char*) { return 1; }
int answer_no(int, const char*) { return 3; }
int answer_cancel_all(int, const char*, int) { return 1; }

std::function<void(VgmWidget*)> onModal;
void answer_modal(VgmWidget* dialog) {
  if (onModal) onModal(dialog);
  else system_close(dialog);
}

// The viewer as the user sees it, kept as a picture in
// $VARNOK_TEST_PICTURES (when set).
void keep_viewer_picture(const std::string& name) {
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  if (!folder || !*folder) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != "HelpViewer" || !w->isVisible()) continue;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    w->grab().save(QString::fromLocal8Bit(folder) + "/help-viewer-" + QString::fromStdString(name) + ".png");
  }
}

class HelpKeys : public StartupTest {
 protected:
  // Runs the program, opens the project files (below the source folder),
  // each calculated as opening does, and runs the steps.
  void run(const std::vector<std::string>& files, const std::function<void()>& steps) {
    runWithSteps([&] {
      notices.clear();
      MessageBoxHooks hooks{};
      hooks.showErrorBox = record_notice;
      hooks.showNoticeBox = record_notice;
      hooks.askOkCancel = answer_cancel;
      hooks.askYesNo = answer_no;
      hooks.askYesNoCancel = answer_cancel;
      hooks.askYesAllNoCancel = answer_cancel_all;
      set_message_box_hooks(hooks);
      Vgm_SetModalHook(answer_modal);
      for (const std::string& file : files) {
        const std::string path = std::string(VARNOK_SOURCE_DIR) + "/" + file;
        slot = open_project_file(path.c_str(), 0);
        ASSERT_GE(slot, 0) << file;
        Vgm_ProcessEvents();
      }
      steps();
      onModal = nullptr;
    });
  }

  // F1 in the window, brought to the front by a click on it; the title of
  // the page the viewer shows then.
  static std::string help_key_in(VgmWidget* window) {
    user::activate(window);
    user::press(keys::F1);
    Vgm_ProcessEvents();
    return Vgm_HelpShown() ? Vgm_HelpPageTitle() : "(no viewer)";
  }

  // The item's window, opened by a double click on its outline line.
  VgmWidget* open_item(const std::string& key) {
    InputItem* item = unchanged::item_of_key(key, slot);
    if (!item || !outline_driver::double_click_item(item, slot)) return nullptr;
    Vgm_ProcessEvents();
    return static_cast<VgmWidget*>(item->window);
  }

  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }

  int slot = -1;
};

ResultNode* first_table(ResultNode* node, int group, int key) {
  for (; node; node = node->nextSibling) {
    if (node->group == group && node->key[0] == key && node->nodeKind == nodeKindTable) return node;
    if (ResultNode* found = first_table(node->firstChild, group, key)) return found;
  }
  return nullptr;
}

}  // namespace

TEST_F(HelpKeys, TheHelpKeyInTheInvestmentLoanCashFlowAndProjectWindowsOpensTheirPages) {
  run({"examples/brick_plant.Q30"}, [&] {
    struct Item {
      const char* key;
      const char* page;
      const char* picture;
    };
    for (const Item& item : {Item{"9.1", "Investment", "investment"}, Item{"13.2.21", "Loan", "loan"}}) {
      VgmWidget* window = open_item(item.key);
      ASSERT_NE(window, nullptr) << item.key;
      EXPECT_EQ(help_key_in(window), item.page);
      keep_viewer_picture(item.picture);
      EXPECT_TRUE(unchanged::close_with(window, unchanged::cancelButton));
    }
    EXPECT_EQ(help_key_in(project_window()), "Project window: the input tree");

    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandViewResults));
    EXPECT_EQ(help_key_in(project_window()), "Project window: the results after a calculation");
    ResultNode* cashFlow = first_table(slots[slot].data.resultRoot, cashFlowGroup, cashFlowKey);
    ASSERT_NE(cashFlow, nullptr);
    ASSERT_TRUE(outline_driver::show_node(cashFlow, slot));
    ASSERT_TRUE(outline_driver::double_click_line(outline_driver::outline_of(slot), cashFlow->outlineLine));
    Vgm_ProcessEvents();
    auto* table = static_cast<VgmWidget*>(cashFlow->window);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(help_key_in(table), "Cash flow for financial planning, and the Loans chart");
    keep_viewer_picture("cash-flow");
    EXPECT_TRUE(notices.empty());
  });
  // The program's end tells the viewer to quit.
  EXPECT_EQ(Vgm_HelpShown(), 0);
}

TEST_F(HelpKeys, TheHelpKeyInTheComparisonWindowAndTheHelpMenuOpenTheirPages) {
  run({"examples/brick_plant.Q30", "examples/dairy.Q30"}, [&] {
    std::string shown;
    onModal = [&](VgmWidget* dialog) {
      shown = help_key_in(dialog);
      keep_viewer_picture("comparison");
      // The viewer stands in front; a click brings the comparison back.
      user::activate(dialog);
      user::press(keys::Escape);
      user::end_left_open(dialog, "Escape");
    };
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandCompareProjects));
    onModal = nullptr;
    EXPECT_EQ(shown, "Project comparison");

    // File > Open's dialog.
    onModal = [&](VgmWidget* dialog) {
      shown = Tkit_IsFileDialog(dialog) ? help_key_in(dialog) : "(no file dialog)";
      user::activate(dialog);
      user::press(keys::Escape);
      user::end_left_open(dialog, "Escape");
    };
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandOpenProjectFile));
    onModal = nullptr;
    EXPECT_EQ(shown, "Open project");

    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandHelpContents));
    EXPECT_EQ(Vgm_HelpPageTitle(), "Contents");
    keep_viewer_picture("contents");
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandHelpOnHelp));
    EXPECT_EQ(Vgm_HelpPageTitle(), "Using help");
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandContextHelp));
    EXPECT_EQ(Vgm_HelpPageTitle(), "Project window: the input tree");
    EXPECT_TRUE(notices.empty());
  });
  EXPECT_EQ(Vgm_HelpShown(), 0);
}
