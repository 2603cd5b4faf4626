// Interface languages as the window framework sees them: right-to-left
// mode, the outline's direction and line height, the mirrored icon slots,
// and the screen and print fonts from the language and the fonts file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/language_fonts.h"
#include "framework/message_box_window.h"
#include "framework/project_view.h"
#include "gui_fixture.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/font_file.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "support/temp_folder.h"
#include "toolkit/core/core.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_font.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

std::string read_file(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
  // string and no error.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tests rely on these numbers: 988 is the outline's line height, 994 gives the screen font's
// size and face (9, DejaVu Serif), and 1042 and 1049 are the texts of the fonts file errors, with
// %s replaced by the path.
const char* const language1 = R"(module V3_DIAL1
strings Dialog {
  69 "Default"
  1042 "%s does not have the size of its kind of file, or its contents are damaged."
  1049 "The file %s cannot be read or written."
  988 "160"
  994 "1252;9;DejaVu Serif"
  999 "0;0"
}
)";

// Language 24 is written right to left; it needs code page 1256.
const char* const language24 = R"(module V3_DIAL24
strings Dialog {
  994 "1252;11;DejaVu Sans"
  999 "1256;0"
}
)";

// Font2 names a face and size 8 here, so a test that finds another face or size on it knows that
// the language or the fonts file put it there. Font24 and Font25 carry the bold and italic that
// the print font test looks for.
const char* const fonts = R"(module q3_fonts
font Font1 face="" size=8
font Font2 face="DejaVu Sans" size=8
font Font4 face="" size=8
font Font9 face="" size=8
font Font20 face="DejaVu Sans" size=8
font Font21 face="DejaVu Sans" size=9
font Font22 face="DejaVu Sans" size=10
font Font23 face="DejaVu Sans" size=11
font Font24 face="DejaVu Sans" size=12 bold=1
font Font25 face="DejaVu Sans" size=7 italic=1
font Font26 face="DejaVu Sans" size=6
)";

// Gives each test a private server folder with two languages, one left-to-right and one
// right-to-left. The language, direction and fonts are global state, so TearDown has to put them
// back for the tests that follow.
class Languages : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    folder.usePrivateServerFolder();
    folder.writeFile("server/V3_D1.DAT", language1);
    folder.writeFile("server/V3_D24.DAT", language24);
    // 40 tables of 256 bytes, each mapping a character to itself: in table 1 the byte for 65 lies
    // at 1 * 256 + 65 = 321 and holds 65.
    std::string upper(40 * 256, '\0');
    for (int n = 0; n < 40; ++n) {
      for (int i = 0; i < 256; ++i) upper[static_cast<std::size_t>(n * 256 + i)] = static_cast<char>(i);
    }
    folder.writeFile("server/UPPER.DAT", upper);
    folder.writeFile("server/q3_fonts.res", fonts);
    folder.writeFile("server/q3_icons.res", read_file(std::string(VARNOK_TEST_SERVER_DIR) + "/q3_icons.res"));
    folder.exportEnvironment();
    std::string error;
    ASSERT_EQ(load_folder_record(&error), 0) << error;
    texts.reset();  // the languages bring their own texts
    Vgm_ForgetFonts();
    install_language_fonts();
    savedLanguage = interfaceLanguage;
  }
  void TearDown() override {
    unload_interface_language();
    set_upper_case_table(nullptr);
    interfaceLanguage = savedLanguage;
    load_state(1);
    Vgm_ForgetFonts();
    FrameworkTest::TearDown();
  }
  // Loads language n the way start-up and the language dialog do.
  void load(int n) {
    interfaceLanguage = n;
    // A failed ASSERT leaves only this helper, so the calling test goes on with its own checks.
    ASSERT_EQ(load_interface_language(n, 1), 1);
  }
  // Sets the left-to-right values, the same ones the tests expect after language 1 is loaded.
  void load_state(int) {
    interfaceRtl = 0;
    outlineDirection = 1;
  }
  std::string icon(int slot) { return Vgm_IconName(interface_icon(slot)); }

  TempFolder folder;
  int savedLanguage = 0;
};

