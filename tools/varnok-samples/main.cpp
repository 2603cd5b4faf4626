// varnok-samples: writes the sample projects of examples/ through the
// project writer.
//
//   varnok-samples FOLDER
//       writes every sample project into FOLDER (examples/ of the sources)
//   varnok-samples --large FILE [PRODUCTS]
//       writes the large project (20 products unless PRODUCTS says fewer)
//
// The templates come from $VARNOK_SERVER_DIR, else from the server folder
// the build wrote. Exit status: 0 written, 2 usage, template or file error.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "toolkit/core/core.h"
#include "tools/samples/sample_calculation.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace {

int usage() {
  std::cerr << "usage: varnok-samples FOLDER\n"
               "       varnok-samples --large FILE [PRODUCTS]\n";
  return 2;
}

std::string server_folder() {
  const char* server = std::getenv("VARNOK_SERVER_DIR");
  return server ? server : built_server_folder();
}

// A sample is written as the program saves it after opening it, with what
// the calculation keeps in the project; the large project as built.
int write_sample(void (*build)(int), const std::string& path, bool calculated) {
  const int slot = 0;
  if (!samples::load_template(server_folder(), slot)) {
    std::cerr << "varnok-samples: cannot load the template from " << server_folder() << "\n";
    return 2;
  }
  try {
    build(slot);
  } catch (const std::exception& e) {
    std::cerr << "varnok-samples: " << path << ": " << e.what() << "\n";
    samples::free_slot(slot);
    return 2;
  }
  if (calculated && !samples::calculate_as_opened(slot)) {
    std::cerr << "varnok-samples: " << path << ": the project cannot be calculated\n";
    samples::free_slot(slot);
    return 2;
  }
  const int written = write_project_file(path.c_str(), slot);
  samples::free_slot(slot);
  if (!written) {
    std::cerr << "varnok-samples: cannot write " << path << "\n";
    return 2;
  }
  std::cout << path << "\n";
  return 0;
}

int large_products = 20;

void build_large(int slot) { samples::build_large_project(slot, large_products); }

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && argv[1][0] != '-') {
    for (const samples::SampleFile& f : samples::sample_files()) {
      const std::string path = (std::filesystem::path(argv[1]) / f.fileName).string();
      if (int status = write_sample(f.build, path, true)) return status;
    }
    return 0;
  }
  if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--large") {
    if (argc == 4) large_products = std::atoi(argv[3]);
    if (large_products < 1 || large_products > 20) return usage();
    return write_sample(build_large, argv[2], false);
  }
  return usage();
}
