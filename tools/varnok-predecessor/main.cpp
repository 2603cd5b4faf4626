// varnok-predecessor: writes file pairs of the predecessor program, so that
// its import can be tried.
//
//   varnok-predecessor --demo FOLDER
//       writes the demonstration pair "DEMO" and "DEMOZZZ" into FOLDER
//       (made when it is missing)
//   varnok-predecessor --demo-source
//       prints the readable description of the demonstration pair
//   varnok-predecessor DESCRIPTION HEADFILE
//       writes the pair that the description file gives: the head file at
//       HEADFILE (a name of at most six characters), the value file beside it
//
// Exit status: 0 written, 2 usage, description or file error.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/predecessor_writer/predecessor_writer.h"

namespace {

int usage() {
  std::cerr << "usage: varnok-predecessor --demo FOLDER\n"
               "       varnok-predecessor --demo-source\n"
               "       varnok-predecessor DESCRIPTION HEADFILE\n";
  return 2;
}

int write(const PredecessorPairImage& image, const std::string& headPath) {
  std::string error;
  if (!write_predecessor_pair(image, headPath, &error)) {
    std::cerr << "varnok-predecessor: " << error << "\n";
    return 2;
  }
  std::cout << headPath << "\n" << predecessor_value_path(headPath) << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--demo-source") {
    std::cout << demo_predecessor_description();
    return 0;
  }
  if (argc != 3) return usage();
  const std::string first = argv[1];
  if (first == "--demo") {
    std::string folder = argv[2];
    if (folder.empty() || folder.back() != '/') folder += '/';
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return write(demo_predecessor_pair(), folder + "DEMO");
  }
  if (!first.empty() && first[0] == '-') return usage();
  std::ifstream in(first, std::ios::binary);
  if (!in) {
    std::cerr << "varnok-predecessor: cannot read " << first << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  PredecessorPairImage image;
  std::string error;
  if (!parse_predecessor_description(text.str(), &image, &error)) {
    std::cerr << "varnok-predecessor: " << first << ": " << error << "\n";
    return 2;
  }
  return write(image, argv[2]);
}
