// The table store under a whole calculation of the loans example project:
// the working files it leaves are exactly the stored ones, and a write that
// fails anywhere in a run is reported in every calculation mode.
//
// After a deliberate change of the tables, rewrite the stored working files
// with VARNOK_UPDATE_TEST_DATA=1 and this test.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "engine/calc_run.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "support/example_loans_project.h"
#include "support/store_fixture.h"
#include "support/tables_tool.h"
#include "table_reader.h"

namespace {

constexpr int slot = 0;

// The loans example read into slot 0 with its results tree, as the program
// has it after opening the file.
class ExampleLoansStore : public testing::Test {
 protected:
  void SetUp() override {
    rebuild_settings_record(settings, paths.workFolder);
    interfaceLanguage = 1;
    install_tree_free_hooks();
    reset_slot(slot);
    std::string templateFile;
    const std::string path = tables_tool::data_folder() + "/example_loans_project.Q30";
    ASSERT_EQ(read_project_file(path.c_str(), &templateFile, slot), 0);
    ProjectSlot& s = slots[slot];
    s.templateName = templateFile.substr(0, templateFile.find('.'));
    build_result_tree(20, 3, slot);
    s.resultTreeValid = 1;
  }
  void TearDown() override {
    set_work_file_write_hook(nullptr);
    calcMode = calcWithProgress;
    delete_work_files();
    free_slot_data(0, slot);
    reset_slot(slot);
  }

  // One run in a mode, over results that were valid before it.
  void calculate(int mode) {
    slots[slot].resultsValid = 1;
    slots[slot].calcWarnings.fill(0);
    calcMode = static_cast<std::int16_t>(mode);
    run_project_calculation(slot);
    calcMode = calcWithProgress;
  }

  StoreFolder store;
};

TEST_F(ExampleLoansStore, LeavesTheStoredWorkingFiles) {
  calculate(calcSilent);
  ASSERT_EQ(slots[slot].calcWarnings[warningWriteFailed], 0);
  // The balance sheet's opening totals agree.
  EXPECT_EQ(slots[slot].calcWarnings[9], 0);
  EXPECT_EQ(slots[slot].calcWarnings[10], 0);
  for (int i = 0; i < workFileCount; ++i) {
    const std::string name = work_file_name(i, slot);
    SCOPED_TRACE(name);
    const std::string bytes = tables_tool::file_contents(store.workFile(i, slot));
    const std::string stored = tables_tool::data_folder() + "/example_loans_work/" + name;
    if (bytes.empty()) {
      // An empty working file is not stored; it must stay empty.
      EXPECT_TRUE(tables_tool::file_contents(stored).empty());
      continue;
    }
    ASSERT_NO_FATAL_FAILURE(tables_tool::check_stored_file(stored, bytes));
  }
}

// Each mode's run counts the writes into the store; then a write that fails
// at the first, a middle and the last of them must be reported.
TEST_F(ExampleLoansStore, AFailedWriteAnywhereInARunIsReportedInEveryMode) {
  for (int mode : {calcWithProgress, calcSilent, calcSwitchingStep, calcDeriveProduct, calcProductionRows}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    std::size_t writes = 0;
    set_work_file_write_hook([&writes](int, std::size_t size) {
      ++writes;
      return size;
    });
    calculate(mode);
    set_work_file_write_hook(nullptr);
    ASSERT_EQ(slots[slot].calcWarnings[warningWriteFailed], 0);
    ASSERT_GT(writes, 2u);

    for (std::size_t failing : {std::size_t{1}, writes / 2, writes}) {
      SCOPED_TRACE("failing write " + std::to_string(failing) + " of " + std::to_string(writes));
      std::size_t seen = 0;
      set_work_file_write_hook([&seen, failing](int, std::size_t size) { return ++seen == failing ? size - 1 : size; });
      calculate(mode);
      set_work_file_write_hook(nullptr);
      EXPECT_EQ(seen >= failing, true);
      EXPECT_EQ(slots[slot].calcWarnings[warningWriteFailed], 1);
      EXPECT_EQ(slots[slot].resultsValid, 0);
    }
  }
}

// Costs of the third block (sales and marketing) are paid in cash like
// the others: the balance sheet still balances in every year.
TEST_F(ExampleLoansStore, CostsOfTheThirdBlockLeaveTheCashAndTheBalanceSheetBalances) {
  InputItem* marketing = example_project::input(kindProductionCosts, {1, 10}, slot);
  ASSERT_NE(marketing, nullptr);
  example_project::give_costs(marketing, slot, -1, 0);
  CostData& block = example_project::costs_of(marketing);
  for (std::size_t j = 2; j < block.entries.size(); ++j) block.entries[j].extraAmount = 1000.0;
  calculate(calcSilent);
  ASSERT_EQ(slots[slot].calcWarnings[warningWriteFailed], 0);
  EXPECT_EQ(slots[slot].calcWarnings[9], 0);
  EXPECT_EQ(slots[slot].calcWarnings[10], 0);
  open_work_files(slot);
  const ReadTable t = read_table(69);
  ASSERT_TRUE(t.found);
  const ReadRow* assets = t.top(417);
  const ReadRow* liabilities = t.top(427);
  ASSERT_NE(assets, nullptr);
  ASSERT_NE(liabilities, nullptr);
  for (int year = 1; year <= slots[slot].data.yearCount(); ++year) {
    EXPECT_NEAR(assets->cells[static_cast<std::size_t>(year)], liabilities->cells[static_cast<std::size_t>(year)], 1e-6)
        << "year " << year;
  }
  const ReadTable cash = read_table(51);
  EXPECT_NEAR(cash.top(349)->cells[2], 42000.0 + 1000.0, 1e-6);
  close_work_files();
}

}  // namespace

namespace {

// Rows shared with their source tables point at the source's value rows.
TEST_F(ExampleLoansStore, SharedRowsOfTheBreakEvenAndRatioTablesPointAtTheirSources) {
  calculate(calcSilent);
  ASSERT_EQ(slots[slot].calcWarnings[warningWriteFailed], 0);
  open_work_files(slot);
  for (auto [table, source, key, sourceKey] : {std::tuple{70, 33, 345, 345}, std::tuple{71, 36, 345, 345},
                                               std::tuple{86, 69, 436, 436}, std::tuple{86, 69, 437, 437}}) {
    const ReadTable t = read_table(table);
    const ReadTable s = read_table(source);
    ASSERT_TRUE(t.found && s.found) << table;
    ASSERT_NE(t.top(key), nullptr) << table;
    ASSERT_NE(s.top(sourceKey), nullptr) << source;
    EXPECT_NE(int{t.top(key)->node.valueRow}, 0) << table;
    EXPECT_EQ(int{t.top(key)->node.valueRow}, int{s.top(sourceKey)->node.valueRow}) << table << " " << key;
  }
}

}  // namespace
