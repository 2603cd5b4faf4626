// An extension of an enterprise, built in code as its windows build it:
// the fish cannery's finances (two products, three partners, a loan in
// euros) planned as the extension of an existing plant, with detailed
// production planning. The existing plant brings its opening values: 100 t
// of canned tuna in stock, which cover part of the first year's sales, a
// stock of fish meal, receivables, cash and liabilities. A year whose sales
// come partly from the opening stock produces less than it sells, which is
// where the costs of what is produced and of what is sold part.
#pragma once

#include <memory>

#include "model/project_slot.h"
#include "model/records/product_record.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "model/tree/item_data_state.h"
#include "model/tree/root_types.h"
#include "tools/samples/sample_projects.h"

namespace extension_project {

// The kind of project the template chooser calls an extension of an
// enterprise.
constexpr std::int16_t extensionKind = 4;

inline void build(int slot) {
  samples::build_joint_venture_finances(slot);
  ProjectData& d = slots[slot].data;
  d.image.templateKind = extensionKind;
  // The identification's option, stored: the opening values' item comes
  // with it.
  d.image.stbEnabled = 1;
  create_item_branch(kindProductParameters, 0, slot);

  // The opening stock page as the per-product parameters window stores it:
  // quantity, value per unit and value, all of it local.
  struct Stock {
    double quantity;
    double unitValue;
  };
  const Stock stocks[2] = {{100.0, 2300.0}, {40.0, 550.0}};
  for (int p = 0; p < d.productCount() && p < 2; ++p) {
    auto& entry = d.products[static_cast<std::size_t>(p)].parameters;
    if (!entry) entry = std::make_unique<StbEntry>();
    init_stb_entry(*entry);
    entry->stockQuantity = stocks[p].quantity;
    entry->stockUnitValue = stocks[p].unitValue;
    entry->stockValue = stocks[p].quantity * stocks[p].unitValue;
  }
  // Receivables, cash and liabilities of the existing plant, each running
  // down over its days.
  if (!d.stbData) d.stbData = std::make_unique<StbData>();
  init_stb_data(*d.stbData);
  d.stbData->salesOpenLocal = 180000.0;
  d.stbData->salesOpenDaysLocal = 45.0;
  d.stbData->fixedOpenLocal = 90000.0;
  d.stbData->liabilitiesOpenLocal = 140000.0;
  d.stbData->liabilitiesOpenDaysLocal = 30.0;
  if (InputItem* opening = d.itemRoots[rootProductOpening]) opening->dataState = itemComplete;
}

}  // namespace extension_project
