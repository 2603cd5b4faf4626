// The Print and Help menus of a results window in the running program.
// Print > Print the print list... prints the project's print list, as its
// label says, and not the table the window shows: with two input items on
// the list, the PDF's pages are those items' pages. Print > Add to the
// print list puts the window's table on the list, and the next print has
// its pages too. The File menu keeps only Exit. Help gives the window's
// page (as the help key does), the contents and the help on help. Ctrl+P
// in the window prints the print list as its menu item does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "outline_driver.h"
#include "pdf_reading.h"
#include "print/print_list.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "toolkit/gui/vgm_help.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "user_driver.h"

namespace {

constexpr int keyP = 0x50;
constexpr int cashFlowGroup = 25;
constexpr int cashFlowKey = 1;

// The menus of a results window as its menu bar shows them: each menu's
// entries (separators left out), command and text.
struct MenuCase {
  int menu;
  std::vector<std::pair<int, std::string>> entries;
};
const MenuCase menus[] = {
    {menuFile, {{commandExit, "E&xit"}}},
    {menuPrint, {{commandPrint, "&Print the print list..."}, {commandAddToPrintList, "&Add to the print list"}}},
    {menuHelp, {{commandContextHelp, "&Context help"}, {commandHelpContents, "Help co&ntents"}, {commandHelpOnHelp, "&Using help"},
              {commandShowHelpViewer, "S&how the help viewer"}}},
};

// The menu's own entries: the recent files and open projects the program
// adds are left out.
std::vector<std::pair<int, std::string>> entries_of(VgmWidget* window, int id) {
  std::vector<std::pair<int, std::string>> entries;
  VgmMenu* menu = Vgm_MenuBarFindMenu(Vgm_WindowMenuBar(window), id);
  for (int i = 0; menu && i < Vgm_MenuItemCount(menu); ++i) {
    const int command = Vgm_MenuItemId(menu, i);
    if (!Vgm_MenuItemIsSeparator(menu, i) && command < commandOpenProject)
      entries.emplace_back(command, Vgm_MenuItemText(menu, i));
  }
  return entries;
}

// A table put on the print list, and the title its printed pages carry.
struct Listed {
  int group;
  int key;
  const char* title;
};
const Listed listed[] = {{25, 3, "INCOME STATEMENT"}, {26, 1, "FINANCIAL RATIOS"}};

ResultNode* first_table(ResultNode* node, int group, int key) {
  for (; node; node = node->nextSibling) {
    if (node->group == group && node->key[0] == key && node->nodeKind == nodeKindTable) return node;
    if (ResultNode* found = first_table(node->firstChild, group, key)) return found;
  }
  return nullptr;
}

// The menu opened by a click on its title, kept as a picture in
// $VARNOK_TEST_PICTURES (when set), closed again by Escape twice.
void keep_menu_picture(VgmWidget* window, int menu, const std::string& name) {
  if (!user::open_menu(window, menu)) return;
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  if (QWidget* shown = QApplication::activePopupWidget(); shown && folder && *folder) {
    QDir().mkpath(QString::fromLocal8Bit(folder));
    shown->grab().save(QString::fromLocal8Bit(folder) + "/" + QString::fromStdString(name) + ".png");
  }
  user::press(keys::Escape);
  user::press(keys::Escape);
}

// The text of each page of the PDF.
std::vector<std::string> pages_of(const std::string& pdf) {
  std::vector<std::string> pages;
  for (int page = 1; page <= pdf_reading::page_count(pdf); ++page) pages.push_back(pdf_reading::page_text(pdf, page));
  return pages;
}

int pages_naming(const std::vector<std::string>& pages, const std::string& name) {
  int n = 0;
  for (const std::string& page : pages) n += page.find(name) != std::string::npos ? 1 : 0;
  return n;
}

class ResultsPrintMenu : public StartupTest {
 protected:
  void TearDown() override {
    Vgm_SetPrintOutputFile(nullptr);
    Vgm_SetPrintDialogHook(nullptr);
    StartupTest::TearDown();
  }
  // Print > Print the print list... in the window (or its key, Ctrl+P)
  // into a PDF of that name; the texts of its pages.
  std::vector<std::string> print_from(VgmWidget* window, const std::string& name, bool byKey = false) {
    const std::string pdf = folder->path(name);
    Vgm_SetPrintOutputFile(pdf.c_str());
    Vgm_SetPrintDialogHook([](VgmPrintDialogRequest*) { return 1; });
    if (byKey) {
      user::activate(window);
      user::press(keyP, keys::Control);
      Vgm_ProcessEvents();
    } else {
      EXPECT_TRUE(user::choose_command(window, commandPrint));
    }
    EXPECT_TRUE(std::filesystem::exists(pdf)) << name;
    return pages_of(pdf);
  }
};

TEST_F(ResultsPrintMenu, PrintPrintsThePrintListAndAddPutsTheShownTableOnIt) {
  runWithSteps([&] {
    const std::string sample = std::string(VARNOK_SOURCE_DIR) + "/examples/brick_plant.Q30";
    const int slot = open_project_file(sample.c_str(), 0);
    ASSERT_GE(slot, 0);
    VgmWidget* projectWindow = projectViews[slot].projectWindow;

    // ---- the print list: the income statement and the financial ratios,
    // each by its line's Add to the print list in the results view ----
    ASSERT_TRUE(unchanged::choose_menu_command(projectWindow, commandViewResults));
    VgmWidget* outline = outline_driver::outline_of(slot);
    for (const Listed& l : listed) {
      ResultNode* node = first_table(slots[slot].data.resultRoot, l.group, l.key);
      ASSERT_NE(node, nullptr) << l.title;
      ASSERT_TRUE(outline_driver::show_node(node, slot)) << l.title;
      ASSERT_TRUE(user::choose_from_line_menu(outline, static_cast<VgmLine*>(node->outlineLine), commandAddToPrintList));
    }
    ASSERT_EQ(print_list_length(slot), 2);

    // ---- the cash flow in a results window ----
    ResultNode* cashFlow = first_table(slots[slot].data.resultRoot, cashFlowGroup, cashFlowKey);
    ASSERT_NE(cashFlow, nullptr);
    ASSERT_TRUE(outline_driver::show_node(cashFlow, slot));
    ASSERT_TRUE(outline_driver::double_click_line(outline, cashFlow->outlineLine));
    auto* results = static_cast<VgmWidget*>(cashFlow->window);
    ASSERT_NE(results, nullptr);
    user::activate(results);
    render_test_picture(results, "results-window-print-menu");
    for (const MenuCase& m : menus) {
      keep_menu_picture(results, m.menu, "results-window-menu-" + std::to_string(m.menu));
      EXPECT_EQ(entries_of(results, m.menu), m.entries) << "menu " << m.menu;
      for (const auto& entry : m.entries) EXPECT_TRUE(user::command_offered(results, entry.first)) << entry.second;
    }

    // ---- Print the print list: the two items, not the cash flow ----
    const std::vector<std::string> first = print_from(results, "print-list.pdf");
    ASSERT_FALSE(first.empty());
    const std::string cashFlowTitle = "CASH FLOW FOR FINANCIAL PLANNING";
    EXPECT_EQ(pages_naming(first, cashFlowTitle), 0) << "the shown table was printed";
    for (const Listed& l : listed) EXPECT_GT(pages_naming(first, l.title), 0) << l.title << " has no page";
    for (std::size_t page = 0; page < first.size(); ++page) {
      int named = 0;
      for (const Listed& l : listed) named += pages_naming({first[page]}, l.title);
      EXPECT_EQ(named, 1) << "page " << page + 1 << " is not one listed table's:\n" << first[page];
    }

    // ---- Add to the print list: the cash flow joins them ----
    ASSERT_TRUE(user::choose_command(results, commandAddToPrintList));
    EXPECT_EQ(print_list_length(slot), 3);
    const std::vector<std::string> second = print_from(results, "print-list-with-cash-flow.pdf", true);
    EXPECT_GT(pages_naming(second, cashFlowTitle), 0) << "the added table was not printed";
    for (const Listed& l : listed) EXPECT_EQ(pages_naming(second, l.title), pages_naming(first, l.title)) << l.title;

    // ---- Help: the window's page, the contents, the help on help ----
    user::activate(results);
    user::press(keys::F1);
    Vgm_ProcessEvents();
    const std::string windowPage = Vgm_HelpShown() ? Vgm_HelpPageTitle() : "(no viewer)";
    const std::pair<int, std::string> helps[] = {
        {commandHelpContents, "Contents"}, {commandContextHelp, windowPage}, {commandHelpOnHelp, "Using help"}};
    for (const auto& [command, page] : helps) {
      ASSERT_TRUE(user::choose_command(results, command));
      EXPECT_EQ(Vgm_HelpPageTitle(), page) << "command " << command;
    }
    // The viewer shown again from the window's menu keeps the page it shows.
    ASSERT_TRUE(user::choose_command(results, commandShowHelpViewer));
    EXPECT_TRUE(Vgm_HelpShown());
    EXPECT_EQ(Vgm_HelpPageTitle(), "Using help");
    EXPECT_NE(windowPage, "Contents");
    EXPECT_TRUE(questions.empty()) << questions.front();
  });
}

}  // namespace
