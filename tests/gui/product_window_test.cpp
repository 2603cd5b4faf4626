// The product list window: a new project's first products, a product added
// before the derived one, the derived product's panel, an edit abandoned by
// moving to another row, the limits of the buttons and fields, what keeps
// results valid, the copied cells and the printed grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/commands.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "user_driver.h"
#include "print/win_print.h"
#include "item_window_fixture.h"
#include "settings_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "windows/setup/product_list_rules.h"
#include "windows/setup/setup_windows.h"

namespace {

// Works the product list window through clicks, typed fields and buttons, then checks the widgets,
// the working copy and the project slot. A test first sets up a project, which also sets item, and
// then opens the window on it. Edits go from the panel into the working copy with ApplyBut, and OK
// carries that copy into the slot. Answers to questions are queued before the click that raises
// them. The last test builds the printed page directly, without the window.
constexpr int slot = 1;
// The answer that declines the rescale of cost records after a capacity change.
constexpr int answerNo = 3;
// Numbers of the two default product names within templateList. The project's own names are looked
// up in list 1, so the tests compare the texts and not the numbers.
constexpr int templateProductName = 12;
constexpr int templateDerivedName = 169;
constexpr int templateList = 3;
constexpr int numberColumn = 0;

class ProductWindow : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    register_window(WindowKind::productList, productListWindow);
  }
  // The brick plant: one product of capacity 40000, set up completely.
  void brick_plant() {
    samples::build_single_product_plant(slot);
    item = samples::input(kindProducts, {}, slot);
    ASSERT_NE(item, nullptr);
    item->dataState = 0;
  }
  // A project whose set-up has reached the product list: no product yet.
  void new_project(bool derived, int productionYears = 10) {
    // The horizon comes first because the products the window makes on opening take their periods
    // from it.
    project->setHorizon(1, productionYears);
    // Blank records for the largest number of products, with a count of 0 beside them: the state
    // in which opening the window has to supply the first product.
    slots[slot].data.products.assign(maxProducts, ProductRecord{});
    slots[slot].data.image.productCount = 0;
    slots[slot].data.image.lastProductDerived = derived ? 1 : 0;
    for (int kind : {kindIdentification, kindHorizon, kindProducts}) create_item_branch(kind, 0, slot);
    item = samples::input(kindProducts, {}, slot);
    ASSERT_NE(item, nullptr);
  }
  void open() { open_on_item(WindowKind::productList); }
  VgmWidget* child(const char* name) { return Vgm_ChildByName(window, name); }
  VgmWidget* panel(const char* name) { return Vgm_ChildByName(child("ProductPanel"), name); }
  VgmWidget* list() { return child("ProductLBox"); }
  // The list being edited, apart from the slot until OK. The cast is unchecked, so call this only
  // while the window is open on item; after OK the tests read the slot instead.
  ProductListCopy& work() { return *static_cast<ProductListCopy*>(item->workCopy); }
  int count() { return static_cast<int>(work().products.size()); }
  void press(const char* name) { user::click(child(name)); }
  // The product's row chosen by a click on its name.
  void select_row(int row) { user::click_cell(list(), 1, row); }
  void click_cell(int column, int row) { user::click_cell(list(), column, row); }
  bool enabled(const char* name) { return Vgm_IsEnabled(child(name)) != 0; }
  // Takes the row first and then the column, the other way round from click_cell. The text comes
  // from product_cell_text applied to the working copy, not from the list widget, so it shows what
  // the rule gives and not what is painted.
  std::string cell(int row, int column) {
    ProductListEdit edit;
    edit.derived = slots[slot].data.image.lastProductDerived == 1;
    // The factor column exists only in a project with a derived product; otherwise the capacity is
    // the last one.
    edit.lastColumn = edit.derived ? columnFactor : columnCapacity;
    return product_cell_text(work(), edit, row, column, false);
  }
  // Adds a product through the panel into the working copy. The factor field is left alone, so
  // this serves projects with and without a derived product.
  void add_product(const char* name, const char* capacity) {
    press("AddBut");
    enter(panel("NameTEd"), name);
    enter(panel("CapacityTEd"), capacity);
    press("ApplyBut");
  }

};

