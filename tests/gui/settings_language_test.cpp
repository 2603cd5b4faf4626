// The language dialog: the installed languages, the screen face of each,
// and a switch of the interface language that re-reads the item names of
// every loaded project, or, when a file is missing, changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "framework/window_registry.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/font_file.h"
#include "model/text/languages.h"
#include "settings_fixture.h"
#include "model/text/messages.h"
#include "shell/help_commands.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/vgm_font.h"
#include "toolkit/gui/vgm_help.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace fs = std::filesystem;

namespace {

enum { childLanguage = 2, childFace = 3, childOk = 4, childCancel = 5 };

// A template's text files: 10-byte index entries (position at byte 4, length
// with the terminator at byte 8) and the texts one after the other.
void write_template_texts(const TempFolder& folder, int language, const std::vector<std::string>& texts) {
  // For "Project 24", "Investment 24" and "Costs 24" the lengths with terminator are 11, 14 and 9,
  // so the positions are 0, 11 and 25, and the index has 30 bytes for 34 bytes of text.
  std::string index, data;
  for (const std::string& text : texts) {
    char entry[10] = {};
    // Taken before the text is appended, so it is the place where this text starts.
    const std::int32_t position = static_cast<std::int32_t>(data.size());
    const std::uint16_t length = static_cast<std::uint16_t>(text.size() + 1);
    std::memcpy(entry + 4, &position, 4);
    std::memcpy(entry + 8, &length, 2);
    index.append(entry, 10);
    data += text;
    data.push_back('\0');
  }
  folder.writeFile("server/Q3_IND.I" + std::to_string(language), index);
  folder.writeFile("server/Q3_IND.D" + std::to_string(language), data);
}

class LanguageDialog : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    // The base class has loaded language 1 from the built folder. It is unloaded here and loaded
    // again below, once the paths lead to the private folder.
    unload_interface_language();
    // A server folder of our own: the built one and a right-to-left language 24.
    const std::string built = paths.serverFolder;
    folder->usePrivateServerFolder();
    // The files are copied so that a test can add or delete some without touching the built
    // folder; one test below removes a text file.
    for (const auto& entry : fs::directory_iterator(built)) {
      fs::copy_file(entry.path(), folder->serverFolder() + "/" + entry.path().filename().string());
    }
    folder->writeFile("server/V3_D24.DAT", "module V3_DIAL24\nstrings Dialog {\n  0 \"Varnok 24\"\n  65 \"OK24\"\n}\n");
    std::string upper;
    // Forty tables of 256 bytes, 10240 in all, in which each byte stands for itself, so a lookup
    // in them changes no character.
    for (int n = 0; n < 40; ++n)
      for (int i = 0; i < 256; ++i) upper.push_back(static_cast<char>(i));
    folder->writeFile("server/UPPER.DAT", upper);
    write_template_texts(*folder, 24, {"Project 24", "Investment 24", "Costs 24"});
    // The environment is exported a second time, since the folder record loaded by the base class
    // still names the built server folder.
    folder->exportEnvironment();
    std::string error;
    ASSERT_EQ(load_folder_record(&error), 0) << error;
    ASSERT_EQ(load_interface_language(1, 0), 1);
    // The base class marks only language 1 as present, so the list now has two entries: position 0
    // for language 1 and position 1 for language 24.
    settings.languagePresent[24] = 1;
    // Slots 0 and 3 stand for loaded projects with empty slots between them, so a switch that
    // stops at the first empty slot would be noticed.
    for (int slot : {0, 3}) {
      slots[slot].templateName = "Q3_IND";
      slots[slot].templateTexts = {"Project", "Investment", "Costs"};
    }
  }
  void TearDown() override {
    // The slots are global, so the names given in SetUp are removed for the tests that follow.
    for (int slot : {0, 3}) {
      slots[slot].templateName.clear();
      slots[slot].templateTexts.clear();
    }
    SettingsDialogTest::TearDown();
    // Resources and fonts go back to the built server folder only after the base class has
    // unloaded the language read from the private one.
    Res_SetModuleFolder(VARNOK_TEST_SERVER_DIR);
    Vgm_ForgetFonts();
  }
  // Reads a two-byte number at a byte position. The range is not checked, so callers assert the
  // size of the file first.
  static std::int16_t field_at(const std::string& file, std::size_t offset) {
    std::int16_t value = 0;
    std::memcpy(&value, file.data() + offset, 2);
    return value;
  }
};

}  // namespace

