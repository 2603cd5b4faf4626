#include "support/tables_tool.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include <gtest/gtest.h>

namespace tables_tool {

std::string data_folder() {
  return (std::filesystem::path(VARNOK_SOURCE_DIR) / "tests" / "data").string();
}

std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void check_stored_file(const std::string& path, const std::string& bytes) {
  if (std::getenv("VARNOK_UPDATE_TEST_DATA")) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string stored = file_contents(path);
  ASSERT_FALSE(stored.empty()) << path << " is missing";
  EXPECT_TRUE(stored == bytes) << path << " differs from what the writer makes of the example";
}

std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    *status = -1;
    return out;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int raw = pclose(pipe);
  *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return out;
}

std::string tool_path() { return std::string(VARNOK_BIN_DIR) + "/tools/varnok-tables"; }

std::string run_tool(const std::string& projectPath, const std::string& tables, int* status) {
  return run("VARNOK_SERVER_DIR='" + std::string(VARNOK_TEST_SERVER_DIR) + "' '" + tool_path() + "' '" + projectPath +
                 "' --tables " + tables,
             status);
}

}  // namespace tables_tool
