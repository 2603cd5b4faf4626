// Unchanged means unchanged: every input window of the outline, opened as a
// user opens it (a double click or Return on its line) on each sample and
// closed with Cancel, asks nothing; closed with OK it leaves the project as
// saving would have written it before, byte for byte, and the calculated
// results valid, on each sample and on the full example project (every kind
// of block a file holds). The samples are what the program saves after
// opening them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "shell/node_window.h"
#include "unchanged_fixture.h"

namespace {

// The items are three areas, so that the largest project's items keep well
// inside a test's timeout on a busy machine (all of them in one test took
// nearly the whole of it).
enum class Area { setUp, investment, productionCosts, sales, financing, economic };

struct Case {
  const char* name;
  const char* file;  // below the source folder
  Area area;
  bool asSaved = true;  // the file is what the program saves after opening it
};

bool in_area(const InputItem* item, Area area) {
  switch (area) {
    case Area::setUp:
      return item->kind <= kindDiscounting || item->kind == kindWorkingCapital || item->kind == kindProductParameters;
    case Area::investment: return item->kind == kindInvestment;
    case Area::productionCosts: return item->kind == kindProductionCosts;
    case Area::sales: return item->kind == kindSales;
    case Area::financing: return item->kind == kindFinancing || item->kind == kindTaxes;
    case Area::economic: return item->kind == kindEconomic;
  }
  return false;
}

template <class F>
void each_item(InputItem* node, F f) {
  for (; node; node = node->nextSibling) {
    f(node);
    each_item(node->firstChild, f);
  }
}

class UnchangedWindows : public UnchangedTest, public testing::WithParamInterface<Case> {};

// Every item of the area whose outline line opens a window: the leaves.
TEST_P(UnchangedWindows, CancelAsksNothingAndOkChangesNothing) {
  run(GetParam().file, [&] {
    if (GetParam().asSaved) {
      EXPECT_TRUE(opened == original) << "the sample is what the program saves after opening it";
    }
    std::vector<std::string> keys;
    each_item(slots[slot].data.inputRoot, [&](InputItem* i) {
      if (i->level > 0 && !i->firstChild && in_area(i, GetParam().area) && node_window_kind(i, slot) &&
          !unchanged::empty_economic_area(i)) {
        keys.push_back(unchanged::key_text(i));
      }
    });
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) check_item(key);
  });
}

const Case cases[] = {
    {"brick_plant_set_up", "examples/brick_plant.Q30", Area::setUp},
    {"brick_plant_investment", "examples/brick_plant.Q30", Area::investment},
    {"brick_plant_production_costs", "examples/brick_plant.Q30", Area::productionCosts},
    {"brick_plant_sales", "examples/brick_plant.Q30", Area::sales},
    {"brick_plant_financing", "examples/brick_plant.Q30", Area::financing},
    {"dairy_set_up", "examples/dairy.Q30", Area::setUp},
    {"dairy_investment", "examples/dairy.Q30", Area::investment},
    {"dairy_production_costs", "examples/dairy.Q30", Area::productionCosts},
    {"dairy_sales", "examples/dairy.Q30", Area::sales},
    {"dairy_financing", "examples/dairy.Q30", Area::financing},
    {"fish_cannery_set_up", "examples/fish_cannery.Q30", Area::setUp},
    {"fish_cannery_investment", "examples/fish_cannery.Q30", Area::investment},
    {"fish_cannery_production_costs", "examples/fish_cannery.Q30", Area::productionCosts},
    {"fish_cannery_sales", "examples/fish_cannery.Q30", Area::sales},
    {"fish_cannery_financing", "examples/fish_cannery.Q30", Area::financing},
    {"fish_cannery_economic", "examples/fish_cannery.Q30", Area::economic},
    {"full_example_set_up", "tests/data/example_full_project.Q30", Area::setUp, false},
    {"full_example_investment", "tests/data/example_full_project.Q30", Area::investment, false},
    {"full_example_production_costs", "tests/data/example_full_project.Q30", Area::productionCosts, false},
    {"full_example_sales", "tests/data/example_full_project.Q30", Area::sales, false},
    {"full_example_financing", "tests/data/example_full_project.Q30", Area::financing, false},
    {"full_example_economic", "tests/data/example_full_project.Q30", Area::economic, false},
};

INSTANTIATE_TEST_SUITE_P(Projects, UnchangedWindows, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& param_info) { return std::string(param_info.param.name); });

}  // namespace
