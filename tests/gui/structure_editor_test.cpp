// The structure editor: adding user rows up to the list's end, deleting a
// new row and the numbers and names of the rows after it, shares typed
// within 100 %, a share copied off a row, and the store that creates the
// sub-items and splits the item's data among them by their shares.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/items/share_tree.h"
#include "framework/item_edits.h"
#include "framework/window_registry.h"
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/data_blocks/sales_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/text/messages.h"
#include "model/tree/input_tree.h"
#include "gui_test_support.h"
#include "settings_fixture.h"
#include "support/investment_amount.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"
#include "tools/samples/sample_projects.h"
#include "tools/samples/sample_setup.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/sub_item_rows.h"
#include "windows/setup/sub_item_split.h"

namespace {

constexpr int slot = 1;
constexpr int copyShare = 3;
constexpr int answerNo = 3;
constexpr int messageKeepChanges = 2;

// The first item of a kind without sub-items whose block has the type.
InputItem* leaf_with(int kind, ItemDataType type) {
  InputItem* found = nullptr;
  samples::for_each_item(slots[slot].data.inputRoot, [&](InputItem* p) {
    if (!found && p->kind == kind && !p->firstChild && p->data && p->data->type() == type) found = p;
  });
  return found;
}

std::string name_of(const InputItem* item) {
  const char* name = item_name(item->nameNumber, item->listKind, 0, slot);
  return name ? name : "";
}

class StructureEditor : public SettingsDialogTest {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::structureEditor, structureEditor);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    samples::build_single_product_plant(slot);
  }
  void TearDown() override {
    project.reset();
    SettingsDialogTest::TearDown();
  }
  // The rows of an item, with `count` new user rows added.
  StructureEditorState rows_of(InputItem* item, int count) {
    StructureEditorState s;
    fill_sub_item_rows(s, item, slot);
    s.addCount = count;
    add_sub_items(s);
    return s;
  }
  InputItem* investment() { return leaf_with(kindInvestment, ItemDataType::Investment); }
  static std::string row_name(const StructureEditorState& s, int r) { return s.row(r)->name; }

  std::unique_ptr<TemplateSlot> project;
};

TEST_F(StructureEditor, AddStopsAtTwentyRows) {
  InputItem* item = investment();
  ASSERT_NE(item, nullptr);
  StructureEditorState s = rows_of(item, 18);
  ASSERT_EQ(s.count, 18);
  EXPECT_EQ(s.row(1)->share, 100.0);
  EXPECT_EQ(s.row(2)->share, 0.0);
  EXPECT_EQ(s.row(18)->keyByte, 38);
  EXPECT_EQ(row_name(s, 18), name_of(item) + "-18");
  s.addCount = 2;
  EXPECT_EQ(add_sub_items(s), 2);
  EXPECT_EQ(add_sub_items(s), 0);
  EXPECT_EQ(s.count, maxSubItems);
}

TEST_F(StructureEditor, DeletingANewRowRenumbersTheRowsAfterIt) {
  InputItem* item = investment();
  StructureEditorState s = rows_of(item, 3);
  const std::string base = name_of(item);
  std::strcpy(s.row(3)->name, "Spare pump");
  delete_sub_item(s, 1);
  ASSERT_EQ(s.count, 2);
  EXPECT_EQ(s.row(1)->keyByte, 21);
  EXPECT_EQ(row_name(s, 1), base + "-1");
  EXPECT_EQ(s.row(2)->keyByte, 22);
  EXPECT_EQ(row_name(s, 2), "Spare pump");
  EXPECT_EQ(s.userCount, 2);
}

// Stored sub-items 21 and 23, new rows 22 and 24: deleting 22 must not give
// 24 the number the stored 23 holds.
TEST_F(StructureEditor, ARenumberedRowNeverTakesAHeldNumber) {
  InputItem* item = investment();
  StructureEditorState s = rows_of(item, 4);
  delete_sub_item(s, 2);  // 21, 23, 24 -> 21, 22, 23
  ASSERT_EQ(s.count, 3);
  s.addCount = 1;
  add_sub_items(s);
  store_sub_items(s);
  // Four sub-items 21..24 now; delete the stored 22 so that 21 and 23 stay.
  InputItem* second = item->firstChild->nextSibling;
  ASSERT_EQ(second->ownKeyByte(), 22);
  unlink_item(second);
  free_item(0, &second, slot);
  InputItem* fourth = item->firstChild->nextSibling->nextSibling;
  ASSERT_EQ(fourth->ownKeyByte(), 24);
  unlink_item(fourth);
  free_item(0, &fourth, slot);

  fill_sub_item_rows(s, item, slot);
  ASSERT_EQ(s.storedCount, 2);
  s.addCount = 2;
  add_sub_items(s);
  ASSERT_EQ(s.row(3)->keyByte, 22);
  ASSERT_EQ(s.row(4)->keyByte, 24);
  delete_sub_item(s, 3);
  EXPECT_EQ(s.row(3)->keyByte, 22);
  EXPECT_EQ(row_name(s, 3), name_of(item) + "-2");
}