TEST_F(ProductWindow, ANewProjectGetsItsFirstProductOnOpening) {
  new_project(false);
  open();
  const ProjectData& d = slots[slot].data;
  // Read from the slot, not the working copy: the first product is stored on opening, without
  // waiting for OK.
  ASSERT_EQ(d.productCount(), 1) << "in the slot before anything is typed";
  EXPECT_STREQ(item_name(d.products[0].image.nameNumber, 1, 0, slot), item_name(templateProductName, templateList, 0, slot));
  EXPECT_EQ(count(), 1);
  EXPECT_FALSE(Vgm_IsVisible(panel("FactorTEd")));
  EXPECT_EQ(Tkit_ListColumnCount(list()), columnCapacity);
  keep_picture(window, "win_prod");
}

TEST_F(ProductWindow, WithTheDerivedOptionTheDerivedProductComesSecond) {
  new_project(true, 25);
  open();
  const ProjectData& d = slots[slot].data;
  ASSERT_EQ(d.productCount(), 2);
  EXPECT_STREQ(item_name(d.products[1].image.nameNumber, 1, 0, slot), item_name(templateDerivedName, templateList, 0, slot));
  EXPECT_EQ(d.products[1].image.listPosition, 2);
  // 21 years from the production start: 2021 to 2041.
  EXPECT_EQ(d.products[1].image.lastPeriod, 21);
  EXPECT_EQ(Tkit_ListColumnCount(list()), columnFactor);
  // The derived product has neither a capacity nor a factor of its own, so both cells show dashes,
  // while the first product shows a factor of 0.00.
  EXPECT_EQ(cell(2, columnCapacity), "---");
  EXPECT_EQ(cell(2, columnFactor), "---");
  EXPECT_EQ(cell(1, columnFactor), "0.00");
}

TEST_F(ProductWindow, AProductAddedStandsBeforeTheDerivedOne) {
  new_project(true);
  open();
  press("AddBut");
  EXPECT_EQ(Tkit_EditText(panel("NumberTEd")), "2") << "the derived product's number";
  enter(panel("NameTEd"), "Cheese");
  enter(panel("CapacityTEd"), "300");
  enter(panel("FactorTEd"), "0.5");
  press("ApplyBut");
  ASSERT_EQ(count(), 3);
  EXPECT_EQ(work().names[1], "Cheese");
  EXPECT_EQ(double{work().products[1].image.capacity}, 300.0);
  EXPECT_EQ(double{work().products[1].image.derivationFactor}, 0.5);
  // Position 0 marks a product that is not stored yet.
  EXPECT_EQ(work().products[1].image.listPosition, 0);
  // The derived product is third in the working copy but still carries its stored position 2. The
  // difference lets the store tell where a product was from where it now stands.
  EXPECT_EQ(work().products[2].image.listPosition, 2) << "the derived product is last again";
  EXPECT_EQ(cell(3, columnCapacity), "---");
  keep_picture(window, "win_prod_derived");
}

TEST_F(ProductWindow, TheDerivedProductHasNoCapacityAndAtMostTwentyOneYears) {
  new_project(true, 25);
  open();
  select_row(2);
  press("EditBut");
  EXPECT_EQ(Tkit_EditText(panel("CapacityTEd")), "---");
  EXPECT_FALSE(Vgm_IsEnabled(panel("CapacityTEd")));
  EXPECT_FALSE(Vgm_IsEnabled(panel("FactorTEd")));
  // The horizon has 25 periods, but the derived product may end only in periods 1 to 21.
  EXPECT_EQ(Tkit_ComboCount(panel("LastCBox")), 21) << "periods ending within 21 years of 2021";
  // A later first period moves the limit with it.
  user::choose(panel("FirstCBox"), 2);
  EXPECT_EQ(Tkit_ComboCount(panel("LastCBox")), 21);
  // The choice counts from 0, so 2 picks period 3. The last period then runs from 3 to 3 + 21 - 1
  // = 23, again 21 entries, and the entry at index 20 is 23.
  EXPECT_EQ(Tkit_ComboItemValue(panel("LastCBox"), 20), 23);
  // Another product lists every period.
  select_row(1);
  press("EditBut");
  EXPECT_EQ(Tkit_ComboCount(panel("LastCBox")), 25);
  keep_picture(window, "win_prod_derived_edit");
}

