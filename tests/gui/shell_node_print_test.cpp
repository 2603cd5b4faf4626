// "Print..." in the node menu of a line of the results outline prints that
// line's node (a group: the tables and charts below it) in the running
// program, without touching the print list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "calculation_driver.h"
#include "framework/project_view.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "outline_driver.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "pdf_reading.h"
#include "print/print_list.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// Opens an example project in the running program, calculates it, chooses Print from the menu of a
// results group's line and reads the PDF back. Hooks send the printout to a file and answer the
// print dialog, so nothing waits for a user. Message boxes are collected in boxes during the run
// and reported after it.
std::vector<std::pair<int, std::string>> boxes;

int record_box(int n, const char* a) {
  boxes.emplace_back(n, a ? a : "");
  return 0;
}

constexpr int commandPrint = 45;

class NodePrint : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    boxes.clear();
  }
  // The hooks are set outside the fixture, so they are removed here; otherwise a later test could
  // still print into this test's file.
  void TearDown() override {
    Vgm_SetPopupHook(nullptr);
    Vgm_SetPrintOutputFile(nullptr);
    Vgm_SetPrintDialogHook(nullptr);
    StartupTest::TearDown();
  }
};

TEST_F(NodePrint, PrintInALinesMenuPrintsThatLinesNode) {
  const std::string pdf = folder->path("node.pdf");
  // A failed ASSERT inside the steps leaves only the lambda. The checks after the run are still
  // reached, and the missing PDF then ends the test.
  runWithSteps([&] {
    MessageBoxHooks hooks{};
    hooks.showErrorBox = record_box;
    hooks.showNoticeBox = record_box;
    set_message_box_hooks(hooks);
    const std::string file = std::string(VARNOK_SOURCE_DIR) + "/examples/dairy.Q30";
    const int slot = open_project_file(file.c_str(), 0);
    ASSERT_GE(slot, 0);
    auto* outline = projectViews[slot].outline;
    // Calculated: the outline shows the results.
    ASSERT_TRUE(calculation_driver::calculate(projectViews[slot].projectWindow));
    ASSERT_EQ(slots[slot].viewMode, 4);
    // The whole branch is opened because the menu needs a line, and a node has one only while it
    // is shown.
    ASSERT_TRUE(outline_driver::open_result_branch(slots[slot].data.resultRoot, slot, true));
    ResultNode* group = find_result_node(resultTreeResults, 25, ResultKey({3}), slot);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->outlineLine, nullptr);
    auto* line = static_cast<VgmLine*>(group->outlineLine);

    // Both hooks must be in place before the menu entry is chosen, since that choice starts the
    // printing.
    Vgm_SetPrintOutputFile(pdf.c_str());
    Vgm_SetPrintDialogHook([](VgmPrintDialogRequest*) { return 1; });
    EXPECT_TRUE(user::choose_from_line_menu(outline, line, commandPrint));
    EXPECT_EQ(print_list_length(slot), 0);
  });
  // Any error or notice box fails the test, with its number and text in the output.
  for (const auto& [message, text] : boxes) ADD_FAILURE() << "message " << message << " " << text;
  ASSERT_TRUE(std::filesystem::exists(pdf));
  std::string text;
  // Pages count from 1. Their texts are joined, so the test does not depend on which page holds
  // the expected words.
  for (int page = 1; page <= pdf_reading::page_count(pdf); ++page) text += pdf_reading::page_text(pdf, page);
  EXPECT_NE(text.find("INCOME STATEMENT"), std::string::npos) << text;
  EXPECT_NE(text.find("Total revenue"), std::string::npos);
}

}  // namespace
