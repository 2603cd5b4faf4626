// Every project file the sources hold (the fuzz seeds, the samples and the
// test data) opened, saved and opened again: the tables calculated from the
// first save equal those of the file itself, and from the first save on
// every save is the same byte for byte. A save must never change what a
// project calculates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/project_file_fixture.h"
#include "support/tables_tool.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> project_files() {
  std::vector<std::string> files;
  const fs::path source(VARNOK_SOURCE_DIR);
  for (const fs::path& folder : {source / "fuzz" / "corpus" / "project_file", source / "examples", source / "tests" / "data"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      std::string extension = entry.path().extension().string();
      std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
      if (entry.is_regular_file() && extension == ".q30") files.push_back(entry.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// All tables of a project file as varnok-tables prints them, with its exit
// status (a project whose inputs are refused prints none).
std::string tables_of(const std::string& path) {
  int status = 0;
  const std::string out = tables_tool::run_tool(path, "1-99999", &status);
  return "status " + std::to_string(status) + "\n" + out;
}

class OpenSaveOpenTest : public ProjectFileTest, public testing::WithParamInterface<std::string> {
 protected:
  // The file as the save of the project read from bytes writes it.
  std::string saved(const std::string& bytes) {
    EXPECT_EQ(read_bytes(bytes), 0);
    const std::string written = project_file_bytes(target);
    free_target();
    return written;
  }
};

TEST_P(OpenSaveOpenTest, SavesAreTheSameAndTheTablesDoNotChange) {
  const std::string& path = GetParam();
  ASSERT_TRUE(project.loaded());
  std::string original = tables_tool::file_contents(path);
  ASSERT_GE(original.size(), sizeof(ProjectFileHeader));
  // A seed of the fuzz check may leave its size field to the check, which
  // sets it before reading: so is it opened here.
  ProjectFileHeader header = file_bytes::header(original);
  header.fileSize = static_cast<decltype(header.fileSize)>(original.size());
  file_bytes::set_header(original, header);
  const std::string name = fs::path(path).filename().string();
  const std::string originalPath = folder.path(name);
  ASSERT_EQ(write_file_atomically(originalPath, original.data(), original.size()), 1);

  const std::string first = saved(original);
  const std::string second = saved(first);
  const std::string third = saved(second);
  EXPECT_TRUE(second == third) << "the second and third saves differ";
  EXPECT_TRUE(first == second) << "the first and second saves differ";

  // Under the file's own name: a table may show it.
  fs::create_directories(folder.path("saved"));
  const std::string firstPath = folder.path("saved/" + name);
  ASSERT_EQ(write_file_atomically(firstPath, first.data(), first.size()), 1);
  EXPECT_EQ(tables_of(firstPath), tables_of(originalPath)) << "the first save changed the tables";
}

INSTANTIATE_TEST_SUITE_P(ProjectFiles, OpenSaveOpenTest, testing::ValuesIn(project_files()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           const fs::path path(param.param);
                           std::string name = path.parent_path().filename().string() + "_" + path.stem().string();
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
