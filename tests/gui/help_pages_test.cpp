// The help file against the program: every help context the program can
// ask for (each window kind of the window table, each message box, each
// table and chart of the samples' results trees) opens a page of its own
// in the help viewer, whose title names that window or table and which has
// text; the help key in a message box opens its page; the viewer's search
// finds the pages that explain switching values and coverage days.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QToolBar>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/message_box_window.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"
#include "program_dispatch.h"
#include "results_fixture.h"
#include "shell/file_dialogs.h"
#include "shell/help_commands.h"
#include "shell/window_table.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/vgm_help.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// Enough room for every kind the window kinds name.
constexpr int kindCount = 128;
// A page says more than its title: at least a few sentences (the bar the
// pages met while each still showed its context numbers, "Help context
// 42", under its title).
constexpr std::size_t leastPageText = 184;
constexpr int templateTexts = 3;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A window title as its page names it: without the " - " that joins the
// project's name and without a closing colon.
std::string bare_title(std::string title) {
  while (!title.empty() && (title.back() == ' ' || title.back() == '-' || title.back() == ':')) title.pop_back();
  return title;
}

// The title of a registered window as it shows: its recipe's title text,
// else its layout's title; empty for a module that opens a window of its
// own making.
std::string window_title(const WindowModule& module) {
  if (!module.recipe) return {};
  if (module.recipe->title) return bare_title(recipe_title(*module.recipe));
  ResHandle* handle = Res_LoadResource(module.recipe->module, module.recipe->window);
  const ResNode* node = Res_Definition(handle);
  std::string title = node ? node->attribute("title") : std::string();
  Res_Free(handle);
  return bare_title(title);
}

// The title of the node's first level below its group, when the template's
// texts give it (a level named after a product or a partner has none).
std::string first_level_title(const ResultNode* node, int slot) {
  while (node->parent && node->level > 2) node = node->parent;
  if (node->titleList != templateTexts) return {};
  return item_name(node->titleNumber, templateTexts, interfaceTexts, slot);
}

// What a page must show for the program's context: the names of the
// windows and tables that ask for it.
using ContextTable = std::map<int, std::set<std::string>>;

void add_results_contexts(ContextTable& table, const std::vector<ResultNode*>& nodes, int slot) {
  for (ResultNode* node : nodes) {
    WindowContext ctx;
    ctx.kind = WindowKind::results;
    ctx.object = node;
    ctx.slot = static_cast<std::int16_t>(slot);
    table[help_context_of(&ctx)].insert(first_level_title(node, slot));
  }
}

// The contexts a page answers, which its head names out of the reader's
// sight.
bool answers_context(const std::string& html, int context) {
  const std::string mark = "<meta name=\"help-contexts\" content=\"";
  const std::size_t at = html.find(mark);
  if (at == std::string::npos) return false;
  const std::size_t from = at + mark.size();
  std::istringstream numbers(html.substr(from, html.find('"', from) - from));
  for (int n = 0; numbers >> n;)
    if (n == context) return true;
  return false;
}

QWidget* help_viewer() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "HelpViewer" && w->isVisible()) return w;
  return nullptr;
}

class HelpPages : public ResultsTest {
 protected:
  void TearDown() override {
    dispatch.reset();
    ResultsTest::TearDown();
  }
  void SetUp() override {
    ResultsTest::SetUp();
    register_program_windows();
    // The help key's context goes to the program's help, as when it runs.
    dispatch = std::make_unique<ProgramDispatch>();
    helpFile = help_file_path();
  }
  std::unique_ptr<ProgramDispatch> dispatch;
  std::string helpFile;

  // The page the viewer shows at the context, checked against the names.
  void check_page(int context, const std::set<std::string>& names) {
    SCOPED_TRACE("help context " + std::to_string(context) + " in " + helpFile);
    ASSERT_EQ(Vgm_ShowHelpContext(helpFile.c_str(), context), 1);
    const std::string title = Vgm_HelpPageTitle();
    const std::string text = Vgm_HelpPageText();
    EXPECT_TRUE(answers_context(Vgm_HelpPageSource(), context)) << "no page answers it; shown: " << title;
    EXPECT_EQ(text.find("Help context"), std::string::npos) << title << " shows its context numbers";
    EXPECT_GT(text.size(), title.size() + leastPageText) << title << " says too little";
    for (const std::string& name : names) {
      if (name.empty()) continue;
      const std::string t = lower(title), n = lower(name);
      EXPECT_TRUE(t.find(n) != std::string::npos || n.find(t) != std::string::npos)
          << "the page \"" << title << "\" does not name \"" << name << "\"";
    }
  }
};

}  // namespace

