// Input entries that are groups print the forms of their items, as a
// result group prints its tables: a group chosen in the print selection,
// and "Print..." on the input outline's root, which prints every item. What
// a group prints is what its items print each from its own line, page for
// page (the forms are drawn, not written as text). An entry that has
// nothing to print is named after the run instead of ending it short
// without a word.
#include <gtest/gtest.h>

#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/input_tree.h"
#include "outline_driver.h"
#include "pdf_reading.h"
#include "print/print_list.h"
#include "print/win_pri_select.h"
#include "print/win_print.h"
#include "shell/project_files.h"
#include "shell/project_window.h"
#include "startup_fixture.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr const char* fishCannery = "examples/fish_cannery.Q30";

class PrintInputGroups : public StartupTest {
 protected:
  void TearDown() override {
    Vgm_SetPopupHook(nullptr);
    Vgm_SetModalHook(nullptr);
    Vgm_SetPrintOutputFile(nullptr);
    Vgm_SetPrintDialogHook(nullptr);
    StartupTest::TearDown();
  }
  // Runs the steps with the sample open and printing to a PDF.
  void run(const std::function<void()>& steps) {
    runWithSteps([&] {
      slot = open_project_file((std::string(VARNOK_SOURCE_DIR) + "/" + fishCannery).c_str(), 0);
      ASSERT_GE(slot, 0);
      projectWindow = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
      Vgm_SetPrintDialogHook([](VgmPrintDialogRequest*) { return 1; });
      steps();
    });
  }
  // Prints to a fresh PDF; its text, every page.
  void print_to(const std::string& name) {
    pdf = folder->path(name);
    Vgm_SetPrintOutputFile(pdf.c_str());
  }
  // The items below a node that hold data, in the order of the tree.
  std::vector<InputItem*> items_with_data(InputItem* node) const {
    std::vector<InputItem*> found;
    std::function<void(InputItem*)> walk = [&](InputItem* i) {
      for (; i; i = i->nextSibling) {
        if (!i->firstChild && i->data) found.push_back(i);
        walk(i->firstChild);
      }
    };
    walk(node->firstChild);
    return found;
  }
  std::string name_of(const InputItem* i) const { return item_name(i->nameNumber, i->listKind, 0, slot); }
  // "Print..." in the node menu of the item's line (the branches above it
  // opened first).
  void print_from_the_line(InputItem* item) {
    EXPECT_TRUE(outline_driver::choose_from_item_menu(item, slot, commandPrint));
  }
  // The pages an item prints from its own line.
  int pages_of_line(InputItem* item) {
    print_to("line-" + std::to_string(++prints) + ".pdf");
    print_from_the_line(item);
    return pdf_reading::page_count(pdf);
  }

  int slot = -1;
  VgmWidget* projectWindow = nullptr;
  std::string pdf;
  int prints = 0;
};

// The row of the selection's available list that shows the item.
int row_of(VgmWidget* selection, const InputItem* item) {
  PrintSelectionState* s = recipe_state<PrintSelectionState>(selection);
  for (int row = 1; s && row <= s->rowCount(); ++row) {
    if (s->entry_at_row(row)->node == item) return row;
  }
  return 0;
}

std::function<void(VgmWidget*)> inSelection;

TEST_F(PrintInputGroups, AGroupChosenInThePrintSelectionPrintsItsItemsForms) {
  const int groups[] = {kindInvestment, kindFinancing, kindTaxes};
  run([&] {
    user::Messages messages;
    for (const int kind : groups) {
      InputItem* group = find_item(treeInput, kind, nullptr, slot);
      ASSERT_NE(group, nullptr);
      const std::string name = name_of(group);
      SCOPED_TRACE(name);
      free_print_list(slot);
      messages.shown.clear();
      print_to(std::to_string(kind) + ".pdf");
      // Print > Print selection: the group added from the inputs, Print.
      bool chosen = false;
      inSelection = [&](VgmWidget* w) {
        VgmWidget* available = Vgm_ChildByName(w, "AvailLBox");
        const int row = row_of(w, group);
        ASSERT_GT(row, 0) << "the selection does not offer " << name;
        user::click_cell(available, 1, row);
        user::click(Vgm_ChildByName(w, "AddBut"));
        chosen = Tkit_ListRowCount(Vgm_ChildByName(w, "ChosenLBox")) > 0;
        render_test_picture(w, "print-selection-group-" + std::to_string(group->kind));
        user::click(Vgm_ChildByName(w, "StartBut"));
      };
      Vgm_SetModalHook([](VgmWidget* w) {
        const WindowContext* ctx = context_of_window(w);
        if (!ctx || ctx->kind != WindowKind::printSelection) return;
        QTimer::singleShot(0, [w] {
          if (inSelection) inSelection(w);
          user::end_left_open(w, "Print");
        });
      });
      user::choose_command(projectWindow, commandPrintSelection);
      Vgm_SetModalHook(nullptr);
      inSelection = nullptr;
      EXPECT_TRUE(chosen);
      for (const user::Message& m : messages.shown) ADD_FAILURE() << "message " << m.number << " " << m.argument;
      const int pages = pdf_reading::page_count(pdf);
      ASSERT_NE(slots[slot].data.printListHead, nullptr);
      EXPECT_EQ(slots[slot].data.printListHead->status, 1) << "the entry is not marked printed";
      // Page for page what its items print from their lines.
      int itemPages = 0;
      for (InputItem* i = group->firstChild; i; i = i->nextSibling) itemPages += pages_of_line(i);
      EXPECT_GE(pages, static_cast<int>(items_with_data(group).size()));
      EXPECT_EQ(pages, itemPages);
      free_print_list(slot);
    }
  });
}
TEST_F(PrintInputGroups, PrintOnTheInputRootPrintsEveryItem) {
  run([&] {
    user::Messages messages;
    print_to("root.pdf");
    InputItem* root = slots[slot].data.inputRoot;
    print_from_the_line(root);
    for (const user::Message& m : messages.shown) ADD_FAILURE() << "message " << m.number << " " << m.argument;
    const int pages = pdf_reading::page_count(pdf);
    EXPECT_GE(pages, static_cast<int>(items_with_data(root).size()));
    // Page for page what the top-level lines print each.
    int linePages = 0;
    for (InputItem* top = root->firstChild; top; top = top->nextSibling) linePages += pages_of_line(top);
    EXPECT_EQ(pages, linePages);
    EXPECT_EQ(print_list_length(slot), 0) << "the line's print touches the print list";
  });
}

TEST_F(PrintInputGroups, AnEntryWithNothingToPrintIsNamed) {
  run([&] {
    user::Messages messages;
    print_to("empty.pdf");
    // The short-term loans of the sample: a line without data or items.
    InputItem* shortTerm = find_item(treeInput, kindFinancing, ItemKey({3}), slot);
    ASSERT_NE(shortTerm, nullptr);
    ASSERT_EQ(shortTerm->firstChild, nullptr);
    ASSERT_EQ(shortTerm->data, nullptr);
    print_from_the_line(shortTerm);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].number, messageEntriesNotPrinted);
    EXPECT_EQ(messages.shown[0].argument, name_of(shortTerm));
    EXPECT_FALSE(std::filesystem::exists(pdf)) << "a page was printed";
  });
}

}  // namespace