TEST_F(ProductWindow, AnotherRowAbandonsTheEdit) {
  brick_plant();
  open();
  add_product("Tiles", "100");
  ASSERT_EQ(count(), 2);
  select_row(1);
  press("EditBut");
  enter(panel("NameTEd"), "Changed");
  // OK is dimmed while an edit is open, so the user has to apply or abandon it first.
  EXPECT_FALSE(enabled("OkBut")) << "an edit not applied is never stored";
  select_row(2);
  EXPECT_FALSE(enabled("ApplyBut"));
  EXPECT_TRUE(enabled("OkBut"));
  // The typed name stood only in the panel; without ApplyBut it never reached the working copy.
  EXPECT_NE(work().names[0], "Changed");
}

// The number column holds no data: a click on a product's number takes its
// whole row with the focus on the name, and a second click there keeps it.
TEST_F(ProductWindow, AClickOnANumberTakesTheProductsRow) {
  brick_plant();
  open();
  add_product("Tiles", "100");
  ASSERT_EQ(count(), 2);
  // The column count leaves out the number column, which is column 0, so a whole row has one cell
  // more.
  const int rowCells = Tkit_ListColumnCount(list()) + 1;
  // Opens an edit on row 1, so the clicks on row 2 also show that the number column abandons an
  // edit like any other cell of another row.
  select_row(1);
  press("EditBut");
  enter(panel("NameTEd"), "Changed");
  for (int click = 0; click < 2; ++click) {
    click_cell(numberColumn, 2);
    EXPECT_EQ(Tkit_ListFocusColumn(list()), 1) << "click " << click;
    EXPECT_EQ(Tkit_ListFocusRow(list()), 2) << "click " << click;
    EXPECT_EQ(Tkit_ListSelectedCount(list()), rowCells) << "click " << click;
    EXPECT_EQ(Tkit_ListIsSelected(list(), columnCapacity, 2), 1) << "click " << click;
  }
  EXPECT_FALSE(enabled("ApplyBut")) << "another product abandons the edit";
  EXPECT_TRUE(enabled("EditBut"));
  EXPECT_TRUE(enabled("OkBut"));
  EXPECT_NE(work().names[0], "Changed");
  // Any other cell keeps the list's own handling: that cell alone.
  click_cell(columnCapacity, 1);
  EXPECT_EQ(Tkit_ListFocusColumn(list()), columnCapacity);
  EXPECT_EQ(Tkit_ListFocusRow(list()), 1);
  EXPECT_EQ(Tkit_ListSelectedCount(list()), 1);
}

TEST_F(ProductWindow, AddIsDimmedAtTwentyProducts) {
  brick_plant();
  open();
  // Starts at 2 because the brick plant already has one product; the loop fills the list to
  // exactly maxProducts.
  for (int i = 2; i <= maxProducts; ++i) add_product(("Product " + std::to_string(i)).c_str(), "10");
  ASSERT_EQ(count(), maxProducts);
  EXPECT_FALSE(enabled("AddBut"));
  select_row(maxProducts);
  // The limit stops only adding: deleting is still possible and is the way back below it.
  EXPECT_TRUE(enabled("DeleteBut"));
}

// A capacity that is no number of 0 or more is refused with a word and
// stays in the field for correction; 0 is taken.
TEST_F(ProductWindow, ARefusedCapacityStaysForCorrectionWithAWord) {
  brick_plant();
  open();
  select_row(1);
  press("EditBut");
  EXPECT_EQ(Tkit_EditText(panel("CapacityTEd")), "40,000.00");
  for (const char* typed : {"-1", "abc"}) {
    // The messages pile up over the test, so the check is for one more than before and not for a
    // total.
    const std::size_t said = messages.size();
    enter(panel("CapacityTEd"), typed);
    EXPECT_EQ(Tkit_EditText(panel("CapacityTEd")), typed);
    ASSERT_EQ(messages.size(), said + 1) << typed;
    EXPECT_EQ(messages.back(), messageGivenText) << typed;
  }
  // Typed over the refused text in the same edit: a refusal neither closes the panel nor blocks
  // the next try. 0 is the lowest value taken.
  enter(panel("CapacityTEd"), "0");
  press("ApplyBut");
  EXPECT_EQ(double{work().products[0].image.capacity}, 0.0);
}

