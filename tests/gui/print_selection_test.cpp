// The print selection window on the calculated loans example: which tree it
// offers, the print list found again at opening, inserting, adding,
// removing and switching parts, the branches of the available list, and
// what OK, Cancel and the close box keep.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "framework/window_recipe.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "print/print_list.h"
#include "print/win_pri_select.h"
#include "print_results_fixture.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

std::function<void(VgmWidget*)> whileOpen;
std::vector<int> questions;
int questionAnswer = 3;

void run_while_open(VgmWidget* window) {
  if (whileOpen) whileOpen(window);
}

std::vector<std::string>* errorLog = nullptr;

int record_error(int message, const char* argument) {
  if (errorLog) errorLog->push_back(std::to_string(message) + ":" + (argument ? argument : ""));
  return 0;
}

int answer_question(int message, const char*) {
  questions.push_back(message);
  return questionAnswer;
}

class PrintSelectionTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    errorLog = &errors;
    MessageBoxHooks hooks{};
    hooks.showErrorBox = record_error;
    hooks.askYesNoCancel = answer_question;
    set_message_box_hooks(hooks);
    questions.clear();
    questionAnswer = 3;
    ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
    calculate(0);
    Vgm_SetModalHook(run_while_open);
  }
  void TearDown() override {
    whileOpen = nullptr;
    errorLog = nullptr;
    PrintResultsTest::TearDown();
  }
  // Opens the window for the caller kind; `act` runs while it is open and
  // must end it.
  void open(WindowKind callerKind, std::function<void(VgmWidget*, PrintSelectionState&)> act) {
    bool ran = false;
    whileOpen = [&](VgmWidget* window) {
      PrintSelectionState* s = recipe_state<PrintSelectionState>(window);
      if (!s) return;  // the progress box of a print run runs by itself
      ran = true;
      act(window, *s);
    };
    open_win_pri(callerKind, 0);
    EXPECT_TRUE(ran);
  }
  static void press(VgmWidget* window, int child) { user::click(Vgm_Child(window, child)); }
  static void click(VgmWidget* window, int child, int column, int row) {
    user::click_cell(Vgm_Child(window, child), column, row);
  }
  // The visible row of the available list that shows the node and variant.
  static int row_of(PrintSelectionState& s, const void* node, int variant = 0) {
    for (int r = 1; r <= s.rowCount(); ++r) {
      PrintSourceEntry* e = s.entry_at_row(r);
      if (e->node == node && e->variant == variant) return r;
    }
    return 0;
  }
  static InputItem* top_item(int n) {
    InputItem* item = slots[0].data.inputRoot->firstChild;
    for (int i = 0; item && i < n; ++i) item = item->nextSibling;
    return item;
  }
  static std::vector<int> numbers(const PrintListEntry* e) {
    std::vector<int> out;
    for (; e; e = e->next) out.push_back(e->number);
    return out;
  }
};

TEST_F(PrintSelectionTest, TheSourceFollowsTheCaller) {
  slots[0].viewMode = 1;
  open(WindowKind::project, [](VgmWidget* w, PrintSelectionState& s) {
    EXPECT_EQ(s.source, 0);
    EXPECT_EQ(Tkit_ComboCount(Vgm_Child(w, 4)), 2);
    press(w, 0);
  });
  open(WindowKind::results, [](VgmWidget* w, PrintSelectionState& s) {
    EXPECT_EQ(s.source, 1);
    press(w, 0);
  });
  slots[0].resultsValid = 0;
  open(WindowKind::results, [](VgmWidget* w, PrintSelectionState& s) {
    EXPECT_EQ(s.source, 0);
    EXPECT_EQ(Tkit_ComboCount(Vgm_Child(w, 4)), 1);
    press(w, 0);
  });
}

TEST_F(PrintSelectionTest, EntriesOfAVanishedNodeAreDroppedAtOpening) {
  InputItem* a = top_item(1);
  InputItem* b = top_item(2);
  ASSERT_NE(b, nullptr);
  PrintListEntry* gone = add_print_list_entry(entryInputItem, a, 0, 0);
  add_print_list_entry(entryInputItem, b, 0, 0);
  add_print_list_entry(entryInputItem, a, 0, 0);
  gone->keyPath[0] = 250;  // its node is no longer found
  open(WindowKind::project, [&](VgmWidget* w, PrintSelectionState& s) {
    EXPECT_EQ(s.chosenTotal, 1);
    EXPECT_EQ(s.chosenHead->object, b);
    press(w, 1);
  });
  ASSERT_EQ(print_list_length(0), 1);
  EXPECT_EQ(slots[0].data.printListHead->object, b);
  EXPECT_TRUE(questions.empty());
}

