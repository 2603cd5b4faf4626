// The dialogs of the results and of printing as a user sees them when they
// open: each is drawn into a picture (kept with VARNOK_TEST_PICTURES set) and
// left with Cancel, which changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/result_node.h"
#include "print/win_pri.h"
#include "results/win_diff.h"
#include "results/win_gra.h"
#include "results_fixture.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int answerNo = 3;

std::function<void(VgmWidget*)> onModal;
void modal_hook(VgmWidget* window) {
  if (onModal) onModal(window);
}

class ResultDialogPicturesTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    Vgm_SetModalHook(modal_hook);
    // Cancel after a change asks whether to keep it: No.
    MessageBoxHooks boxes{};
    boxes.askYesNoCancel = [](int, const char*) { return answerNo; };
    set_message_box_hooks(boxes);
  }
  void TearDown() override {
    onModal = nullptr;
    Vgm_SetModalHook(nullptr);
    ResultsTest::TearDown();
  }
  // Runs open() with a hook that keeps the dialog's picture and then
  // clicks the button named cancel (or, without one, presses Escape).
  void picture(const std::string& name, const char* cancel, const std::function<void()>& open) {
    bool taken = false;
    onModal = [&](VgmWidget* w) {
      if (taken) return;
      taken = keep_picture(w, name);
      if (VgmWidget* button = cancel ? Vgm_ChildByName(w, cancel) : nullptr) {
        user::click(button);
      } else {
        user::activate(w);
        user::press(keys::Escape);
      }
      user::end_left_open(w, cancel ? cancel : "Escape");
    };
    open();
    onModal = nullptr;
    EXPECT_TRUE(taken) << name;
  }
  // The first chart node of the slot whose shown variant is graph code.
  ResultNode* chart(int code) {
    for (ResultNode* c : chart_nodes(0)) {
      for (int year : {0, 1}) {
        if ((year ? c->yearTable : c->periodTable) != code) continue;
        c->showsYearTable = static_cast<std::int16_t>(year);
        return c;
      }
    }
    return nullptr;
  }
};

TEST_F(ResultDialogPicturesTest, ChartDialogs) {
  load_project("examples/brick_plant.Q30", 0);
  calculate(0);
  picture("chart_defaults_dialog", "CancelBut", [] { open_win_gra_win1(0); });
  ResultNode* range = chart(2);
  ASSERT_NE(range, nullptr);
  picture("chart_range_dialog", "CancelBut", [&] { open_win_gra_win2(range, 0); });
  ResultNode* change = chart(44);
  ASSERT_NE(change, nullptr);
  picture("chart_change_dialog", "CancelBut", [&] { open_win_gra_win5(change, 0); });
}

TEST_F(ResultDialogPicturesTest, ComparisonAndLogoDialogs) {
  load_project("examples/brick_plant.Q30", 0);
  calculate(0);
  load_project("examples/brick_plant.Q30", 1);
  calculate(1);
  slots[1].fileName = "SECOND.Q30";
  ResultNode* node = table_nodes(0).front();
  picture("comparison_project_dialog", "Cancel_But", [&] { open_win_diff(node, 0); });
  picture("comparison_notes_box", nullptr, [] { open_win_pes_win2(0); });
  picture("logo_dialog", nullptr, [] { open_module(logoDialog, {.slot = 0}); });
}

// The chart defaults' headings read as the texts say, without the check
// buttons' mnemonic ("&Colours"), and each fits its column whole (the
// printed pattern's was cut to "rinted pattern").
TEST_F(ResultDialogPicturesTest, ChartDefaultsHeadingsShowWhole) {
  struct Heading {
    const char* grid;
    int column, row;
    const char* text;
  };
  const Heading headings[] = {
      {"SeriesGrid", 1, 0, "Colours"},         {"SeriesGrid", 2, 0, "Pattern"},
      {"SeriesGrid", 3, 0, "Line"},            {"SeriesGrid", 4, 0, "Printed pattern"},
      {"SeriesGrid", 5, 0, "Printed line"},    {"ColourPalette", 0, 1, "Colours"},
      {"PatternPalette", 0, 1, "Patterns"},    {"LinePalette", 0, 1, "Lines"},
  };
  bool ran = false;
  onModal = [&](VgmWidget* w) {
    ran = true;
    for (const Heading& h : headings) {
      SCOPED_TRACE(std::string(h.grid) + " " + h.text);
      VgmWidget* grid = Vgm_ChildByName(w, h.grid);
      ASSERT_NE(grid, nullptr);
      EXPECT_EQ(user::cell(grid, h.column, h.row), h.text);
      const VgmCellFormat format = user::cell_format(grid, h.column, h.row);
      EXPECT_LE(Vgm_TextWidth(format.font.c_str(), h.text), user::cell_rect(grid, h.column, h.row).width);
    }
    user::click(Vgm_ChildByName(w, "CancelBut"));
    user::end_left_open(w, "CancelBut");
  };
  open_win_gra_win1(0);
  onModal = nullptr;
  EXPECT_TRUE(ran);
}

}  // namespace