TEST_F(StructureEditor, TypedSharesStayWithinAHundred) {
  StructureEditorState s = rows_of(investment(), 3);
  s.row(1)->share = 0.0;
  auto all = [](int, int row) { return row >= 1 && row <= 3; };
  EXPECT_TRUE(type_into_sub_items(s, subItemShareColumn, 1, all, "50"));
  EXPECT_EQ(s.row(1)->share, 50.0);
  EXPECT_EQ(s.row(2)->share, 50.0);
  EXPECT_EQ(s.row(3)->share, 0.0);
  EXPECT_FALSE(type_into_sub_items(s, subItemShareColumn, 1, all, "101"));
}

// The grid's headings name the columns of any item's sub-items (the name
// heading used to read "Loan" over an investment's sub-items).
TEST_F(StructureEditor, TheHeadingsNameTheColumns) {
  const StructureEditorState s = rows_of(investment(), 1);
  EXPECT_EQ(sub_item_cell_text(s, subItemNameColumn, 0, SubItemForm::screen), "Name");
  EXPECT_EQ(sub_item_cell_text(s, subItemShareColumn, 0, SubItemForm::screen), "Share (%)");
}

TEST_F(StructureEditor, ACopiedShareLeavesTheRest) {
  StructureEditorState s = rows_of(investment(), 1);
  s.row(1)->share = 80.0;
  EXPECT_EQ(copy_sub_items(s, 2, 2, 1, 1, copyShare, 25.0), "20.000000");
  EXPECT_EQ(s.row(1)->share, 60.0);
}

TEST_F(StructureEditor, RowsOfAnItemWithSubItemsOrOfACostCentreHaveNoShare) {
  InputItem* item = investment();
  StructureEditorState s = rows_of(item, 2);
  store_sub_items(s);
  s = rows_of(item, 1);
  EXPECT_EQ(sub_item_cell_text(s, subItemShareColumn, 3, SubItemForm::screen), "---");
  EXPECT_FALSE(shares_typed(s));

  create_item_branch(kindCostCentres, 0, slot);
  InputItem* centre = nullptr;
  samples::for_each_item(slots[slot].data.inputRoot, [&](InputItem* p) {
    if (!centre && p->kind == kindCostCentres && p->level >= 2 && p->data) centre = p;
  });
  if (centre) {
    s = rows_of(centre, 1);
    EXPECT_EQ(sub_item_cell_text(s, subItemShareColumn, s.count, SubItemForm::screen), "---");
    EXPECT_FALSE(shares_cut_or_pasted(s));
  }
}

TEST_F(StructureEditor, AnInvestmentSplitsByTheShares) {
  InputItem* item = investment();
  const auto before = static_cast<const InvestmentData&>(*item->data);
  StructureEditorState s = rows_of(item, 2);
  s.row(1)->share = 60.0;
  s.row(2)->share = 40.0;
  slots[slot].modified = 0;
  store_sub_items(s);
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->mark, 1);
  EXPECT_EQ(slots[slot].modified, 1);
  InputItem* a = item->firstChild;
  ASSERT_NE(a, nullptr);
  InputItem* b = a->nextSibling;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(name_of(a), name_of(item) + "-1");
  EXPECT_EQ(name_of(b), name_of(item) + "-2");
  EXPECT_EQ(a->dataState, 1);
  const double factors[] = {0.6, 0.4};
  InputItem* subs[] = {a, b};
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(subs[i]->data, nullptr);
    const auto& d = static_cast<const InvestmentData&>(*subs[i]->data);
    EXPECT_EQ(d.image.depreciation.method, before.image.depreciation.method);
    EXPECT_EQ(double{d.image.depreciation.life}, double{before.image.depreciation.life});
    ASSERT_EQ(d.entries.size(), before.entries.size());
    for (std::size_t p = 1; p < d.entries.size(); ++p) {
      EXPECT_DOUBLE_EQ(d.entries[p].amount, before.entries[p].amount * factors[i]) << p;
      EXPECT_DOUBLE_EQ(d.entries[p].quantity, before.entries[p].quantity * factors[i]) << p;
      EXPECT_EQ(d.entries[p].unitPrice, before.entries[p].unitPrice) << p;
    }
  }
}

