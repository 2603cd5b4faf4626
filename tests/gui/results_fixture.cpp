/*
 * Sets up and takes down the program-wide state a results test runs on: slots, settings, language,
 * message box hooks, window registry and main window. SetUp builds it from the work folder up to
 * the shown main window, and TearDown closes the windows before it frees the data behind them. In
 * between, a test loads a project, which reads the file and builds the tree, then calculates it
 * and picks nodes from that tree to open windows on. Error boxes reach the fixture's errors list
 * through a file-level pointer that is set only while a test runs.
 */
#include "results_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "engine/calc_run.h"
#include "framework/close_protocol.h"
#include "framework/message_box_window.h"
#include "framework/window_framework.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "results/calc_window.h"
#include "results/results_window.h"
#include "results/win_cdm.h"
#include "results/win_diff.h"
#include "results/win_gra.h"
#include "results/win_sens.h"
#include "support/tables_tool.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "user_driver.h"

namespace {

std::vector<std::string>* errorLog = nullptr;

// A null argument becomes empty text, so message 12 without one is logged as "12:". The 0 returned
// stands as the box's answer.
int record_error(int message, const char* argument) {
  if (errorLog) errorLog->push_back(std::to_string(message) + ":" + (argument ? argument : ""));
  return 0;
}

// The loop follows siblings and the recursion goes down, so a chart is listed before the charts
// below it. A null node ends the walk, which makes a slot without a tree give an empty list.
void collect_charts(ResultNode* node, std::vector<ResultNode*>& out) {
  for (ResultNode* n = node; n; n = n->nextSibling) {
    if (n->nodeKind == nodeKindChart) out.push_back(n);
    collect_charts(n->firstChild, out);
  }
}

// Takes only created table nodes without children and below level 0; a table node that has
// children is passed over, but its children are still visited.
void collect(ResultNode* node, std::vector<ResultNode*>& out) {
  for (ResultNode* n = node; n; n = n->nextSibling) {
    if (n->childCount == 0 && n->nodeState == nodeStateCreated && n->nodeKind == nodeKindTable && n->level > 0) {
      out.push_back(n);
    }
    collect(n->firstChild, out);
  }
}

}  // namespace

void ResultsTest::SetUp() {
  store = std::make_unique<StoreFolder>();
  rebuild_settings_record(settings, (store->workFolder() + "/").c_str());
  settings.backupMinutes = 0;
  std::string server = VARNOK_TEST_SERVER_DIR;
  if (server.back() != '/') server += '/';
  // The copy below brings no terminating null; it comes from this clearing, which must therefore
  // run first.
  std::memset(paths.serverFolder, 0, sizeof paths.serverFolder);
  std::memcpy(paths.serverFolder, server.data(), server.size());
  Res_SetModuleFolder(VARNOK_TEST_SERVER_DIR);
  install_tree_free_hooks();
  for (int n = 0; n < slotCount; ++n) reset_slot(n);
  interfaceLanguage = 1;
  interfaceRtl = 0;
  ASSERT_EQ(load_interface_language(1, 1), 1);
  install_window_framework();
  errorLog = &errors;
  MessageBoxHooks boxes{};
  boxes.showErrorBox = record_error;
  set_message_box_hooks(boxes);
  // The results windows as the program's window table registers them.
  install_results_services();
  const std::pair<WindowKind, const WindowModule*> resultsModules[] = {
      {WindowKind::results, &resultsWindow},
      {WindowKind::calculation, &calculationWindow},
      {WindowKind::warnings, &warningsList},
      {WindowKind::chartDefaults, &chartDefaultsDialog},
      {WindowKind::chartPeriods, &chartPeriodsDialog},
      {WindowKind::chartProjects, &chartProjectsDialog},
      {WindowKind::chartSeries, &chartSeriesDialog},
      {WindowKind::comparison, &comparisonWindow},
      {WindowKind::comparisonProject, &comparisonProjectDialog},
      {WindowKind::singleNotice, &singleNoticeBox},
      {WindowKind::sensitivity, &sensitivityWindow},
      {WindowKind::switching, &switchingWindow},
  };
  for (const auto& [kind, module] : resultsModules) register_window(kind, *module);
  Vgm_SetScreenSize(1280, 900);
  mainWindow = Vgm_LoadWindow("win_main", "Win0");
  ASSERT_NE(mainWindow, nullptr);
  Vgm_SetMainWindow(mainWindow);
  Vgm_ShowWindow(mainWindow);
  closeReason = closeIdle;
  batchMode = 0;
  calcMode = 0;
}

