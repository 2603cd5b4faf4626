// The logo of page heads and the logo set-up dialog.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/window_registry.h"
#include "model/folders.h"
#include "model/settings_record.h"
#include "print/print_fonts.h"
#include "print/win_pri.h"
#include "gui_test_support.h"
#include "print_fixture.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_file_dialog.h"
#include "toolkit/gui/vgm_picture.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// Runs with the logo option on and the logo file in a temporary work folder, where no logo exists
// until a test puts one there.
class PrintLogoTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    settings.printLogo = 1;
  }
  void TearDown() override {
    // The hook is global and would otherwise press buttons in windows of later tests.
    Vgm_SetModalHook(nullptr);
    PrintTest::TearDown();
  }
  // The file holds a picture despite its ending: tests rename a PNG onto it, so it is recognised
  // by content, not by name.
  std::string logoPath() const { return temp.workFolder() + "/Q3_LOGO.DAT"; }
  // Paints the whole picture in one colour, which the preview test looks for again on the screen.
  std::string write_png(const std::string& name, int w, int h) {
    std::string path = temp.path(name);
    VgmImage* image = Vgm_NewImage(w, h, 0x3366CC);
    EXPECT_EQ(Vgm_WriteImageFile(path.c_str(), image), 1);
    Vgm_FreeImage(image);
    return path;
  }
  static void logo_size(int* w, int* h) { logo_draw_size(print_logo(), w, h); }
  // The size of the picture in the logo file; 0 x 0 when it holds none.
  void logo_file_size(int* w, int* h) const {
    VgmImage* image = Vgm_ReadImageFile(logoPath().c_str());
    Vgm_ImageSize(image, w, h);
    Vgm_FreeImage(image);
  }
};

TEST_F(PrintLogoTest, WithoutALogoFileTheHeadShowsIcon22FiftySixHigh) {
  load_print_logo();
  ASSERT_NE(print_logo(), nullptr);
  int w = 0, h = 0;
  logo_size(&w, &h);
  EXPECT_EQ(h, 56);
  EXPECT_EQ(w, 56);
  settings.printLogo = 0;
  // The changed option takes effect with the next load, which then leaves no logo at all.
  load_print_logo();
  EXPECT_EQ(print_logo(), nullptr);
}

// The height sets the scale: 56 / 100 of 200 x 100 gives 112 x 56.
TEST_F(PrintLogoTest, ALogoPictureIsScaledToFiftySixHigh) {
  std::string png = write_png("logo.png", 200, 100);
  std::rename(png.c_str(), logoPath().c_str());
  load_print_logo();
  int w = 0, h = 0;
  logo_size(&w, &h);
  EXPECT_EQ(w, 112);
  EXPECT_EQ(h, 56);
}

// A file that cannot be read as a picture gives the built-in icon, not an empty head.
TEST_F(PrintLogoTest, AnUnreadableLogoFileCountsAsNone) {
  temp.writeFile("work/Q3_LOGO.DAT", "not a picture");
  load_print_logo();
  ASSERT_NE(print_logo(), nullptr);
  EXPECT_EQ(Vgm_PictureHasImage(print_logo()), 1);
  int w = 0, h = 0;
  logo_size(&w, &h);
  EXPECT_EQ(h, 56);
}