TEST_F(StructureEditor, ANothingShareGetsNoData) {
  InputItem* item = investment();
  StructureEditorState s = rows_of(item, 2);
  ASSERT_EQ(s.row(1)->share, 100.0);
  ASSERT_EQ(s.row(2)->share, 0.0);
  store_sub_items(s);
  EXPECT_NE(item->firstChild->data, nullptr);
  EXPECT_EQ(item->firstChild->nextSibling->data, nullptr);
  EXPECT_EQ(item->firstChild->nextSibling->dataState, 1);
}

TEST_F(StructureEditor, AUnitFormCostSplitsItsFixedAmount) {
  InputItem* item = leaf_with(kindProductionCosts, ItemDataType::Cost);
  ASSERT_NE(item, nullptr);
  auto& cost = static_cast<CostData&>(*item->data);
  cost.image.form = 1;
  cost.image.fixedAmount = 1000.0;
  StructureEditorState s = rows_of(item, 2);
  s.row(1)->share = 25.0;
  s.row(2)->share = 75.0;
  store_sub_items(s);
  const auto& a = static_cast<const CostData&>(*item->firstChild->data);
  const auto& b = static_cast<const CostData&>(*item->firstChild->nextSibling->data);
  EXPECT_EQ(double{a.image.fixedAmount}, 250.0);
  EXPECT_EQ(double{b.image.fixedAmount}, 750.0);
  EXPECT_EQ(int{a.image.form}, 1);
}

TEST_F(StructureEditor, ALoanSplitsItsDrawings) {
  InputItem* item = leaf_with(kindFinancing, ItemDataType::Loan);
  ASSERT_NE(item, nullptr);
  const auto before = static_cast<const LoanData&>(*item->data);
  ASSERT_FALSE(before.drawings.empty());
  StructureEditorState s = rows_of(item, 2);
  s.row(1)->share = 50.0;
  s.row(2)->share = 50.0;
  store_sub_items(s);
  for (InputItem* sub = item->firstChild; sub; sub = sub->nextSibling) {
    const auto& loan = static_cast<const LoanData&>(*sub->data);
    ASSERT_EQ(loan.drawings.size(), before.drawings.size());
    for (std::size_t i = 0; i < loan.drawings.size(); ++i)
      EXPECT_DOUBLE_EQ(loan.drawings[i].amount, before.drawings[i].amount / 2);
    for (std::size_t p = 0; p < loan.periodDrawings.size(); ++p)
      EXPECT_DOUBLE_EQ(loan.periodDrawings[p], before.periodDrawings[p] / 2);
    EXPECT_EQ(loan.rateChanges.size(), before.rateChanges.size());
  }
}

// The sales item of a derived last product keeps its programme; a change
// of its sub-items' shares recomputes the tree and leaves the flags alone.
TEST_F(StructureEditor, ASharesChangeInTheShareTreeRecomputesOnly) {
  ProjectData& d = slots[slot].data;
  InputItem* item = leaf_with(kindSales, ItemDataType::Sales);
  ASSERT_NE(item, nullptr);
  d.image.lastProductDerived = 1;
  d.image.productCount = item->key[0];
  auto programme = std::make_unique<SalesProgrammeData>();
  init_sales_programme_data(*programme, item->key[0], slot);
  programme->image.value = 100.0;
  item->data = std::move(programme);
  for (int k = 0; k < 2; ++k) {
    InputItem* sub = samples::add_user_item(kindSales, {item->key[0], 21 + k}, k == 0 ? "A" : "B", slot);
    ASSERT_NE(sub, nullptr);
    auto block = std::make_unique<SalesProgrammeData>();
    init_sales_programme_data(*block, item->key[0], slot);
    block->image.share = 50.0;
    sub->data = std::move(block);
  }
  StructureEditorState s;
  fill_sub_item_rows(s, item, slot);
  ASSERT_EQ(s.shareTreeMode, 1);
  ASSERT_EQ(s.row(1)->share, 50.0);
  auto first = [](int, int row) { return row == 1; };
  EXPECT_TRUE(type_into_sub_items(s, subItemShareColumn, 1, first, "30"));
  slots[slot].modified = 0;
  slots[slot].resultsValid = 1;
  const SubItemStoreResult result = store_sub_items(s);
  EXPECT_TRUE(result.sharesChanged);
  EXPECT_FALSE(result.structureChanged);
  EXPECT_EQ(double{static_cast<const SalesProgrammeData&>(*item->firstChild->data).image.share}, 30.0);
  EXPECT_EQ(double{static_cast<const SalesProgrammeData&>(*item->firstChild->data).image.value}, 30.0);
  EXPECT_EQ(slots[slot].modified, 0);
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_NE(item->data, nullptr);
}