TEST_F(ProductWindow, TheOnlyProductCannotBeDeletedNorTheDerivedOne) {
  brick_plant();
  open();
  select_row(1);
  // A project keeps at least one product, so the button is dimmed until a second one is there.
  EXPECT_FALSE(enabled("DeleteBut"));
  add_product("Tiles", "100");
  select_row(2);
  EXPECT_TRUE(enabled("DeleteBut"));
  // Queued before the click, because the question comes up while DeleteBut is being handled. The
  // answer 0 lets the deletion go ahead.
  answers.push_back(0);
  press("DeleteBut");
  EXPECT_EQ(count(), 1);
  EXPECT_TRUE(work().deleted.empty()) << "a product added here has nothing in the tree";
  // A stored product is queued with its branches.
  add_product("Tiles", "100");
  select_row(1);
  answers.push_back(0);
  press("DeleteBut");
  ASSERT_EQ(work().deleted.size(), 1u);
  // The entry keeps the stored position and the branches, which the record itself can no longer
  // supply once it is gone from the list.
  EXPECT_EQ(work().deleted[0].position, 1);
  EXPECT_NE(work().deleted[0].costBranch, nullptr);
}

TEST_F(ProductWindow, ARenameAloneKeepsResultsValid) {
  brick_plant();
  open();
  slots[slot].resultsValid = 1;
  select_row(1);
  press("EditBut");
  enter(panel("NameTEd"), "Roof tiles");
  press("ApplyBut");
  user::ok(window);
  EXPECT_FALSE(Vgm_WindowExists(window));
  // The window is closed, so the fixture must not go on using its pointer.
  window = nullptr;
  const ProjectData& d = slots[slot].data;
  EXPECT_STREQ(item_name(d.products[0].image.nameNumber, 1, 0, slot), "Roof tiles");
  // A name does not enter the calculation, so the results stay valid although the project counts
  // as modified.
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_EQ(slots[slot].modified, 1);
}

TEST_F(ProductWindow, ACapacityChangeInvalidatesResults) {
  brick_plant();
  open();
  slots[slot].resultsValid = 1;
  select_row(1);
  press("EditBut");
  enter(panel("CapacityTEd"), "50000");
  press("ApplyBut");
  answers.push_back(answerNo);  // no rescale of the share-form records
  user::ok(window);
  EXPECT_FALSE(Vgm_WindowExists(window));
  window = nullptr;
  EXPECT_EQ(double{slots[slot].data.products[0].image.capacity}, 50000.0);
  // The capacity itself makes the results out of date, even when the cost records are not
  // rescaled.
  EXPECT_EQ(slots[slot].resultsValid, 0);
}

TEST_F(ProductWindow, CopyingGivesTheCellsWithSixDecimals) {
  brick_plant();
  open();
  user::ProgramCommands commands;
  // Starts at column 1, so the number column is not part of the copied block.
  user::select_cells(list(), 1, 1, Tkit_ListColumnCount(list()), 1);
  const WindowModule* module = registered_window(WindowKind::productList);
  ASSERT_NE(module, nullptr);
  ASSERT_EQ(module->pasteSelection, nullptr) << "copy only";
  // Emptied first, so that the text found below can only come from this copy.
  user::put_on_clipboard("");
  ASSERT_TRUE(user::choose_command(window, commandCopy));
  const std::string buffer = user::clipboard();
  EXPECT_NE(buffer.find("40,000.000000"), std::string::npos) << buffer;
  EXPECT_NE(buffer.find("Bricks"), std::string::npos) << buffer;
}

