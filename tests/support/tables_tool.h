// The example project files of tests/data: checking a stored file against
// what the writer makes, and running the built varnok-tables tool on it, as
// the model tests that check its printout do.
#pragma once

#include <map>
#include <string>
#include <vector>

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

// A printout of varnok-tables read back by the names a person sees: per
// table its title line, its cell heading and its rows, each row under the
// titles of the rows above it ("Bank loan > Fees > Agency fee").
struct PrintedRow {
  std::string status;
  std::vector<double> cells;
  std::string line;
  std::string heading;  // the heading line the row's cells stand under
};
struct PrintedTable {
  std::string titleLine;
  std::string heading;  // the table's heading line (the first)
  std::map<std::string, PrintedRow> rows;
  std::vector<std::string> order;
};

std::map<int, PrintedTable> read_printout(const std::string& out);

// The first `count` cells of a row by name (zeros past its cells; a
// missing row fails the test and reads as zeros).
std::vector<double> row_cells(const PrintedTable& t, const std::string& row, std::size_t count);

// Two rows equal cell by cell to a relative 1e-6.
void expect_near_cells(const std::vector<double>& a, const std::vector<double>& b, const std::string& what);

}  // namespace tables_tool