// The buttons say what they do: Add adds the rows the panel above asks for.
TEST_F(StructureEditor, TheButtonsReadAddAndDelete) {
  InputItem* item = investment();
  std::string add, remove;
  then([&](VgmWidget* w) {
    add = user::text(Vgm_ChildByName(w, "AddBut"));
    remove = user::text(Vgm_ChildByName(w, "DeleteBut"));
    user::cancel(w);
  });
  open_window(WindowKind::structureEditor, item, slot);
  EXPECT_EQ(add, "Add");
  EXPECT_EQ(remove, "Delete");
}

// The dialog as the user works it: two new rows, shares 60 and 40, OK.
TEST_F(StructureEditor, TheDialogCreatesTheSubItems) {
  InputItem* item = investment();
  then([&](VgmWidget* w) {
    VgmWidget* panel = Vgm_ChildByName(w, "AddPanel");
    enter(Vgm_ChildByName(panel, "CountTEd"), "2");
    user::click(Vgm_ChildByName(w, "AddBut"));
    VgmWidget* grid = Vgm_ChildByName(w, "SubLBox");
    EXPECT_EQ(Tkit_ListRowCount(grid), 2);
    user::type_into_cell(grid, subItemShareColumn, 1, "60");
    user::type_into_cell(grid, subItemShareColumn, 2, "40");
    keep_picture(w, "win_edit_structure");
    user::ok(w);
  });
  open_window(WindowKind::structureEditor, item, slot);
  ASSERT_NE(item->firstChild, nullptr);
  ASSERT_NE(item->firstChild->nextSibling, nullptr);
  const auto& a = static_cast<const InvestmentData&>(*item->firstChild->data);
  const auto& b = static_cast<const InvestmentData&>(*item->firstChild->nextSibling->data);
  double sumA = 0.0, sumB = 0.0;
  for (const InvestmentEntry& e : a.entries) sumA += e.amount;
  for (const InvestmentEntry& e : b.entries) sumB += e.amount;
  EXPECT_GT(sumA, 0.0);
  EXPECT_NEAR(sumA / sumB, 1.5, 1e-9);
  EXPECT_EQ(item->window, nullptr);
  EXPECT_EQ(item->workCopy, nullptr);
}

// The clipboard keys in the input line after a share was typed into the
// first of two new rows: after Return the keys act on the selected cell,
// and the line then shows what the cell holds; a value typed on after
// Return is a new value. Before, they acted on the line's text, a cut left
// the share in the cell, and a value pasted or typed on after Return was
// dropped when the line was left.
struct LineCase {
  const char* what;
  int key;                  // Ctrl with it
  const char* typed;        // taken by Return
  const char* typedOn;      // typed after Return (null: nothing)
  const char* onClipboard;  // put there by another program first
  const char* copied;       // what the clipboard then begins with (null: what was put there)
  double share;             // the row's share after Tab, and what its sub-item gets
};
const LineCase lineCases[] = {
    {"after Return, Copy", keys::C, "6", nullptr, "", "6", 6},
    {"after Return, Cut", keys::X, "6", nullptr, "", "6", 0},
    {"after Return, Paste", keys::V, "6", nullptr, "25", nullptr, 25},
    {"typed on after Return", 0, "6", "5", "", "", 65},
    // The line holds names as well as shares: a paste goes in at the caret.
    {"typed on after Return, Paste", keys::V, "0.1", "2", "5", nullptr, 0.125},
};

