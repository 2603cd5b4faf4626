// The project comparison by the keys: the copy key copies as its tool
// bar's Copy does (the table of the page shown, or on the chart's page a
// picture of the chart, wherever the focus stands in the window), and Tab
// leaves the table as it leaves a list in any dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "comparison_fixture.h"
#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "shell/project_files.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_widget.h"
#include "user_driver.h"

namespace {

constexpr const char* fishCannery = "examples/fish_cannery.Q30";
constexpr int chartPage = 2;

// The copy key pressed: the clipboard's text, emptied before.
std::string copied_by_key() {
  user::put_on_clipboard("");
  user::press(keys::C, keys::Control);
  return user::clipboard();
}

// The first line of a text.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

class ComparisonKeys : public ComparisonTest {
 protected:
  // The sample and a copy of it loaded, both with valid results; then the
  // body, which opens the comparison as it needs.
  void with_two_projects(const std::function<void()>& body) {
    runWithSteps([&] {
      user::Messages messages;
      const std::string path = std::string(VARNOK_SOURCE_DIR) + "/" + fishCannery;
      const int slot = open_project_file(path.c_str(), 0);
      ASSERT_GE(slot, 0);
      const std::string copy = folder->path("second.Q30");
      std::filesystem::copy_file(path, copy);
      ASSERT_GE(open_project_file(copy.c_str(), 0), 0);
      projectWindow = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
      with_comparison_hook(body);
    });
  }
};

TEST_F(ComparisonKeys, TheCopyKeyCopiesTheTableOfThePageShownWhereverTheFocusStands) {
  struct Case {
    const char* what;
    int page;
    std::function<void(VgmWidget*)> focus;
    const char* headings;  // the first line of the copied table
  };
  const Case cases[] = {
      {"a cell of the rank order clicked", 0,
       [](VgmWidget* w) { user::click_cell(Vgm_ChildByName(w, "OLBox"), 1, 1); }, "\t1\t2"},
      {"as the window opens", 0, [](VgmWidget*) {}, "\t1\t2"},
      {"the project order, a cell clicked", 1,
       [](VgmWidget* w) { user::click_cell(Vgm_ChildByName(w, "OLBox"), 2, 3); }, "\tfish_cannery.Q30\tsecond.Q30"},
      // The click leaves both projects chosen: two always stay.
      {"the focus on a project's button", 1, [](VgmWidget* w) { user::click(Vgm_ChildByName(w, "Project1CBut")); },
       "\tfish_cannery.Q30\tsecond.Q30"},
  };
  with_two_projects([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      compare([&](VgmWidget* w) {
        user::click_tab(Vgm_ChildByName(w, "NBook"), c.page);
        c.focus(w);
        const std::string byKey = copied_by_key();
        EXPECT_EQ(first_line(byKey), c.headings);
        user::put_on_clipboard("");
        ASSERT_TRUE(user::click_tool(Vgm_ChildByName(w, "TBar"), commandCopy));
        EXPECT_EQ(byKey, user::clipboard()) << "the tool bar's Copy";
        if (&c == &cases[0]) render_test_picture(w, "comparison_copied");
      });
    }
  });
}

TEST_F(ComparisonKeys, OnTheChartsPageTheCopyKeyCopiesAPictureOfTheChart) {
  with_two_projects([&] {
    compare([&](VgmWidget* w) {
      user::click_tab(Vgm_ChildByName(w, "NBook"), chartPage);
      user::put_on_clipboard("text before");
      user::press(keys::C, keys::Control);
      int width = 0, height = 0;
      Vgm_ClipboardPictureSize(&width, &height);
      EXPECT_GT(width, 0);
      EXPECT_GT(height, 0);
      EXPECT_EQ(user::clipboard(), "") << "the picture replaces the text";
      // Back on a table's page the key copies text again.
      user::click_tab(Vgm_ChildByName(w, "NBook"), 0);
      EXPECT_EQ(first_line(copied_by_key()), "\t1\t2");
    });
  });
}

// Tab leaves the table for OK, the window's next control, on both pages
// of the table: it went from cell to cell and kept the keyboard in the
// table. Shift+Tab comes back to the cell the user was on, and leaves the
// table the other way.
TEST_F(ComparisonKeys, TabLeavesTheTableForOk) {
  with_two_projects([&] {
    compare([&](VgmWidget* w) {
      VgmWidget* table = Vgm_ChildByName(w, "OLBox");
      VgmWidget* ok = Vgm_ChildByName(w, "OkBut");
      for (int page = 0; page < chartPage; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        user::click_tab(Vgm_ChildByName(w, "NBook"), page);
        user::click_cell(table, 1, 3);
        user::tab();
        EXPECT_EQ(user::focused(), ok);
        user::back_tab();
        EXPECT_EQ(user::focused(), table);
        EXPECT_EQ(Tkit_ListFocusColumn(table), 1);
        EXPECT_EQ(Tkit_ListFocusRow(table), 3);
        user::back_tab();
        EXPECT_NE(user::focused(), table);
      }
    });
  });
}

}  // namespace
