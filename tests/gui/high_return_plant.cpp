/*
 * Builds the single-product sample plant in a slot, then alters its finished input: unit prices in
 * the sales item are multiplied, and the tax item loses its data.
 */
#include "high_return_plant.h"

#include "model/data_blocks/data_blocks.h"
#include "model/project_slot.h"
#include "model/tree/input_tree.h"
#include "model/tree/item_data_state.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"

namespace {

// The brick's price times this: the inflows dwarf the investment.
constexpr double priceFactor = 110.0;

}  // namespace

void build_high_return_plant(int slot) {
  samples::build_single_product_plant(slot);
  if (InputItem* sales = samples::input(kindSales, {1}, slot); sales && sales->data) {
    for (SalesEntry& e : static_cast<SalesData&>(*sales->data).entries) {
      e.unitPrice *= priceFactor;
      // The amount is a stored field, so it is worked out again from the raised price.
      e.amount = e.quantity * e.unitPrice;
    }
  }
  if (InputItem* tax = samples::input(kindTaxes, {1}, slot)) {
    tax->data.reset();
    tax->dataState = itemNew;
  }
}
