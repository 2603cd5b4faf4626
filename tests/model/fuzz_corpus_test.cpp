// The seed corpus of the fuzz targets under fuzz/corpus. Project files: the
// two example projects, the full project with every kind of block, and one
// file per kind of block that holds the project record and that kind only;
// each is exactly what the writer makes and reads back. The defaults and
// fonts files: what a first start writes, still readable.
//
// After a deliberate change of the format or of an example, rewrite the
// files with VARNOK_UPDATE_TEST_DATA=1 and this test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <cstdlib>

#include "model/defaults_file.h"
#include "model/text/font_file.h"
#include "support/example_loans_project.h"
#include "support/project_file_fixture.h"
#include "support/tables_tool.h"

namespace {

using example_project::for_each_item;

std::string corpus_path(const std::string& name, const char* target = "project_file") {
  return std::string(VARNOK_SOURCE_DIR) + "/fuzz/corpus/" + target + "/" + name;
}

// A seed: a project built whole, or the full project with only the blocks
// that keepsData and keepsEconomicRecords name.
struct Seed {
  const char* name;
  void (*build)(TemplateSlot&);
  bool (*keepsData)(const InputItem&);  // null: every block stays
  bool keepsEconomicRecords;
};

bool is_loan(const InputItem& item) { return dynamic_cast<const LoanData*>(item.data.get()) != nullptr; }

using example_project::build_full_project;

const Seed seeds[] = {
    {"example_project.Q30", example_project::build_small_project, nullptr, true},
    {"example_loans_project.Q30", example_project::build_loans_project, nullptr, true},
    {"full.Q30", build_full_project, nullptr, true},
    {"investment.Q30", build_full_project, [](const InputItem& i) { return i.kind == kindInvestment; }, false},
    {"production_costs.Q30", build_full_project, [](const InputItem& i) { return i.kind == kindProductionCosts; },
     false},
    {"sales.Q30", build_full_project, [](const InputItem& i) { return i.kind == kindSales; }, false},
    {"equity.Q30", build_full_project, [](const InputItem& i) { return i.kind == kindFinancing && !is_loan(i); },
     false},
    {"loans.Q30", build_full_project, [](const InputItem& i) { return i.kind == kindFinancing && is_loan(i); }, false},
    {"taxes.Q30", build_full_project, [](const InputItem& i) { return i.kind == kindTaxes && i.key[0] == 1; }, false},
    {"yearly_tax_tables.Q30", build_full_project,
     [](const InputItem& i) { return i.kind == kindTaxes && i.key[0] != 1; }, false},
    {"economic_items.Q30", build_full_project, [](const InputItem& i) { return i.kind == kindEconomic; }, false},
    {"economic_records.Q30", build_full_project, [](const InputItem&) { return false; }, true},
};

void PrintTo(const Seed& seed, std::ostream* out) { *out << seed.name; }

class CorpusTest : public ProjectFileTest, public testing::WithParamInterface<Seed> {};

TEST_P(CorpusTest, IsWhatTheWriterMakesAndReadsBack) {
  const Seed& seed = GetParam();
  ASSERT_TRUE(project.loaded());
  seed.build(project);
  if (seed.keepsData) {
    for_each_item(slots[source].data.inputRoot, [&](InputItem* item) {
      // Kinds below the investment hold the project record and its tables.
      if (item->kind >= kindInvestment && !seed.keepsData(*item)) item->data.reset();
      if (!seed.keepsEconomicRecords) item->economicData.reset();
    });
  }
  ASSERT_NO_FATAL_FAILURE(tables_tool::check_stored_file(corpus_path(seed.name), project_file_bytes(source)));
  EXPECT_EQ(read_file(corpus_path(seed.name)), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CorpusTest, testing::ValuesIn(seeds), [](const testing::TestParamInfo<Seed>& param) {
  std::string name = param.param.name;
  name = name.substr(0, name.find('.'));
  std::string out;
  bool upper = true;
  for (char c : name) {
    if (c == '_') {
      upper = true;
    } else {
      out += upper ? static_cast<char>(c - 'a' + 'A') : c;
      upper = false;
    }
  }
  return out;
});

using DefaultsCorpusTest = ProjectFileTest;

TEST_F(DefaultsCorpusTest, DefaultsAndFontsFilesOfAFirstStartStayReadable) {
  const std::string defaults = corpus_path("defaults.LTS", "defaults_file");
  const std::string fonts = corpus_path("fonts.DAT", "defaults_file");
  FontRecord font;
  ASSERT_EQ(read_font_record(1, font), 1);  // makes the fonts file of a first start
  if (std::getenv("VARNOK_UPDATE_TEST_DATA")) {
    ASSERT_EQ(write_file_atomically(defaults, &settings, sizeof settings), 1);
    const std::string made = tables_tool::file_contents(folder.workFolder() + "/Q4_FONTS.DAT");
    ASSERT_EQ(write_file_atomically(fonts, made.data(), made.size()), 1);
  }
  const std::string defaultsBytes = tables_tool::file_contents(defaults);
  SettingsRecord record;
  EXPECT_EQ(settings_from_bytes(defaultsBytes.data(), defaultsBytes.size(), record), 1);
  const std::string fontBytes = tables_tool::file_contents(fonts);
  for (int n = 1; n <= fontRecordCount; ++n) {
    EXPECT_EQ(font_record_from_bytes(fontBytes.data(), fontBytes.size(), n, font), 1) << n;
  }
}

}  // namespace