TEST_F(StructureEditor, TheInputLinesClipboardKeysLeaveTheLineAndTheCellAgreeing) {
  user::ProgramCommands commands;
  for (const LineCase& c : lineCases) {
    SCOPED_TRACE(c.what);
    InputItem* item = investment();  // each case a leaf of its own
    ASSERT_NE(item, nullptr);
    const double whole = investment_amount_of(item);
    ASSERT_GT(whole, 0.0);
    std::string copied, line, cell, cellAfterTab;
    then([&](VgmWidget* w) {
      enter(Vgm_ChildByName(Vgm_ChildByName(w, "AddPanel"), "CountTEd"), "2");
      user::click(Vgm_ChildByName(w, "AddBut"));
      VgmWidget* grid = Vgm_ChildByName(w, "SubLBox");
      user::type_into_cell(grid, subItemShareColumn, 1, c.typed);
      if (c.typedOn) user::type(c.typedOn);
      user::put_on_clipboard(c.onClipboard);
      if (c.key) user::press(c.key, keys::Control);
      copied = user::clipboard();
      line = user::text(Vgm_ChildByName(w, "InputTEd"));
      cell = user::cell(grid, subItemShareColumn, 1);
      if (c.key == keys::X) keep_picture(w, "win_edit_structure_line_cut");
      user::tab();
      cellAfterTab = user::cell(grid, subItemShareColumn, 1);
      user::ok(w);
    });
    open_window(WindowKind::structureEditor, item, slot);
    const std::string expectedCopy = c.copied ? c.copied : c.onClipboard;
    EXPECT_EQ(copied.rfind(expectedCopy, 0), 0u) << copied;
    double shownLine = -1.0, shownCell = -2.0, shownAfterTab = -3.0;
    ASSERT_TRUE(parse_number_text(line, &shownLine, 0)) << line;
    ASSERT_TRUE(parse_number_text(cellAfterTab, &shownAfterTab, 0)) << cellAfterTab;
    if (!c.typedOn) {
      ASSERT_TRUE(parse_number_text(cell, &shownCell, 0)) << cell;
      EXPECT_EQ(shownLine, shownCell) << "the line and its cell disagree";
    }
    EXPECT_NEAR(shownAfterTab, c.share, 0.006);  // the grid shows two decimals
    ASSERT_NE(item->firstChild, nullptr);
    EXPECT_NEAR(investment_amount_of(item->firstChild), whole * c.share / 100.0, 1e-6);
  }
}

// The count of rows to add: a text that is no count up to the free rows is
// refused with a word and stays, and Add keeps saying so; Add with nothing
// to add (0, or the field empty after an Add) says what the count takes,
// where it added nothing without a word.
TEST_F(StructureEditor, AddSaysWhyWhenItHasNoCountToAdd) {
  InputItem* item = investment();
  ASSERT_NE(item, nullptr);
  std::vector<std::string> said;
  std::string kept;
  int rowsAfterRefusals = -1, rowsAfterAdds = -1;
  then([&](VgmWidget* w) {
    user::Messages boxes;
    VgmWidget* count = Vgm_ChildByName(Vgm_ChildByName(w, "AddPanel"), "CountTEd");
    VgmWidget* add = Vgm_ChildByName(w, "AddBut");
    VgmWidget* grid = Vgm_ChildByName(w, "SubLBox");
    const auto rows = [&] { return user::enabled(grid) ? Tkit_ListRowCount(grid) : 0; };
    user::enter(count, "2x");
    kept = user::text(count);
    user::click(add);  // the refusal again, nothing added
    user::enter(count, "0");
    user::click(add);
    keep_picture(w, "win_edit_structure_nothing_to_add");
    rowsAfterRefusals = rows();
    user::enter(count, "2");
    user::click(add);
    user::click(add);  // the count emptied by the first Add
    rowsAfterAdds = rows();
    for (const user::Message& m : boxes.shown) {
      EXPECT_EQ(m.number, messageGivenText);
      said.push_back(m.argument.substr(0, m.argument.find('\n')));
    }
    boxes.answer(answerNo);
    user::cancel(w);
  });
  open_window(WindowKind::structureEditor, item, slot);
  EXPECT_EQ(kept, "2x") << "the typed text stays for correction";
  const std::vector<std::string> expected = {
      "Number to add takes a whole number from 0 to 20.", "Number to add takes a whole number from 0 to 20.",
      "Number to add takes a whole number from 1 to 20.", "Number to add takes a whole number from 1 to 18."};
  EXPECT_EQ(said, expected);
  EXPECT_EQ(rowsAfterRefusals, 0);
  EXPECT_EQ(rowsAfterAdds, 2);
}

// Return in the count adds the rows, as the button beside it does: it took
// the count and added nothing, so that a user who typed 2 and Return saw
// no rows. The keys then work the rows: Down and Delete take the second.
TEST_F(StructureEditor, ReturnInTheCountAddsTheRowsAndTheKeysWorkThem) {
  InputItem* item = investment();
  ASSERT_NE(item, nullptr);
  int rows = -1;
  bool gridFocused = false, deleteOnSecond = false;
  then([&](VgmWidget* w) {
    VgmWidget* count = Vgm_ChildByName(Vgm_ChildByName(w, "AddPanel"), "CountTEd");
    VgmWidget* grid = Vgm_ChildByName(w, "SubLBox");
    user::click(count);
    user::press(keys::End);
    user::press(keys::Home, keys::Shift);
    user::type("2");
    user::press(keys::Return);
    rows = user::enabled(grid) ? Tkit_ListRowCount(grid) : 0;
    gridFocused = user::focused() == grid;
    keep_picture(w, "win_edit_structure_count_return");
    // Down to the second new row: Delete takes it (it stayed dimmed on a
    // row reached by the keys).
    user::press(keys::Down);
    deleteOnSecond = user::enabled(Vgm_ChildByName(w, "DeleteBut"));
    if (deleteOnSecond) user::click(Vgm_ChildByName(w, "DeleteBut"));
    user::ok(w);
  });
  open_window(WindowKind::structureEditor, item, slot);
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(gridFocused) << "the new rows take the keys";
  EXPECT_TRUE(deleteOnSecond);
  int children = 0;
  for (InputItem* c = item->firstChild; c; c = c->nextSibling) ++children;
  EXPECT_EQ(children, 1);
}