TEST_F(LanguageDialog, ListsOnlyThePresentLanguages) {
  then([&](VgmWidget* w) {
    keep_picture(w, "language-dialog");
    VgmWidget* languages = Vgm_Child(w, childLanguage);
    ASSERT_EQ(Tkit_ComboCount(languages), 2);
    EXPECT_EQ(Tkit_ComboItemText(languages, 0), "English");
    EXPECT_EQ(Tkit_ComboItemText(languages, 1), "Hebrew");
    EXPECT_EQ(Tkit_ComboSelected(languages), 0);
    user::click(Vgm_Child(w, childOk));
  });
  // OK with the same language gives 0, unlike the colours dialog, which gives 1 for an unchanged
  // OK. Here 1 means that the language was switched.
  EXPECT_EQ(open_module(languageDialog, {.slot = 0}), 0);
  EXPECT_EQ(defaults_file(), "");
}

TEST_F(LanguageDialog, SwitchingRereadsTheItemNamesOfEveryProjectAndWritesTheDefaults) {
  then([&](VgmWidget* w) {
    user::choose(Vgm_Child(w, childLanguage), 1);
    user::click(Vgm_Child(w, childOk));
  });
  EXPECT_EQ(open_module(languageDialog, {.slot = 0}), 1);
  EXPECT_EQ(interfaceLanguage, 24);
  EXPECT_EQ(interfaceRtl, 1);
  // The text at position 1 comes from the files written for language 24, which shows that the
  // names were read again in both slots.
  for (int slot : {0, 3}) EXPECT_EQ(slots[slot].templateTexts[1], "Investment 24") << slot;
  EXPECT_EQ(settings.outputLanguageSetting, 24);
  EXPECT_EQ(settings.storedLanguage, 24);
  const std::string file = defaults_file();
  ASSERT_EQ(file.size(), sizeof(SettingsRecord));
  // The output language and the stored language are separate numbers in the record, at bytes 1248
  // and 1470, and a switch has to write both.
  EXPECT_EQ(field_at(file, 1248), 24);
  EXPECT_EQ(field_at(file, 1470), 24);
}

TEST_F(LanguageDialog, AMissingTextFileLeavesTheOldLanguageAndTexts) {
  // Only the texts are removed; the index for language 24 is still there. The switch must
  // therefore find out that the texts cannot be read before it gives up the old language.
  fs::remove(folder->serverFolder() + "/Q3_IND.D24");
  then([&](VgmWidget* w) {
    user::choose(Vgm_Child(w, childLanguage), 1);
    user::click(Vgm_Child(w, childOk));
  });
  EXPECT_EQ(open_module(languageDialog, {.slot = 0}), 0);
  // Message 48 is the only one, although two projects need the missing file.
  EXPECT_EQ(messages, std::vector<int>{48});
  EXPECT_EQ(interfaceLanguage, 1);
  EXPECT_EQ(interfaceRtl, 0);
  for (int slot : {0, 3}) EXPECT_EQ(slots[slot].templateTexts[1], "Investment") << slot;
  EXPECT_EQ(settings.storedLanguage, 1);
  EXPECT_EQ(defaults_file(), "");
}

