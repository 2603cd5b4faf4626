// The colours dialog: a colour for each screen element, factory settings,
// and the look written to the look file.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/settings_record.h"
#include "settings_fixture.h"
#include "shell/look.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// Group 2 holds one child first and then a pair for each element, the label before the swatch:
// element 3 has its label at child 7 and its swatch at child 8.
VgmWidget* element_label(VgmWidget* w, int e) { return Vgm_Child(Vgm_Child(w, 2), 2 * e + 1); }
VgmWidget* element_swatch(VgmWidget* w, int e) { return Vgm_Child(Vgm_Child(w, 2), 2 * e + 2); }
// In group 1 the pair runs the other way round from the elements: the swatch comes first and the
// button second, so colour 8 has its swatch at child 17 and its button at child 18.
VgmWidget* colour_swatch(VgmWidget* w, int k) { return Vgm_Child(Vgm_Child(w, 1), 2 * k + 1); }
VgmWidget* colour_radio(VgmWidget* w, int k) { return Vgm_Child(Vgm_Child(w, 1), 2 * k + 2); }
enum { childLook = 3, childOk = 4, childCancel = 5, childFactory = 6 };

class ColoursDialog : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    // The base class restores the settings record but not currentLook, so this class keeps and
    // restores it itself.
    savedLook = currentLook;
    currentLook = 7;
    // Elements 0 to 8 each start with the colour of their own number, so the checked colour button
    // tells which element is chosen. Only the last repeats colour 0.
    const std::int16_t start[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
    std::memcpy(settings.screenColours, start, sizeof start);
  }
  void TearDown() override {
    currentLook = savedLook;
    SettingsDialogTest::TearDown();
  }
  int savedLook = 0;
};

}  // namespace

TEST_F(ColoursDialog, AnElementTakesTheColourChosenForItAndOkWritesIt) {
  // The action is only queued here. It runs inside open_module below, once the dialog is modal.
  then([&](VgmWidget* w) {
    EXPECT_TRUE(Tkit_ButtonChecked(colour_radio(w, 0)));
    user::click(element_label(w, 3));
    EXPECT_TRUE(Tkit_ButtonChecked(colour_radio(w, 3)));
    // Element 3 is still the chosen one, so colour 8 must go to it and show in its swatch at once,
    // before OK.
    user::click(colour_radio(w, 8));
    EXPECT_EQ(Vgm_WidgetBackColor(element_swatch(w, 3)), Vgm_WidgetBackColor(colour_swatch(w, 8)));
    // Pressing a swatch gives its colour and checks its button.
    user::click(element_swatch(w, 5));
    user::click(colour_swatch(w, 2));
    EXPECT_TRUE(Tkit_ButtonChecked(colour_radio(w, 2)));
    keep_picture(w, "colours-dialog");
    user::click(Vgm_Child(w, childOk));
  });
  EXPECT_EQ(open_module(coloursDialog, {}), 1);
  const std::string file = defaults_file();
  ASSERT_EQ(file.size(), sizeof(SettingsRecord));
  std::int16_t value = 0;
  // The colours are two-byte numbers from byte 1140 of the record: element 3 lies at 1140 + 2 * 3
  // = 1146 and element 5 at 1140 + 2 * 5 = 1150.
  std::memcpy(&value, file.data() + 1146, 2);
  EXPECT_EQ(value, 8);
  std::memcpy(&value, file.data() + 1150, 2);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(settings.screenColours[3], 8);
  // The look stayed at 7, so OK writes the defaults but no look file; work_file gives an empty
  // string for a file it cannot read.
  EXPECT_EQ(work_file(lookFileName), "");
}