TEST_F(PrintSelectionTest, InsertBeforeRowOneRenumbersAndAddWithoutChoiceAppends) {
  InputItem* a = top_item(1);
  InputItem* b = top_item(2);
  InputItem* c = top_item(3);
  add_print_list_entry(entryInputItem, a, 0, 0);
  add_print_list_entry(entryInputItem, b, 0, 0);
  slots[0].viewMode = 1;
  open(WindowKind::project, [&](VgmWidget* w, PrintSelectionState& s) {
    VgmWidget* available = Vgm_Child(w, 7);
    VgmWidget* chosen = Vgm_Child(w, 12);
    user::click_cell(available, 1, row_of(s, c));
    user::click_cell(chosen, 1, 1);
    press(w, 8);
    EXPECT_EQ(s.chosenHead->object, c);
    EXPECT_EQ(numbers(s.chosenHead), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(s.chosenHead->next->object, a);
    // The selection stays on the entry it was on.
    EXPECT_TRUE(Tkit_ListIsSelected(chosen, 1, 2));
    EXPECT_FALSE(Tkit_ListIsSelected(chosen, 1, 1));
    // A Control+click gives the entry up: Add appends.
    user::click_cell(chosen, 1, 2, keys::Control);
    for (int column = 1; column <= 5; ++column) EXPECT_FALSE(Tkit_ListIsSelected(chosen, column, 2)) << column;
    press(w, 9);
    EXPECT_EQ(s.chosenTail->object, c);
    EXPECT_EQ(s.chosenTotal, 4);
    EXPECT_EQ(s.entry_at_row(row_of(s, c))->chosenCount, 2);
    // Removing both keeps the rest numbered without gaps.
    user::click_cell(chosen, 1, 1);
    user::click_cell(chosen, 1, 4, keys::Control);
    press(w, 10);
    EXPECT_EQ(numbers(s.chosenHead), (std::vector<int>{1, 2}));
    EXPECT_EQ(s.entry_at_row(row_of(s, c))->chosenCount, 0);
    press(w, 0);
  });
  EXPECT_EQ(print_list_length(0), 2);
}

TEST_F(PrintSelectionTest, AChartNodeOffersItsTableDerivedComparisonAndChartRows) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(1));
  calculate(1);
  ResultNode* chart = nullptr;
  std::function<void(ResultNode*)> find = [&](ResultNode* n) {
    for (; n && !chart; n = n->nextSibling) {
      if (n->nodeKind == nodeKindChart && n->level <= 2) chart = n;
      find(n->firstChild);
    }
  };
  find(slots[0].data.resultRoot);
  ASSERT_NE(chart, nullptr);
  chart->graphKind = 3;
  chart->graphNumbers[0] = 1;
  chart->graphNumbers[1] = 2;
  chart->graphNumbers[2] = 4;
  chart->graphOption = 1;
  chart->compareOnA = 1;
  chart->compareSlotA = 1;
  open(WindowKind::results, [&](VgmWidget* w, PrintSelectionState& s) {
    int rows = 0;
    for (const PrintSourceEntry& e : s.entries[1]) rows += e.node == chart ? 1 : 0;
    EXPECT_EQ(rows, 6);
    std::vector<int> variants;
    for (const PrintSourceEntry& e : s.entries[1])
      if (e.node == chart) variants.push_back(e.variant);
    EXPECT_EQ(variants, (std::vector<int>{0, 20, 10, 1, 2, 3}));
    press(w, 0);
  });
}

TEST_F(PrintSelectionTest, ClosingTheRootHidesEveryRowAndOpeningShowsLevelOneClosed) {
  slots[0].viewMode = 1;
  open(WindowKind::project, [&](VgmWidget* w, PrintSelectionState& s) {
    const int shown = s.rowCount();
    ASSERT_GT(shown, 2);
    // Open a branch first: it is closed again when the root reopens.
    int branch = 0;
    for (int r = 2; r <= s.rowCount() && !branch; ++r)
      if (static_cast<InputItem*>(s.entry_at_row(r)->node)->firstChild) branch = r;
    ASSERT_NE(branch, 0);
    click(w, 7, 3, branch);
    EXPECT_GT(s.rowCount(), shown);
    click(w, 7, 3, 1);
    EXPECT_EQ(s.rowCount(), 1);
    EXPECT_EQ(Tkit_ListRowCount(Vgm_Child(w, 7)), 1);
    click(w, 7, 3, 1);
    EXPECT_EQ(s.rowCount(), shown);
    for (int r = 2; r <= s.rowCount(); ++r) {
      EXPECT_EQ(s.entry_at_row(r)->level, 1);
      EXPECT_EQ(s.entry_at_row(r)->expanded, 0);
    }
    press(w, 0);
  });
}