// The brick plant's product typed into a new project with its horizon is
// the generator's product.
TEST_F(ProductWindow, TheBrickPlantsProductTypedIsTheGeneratorsOne) {
  // A second slot, so that the generated project and the typed one are loaded side by side.
  constexpr int generated = 2;
  TemplateSlot reference(generated);
  ASSERT_TRUE(reference.loaded());
  samples::build_single_product_plant(generated);
  new_project(false);
  // Replaces the horizon set by new_project. It has to happen before the window opens, since the
  // product made on opening takes its dates and periods from it.
  samples::set_horizon(slots[slot].data, {12, 1, 2027, 2, 0, 10, 0, {}});
  open();
  // Edits the product that opening supplied instead of adding one, so the count checked at the end
  // is still 1.
  select_row(1);
  press("EditBut");
  enter(panel("NameTEd"), "Bricks (thousand)");
  enter(panel("CapacityTEd"), "40000");
  press("ApplyBut");
  user::ok(window);
  EXPECT_FALSE(Vgm_WindowExists(window));
  window = nullptr;
  const ProductRecordImage& typed = slots[slot].data.products[0].image;
  const ProductRecordImage& made = slots[generated].data.products[0].image;
  // Name numbers belong to their own slot, so the texts are compared, each looked up in its own
  // project.
  EXPECT_STREQ(item_name(typed.nameNumber, 1, 0, slot), item_name(made.nameNumber, 1, 0, generated));
  EXPECT_EQ(double{typed.capacity}, double{made.capacity});
  EXPECT_EQ(typed.startDate.value(), made.startDate.value());
  EXPECT_EQ(typed.endDate.value(), made.endDate.value());
  EXPECT_EQ(typed.firstPeriod, made.firstPeriod);
  EXPECT_EQ(typed.lastPeriod, made.lastPeriod);
  EXPECT_EQ(double{typed.derivationFactor}, double{made.derivationFactor});
  EXPECT_EQ(slots[slot].data.productCount(), 1);
}

// The columns are both the count expected of the printed grid and the layout passed to
// product_print_cell_text. There columns count from 1: 2 is the name, 5 the capacity and 6 the
// factor.
struct PrintCase {
  bool derived;
  int columns;
};

TEST_F(ProductWindow, ThePrintedGridHasAFactorColumnOnlyWithTheDerivedProduct) {
  for (const PrintCase c : {PrintCase{false, 5}, PrintCase{true, 6}}) {
    project->setHorizon(1, 5);
    project->setProducts(2, c.derived);
    slots[slot].data.products[0].image.capacity = 1500.0;
    // Set in both cases, so a factor column that appeared without a derived product would have a
    // value to show.
    slots[slot].data.products[0].image.derivationFactor = 0.25;
    create_item_branch(kindIdentification, 0, slot);
    create_item_branch(kindProducts, 0, slot);
    item = samples::input(kindProducts, {}, slot);
    ASSERT_NE(item, nullptr);
    // The page takes its texts from the output language, so it is loaded before the page is built
    // and unloaded only after the page's window is gone.
    load_output_language(1, slot);
    PrintPageRequest request;
    request.object = item;
    request.slot = slot;
    PrintPage page;
    ASSERT_EQ(make_win_prod_print_page(request, &page), 1);
    VgmWidget* grid = Vgm_ChildByName(page.document, "ProductsLBox");
    EXPECT_EQ(Tkit_ListColumnCount(grid), c.columns);
    EXPECT_EQ(Tkit_ListRowCount(grid), 2);
    EXPECT_EQ(product_print_cell_text(1, 2, c.columns, slot), "Product 1");
    EXPECT_EQ(product_print_cell_text(1, 5, c.columns, slot), "1,500.00");
    // Product 2 is the derived one in the second case and shows dashes; in the first it is an
    // ordinary product whose capacity is still 0.
    EXPECT_EQ(product_print_cell_text(2, 5, c.columns, slot), c.derived ? "---" : "0.00");
    if (c.derived) {
      EXPECT_EQ(product_print_cell_text(1, 6, c.columns, slot), "0.25");
      EXPECT_EQ(product_print_cell_text(2, 6, c.columns, slot), "---");
      render_test_picture(page.ownWindow, "win_prod_print");
    }
    // The page may come without a release function, so it is tested before the call. It runs while
    // the page's window still exists.
    if (page.release) page.release();
    tear_down_window(page.ownWindow);
    Vgm_ProcessEvents();
    unload_output_language(1, slot);
    // Needed ahead of the next line: the assignment alone would load the new TemplateSlot before
    // the old one is destroyed, and both would hold the same slot for a moment.
    project.reset();
    project = std::make_unique<TemplateSlot>(slot);
  }
}

}  // namespace
