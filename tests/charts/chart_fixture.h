// A small project in slot 0 for the chart tests: one construction year and
// five production years from 1 January 2004 (closing month December),
// discounted to 1 January 2004, one currency, a table store in a temporary
// work folder, and helpers for a tax item and hand-made graph definitions.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/records/currency_record.h"
#include "model/records/product_record.h"
#include "model/tree/graph_definition.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "support/slot_fixture.h"
#include "support/store_fixture.h"

class ChartSlotTest : public SlotFixture {
 protected:
  static constexpr int slot = 0;

  void SetUp() override {
    SlotFixture::SetUp();
    store_ = std::make_unique<StoreFolder>();
    set_yearly_horizon(slot, 1, 5, 2004);
    ProjectData& d = slots[slot].data;
    d.discount().discountDate = PackedDate::make(1, 1, 2004);
    d.currencies.resize(20);
    for (auto& c : d.currencies) init_currency_record(c, 1);
    d.image.currencyCount = 2;
    d.currencies[1].image.rateA = 2.0;
    d.currencies[1].image.rateB = 1.0;
    d.image.productCount = 1;
    d.products.resize(20);
    for (auto& p : d.products) init_product_record(p, 0, 0, 0, slot);
    d.inputRoot = &root_;
    slots[slot].fileName = "SIMPLE.Q30";
  }

  void TearDown() override {
    ProjectData& d = slots[slot].data;
    d.itemRoots[rootIncomeTax] = nullptr;
    d.inputRoot = nullptr;
    close_work_files();
    store_.reset();
    SlotFixture::TearDown();
  }

  // A tax item of brackets (lower limit, rate in every year) in currency c.
  TaxData& add_tax(std::vector<std::pair<double, double>> brackets, double fixed = 0.0, int holiday = 0,
                   int carried = 0, int c = 0) {
    auto block = std::make_unique<TaxData>();
    block->image.header.currency = static_cast<std::uint8_t>(c);
    block->image.lineCount = static_cast<std::uint8_t>(brackets.size());
    const int years = slots[slot].data.productionYears();
    for (std::size_t i = 0; i < brackets.size(); ++i) {
      std::memcpy(&block->image.lines[i].valueA, &brackets[i].first, sizeof(double));
      block->lineValues[i].assign(static_cast<std::size_t>(years), brackets[i].second);
    }
    if (fixed != 0.0) block->yearValues.assign(static_cast<std::size_t>(years), fixed);
    block->image.flagA = static_cast<std::uint8_t>(holiday);
    block->image.flagC = static_cast<std::uint8_t>(carried);
    TaxData& raw = *block;
    taxItem_.data = std::move(block);
    slots[slot].data.itemRoots[rootIncomeTax] = &taxItem_;
    return raw;
  }

  static GraphDefinition blank_graph(int code) {
    GraphDefinition g;
    std::memset(static_cast<void*>(&g), 0, sizeof g);
    g.graphCode = static_cast<std::uint8_t>(code);
    g.rangeTo = -1.0;
    return g;
  }

  std::unique_ptr<StoreFolder> store_;
  InputItem root_;
  InputItem taxItem_;
};