// A share the rows cannot take is refused with a word and stays in the
// input line for correction, where it was dropped without one: over 100,
// no number, or more than the other rows leave (a block of rows each
// takes an even part of the rest). Escape gives the entry up.
struct ShareEntry {
  int firstRow, lastRow;  // the share cells selected
  const char* typed;      // then Return
};
struct ShareCase {
  const char* what;
  std::vector<ShareEntry> entries;
  const char* says;  // the refusal's first line (null: all taken)
  std::vector<std::string> cells;  // the three rows' shares in the end
};
const ShareCase shareCases[] = {
    {"over 100", {{1, 1, "150"}}, "Share (%) takes a percentage from 0 to 100.", {"100.00", "0.00", "0.00"}},
    {"no number", {{1, 1, "half"}}, "Share (%) takes a percentage from 0 to 100.", {"100.00", "0.00", "0.00"}},
    {"below 0", {{1, 1, "-5"}}, "Share (%) takes a percentage from 0 to 100.", {"100.00", "0.00", "0.00"}},
    // The first row holds the whole: "from 0 to 0" said nothing of why.
    {"more than the first row leaves", {{2, 2, "40"}},
     "Share (%) takes only 0 here: the other rows already hold 100 %. Lower one of them first.",
     {"100.00", "0.00", "0.00"}},
    {"more than the first row leaves two rows", {{1, 1, "50"}, {2, 3, "30"}},
     "Share (%) takes a percentage from 0 to 25.", {"50.00", "0.00", "0.00"}},
    {"room made first", {{1, 1, "60"}, {2, 2, "40"}}, nullptr, {"60.00", "40.00", "0.00"}},
    {"the rest in even parts", {{1, 1, "50"}, {2, 3, "25"}}, nullptr, {"50.00", "25.00", "25.00"}},
};

TEST_F(StructureEditor, ASharesTheRowsCannotTakeIsRefusedAndKept) {
  for (const ShareCase& c : shareCases) {
    SCOPED_TRACE(c.what);
    InputItem* item = investment();  // each case a leaf of its own
    ASSERT_NE(item, nullptr);
    std::vector<user::Message> said;
    std::string kept;
    bool lineFocused = false;
    std::vector<std::string> cells;
    then([&](VgmWidget* w) {
      user::Messages boxes;
      enter(Vgm_ChildByName(Vgm_ChildByName(w, "AddPanel"), "CountTEd"), "3");
      user::click(Vgm_ChildByName(w, "AddBut"));
      VgmWidget* grid = Vgm_ChildByName(w, "SubLBox");
      for (const ShareEntry& e : c.entries) {
        user::select_cells(grid, subItemShareColumn, e.firstRow, subItemShareColumn, e.lastRow);
        user::type(e.typed);
        user::press(keys::Return);
      }
      said = boxes.shown;
      kept = user::text(Vgm_ChildByName(w, "InputTEd"));
      lineFocused = user::focused() == Vgm_ChildByName(w, "InputTEd");
      if (c.says && std::string(c.what) == "over 100") keep_picture(w, "win_edit_structure_share_refused");
      if (c.says) user::press(keys::Escape);
      for (int r = 1; r <= 3; ++r) cells.push_back(user::cell(grid, subItemShareColumn, r));
      boxes.answer(answerNo);
      user::cancel(w);
    });
    open_window(WindowKind::structureEditor, item, slot);
    if (c.says) {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_EQ(said[0].number, messageGivenText);
      EXPECT_EQ(said[0].argument.substr(0, said[0].argument.find('\n')), c.says);
      EXPECT_EQ(kept, c.entries.back().typed) << "the typed text stays for correction";
      EXPECT_TRUE(lineFocused);
    } else {
      EXPECT_TRUE(said.empty());
    }
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(item->firstChild, nullptr) << "Cancel kept the tree";
  }
}

