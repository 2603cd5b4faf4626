// Result tables written by tests into a slot's store: a project of yearly
// periods whose template texts are "Row n", and a writer of time tables
// with one column group over every period and the total.
#pragma once

#include <string>
#include <vector>

#include "model/project_slot.h"
#include "model/records/currency_record.h"
#include "model/records/field_text.h"
#include "model/store/work_files.h"
#include "support/slot_fixture.h"
#include "support/store_fixture.h"

// The helper that gives a slot yearly periods.
struct Horizon : SlotFixture {
  using SlotFixture::set_yearly_horizon;
};

// A project of yearly periods from `firstYear` (c construction, q
// production), one currency, the row titles "Row n" for text n.
inline void make_project(int s, int c, int q, int firstYear) {
  Horizon::set_yearly_horizon(s, c, q, firstYear);
  ProjectData& d = slots[s].data;
  make_currency_table(d);
  set_field_text(d.currencies[0].image.name, 30, "Dollar");
  set_field_text(d.currencies[0].image.code, 6, "USD");
  d.image.currencyCount = 1;
  slots[s].templateTexts.clear();
  for (int n = 0; n < 700; ++n) slots[s].templateTexts.push_back("Row " + std::to_string(n));
}

// Writes tables into the slot's store as a calculation does.
class StoreWriter {
 public:
  explicit StoreWriter(int s) : s_(s) { create_work_files(s); }
  ~StoreWriter() { close_work_files(); }
  // A time table (cper) of the slot's periods with one column group over
  // every period and the total, value index 0 first.
  void table(int t, const std::vector<TestRow>& rows, std::int16_t type = 0) {
    const int width = slots[s_].data.periodCount() + 4;
    first_ = nodes_;
    write_test_table(t, type, static_cast<std::int16_t>(width), rows, &nodes_, &values_);
    TableRecord record{};
    read_table_record(static_cast<std::uint32_t>(t), &record);
    record.columnCount = static_cast<std::int16_t>(width - 1);
    ColumnGroup& g = record.columnGroups[0];
    g = ColumnGroup{3, 0, 1, static_cast<std::int16_t>(width - 1), 0, 3, 0, 0};
    write_table_record(static_cast<std::uint32_t>(t), record);
  }
  // Changes a node of the last table written (top-level rows first).
  template <class Change>
  void node(int index, Change change) {
    RowNode n{};
    read_row_node(static_cast<std::uint32_t>(first_ + index), &n);
    change(n);
    write_row_node(static_cast<std::uint32_t>(first_ + index), n);
  }

 private:
  int s_;
  std::int32_t nodes_ = 1;
  std::int32_t values_ = 1;
  std::int32_t first_ = 1;
};
