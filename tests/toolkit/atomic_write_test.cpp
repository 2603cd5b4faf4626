// Saving a whole file safely: a temporary file in the same folder, synced,
// then renamed over the old one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>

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

mode_t mode_of(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the process's umask for one test.
class Umask {
 public:
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(AtomicWrite, NewFileFollowsTheUmaskAndAReplacedFileKeepsItsMode) {
  TempFolder temp;
  Umask mask(077);
  const std::string path = temp.path("work/p.Q30");
  ASSERT_EQ(write_file_atomically(path, "one", 3), 1);
  EXPECT_EQ(mode_of(path), 0600u);
  ::chmod(path.c_str(), 0664);
  ASSERT_EQ(write_file_atomically(path, "two", 3), 1);
  EXPECT_EQ(mode_of(path), 0664u) << "a replaced file keeps its mode whatever the umask";
  Umask open(022);
  ASSERT_EQ(write_file_atomically(temp.path("work/q.Q30"), "one", 3), 1);
  EXPECT_EQ(mode_of(temp.path("work/q.Q30")), 0644u);
}

TEST(AtomicWrite, SavesThroughASymbolicLinkToItsTarget) {
  TempFolder temp;
  const std::string target = temp.writeFile("projects/real.Q30", "old");
  const std::string link = temp.path("work/p.Q30");
  ASSERT_EQ(::symlink("../projects/real.Q30", link.c_str()), 0);
  ASSERT_EQ(write_file_atomically(link, "new", 3), 1);
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
  EXPECT_EQ(contents_of(target), "new");
  EXPECT_EQ(TempFolder::namesIn(temp.path("projects")), std::vector<std::string>{"real.Q30"});
  // A link to a file not there yet makes the file.
  ASSERT_EQ(::symlink("../projects/later.Q30", temp.path("work/later.Q30").c_str()), 0);
  ASSERT_EQ(write_file_atomically(temp.path("work/later.Q30"), "made", 4), 1);
  EXPECT_EQ(contents_of(temp.path("projects/later.Q30")), "made");
  // A loop of links is refused.
  ASSERT_EQ(::symlink("loop-b", temp.path("work/loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", temp.path("work/loop-b").c_str()), 0);
  EXPECT_EQ(write_file_atomically(temp.path("work/loop-a"), "x", 1), 0);
}

TEST(AtomicWrite, LinkOfAnotherUserInASharedStickyFolderIsNotFollowed) {
  TempFolder temp;
  const std::string target = temp.writeFile("home/.profile", "mine");
  const std::string shared = temp.path("shared");
  fs::create_directories(shared);
  ::chmod(shared.c_str(), 01777);
  const std::string link = shared + "/plant.Q30";
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  // Only the superuser can give a link to another user.
  if (::lchown(link.c_str(), ::getuid() + 1, static_cast<gid_t>(-1)) != 0) GTEST_SKIP() << "needs the superuser";
  EXPECT_EQ(write_file_atomically(link, "project", 7), 0);
  EXPECT_EQ(contents_of(target), "mine");
  EXPECT_TRUE(fs::is_symlink(link));
}

// Sets a file's times back by the given seconds.
void age(const std::string& path, long seconds) {
  const timespec old[2] = {{std::time(nullptr) - seconds, 0}, {std::time(nullptr) - seconds, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0) << path;
}

TEST(AtomicWrite, OnlyOldLeftoversOfTheFileSavedGoWithItsNextSave) {
  TempFolder temp;
  const std::string stale = temp.writeFile("work/r.Q30.tmp-Ab3xY9", "left by a crashed save of r.Q30");
  const std::string fresh = temp.writeFile("work/r.Q30.tmp-Zz0000", "a save of r.Q30 going on now");
  const std::string otherFile = temp.writeFile("work/p.Q30.tmp-Ab3xY9", "left by a save of another file");
  const std::string notes = temp.writeFile("work/notes.txt.tmp-backup", "the user's own");
  const std::string longer = temp.writeFile("work/r.Q30.tmp-Ab3xY9z", "not ours");
  const std::string shorter = temp.writeFile("work/r.Q30.tmp-", "not ours");
  for (const std::string& path : {stale, otherFile, notes, longer, shorter}) age(path, 20 * 60);
  ASSERT_EQ(write_file_atomically(temp.path("work/r.Q30"), "new", 3), 1);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh)) << "a recent one may belong to a save still going on";
  for (const std::string& path : {otherFile, notes, longer, shorter}) EXPECT_TRUE(fs::exists(path)) << path;
}

// What a save through a link, or onto a name, may replace: a regular file
// or a name not in use, never a FIFO or a folder, which a rename would turn
// into a regular file (a device alike; the tests use a FIFO of their own).
TEST(AtomicWrite, OnlyARegularFileOrAFreeNameIsReplaced) {
  TempFolder temp;
  const std::string fifo = temp.path("work/pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = temp.path("work/folder");
  fs::create_directories(folder);
  const std::string file = temp.writeFile("work/file.txt", "old");
  struct Case {
    const char* name;
    const char* linkTarget;  // null: the name itself is saved
    bool saved;
  } cases[] = {
      {"to-fifo.Q30", "pipe", false},    {"to-folder.Q30", "folder", false}, {"to-file.Q30", "file.txt", true},
      {"to-free.Q30", "free.Q30", true}, {"pipe", nullptr, false},           {"folder", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = temp.path(std::string("work/") + c.name);
    if (c.linkTarget) {
      ASSERT_EQ(::symlink(c.linkTarget, path.c_str()), 0);
    }
    EXPECT_EQ(write_file_atomically(path, "new", 3), c.saved ? 1 : 0);
    if (c.linkTarget) {
      EXPECT_TRUE(fs::is_symlink(path)) << "the link stays a link";
    }
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(contents_of(file), "new");
  EXPECT_EQ(contents_of(temp.path("work/free.Q30")), "new");
  const std::vector<std::string> left = {"file.txt", "folder",      "free.Q30",    "pipe",
                                         "to-fifo.Q30", "to-file.Q30", "to-folder.Q30", "to-free.Q30"};
  EXPECT_EQ(TempFolder::namesIn(temp.workFolder()), left) << "no temporary file is left";
}

TEST(AtomicWrite, AReadOnlyFileIsNotReplaced) {
  TempFolder temp;
  const std::string path = temp.writeFile("work/plant.Q30", "protected");
  ::chmod(path.c_str(), 0444);
  EXPECT_EQ(write_file_atomically(path, "new", 3), 0);
  EXPECT_EQ(contents_of(path), "protected");
  EXPECT_EQ(mode_of(path), 0444u);
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(write_file_atomically(path, "new", 3), 1);
  EXPECT_EQ(contents_of(path), "new");
}

// In a folder others can write, sticky (/tmp) or not (0777, or writable by
// its group), another user's link is not followed; a link of the folder's
// owner is.
TEST(AtomicWrite, LinkOfAnotherUserInAFolderOthersCanWriteIsNotFollowed) {
  TempFolder temp;
  const std::string target = temp.writeFile("home/.profile", "mine");
  for (mode_t mode : {mode_t{01777}, mode_t{0777}, mode_t{0770}, mode_t{0755}}) {
    SCOPED_TRACE(mode);
    const std::string shared = temp.path("shared");
    fs::remove_all(shared);
    fs::create_directories(shared);
    ::chmod(shared.c_str(), mode);
    const std::string link = shared + "/plant.Q30";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    // Only the superuser can give a link to another user.
    if (::lchown(link.c_str(), ::getuid() + 1, static_cast<gid_t>(-1)) != 0) GTEST_SKIP() << "needs the superuser";
    const bool othersWrite = (mode & 0022) != 0;
    EXPECT_EQ(write_file_atomically(link, "project", 7), othersWrite ? 0 : 1);
    EXPECT_EQ(contents_of(target), othersWrite ? "mine" : "project");
    EXPECT_TRUE(fs::is_symlink(link));
    // The folder's owner may point a save anywhere in it.
    ASSERT_EQ(::chown(shared.c_str(), ::getuid() + 1, static_cast<gid_t>(-1)), 0);
    ::chmod(shared.c_str(), mode);
    EXPECT_EQ(write_file_atomically(link, "by owner", 8), 1);
    EXPECT_EQ(contents_of(target), "by owner");
    ASSERT_EQ(write_file_atomically(target, "mine", 4), 1);
  }
}

// A name of up to the folder's limit is saved: the temporary file's name is
// cut so that its suffix fits, and the leftovers of such a save are found.
TEST(AtomicWrite, ANameOfTheLongestLengthIsSaved) {
  TempFolder temp;
  for (std::size_t length : {240u, 244u, 245u, 250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'p') + ".Q30";
    const std::string path = temp.path("work/" + name);
    const std::string left = temp.writeFile("work/" + name.substr(0, std::min<std::size_t>(length, 244)) + ".tmp-Ab3xY9",
                                            "left by a crash");
    age(left, 20 * 60);
    ASSERT_EQ(write_file_atomically(path, "new", 3), 1);
    EXPECT_EQ(contents_of(path), "new");
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(TempFolder::namesIn(temp.workFolder()), std::vector<std::string>{name});
    fs::remove(path);
  }
}

TEST(ReadWholeFile, ReadsOnlyRegularFilesWithinTheLimit) {
  TempFolder temp;
  std::string text = "kept";
  const std::string fifo = temp.path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(read_whole_file(fifo, &text), 0) << "a FIFO, without waiting for a writer";
  EXPECT_EQ(read_whole_file("/dev/zero", &text), 0) << "a device";
  EXPECT_EQ(read_whole_file(temp.workFolder(), &text), 0) << "a folder";
  const std::string path = temp.writeFile("file", "0123456789");
  EXPECT_EQ(read_whole_file(path, &text, 9), 0) << "above the limit";
  EXPECT_EQ(text, "kept") << "a failed read leaves the text alone";
  EXPECT_EQ(read_whole_file(path, &text, 10), 1);
  EXPECT_EQ(text, "0123456789");
  // A stream opened for reading takes the same care.
  for (const std::string& other : {fifo, std::string("/dev/zero"), temp.workFolder()}) {
    CoreStream* stream = Core_StreamCreate(other.c_str());
    EXPECT_EQ(Core_StreamOpen(stream, 0, 0), 0) << other;
    Core_StreamFree(stream);
  }
  CoreStream* stream = Core_StreamCreate(path.c_str());
  ASSERT_EQ(Core_StreamOpen(stream, 0, 0), 1);
  char first = 0;
  EXPECT_EQ(Core_StreamRead(stream, &first, 1), 1u);
  EXPECT_EQ(first, '0');
  Core_StreamFree(stream);
}

}  // namespace