TEST_F(HelpPages, EveryContextTheProgramAsksForOpensAPageNamingItsWindowOrTable) {
  ContextTable table;
  // The main window, and every window of the window table: a window kind
  // that gains a window without a page fails here.
  for (int k = 0; k < kindCount; ++k) {
    const auto kind = static_cast<WindowKind>(k);
    const WindowModule* module = registered_window(kind);
    if (!module && kind != WindowKind::main) continue;
    WindowContext ctx;
    ctx.kind = kind;
    table[help_context_of(&ctx)].insert(module ? window_title(*module) : std::string());
  }
  // The project file dialog of each mode (open, save as, save as
  // template): its title names its page.
  constexpr int fileDialogModes = 3;
  const int fileDialogTitles[fileDialogModes] = {90, 98, 99};
  for (int mode = 0; mode < fileDialogModes; ++mode)
    table[project_file_help_context(mode)].insert(text_by_number(fileDialogTitles[mode], interfaceTexts));
  // Every table and chart of the samples' results trees, each sample with
  // its own options (one product, several products, derived product,
  // economic analysis, cost centres).
  for (const char* project : {"examples/brick_plant.Q30", "examples/dairy.Q30", "examples/fish_cannery.Q30",
                              "tests/data/example_full_project.Q30"}) {
    load_project(project, 0);
    add_results_contexts(table, table_nodes(0), 0);
    add_results_contexts(table, chart_nodes(0), 0);
  }
  ASSERT_GT(table.size(), 90u);
  for (const auto& [context, names] : table) check_page(context, names);
}

TEST_F(HelpPages, TheHelpKeyInEachMessageBoxOpensThePageOfTheMessages) {
  static std::vector<std::string> shown;
  shown.clear();
  // The viewer comes to the front over the box; the box is clicked again
  // before Escape closes it.
  Vgm_SetModalHook([](VgmWidget* box) {
    user::activate(box);
    user::press(keys::F1);
    shown.push_back(Vgm_HelpShown() ? Vgm_HelpPageTitle() : "(no viewer)");
    user::activate(box);
    user::press(keys::Escape);
    user::end_left_open(box, "Escape");
  });
  for (MessageBoxKind kind : {boxError, boxYesNoCancel, boxOkCancel, boxNotice, boxYesNo, boxYesAllNoCancel}) {
    Vgm_QuitHelp();
    run_message_box(kind, 1, "", kind == boxYesAllNoCancel ? 1 : 0);
  }
  Vgm_SetModalHook(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>(6, "Messages"));
}

TEST_F(HelpPages, HelpContentsAndUsingHelpOpenTheirPagesAndAMissingFileKeepsTheNotice) {
  ASSERT_EQ(Vgm_ShowHelpContents(helpFile.c_str()), 1);
  EXPECT_EQ(Vgm_HelpPageTitle(), "Contents");
  ASSERT_EQ(Vgm_ShowHelpOnHelp(helpFile.c_str()), 1);
  EXPECT_EQ(Vgm_HelpPageTitle(), "Using help");
  // Another file that is no help file, or none at all, leaves the viewer
  // as it was.
  EXPECT_EQ(Vgm_ShowHelpContents((helpFile + ".missing").c_str()), 0);
  EXPECT_EQ(Vgm_ShowHelpContents(VARNOK_SOURCE_DIR "/README.md"), 0);
  EXPECT_EQ(Vgm_HelpPageTitle(), "Using help");
}

// The viewer's Search page: the words typed into its field and Return list
// the pages that hold them.
TEST_F(HelpPages, SearchFindsThePagesThatExplainSwitchingValuesAndCoverageDays) {
  struct Case {
    const char* words;
    const char* page;
  };
  const Case cases[] = {
      {"switching value", "Switching values"},
      {"coverage days", "Net working capital"},
  };
  ASSERT_EQ(Vgm_ShowHelpContents(helpFile.c_str()), 1);
  QWidget* viewer = help_viewer();
  ASSERT_NE(viewer, nullptr);
  auto* tabs = viewer->findChild<QTabWidget*>("HelpNavigation");
  ASSERT_NE(tabs, nullptr);
  QTabBar* bar = tabs->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
  ASSERT_EQ(tabs->currentIndex(), 2);
  QWidget* searchPage = tabs->currentWidget();
  QLineEdit* field = nullptr;
  for (QLineEdit* e : searchPage->findChildren<QLineEdit*>())
    if (e->isVisible()) field = e;
  ASSERT_NE(field, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, c.words);
    QTest::keyClick(field, Qt::Key_Return);
    // The results list (the one browser of the page) shows the page found
    // once the search, which runs in a thread of its own, has ended.
    auto results = [&] {
      std::string all;
      for (QTextBrowser* b : searchPage->findChildren<QTextBrowser*>()) all += b->toPlainText().toStdString();
      return all;
    };
    events_until([&] { return results().find(c.page) != std::string::npos; });
    EXPECT_NE(results().find(c.page), std::string::npos) << results();
  }
}

