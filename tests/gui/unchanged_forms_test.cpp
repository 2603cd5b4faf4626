// A stored block written in another form of the same data than its window
// stores it, as a file written elsewhere may hold it: the window shows it as
// it is, Cancel on the untouched window asks nothing and OK changes nothing
// (a series of equal inflation rates against one rate, rows, periods and
// amounts of zeros against none, the discount date's choice numbered otherwise, use
// counts of the currencies not recounted).
#include <gtest/gtest.h>

#include <string>

#include "model/data_blocks/data_blocks.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/records/currency_record.h"
#include "model/tree/input_item.h"
#include "shell/project_files.h"
#include "unchanged_fixture.h"

namespace {

struct StoredForm {
  const char* name;
  const char* file;
  const char* key;  // of the item whose window is opened
  void (*restate)(int slot);
};

const StoredForm storedForms[] = {
    {"an inflation series of equal rates", "examples/fish_cannery.Q30", "6",
     [](int slot) {
       CurrencyRecord& euro = slots[slot].data.currencies[1];
       euro.image.constantInflation = 0;
       euro.inflationRates.assign(static_cast<std::size_t>(slots[slot].data.yearCount()), euro.inflationRates[0]);
     }},
    {"a yearly table with a row of zeros", "examples/dairy.Q30", "15.2",
     [](int slot) {
       auto& table = static_cast<YearPairData&>(*unchanged::item_of_key("15.2", slot)->data);
       table.secondRow.assign(table.firstRow.size(), 0.0);
     }},
    {"a cost of the unit form with its periods all zero", "examples/brick_plant.Q30", "10.1.1",
     [](int slot) {
       auto& cost = static_cast<CostData&>(*unchanged::item_of_key("10.1.1", slot)->data);
       cost.entries.assign(static_cast<std::size_t>(slots[slot].data.periodCount()) + 1, CostEntry{});
     }},
    {"a tax without fixed amounts holding them as zeros", "examples/fish_cannery.Q30", "15.1",
     [](int slot) {
       auto& tax = static_cast<TaxData&>(*unchanged::item_of_key("15.1", slot)->data);
       tax.yearValues.assign(static_cast<std::size_t>(slots[slot].data.productionYears()), 0.0);
     }},
    {"a discount date chosen as a period's end by another number", "examples/dairy.Q30", "8",
     [](int slot) { slots[slot].data.discount().discountDateBase = 1; }},
    {"use counts of the currencies that are not recounted", "examples/brick_plant.Q30", "4",
     [](int slot) { slots[slot].data.currencies[1].image.useCount = 7; }},
};

class UnchangedStoredForms : public UnchangedTest {};

TEST_F(UnchangedStoredForms, AnotherFormOfTheSameDataIsUnchanged) {
  run(storedForms[0].file, [&] {
    for (const StoredForm& form : storedForms) {
      SCOPED_TRACE(form.name);
      if (&form != storedForms) {
        close_projects(0, 1, 1, 0);
        ASSERT_NO_FATAL_FAILURE(open(form.file));
      }
      form.restate(slot);
      opened = project_file_bytes(slot);
      check_item(form.key);
    }
  });
}

}  // namespace