TEST_F(ColoursDialog, ClicksOnALevelsLabelOrSwatchAndTheArrowKeysChooseThatLevel) {
  // Each way of choosing an element, then a colour: the colour goes to
  // that element and the background keeps its own.
  struct Case {
    const char* name;
    int element;
    std::function<void(VgmWidget*)> choose;
  };
  const std::vector<Case> cases = {
      {"click on the label of Level 3", 7, [](VgmWidget* w) { user::click(element_label(w, 7)); }},
      {"click on the swatch of Level 4", 8, [](VgmWidget* w) { user::click(element_swatch(w, 8)); }},
      {"Down twice from the background", 2,
       [](VgmWidget* w) {
         // The keyboard cases start on the button of colour 0, the background's own colour. Down
         // and Up must then move from element to element and not recolour the background, so two
         // presses of Down end at element 2.
         user::tab_to(colour_radio(w, 0));
         user::press(keys::Down);
         user::press(keys::Down);
       }},
      {"Down then Up", 0,
       [](VgmWidget* w) {
         user::tab_to(colour_radio(w, 0));
         user::press(keys::Down);
         user::press(keys::Up);
       }},
  };
  for (const Case& c : cases) {
    // The OK of the case before has stored colour 4 in its element, so each case starts again from
    // the same colours.
    const std::int16_t start[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
    std::memcpy(settings.screenColours, start, sizeof start);
    then([&](VgmWidget* w) {
      c.choose(w);
      // Choosing an element must check the button of the colour it already has: for element 7 that
      // is colour 7. Only then is colour 4 given.
      EXPECT_TRUE(Tkit_ButtonChecked(colour_radio(w, start[c.element]))) << c.name;
      user::click(colour_radio(w, 4));
      user::click(Vgm_Child(w, childOk));
    });
    EXPECT_EQ(open_module(coloursDialog, {}), 1) << c.name;
    // All ten elements are compared, so a colour that went to a second element as well would fail
    // here.
    for (int e = 0; e < 10; ++e) {
      EXPECT_EQ(settings.screenColours[e], e == c.element ? 4 : start[e]) << c.name << ", element " << e;
    }
  }
}

TEST_F(ColoursDialog, FactorySettingsGiveTheProgramsColoursAndLookSeven) {
  // Starting from another look than 7 makes the factory look a real change, which is what gets the
  // look file written on OK.
  currentLook = 1;
  then([&](VgmWidget* w) {
    user::click(Vgm_Child(w, childFactory));
    // The list gives a position, and the look number is the value stored with that item, so the
    // two are looked up one after the other.
    const int selected = Tkit_ComboSelected(Vgm_Child(w, childLook));
    EXPECT_EQ(Tkit_ComboItemValue(Vgm_Child(w, childLook), selected), 7);
    user::click(Vgm_Child(w, childOk));
  });
  EXPECT_EQ(open_module(coloursDialog, {}), 1);
  const std::int16_t factory[10] = {5, 1, 7, 0, 8, 2, 3, 6, 7, 0};
  for (int e = 0; e < 10; ++e) EXPECT_EQ(settings.screenColours[e], factory[e]) << e;
  EXPECT_EQ(currentLook, 7);
  const std::string look = work_file(lookFileName);
  // The look file is nothing but the look number as four raw bytes. The size is asserted first, so
  // that the copy below cannot read past the end.
  ASSERT_EQ(look.size(), 4u);
  std::int32_t number = 0;
  std::memcpy(&number, look.data(), 4);
  EXPECT_EQ(number, 7);
}

TEST(FactoryLook, FollowsTheSystemsMajorVersion) {
  EXPECT_EQ(factory_look(4), 1);
  EXPECT_EQ(factory_look(5), 0);
  EXPECT_EQ(factory_look(6), 7);
  // The version the program reports for itself must lead to look 7 too, the same as version 6.
  EXPECT_EQ(factory_look(systemMajorVersion), 7);
}

// The result 1 tells that OK closed the dialog, not that something was stored: both files are
// still missing afterwards.
TEST_F(ColoursDialog, OkWithoutAChangeGivesOneAndWritesNothing) {
  then([&](VgmWidget* w) { user::click(Vgm_Child(w, childOk)); });
  EXPECT_EQ(open_module(coloursDialog, {}), 1);
  EXPECT_EQ(defaults_file(), "");
  EXPECT_EQ(work_file(lookFileName), "");
}

TEST_F(ColoursDialog, ANewLookIsWrittenToTheLookFile) {
  then([&](VgmWidget* w) {
    VgmWidget* looks = Vgm_Child(w, childLook);
    // The look is found by its value, so the test does not depend on the order of the list.
    for (int i = 0; i < Tkit_ComboCount(looks); ++i) {
      if (Tkit_ComboItemValue(looks, i) == 1) user::choose(looks, i);
    }
    user::click(Vgm_Child(w, childOk));
  });
  EXPECT_EQ(open_module(coloursDialog, {}), 1);
  EXPECT_EQ(currentLook, 1);
  const std::string look = work_file(lookFileName);
  ASSERT_EQ(look.size(), 4u);
  std::int32_t number = 0;
  std::memcpy(&number, look.data(), 4);
  EXPECT_EQ(number, 1);
  // TearDown puts back only the variable currentLook, so the toolkit's own look is set to 7 again
  // here.
  Vgm_SetLook(7);
}

TEST_F(ColoursDialog, CancelOfAChangeAsksAndNoKeepsEverything) {
  then([&](VgmWidget* w) {
    user::click(element_label(w, 1));
    user::click(colour_radio(w, 6));
    // Answer 1 leaves the dialog open with the change in it; answer 3 closes it and drops the
    // change. Message 2 is therefore asked twice, and the dialog gives 0.
    answers = {1};
    user::click(Vgm_Child(w, childCancel));
    EXPECT_TRUE(Vgm_IsVisible(w));
    answers = {3};
    user::click(Vgm_Child(w, childCancel));
  });
  EXPECT_EQ(open_module(coloursDialog, {}), 0);
  EXPECT_EQ(messages, (std::vector<int>{2, 2}));
  EXPECT_EQ(settings.screenColours[1], 1);
  EXPECT_EQ(defaults_file(), "");
}