// Back and Forward go through the pages shown, as in a web browser; the
// index's field and Return show the page of the word typed.
TEST_F(HelpPages, BackForwardAndTheIndexGoWhereTheUserAsks) {
  ASSERT_EQ(Vgm_ShowHelpContext(helpFile.c_str(), kind_number(WindowKind::investment)), 1);
  ASSERT_EQ(Vgm_ShowHelpContext(helpFile.c_str(), kind_number(WindowKind::loan)), 1);
  QWidget* viewer = help_viewer();
  ASSERT_NE(viewer, nullptr);
  auto* bar = viewer->findChild<QToolBar*>("HelpToolBar");
  ASSERT_NE(bar, nullptr);
  auto button = [&](int n) { return bar->widgetForAction(bar->actions().at(n)); };
  constexpr int back = 0, forward = 1;
  QTest::mouseClick(button(back), Qt::LeftButton);
  EXPECT_EQ(Vgm_HelpPageTitle(), "Investment");
  QTest::mouseClick(button(forward), Qt::LeftButton);
  EXPECT_EQ(Vgm_HelpPageTitle(), "Loan");

  auto* tabs = viewer->findChild<QTabWidget*>("HelpNavigation");
  ASSERT_NE(tabs, nullptr);
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
  auto* lookFor = viewer->findChild<QLineEdit*>("HelpLookFor");
  ASSERT_NE(lookFor, nullptr);
  // The index is read from the file in a thread of its own; the user types
  // once it shows.
  auto* index = viewer->findChild<QHelpIndexWidget*>();
  ASSERT_NE(index, nullptr);
  events_until([&] { return index->model()->rowCount() > 0; });
  ASSERT_GT(index->model()->rowCount(), 0);
  QTest::mouseClick(lookFor, Qt::LeftButton);
  QTest::keyClicks(lookFor, "switching value");
  QTest::keyClick(lookFor, Qt::Key_Return);
  EXPECT_EQ(Vgm_HelpPageTitle(), "Switching values");
}

// The point of the page's view where the link of that text shows (x < 0:
// no such link).
QPoint link_point(QTextBrowser* page, const QString& text) {
  for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextFragment f = fragment.fragment();
      if (!f.charFormat().isAnchor() || f.text() != text) continue;
      QTextCursor cursor(page->document());
      cursor.setPosition(f.position() + f.length() / 2);
      return page->cursorRect(cursor).center();
    }
  }
  return {-1, -1};
}

// A link from one page to another shows that page in the viewer (it was
// handed to a web browser as an address of the help file, and nothing
// opened); Back returns to the page of the link.
TEST_F(HelpPages, ALinkToAnotherPageShowsItInTheViewerAndBackReturns) {
  ASSERT_EQ(Vgm_ShowHelpContext(helpFile.c_str(), kind_number(WindowKind::investment)), 1);
  QWidget* viewer = help_viewer();
  ASSERT_NE(viewer, nullptr);
  auto* page = viewer->findChild<QTextBrowser*>("HelpPage");
  ASSERT_NE(page, nullptr);
  // The link in the table of the window's fields, in sight as the page opens.
  const QPoint link = link_point(page, "allocation key");
  ASSERT_GE(link.x(), 0) << "the investment page has no link \"allocation key\"";
  ASSERT_TRUE(page->viewport()->rect().contains(link)) << "the link is out of sight";
  QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, link);
  EXPECT_EQ(Vgm_HelpPageTitle(), "Allocation keys");
  auto* bar = viewer->findChild<QToolBar*>("HelpToolBar");
  ASSERT_NE(bar, nullptr);
  constexpr int back = 0;
  QTest::mouseClick(bar->widgetForAction(bar->actions().at(back)), Qt::LeftButton);
  EXPECT_EQ(Vgm_HelpPageTitle(), "Investment");
}

// The pages show in the help's own style: the title in its colour and the
// cells of a table framed, as the help's style sheet gives them.
TEST_F(HelpPages, PagesShowInTheStyleOfTheHelp) {
  const QColor headingColour(0x1f, 0x3f, 0x6f);
  ASSERT_EQ(Vgm_ShowHelpContext(helpFile.c_str(), kind_number(WindowKind::investment)), 1);
  QWidget* viewer = help_viewer();
  ASSERT_NE(viewer, nullptr);
  auto* page = viewer->findChild<QTextBrowser*>("HelpPage");
  ASSERT_NE(page, nullptr);
  const QTextBlock title = page->document()->begin();
  ASSERT_EQ(title.text().toStdString(), "Investment");
  EXPECT_EQ(title.begin().fragment().charFormat().foreground().color(), headingColour);
  QTextTable* table = nullptr;
  for (QTextFrame* frame : page->document()->rootFrame()->childFrames())
    if ((table = qobject_cast<QTextTable*>(frame))) break;
  ASSERT_NE(table, nullptr) << "the page shows no table";
  EXPECT_GT(table->cellAt(0, 0).format().toTableCellFormat().topBorder(), 0.0) << "the table's cells have no frame";
}
