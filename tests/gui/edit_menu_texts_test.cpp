// Texts through the Edit menu's Copy and Paste. The name field of every
// input window of an item the user named takes them as a text field does:
// Copy puts the name on the clipboard, Paste puts the clipboard's text in,
// OK stores it, and Copy share (a number's command) is not offered (the
// sales windows once declared their name a number field: Copy and Paste did
// nothing there). The product list copies its texts as the grids do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "program_dispatch.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "results_fixture.h"
#include "shell/window_table.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_clipboard.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

constexpr int dairy = 0;
constexpr int cannery = 1;
constexpr int answerNo = 3;

class EditMenuTexts : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    dispatch = std::make_unique<ProgramDispatch>();
    register_program_windows();
    // The dairy: three products, the last one derived, cost centres on; the
    // cannery: the economic analysis.
    ASSERT_NO_FATAL_FAILURE(load_project("examples/dairy.Q30", dairy));
    ASSERT_NO_FATAL_FAILURE(load_project("examples/fish_cannery.Q30", cannery));
    MessageBoxHooks boxes{};
    boxes.askYesAllNoCancel = [](int, const char*, int) { return answerNo; };
    boxes.askYesNoCancel = [](int, const char*) { return answerNo; };
    set_message_box_hooks(boxes);
  }
  void TearDown() override {
    if (window && Vgm_WindowExists(window)) user::leave(window);
    Vgm_ClipboardSetText("");
    ResultsTest::TearDown();
    dispatch.reset();
  }
  // Selects the field's whole text with the keys, the field clicked first.
  static void select_all(VgmWidget* field) {
    user::click(field);
    user::press(keys::Home);
    user::press(keys::End, keys::Shift);
  }
  // A command of the window's Edit menu, chosen as the user does.
  void choose(int command) {
    VgmMenu* edit = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(window), menuEdit);
    ASSERT_NE(edit, nullptr);
    const int at = Vgm_MenuFindItem(edit, command);
    ASSERT_GE(at, 0) << command;
    ASSERT_EQ(Vgm_MenuItemEnabled(edit, at), 1) << command;
    Vgm_MenuChoose(edit, at);
    Vgm_ProcessEvents();
  }
  bool offered(int command) {
    VgmMenu* edit = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(window), menuEdit);
    const int at = edit ? Vgm_MenuFindItem(edit, command) : -1;
    return at >= 0 && Vgm_MenuItemEnabled(edit, at) == 1;
  }

  std::unique_ptr<ProgramDispatch> dispatch;
  VgmWidget* window = nullptr;
};

TEST_F(EditMenuTexts, CopyAndPasteOfAUserNameGoThroughTheEditMenu) {
  struct Case {
    int slot;
    WindowKind kind;
    int itemKind;
    std::initializer_list<int> key;  // a user item where the user would add one
    const char* field;
    const char* picture;
  };
  const Case cases[] = {
      {dairy, WindowKind::investment, kindInvestment, {1, 21}, "NameTEd", "win_inv_name_pasted"},
      {dairy, WindowKind::productionCost, kindProductionCosts, {2, 1, 21}, "NameTEd", "win_pcost_name_pasted"},
      {dairy, WindowKind::sales, kindSales, {1, 21}, "NameTEd", "win_sales_name_pasted"},
      {dairy, WindowKind::derivedProductSales, kindSales, {3, 21}, "Description", "win_cdm_win2_name_pasted"},
      {dairy, WindowKind::equity, kindFinancing, {1, 21, 23}, "NameTEd", "win_equ_name_pasted"},
      {dairy, WindowKind::subsidies, kindFinancing, {1, 22, 21}, "NameTEd", "win_subs_name_pasted"},
      {dairy, WindowKind::loan, kindFinancing, {2, 23}, "Description", "win_loan_name_pasted"},
      {dairy, WindowKind::costCentre, kindCostCentres, {21}, "Description", "win_cc_name_pasted"},
      {cannery, WindowKind::economicUserItem, kindEconomic, {5, 1, 21}, "NameTEd", "win_eind_name_pasted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    InputItem* item = samples::add_user_item(c.itemKind, c.key, "Named by hand", c.slot);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->listKind, 0);
    ASSERT_EQ(open_window(c.kind, item, c.slot), 1);
    window = static_cast<VgmWidget*>(item->window);
    ASSERT_NE(window, nullptr);
    Vgm_ActivateWindow(window);
    VgmWidget* field = Vgm_ChildByName(window, c.field);
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(user::text(field), "Named by hand");

    select_all(field);
    EXPECT_FALSE(offered(commandCopyShare)) << "a share of a text";
    Vgm_ClipboardSetText("before");
    choose(commandCopy);
    EXPECT_EQ(Vgm_ClipboardText(), "Named by hand");

    Vgm_ClipboardSetText("Pasted name");
    select_all(field);
    choose(commandPaste);
    EXPECT_EQ(user::text(field), "Pasted name");
    EXPECT_TRUE(render_test_picture(window, c.picture));
    user::ok(window);
    Vgm_ProcessEvents();
    EXPECT_FALSE(Vgm_WindowExists(window));
    EXPECT_STREQ(item_name(item->nameNumber, item->listKind, 0, c.slot), "Pasted name");
    window = nullptr;
  }
}

// The product list copies as every grid does: a row ends with a line feed
// (not CR LF), and a heading of two lines (the derivation factor's) is one
// cell with a blank where its line feed was.
TEST_F(EditMenuTexts, TheProductListCopiesRowsEndedByALineFeed) {
  InputItem* products = samples::input(kindProducts, {}, dairy);
  ASSERT_NE(products, nullptr);
  ASSERT_EQ(open_window(WindowKind::productList, products, dairy), 1);
  window = static_cast<VgmWidget*>(products->window);
  ASSERT_NE(window, nullptr);
  Vgm_ActivateWindow(window);
  // The headings and the first product, from the name to the factor.
  user::select_cells(Vgm_ChildByName(window, "ProductLBox"), 1, 0, 5, 1);
  Vgm_ClipboardSetText("before");
  choose(commandCopy);
  const std::string copied = Vgm_ClipboardText();
  const std::string factor = std::string(text_by_number(492, 0)) + " " + text_by_number(493, 0);
  const std::string headings = std::string(text_by_number(487, 0)) + "\t" + text_by_number(488, 0) + "\t" +
                               text_by_number(489, 0) + "\t" + text_by_number(490, 0) + "\t" + factor + "\n";
  EXPECT_EQ(copied.substr(0, headings.size()), headings);
  EXPECT_EQ(copied.find('\r'), std::string::npos) << copied;
  EXPECT_EQ(copied.substr(headings.size(), 9), "Milk (t)\t") << copied;
  EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 2) << copied;
  EXPECT_EQ(copied.back(), '\n');
  EXPECT_TRUE(render_test_picture(window, "win_prod_copied"));
}

}  // namespace
