// varnok-bench-run: what the benchmarks time in a process of its own, so
// that a figure can be the first of a process (nothing of a run before it
// in memory) as a user's first calculation after opening the program is.
//
//   varnok-bench-run calculate PROJECT [RUNS]
//       reads PROJECT into slot 0 and calculates it RUNS times (1 unless
//       given) silently, in a work folder of its own that is removed after
//   varnok-bench-run floor FOLDER SIZE...
//       the floor of a calculation's store: for each SIZE (bytes) computes
//       SIZE / 8 doubles into memory of its own and writes them into a new
//       file in FOLDER, one write per file
//
// Prints one line per run: nanoseconds of the run (only the calculation,
// not the start of the process or the reading of the project), the
// nanoseconds of processor time it took, its page faults, and the peak
// memory of the process so far in KB.
// Exit status: 0 done, 1 the project could not be calculated, 2 usage.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/calc_run.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "toolkit/core/core.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: varnok-bench-run calculate PROJECT [RUNS]\n"
               "       varnok-bench-run floor FOLDER SIZE...\n");
  return 2;
}

struct Usage {
  long long cpuNs = 0;
  long faults = 0;
  long peakKb = 0;
};

long long nanoseconds(const timeval& t) { return t.tv_sec * 1000000000LL + t.tv_usec * 1000LL; }

Usage usage_now() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return {nanoseconds(u.ru_utime) + nanoseconds(u.ru_stime), u.ru_minflt + u.ru_majflt, u.ru_maxrss};
}

// Times `work` and prints its line.
template <class Work>
void timed(Work&& work) {
  const Usage before = usage_now();
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  const Usage after = usage_now();
  std::printf("%lld %lld %ld %ld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()),
              after.cpuNs - before.cpuNs, after.faults - before.faults, after.peakKb);
}

void set_folder(char* field, std::string folder) {
  if (folder.back() != '/') folder += '/';
  std::memset(field, 0, folderTextSize);
  std::memcpy(field, folder.data(), std::min(folder.size(), std::size_t{folderTextSize} - 1));
}

int calculate(const char* project, int runs) {
  std::string work = (std::filesystem::temp_directory_path() / "varnok-bench-run-XXXXXX").string();
  if (!mkdtemp(work.data())) return 2;
  set_folder(paths.workFolder, work);
  set_folder(paths.serverFolder, built_server_folder());
  rebuild_settings_record(settings, paths.workFolder);
  interfaceLanguage = 1;
  install_tree_free_hooks();
  const int slot = 0;
  reset_slot(slot);
  std::string templateFile;
  int status = 0;
  if (read_project_file(project, &templateFile, slot) != 0) {
    std::fprintf(stderr, "varnok-bench-run: cannot read %s\n", project);
    status = 1;
  } else {
    ProjectSlot& s = slots[slot];
    s.templateName = templateFile.substr(0, templateFile.find('.'));
    build_result_tree(20, 3, slot);
    s.resultTreeValid = 1;
    for (int i = 0; i < runs && status == 0; ++i) {
      bool whole = false;
      timed([&] {
        calcMode = calcSilent;
        whole = run_project_calculation(slot);
        calcMode = calcWithProgress;
      });
      if (!whole) status = 1;
    }
  }
  delete_work_files();
  free_slot_data(0, slot);
  reset_slot(slot);
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return status;
}

int floor(const char* folder, int count, char** sizes) {
  timed([&] {
    for (int i = 0; i < count; ++i) {
      const std::size_t cells = std::strtoull(sizes[i], nullptr, 10) / sizeof(double);
      std::vector<double> values(cells);
      for (std::size_t k = 0; k < cells; ++k) values[k] = static_cast<double>(k) * 0.5 + i;
      const std::string path = std::string(folder) + "/floor-" + std::to_string(i);
      ::unlink(path.c_str());
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) continue;
      const std::size_t bytes = cells * sizeof(double);
      if (bytes > 0 && ::write(fd, values.data(), bytes) < 0) std::abort();
      ::close(fd);
    }
  });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "calculate") == 0) {
    const int runs = argc >= 4 ? std::atoi(argv[3]) : 1;
    return runs >= 1 ? calculate(argv[2], runs) : usage();
  }
  if (argc >= 3 && std::strcmp(argv[1], "floor") == 0) return floor(argv[2], argc - 3, argv + 3);
  return usage();
}
