// The screen scale from the pixel density, and the look from the look file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "model/folders.h"
#include "shell/look.h"
#include "shell/screen_scale.h"
#include "support/temp_folder.h"
#include "toolkit/gui/vgm_app.h"
#include "toolkit/gui/vgm_window.h"

// Checks two settings made at start-up: the screen scale worked out from the pixel density, and
// the look chosen from the system's major version and an optional look file. Both are handed to
// the toolkit, whose state outlives a test, so the look fixture saves and restores what it
// changes.
TEST(ScreenScale, FollowsThePixelDensity) {
  // Hand computation: x = (d - 96) * 5 / 12 + 96, scale = 9600 / x.
  const struct { int density, scale; } cases[] = {{96, 100}, {120, 90}, {144, 82}, {72, 111}, {192, 70}, {100, 98}};
  // Fractions are cut, not rounded: 120 gives x = 106 and 9600 / 106 = 90.57, so 90; 72 gives x =
  // 86 and 111.6, so 111.
  for (const auto& c : cases) EXPECT_EQ(screen_scale_for_density(c.density), c.scale) << c.density;
}

TEST(ScreenScale, StartUpSetsTheToolkitsScaleAndKeepsTheScreenSize) {
  Vgm_SetScreenSize(1280, 1024);
  scale_screen();
  EXPECT_EQ(screenWidth, 1280);
  EXPECT_EQ(screenHeight, 1024);
  EXPECT_EQ(Vgm_ScreenScale(), screen_scale_for_density(Vgm_ScreenDensity()));
  Vgm_SetScreenSize(0, 0);
}

namespace {

class Look : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = paths;
    std::string work = folder.workFolder() + "/";
    std::strcpy(paths.workFolder, work.c_str());
    savedLook = Vgm_GetLook();
  }
  void TearDown() override {
    paths = saved;
    Vgm_SetLook(savedLook);
  }
  void writeLookFile(const std::string& bytes) {
    std::ofstream(folder.workFolder() + "/Q3_LOOK.DAT", std::ios::binary) << bytes;
  }
  TempFolder folder;
  FolderRecord saved{};
  int savedLook = 7;
};

}  // namespace

TEST_F(Look, ComesFromTheSystemAndTheLookFile) {
  // The toolkit's own look is 0 here, so that every source can be told apart.
  const struct {
    const char* what;
    int majorVersion;
    const char* file;  // null: no look file
    std::size_t size;
    // The first four bytes count, lowest first, and a fifth changes nothing. The values 0, 1 and 7
    // are applied, while 3 and -1 leave the toolkit's look alone. With no file or fewer than four
    // bytes the version decides: 4 gives 0, 5 and 6 give 7.
    int look;
  } cases[] = {
      {"no file, current system", 5, nullptr, 0, 7},
      {"no file, old system", 4, nullptr, 0, 0},
      {"file holds 1", 6, "\x01\x00\x00\x00", 4, 1},
      {"file holds 1, old system", 4, "\x01\x00\x00\x00", 4, 1},
      {"file holds 0", 6, "\x00\x00\x00\x00", 4, 0},
      {"file holds 3: not applied", 6, "\x03\x00\x00\x00", 4, 0},
      {"file holds 3, old system", 4, "\x03\x00\x00\x00", 4, 0},
      {"file holds -1", 6, "\xff\xff\xff\xff", 4, 0},
      {"file holds 7 and more bytes", 4, "\x07\x00\x00\x00\x01", 5, 7},
      {"file too short: as if missing", 6, "\x01\x00", 2, 7},
  };
  for (const auto& c : cases) {
    std::remove((folder.workFolder() + "/Q3_LOOK.DAT").c_str());
    if (c.file) writeLookFile(std::string(c.file, c.size));
    // A value that is not applied leaves the look as it was, so the look of the previous row must
    // not remain.
    Vgm_SetLook(0);
    EXPECT_EQ(choose_look(c.majorVersion), c.look) << c.what;
    EXPECT_EQ(currentLook, c.look) << c.what;
    EXPECT_EQ(Vgm_GetLook(), c.look) << c.what;
  }
}
