// The help key and the Help menu in the running program: F1 in a sample's
// investment window, loan window, cash-flow table, project window,
// comparison window, File > Open's dialog and the main window with no
// project opens the help viewer at that window's page; Help contents opens the contents; the viewer ends with the
// program. A help file whose pages cannot be read gives the notice that it
// is damaged, never a blank page. With VARNOK_TEST_PICTURES set, a picture
// of the viewer on each page is kept (and of the window it was opened from,
// where the window's page explains it field by field).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHelpContentWidget>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "crafted_help_file.h"
#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_kinds.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "outline_driver.h"
#include "shell/node_window.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "support/error_output.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_file_dialog.h"
#include "toolkit/gui/vgm_help.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "user_driver.h"

namespace {

constexpr int cashFlowGroup = 25;
constexpr int cashFlowKey = 1;

std::vector<int> notices;
int record_notice(int message, const char*) {
  notices.push_back(message);
  return 0;
}
int answer_cancel(int, const char*) { return 1; }
int answer_no(int, const char*) { return 3; }
int answer_cancel_all(int, const char*, int) { return 1; }

std::function<void(VgmWidget*)> onModal;
void answer_modal(VgmWidget* dialog) {
  if (onModal)
    onModal(dialog);
  else
    system_close(dialog);
}

// The viewer as the user sees it, kept as a picture in
// $VARNOK_TEST_PICTURES (when set).
void keep_viewer_picture(const std::string& name) {
  const char* folder = std::getenv("VARNOK_TEST_PICTURES");
  if (!folder || !*folder) return;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != "HelpViewer" || !w->isVisible()) continue;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    w->grab().save(QString::fromLocal8Bit(folder) + "/help-viewer-" + QString::fromStdString(name) + ".png");
  }
}

// The window the viewer was opened from, kept beside the viewer's picture.
void keep_window_picture(VgmWidget* window, const std::string& name) {
  EXPECT_TRUE(render_test_picture(window, "help-window-" + name));
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The help file with the stored text of each page named damaged: 12 bytes
// changed in the middle of its compressed text, as a bad disk or copy
// would; the file's database still opens. A page is stored as its length
// (4 bytes, most significant first) and a zlib stream, which the build's
// HTML of the page gives.
std::string with_damaged_pages(std::string help, const std::vector<std::string>& pages) {
  constexpr std::size_t damagedBytes = 12;
  constexpr std::size_t intoTheText = 16;
  constexpr char zlibStart = 0x78;
  for (const std::string& page : pages) {
    const auto size =
        static_cast<std::uint32_t>(std::filesystem::file_size(std::string(VARNOK_BIN_DIR) + "/help/1/" + page));
    const std::string stored = {static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                                static_cast<char>(size >> 8), static_cast<char>(size), zlibStart};
    const std::size_t at = help.find(stored);
    EXPECT_NE(at, std::string::npos) << page << " is not where the help file keeps it";
    if (at == std::string::npos) continue;
    for (std::size_t i = 0; i < damagedBytes; ++i) help[at + intoTheText + i] ^= 0x5A;
  }
  return help;
}

// The help file with the bytes found at the place a pattern of its bytes
// marks (its first byte + offset) put in.
std::string damaged_at(std::string help, const std::string& pattern, std::ptrdiff_t offset, const std::string& put) {
  const std::size_t at = help.find(pattern);
  EXPECT_NE(at, std::string::npos) << "the help file no longer holds the place to damage";
  EXPECT_EQ(help.find(pattern, at + 1), std::string::npos) << "the place to damage is not the only one";
  if (at == std::string::npos) return help;
  help.replace(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + offset), put.size(), put);
  return help;
}

// A link of the contents as Qt's data stream writes it (UTF-16, high byte
// first).
std::string contents_link(const std::string& link) {
  std::string wide;
  for (const char c : link) wide += std::string{'\0', c};
  return wide;
}