// A second opening: the stored rows show no share and cannot be deleted;
// Cancel after a change asks, and No keeps the tree as it was.
TEST_F(StructureEditor, CancelAfterAnAddAsksAndNoKeepsTheTree) {
  InputItem* item = investment();
  StructureEditorState s = rows_of(item, 2);
  store_sub_items(s);
  bool deleteDimmed = false;
  std::string storedShare;
  answers.push_back(answerNo);
  then([&](VgmWidget* w) {
    enter(Vgm_ChildByName(Vgm_ChildByName(w, "AddPanel"), "CountTEd"), "1");
    user::click(Vgm_ChildByName(w, "AddBut"));
    VgmWidget* grid = Vgm_ChildByName(w, "SubLBox");
    user::click_cell(grid, subItemNameColumn, 1);
    deleteDimmed = !user::enabled(Vgm_ChildByName(w, "DeleteBut"));
    storedShare = user::cell(grid, subItemShareColumn, 3);
    keep_picture(w, "win_edit_structure_stored");
    user::cancel(w);
  });
  open_window(WindowKind::structureEditor, item, slot);
  EXPECT_TRUE(deleteDimmed);
  EXPECT_EQ(storedShare, "---");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], messageKeepChanges);
  int children = 0;
  for (InputItem* c = item->firstChild; c; c = c->nextSibling) ++children;
  EXPECT_EQ(children, 2);
}

// A share that shows "---" takes none: the item's sub-items hold their own
// data, or the item has none to divide. A share typed there, on the cell or
// into the input line, is answered by why, where it was dropped without a
// word; the share stays "---" and the tree as it was.
struct NoShareCase {
  const char* what;
  // Clicked into the input line, the share typed there and Return; else
  // its first digit typed on the cell, which the message answers at once.
  bool intoLine;
  int row;
};
const NoShareCase noShareCases[] = {
    {"a stored row, typed on the cell", false, 1},
    {"a new row, typed on the cell", false, 3},
    {"a stored row, typed into the input line", true, 2},
};

TEST_F(StructureEditor, ASharesTypedWhereTheRowsTakeNoneSaysWhy) {
  InputItem* item = investment();
  ASSERT_NE(item, nullptr);
  StructureEditorState stored = rows_of(item, 2);
  store_sub_items(stored);
  const std::string why = "The rows of " + name_of(item) + " take no share: it has sub-items already";
  struct Seen {
    std::vector<user::Message> said;
    std::string share;
    std::string line;  // the input line shows the cell again
    bool gridFocused = false;
  };
  std::vector<Seen> seen;
  then([&](VgmWidget* w) {
    user::Messages boxes;
    enter(Vgm_ChildByName(Vgm_ChildByName(w, "AddPanel"), "CountTEd"), "1");
    user::click(Vgm_ChildByName(w, "AddBut"));
    VgmWidget* grid = Vgm_ChildByName(w, "SubLBox");
    for (const NoShareCase& c : noShareCases) {
      boxes.shown.clear();
      user::click_cell(grid, subItemShareColumn, c.row);
      if (c.intoLine) {
        user::click(Vgm_ChildByName(w, "InputTEd"));
        user::type("40");
        user::press(keys::Return);
      } else {
        user::type("4");
      }
      if (c.row == 1) keep_picture(w, "win_edit_structure_no_share");
      seen.push_back({boxes.shown, user::cell(grid, subItemShareColumn, c.row),
                      user::text(Vgm_ChildByName(w, "InputTEd")), user::focused() == grid});
    }
    boxes.answer(answerNo);
    user::cancel(w);
  });
  open_window(WindowKind::structureEditor, item, slot);
  ASSERT_EQ(seen.size(), std::size(noShareCases));
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(noShareCases[i].what);
    ASSERT_EQ(seen[i].said.size(), 1u);
    EXPECT_EQ(seen[i].said[0].number, messageGivenText);
    EXPECT_EQ(seen[i].said[0].argument.substr(0, why.size()), why);
    EXPECT_EQ(seen[i].share, "---");
    EXPECT_EQ(seen[i].line, "---");
    // Typed on the cell, the keys stay with the grid; after Return the
    // line keeps them, as it does for a value taken.
    EXPECT_EQ(seen[i].gridFocused, !noShareCases[i].intoLine);
  }
  int children = 0;
  for (InputItem* c = item->firstChild; c; c = c->nextSibling) ++children;
  EXPECT_EQ(children, 2);
}