TEST_F(PrintSelectionTest, CancelAsksOnlyAfterAChange) {
  add_print_list_entry(entryInputItem, top_item(1), 0, 0);
  open(WindowKind::results, [&](VgmWidget* w, PrintSelectionState& s) {
    user::choose(Vgm_Child(w, 4), 0);  // the source only
    EXPECT_EQ(s.source, 0);
    press(w, 1);
  });
  EXPECT_TRUE(questions.empty());
  // After a change: message 2; "no" keeps the old list.
  open(WindowKind::results, [&](VgmWidget* w, PrintSelectionState&) {
    user::click_cell(Vgm_Child(w, 12), 1, 1);
    press(w, 10);
    press(w, 1);
  });
  EXPECT_EQ(questions, std::vector<int>{2});
  EXPECT_EQ(print_list_length(0), 1);
  // The close box is Cancel as well; "yes" keeps the change.
  questionAnswer = 2;
  open(WindowKind::results, [&](VgmWidget* w, PrintSelectionState&) {
    user::click_cell(Vgm_Child(w, 12), 1, 1);
    press(w, 10);
    system_close(w);
  });
  EXPECT_EQ(questions, (std::vector<int>{2, 2}));
  EXPECT_EQ(print_list_length(0), 0);
}

TEST_F(PrintSelectionTest, OkReplacesThePrintListAndBothOptions) {
  add_print_list_entry(entryInputItem, top_item(1), 0, 0);
  slots[0].data.image.printOptionA = 0;
  slots[0].data.image.printOptionB = 2;
  ResultNode* table = node_of_table(0, 24, {3, 1});
  ASSERT_NE(table, nullptr);
  open(WindowKind::results, [&](VgmWidget* w, PrintSelectionState& s) {
    // Open the branches down to the loans table and add it.
    std::vector<ResultNode*> path;
    for (ResultNode* n = table->parent; n && n->level > 0; n = n->parent) path.insert(path.begin(), n);
    for (ResultNode* n : path) {
      if (!s.entry_at_row(row_of(s, n))->expanded) click(w, 7, 3, row_of(s, n));
    }
    ASSERT_NE(row_of(s, table), 0);
    user::click_cell(Vgm_Child(w, 7), 1, row_of(s, table));
    press(w, 9);
    press(w, 11);
    user::choose(Vgm_Child(w, 6), 1);
    EXPECT_TRUE(keep_picture(w, "print-selection-window"));
    // A part that is the only one printable stays on.
    PrintListEntry* e = s.chosenTail;
    ASSERT_EQ(e->object, table);
    if (!e->periodsAvailable) {
      click(w, 12, 3, 2);
      EXPECT_EQ(e->printMain, 1);
    }
    press(w, 0);
  });
  EXPECT_EQ(slots[0].data.image.printOptionA, 1);
  EXPECT_EQ(slots[0].data.image.printOptionB, 1);
  ASSERT_EQ(print_list_length(0), 2);
  EXPECT_EQ(slots[0].data.printListTail->object, table);
  EXPECT_EQ(slots[0].data.printListTail->entryType, entryResultNode);
}

// The title names the project after a separator, as the other windows'
// titles do, and every name of a chosen entry's path shows whole: the path
// column is as wide as the widest path.
TEST_F(PrintSelectionTest, TheTitleNamesTheProjectAndPathsShowWhole) {
  ResultNode* table = node_of_table(0, 24, {3, 1});
  ASSERT_NE(table, nullptr);
  add_print_list_entry(entryResultNode, table, 0, 0);
  add_print_list_entry(entryInputItem, top_item(1), 0, 0);
  open(WindowKind::results, [&](VgmWidget* w, PrintSelectionState&) {
    const std::string title = Vgm_WindowTitle(w);
    EXPECT_EQ(title.rfind("Print selection - example_loans_project.Q30 (", 0), 0u) << title;
    // The loans table's path: its ancestors from level 1, each in a box
    // with room beside its name, "-" between them.
    int needed = 0;
    for (const ResultNode* n = table; n && n->level >= 1; n = n->parent) {
      needed += Vgm_TextWidth("Font1", item_name(n->titleNumber, n->titleList, 0, 0)) + 4;
      if (n->level > 1) needed += Vgm_TextWidth("Font1", "-") + 4;
    }
    EXPECT_GE(Tkit_ListColumnWidth(Vgm_Child(w, 12), 5), needed + 12);
    EXPECT_TRUE(keep_picture(w, "print-selection-paths"));
    press(w, 1);
  });
}

