// After a box of a table editor's typing (and of the structure editor's),
// the keys are back where the user was: after a refusal, in the input line
// of the cell the refused text was typed for, with that text to correct;
// after a notice on a value taken, in the input line as after any Return;
// after a choice from the input combo, in the grid. The editors' input line
// emptied and dimmed itself while a box had the keys, which then went on to
// the editor's OK: a correction typed after the box went nowhere, and the
// next Return closed the editor. Each case drives the running program by
// keys and clicks: the entry, the box answered by its OK, then the keys
// typed where they are; what the user then reads is compared, and its
// pictures kept (VARNOK_TEST_PICTURES).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_rows.h"
#include "framework/commands.h"
#include "gui_test_support.h"
#include "modal_script.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/item_keys.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "typed_fields_fixture.h"
#include "user_driver.h"

namespace {

using namespace modal_script;

constexpr const char* fullExample = "tests/data/example_full_project.Q30";
constexpr const char* brickPlant = "examples/brick_plant.Q30";

// The first leaf of the project that the case wants.
InputItem* leaf(const typed::Program& p, const std::function<bool(const InputItem*)>& wanted) {
  InputItem* found = nullptr;
  samples::for_each_item(slots[p.slot].data.inputRoot, [&](InputItem* i) {
    if (!found && i->level > 0 && !i->firstChild && wanted(i)) found = i;
  });
  EXPECT_NE(found, nullptr) << "no such item";
  return found;
}

constexpr int lastEquityKey = 21;  // second key bytes above it are subsidies
bool equity(const InputItem* i) {
  return i->kind == kindFinancing && i->key[0] == financingEquityKey && i->key[1] <= lastEquityKey;
}
bool sales(const InputItem* i) { return i->kind == kindSales; }
bool investment(const InputItem* i) { return i->kind == kindInvestment; }
// A cost of the first product (a common cost has no cost line).
bool product_cost(const InputItem* i) { return i->kind == kindProductionCosts && i->key[0] == 2; }
// A loan of the user's: its name is typed in the name grid.
bool loan(const InputItem* i) {
  return i->kind == kindFinancing && (i->key[0] == financingLoanKey || i->key[0] == financingSecondLoanKey) &&
         i->listKind == 0;
}
bool economic_item(const InputItem* i) {
  return i->kind == kindEconomic && i->key[0] == economicUserItemsKey && i->key[1] != economicEmploymentKey;
}

// The column of a period grid that shows period 0 first where the project
// has a period before the start.
int period_column(const typed::Program& p, int column) {
  return column + (slots[p.slot].data.image.stbEnabled == 1 ? 1 : 0);
}

// Where the refused text is typed (a row counted from the item's first),
// and what is typed after the box.
struct Entry {
  const char* grid;
  int column;
  int row;
  std::string refused;
  std::string correction;
};

constexpr const char* inTheLine = "the input line has the keys";

// Where the keys are: in the input line, enabled, with the text typed; else
// the widget that has them, as its layout names it.
std::string keys_at(VgmWidget* line, const std::string& typed) {
  VgmWidget* focused = user::focused();
  if (focused != line) return std::string("the keys in ") + (focused ? Vgm_WidgetName(focused) : "no widget");
  if (!user::enabled(line)) return "the input line dimmed";
  return user::text(line) == typed ? inTheLine : "the input line shows " + user::text(line);
}

// The entry typed into the cell of the window in front and refused; the
// box answered by its OK; then the correction typed where the keys are and
// Return. What the user reads: the box's first line, where the keys are
// after the box, and what the cell shows after the correction.
std::string refused_then_corrected(VgmWidget* w, const char* lineName, const Entry& e, const std::string& picture) {
  VgmWidget* grid = child(w, e.grid);
  VgmWidget* line = child(w, lineName);
  user::click_cell(grid, e.column, e.row);
  const std::string said = only(boxes_during(picture, [&] {
    user::type(e.refused);
    user::press(keys::Return);
  }));
  Vgm_ProcessEvents();
  render_test_picture(w, picture + "_after_box");
  const std::string keys = keys_at(line, e.refused);
  const std::string read = said.substr(0, said.find('\n')) + " | " + keys;
  // Keys elsewhere would press whatever has them (the editor's OK).
  if (keys != inTheLine) return read;
  user::type(e.correction);
  user::press(keys::Return);
  Vgm_ProcessEvents();
  render_test_picture(w, picture + "_corrected");
  return read + " | " + user::cell(grid, e.column, e.row);
}

// In the table editor of the first item the case wants, on the page: the
// entry in the item's rows.
std::string in_editor(const typed::Program& p, bool (*wanted)(const InputItem*), const char* names, int page,
                      Entry e, const std::string& picture) {
  InputItem* item = leaf(p, wanted);
  if (!item) return {};
  VgmWidget* w = table_editor_of(p, item);
  user::click_tab(child(w, "NBook"), page);
  e.row += editor_rows::item_first_row(w, names, item, p.slot);
  return refused_then_corrected(w, "Inputline", e, picture);
}

// In the investment editor, 7 typed over a quantity and the amount two rows
// below it, a gap between them: the notice that it went into the quantity
// only, then 8 typed on and Return, which takes 78 into the cell clicked
// last. What the user reads: the notice's first words, where the keys are,
// the quantity and the amount.
std::string typed_past_a_gap(const typed::Program& p) {
  InputItem* item = leaf(p, investment);
  if (!item) return {};
  VgmWidget* w = table_editor_of(p, item);
  constexpr int periodsPage = 2;
  user::click_tab(child(w, "NBook"), periodsPage);
  const int row = editor_rows::item_first_row(w, "InvestLBox", item, p.slot);
  VgmWidget* grid = child(w, "InvestLBox1");
  const int column = period_column(p, 1);
  const std::string said = only(boxes_during("keys_back_investment_gap", [&] {
    user::click_cell(grid, column, row);
    user::click_cell(grid, column, row + 2, keys::Control);
    user::type("7");
    user::press(keys::Return);
  }));
  Vgm_ProcessEvents();
  const std::string keys = keys_at(child(w, "Inputline"), "7");
  const std::string read = said.substr(0, said.find(':')) + " | " + keys;
  if (keys != inTheLine) return read;
  user::type("8");
  user::press(keys::Return);
  Vgm_ProcessEvents();
  render_test_picture(w, "keys_back_investment_gap_typed_on");
  return read + " | " + user::cell(grid, column, row) + " | " + user::cell(grid, column, row + 2);
}

// In the cost-centre editor of the dairy, "no" chosen for the whey drinks
// on a main centre, which serves every product: the message, and where the
// keys are after it.
std::string no_on_a_main_centre(const typed::Program& p) {
  const std::string centreName = "Research and development";
  InputItem* centre = leaf(p, [&](const InputItem* i) {
    return i->kind == kindCostCentres && item_name(i->nameNumber, i->listKind, 0, p.slot) == centreName;
  });
  if (!centre) return {};
  VgmWidget* w = table_editor_of(p, centre);
  VgmWidget* grid = child(w, "CCLBox");
  const int row = editor_rows::item_first_row(w, "CCNames", centre, p.slot);
  int column = 1;
  while (column < Tkit_ListColumnCount(grid) && user::cell(grid, column, 0).find("Whey") == std::string::npos)
    ++column;
  constexpr int noEntry = 1;
  const std::string said = only(boxes_during("keys_back_main_centre", [&] {
    user::click_cell(grid, column, row);
    user::choose(child(w, "InputCBox"), noEntry);
  }));
  Vgm_ProcessEvents();
  VgmWidget* focused = user::focused();
  return said.substr(0, said.find(':')) + " | the keys in " + (focused ? Vgm_WidgetName(focused) : "no widget");
}

class EditorKeysBackTest : public TypedFieldsTest {};

TEST_F(EditorKeysBackTest, AfterABoxTheKeysTypedGoWhereTheUserWas) {
  const std::string keysBack = std::string(" | ") + inTheLine + " | ";
  const std::vector<Case> cases = {
      {"equity editor: paid back beyond what was paid in", fullExample,
       [](const typed::Program& p) {
         return in_editor(p, equity, "EquLBox", 1, {"EquLBox1", period_column(p, 3), 1, "999999999", "400"},
                          "keys_back_equity_balance");
       },
       std::string("Partner") + keysBack + "400.00"},
      {"equity editor: a negative amount paid in", fullExample,
       [](const typed::Program& p) {
         return in_editor(p, equity, "EquLBox", 1, {"EquLBox1", period_column(p, 2), 0, "-50000", "50000"},
                          "keys_back_equity_negative");
       },
       std::string("Paid in takes a number of 0 or more.") + keysBack + "50000.00"},
      {"sales editor: a negative share", fullExample,
       [](const typed::Program& p) {
         return in_editor(p, sales, "SalesLBox", 2, {"SalesLBox1", 1, 0, "-5", "40"}, "keys_back_sales_share");
       },
       std::string("Indirect tax (%) takes a percentage of 0 or more.") + keysBack + "40.00"},
      {"investment editor: letters in a quantity", fullExample,
       [](const typed::Program& p) {
         return in_editor(p, investment, "InvestLBox", 2, {"InvestLBox1", period_column(p, 1), 0, "8x", "3"},
                          "keys_back_investment_letters");
       },
       std::string("Quantity takes a number.") + keysBack + "3.00"},
      {"production-cost editor: a share above 100", fullExample,
       [](const typed::Program& p) {
         return in_editor(p, product_cost, "PcostLBox", 2, {"PcostLBox1", period_column(p, 5), 3, "120", "70"},
                          "keys_back_cost_share");
       },
       std::string("Variable share (%) takes a percentage from 0 to 100.") + keysBack + "70.00"},
      {"loan editor: a fraction of a repayment", fullExample,
       [](const typed::Program& p) {
         return in_editor(p, loan, "LoansLBox", 1, {"LoansLBox2", 6, 0, "1.5", "12"}, "keys_back_loan_count");
       },
       std::string("Repayments takes a whole number from 1 to 179.") + keysBack + "12"},
      {"loan editor: an empty name", fullExample,
       [](const typed::Program& p) {
         return in_editor(p, loan, "LoansLBox", 0, {"LoansLBox", 1, 0, " ", "Development bank loan"},
                          "keys_back_loan_name");
       },
       std::string("Name takes a name; it cannot be empty.") + keysBack + "Development bank loan"},
      {"economic item editor: letters in a value", fullExample,
       [](const typed::Program& p) {
         return in_editor(p, economic_item, "IndLBox", 1, {"IndLBox1", 2, 0, "5x", "4321"},
                          "keys_back_economic_letters");
       },
       std::string("Cost takes a number.") + keysBack + "4321.00"},
      {"structure editor: a share above 100", brickPlant,
       [](const typed::Program& p) {
         std::string read;
         modalSteps.push_back({WindowKind::structureEditor, [&read](VgmWidget* w) {
                                 user::enter(typed::child(w, "AddPanel/CountTEd"), "2");
                                 user::click(child(w, "AddBut"));
                                 read = refused_then_corrected(w, "InputTEd", {"SubLBox", 2, 1, "150", "60"},
                                                               "keys_back_structure_share");
                               }});
         typed::command_on(kindInvestment, {1}, commandStructure)(p);
         return read;
       },
       std::string("Share (%) takes a percentage from 0 to 100.") + keysBack + "60.00"},
      // Typed on after Return, as without the notice.
      {"investment editor: a notice on a value typed over a gap", fullExample, typed_past_a_gap,
       "The value went into the first run of the selection only | the input line has the keys | 7.00 | 78.00"},
      {"cost-centre editor: no chosen on a main centre", "examples/dairy.Q30", no_on_a_main_centre,
       "Research and development is a main cost centre and serves every product | the keys in CCLBox"},
  };
  runWithSteps([&] { run_cases(cases); });
}

}  // namespace