TEST_F(PrintLogoTest, PreviewFitsTheBoxWithASinglePrecisionFactor) {
  struct Case {
    int w, h, x, y, pw, ph;
  };
  // The box is 320 x 280 with its corner at 20, 50, and the smaller factor wins. 640 x 480 takes
  // 0.5, giving 320 x 240 centred at y = 50 + 40 / 2 = 70. For 100 x 400 the factor 0.7 is
  // slightly less in single precision, so the width is cut to 69, not 70.
  for (const Case& c :
       {Case{640, 480, 20, 70, 320, 240}, Case{280, 280, 40, 50, 280, 280}, Case{100, 400, 145, 50, 69, 280}}) {
    VgmRect place;
    ASSERT_TRUE(fit_logo_preview(c.w, c.h, &place));
    EXPECT_EQ(place.x, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(place.y, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(place.width, c.pw) << c.w << "x" << c.h;
    EXPECT_EQ(place.height, c.ph) << c.w << "x" << c.h;
  }
  VgmRect place;
  // A side of 0 allows no factor, so the result is false and place is not to be used.
  EXPECT_FALSE(fit_logo_preview(0, 100, &place));
  EXPECT_FALSE(fit_logo_preview(100, 0, &place));
}

// The dialog's buttons pressed in order once its modal run starts; the
// file dialog answered with chosenFile.
std::vector<int> pressOrder;
std::string chosenFile;
// The hook also runs for the file dialog that a pressed button opens, while the loop below is
// still waiting in that click. That inner call answers the dialog and returns, and the loop goes
// on with the next button.
void press_buttons(VgmWidget* window) {
  if (Tkit_IsFileDialog(window)) {
    Tkit_FileDialogChoose(window, chosenFile.c_str());
    return;
  }
  for (int child : pressOrder) user::click(Vgm_Child(window, child));
}

TEST_F(PrintLogoTest, OkOnAFirstRunWritesALogoFileFromTheBuiltInIcon) {
  pressOrder = {0};
  Vgm_SetModalHook(press_buttons);
  open_module(logoDialog, {.slot = 0});
  ASSERT_TRUE(Core_FileExists(logoPath().c_str()));
  int w = 0, h = 0;
  logo_file_size(&w, &h);
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 0);
  EXPECT_NE(print_logo(), nullptr);  // reloaded at once
}

TEST_F(PrintLogoTest, ASmallLogoFillsItsPreview) {
  // 40 x 20 previews at 320 x 160: the picture is drawn that large, not at
  // its own size in the middle of an empty box.
  std::string png = write_png("small.png", 40, 20);
  std::rename(png.c_str(), logoPath().c_str());
  static unsigned nearTheLeftEdge = 0;
  // A static is initialised once, so it is cleared here for repeated runs; being static, it can be
  // set from a lambda without captures.
  nearTheLeftEdge = 0;
  Vgm_SetModalHook([](VgmWidget* window) {
    VgmWidget* preview = Vgm_ChildByName(window, "PreviewIBut");
    VgmRect place;
    Vgm_GetRect(preview, &place);
    // In a preview 320 wide this is x = 40. Unscaled, the 40 wide picture would cover just 140 to
    // 180 and miss the point.
    nearTheLeftEdge = pixel_at(preview, place.width / 8, place.height / 2);
    render_test_picture(window, "logo-dialog-small-logo");
    user::click(Vgm_ChildByName(window, "CancelBut"));
  });
  open_module(logoDialog, {.slot = 0});
  EXPECT_EQ(nearTheLeftEdge, 0x3366CCu);
}

TEST_F(PrintLogoTest, ChosenFileThenCancelAsksAndNoWritesNothing) {
  chosenFile = write_png("chosen.png", 640, 480);
  // Child 3 chooses a file and child 1 cancels. The unsaved choice brings up question 2, which is
  // answered No by 3 and Yes by 2.
  pressOrder = {3, 1};
  yesNoCancelAnswer = 3;
  Vgm_SetModalHook(press_buttons);
  open_module(logoDialog, {.slot = 0});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, 2);
  EXPECT_FALSE(Core_FileExists(logoPath().c_str()));
}

TEST_F(PrintLogoTest, ChosenFileThenCancelAndYesWritesIt) {
  chosenFile = write_png("chosen.png", 640, 480);
  pressOrder = {3, 1};
  yesNoCancelAnswer = 2;
  Vgm_SetModalHook(press_buttons);
  open_module(logoDialog, {.slot = 0});
  int w = 0, h = 0;
  logo_file_size(&w, &h);
  // The file keeps the chosen picture's full size, not the 320 x 240 of its preview.
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
}

TEST_F(PrintLogoTest, ATextFileGivesMessage43AndCancelWithoutChoiceAsksNothing) {
  chosenFile = temp.writeFile("notes.txt", "just text");
  pressOrder = {3, 1};
  Vgm_SetModalHook(press_buttons);
  open_module(logoDialog, {.slot = 0});
  // The single message is the refusal of the file. A refused choice does not count as a change, so
  // Cancel adds no question.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, 43);
  EXPECT_EQ(messages[0].second, chosenFile);
  EXPECT_FALSE(Core_FileExists(logoPath().c_str()));
}

}  // namespace