// The lines of the error output that the program wrote: the tests'
// offscreen platform says for every window it shows or raises that it does
// not support that ("This plugin does not support raise()"), which no
// desktop says.
std::string program_lines(const std::string& output) {
  constexpr const char* platformNote = "This plugin does not support ";
  std::string lines;
  std::size_t from = 0;
  while (from < output.size()) {
    std::size_t end = output.find('\n', from);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(from, end - from);
    if (line.rfind(platformNote, 0) != 0) lines += line + "\n";
    from = end + 1;
  }
  return lines;
}

class HelpKeys : public StartupTest {
 protected:
  // Runs the program, opens the project files (below the source folder),
  // each calculated as opening does, and runs the steps.
  void run(const std::vector<std::string>& files, const std::function<void()>& steps) {
    runWithSteps([&] {
      notices.clear();
      MessageBoxHooks hooks{};
      hooks.showErrorBox = record_notice;
      hooks.showNoticeBox = record_notice;
      hooks.askOkCancel = answer_cancel;
      hooks.askYesNo = answer_no;
      hooks.askYesNoCancel = answer_cancel;
      hooks.askYesAllNoCancel = answer_cancel_all;
      set_message_box_hooks(hooks);
      Vgm_SetModalHook(answer_modal);
      for (const std::string& file : files) {
        const std::string path = std::string(VARNOK_SOURCE_DIR) + "/" + file;
        slot = open_project_file(path.c_str(), 0);
        ASSERT_GE(slot, 0) << file;
        Vgm_ProcessEvents();
      }
      steps();
      onModal = nullptr;
    });
  }

  // F1 in the window, brought to the front by a click on it; the title of
  // the page the viewer shows then.
  static std::string help_key_in(VgmWidget* window) {
    user::activate(window);
    user::press(keys::F1);
    Vgm_ProcessEvents();
    return Vgm_HelpShown() ? Vgm_HelpPageTitle() : "(no viewer)";
  }

  // The item's window, opened by a double click on its outline line.
  VgmWidget* open_item(const std::string& key) {
    InputItem* item = unchanged::item_of_key(key, slot);
    if (!item || !outline_driver::double_click_item(item, slot)) return nullptr;
    Vgm_ProcessEvents();
    return static_cast<VgmWidget*>(item->window);
  }

  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }

  // In the open viewer, the word typed into the index's field and Return:
  // the index's page.
  static void look_up_in_the_index(const char* word) {
    QWidget* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "HelpViewer" && w->isVisible()) viewer = w;
    ASSERT_NE(viewer, nullptr);
    auto* tabs = viewer->findChild<QTabWidget*>("HelpNavigation");
    ASSERT_NE(tabs, nullptr);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    auto* index = viewer->findChild<QHelpIndexWidget*>();
    auto* lookFor = viewer->findChild<QLineEdit*>("HelpLookFor");
    ASSERT_TRUE(index && lookFor);
    // The index is read from the file in a thread of its own.
    ASSERT_TRUE(events_until([&] { return index->model()->rowCount() > 0; })) << "the index was never read";
    QTest::mouseClick(lookFor, Qt::LeftButton);
    QTest::keyClicks(lookFor, word);
    QTest::keyClick(lookFor, Qt::Key_Return);
  }

  // The first item whose window (in the classic windows' mode) is of the
  // kind and that `also` takes.
  InputItem* item_of_kind(WindowKind kind, const std::function<bool(const InputItem&)>& also) {
    InputItem* found = nullptr;
    std::function<void(InputItem*)> walk = [&](InputItem* i) {
      for (; i && !found; i = i->nextSibling) {
        if (i->level > 0 && !i->firstChild && node_window_kind(i, slot) == kind && also(*i)) found = i;
        walk(i->firstChild);
      }
    };
    walk(slots[slot].data.inputRoot);
    return found;
  }

  // The window a double click on the item's line opens (in the table
  // editors' mode its table editor): the window that was not there before.
  VgmWidget* open_window_of(InputItem* found) {
    if (!found) return nullptr;
    std::vector<VgmWidget*> before;
    for (int i = 0; i < Tkit_MdiWindowCount(); ++i) before.push_back(Tkit_MdiWindowAt(i));
    if (!outline_driver::double_click_item(found, slot)) return nullptr;
    Vgm_ProcessEvents();
    for (int i = 0; i < Tkit_MdiWindowCount(); ++i)
      if (std::find(before.begin(), before.end(), Tkit_MdiWindowAt(i)) == before.end()) return Tkit_MdiWindowAt(i);
    return nullptr;
  }

  // The help file of a server folder of the test's own, which the test
  // may damage.
  std::string private_help_file() {
    folder->usePrivateServerFolder();
    std::filesystem::copy(VARNOK_TEST_SERVER_DIR, folder->serverFolder(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    folder->exportEnvironment();
    return folder->serverFolder() + "/Q3_HELP.H1";
  }

  int slot = -1;
};

ResultNode* first_table(ResultNode* node, int group, int key) {
  for (; node; node = node->nextSibling) {
    if (node->group == group && node->key[0] == key && node->nodeKind == nodeKindTable) return node;
    if (ResultNode* found = first_table(node->firstChild, group, key)) return found;
  }
  return nullptr;
}

}  // namespace

