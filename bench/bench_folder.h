// Shared by the benchmarks: a private work folder for the table store, and
// the floor every store benchmark is measured against, which writes the
// bytes of the nine working files with one write per file.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "model/folders.h"
#include "model/store/work_files.h"

// Makes a private folder the work folder and removes it at the end.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnok-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    std::string work = folder_ + "/";
    std::memset(paths.workFolder, 0, sizeof paths.workFolder);
    std::memcpy(paths.workFolder, work.data(), std::min(work.size(), sizeof paths.workFolder - 1));
  }
  ~BenchFolder() {
    close_work_files();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;

  const std::string& path() const { return folder_; }

 private:
  std::string folder_;
};

// The bytes of a slot's nine working files as they lie in the work folder.
using WorkFileBytes = std::array<std::string, workFileCount>;

inline WorkFileBytes read_work_file_bytes(const std::string& folder, int slot) {
  WorkFileBytes bytes;
  for (int i = 0; i < workFileCount; ++i) {
    std::ifstream in(folder + "/" + work_file_name(i, slot), std::ios::binary);
    bytes[static_cast<std::size_t>(i)] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return bytes;
}

inline std::size_t total_size(const WorkFileBytes& bytes) {
  std::size_t total = 0;
  for (const std::string& b : bytes) total += b.size();
  return total;
}

// The floor: creates the nine files anew under other names (the old ones
// removed first, as the store does) and writes each one's bytes in one call.
inline void write_floor(const std::string& folder, const WorkFileBytes& bytes) {
  for (int i = 0; i < workFileCount; ++i) {
    const std::string path = folder + "/floor-" + std::to_string(i);
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    const std::string& b = bytes[static_cast<std::size_t>(i)];
    if (!b.empty() && ::write(fd, b.data(), b.size()) < 0) std::abort();
    ::close(fd);
  }
}
