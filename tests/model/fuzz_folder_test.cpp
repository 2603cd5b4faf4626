// The folder a fuzz target writes its files into: made in $TMPDIR and gone,
// with its files, once the target has ended.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/fuzz_setup.h"
#include "support/temp_folder.h"

namespace {

TEST(FuzzFolder, IsMadeInTheTemporaryFolderAndGoesWhenTheTargetEnds) {
  TempFolder temp;
  const std::string tmpdir = temp.path("tmp");
  std::filesystem::create_directories(tmpdir);
  const pid_t pid = fork();
  if (pid == 0) {
    // The target: it makes its folder, writes a pair into it and ends.
    setenv("TMPDIR", tmpdir.c_str(), 1);
    const std::string folder = make_fuzz_folder("varnok-fuzz-pair");
    const bool inTmpdir = folder.rfind(tmpdir + "/varnok-fuzz-pair-", 0) == 0;
    std::ofstream(folder + "/PAIR") << "head";
    std::ofstream(folder + "/PAIR.V") << "values";
    const bool written = std::filesystem::exists(folder + "/PAIR.V");
    std::exit(inTmpdir && written ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the folder is made in $TMPDIR";
  EXPECT_TRUE(TempFolder::namesIn(tmpdir).empty()) << "nothing is left behind";
}

}  // namespace