TEST_F(HelpKeys, TheHelpKeyInTheInvestmentLoanCashFlowAndProjectWindowsOpensTheirPages) {
  run({"examples/brick_plant.Q30"}, [&] {
    struct Item {
      const char* key;
      const char* page;
      const char* picture;
    };
    for (const Item& item : {Item{"9.1", "Investment", "investment"}, Item{"13.2.21", "Loan", "loan"}}) {
      VgmWidget* window = open_item(item.key);
      ASSERT_NE(window, nullptr) << item.key;
      EXPECT_EQ(help_key_in(window), item.page);
      keep_viewer_picture(item.picture);
      EXPECT_TRUE(unchanged::close_with(window, unchanged::cancelButton));
    }
    EXPECT_EQ(help_key_in(project_window()), "Project window: the input tree");

    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandViewResults));
    EXPECT_EQ(help_key_in(project_window()), "Project window: the results after a calculation");
    ResultNode* cashFlow = first_table(slots[slot].data.resultRoot, cashFlowGroup, cashFlowKey);
    ASSERT_NE(cashFlow, nullptr);
    ASSERT_TRUE(outline_driver::show_node(cashFlow, slot));
    ASSERT_TRUE(outline_driver::double_click_line(outline_driver::outline_of(slot), cashFlow->outlineLine));
    Vgm_ProcessEvents();
    auto* table = static_cast<VgmWidget*>(cashFlow->window);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(help_key_in(table), "Cash flow for financial planning, and the Loans chart");
    keep_viewer_picture("cash-flow");
    EXPECT_TRUE(notices.empty());
  });
  // The program's end tells the viewer to quit.
  EXPECT_EQ(Vgm_HelpShown(), 0);
}

// With no project open the main window has the keys: F1 there opens its
// page, where it showed nothing.
TEST_F(HelpKeys, TheHelpKeyInTheMainWindowWithNoProjectOpensItsPage) {
  run({}, [&] {
    ASSERT_EQ(Tkit_MdiWindowCount(), 0);
    EXPECT_EQ(help_key_in(Vgm_MainWindow()), "The main window");
    keep_viewer_picture("main-window");
    EXPECT_TRUE(notices.empty());
  });
}

