/*
 * Gives a test a disposable folder tree, which the constructor creates and the destructor deletes.
 * exportEnvironment points the process, and programs it starts afterwards, at the tree, so
 * usePrivateServerFolder must come before it to have an effect there.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// mkdtemp fills in the X's inside pattern's own buffer. XDG_RUNTIME_DIR must have mode 0700, hence
// the explicit permissions whatever the umask.
TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "varnok-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  root_ = made ? made : pattern;
  fs::create_directories(configFolder());
  fs::create_directories(workFolder());
  fs::create_directories(runtimeFolder());
  fs::permissions(runtimeFolder(), fs::perms::owner_all, fs::perm_options::replace);
  serverFolder_ = VARNOK_TEST_SERVER_DIR;
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void TempFolder::usePrivateServerFolder() {
  serverFolder_ = root_ + "/server";
  fs::create_directories(serverFolder_);
}

// Missing parent folders are made, so "work/a/b" works at once.
std::string TempFolder::writeFile(const std::string& name, const std::string& bytes) const {
  std::string file = path(name);
  fs::create_directories(fs::path(file).parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file;
}

void TempFolder::exportEnvironment() const {
  setenv("VARNOK_CONFIG_DIR", configFolder().c_str(), 1);
  setenv("VARNOK_WORK_DIR", workFolder().c_str(), 1);
  setenv("VARNOK_SERVER_DIR", serverFolder_.c_str(), 1);
  setenv("HOME", root_.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtimeFolder().c_str(), 1);
}

// Sorted because directory_iterator gives no fixed order.
std::vector<std::string> TempFolder::namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