TEST_F(LanguageDialog, ChangingOnlyTheFaceWritesTheFontsRecordAndGivesZero) {
  const std::vector<std::string> families = Vgm_FontFamilies();
  ASSERT_FALSE(families.empty());
  then([&](VgmWidget* w) {
    // Position 0 of the face list is the default, so the first installed family is at position 1.
    EXPECT_EQ(Tkit_ComboItemText(Vgm_Child(w, childFace), 1), families[0]);
    user::choose(Vgm_Child(w, childFace), 1);
    user::click(Vgm_Child(w, childOk));
  });
  EXPECT_EQ(open_module(languageDialog, {.slot = 0}), 0);
  // The face is kept in the fonts file, in the record of language 1, and not in the defaults. That
  // is why the defaults file is still missing at the end.
  FontRecord record{};
  ASSERT_EQ(read_font_record(1, record), 1);
  EXPECT_EQ(std::string(record.screenFaceName), families[0]);
  EXPECT_EQ(interfaceLanguage, 1);
  EXPECT_EQ(defaults_file(), "");
}

TEST_F(LanguageDialog, AStoredFaceThatIsNotInstalledShowsAsTheDefaultAndStaysUntouched) {
  FontRecord record{};
  ASSERT_EQ(read_font_record(1, record), 1);
  std::snprintf(record.screenFaceName, sizeof record.screenFaceName, "%s", "No Such Face At All");
  ASSERT_EQ(write_font_record(1, record), 1);
  // Read after the unknown face has been written, so the comparison at the end covers that very
  // record.
  const std::string before = work_file("Q4_FONTS.DAT");
  then([&](VgmWidget* w) {
    // The list cannot show the stored name and falls back to position 0. OK must not take this for
    // a choice of the default and overwrite the name.
    EXPECT_EQ(Tkit_ComboSelected(Vgm_Child(w, childFace)), 0);
    user::click(Vgm_Child(w, childOk));
  });
  EXPECT_EQ(open_module(languageDialog, {.slot = 0}), 0);
  EXPECT_EQ(work_file("Q4_FONTS.DAT"), before);
}

TEST_F(LanguageDialog, ChoosingAnotherLanguageAndBackFindsNoChangeOnCancel) {
  then([&](VgmWidget* w) {
    // The change is judged by the state at Cancel, not by whether something was touched: back at
    // position 0 there is nothing to ask about.
    user::choose(Vgm_Child(w, childLanguage), 1);
    user::choose(Vgm_Child(w, childLanguage), 0);
    user::click(Vgm_Child(w, childCancel));
  });
  EXPECT_EQ(open_module(languageDialog, {.slot = 0}), 0);
  EXPECT_TRUE(messages.empty());
}

TEST_F(LanguageDialog, CancelOfAChangeAsksAndYesSwitches) {
  then([&](VgmWidget* w) {
    user::choose(Vgm_Child(w, childLanguage), 1);
    // Answer 2 is the yes to message 2, and Cancel then does what OK would do: the language is
    // switched and the dialog gives 1.
    answers = {2};
    user::click(Vgm_Child(w, childCancel));
  });
  EXPECT_EQ(open_module(languageDialog, {.slot = 0}), 1);
  EXPECT_EQ(messages, std::vector<int>{2});
  EXPECT_EQ(interfaceLanguage, 24);
}

// Each language has its own help file: the viewer of the old language's
// file closes with the change, and the new language, which has no help
// file, says so when help is asked for.
TEST_F(LanguageDialog, SwitchingClosesTheHelpViewerOfTheOldLanguage) {
  open_help_contents();
  // Asserted before the switch, since a viewer that never opened would pass the check for a closed
  // one.
  ASSERT_EQ(Vgm_HelpShown(), 1);
  ASSERT_EQ(Vgm_HelpPageTitle(), "Contents");
  then([&](VgmWidget* w) {
    user::choose(Vgm_Child(w, childLanguage), 1);
    user::click(Vgm_Child(w, childOk));
  });
  EXPECT_EQ(open_module(languageDialog, {.slot = 0}), 1);
  EXPECT_EQ(interfaceLanguage, 24);
  EXPECT_EQ(Vgm_HelpShown(), 0);
  open_help_contents();
  EXPECT_EQ(Vgm_HelpShown(), 0);
  // The message about missing help is the only one, so the switch itself closed the viewer without
  // asking.
  EXPECT_EQ(messages, std::vector<int>{messageNoHelp});
}
