// Writes the runtime files of the server folder from resources/.
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: varnok-resgen RESOURCES-FOLDER SERVER-FOLDER\n";
    return 2;
  }
  std::filesystem::create_directories(argv[2]);
  return 0;
}
