// Where the program refuses an entry, dims a button, leaves a figure out or
// does nothing the user can see, it says so, and what it shows reads right.
// Each case is driven as a user drives the running program (keys, clicks,
// the real dialogs and message boxes answered by their buttons) on a
// sample project; what the user then reads is compared, and its picture
// kept (VARNOK_TEST_PICTURES).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "modal_script.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "outline_driver.h"
#include "shell/project_files.h"
#include "shell/web_pages.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_links.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_fixture.h"
#include "user_driver.h"

namespace {

// Drives refusals, dimmed buttons and missing figures through the program's windows and compares
// the text left on screen with a literal sentence. The table below gives the fixture, for each
// case, a title, a sample project, a step that returns what it read, and the text expected. A step
// for a dialog is pushed on modalSteps before the click or command that opens it, and hands its
// reading back through a local captured by reference. So a case returns only after the action that
// ran its dialogs has come back.
constexpr const char* brickPlant = "examples/brick_plant.Q30";
constexpr const char* dairy = "examples/dairy.Q30";
constexpr const char* fishCannery = "examples/fish_cannery.Q30";

using namespace modal_script;

// The row of the grid whose cell in the column shows the text (0: none).
int row_showing(VgmWidget* grid, int column, const std::string& text) {
  // Rows count from 1 because row 0 holds the column headings, which leaves 0 free to mean that
  // nothing was found. Where two rows show the same text, the upper one is returned.
  for (int r = 1; r <= Tkit_ListRowCount(grid); ++r)
    if (user::cell(grid, column, r) == text) return r;
  return 0;
}

// The cell's text as the user reads it: whole, or marked cut where its
// column is narrower than the text and the margins the editors leave
// either side of it.
std::string read_cell(VgmWidget* grid, int column, int row) {
  // The width is measured in the cell's own font, then these pixels are added. A text 60 wide thus
  // needs a column of at least 70; at 69 it is reported as cut.
  constexpr int margins = 10;
  const std::string text = user::cell(grid, column, row);
  const int width = Vgm_TextWidth(user::cell_format(grid, column, row).font.c_str(), text.c_str());
  // The mark becomes part of the returned text, so a case that expects the plain text fails on a
  // narrow column with no check of its own for the width.
  return width + margins <= user::cell_rect(grid, column, row).width ? text : text + " (cut by its column)";
}

// ---- the cases ---------------------------------------------------------------------------------


// A web page of the Help menu chosen where no browser starts: the box
// names the address.
Case web_page_case(const char* what, int command, const char* address, const std::string& picture) {
  // The step runs long after this function has returned, so it takes its own copies of the command
  // and the picture name. The address is needed only here, to build the expected sentence.
  return {what, brickPlant,
          [command, picture](const typed::Program& p) {
            return only(boxes_during(picture + "_no_browser", [&] { user::choose_command(p.projectWindow, command); }));
          },
          std::string("No web browser could be started to show ") + address +
              ". Open this address in a web browser of your choice."};
}

class ToldWhyTest : public TypedFieldsTest {};

TEST_F(ToldWhyTest, EachRefusalDimAndGapSaysWhy) {
  const std::vector<Case> cases = {
      {"sensitivity: Apply says which items it changes, whatever rows are selected", brickPlant,
       [](const typed::Program& p) {
         std::string said;
         // The step has to be waiting before the command below is chosen, because the dialog is
         // open and served while that command runs.
         modalSteps.push_back(
             {WindowKind::sensitivity, [&said](VgmWidget* w) {
                VgmWidget* list = child(w, "LBox");
                // The first item with values of its own (a group shows "---").
                int leaf = 1;
                while (leaf < Tkit_ListRowCount(list) && user::cell(list, 3, leaf) == "---") ++leaf;
                // One row alone gets a change, which is why the expected question counts 1 item.
                // The loop above stops at the last row at the latest, so a list of nothing but
                // groups cannot run it past the end.
                user::type_into_cell(list, 2, leaf, "10");
                said = only(boxes_during("sensitivity_apply_question", [&] { user::click(child(w, "ApplyBut")); }));
                render_test_picture(w, "sensitivity_window_after_apply");
              }});
         user::choose_command(p.projectWindow, commandSensitivity);
         return said;
       },
       "Apply writes the changes into the data of every item that has one, on every page, whether its row is "
       "selected or not (items with a change: 1). Their changes then read 0 again; leaving the window with Cancel "
       "does not undo this. Do you want to go on?"},
      {"allocation keys: shares of 70 and 40 say why Accept stays dimmed", dairy,
       [](const typed::Program& p) {
         std::string note;
         // There is a step for each of the two dialogs, in the order they open: AllocBut brings up
         // the cost centre picker, and KeyBut in it brings up the allocation keys. Both are queued
         // before AllocBut is clicked at the end of the case.
         modalSteps.push_back({WindowKind::costCentrePicker, [](VgmWidget* w) { user::click(child(w, "KeyBut")); }});
         modalSteps.push_back(
             {WindowKind::allocationKeys, [&note](VgmWidget* w) {
                user::click(child(w, "NewBut"));
                VgmWidget* shares = child(w, "ShareLBox");
                VgmWidget* accept = child(w, "SaveBut");
                user::type_into_cell(shares, 1, 1, "70");
                user::type_into_cell(shares, 1, 2, "40");
                // The note is kept now, while the shares stand at 70 + 40 = 110. The entries that
                // follow change it, and they are checked on the spot instead of through the case's
                // result.
                note = user::text(child(w, "TotalStatic"));
                EXPECT_FALSE(user::enabled(accept));
                render_test_picture(w, "allocation_key_shares_110");
                // Short of 100 by less than two decimals show: the note gives four.
                user::type_into_cell(shares, 1, 1, "99.996");
                // The sum is 99.996, which two decimals would round to 100.00: the note would then
                // ask for a total it already seemed to show, beside a button still dimmed.
                user::type_into_cell(shares, 1, 2, "0");
                EXPECT_EQ(user::text(child(w, "TotalStatic")),
                          "The shares add up to 99.9960 %. Accept saves the key once they add up to 100 %.");
                EXPECT_FALSE(user::enabled(accept));
                // Shares the user reads as 100 make the key one to save.
                user::type_into_cell(shares, 1, 1, "98.8");
                user::type_into_cell(shares, 1, 2, "0.1");
                // 98.8 + 0.1 + 1.1 is 100 on paper, but none of the three has an exact binary
                // form, so their floating-point sum need not be exactly 100. A plain test for
                // equality could leave Accept dimmed here.
                user::type_into_cell(shares, 1, 3, "1.1");
                EXPECT_EQ(user::text(child(w, "TotalStatic")), "The shares add up to 100 %: Accept saves the key.");
                EXPECT_TRUE(user::enabled(accept));
                render_test_picture(w, "allocation_key_shares_100");
              }});
         // Goes down by first children to a leaf, the item whose window is opened. The loop also
         // ends on a null root.
         InputItem* item = slots[p.slot].data.itemRoot(1);
         while (item && item->firstChild) item = item->firstChild;
         EXPECT_TRUE(outline_driver::double_click_item(item, p.slot));
         user::click(child(Tkit_MdiActiveWindow(), "AllocBut"));
         return note;
       },
       "The shares add up to 110.00 %. Accept saves the key once they add up to 100 %."},
      {"period division: Add with no number of periods says what it needs", brickPlant,
       [](const typed::Program& p) {
         // item_window only builds the step; the second pair of brackets runs it on this program
         // and opens the window.
         typed::item_window(kindHorizon, {})(p);
         VgmWidget* w = Tkit_MdiActiveWindow();
         // A month is selected first, so that the empty number of periods is what Add has left to
         // complain about.
         user::click_cell(child(w, "StripLBox"), 1, 1);
         user::enter(child(w, "CountTEd"), "");
         const std::string said =
             only(boxes_during("period_division_count_needed", [&] { user::click(child(w, "ApplyBut")); }));
         // The field takes the keys once the window is in front again.
         user::activate(w);
         EXPECT_EQ(user::focused(), child(w, "CountTEd"));
         render_test_picture(w, "period_division");
         return said;
       },
       "Add needs a number of periods: type into Number of periods how many periods of the chosen length to mark "
       "from the selected month."},
      web_page_case("Help > the product's web page", commandProductWebPage, productWebAddress, "product_page"),
      web_page_case("Help > the maker's home page", commandMakerWebPage, makerWebAddress, "maker_page"),
      {"number format: a letter as decimal separator is refused", brickPlant,
       [](const typed::Program& p) {
         std::string said;
         // The number format dialog is reached through the defaults dialog, so the first step does
         // no more than click the button that leads there.
         modalSteps.push_back({WindowKind::defaults, [](VgmWidget* w) { user::click(child(w, "FormatBut")); }});
         modalSteps.push_back(
             {WindowKind::numberFormat, [&said](VgmWidget* w) {
                VgmWidget* separator = child(w, "DecimalTEd");
                said = only(boxes_during("number_format_letter_refused", [&] { user::enter(separator, "a"); }));
                EXPECT_EQ(user::text(separator), "a") << "the typed text stays for correction";
                render_test_picture(w, "number_format_letter");
              }});
         user::choose_command(p.projectWindow, commandDefaults);
         return said;
       },
       "Decimal separator takes one character that is no letter, digit, + or -, and differs from the other "
       "separator while numbers are grouped.\nWhat you typed stays in the field for you to correct."},
      {"paste: a scale that is no number is refused in a sentence that reads", brickPlant,
       [](const typed::Program& p) {
         std::string said;
         // The paste at the end of the case opens this dialog. What becomes of the pasted 1000 is
         // not checked, only the refusal of the scale.
         modalSteps.push_back(
             {WindowKind::pastePercent, [&said](VgmWidget* w) {
                said = only(boxes_during("paste_scale_refused", [&] { user::enter(child(w, "PercentTEd"), "abc"); }));
                render_test_picture(w, "paste_dialog_refused");
              }});
         InputItem* item = slots[p.slot].data.itemRoot(1);
         while (item && item->firstChild) item = item->firstChild;
         EXPECT_TRUE(outline_driver::double_click_item(item, p.slot));
         VgmWidget* w = Tkit_MdiActiveWindow();
         user::click_cell(child(w, "GridLBox"), 3, 2);
         user::paste_text(w, "1000");
         return said;
       },
       "The scale of the pasted numbers takes a percentage.\nWhat you typed stays in the field for you to correct."},
      {"equity editor: a pasted value reads whole while the paste's message is shown", brickPlant,
       [](const typed::Program& p) {
         VgmWidget* w =
             table_editor_of(p, item_named(slots[p.slot].data.inputRoot, kindFinancing, "Founder A", p.slot));
         user::click_tab(child(w, "NBook"), 1);
         VgmWidget* periods = child(w, "EquLBox1");
         // The names and the period values are in two grids. The row is looked up among the names
         // and then used in the period grid, which relies on both grids listing the same items in
         // the same order.
         const int row = row_showing(child(w, "EquLBox"), 1, "Founder A");
         EXPECT_GT(row, 0);
         // A period that holds nothing: its column is as narrow as "0.00"
         // and its heading.
         constexpr int column = 3;
         std::string read;
         // Reads the cell while the message box is still up. A reading taken after the box has
         // closed could miss a column that is widened only then.
         whileBoxShown = [&](VgmWidget*) {
           read = read_cell(periods, column, row);
           render_test_picture(w, "equity_editor_paste_message");
         };
         modalSteps.push_back({WindowKind::pastePercent, [](VgmWidget* d) { user::ok(d); }});
         user::click_cell(periods, column, row);
         // The tab splits the text over two neighbouring columns. 100000000 goes into column 3,
         // the cell that is read, and the -5 beside it is refused, which brings up the box during
         // which the reading is made.
         const std::string said =
             only(boxes_during("equity_editor_paste_refused", [&] { user::paste_text(w, "100000000\t-5"); }));
         // The function refers to locals of this case, so it must be taken off before the case
         // returns. A box in a later case would otherwise call it with references to variables
         // that are gone.
         whileBoxShown = nullptr;
         EXPECT_NE(said.find("not taken"), std::string::npos) << said;
         return read;
       },
       "100000000.00"},
      {"investment editor: a name wider than its column shows whole", brickPlant,
       [](const typed::Program& p) {
         const std::string name = "Site preparation and development";
         InputItem* item = item_named(slots[p.slot].data.inputRoot, kindInvestment, name, p.slot);
         EXPECT_NE(item, nullptr);
         VgmWidget* w = table_editor_of(p, item);
         VgmWidget* names = child(w, "InvestLBox");
         // The name can be lost in two ways, and each has its check: a grid that holds it
         // shortened gives no row here, and a column too narrow for it is marked by read_cell
         // below.
         const int row = row_showing(names, 1, name);
         EXPECT_GT(row, 0) << "the name grid does not hold the name whole";
         render_test_picture(w, "investment_editor_names");
         // Without a row the result is empty, so that the heading in row 0 is not read in place of
         // the name.
         return row > 0 ? read_cell(names, 1, row) : std::string();
       },
       "Site preparation and development"},
      {"economic user items: each row, and each window, says whether it holds a cost or a benefit", fishCannery,
       [](const typed::Program& p) {
         // The four items, as the editor lists them, and what each one's
         // window heads its values with.
         std::vector<InputItem*> items;
         // The items are collected before any window opens, from all children of the parent that
         // itemRoot(12) shares with its siblings. Their order matters: the expected text names
         // them in it, and the editor's rows are compared in the same order further down.
         for (InputItem* group = slots[p.slot].data.itemRoot(12)->parent->firstChild; group; group = group->nextSibling)
           if (group->key[1] < 5) items.push_back(group);
         std::string read;
         for (InputItem* item : items) {
           EXPECT_TRUE(outline_driver::double_click_item(item, p.slot));
           VgmWidget* window = Tkit_MdiActiveWindow();
           // Row 0 of the value grid is its heading, so this reads the word above the values and
           // not a value. Each pass adds one part such as "Indirect costs: Cost / ".
           read += item_name(item->nameNumber, item->listKind, 0, p.slot) + std::string(": ") +
                   user::cell(child(window, "ValueLBox"), 1, 0) + " / ";
           if (item == items.back()) render_test_picture(window, "economic_user_item_window");
           // Each window is left before the next item is opened, so that the active window asked
           // for above is the one of the item just clicked.
           leave_windows(p.projectWindow);
         }
         VgmWidget* w = table_editor_of(p, items.front());
         user::click_tab(child(w, "NBook"), 1);
         VgmWidget* periods = child(w, "IndLBox1");
         // Column 0 holds the row labels, one for each item collected above. The space after each
         // label is why the expected text ends in one.
         for (int r = 1; r <= static_cast<int>(items.size()); ++r) read += user::cell(periods, 0, r) + " ";
         render_test_picture(w, "economic_user_item_editor");
         return read;
       },
       "Other direct costs: Cost / Indirect costs: Cost / Other direct benefits: Benefit / "
       "Indirect benefits: Benefit / Cost Cost Benefit Benefit "},
      {"comparison: the unit costs of a project without allocation keys say why they read ---", fishCannery,
       [](const typed::Program& p) {
         // A second project is opened so that there is one to compare with. The note expected is
         // about the first, fish_cannery.
         const typed::Program other = typed::open_program(brickPlant);
         EXPECT_GE(other.slot, 0);
         std::string note;
         modalSteps.push_back({WindowKind::comparison, [&note](VgmWidget* w) {
                                 VgmWidget* shown = child(w, "NoteStatic");
                                 // A hidden widget can hold a text too, so being shown is checked
                                 // apart from the wording.
                                 EXPECT_TRUE(user::shown(shown));
                                 note = user::text(shown);
                                 render_test_picture(w, "comparison_unit_cost_note");
                               }});
         // The command is chosen from the first project's window, which is brought to the front
         // again after the other project was opened.
         Vgm_ActivateWindow(p.projectWindow);
         user::choose_command(p.projectWindow, commandCompareProjects);
         return note;
       },
       "fish_cannery.Q30 has 2 products and no allocation keys: its costs are not divided among its products, so it "
       "has no unit cost per product (---). Allocation keys are switched on under Further options of its project "
       "identification."},
  };
  runWithSteps([&] {
    // No web browser takes a page.
    Vgm_SetWebPageHook([](const char*) { return 0; });
    run_cases(cases);
    // The hook is cleared after the last case, so that tests run later in the same process do not
    // inherit a browser that takes no page.
    Vgm_SetWebPageHook(nullptr);
  });
}

}  // namespace
