// A small project for the tests of the cash-flow, return, balance-sheet,
// partner and difference tables: yearly periods from January 2001, the
// equity items and partners set by hand, earlier tables written as fixture
// rows into the store.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/items/calc_array.h"
#include "engine/items/financing_item.h"
#include "loan_project_fixture.h"
#include "model/project_slot.h"
#include "support/store_fixture.h"
#include "table_reader.h"

class CashFlowFixture : public testing::Test {
 protected:
  static constexpr int kSlot = 2;

  // constructionPeriods + productionPeriods yearly periods from 2001.
  void make_project(int construction, int production, int monthsPerPeriod = 12) {
    project_.reset();
    nodes_ = perPeriod_ = perYear_ = production_ = 1;
    project_ =
        std::make_unique<TestProject>(kSlot, HorizonShape{1, 2001, monthsPerPeriod, construction, production, 12});
    slots[kSlot].data.horizon().yearlyTables = 0;
    slots[kSlot].data.horizon().productionYears = static_cast<std::int16_t>(production * monthsPerPeriod / 12);
    create_work_files(kSlot);
    slots[kSlot].distributionResults.assign((static_cast<std::size_t>(periods()) + 2) * 95, 0.0);
  }
  void TearDown() override {
    slots[kSlot].data.partners.clear();
    slots[kSlot].data.image.partnerCount = 0;
    slots[kSlot].data.image.jvEnabled = 0;
    slots[kSlot].distributionResults.clear();
    slots[kSlot].calcWarnings.fill(0);
    project_.reset();
  }

  int periods() const { return slots[kSlot].data.periodCount(); }

  // A financing item with an array (quantities per period, column local).
  InputItem* financing(InputItem* parent, int rootType, int nameNumber) {
    InputItem* item = parent == nullptr ? project_->add_root(kindFinancing, rootType, nameNumber)
                                        : project_->add_item(parent, kindFinancing, nameNumber);
    item->calcArray.assign(financing_dims(kSlot).size(), 0.0);
    return item;
  }
  void book(InputItem* item, int period, int quantity, double amount, int column = columnLocal) {
    CalcArrayRef(item->calcArray, financing_dims(kSlot)).book(period, quantity, column, amount);
  }
  double at(InputItem* item, int period, int quantity, int column = columnTotal) {
    return calc_cell(item, financing_dims(kSlot), period, quantity, column);
  }

  // Partner m with its financing item and a share in every production year
  // (and the entry after them).
  void add_partner(int nameNumber, InputItem* item, float share) {
    ProjectData& d = slots[kSlot].data;
    PartnerRecord p{};
    p.image.nameNumber = nameNumber;
    p.image.reinvestRate = -1.0;
    p.image.financeRate = -1.0;
    p.image.evaluationYears = static_cast<std::uint8_t>(d.yearCount());
    p.financingItem = item;
    if (share != 0.0f) p.distShares.assign(static_cast<std::size_t>(d.productionYears()) + 1, share);
    d.partners.push_back(p);
    d.image.partnerCount = static_cast<std::uint8_t>(d.partners.size());
    d.image.jvEnabled = 1;
  }

  // Row 386 of table 65 (cells by production year).
  void write_available(const std::vector<double>& years) {
    const int width = slots[kSlot].data.productionYears() + 4;
    write_test_table(65, valuesPerProductionPeriod, static_cast<std::int16_t>(width), {TestRow{386, 3, 'd', years, {}}},
                     &nodes_, &production_);
  }

  // One construction and three production years; equity root 17 with
  // children for two partners (claims 60 and 40 in every production year)
  // and the root-16 item (claim 40); shares 30 % and 20 %.
  void two_partners() {
    make_project(1, 3);
    equity_ = financing(nullptr, rootEquity, 500);
    InputItem* a = financing(equity_, 0, 521);
    InputItem* b = financing(equity_, 0, 522);
    rest_ = financing(equity_, 0, 510);
    slots[kSlot].data.itemRoots[rootRemainingEquity] = rest_;
    for (int i = 2; i <= 4; ++i) {
      book(a, i, financingReturn, 60.0);
      book(b, i, financingReturn, 40.0);
      book(rest_, i, financingReturn, 40.0);
      book(equity_, i, financingReturn, 140.0);
    }
    add_partner(801, a, 30.0f);
    add_partner(802, b, 20.0f);
  }

  static std::vector<double> cells(const ReadRow* row, int from, int to) {
    if (row == nullptr) return {};
    return std::vector<double>(row->cells.begin() + from, row->cells.begin() + to + 1);
  }

  InputItem* equity_ = nullptr;
  InputItem* rest_ = nullptr;
  StoreFolder folder_;
  std::unique_ptr<TestProject> project_;
  std::int32_t nodes_ = 1;
  std::int32_t perPeriod_ = 1;
  std::int32_t perYear_ = 1;
  std::int32_t production_ = 1;
};
