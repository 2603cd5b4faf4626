// The large project: 20 products, 20 partners, the longest horizon the
// planning-horizon window allows and data in every item of every root. It
// calculates (under the sanitizers in the test build) into a store whose
// files stay addressable, and keeps every identity; with one product more
// than a file may hold the reader refuses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/calc_run.h"
#include "model/folders.h"
#include "model/project_file/project_file.h"
#include "model/settings_record.h"
#include "model/store/table_dump.h"
#include "model/store/work_files.h"
#include "support/project_file_fixture.h"
#include "support/temp_folder.h"
#include "table_identities.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace {

class LargeProjectTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string work = folder.workFolder() + "/";
    std::memset(paths.workFolder, 0, sizeof paths.workFolder);
    std::memcpy(paths.workFolder, work.data(), std::min(work.size(), sizeof paths.workFolder - 1));
    rebuild_settings_record(settings, paths.workFolder);
  }
  void TearDown() override {
    delete_work_files();
    samples::free_slot(0);
  }
  TempFolder folder;
};

TEST_F(LargeProjectTest, CalculatesIntoAnAddressableStoreAndKeepsEveryIdentity) {
  const std::string bytes =
      samples::sample_bytes([](int slot) { samples::build_large_project(slot); }, VARNOK_TEST_SERVER_DIR, 1);
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(samples::load_template(VARNOK_TEST_SERVER_DIR, 0));
  std::string templateName;
  ASSERT_EQ(read_project_bytes(bytes, &templateName, 0), 0);
  ProjectData& d = slots[0].data;
  EXPECT_EQ(d.productCount(), 20);
  EXPECT_EQ(int(d.image.partnerCount), 20);
  EXPECT_EQ(d.periodCount(), 192);
  EXPECT_EQ(d.productionYears(), 50);
  slots[0].templateName = "Q3_IND";
  build_result_tree(20, 3, 0);
  calcMode = calcSilent;
  const bool whole = run_project_calculation(0);
  calcMode = calcWithProgress;
  ASSERT_TRUE(whole);
  EXPECT_EQ(slots[0].calcWarnings[warningInputsRefused], 0);

  // Every record of every working file lies within a 32-bit signed offset.
  for (const auto& entry : std::filesystem::directory_iterator(folder.workFolder())) {
    EXPECT_LT(entry.file_size(), std::uintmax_t{1} << 31) << entry.path();
  }
  const auto tables = parse_table_dump(dump_table_store(0));
  EXPECT_GE(tables.size(), 100u);
  const auto faults = check_table_identities(tables);
  std::string text;
  for (std::size_t i = 0; i < faults.size() && i < 20; ++i) text += faults[i].text() + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults\n" << text;
}

TEST_F(LargeProjectTest, OneProductOverTheLimitIsRefusedByTheReader) {
  std::string bytes =
      samples::sample_bytes([](int slot) { samples::build_large_project(slot); }, VARNOK_TEST_SERVER_DIR, 1);
  ASSERT_FALSE(bytes.empty());
  file_bytes::put(bytes, file_bytes::project_record(bytes) + offsetof(ProjectDataImage, productCount),
                  std::uint8_t{21});
  std::string templateName;
  EXPECT_EQ(read_project_bytes(bytes, &templateName, 0), projectFileDamaged);
  EXPECT_EQ(slots[0].data.productCount(), 0) << "nothing of the refused project is calculated";
}

}  // namespace