// The windows whose pages name every field they show: F1 in each opens its
// page, a cost common to all products and a product's own cost item the
// one page of both, a table editor the editor's page.
TEST_F(HelpKeys, TheHelpKeyInTheWindowsExplainedFieldByFieldOpensTheirPages) {
  struct Case {
    const char* project;
    WindowKind kind;
    int commonCost;  // -1 any item, 1 a cost common to all products, 0 a product's own
    bool tableEditor;
    int tab;  // the notebook page shown (-1 the first), where the renamed labels stand
    const char* page;
    const char* picture;
  };
  const Case cases[] = {
      {"examples/dairy.Q30", WindowKind::productionCost, 1, false, -1, "Production cost", "common-cost"},
      {"examples/dairy.Q30", WindowKind::productionCost, 0, false, -1, "Production cost", "product-cost"},
      {"examples/dairy.Q30", WindowKind::workingCapital, -1, false, 2, "Net working capital", "working-capital"},
      {"examples/dairy.Q30", WindowKind::productList, -1, false, -1, "Products", "products"},
      {"examples/dairy.Q30", WindowKind::loan, -1, false, -1, "Loan", "loan-conditions"},
      {"examples/dairy.Q30", WindowKind::sales, -1, false, 1, "Sales programme", "sales-further-revenue"},
      {"examples/dairy.Q30", WindowKind::equity, -1, false, -1, "Equity", "equity"},
      {"examples/fish_cannery.Q30", WindowKind::economicInput, -1, false, -1, "Economic valuation of an input",
       "economic-input"},
      {"tests/data/example_full_project.Q30", WindowKind::productParameters, -1, false, 2, "Opening values",
       "opening-values"},
      {"examples/brick_plant.Q30", WindowKind::sales, -1, true, 2, "Sales programme: table editor", "sales-editor"},
      {"examples/brick_plant.Q30", WindowKind::equity, -1, true, -1, "Equity table editor", "equity-editor"},
  };
  run({}, [&] {
    std::string openFile;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.picture);
      if (openFile != c.project) {
        for (ProjectSlot& p : slots) p.modified = 0;
        close_projects(0, 1, 1, 0);
        Vgm_ProcessEvents();
        slot = open_project_file((std::string(VARNOK_SOURCE_DIR) + "/" + c.project).c_str(), 0);
        ASSERT_GE(slot, 0);
        Vgm_ProcessEvents();
        openFile = c.project;
      }
      InputItem* item = item_of_kind(
          c.kind, [&c](const InputItem& i) { return c.commonCost < 0 || (i.key[0] == 1) == (c.commonCost == 1); });
      ASSERT_NE(item, nullptr);
      if (c.tableEditor) {
        ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandTableEditors));
      }
      VgmWidget* window = open_window_of(item);
      ASSERT_NE(window, nullptr);
      if (c.tab >= 0) user::click_tab(Vgm_ChildByName(window, "NBook"), c.tab);
      EXPECT_EQ(help_key_in(window), c.page);
      keep_viewer_picture(c.picture);
      keep_window_picture(window, c.picture);
      Vgm_QuitHelp();
      EXPECT_TRUE(unchanged::close_with(window, unchanged::cancelButton));
      if (c.tableEditor) {
        EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandClassicWindows));
      }
    }
    // The template chooser of File > New project, a dialog of its own.
    std::string page;
    onModal = [&](VgmWidget* chooser) {
      page = help_key_in(chooser);
      keep_viewer_picture("template-chooser");
      keep_window_picture(chooser, "template-chooser");
      Vgm_QuitHelp();
      system_close(chooser);
    };
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandNewProject));
    onModal = nullptr;
    EXPECT_EQ(page, "New project: choosing a template");
    EXPECT_TRUE(notices.empty());
  });
}

