// varnok-tables: the table store of a project as text, for people and tests.
//
//   varnok-tables --store FOLDER SLOT
//       prints the table store of slot SLOT (1 to 5, the digit of the file
//       names) found in the work folder FOLDER
//   varnok-tables --compare EXPECTED ACTUAL [--tolerance X] [--complete]
//       compares two dumps (files); every line of EXPECTED must match;
//       with --complete, ACTUAL may hold nothing more
//   varnok-tables PROJECT [--tables FIRST-LAST]
//       reads a project file, calculates it and prints its table store (with
//       --tables only the tables FIRST to LAST); the templates come from
//       $VARNOK_SERVER_DIR, else from the server folder the build wrote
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

#include <filesystem>
#include <system_error>

#include "engine/calc_run.h"
#include "engine/items/product_rows.h"
#include "engine/items/share_tree.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/store/table_dump.h"
#include "model/store/work_files.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"

namespace {

int usage() {
  std::cerr << "usage: varnok-tables --store FOLDER SLOT\n"
               "       varnok-tables --compare EXPECTED ACTUAL [--tolerance X] [--complete]\n"
               "       varnok-tables PROJECT [--tables FIRST-LAST]\n";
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

bool set_folder(char* field, std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  if (folder.size() >= folderTextSize) return false;
  std::memset(field, 0, folderTextSize);
  std::memcpy(field, folder.data(), folder.size());
  return true;
}

// The lines of a dump that belong to the tables first .. last.
std::string select_tables(const std::string& dump, long first, long last) {
  std::istringstream in(dump);
  std::string out, line;
  bool keep = false;
  while (std::getline(in, line)) {
    if (line.rfind("table ", 0) == 0) {
      const long number = std::strtol(line.c_str() + 6, nullptr, 10);
      keep = number >= first && number <= last;
    }
    if (keep) out += line + "\n";
  }
  return out;
}

// The table store of a project file, calculated silently in slot 0 with a
// work folder of its own that is removed afterwards.
int calculate_project(const char* path, long first, long last) {
  const char* server = std::getenv("VARNOK_SERVER_DIR");
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  std::string work = (temp.empty() ? std::string("/tmp") : temp.string()) + "/varnok-tables-XXXXXX";
  if (!mkdtemp(work.data()) || !set_folder(paths.workFolder, work) ||
      !set_folder(paths.serverFolder, server ? server : built_server_folder())) {
    std::cerr << "varnok-tables: cannot make a work folder\n";
    return 2;
  }
  rebuild_settings_record(settings, paths.workFolder);
  interfaceLanguage = 1;
  // The program's own words for a file it refuses.
  load_interface_language(interfaceLanguage, 0);
  install_tree_free_hooks();
  set_share_tree_recompute(recompute_share_tree);
  const int slot = 0;
  reset_slot(slot);
  std::string templateFile;
  ProjectFileDamage damage = ProjectFileDamage::none;
  const int result = read_project_file(path, &templateFile, slot, &damage);
  int status = 0;
  if (result != 0) {
    std::cerr << "varnok-tables: cannot read " << path << " (result " << result << ")\n";
    const std::string words = project_read_failure_text(result, damage, path);
    if (!words.empty()) std::cerr << words << "\n";
    status = 2;
  } else {
    ProjectSlot& s = slots[slot];
    s.templateName = templateFile.substr(0, templateFile.find('.'));
    s.fileName = std::filesystem::path(path).filename().string();
    build_result_tree(20, 3, slot);
    s.resultTreeValid = 1;
    calcMode = calcSilent;
    const bool whole = run_project_calculation(slot);
    calcMode = calcWithProgress;
    if (s.calcWarnings[warningInputsRefused] != 0) {
      std::cerr << "varnok-tables: " << path
                << " cannot be calculated: a currency rate or a number of an item is not usable\n";
      status = 2;
    } else if (!whole || s.calcWarnings[warningWriteFailed] != 0) {
      std::cerr << "varnok-tables: the table store could not be written\n";
      status = 2;
    } else {
      std::cout << select_tables(dump_table_store(slot), first, last);
    }
  }
  delete_work_files();
  free_slot_data(0, slot);
  reset_slot(slot);
  unload_interface_language();
  std::filesystem::remove_all(work, error);
  return status;
}

int project(int argc, char** argv) {
  long first = 1;
  long last = 1L << 30;
  if (argc == 4 && std::strcmp(argv[2], "--tables") == 0) {
    char* end = nullptr;
    first = std::strtol(argv[3], &end, 10);
    if (!end || *end != '-') return usage();
    last = std::strtol(end + 1, &end, 10);
    if (!end || *end != '\0' || first < 1 || last < first) return usage();
  } else if (argc != 2) {
    return usage();
  }
  return calculate_project(argv[1], first, last);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  if (std::strcmp(argv[1], "--store") == 0) return argc == 4 ? dump_store(argv[2], argv[3]) : usage();
  if (std::strcmp(argv[1], "--compare") == 0) return compare(argc, argv);
  if (argv[1][0] == '-') return usage();
  return project(argc, argv);
}
