// The tool bars of the main window and of the project comparison: every
// button shows a picture of its own, so that no two commands look alike
// and none is a bare letter.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QToolBar>

#include <string>
#include <vector>

#include "gui_fixture.h"
#include "gui_test_support.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"

namespace {

// Loads two tool bars, draws each button's icon into an image and compares every pair within a
// bar, then checks by name that three icons do not have the symbol "text". The hints are collected
// in step with the pictures, so that a failure can name both buttons.
constexpr int iconSide = 24;

struct Bar {
  const char* module;
  const char* window;
};

class ToolBarIcons : public FrameworkTest {};

}  // namespace

TEST_F(ToolBarIcons, EveryButtonOfABarHasAPictureOfItsOwn) {
  for (const Bar& b : {Bar{"win_main", "Win0"}, Bar{"win_cdm", "Win1"}}) {
    VgmWidget* window = Vgm_LoadWindow(b.module, b.window);
    ASSERT_NE(window, nullptr) << b.module;
    VgmWidget* bar = Vgm_ChildByName(window, "TBar");
    ASSERT_NE(bar, nullptr) << b.module;
    auto* toolBar = qobject_cast<QToolBar*>(bar->qt.data());
    ASSERT_NE(toolBar, nullptr) << b.module;
    std::vector<QImage> pictures;
    std::vector<std::string> hints;
    for (QAction* a : toolBar->actions()) {
      if (a->isSeparator()) continue;
      // Comparing two QImages takes in their size as well as their pixels, so all icons are drawn
      // at one side; the same drawing at two sizes would otherwise count as two pictures.
      pictures.push_back(a->icon().pixmap(iconSide, iconSide).toImage());
      hints.push_back(a->toolTip().toStdString());
    }
    // Without this floor a bar that loads with no buttons would pass, since the loops below would
    // have no pair to compare.
    ASSERT_GE(pictures.size(), 3u) << b.module;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      for (std::size_t j = i + 1; j < pictures.size(); ++j) {
        EXPECT_NE(pictures[i], pictures[j]) << b.module << ": " << hints[i] << " and " << hints[j];
      }
    }
    tear_down_window(window);
  }
}

TEST_F(ToolBarIcons, SaveAndPrintAreDrawingsNotLetters) {
  for (const char* name : {"SaveIcon", "PrintIcon", "PrintListIcon"}) {
    const VgmIcon* icon = Vgm_LoadIcon("q3_tbar", name);
    ASSERT_NE(icon, nullptr) << name;
    EXPECT_STRNE(Vgm_IconSymbol(icon), "text") << name;
  }
}
