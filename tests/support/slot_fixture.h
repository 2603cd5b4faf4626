// Model state for tests of the project slots and the record constructors:
// the settings record rebuilt (work folder "/work/"), every slot reset, the
// message boxes answering by default, and helpers that give a slot a small
// planning horizon without the horizon window.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"

class SlotFixture : public testing::Test {
 protected:
  void SetUp() override {
    rebuild_settings_record(settings, "/work/");
    for (int n = 0; n < slotCount; ++n) reset_slot(n);
    reset_message_box_hooks();
  }
  void TearDown() override {
    for (int n = 0; n < slotCount; ++n) {
      slots[n].data.inputRoot = nullptr;  // test trees live on the stack
      reset_slot(n);
    }
    reset_message_box_hooks();
  }

  // A horizon of c construction and q production periods of one year each,
  // starting on 1 January of `firstYear`, closing month December.
  static void set_yearly_horizon(int slot, int c, int q, int firstYear) {
    ProjectData& d = slots[slot].data;
    HorizonHeader& h = d.horizon();
    h.horizonStart = PackedDate::make(31, 12, firstYear - 1);
    h.constructionStart = PackedDate::make(1, 1, firstYear);
    h.constructionEnd = PackedDate::make(31, 12, firstYear + c - 1);
    h.productionStart = PackedDate::make(1, 1, firstYear + c);
    h.horizonEnd = PackedDate::make(31, 12, firstYear + c + q - 1);
    h.constructionPeriods = static_cast<std::uint8_t>(c);
    h.productionPeriods = static_cast<std::uint8_t>(q);
    h.periodCount = static_cast<std::uint8_t>(c + q);
    h.yearCount = static_cast<std::uint8_t>(c + q);
    h.productionYears = static_cast<std::int16_t>(q);
    d.periods.assign(static_cast<std::size_t>(c + q + 2), PeriodEntry{});
    d.periods[0].start = d.periods[0].end = h.horizonStart;
    for (int i = 1; i <= c + q + 1; ++i) {
      PeriodEntry& e = d.periods[static_cast<std::size_t>(i)];
      e.start = PackedDate::make(1, 1, firstYear + i - 1);
      e.end = PackedDate::make(31, 12, firstYear + i - 1);
      e.months = 12;
    }
  }
};
