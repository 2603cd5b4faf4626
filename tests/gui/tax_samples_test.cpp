// The sample projects' income tax entered through the taxes window and its
// dialogs as a user would give what the sample generator writes: the blocks
// come out byte for byte the same, so the samples' tax tables are what the
// windows make.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/data_blocks.h"
#include "model/data_blocks/tax_data.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "results_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"
#include "windows/economic/economic_windows.h"
#include "windows/finance/finance_windows.h"

namespace {

constexpr int slot = 2;
constexpr int fixedAmountColumn = 1;
constexpr int firstBracketColumn = 2;

std::function<void(VgmWidget*)> dialogAction;
void run_dialog(VgmWidget* w) {
  if (dialogAction) dialogAction(w);
  else system_close(w);
}

struct BracketTyping {
  const char* limit;  // null: the first bracket, at 0
  const char* rate;   // typed over every production year; null: none
};

// What the user types for the income tax.
struct TaxTyping {
  std::vector<BracketTyping> brackets;
  const char* holidayYears;
  const char* lossYears;
  const char* fixedPerYear;   // null: none
  const char* economicRate;  // in the economic tax rates dialog
};

class TaxSamples : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    MessageBoxHooks boxes{};
    boxes.showNoticeBox = [](int, const char*) { return 0; };
    boxes.askOkCancel = [](int, const char*) { return 0; };
    boxes.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    boxes.askYesNoCancel = [](int, const char*) { return 3; };
    set_message_box_hooks(boxes);
    register_window(WindowKind::taxes, taxesWindow);
    register_window(WindowKind::taxBrackets, taxBracketsDialog);
    register_window(WindowKind::taxYears, taxYearsDialog);
    register_window(WindowKind::economicTaxes, economicTaxRatesWindow);
    Vgm_SetModalHook(run_dialog);
  }
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    dialogAction = nullptr;
    samples::free_slot(slot);
    reset_message_box_hooks();
    ResultsTest::TearDown();
  }
  void build(void (*sample)(int)) {
    ASSERT_TRUE(samples::load_template(TemplateSlot::serverFolder(), slot));
    sample(slot);
  }
  static VgmWidget* w(VgmWidget* window, const char* name) { return Vgm_ChildByName(window, name); }
  // A value typed over one column of every year row: the column's cells
  // clicked (the first, then the last with Shift), the text typed (the grid
  // hands it to its input line) and Return.
  static void type_column(VgmWidget* window, int column, const char* text) {
    VgmWidget* grid = w(window, "TaxLBox");
    user::select_cells(grid, column, 1, column, Tkit_ListRowCount(grid));
    user::type(text);
    user::press(keys::Return);
  }
  static void add_brackets(VgmWidget* window, const std::vector<BracketTyping>& brackets) {
    dialogAction = [&](VgmWidget* dialog) {
      VgmWidget* limit = w(w(dialog, "EditPanel"), "LimitTEd");
      for (const BracketTyping& b : brackets) {
        if (!b.limit) continue;
        user::click(w(dialog, "AddBut"));
        user::enter(limit, b.limit);
        user::click(w(dialog, "AcceptBut"));
      }
      user::ok(dialog);
    };
    user::click(w(window, "BracketsBut"));
    dialogAction = nullptr;
  }
  static void set_years(VgmWidget* window, const TaxTyping& t) {
    dialogAction = [&](VgmWidget* dialog) {
      user::enter(w(dialog, "HolidayTEd"), t.holidayYears);
      user::enter(w(dialog, "LossTEd"), t.lossYears);
      user::ok(dialog);
    };
    user::click(w(window, "YearsBut"));
    dialogAction = nullptr;
  }
  // The economic rate has a dialog of its own, opened from the economic
  // analysis; the taxes window leaves it alone.
  void set_economic_rate(InputItem* item, const char* rate) {
    dialogAction = [&](VgmWidget* dialog) {
      user::enter(w(dialog, "RateATEd"), rate);
      user::ok(dialog);
    };
    open_window(WindowKind::economicTaxes, item, slot);
    dialogAction = nullptr;
  }
  // The tax block dropped and typed anew through the windows.
  void enter(InputItem* item, const TaxTyping& t) {
    item->data.reset();
    item->dataState = 1;
    ASSERT_EQ(open_window(WindowKind::taxes, item, slot), 1);
    auto* window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    Vgm_ProcessEvents();
    add_brackets(window, t.brackets);
    int column = firstBracketColumn;
    for (const BracketTyping& b : t.brackets) {
      if (b.rate) type_column(window, column, b.rate);
      ++column;
    }
    if (t.fixedPerYear) type_column(window, fixedAmountColumn, t.fixedPerYear);
    set_years(window, t);
    render_test_picture(window, "win_taxes_sample");
    user::ok(window);
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(window));
    set_economic_rate(item, t.economicRate);
  }
};

void expect_same_tax(const TaxData& typed, const TaxData& generated) {
  const auto* a = reinterpret_cast<const unsigned char*>(&typed.image);
  const auto* b = reinterpret_cast<const unsigned char*>(&generated.image);
  for (std::size_t i = 0; i < sizeof(TaxDataImage); ++i) EXPECT_EQ(a[i], b[i]) << "byte " << i;
  ASSERT_EQ(typed.lineValues.size(), generated.lineValues.size());
  for (std::size_t line = 0; line < typed.lineValues.size(); ++line) {
    EXPECT_EQ(typed.lineValues[line], generated.lineValues[line]) << "bracket " << line;
  }
  EXPECT_EQ(typed.yearValues, generated.yearValues);
}

TEST_F(TaxSamples, TheSamplesIncomeTaxTypedGivesTheGeneratorsBlock) {
  struct Case {
    const char* name;
    void (*sample)(int);
    TaxTyping typing;
  } cases[] = {
      {"brick plant", samples::build_single_product_plant, {{{nullptr, "30"}}, "0", "5", nullptr, "30"}},
      {"dairy",
       samples::build_multi_product_plant,
       {{{nullptr, nullptr}, {"50000", "20"}, {"250000", "35"}}, "1", "4", "2500", "20"}},
      {"fish cannery", samples::build_joint_venture, {{{nullptr, "25"}}, "2", "3", nullptr, "25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.sample);
    InputItem* item = samples::input(kindTaxes, {1}, slot);
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->data, nullptr);
    const auto generated = item->data->clone();
    enter(item, c.typing);
    const auto* typed = dynamic_cast<const TaxData*>(item->data.get());
    ASSERT_NE(typed, nullptr);
    expect_same_tax(*typed, static_cast<const TaxData&>(*generated));
    samples::free_slot(slot);
  }
}

}  // namespace
