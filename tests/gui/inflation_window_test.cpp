// The inflation window: rates typed per currency and year, stored as one
// constant rate or one per year, a share copied off a cell, and the
// accounting years' headings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "item_window_fixture.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "windows/setup/setup_windows.h"
#include "user_driver.h"
#include "windows/setup/win_infl_rates.h"

namespace {

constexpr int slot = 1;

class InflationWindow : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::inflation, inflationWindow);
    samples::build_single_product_plant(slot);
    create_item_branch(kindInflation, 0, slot);
    item = samples::input(kindInflation, {}, slot);
    ASSERT_NE(item, nullptr);
    item->dataState = 0;
    ASSERT_GE(slots[slot].data.yearCount(), 3);
    ASSERT_GE(slots[slot].data.image.currencyCount, 1);
  }
  void open() { open_on_item(WindowKind::inflation); }
  VgmWidget* grid() { return Vgm_ChildByName(window, "RatesLBox"); }
  InflationWorkBlock& work() { return *static_cast<InflationWorkBlock*>(item->workCopy); }
  // The block from (c0, r0) to (c1, r1): a click on its last cell, a
  // Shift+click on its first, which the grid then frames.
  void select(int c0, int r0, int c1, int r1) { user::select_cells(grid(), c1, r1, c0, r0); }
  // A rate typed over the selected cells and taken with Return.
  void type(const std::string& text) {
    user::type(text);
    user::press(keys::Return);
  }
  // Edit > Copy or Edit > Copy a share: what went to the clipboard.
  std::string copied(int command) {
    user::put_on_clipboard("");
    user::choose_command(window, command);
    return user::clipboard();
  }
  void ok() {
    user::ok(window);
    Vgm_ProcessEvents();
  }
  user::ProgramCommands commands;
  const CurrencyRecord& first() { return slots[slot].data.currencies[0]; }

};

TEST_F(InflationWindow, EqualRatesAreStoredAsOne) {
  const int years = slots[slot].data.yearCount();
  open();
  select(1, 1, 1, years);
  type("3.5");
  keep_picture(window, "win_infl");
  ok();
  EXPECT_EQ(first().image.constantInflation, 1);
  ASSERT_EQ(first().inflationRates.size(), 1u);
  EXPECT_EQ(first().inflationRates[0], 3.5);

  open();
  select(1, 2, 1, 2);
  type("4");
  ok();
  EXPECT_EQ(first().image.constantInflation, 0);
  ASSERT_EQ(first().inflationRates.size(), static_cast<std::size_t>(years));
  EXPECT_EQ(first().inflationRates[1], 4.0);
  EXPECT_EQ(first().inflationRates[2], 3.5);

  open();
  select(1, 2, 1, 2);
  type("3.5");
  ok();
  EXPECT_EQ(first().image.constantInflation, 1);
  EXPECT_EQ(first().inflationRates.size(), 1u);
}

// A share copied off a selected cell leaves the rest in the cell; copied
// off the input line after Return, the rest stands in the line and is the
// cell's value when the line is left (it was dropped: the line's value
// counted as applied).
TEST_F(InflationWindow, AShareOfACellGoesToTheClipboard) {
  open();
  commands.answer_share("50");
  select(1, 1, 1, 1);
  type("4");
  select(1, 1, 1, 1);
  std::string text = copied(commandCopyShare);
  EXPECT_NE(text.find("2.000000"), std::string::npos) << text;
  EXPECT_EQ(work().rate(0, 0), 2.0);
  EXPECT_EQ(user::cell(grid(), 1, 1), "2.00");

  select(1, 2, 1, 2);
  type("6");
  text = copied(commandCopyShare);
  EXPECT_NE(text.find("3.00"), std::string::npos) << text;
  // After Return the input line stands for its cell: the cell keeps the
  // rest at once, and the line shows it as the line shows a cell.
  EXPECT_EQ(user::cell(grid(), 1, 2), "3.00");
  EXPECT_EQ(user::text(Vgm_ChildByName(window, "InputTEd")), "3.0000");
  user::tab();
  EXPECT_EQ(work().rate(1, 0), 3.0);
  EXPECT_EQ(user::cell(grid(), 1, 2), "3.00");
}

TEST_F(InflationWindow, RowsAreTheAccountingYears) {
  ProjectData& d = slots[slot].data;
  samples::set_horizon(d, {6, 9, 2000, 1, 0, 3, 0, {}});
  open();
  // A click on the corner selects the whole grid, the headings with it (a
  // click on a row's heading selects that row alone).
  user::click_cell(grid(), 0, 0);
  const std::string text = copied(commandCopy);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  // The currencies' row, then a row per accounting year: the first from
  // the construction start, each later one after a June close.
  ASSERT_EQ(lines.size(), 5u) << text;
  int row = 1;
  for (auto [month, year] : {std::pair{9, 2000}, std::pair{7, 2001}, std::pair{7, 2002}, std::pair{7, 2003}}) {
    std::string heading;
    format_month_year(PackedDate::make(1, month, year), heading);
    EXPECT_EQ(lines[static_cast<std::size_t>(row)].rfind(heading + "\t", 0), 0u) << heading << " in " << text;
    ++row;
  }
}

// The brick plant's rates (4 % for the local currency, 2 % for the euro)
// typed into a new inflation item give the generator's records.
TEST_F(InflationWindow, TheBrickPlantsRatesTyped) {
  ProjectData& d = slots[slot].data;
  ASSERT_EQ(d.image.currencyCount, 2);
  const std::vector<CurrencyRecord> generated = d.currencies;
  for (CurrencyRecord& c : d.currencies) c.inflationRates.assign(1, 0.0);
  item->dataState = 1;
  const int years = d.yearCount();
  open();
  select(1, 1, 1, years);
  type("4");
  select(2, 1, 2, years);
  type("2");
  ok();
  for (std::size_t c = 0; c < 2; ++c) {
    EXPECT_EQ(std::memcmp(&d.currencies[c].image, &generated[c].image, sizeof d.currencies[c].image), 0) << c;
    EXPECT_EQ(d.currencies[c].inflationRates, generated[c].inflationRates) << c;
  }
  EXPECT_EQ(item->dataState, 0);
}

}  // namespace