TEST_F(Languages, RightToLeftLanguageMirrorsAndLanguageOneRestores) {
  load(1);
  EXPECT_EQ(interfaceRtl, 0);
  EXPECT_EQ(outlineDirection, 1);
  EXPECT_EQ(icon(0) + icon(1) + icon(2) + icon(3), "Icon3Icon4Icon15Icon16");
  load(24);
  EXPECT_EQ(interfaceRtl, 1);
  EXPECT_EQ(outlineDirection, 0);
  // The slots swap in pairs, 0 with 1 and 2 with 3. Joining the four names checks them all, and
  // their order, in one comparison.
  EXPECT_EQ(icon(0) + icon(1) + icon(2) + icon(3), "Icon4Icon3Icon16Icon15");
  load(1);
  EXPECT_EQ(interfaceRtl, 0);
  EXPECT_EQ(outlineDirection, 1);
  EXPECT_EQ(icon(0) + icon(1) + icon(2) + icon(3), "Icon3Icon4Icon15Icon16");
}

TEST_F(Languages, ScreenFontComesFromTheLanguage) {
  load(1);
  EXPECT_EQ(Vgm_FontFace("Font2"), "DejaVu Serif");
  // These fonts have size 8 in the resource; the 9 comes from the language's entry "1252;9;DejaVu
  // Serif".
  for (const char* name : {"Font1", "Font4", "Font9"}) EXPECT_EQ(Vgm_FontSize(name), 9) << name;
  load(24);
  EXPECT_EQ(Vgm_FontFace("Font2"), "DejaVu Sans");
  EXPECT_EQ(Vgm_FontSize("Font1"), 11);
}

TEST_F(Languages, FontsFileFaceIsMatchedWithoutRegardToCase) {
  load(1);
  FontRecord record{};
  ASSERT_EQ(read_font_record(1, record), 1);
  std::strcpy(record.screenFaceName, "dejavu sans mono");
  ASSERT_EQ(write_font_record(1, record), 1);
  // Loading again applies the record just written. The face comes back in the installed font's own
  // spelling, not in the lower case of the record.
  load(1);
  EXPECT_EQ(Vgm_FontFace("Font2"), "DejaVu Sans Mono");
  FontChoice font;
  // Starts at a value that is neither answer, so an fits left unset would fail the checks.
  int fits = -1;
  resolve_language_font(1, 0, &font, &fits);
  EXPECT_EQ(font.face, "DejaVu Sans Mono");
  EXPECT_EQ(fits, 0);  // the face came from the fonts file
  // With -1 the face in the fonts file is passed over and the language's own entry counts, hence
  // DejaVu Serif although the record still names the Mono face.
  resolve_language_font(1, -1, &font, &fits);
  EXPECT_EQ(font.face, "DejaVu Serif");
  EXPECT_EQ(fits, 1);
  resolve_language_font(24, -1, &font, &fits);
  EXPECT_EQ(fits, 0);  // language 24 needs code page 1256
}

TEST_F(Languages, NewFontsFileTakesThePrintFontsOfTheToolkit) {
  load(1);
  FontRecord record{};
  // Record 7 belongs to a language this test never loads, yet its print fonts are already filled
  // in.
  ASSERT_EQ(read_font_record(7, record), 1);
  EXPECT_EQ(record.screenFaceName[0], '\0');
  // Print font 1 is "Font24" (12 points, bold); 6 is "Font25" (italic, kept
  // as the bit's value 2).
  EXPECT_EQ(record.printFonts[0].size, 120);  // tenths of a point
  EXPECT_EQ(record.printFonts[0].bold, 1);
  EXPECT_EQ(record.printFonts[5].italic, 2);
  std::strcpy(record.printFonts[0].faceName, "DEJAVU SERIF");
  // Tenths of a point again: 140 is read back below as size 14.
  record.printFonts[0].size = 140;
  ASSERT_EQ(write_font_record(1, record), 1);
  apply_language_fonts(1, 0);
  EXPECT_EQ(Vgm_FontFace("Font24"), "DejaVu Serif");
  EXPECT_EQ(Vgm_FontSize("Font24"), 14);
  // The style is a set of bits, bold 1 and italic 2. Changing face and size leaves the bold of
  // Font24 as it was.
  EXPECT_EQ(Vgm_FontStyle("Font24"), 1);
  EXPECT_EQ(Vgm_FontStyle("Font25"), 2);
}

