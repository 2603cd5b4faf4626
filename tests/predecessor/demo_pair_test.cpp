// The demonstration pair end to end: imported as the open dialog imports
// it, calculated silently, saved as a project file and read back, and
// calculated again by varnok-tables.
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/calc_run.h"
#include "model/project_file/project_file.h"
#include "model/store/work_files.h"
#include "model/tree/result_tree.h"
#include "predecessor_fixture.h"
#include "support/tables_tool.h"

namespace {

// Each test starts with the demonstration pair already on disk, the head in DEMO and the values in
// DEMOZZZ, but not imported: a test that needs a project imports it itself. The work files a
// calculation leaves are deleted before the base fixture tears down, while what the base set up is
// still in place.
class DemoPairTest : public PredecessorTest {
 protected:
  void SetUp() override {
    PredecessorTest::SetUp();
    write(demo_predecessor_pair(), "DEMO");
  }
  void TearDown() override {
    delete_work_files();
    PredecessorTest::TearDown();
  }
};

// The description is parsed afresh and compared byte for byte with the files SetUp wrote from
// demo_predecessor_pair(), so the ready-made pair and its text form cannot drift apart unnoticed.
TEST_F(DemoPairTest, TheDescriptionGivesThePairItPromises) {
  PredecessorPairImage image;
  std::string error;
  ASSERT_TRUE(parse_predecessor_description(demo_predecessor_description(), &image, &error)) << error;
  const std::string head = tables_tool::file_contents(path("DEMO"));
  EXPECT_EQ(head, image.head);
  EXPECT_EQ(tables_tool::file_contents(path("DEMOZZZ")), image.value_bytes());
}

TEST_F(DemoPairTest, TheToolWritesTheDemoPairAndPairsFromDescriptions) {
  const std::string tool = std::string(VARNOK_BIN_DIR) + "/tools/varnok-predecessor";
  int status = -1;
  tables_tool::run("'" + tool + "' --demo '" + path("made") + "'", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(tables_tool::file_contents(path("made/DEMO")), tables_tool::file_contents(path("DEMO")));
  EXPECT_EQ(tables_tool::file_contents(path("made/DEMOZZZ")), tables_tool::file_contents(path("DEMOZZZ")));

  folder.writeFile("own.txt", "title \"Own\"\nrecord 5 at 4 100\nloan 8 step 1 5 1 3\n");
  tables_tool::run("'" + tool + "' '" + path("own.txt") + "' '" + path("OWN") + "'", &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(import_predecessor_project(path("OWN").c_str(), slot), 0);
  EXPECT_STREQ(data().image.title, "Own");
  EXPECT_NE(find_item(treeInput, kindInvestment, ItemKey{7}, slot)->data, nullptr);

  folder.writeFile("bad.txt", "title \"Own\"\nrecord 214 1\n");
  const std::string out =
      tables_tool::run("'" + tool + "' '" + path("bad.txt") + "' '" + path("BAD") + "' 2>&1", &status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("line 2"), std::string::npos) << out;
}

TEST_F(DemoPairTest, ImportsCalculatesSavesAndReadsBack) {
  const std::string headBefore = tables_tool::file_contents(path("DEMO"));
  // The path names the value file, not the head; the import has to work back to DEMO, which also
  // gives the save name DEMO.Q30 checked below.
  ASSERT_EQ(import_predecessor_file(path("DEMOZZZ"), slot), 0);
  ASSERT_STREQ(data().image.title, "Demo brickworks");
  EXPECT_EQ(data().productCount(), 2);

  // Every item the description fills.
  struct Filled {
    int kind;
    std::initializer_list<int> key;
  };
  const Filled filled[] = {
      {kindInvestment, {1}},
      {kindInvestment, {3, 21}},
      {kindInvestment, {3, 22}},
      {kindInvestment, {8}},
      {kindProductionCosts, {2, 1}},
      {kindProductionCosts, {3, 4}},
      {kindProductionCosts, {1, 4}},
      {kindSales, {1}},
      {kindSales, {2}},
      {kindFinancing, {1, 21, 21}},
      {kindFinancing, {1, 21, 22}},
      {kindFinancing, {2}},
      {kindFinancing, {3}},
  };
  // A missing item ends the test, because its data is read next; an item without data is just
  // recorded, so one run reports all the empty ones.
  for (const Filled& f : filled) {
    InputItem* i = item(f.kind, f.key);
    ASSERT_NE(i, nullptr) << f.kind << " " << f.key.size();
    EXPECT_NE(i->data, nullptr) << f.kind << " " << *f.key.begin();
  }
  EXPECT_NE(data().itemRoot(6)->data, nullptr);
  EXPECT_NE(data().itemRoot(7)->data, nullptr);

  // The silent calculation that follows an opening.
  build_result_tree(20, 3, slot);
  s().resultTreeValid = 1;
  // calcMode is shared by the whole program, so it is put back after the run; otherwise later
  // tests would calculate silently too.
  calcMode = calcSilent;
  run_project_calculation(slot);
  calcMode = calcWithProgress;
  EXPECT_EQ(s().calcWarnings[warningWriteFailed], 0);

  // Saved under its own name, the head file untouched; read back into
  // another slot it gives the same project.
  const std::string saved = path(s().fileName);
  EXPECT_EQ(s().fileName, "DEMO.Q30");
  // The two calls report success differently: writing returns 1, reading returns 0.
  ASSERT_EQ(write_project_file(saved.c_str(), slot), 1);
  EXPECT_EQ(tables_tool::file_contents(path("DEMO")), headBefore);
  std::string templateName;
  // Slot 2 receives the copy so that both projects are held at once and their bytes can be
  // compared.
  ASSERT_EQ(read_project_file(saved.c_str(), &templateName, 2), 0);
  EXPECT_EQ(project_file_bytes(2), project_file_bytes(slot));

  int status = -1;
  const std::string out = tables_tool::run_tool(saved, "1-22", &status);
  EXPECT_EQ(status, 0) << out;
  std::set<int> tables;
  const std::regex heading("^table ([0-9]+)");
  std::istringstream lines(out);
  // The text is split into lines first because the ^ in the pattern is meant to match at the start
  // of each heading. A line starting "table 12" adds 12, and a repeated heading adds nothing new
  // to the set.
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, heading)) tables.insert(std::stoi(m[1]));
  }
  for (int t = 1; t <= 22; ++t) EXPECT_TRUE(tables.count(t)) << "table " << t << " missing";
  // A value that is not finite prints as nan or inf. The search covers the whole output, so a
  // caption containing those letters would fail here as well.
  EXPECT_EQ(out.find("nan"), std::string::npos);
  EXPECT_EQ(out.find("inf"), std::string::npos);
}

}  // namespace
