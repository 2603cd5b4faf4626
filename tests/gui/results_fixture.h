// The setting of the results tests: a work folder for the table store, the
// built server folder with its modules, templates and language 1, the
// program's main window to hold the results windows, and the loans example
// project read and calculated as the program does it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/store_fixture.h"

struct ResultNode;
struct VgmWidget;

class ResultsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Reads tests/data/example_loans_project.Q30 into the slot and builds its
  // results tree (not calculated).
  void load_loans_example(int slot);
  // Reads a project file (from the source folder) into the slot and builds
  // its results tree (not calculated).
  void load_project(const std::string& relativePath, int slot);
  // Makes a project with a sample builder, saves it as the program saves a
  // project it opened into the work folder under fileName, and reads that
  // file into the slot as load_project does.
  void load_built_project(void (*build)(int), const std::string& fileName, int slot);
  // Calculates the slot silently and marks its results valid.
  void calculate(int slot);
  // Reads a project file into the slot and builds its results tree.
  void read_project(const std::string& path, int slot);
  // The node's results window opened, at the size a chart is looked at in.
  static VgmWidget* open_results_window(ResultNode* node, int slot);
  // The chart nodes of the slot's results tree, depth first.
  static std::vector<ResultNode*> chart_nodes(int slot);
  // The table nodes of the slot's results tree, depth first.
  static std::vector<ResultNode*> table_nodes(int slot);
  // The table node whose per-period table is t (group and key as given).
  static ResultNode* node_of_table(int slot, int group, std::initializer_list<int> key);
  // Keeps a picture of the window in $VARNOK_TEST_PICTURES (when set);
  // true when the picture was taken.
  static bool keep_picture(VgmWidget* window, const std::string& name);

  std::unique_ptr<StoreFolder> store;
  VgmWidget* mainWindow = nullptr;
  std::vector<std::string> errors;  // "message:argument" of each error box
};
