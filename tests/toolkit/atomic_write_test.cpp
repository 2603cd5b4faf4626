// Saving a whole file safely: a temporary file in the same folder, synced,
// then renamed over the old one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_folder.h"
#include "toolkit/core/core.h"

namespace {

namespace fs = std::filesystem;

std::string contents_of(const std::string& path) {
  std::string text;
  read_whole_file(path, &text);
  return text;
}

// Names in a folder other than the given ones: temporary files left behind.
int other_files(const std::string& folder, const std::string& kept) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename() != kept && entry.path().filename() != "old-link") ++count;
  }
  return count;
}

TEST(AtomicWrite, NewFileHoldsTheBytesAndNothingIsLeftBeside) {
  TempFolder temp;
  const std::string path = temp.path("work/Q3_LOOK.DAT");
  const std::string bytes("\x01\x00\x00\x00", 4);
  ASSERT_EQ(write_file_atomically(path, bytes.data(), bytes.size()), 1);
  EXPECT_EQ(contents_of(path), bytes);
  EXPECT_EQ(other_files(temp.workFolder(), "Q3_LOOK.DAT"), 0);
}

TEST(AtomicWrite, OldFileIsReplacedWholeNotOverwrittenInPlace) {
  TempFolder temp;
  const std::string path = temp.writeFile("work/Q3_DEFAU.LTS", "old contents");
  ::chmod(path.c_str(), 0640);
  // A second name for the old file: writing in place would change it too;
  // a rename leaves it with the old bytes.
  const std::string link = temp.path("work/old-link");
  ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
  ASSERT_EQ(write_file_atomically(path, "new", 3), 1);
  EXPECT_EQ(contents_of(path), "new");
  EXPECT_EQ(contents_of(link), "old contents");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the file keeps its permissions";
  EXPECT_EQ(other_files(temp.workFolder(), "Q3_DEFAU.LTS"), 0);
}

TEST(AtomicWrite, FailedSaveLeavesWhatWasThereAndNoTemporaryFile) {
  TempFolder temp;
  // A folder with a file in it stands where the file should go: the rename
  // fails, and the folder and its file are untouched.
  temp.writeFile("work/Q4_FONTS.DAT/inside", "kept");
  EXPECT_EQ(write_file_atomically(temp.path("work/Q4_FONTS.DAT"), "new", 3), 0);
  EXPECT_EQ(contents_of(temp.path("work/Q4_FONTS.DAT/inside")), "kept");
  EXPECT_EQ(other_files(temp.workFolder(), "Q4_FONTS.DAT"), 0);
  // A folder that does not exist: nothing can be made.
  EXPECT_EQ(write_file_atomically(temp.path("missing/Q4_FONTS.DAT"), "new", 3), 0);
}

}  // namespace
