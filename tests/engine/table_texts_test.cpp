// Every text number that a calculation writes into the table store has a
// template text in language 1: the table titles, the headings of the used
// column groups and the titles of the rows titled by a text number. The
// numbers are collected from the store of a calculated project that uses
// every option, so a builder that asks for a new number is checked as soon
// as it writes it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/calc_run.h"
#include "model/store/table_records.h"
#include "model/store/work_files.h"
#include "model/text/texts.h"
#include "model/tree/result_tree.h"
#include "support/example_project.h"
#include "support/store_fixture.h"

namespace {

constexpr int slot = 2;

// A row titled by a text number carries the list kind 3 as its sub-key;
// item rows carry their own name list (0 to 2 user names).
constexpr std::int16_t titledRow = 3;

TEST(TableTexts, EveryTextTheStoreAsksForExists) {
  StoreFolder store;
  TemplateSlot project(slot);
  ASSERT_TRUE(project.loaded());
  example_project::build_full_project(project);
  ASSERT_EQ(build_result_tree(20, 3, slot), 1);
  calcMode = calcSilent;
  run_project_calculation(slot);
  calcMode = 0;
  ASSERT_EQ(slots[slot].calcWarnings[0], 0) << "the store was written";

  std::set<int> titles, headings, rows;
  open_work_files(slot);
  const std::uint32_t tables = count_table_records();
  for (std::uint32_t t = 1; t <= tables; ++t) {
    TableRecord record;
    ASSERT_EQ(read_table_record(t, &record), 1);
    if (record.tableMark == 0) continue;  // a number no builder wrote
    titles.insert(+record.titleKey);
    for (const ColumnGroup& group : record.columnGroups) {
      if (group.firstColumn != 0 && group.headingKey != 0) headings.insert(+group.headingKey);
    }
  }
  const std::uint32_t nodes = count_row_nodes();
  for (std::uint32_t n = 1; n <= nodes; ++n) {
    RowNode node;
    ASSERT_EQ(read_row_node(n, &node), 1);
    if (node.subKey == titledRow && node.key != 0) rows.insert(+node.key);
  }
  close_work_files();

  // The calculation wrote tables of several kinds; far fewer would mean
  // that most of the store went unchecked.
  EXPECT_GE(titles.size(), 4u);
  EXPECT_GE(rows.size(), 20u);
  for (int n : titles) EXPECT_STRNE(item_name(n, titledRow, 0, slot), "") << "table title " << n;
  for (int n : headings) EXPECT_STRNE(item_name(n, titledRow, 0, slot), "") << "column heading " << n;
  for (int n : rows) EXPECT_STRNE(item_name(n, titledRow, 0, slot), "") << "row title " << n;
}

}  // namespace
