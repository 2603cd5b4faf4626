// Backup recovery on its own: what is asked, which names the kept backups
// take, and what happens when a kept backup cannot be renamed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/folders.h"
#include "model/text/message_boxes.h"
#include "shell/backup_recovery.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The hook lambdas in SetUp capture nothing, so what they record and the scripted answers live at
// namespace scope. SetUp empties all three, so no test sees another's entries.
std::vector<std::pair<int, std::string>> asked;
std::vector<std::pair<int, std::string>> errors;
std::vector<int> answers;

class BackupRecovery : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = paths;
    // The folder goes in with a closing slash, which folder.workFolder() lacks. The copy in saved
    // must be taken before this line, or TearDown would put the temporary folder back.
    std::strcpy(paths.workFolder, (folder.workFolder() + "/").c_str());
    asked.clear();
    errors.clear();
    answers.clear();
    MessageBoxHooks hooks{};
    hooks.askYesNo = [](int message, const char* argument) {
      asked.emplace_back(message, argument);
      // Answers are used up in order, one per question. Once they run out the reply is 3, which
      // discards a backup, so a test that wants backups kept has to list a 2 for each.
      int answer = answers.empty() ? 3 : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return answer;
    };
    hooks.showErrorBox = [](int message, const char* argument) {
      errors.emplace_back(message, argument);
      return 0;
    };
    set_message_box_hooks(hooks);
  }
  void TearDown() override {
    reset_message_box_hooks();
    set_backup_rename_function(nullptr);
    paths = saved;
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder.workFolder() + "/" + name, std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, just as an empty one does, so presence is checked
  // with exists().
  std::string read(const std::string& name) {
    std::ifstream in(folder.workFolder() + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) { return fs::exists(folder.workFolder() + "/" + name); }
  std::string path(const std::string& name) { return folder.workFolder() + "/" + name; }

  TempFolder folder;
  FolderRecord saved{};
};

}  // namespace

TEST_F(BackupRecovery, ThreeKeptBackupsMovePastAnExistingNumber) {
  write("BACKUP1.Q30", "old");
  write("Q_IX_1.BAK", "one");
  write("Q_IX_3.BAK", "three");
  write("Q_IX_5.BAK", "five");
  answers = {2, 2, 2};
  // BACKUP1 is taken, so the offers start at 2 and rise by one per kept backup: slots 1, 3 and 5
  // become 2, 3 and 4. The slot number plays no part in the new name.
  EXPECT_EQ(recover_backups(), 3);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0], std::make_pair(22, path("BACKUP2.Q30")));
  EXPECT_EQ(asked[1], std::make_pair(22, path("BACKUP3.Q30")));
  EXPECT_EQ(asked[2], std::make_pair(22, path("BACKUP4.Q30")));
  EXPECT_EQ(read("BACKUP1.Q30"), "old");
  EXPECT_EQ(read("BACKUP2.Q30"), "one");
  EXPECT_EQ(read("BACKUP3.Q30"), "three");
  EXPECT_EQ(read("BACKUP4.Q30"), "five");
  EXPECT_TRUE(errors.empty());
}

TEST_F(BackupRecovery, ADiscardedBackupIsDeletedAndItsNumberOfferedAgain) {
  write("Q_IX_1.BAK", "one");
  write("Q_IX_3.BAK", "three");
  write("Q_IX_5.BAK", "five");
  // The 3 deletes slot 1 without using up number 1, which slot 3 then gets. The result counts the
  // two kept backups, not the three questions.
  answers = {3, 2, 2};
  EXPECT_EQ(recover_backups(), 2);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].second, path("BACKUP1.Q30"));
  EXPECT_EQ(asked[1].second, path("BACKUP1.Q30"));
  EXPECT_EQ(asked[2].second, path("BACKUP2.Q30"));
  EXPECT_FALSE(exists("Q_IX_1.BAK"));
  EXPECT_EQ(read("BACKUP1.Q30"), "three");
  EXPECT_EQ(read("BACKUP2.Q30"), "five");
}

TEST_F(BackupRecovery, NumbersPastNineHaveTwoDigitsAndGapsAreNotFilledBelowTheCounter) {
  // Numbers 1 to 9 and 11 are taken, so the first backup gets 10 and the second skips 11 and gets
  // 12.
  for (int m = 1; m <= 9; ++m) write("BACKUP" + std::to_string(m) + ".Q30", "x");
  write("BACKUP11.Q30", "x");
  write("Q_IX_2.BAK", "two");
  write("Q_IX_4.BAK", "four");
  answers = {2, 2};
  EXPECT_EQ(recover_backups(), 2);
  EXPECT_EQ(read("BACKUP10.Q30"), "two");
  EXPECT_EQ(read("BACKUP12.Q30"), "four");
}

TEST_F(BackupRecovery, AKeptBackupThatCannotBeRenamedIsReportedAndKept) {
  write("Q_IX_2.BAK", "two");
  write("Q_IX_4.BAK", "four");
  // The first rename fails (a full or read-only disk), the second works.
  set_backup_rename_function([](const char* from, const char* to) {
    static int calls = 0;
    if (++calls == 1) return 0;
    // std::rename returns 0 on success while this hook reports success as 1, so the result is
    // turned round.
    return std::rename(from, to) == 0 ? 1 : 0;
  });
  answers = {2, 2};
  EXPECT_EQ(recover_backups(), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], std::make_pair(48, path("BACKUP1.Q30")));
  // The failed backup is still there for the next start; its number was
  // offered again and taken by the next one.
  EXPECT_EQ(read("Q_IX_2.BAK"), "two");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].second, path("BACKUP1.Q30"));
  EXPECT_EQ(read("BACKUP1.Q30"), "four");
  EXPECT_FALSE(exists("Q_IX_4.BAK"));
}

TEST_F(BackupRecovery, NothingIsAskedWithoutBackups) {
  write("Q_IX_6.BAK", "not a slot");
  // Names are matched by exact case, so this file counts as no backup and must stay untouched.
  write("q_ix_1.bak", "other letter case");
  EXPECT_EQ(recover_backups(), 0);
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(exists("Q_IX_6.BAK"));
  EXPECT_TRUE(exists("q_ix_1.bak"));
}