// A template's sub-item keeps the template's name: a name typed over it,
// on the cell or into the input line, is answered by why, where it was
// dropped without a word.
TEST_F(StructureEditor, ANameTypedOverATemplatesSubItemSaysWhy) {
  InputItem* branch = slots[slot].data.itemRoot(1);
  ASSERT_NE(branch, nullptr);
  ASSERT_NE(branch->firstChild, nullptr);
  ASSERT_NE(branch->firstChild->listKind, 0) << "a template's sub-item";
  const std::string name = name_of(branch->firstChild);
  std::vector<std::vector<user::Message>> said;
  std::vector<std::string> shown;
  then([&](VgmWidget* w) {
    user::Messages boxes;
    VgmWidget* grid = Vgm_ChildByName(w, "SubLBox");
    for (bool intoLine : {false, true}) {
      boxes.shown.clear();
      user::click_cell(grid, subItemNameColumn, 1);
      if (intoLine) {
        user::click(Vgm_ChildByName(w, "InputTEd"));
        user::type("Plot");
        user::press(keys::Return);
      } else {
        user::type("P");
      }
      said.push_back(boxes.shown);
      shown.push_back(user::cell(grid, subItemNameColumn, 1));
    }
    user::cancel(w);
  });
  open_window(WindowKind::structureEditor, branch, slot);
  const std::string why = name + " is a sub-item of the template and keeps the template's name";
  ASSERT_EQ(said.size(), 2u);
  for (std::size_t i = 0; i < said.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "typed on the cell" : "typed into the input line");
    ASSERT_EQ(said[i].size(), 1u);
    EXPECT_EQ(said[i][0].argument.substr(0, why.size()), why);
    EXPECT_EQ(shown[i], name);
  }
  EXPECT_EQ(name_of(branch->firstChild), name);
}

// A cost centre's rows take no share either: its data are not divided.
TEST_F(StructureEditor, ACostCentresRowsSayTheyTakeNoShare) {
  create_item_branch(kindCostCentres, 0, slot);
  InputItem* centre = nullptr;
  samples::for_each_item(slots[slot].data.inputRoot, [&](InputItem* p) {
    if (!centre && p->kind == kindCostCentres && p->level >= 2 && p->data && !p->firstChild) centre = p;
  });
  ASSERT_NE(centre, nullptr);
  std::vector<user::Message> said;
  std::string share;
  then([&](VgmWidget* w) {
    user::Messages boxes;
    enter(Vgm_ChildByName(Vgm_ChildByName(w, "AddPanel"), "CountTEd"), "1");
    user::click(Vgm_ChildByName(w, "AddBut"));
    VgmWidget* grid = Vgm_ChildByName(w, "SubLBox");
    user::click_cell(grid, subItemShareColumn, 1);
    user::type("5");
    said = boxes.shown;
    share = user::cell(grid, subItemShareColumn, 1);
    boxes.answer(answerNo);
    user::cancel(w);
  });
  open_window(WindowKind::structureEditor, centre, slot);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].argument, "The rows of " + name_of(centre) + " take no share: it holds no data to divide among its sub-items.");
  EXPECT_EQ(share, "---");
}

// With the economic analysis: each new sub-item with a share gets its own
// counterpart, with a copy of the item's economic record and the state of
// the item's counterpart.
class StructureEditorEconomic : public StructureEditor {
 protected:
  void SetUp() override {
    SettingsDialogTest::SetUp();
    register_window(WindowKind::structureEditor, structureEditor);
    project = std::make_unique<TemplateSlot>(slot);
    ASSERT_TRUE(project->loaded());
    samples::build_joint_venture(slot);
  }
};

TEST_F(StructureEditorEconomic, EachSharedSubItemGetsACounterpart) {
  ASSERT_EQ(slots[slot].data.image.economicEnabled, 1);
  InputItem* item = investment();
  ASSERT_NE(item, nullptr);
  item->economicData = std::make_unique<EconItemRecord>();
  init_econ_item_record(*item->economicData, 0, 0);
  item->economicData->conversionFactor = 0.8;
  add_economic_item(item, slot);
  ASSERT_NE(item->linkedItem, nullptr);
  item->linkedItem->dataState = 0;
  StructureEditorState s = rows_of(item, 3);
  s.row(1)->share = 70.0;
  s.row(2)->share = 30.0;
  ASSERT_EQ(s.row(3)->share, 0.0);
  store_sub_items(s);
  InputItem* subs[] = {item->firstChild, item->firstChild->nextSibling, item->firstChild->nextSibling->nextSibling};
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(subs[i]->linkedItem, nullptr) << i;
    EXPECT_EQ(subs[i]->linkedItem->dataState, 0) << i;
    ASSERT_NE(subs[i]->economicData, nullptr) << i;
    EXPECT_EQ(double{subs[i]->economicData->conversionFactor}, 0.8);
  }
  EXPECT_EQ(subs[2]->linkedItem, nullptr) << "no share, no counterpart";
}

}  // namespace
