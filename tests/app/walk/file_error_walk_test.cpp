// A file error after start-up on the real program under an X server with a
// window manager: the work folder's logo file is read-only, the brick
// plant is open, and Print > Print options... > Logo > OK cannot store the
// logo. The error box names the file; after its OK the program goes on
// with the project open, the logo file is as it was, and Exit ends the
// program normally. What the program said comes from its debugging log
// (VARNOK_SCREENSHOT_DIR/shown.txt).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "walk_test.h"

namespace fs = std::filesystem;
using namespace walk;

namespace {

// Places from the layout (resources/modules/win_pri.res), from each
// dialog's own area: the print options' Logo button (its panel at 380, 10)
// and the logo dialog's OK.
constexpr int logoButtonX = 380 + 286 + 45, logoButtonY = 10 + 379 + 13;
constexpr int logoOkX = 360 + 50, logoOkY = 50 + 14;
constexpr int logoWidth = 40, logoHeight = 20;

void click_in(const std::string& dialog, int x, int y) {
  const Geometry area = window_geometry(dialog);
  click(area.x + x, area.y + y);
}

class FileErrorWalk : public WalkTest {
 protected:
  void SetUp() override {
    // The user's own logo, made read-only.
    fs::create_directories(folder.workFolder());
    QImage logo(logoWidth, logoHeight, QImage::Format_RGB32);
    logo.fill(QColor(0x33, 0x66, 0xCC));
    ASSERT_TRUE(logo.save(QString::fromStdString(logoPath()), "PNG"));
    ASSERT_EQ(::chmod(logoPath().c_str(), 0444), 0);
    logoBefore = text_of(logoPath());
    ASSERT_NO_FATAL_FAILURE(start({"brick_plant.Q30"}, {"brick_plant.Q30"}));
  }
  void TearDown() override {
    WalkTest::TearDown();
    ::chmod(logoPath().c_str(), 0644);
  }
  std::string logoPath() const { return folder.workFolder() + "/Q3_LOGO.DAT"; }
  std::string main_window() const { return wait_for_window("^Varnok"); }
  void keep_picture(const std::string& name) const { WalkTest::keep_picture("file-error-walk-" + name); }
  std::string shown() const { return text_of(folder.path("shots/shown.txt")); }

  std::string logoBefore;
};

TEST_F(FileErrorWalk, AReadOnlyLogoFileIsNamedAndTheProgramGoesOnWithTheProject) {
  // ---- Print > Print options... > Logo > OK ----
  const std::string options = open_dialog(folder, "alt+p o", "Print options");
  ASSERT_FALSE(options.empty()) << "the print options did not open";
  click_in(options, logoButtonX, logoButtonY);
  const std::string logo = wait_for_window("^Logo$");
  ASSERT_FALSE(logo.empty()) << "the logo dialog did not open";
  keep_picture("logo-dialog");
  click_in(logo, logoOkX, logoOkY);

  // ---- the error box names the file; OK ----
  const std::string box = wait_for_window("^Error$");
  ASSERT_FALSE(box.empty()) << "no error box came";
  keep_picture("message");
  EXPECT_NE(shown().find("The file " + logoPath() + " cannot be read or written."), std::string::npos) << shown();
  ASSERT_TRUE(press_until_gone("^Error$", "Return"));

  // ---- the program goes on: the logo dialog closed, the print options
  // still open, the project with its outline ----
  ASSERT_TRUE(wait_until_gone("^Logo$"));
  EXPECT_TRUE(desktop.program_running());
  EXPECT_FALSE(windows_named("^Print options$").empty());
  keep_picture("back-in-the-print-options");
  ASSERT_TRUE(press_until_gone("^Print options$", "Escape"));
  EXPECT_TRUE(desktop.program_running());
  // The window manager gives the main window back its focus a moment after
  // the dialog goes; its current line is painted once it has it.
  EXPECT_TRUE(wait_until([] { return !current_line(screen_picture()).empty(); }, "the project's outline"));
  keep_picture("project-still-open");
  EXPECT_EQ(text_of(logoPath()), logoBefore) << "the logo file was changed";

  // ---- Exit ends the program as usual ----
  keys(main_window(), "ctrl+q");
  EXPECT_EQ(desktop.wait_for_program(), 0);
  EXPECT_EQ(errors().find("fatal"), std::string::npos) << errors();
  expect_no_sanitizer_report(errors());
}

}  // namespace