void ResultsTest::TearDown() {
  Vgm_SetModalHook(nullptr);
  // Windows are closed before the slot's data is freed because they are found through the tree's
  // nodes, which go with that data.
  for (int n = 0; n < slotCount; ++n) {
    if (slots[n].data.resultRoot) close_result_windows(slots[n].data.resultRoot);
    free_slot_data(0, n);
    reset_slot(n);
  }
  // The window is null when an assertion stopped SetUp before loading it, as TearDown runs even
  // then, and a test may have closed it already.
  if (mainWindow && Vgm_WindowExists(mainWindow)) {
    Vgm_SetMainWindow(nullptr);
    tear_down_window(mainWindow);
  }
  // Events left over from closing the windows run here, while the hooks, the error log and the
  // language are still in place.
  Vgm_ProcessEvents();
  reset_message_box_hooks();
  errorLog = nullptr;
  unload_interface_language();
  Vgm_SetScreenSize(0, 0);
  closeReason = closeIdle;
  store.reset();
}

void ResultsTest::load_loans_example(int slot) {
  const std::string path = tables_tool::data_folder() + "/example_loans_project.Q30";
  std::string templateFile;
  ASSERT_EQ(read_project_file(path.c_str(), &templateFile, slot), 0);
  ProjectSlot& s = slots[slot];
  // Cuts at the first dot, so "ABC.X.Y" gives "ABC"; without a dot, find returns npos and the
  // whole name stays.
  s.templateName = templateFile.substr(0, templateFile.find('.'));
  s.fileName = "example_loans_project.Q30";
  build_result_tree(20, 3, slot);
  s.resultTreeValid = 1;
}

void ResultsTest::load_project(const std::string& relativePath, int slot) {
  read_project(std::string(VARNOK_SOURCE_DIR) + "/" + relativePath, slot);
}

void ResultsTest::load_built_project(void (*build)(int), const std::string& fileName, int slot) {
  const std::string bytes = samples::sample_bytes(build, VARNOK_TEST_SERVER_DIR, slot);
  ASSERT_FALSE(bytes.empty()) << fileName << " was not made";
  // Making it took the built-in settings: the tests' own come back.
  rebuild_settings_record(settings, (store->workFolder() + "/").c_str());
  settings.backupMinutes = 0;
  const std::string path = store->path(fileName);
  {
    // The block ends the stream's life, so the file is flushed and closed before read_project
    // opens it. Binary mode keeps the bytes as the builder made them.
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
  }
  read_project(path, slot);
}

// Unlike load_loans_example this leaves the slot's fileName alone, so a test that needs one sets
// it itself. Only the tree is marked valid here; resultsValid waits for calculate.
void ResultsTest::read_project(const std::string& path, int slot) {
  std::string templateFile;
  ASSERT_EQ(read_project_file(path.c_str(), &templateFile, slot), 0);
  slots[slot].templateName = templateFile.substr(0, templateFile.find('.'));
  build_result_tree(20, 3, slot);
  slots[slot].resultTreeValid = 1;
}

// The size fits inside the 1280 by 900 screen of SetUp. Events are processed after the resize, so
// the caller gets a window that has already handled it, or null when none opened.
VgmWidget* ResultsTest::open_results_window(ResultNode* node, int slot) {
  constexpr int width = 1200, height = 760;
  VgmWidget* window = open_win_res(node, slot);
  if (!window) return nullptr;
  user::resize(window, width, height);
  Vgm_ProcessEvents();
  return window;
}

std::vector<ResultNode*> ResultsTest::chart_nodes(int slot) {
  std::vector<ResultNode*> out;
  collect_charts(slots[slot].data.resultRoot, out);
  return out;
}

// Results count as valid only when the first warning entry is 0, so callers can check resultsValid
// to learn whether the run succeeded. calcMode ends as calcWithProgress whatever it was before.
void ResultsTest::calculate(int slot) {
  calcMode = calcSilent;
  run_project_calculation(slot);
  calcMode = calcWithProgress;
  slots[slot].resultsValid = slots[slot].calcWarnings[0] == 0 ? 1 : 0;
}

std::vector<ResultNode*> ResultsTest::table_nodes(int slot) {
  std::vector<ResultNode*> out;
  collect(slots[slot].data.resultRoot, out);
  return out;
}

ResultNode* ResultsTest::node_of_table(int slot, int group, std::initializer_list<int> key) {
  return find_result_node(resultTreeResults, group, ResultKey(key), slot);
}

// Without a folder the picture still goes to the temporary directory and is removed afterwards, so
// the grab is tested either way. An empty variable counts as unset.
bool ResultsTest::keep_picture(VgmWidget* window, const std::string& name) {
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  std::string target;
  if (folder && *folder) {
    std::filesystem::create_directories(folder);
    target = std::string(folder) + "/" + name + ".png";
  } else {
    target = (std::filesystem::temp_directory_path() / (name + ".png")).string();
  }
  Vgm_UpdateDisplay();
  const bool ok = grab_to_png(window, target);
  if (!folder || !*folder) std::filesystem::remove(target);
  return ok;
}
