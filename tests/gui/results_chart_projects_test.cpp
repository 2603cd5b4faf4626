// The dialog choosing the projects a chart is drawn across: two calculated
// copies of the loans example, the dialog answered through the modal hook.
#include <gtest/gtest.h>

#include "model/project_slot.h"
#include "model/tree/result_tree.h"
#include "results/chart_definition.h"
#include "results/win_gra.h"
#include "results_fixture.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int current = 0, other = 1;

ResultNode* first_chart(ResultNode* first) {
  for (ResultNode* n = first; n; n = n->nextSibling) {
    if (n->nodeKind == nodeKindChart) return n;
    if (ResultNode* c = first_chart(n->firstChild)) return c;
  }
  return nullptr;
}

class ChartProjectsTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    for (int s : {current, other}) {
      load_loans_example(s);
      calculate(s);
      ASSERT_EQ(slots[s].resultsValid, 1);
    }
    slots[other].fileName = "second_project.Q30";
    node = first_chart(slots[current].data.resultRoot);
    ASSERT_NE(node, nullptr);
    for (auto& selected : compareSelected) selected = 0;
  }
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    for (auto& selected : compareSelected) selected = 0;
    ResultsTest::TearDown();
  }
  ResultNode* node = nullptr;
};

// Window children: 0 OK, 1 Cancel, 3 drawing across projects, 4.. projects.
VgmWidget* project_box(VgmWidget* window, int row) { return Vgm_Child(window, 4 + row); }

TEST_F(ChartProjectsTest, OkStoresTheChosenProjectsAndTheCurrentOneStaysChosen) {
  static bool pictured = false;
  Vgm_SetModalHook([](VgmWidget* window) {
    EXPECT_TRUE(Vgm_IsVisible(project_box(window, 0)));
    EXPECT_TRUE(Vgm_IsVisible(project_box(window, 1)));
    EXPECT_FALSE(Vgm_IsVisible(project_box(window, 2)));
    EXPECT_EQ(Tkit_ButtonLabel(project_box(window, 1)).rfind("second_project.Q30 (", 0), 0u);
    EXPECT_EQ(Tkit_ButtonChecked(project_box(window, 0)), 1);
    EXPECT_EQ(Tkit_ButtonChecked(project_box(window, 1)), 0);
    // The current project cannot be taken out.
    Res_SendEvent(project_box(window, 0), Ev_ButtonPressed);
    EXPECT_EQ(Tkit_ButtonChecked(project_box(window, 0)), 1);
    Tkit_ButtonPress(project_box(window, 1));
    EXPECT_EQ(Tkit_ButtonChecked(project_box(window, 1)), 1);
    pictured = keep_picture(window, "chart_projects_dialog");
    Tkit_ButtonPress(Vgm_Child(window, 0));
  });
  EXPECT_EQ(open_win_gra_win4(node, current), 1);
  EXPECT_TRUE(pictured);
  EXPECT_EQ(compareSelected[current], 1);
  EXPECT_EQ(compareSelected[other], 1);
  EXPECT_EQ(compare_projects(node), 1);
}

TEST_F(ChartProjectsTest, CancelChangesNothing) {
  const std::int16_t shown = compare_projects(node);
  Vgm_SetModalHook([](VgmWidget* window) {
    Tkit_ButtonPress(project_box(window, 1));
    Tkit_ButtonPress(Vgm_Child(window, 3));
    Tkit_ButtonPress(Vgm_Child(window, 1));
  });
  EXPECT_EQ(open_win_gra_win4(node, current), 0);
  EXPECT_EQ(compareSelected[other], 0);
  EXPECT_EQ(compare_projects(node), shown);
}

}  // namespace
