// The generator writes the runtime files of the server folder from the
// readable sources under resources/. Each kind of output is one step in a
// file of its own; a step registers itself with a static GeneratorStep.
#pragma once

#include <string>

struct GeneratorContext {
  std::string resourceFolder;  // the sources
  std::string serverFolder;    // where the runtime files go
  std::string headerFolder;    // where the layouts' headers go; empty: none are written
};

// A step returns true when done; on failure it prints a message naming the
// source file and line to standard error and returns false.
using GeneratorFunction = bool (*)(const GeneratorContext& context);

struct GeneratorStep {
  // Steps run in the order of their rank, then of their names.
  GeneratorStep(const char* name, int rank, GeneratorFunction function);
};