TEST_F(HelpKeys, TheHelpKeyInTheComparisonWindowAndTheHelpMenuOpenTheirPages) {
  run({"examples/brick_plant.Q30", "examples/dairy.Q30"}, [&] {
    std::string shown;
    onModal = [&](VgmWidget* dialog) {
      shown = help_key_in(dialog);
      keep_viewer_picture("comparison");
      // The viewer stands in front; a click brings the comparison back.
      user::activate(dialog);
      user::press(keys::Escape);
      user::end_left_open(dialog, "Escape");
    };
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandCompareProjects));
    onModal = nullptr;
    EXPECT_EQ(shown, "Project comparison");

    // File > Open's dialog.
    onModal = [&](VgmWidget* dialog) {
      shown = Tkit_IsFileDialog(dialog) ? help_key_in(dialog) : "(no file dialog)";
      user::activate(dialog);
      user::press(keys::Escape);
      user::end_left_open(dialog, "Escape");
    };
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandOpenProjectFile));
    onModal = nullptr;
    EXPECT_EQ(shown, "Open project");

    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandHelpContents));
    EXPECT_EQ(Vgm_HelpPageTitle(), "Contents");
    keep_viewer_picture("contents");
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandHelpOnHelp));
    EXPECT_EQ(Vgm_HelpPageTitle(), "Using help");
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandContextHelp));
    EXPECT_EQ(Vgm_HelpPageTitle(), "Project window: the input tree");
    EXPECT_TRUE(notices.empty());
  });
  EXPECT_EQ(Vgm_HelpShown(), 0);
}

// A help file whose database opens but whose pages are damaged: the page a
// user asks for inside the viewer says it cannot be read; F1 and the Help
// menu give the notice that the file is damaged and leave no viewer with a
// blank page. The file mended while the program runs is read afresh, and so
// is one damaged while the viewer has it open.
TEST_F(HelpKeys, AHelpFileWithDamagedPagesGivesTheNoticeAndNoBlankPage) {
  const std::string helpFile = private_help_file();
  const std::string sound = tables_tool::file_contents(helpFile);
  ASSERT_FALSE(sound.empty());
  const std::string investmentDamaged = with_damaged_pages(sound, {"013-investment.html"});
  const std::string allDamaged = with_damaged_pages(sound, {"013-investment.html", "contents.html"});
  write_bytes(helpFile, investmentDamaged);
  run({"examples/brick_plant.Q30"}, [&] {
    // The contents are sound.
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandHelpContents));
    ASSERT_EQ(Vgm_HelpPageTitle(), "Contents");
    // The index leads to the damaged page, which says so.
    ASSERT_NO_FATAL_FAILURE(look_up_in_the_index("Investment"));
    EXPECT_NE(Vgm_HelpPageText().find("cannot be read"), std::string::npos) << Vgm_HelpPageText();
    EXPECT_TRUE(notices.empty());

    // F1 in the investment window: the notice, and the viewer closed.
    VgmWidget* window = open_item("9.1");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(help_key_in(window), "(no viewer)");
    EXPECT_EQ(notices, std::vector<int>{messageHelpDamaged});

    // Mended: F1 shows the page.
    notices.clear();
    write_bytes(helpFile, sound);
    EXPECT_EQ(help_key_in(window), "Investment");
    // Damaged while the viewer shows it: Help contents gives the notice.
    write_bytes(helpFile, allDamaged);
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandHelpContents));
    EXPECT_EQ(Vgm_HelpShown(), 0);
    EXPECT_EQ(help_key_in(window), "(no viewer)");
    EXPECT_EQ(notices, (std::vector<int>{messageHelpDamaged, messageHelpDamaged}));
    EXPECT_TRUE(unchanged::close_with(window, unchanged::cancelButton));
  });
}