TEST_F(PrintSelectionTest, ThePrintButtonKeepsTheListAndPrintsIt) {
  ResultNode* summary = node_of_table(0, 20, {});
  ASSERT_NE(summary, nullptr);
  open(WindowKind::results, [&](VgmWidget* w, PrintSelectionState& s) {
    ASSERT_NE(row_of(s, summary), 0);
    user::click_cell(Vgm_Child(w, 7), 1, row_of(s, summary));
    press(w, 9);
    press(w, 2);
  });
  ASSERT_EQ(print_list_length(0), 1);
  EXPECT_EQ(slots[0].data.printListHead->status, 1);
  ASSERT_GE(pdf_pages(), 1);
  EXPECT_NE(pdf_text(1).find("RESULTS SUMMARY"), std::string::npos);
}

// A chosen entry's path shares the row: the entry keeps its name, the
// ancestors share the rest, so entries under one long branch stay apart.
TEST(PrintSelectionPath, TheEntryKeepsItsNameAndTheAncestorsShareTheRest) {
  struct Case {
    const char* why;
    std::vector<int> natural;
    int room;
    std::vector<int> widths;
  };
  const Case cases[] = {
      {"a path that fits is drawn whole", {100, 50}, 200, {100, 50}},
      {"a long first ancestor gives way to the entry", {400, 120}, 300, {170, 120}},
      {"two ancestors share equally", {400, 300, 150}, 300, {65, 65, 150}},
      {"a short ancestor keeps its own width", {40, 300, 150}, 300, {40, 65, 150}},
      {"a narrow row leaves each ancestor a little", {400, 300}, 50, {24, 16}},
      {"a lone name longer than the row is cut to it", {500}, 300, {300}},
      {"no path", {}, 300, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(path_box_widths(c.natural, 10, c.room), c.widths) << c.why;
}

// The pixels of a drawn part of a grid that stand out from its ground (its
// top left corner) by at least half the brightness range: what of it can
// be read.
int readable_pixels(VgmWidget* grid, const VgmRect& part) {
  constexpr int halfRange = 128;
  const std::vector<unsigned> pixels = pixels_in(grid, part);
  if (pixels.empty()) return 0;
  auto brightness = [](unsigned c) {
    return static_cast<int>(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
  };
  const int ground = brightness(pixels.front());
  int n = 0;
  for (unsigned c : pixels) n += std::abs(brightness(c) - ground) >= halfRange ? 1 : 0;
  return n;
}

// A selected input line reads: in the print list its parts' "--" stood
// black on the selection's dark ground, and the input tree's root showed
// its name cut at the left ("roject").
TEST_F(PrintSelectionTest, ASelectedInputLineReads) {
  slots[0].viewMode = 1;
  open(WindowKind::project, [](VgmWidget* w, PrintSelectionState& s) {
    ASSERT_EQ(s.source, 0);
    VgmWidget* available = Vgm_Child(w, 7);
    VgmWidget* chosen = Vgm_Child(w, 12);
    user::click_cell(available, 4, 2);  // Project identification
    press(w, 9);                        // Add
    ASSERT_EQ(s.chosenTotal, 1);
    user::click_cell(chosen, 5, 1);
    ASSERT_TRUE(Tkit_ListIsSelected(chosen, 1, 1));
    for (int part : {3, 4}) {
      SCOPED_TRACE(part);
      EXPECT_EQ(user::cell(chosen, part, 1), "--");
      EXPECT_GT(readable_pixels(chosen, user::cell_rect(chosen, part, 1)), 0)
          << "the selected line's \"--\" cannot be read";
    }
    user::click_cell(available, 4, 1);  // the root, selected
    // Its name begins inside its cell: the cell's first columns are bare.
    constexpr int bareColumns = 4;
    const VgmRect name = user::cell_rect(available, 4, 1);
    EXPECT_EQ(readable_pixels(available, {name.x, name.y, bareColumns, name.height}), 0) << "the root's name is cut";
    EXPECT_GT(readable_pixels(available, name), 0);
    EXPECT_TRUE(keep_picture(w, "print-selection-input-selected"));
    press(w, 1);
  });
}

}  // namespace
