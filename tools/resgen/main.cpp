// varnok-resgen RESOURCES-FOLDER SERVER-FOLDER [HEADER-FOLDER]
#include "tools/resgen/generator.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <tuple>
#include <vector>

namespace {

struct Step {
  const char* name;
  int rank;
  GeneratorFunction function;
};

// The list is created on the first call, so a GeneratorStep constructed during static
// initialization, in whatever file, can register itself before main starts.
std::vector<Step>& steps() {
  static std::vector<Step> all;
  return all;
}

}  // namespace

GeneratorStep::GeneratorStep(const char* name, int rank, GeneratorFunction function) {
  // Only the pointer is kept, so the name must outlive the run, as a string literal does.
  steps().push_back({name, rank, function});
}

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: varnok-resgen RESOURCES-FOLDER SERVER-FOLDER [HEADER-FOLDER]\n";
    return 2;
  }
  GeneratorContext context{argv[1], argv[2], argc == 4 ? argv[3] : ""};
  std::error_code ec;
  std::filesystem::create_directories(context.serverFolder, ec);
  if (ec) {
    std::cerr << context.serverFolder << ": " << ec.message() << "\n";
    return 1;
  }
  auto& all = steps();
  // Registration order across source files is not fixed. Lower ranks run first and equal ranks go
  // by name, so steps with distinct names run in a repeatable order.
  std::sort(all.begin(), all.end(), [](const Step& a, const Step& b) {
    return a.rank != b.rank ? a.rank < b.rank : std::string(a.name) < b.name;
  });
  for (const Step& step : all) {
    if (!step.function(context)) {
      std::cerr << "varnok-resgen: step \"" << step.name << "\" failed\n";
      return 1;
    }
  }
  return 0;
}