// A help file whose contents or index are damaged, or crafted deeper,
// wider or larger than the viewer can build or lay out, never reaches Qt
// Help, whose own readers would end the program on it or hang: F1 and the
// Help menu's commands give
// the notice that the file is damaged, open no viewer, and the program goes
// on. The file is checked at every registration: one
// rewritten in place while the viewer shows it gives the notice and closes
// the viewer, and mended it is shown again.
TEST_F(HelpKeys, AHelpFileWithADamagedContentsOrIndexGivesTheNoticeAndTheProgramGoesOn) {
  const std::string helpFile = private_help_file();
  const std::string sound = tables_tool::file_contents(helpFile);
  ASSERT_FALSE(sound.empty());
  // The places, as the help file holds them: a contents entry is its depth
  // (4 bytes), its link's length (4 bytes) and its link; an index entry is
  // a database record whose header (its length, then a type per column:
  // Id, Name, Identifier, NamespaceId, FileId, Anchor) stands before its
  // name, and whose file number follows the name.
  const std::string indexName = "allocation keys option";
  const std::string indexRecord = std::string("\x07\x00\x39\x00\x09\x01\x00", 7) + indexName;
  struct Damage {
    const char* what;
    std::string bytes;
  };
  const std::string investmentLink = contents_link("013-investment.html");
  const auto with_page = [&](const QByteArray& page) {
    return help_file_with_file(sound, "013-investment.html", page);
  };
  const auto as_markdown = [&](const std::string& help) {
    return help_file_with_file_renamed(help, "013-investment.html", "013-investment.md");
  };
  const std::vector<Damage> damages = {
      // The depth the fault probe found: Qt's contents reader climbed out of
      // 889,192,450 levels.
      {"a contents entry's depth", damaged_at(sound, investmentLink, -8, std::string("\x35\x00\x00\x02", 4))},
      {"a contents entry's depth below 0", damaged_at(sound, investmentLink, -8, "\xff\xff\xff\xff")},
      {"an index entry's page",
       damaged_at(sound, indexRecord, static_cast<std::ptrdiff_t>(indexRecord.size()), "\xff")},
      {"an index entry's name length", damaged_at(sound, indexRecord, 2, "\x7f")},
      // Crafted files that pass every other check: the program ended as the
      // viewer closed on the first (its contents tree deleted one call a
      // level), and F1 hung for minutes on the second.
      {"contents one chain 200,000 levels deep", help_file_with_contents(sound, contents_chain(200000))},
      {"a page of 300 nested tables", help_file_with_file(sound, "013-investment.html", nested_tables_page(300))},
      // A page Qt would read as Markdown by its name (the program ended on
      // the first, hung on the second), lengths its layout cannot take (it
      // never ends on them), a picture larger than any page, and breadth
      // it takes minutes over.
      {"a page named as Markdown of 5,000 nested tables", as_markdown(with_page(nested_tables_page(5000)))},
      {"a page named as Markdown of 300 nested tables", as_markdown(with_page(nested_tables_page(300)))},
      {"a table's cell padding of 100,000,000",
       with_page(page_with_body("<table cellpadding=\"100000000\"><tr><td>x</td></tr></table>"))},
      {"a table's cell spacing of 100,000,000",
       with_page(page_with_body("<table cellspacing=\"100000000\"><tr><td>x</td></tr></table>"))},
      {"a style sheet's cell padding of 100,000,000 pixels",
       help_file_with_file(sound, "help.css", "td, th { padding: 100000000px; }")},
      {"a picture 100,000,000 pixels wide",
       help_file_with_file(help_file_with_file_renamed(sound, "help.css", "picture.pbm"), "picture.pbm",
                           "P4\n100000000 1\n")},
      {"a page of tables 8 deep and 4 wide", with_page(wide_tables_page(8, 4))},
      {"a page of tables 8 deep and 3 wide", with_page(wide_tables_page(8, 3))},
      {"a page of 300,000 paragraphs", with_page(page_with_body(QByteArray("<p>x</p>").repeated(300000)))},
  };
  write_bytes(helpFile, sound);
  run({"examples/brick_plant.Q30"}, [&] {
    VgmWidget* window = open_item("9.1");
    ASSERT_NE(window, nullptr);
    for (const Damage& d : damages) {
      notices.clear();
      write_bytes(helpFile, d.bytes);
      EXPECT_EQ(help_key_in(window), "(no viewer)") << d.what;
      for (const int command : {commandHelpContents, commandHelpOnHelp, commandShowHelpViewer}) {
        ASSERT_TRUE(unchanged::choose_menu_command(project_window(), command)) << d.what;
        EXPECT_EQ(Vgm_HelpShown(), 0) << d.what << ", command " << command;
      }
      EXPECT_EQ(notices, std::vector<int>(4, messageHelpDamaged)) << d.what;
    }

    // Rewritten in place while the viewer shows the sound file.
    notices.clear();
    write_bytes(helpFile, sound);
    ASSERT_EQ(help_key_in(window), "Investment") << "notice " << (notices.empty() ? 0 : notices.back());
    write_bytes(helpFile, damages.front().bytes);
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandHelpContents));
    EXPECT_EQ(Vgm_HelpShown(), 0) << "the viewer of the file as it was stayed open";
    EXPECT_EQ(notices, std::vector<int>{messageHelpDamaged});
    write_bytes(helpFile, sound);
    EXPECT_EQ(help_key_in(window), "Investment");
    EXPECT_EQ(notices, std::vector<int>{messageHelpDamaged});
    EXPECT_TRUE(unchanged::close_with(window, unchanged::cancelButton));
  });
}

