// varnok-tables: the table store of a project as text, for people and tests.
//
//   varnok-tables --store FOLDER SLOT
//       prints the table store of slot SLOT (1 to 5, the digit of the file
//       names) found in the work folder FOLDER
//   varnok-tables --compare EXPECTED ACTUAL [--tolerance X] [--complete]
//       compares two dumps (files); every line of EXPECTED must match;
//       with --complete, ACTUAL may hold nothing more
//   varnok-tables PROJECT
//       reads a project file, calculates it and prints its table store
//
// Exit status: 0 done (dumps equal), 1 the dumps differ, 2 usage or file
// error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "model/folders.h"
#include "model/store/table_dump.h"

namespace {

int usage() {
  std::cerr << "usage: varnok-tables --store FOLDER SLOT\n"
               "       varnok-tables --compare EXPECTED ACTUAL [--tolerance X] [--complete]\n"
               "       varnok-tables PROJECT\n";
  return 2;
}

bool read_text(const char* path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *text = s.str();
  return true;
}

int dump_store(const std::string& folder, const char* slotText) {
  char* end = nullptr;
  long slot = std::strtol(slotText, &end, 10);
  if (!end || *end != '\0' || slot < 1 || slot > 5) {
    std::cerr << "varnok-tables: the slot is a number from 1 to 5\n";
    return 2;
  }
  std::string work = folder;
  if (work.empty() || work.back() != '/') work += '/';
  if (work.size() >= folderTextSize) {
    std::cerr << "varnok-tables: folder name too long\n";
    return 2;
  }
  std::memset(paths.workFolder, 0, sizeof paths.workFolder);
  std::memcpy(paths.workFolder, work.data(), work.size());
  std::cout << dump_table_store(static_cast<int>(slot - 1));
  return 0;
}

int compare(int argc, char** argv) {
  if (argc < 4) return usage();
  double tolerance = 1e-9;
  bool complete = false;
  for (int i = 4; i < argc; ++i) {
    if (std::strcmp(argv[i], "--complete") == 0) {
      complete = true;
    } else if (std::strcmp(argv[i], "--tolerance") == 0 && i + 1 < argc) {
      tolerance = std::strtod(argv[++i], nullptr);
    } else {
      return usage();
    }
  }
  std::string expected, actual;
  if (!read_text(argv[2], &expected) || !read_text(argv[3], &actual)) {
    std::cerr << "varnok-tables: cannot read " << (expected.empty() ? argv[2] : argv[3]) << "\n";
    return 2;
  }
  std::string report;
  int differences = compare_table_dumps(expected, actual, tolerance, complete, &report);
  std::cout << report;
  if (differences) std::cout << differences << " difference(s)\n";
  return differences ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  if (std::strcmp(argv[1], "--store") == 0) return argc == 4 ? dump_store(argv[2], argv[3]) : usage();
  if (std::strcmp(argv[1], "--compare") == 0) return compare(argc, argv);
  if (argv[1][0] == '-') return usage();
  // Calculating a project file needs the project-file reader, which this
  // program does not have yet.
  std::cerr << "varnok-tables: cannot read project files yet; use --store on a calculated project's work folder\n";
  return 2;
}
