// The example project files of tests/data: checking a stored file against
// what the writer makes, and running the built varnok-tables tool on it, as
// the model tests that check its printout do.
#pragma once

#include <string>

namespace tables_tool {

// The tests' data folder (tests/data of the source tree).
std::string data_folder();

// All bytes of a file; empty when it cannot be read.
std::string file_contents(const std::string& path);

// Checks that the stored file at path holds exactly bytes; with
// VARNOK_UPDATE_TEST_DATA set it first writes them there (after a
// deliberate change of a format or an example). A missing file is a fatal
// failure: call it inside ASSERT_NO_FATAL_FAILURE.
void check_stored_file(const std::string& path, const std::string& bytes);

// Runs a shell command and returns its standard output; *status is its exit
// status, -1 when it could not be started or did not exit normally.
std::string run(const std::string& command, int* status);

// Path of the built varnok-tables tool.
std::string tool_path();

// Runs varnok-tables on a project file with the built server folder and
// returns what it prints for the tables asked for (e.g. "1-6").
std::string run_tool(const std::string& projectPath, const std::string& tables, int* status);

}  // namespace tables_tool