// A link may lead to any file of the help file, and the viewer lays out as
// a page whatever it is led to: a file that is no page, style sheet or
// picture (a text file, here holding 300 nested tables, reached from an
// index entry) passes the check at registration, and shown it says that it
// cannot be read instead of hanging the viewer.
TEST_F(HelpKeys, AFileLaidOutAsAPageNestedTooDeepSaysItCannotBeRead) {
  const std::string helpFile = private_help_file();
  const std::string sound = tables_tool::file_contents(helpFile);
  ASSERT_FALSE(sound.empty());
  const std::string notes = help_file_with_file_renamed(sound, "help.css", "notes.txt");
  write_bytes(helpFile, help_file_with_index_entry_to(help_file_with_file(notes, "notes.txt", nested_tables_page(300)),
                                                      "allocation keys option", "notes.txt"));
  run({"examples/brick_plant.Q30"}, [&] {
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandHelpContents));
    ASSERT_EQ(Vgm_HelpPageTitle(), "Contents");
    ASSERT_NO_FATAL_FAILURE(look_up_in_the_index("allocation keys option"));
    EXPECT_NE(Vgm_HelpPageText().find("cannot be read"), std::string::npos) << Vgm_HelpPageText();
    EXPECT_TRUE(notices.empty());
  });
}

// Qt reads a page named as Markdown by its name as Markdown, and would lay
// out the HTML it holds unchecked: the viewer lays every page out as the
// HTML page it was checked as. A page reaching out of the help file for a
// style sheet (a "data:" address whose padding Qt's layout never ends on)
// or a picture (a device that never ends, which Qt read until the program
// ended) is shown without them.
TEST_F(HelpKeys, APageIsShownAsCheckedWhateverItsNameAndWhatItReachesFor) {
  const std::string helpFile = private_help_file();
  const std::string sound = tables_tool::file_contents(helpFile);
  ASSERT_FALSE(sound.empty());
  const QByteArray reaching =
      "<html><head><title>Reaching out</title><link rel=\"stylesheet\" type=\"text/css\" "
      "href=\"data:text/css,td%20%7Bpadding:100000000px%7D\"></head><body>"
      "<table><tr><td>A cell</td></tr></table><img src=\"file:///dev/zero\"></body></html>";
  struct Shown {
    const char* what;
    std::string bytes;
    const char* title;
    const char* text;
  };
  const Shown cases[] = {
      {"a page named as Markdown", help_file_with_file_renamed(sound, "013-investment.html", "013-investment.md"),
       "Investment", "Investment"},
      {"a page reaching out of the help file", help_file_with_file(sound, "013-investment.html", reaching),
       "Reaching out", "A cell"},
  };
  run({"examples/brick_plant.Q30"}, [&] {
    VgmWidget* window = open_item("9.1");
    ASSERT_NE(window, nullptr);
    for (const Shown& c : cases) {
      notices.clear();
      write_bytes(helpFile, c.bytes);
      EXPECT_EQ(help_key_in(window), c.title) << c.what;
      EXPECT_NE(Vgm_HelpPageText().find(c.text), std::string::npos) << c.what << ": " << Vgm_HelpPageText();
      EXPECT_EQ(Vgm_HelpPageText().find("<"), std::string::npos) << c.what << " shows its markup as text";
      EXPECT_TRUE(notices.empty()) << c.what;
    }
    EXPECT_TRUE(unchanged::close_with(window, unchanged::cancelButton));
  });
}