TEST_F(Languages, DefaultFontEntryByCodePage) {
  // Code page 950 shares entry 994 with 1252; the other code pages listed have an entry of their
  // own.
  struct Case {
    int codePage, entry;
  } cases[] = {{932, 989}, {949, 990},  {936, 991},  {1250, 992}, {1251, 993}, {1252, 994},
               {950, 994}, {1253, 995}, {1254, 996}, {1255, 997}, {1256, 998}};
  for (const Case& c : cases) EXPECT_EQ(default_font_entry(c.codePage), c.entry) << c.codePage;
}

TEST_F(Languages, OutlineLineHeightFromTheLanguage) {
  MemoryModules modules(R"(
module test_outline
window Win1 type=document width=300 height=200 {
  Outline Tree x=0 y=0 width=300 height=200
}
)");
  VgmWidget* w = Vgm_LoadWindow("test_outline", "Win1");
  VgmWidget* tree = Vgm_ChildByName(w, "Tree");
  // set_outline_line_height is given a project slot, not a widget, so the tree has to stand in
  // slot 0 before the calls.
  projectViews[0].outline = tree;
  int text = 0, icons = 0;
  load(1);
  set_outline_line_height(0);
  Tkit_TreeLineHeights(tree, &text, &icons);
  EXPECT_EQ(text, 160);
  EXPECT_EQ(icons, 160);
  load(24);  // no entry 988
  set_outline_line_height(0);
  Tkit_TreeLineHeights(tree, &text, &icons);
  // Without entry 988 the height falls to 145 and does not stay at the 160 of the language loaded
  // before.
  EXPECT_EQ(text, 145);
  // Cleared before the window goes, so that the slot never points to a destroyed tree.
  projectViews[0].outline = nullptr;
  tear_down_window(w);
}

// Thrown by the fatal hook to bring control back to the test with the program's last line, where
// the program would otherwise end.
struct FatalEnd : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// At namespace level because the hook that fills it is a lambda without captures.
std::vector<std::pair<int, std::string>> fileMessages;

// At start-up a fonts file that cannot be used ends the program; the box
// and the line the program ends with say what is wrong with it.
TEST_F(Languages, AnUnusableFontsFileAtStartUpIsNamedWithWhatIsWrongWithIt) {
  load(1);
  const std::string path = font_file_path();
  struct Case {
    const char* what;
    std::function<void()> make;
    int message;
    std::string text;
  } cases[] = {
      {"empty", [&] { folder.writeFile("work/Q4_FONTS.DAT", ""); }, messageFileDamaged,
       path + " does not have the size of its kind of file, or its contents are damaged."},
      {"cut short", [&] { folder.writeFile("work/Q4_FONTS.DAT", std::string(100, 'x')); }, messageFileDamaged,
       path + " does not have the size of its kind of file, or its contents are damaged."},
      {"a folder", [&] { std::filesystem::create_directories(path + "/inside"); }, messageFileError,
       "The file " + path + " cannot be read or written."},
  };
  MessageBoxHooks hooks{};
  hooks.showErrorBox = [](int message, const char* argument) {
    // A std::string cannot be made from a null pointer, so a missing argument is kept as an empty
    // text.
    fileMessages.push_back({message, argument ? argument : ""});
    return 0;
  };
  set_message_box_hooks(hooks);
  Core_SetFatalHook([](const char* text) { throw FatalEnd(text); });
  // Puts the program back into start-up, the state in which an unusable fonts file is fatal.
  set_startup_finished(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case leaves something at the path. The file of "cut short", for one, would keep the
    // next case from creating a folder of the same name.
    std::filesystem::remove_all(path);
    c.make();
    fileMessages.clear();
    // Stays empty if nothing is thrown, and the comparison with the case's text then fails.
    std::string ending;
    try {
      apply_language_fonts(1, 1);
    } catch (const FatalEnd& end) {
      ending = end.what();
    }
    EXPECT_EQ(ending, c.text);
    // Comparing the whole list also checks that the box is shown exactly once, with the bare path
    // as its argument.
    EXPECT_EQ(fileMessages, (std::vector<std::pair<int, std::string>>{{c.message, path}}));
  }
  std::filesystem::remove_all(path);
  Core_SetFatalHook(nullptr);
  install_message_boxes();
}

}  // namespace