// F1 writes nothing to the program's error output: with the built help
// file, and with one that still holds qhelpgenerator's entry for a page it
// could not find (no name, no data), which the viewer passes by. Every F1
// wrote "qUncompress: Input data is corrupted" there. What is written is
// read once the viewer's contents and index are read (on threads of the
// help engine's own).
TEST_F(HelpKeys, TheHelpKeyWritesNothingToTheErrorOutput) {
  const std::string helpFile = private_help_file();
  const std::string built = tables_tool::file_contents(helpFile);
  ASSERT_FALSE(built.empty());
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"the built help file", built},
      {"a help file with an entry without a name or data", help_file_with_unnamed_entry(built)},
  };
  run({"examples/brick_plant.Q30"}, [&] {
    VgmWidget* window = open_item("9.1");
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      write_bytes(helpFile, c.bytes);
      ErrorOutput errors;
      ASSERT_TRUE(errors.taken());
      EXPECT_EQ(help_key_in(window), "Investment");
      QWidget* viewer = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpViewer" && w->isVisible()) viewer = w;
      ASSERT_NE(viewer, nullptr);
      auto* contents = viewer->findChild<QHelpContentWidget*>();
      auto* index = viewer->findChild<QHelpIndexWidget*>();
      ASSERT_TRUE(contents && index);
      EXPECT_TRUE(events_until([&] { return contents->model()->rowCount() > 0 && index->model()->rowCount() > 0; }))
          << "the contents and the index were never read";
      EXPECT_EQ(program_lines(errors.text()), "");
      EXPECT_TRUE(notices.empty());
    }
    EXPECT_TRUE(unchanged::close_with(window, unchanged::cancelButton));
  });
}

// Help > Show the help viewer brings the open viewer to the front as it
// stands, on the page it shows (with none open, it opens the contents);
// Escape closes it and gives the keys back to the field it was asked from.
TEST_F(HelpKeys, ShowTheHelpViewerBringsItBackAndClosingGivesTheKeysBack) {
  run({"examples/brick_plant.Q30"}, [&] {
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandShowHelpViewer));
    EXPECT_EQ(Vgm_HelpPageTitle(), "Contents");
    VgmWidget* window = open_item("9.1");
    ASSERT_NE(window, nullptr);
    VgmWidget* name = Vgm_ChildByName(window, "NameTEd");
    ASSERT_NE(name, nullptr);
    user::click(name);
    user::press(keys::F1);
    Vgm_ProcessEvents();
    ASSERT_EQ(Vgm_HelpPageTitle(), "Investment");
    // The main window in front covers the viewer.
    user::activate(window);
    ASSERT_NE(QApplication::activeWindow(), nullptr);
    EXPECT_NE(QApplication::activeWindow()->objectName(), "HelpViewer");
    ASSERT_TRUE(unchanged::choose_menu_command(project_window(), commandShowHelpViewer));
    Vgm_ProcessEvents();
    EXPECT_EQ(Vgm_HelpPageTitle(), "Investment");
    ASSERT_NE(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(QApplication::activeWindow()->objectName(), "HelpViewer");
    user::press(keys::Escape);
    Vgm_ProcessEvents();
    EXPECT_EQ(Vgm_HelpShown(), 0);
    EXPECT_EQ(Vgm_FocusWidget(), name) << "the keys did not come back to the item's name";
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(unchanged::close_with(window, unchanged::cancelButton));
  });
}
