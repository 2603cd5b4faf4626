// The labels the help pages name are the window's own: every name a page
// sets in bold or in double quotes, and every first cell of its tables of
// fields, columns, pages and buttons, is a text the page's window or dialog
// shows (read from the running program, each notebook page clicked); a
// name "Menu > Entry" is an entry of a menu of the resource modules; key
// names are left out. A page that names labels has a way to its window
// here. The other way round, the pages that explain a window field by field
// name every label the window shows (its fields, tabs, buttons and grid
// headings); and a page that serves several kinds of one window says in a
// table which parts each kind shows, held against a window of each kind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "framework/window_kinds.h"
#include "gui_test_support.h"
#include "help_page_reading.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/graph_cache.h"
#include "model/tree/graph_definition.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "outline_driver.h"
#include "shell/node_window.h"
#include "shell/project_files.h"
#include "startup_fixture.h"
#include "toolkit/core/codepage.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_help.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_types.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "unchanged_fixture.h"
#include "user_driver.h"
#include "window_texts.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::set<std::string>;  // comparable (help_page::comparable)

// The headings of the tables whose first cells name a window's labels.
// The chart kind of the internal rate of return against changes.
constexpr int irrAgainstChanges = 3;
const std::set<std::string> labelTables = {"Field", "Column", "Page", "Fee", "Part", "Button"};
// The marker of a worked example.
constexpr const char* exampleMarker = "Example";
// The investment grid's column whose click opens a period's disposal; the
// loan window's page of the interest.
constexpr int investmentQuantityColumn = 1, investmentDisposalColumn = 4;
constexpr int loanInterestPage = 2;
// Key names: F1, Ctrl+N, Return...
const std::regex keyName(R"((F\d{1,2}|(Ctrl|Shift|Alt)\+.+|Return|Enter|Escape|Tab|Space|Home|End|Delete|\+|-|\u2212))");

// ---- the menus of the resource modules -------------------------------------------

// Every menu of every module's menu bars: its title and its entries, each
// as the module writes it and as the program's numbered text of its id.
struct Menu {
  Texts titles;
  Texts entries;
};

std::vector<Menu> resource_menus() {
  std::vector<Menu> menus;
  const std::regex menuLine(R"re(^\s*menu id=(\d+) text="([^"]*)")re");
  const std::regex itemLine(R"re(^\s*item id=(\d+) text="([^"]*)")re");
  for (const auto& entry : fs::directory_iterator(std::string(VARNOK_SOURCE_DIR) + "/resources/modules")) {
    if (entry.path().extension() != ".res") continue;
    std::ifstream in(entry.path());
    bool inBar = false;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("menubar ", 0) == 0) inBar = true;
      if (line.rfind("}", 0) == 0) inBar = false;
      std::smatch m;
      if (!inBar) continue;
      auto both = [](const std::smatch& found) {
        return Texts{help_page::comparable(found[2]),
                     help_page::comparable(text_by_number(std::stoi(found[1]), interfaceTexts))};
      };
      if (std::regex_search(line, m, menuLine)) menus.push_back({both(m), {}});
      else if (std::regex_search(line, m, itemLine) && !menus.empty()) menus.back().entries.merge(both(m));
    }
  }
  return menus;
}

bool menu_has(const std::vector<Menu>& menus, const std::vector<std::string>& path) {
  if (path.size() < 2) return false;
  const std::string title = help_page::comparable(path[0]);
  const std::string entry = help_page::comparable(path[1]);
  return std::any_of(menus.begin(), menus.end(), [&](const Menu& m) {
    return m.titles.count(title) && (m.entries.count(entry) || path.size() > 2);
  });
}

// ---- the labels of a page ---------------------------------------------------------

struct Labels {
  std::vector<std::string> ofWindow;
  std::vector<std::vector<std::string>> menuEntries;
};

Labels labels_of(const std::string& text) {
  Labels labels;
  std::vector<std::string> named = help_page::bold_spans(text);
  for (const std::string& q : help_page::quoted_spans(text)) named.push_back(q);
  for (const std::string& c : help_page::first_cells(text, labelTables)) named.push_back(c);
  for (const std::string& name : named) {
    if (name == exampleMarker || std::regex_match(name, keyName)) continue;
    const std::vector<std::string> path = help_page::menu_path(name);
    if (!path.empty()) labels.menuEntries.push_back(path);
    else labels.ofWindow.push_back(name);
  }
  return labels;
}

// ---- reading a window ----------------------------------------------------------------

void add_texts(Texts& into, const std::set<std::string>& shown) {
  for (const std::string& t : shown) into.insert(help_page::comparable(t));
}

void each_notebook(VgmWidget* w, const std::function<void(VgmWidget*)>& f) {
  if (!w) return;
  if (Vgm_WidgetClass(w) == VgmClass_Notebook) f(w);
  for (int i = 0; i < Vgm_ChildCount(w); ++i) each_notebook(Vgm_Child(w, i), f);
}

// The labels of the window read last (window_texts::shown_labels), as
// they stand, on every page of its notebooks.
std::set<std::string> labelsOfLastWindow;

// What the window shows, on each page of its notebooks as a click on the
// page's tab shows it.
Texts read_window(VgmWidget* window) {
  Texts texts;
  labelsOfLastWindow = window_texts::shown_labels(window);
  add_texts(texts, window_texts::shown_texts(window));
  std::vector<VgmWidget*> notebooks;
  each_notebook(window, [&](VgmWidget* nb) { notebooks.push_back(nb); });
  for (VgmWidget* nb : notebooks) {
    if (!Vgm_IsVisible(nb)) continue;  // a part of the window it does not show now
    for (int page = 0; page < Tkit_NotebookPageCount(nb); ++page) {
      user::click_tab(nb, page);
      Vgm_ProcessEvents();
      if (!Vgm_WindowExists(window)) return texts;
      add_texts(texts, window_texts::shown_texts(window));
      labelsOfLastWindow.merge(window_texts::shown_labels(window));
    }
  }
  return texts;
}

// A modal dialog that opens is read and closed by the first hook waiting
// for one; any further dialog is closed unread.
std::function<void(VgmWidget*)> onModal;
// The dialog is left by Escape, else by its close box; no events run
// after that inside its modal hook, where the dialog must outlive them.
void answer_modal(VgmWidget* dialog) {
  std::function<void(VgmWidget*)> hook;
  std::swap(hook, onModal);
  if (hook) hook(dialog);
  if (!Vgm_WindowExists(dialog) || Vgm_ModalEnded(dialog)) return;
  user::activate(dialog);
  user::press(keys::Escape);
  if (!Vgm_ModalEnded(dialog)) system_close(dialog);
  user::end_left_open(dialog, "Escape and its close box");
}

int answer_cancel(int, const char*) { return 1; }
int answer_no(int, const char*) { return 3; }
int answer_no_to_all(int, const char*, int) { return 3; }
int answer_ok(int, const char*) { return 0; }

// ---- the ways to the windows ------------------------------------------------------------

// The entries of the window's Chart menu as the menu reads them (the
// program sets them from its numbered texts, not the resource's words).
void add_chart_menu_entries(Texts& into, VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  if (!ctx || !ctx->menuBar) return;
  for (int m = 0; m < Vgm_MenuBarCount(ctx->menuBar); ++m) {
    VgmMenu* menu = Vgm_MenuBarMenu(ctx->menuBar, m);
    if (help_page::comparable(ansi_to_utf8(Vgm_MenuTitle(menu))) != help_page::comparable("Chart")) continue;
    for (int i = 0; i < Vgm_MenuItemCount(menu); ++i)
      if (!Vgm_MenuItemIsSeparator(menu, i))
        into.insert(help_page::comparable(ansi_to_utf8(Vgm_MenuItemText(menu, i))));
  }
}

// The program running with one project open at a time; the ways to the
// windows below read them through its helpers.
class HelpLabels : public StartupTest {
 public:
  int slot = -1;
  std::string openFile;

  // Opens the project file unless it is open already (below the source
  // folder), as File > Open does.
  void use(const std::string& file) {
    if (file == openFile) return;
    for (ProjectSlot& s : slots) s.modified = 0;
    close_projects(0, 1, 1, 0);
    Vgm_ProcessEvents();
    slot = open_project_file((std::string(VARNOK_SOURCE_DIR) + "/" + file).c_str(), 0);
    ASSERT_GE(slot, 0) << file;
    Vgm_ProcessEvents();
    openFile = file;
  }
  VgmWidget* project_window() const { return projectViews[slot].projectWindow; }

  // The first item whose window is of the kind (and that `also` takes).
  InputItem* item_of_kind(WindowKind kind, const std::function<bool(const InputItem&)>& also = {}) const {
    InputItem* found = nullptr;
    std::function<void(InputItem*)> walk = [&](InputItem* i) {
      for (; i && !found; i = i->nextSibling) {
        if (i->level > 0 && !i->firstChild && node_window_kind(i, slot) == kind && (!also || also(*i))) found = i;
        walk(i->firstChild);
      }
    };
    walk(slots[slot].data.inputRoot);
    return found;
  }

  // The item's window opened by a double click on its outline line; what
  // it shows, and then `step` (which opens a dialog read by `dialog`).
  Texts item_window(WindowKind kind, const std::function<void(VgmWidget*)>& step = {},
                    const std::function<bool(const InputItem&)>& also = {}) {
    InputItem* item = item_of_kind(kind, also);
    if (!item) {
      ADD_FAILURE() << "no item of window kind " << kind_number(kind) << " in " << openFile;
      return {};
    }
    if (!outline_driver::double_click_item(item, slot)) {
      ADD_FAILURE() << "the item's line cannot be double clicked";
      return {};
    }
    Vgm_ProcessEvents();
    auto* window = static_cast<VgmWidget*>(item->window);
    if (!window) {
      ADD_FAILURE() << "no window of kind " << kind_number(kind) << " opened";
      return {};
    }
    Texts texts = read_window(window);
    if (step) step(window);
    if (Vgm_WindowExists(window)) user::leave(window);
    Vgm_ProcessEvents();
    return texts;
  }

  // The dialog a step in an item's window opens.
  Texts dialog_of_item_window(WindowKind kind, const std::function<void(VgmWidget*)>& step) {
    Texts texts;
    bool opened = false;
    item_window(kind, [&](VgmWidget* window) {
      onModal = [&](VgmWidget* dialog) {
        opened = true;
        texts = read_window(dialog);
      };
      step(window);
      Vgm_ProcessEvents();
      onModal = nullptr;
    });
    EXPECT_TRUE(opened) << "no dialog opened from the window of kind " << kind_number(kind);
    return texts;
  }

  // The window a menu command of the project window opens: a dialog, or a
  // window in the work area.
  Texts menu_window(int command, const std::function<void(VgmWidget*)>& inDialog = {}) {
    Texts texts;
    bool read = false;
    onModal = [&](VgmWidget* dialog) {
      read = true;
      texts = read_window(dialog);
      if (inDialog) inDialog(dialog);
    };
    std::vector<VgmWidget*> before;
    for (int i = 0; i < Tkit_MdiWindowCount(); ++i) before.push_back(Tkit_MdiWindowAt(i));
    user::activate(project_window());
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), command)) << "command " << command;
    onModal = nullptr;
    if (read) return texts;
    for (int i = 0; i < Tkit_MdiWindowCount(); ++i) {
      VgmWidget* w = Tkit_MdiWindowAt(i);
      if (std::find(before.begin(), before.end(), w) != before.end()) continue;
      texts = read_window(w);
      if (inDialog) inDialog(w);
      if (Vgm_WindowExists(w)) user::leave(w);
      return texts;
    }
    ADD_FAILURE() << "command " << command << " opened no window";
    return texts;
  }

  // A click on a named child, a page of the window's notebook first.
  static std::function<void(VgmWidget*)> click_on(const char* name, int page = -1) {
    return [name, page](VgmWidget* window) {
      if (page >= 0) user::click_tab(Vgm_ChildByName(window, "NBook"), page);
      VgmWidget* w = Vgm_ChildByName(window, name);
      if (w) user::click(w);
      else ADD_FAILURE() << "no child " << name;
    };
  }

  // The table editor of the first item of the window kind, in the table
  // editors' mode (Options > Table editors), which is left again after.
  Texts table_editor(WindowKind itemKind) {
    InputItem* item = item_of_kind(itemKind);
    if (!item) {
      ADD_FAILURE() << "no item of window kind " << kind_number(itemKind) << " in " << openFile;
      return {};
    }
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandTableEditors));
    std::vector<VgmWidget*> before;
    for (int i = 0; i < Tkit_MdiWindowCount(); ++i) before.push_back(Tkit_MdiWindowAt(i));
    Texts texts;
    EXPECT_TRUE(outline_driver::double_click_item(item, slot));
    Vgm_ProcessEvents();
    for (int i = 0; i < Tkit_MdiWindowCount(); ++i) {
      VgmWidget* w = Tkit_MdiWindowAt(i);
      if (std::find(before.begin(), before.end(), w) != before.end()) continue;
      texts = read_window(w);
      if (Vgm_WindowExists(w)) user::leave(w);
      break;
    }
    Vgm_ProcessEvents();
    EXPECT_FALSE(texts.empty()) << "no table editor opened";
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandClassicWindows));
    return texts;
  }

  // The names of the open project's items, products and partners: a
  // window shows them in its grids, and no page names them.
  Texts project_names() {
    Texts names;
    add_texts(names, window_texts::shown_texts(project_window()));
    std::function<void(const InputItem*)> walk = [&](const InputItem* i) {
      for (; i; i = i->nextSibling) {
        names.insert(help_page::comparable(item_name(static_cast<int>(i->nameNumber), i->listKind, 0, slot)));
        walk(i->firstChild);
      }
    };
    walk(slots[slot].data.inputRoot);
    return names;
  }

  // The first table of the results, shown in a results window.
  Texts results_window() {
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandViewResults));
    Vgm_ProcessEvents();
    std::function<ResultNode*(ResultNode*)> first_table = [&](ResultNode* n) -> ResultNode* {
      for (; n; n = n->nextSibling) {
        if (n->nodeKind == nodeKindTable && n->group != 20) return n;
        if (ResultNode* f = first_table(n->firstChild)) return f;
      }
      return nullptr;
    };
    ResultNode* table = first_table(slots[slot].data.resultRoot);
    if (!table || !outline_driver::show_node(table, slot) ||
        !outline_driver::double_click_line(outline_driver::outline_of(slot), table->outlineLine)) {
      ADD_FAILURE() << "no table of the results opens";
      return {};
    }
    Vgm_ProcessEvents();
    auto* window = static_cast<VgmWidget*>(table->window);
    if (!window) return {};
    Texts texts = read_window(window);
    user::leave(window);
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandViewInputs));
    return texts;
  }

  // The dialog a command of the project window's menu opens for an item
  // chosen on the outline by a click on its line.
  Texts outline_dialog(const std::string& key, int command) {
    InputItem* item = unchanged::item_of_key(key, slot);
    if (!item || !outline_driver::click_item(item, slot)) {
      ADD_FAILURE() << "no line " << key;
      return {};
    }
    return menu_window(command);
  }

  // The chart defaults: Chart > Chart series... on a chart that offers no
  // changes of its own.
  Texts chart_defaults() {
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandViewResults));
    Vgm_ProcessEvents();
    ResultNode* chart = nullptr;
    std::function<void(ResultNode*)> find = [&](ResultNode* n) {
      for (; n && !chart; n = n->nextSibling) {
        const GraphDefinition* g = n->nodeKind == nodeKindChart ? shown_graph_definition(n) : nullptr;
        if (g && g->seriesDialogAllowed == 0) chart = n;
        find(n->firstChild);
      }
    };
    find(slots[slot].data.resultRoot);
    Texts texts;
    if (!chart || !outline_driver::show_node(chart, slot) ||
        !outline_driver::double_click_line(outline_driver::outline_of(slot), chart->outlineLine) || !chart->window) {
      ADD_FAILURE() << "no chart without changes opens";
    } else {
      auto* window = static_cast<VgmWidget*>(chart->window);
      onModal = [&](VgmWidget* dialog) { texts = read_window(dialog); };
      EXPECT_TRUE(unchanged::choose_menu_command(window, commandChartSeries));
      onModal = nullptr;
      user::leave(window);
    }
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandViewInputs));
    return texts;
  }

  // F1 on the chart of the internal rate against changes opens the returns
  // page, whose paragraph on that chart the user reads beside it.
  static void f1_on_chart(VgmWidget* window) {
    EXPECT_TRUE(unchanged::choose_menu_command(window, commandContextHelp));
    EXPECT_EQ(Vgm_HelpPageTitle(), "Returns: return on total investment and return on equity");
    EXPECT_NE(Vgm_HelpPageText().find("Internal rate of return against changes"), std::string::npos);
    const char* folder = std::getenv("VARNOK_TEST_PICTURES");
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!folder || !*folder || w->objectName() != "HelpViewer" || !w->isVisible()) continue;
      QDir().mkpath(QString::fromLocal8Bit(folder));
      w->grab().save(QString::fromLocal8Bit(folder) + "/help-viewer-irr-against-changes.png");
    }
    render_test_picture(window, "irr-against-changes chart under the help viewer");
    Vgm_QuitHelp();
  }

  // The legends of every chart of the results, each chart opened by a
  // double click on its outline line, by the help context F1 opens from it;
  // the entries of the Chart menu as an open chart's window shows them.
  std::map<int, Texts> chart_legends(Texts& chartMenuEntries) {
    std::map<int, Texts> legends;
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandViewResults));
    Vgm_ProcessEvents();
    std::vector<ResultNode*> charts;
    std::function<void(ResultNode*)> find = [&](ResultNode* n) {
      for (; n; n = n->nextSibling) {
        if (n->nodeKind == nodeKindChart) charts.push_back(n);
        find(n->firstChild);
      }
    };
    find(slots[slot].data.resultRoot);
    for (ResultNode* chart : charts) {
      if (!outline_driver::show_node(chart, slot) ||
          !outline_driver::double_click_line(outline_driver::outline_of(slot), chart->outlineLine) || !chart->window) {
        ADD_FAILURE() << "a chart does not open";
        continue;
      }
      auto* window = static_cast<VgmWidget*>(chart->window);
      // The window gives its menus their texts when it becomes active.
      user::activate(window);
      Vgm_ProcessEvents();
      add_chart_menu_entries(chartMenuEntries, window);
      WindowContext ctx;
      ctx.kind = WindowKind::results;
      ctx.object = chart;
      ctx.slot = slot;
      Texts& into = legends[help_context_of(&ctx)];
      // The pages are UTF-8; the program's texts are in the code page.
      if (auto* drawn = static_cast<VgmWidget*>(chart->chartWidget)) {
        for (int s = 0; s <= Tkit_ChartSeriesCount(drawn); ++s)
          into.insert(help_page::comparable(ansi_to_utf8(Tkit_ChartSeriesLabel(drawn, s))));
      }
      if (const GraphDefinition* g = shown_graph_definition(chart); g && g->chartKind == irrAgainstChanges)
        f1_on_chart(window);
      user::leave(window);
    }
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandViewInputs));
    return legends;
  }

  // The program's window with its menus and tool bar, and the project
  // window in the view the command chooses.
  Texts main_window() {
    Texts texts;
    add_texts(texts, window_texts::shown_texts(Vgm_MainWindow()));
    return texts;
  }
  Texts project_window_in(int view) {
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), view));
    Vgm_ProcessEvents();
    Texts texts = main_window();
    add_texts(texts, window_texts::shown_texts(project_window()));
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandViewInputs));
    return texts;
  }

  // The help viewer, as Help > Help contents shows it.
  Texts help_viewer() {
    EXPECT_TRUE(unchanged::choose_menu_command(project_window(), commandHelpContents));
    Texts texts;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "HelpViewer" && w->isVisible()) add_texts(texts, window_texts::shown_texts(w));
    Vgm_QuitHelp();
    return texts;
  }
};

struct Way {
  const char* page;
  const char* project;  // below the source folder
  std::function<Texts(HelpLabels&)> read;
  const char* kind = nullptr;  // the kind of the window, as the page's table of parts names it
};

// The pages that explain their window field by field: each names every
// label its window shows.
const std::set<std::string> pagesNamingEveryLabel = {
    "006-products.md",     "015-production-cost.md", "017-working-capital.md", "020-loan.md",
    "027-opening-values.md", "036-economic-input.md", "048-template-chooser.md", "090-sales-editor.md",
    "091-equity-editor.md",
};
// The first heading of a page's table of the parts each kind of its window
// shows.
constexpr const char* partsHeading = "Part";
// The buttons every dialog has, which no page needs to name.
constexpr int textOk = 65, textCancel = 66;

// A label names a field when it has a word of letters and no digit: a
// number, a date or a period is a value, a mark ("x", "% p.a.") a unit; a
// text wholly in brackets, or in capitals ("MM/DD/YYYY"), a hint of how to
// type; a sentence a note the page says in its own words.
bool names_a_field(const std::string& label) {
  constexpr int shortestWord = 3;
  int letters = 0, small = 0;
  for (unsigned char c : label) {
    if (std::isdigit(c)) return false;
    if (std::isalpha(c)) ++letters;
    if (std::islower(c)) ++small;
  }
  const std::string c = help_page::comparable(label);
  const bool hint = (!c.empty() && c.front() == '(' && c.back() == ')') || small == 0;
  const bool sentence = !c.empty() && c.back() == '.';
  return letters >= shortestWord && !hint && !sentence;
}

// The page's words as comparable text, its marks taken out.
std::string page_words(const std::string& text) {
  std::string plain;
  for (char c : text)
    if (c != '*' && c != '|') plain += c;
  return help_page::comparable(plain);
}

constexpr const char* brickPlant = "examples/brick_plant.Q30";
constexpr const char* fishCannery = "examples/fish_cannery.Q30";
constexpr const char* dairy = "examples/dairy.Q30";
constexpr const char* fullExample = "tests/data/example_full_project.Q30";

std::function<Texts(HelpLabels&)> item(WindowKind kind) {
  return [kind](HelpLabels& t) { return t.item_window(kind); };
}
std::function<Texts(HelpLabels&)> dialog_of(WindowKind kind, const char* button, int page = -1) {
  return [=](HelpLabels& t) { return t.dialog_of_item_window(kind, HelpLabels::click_on(button, page)); };
}
std::function<Texts(HelpLabels&)> command(int number) {
  return [number](HelpLabels& t) { return t.menu_window(number); };
}
// A production-cost item's window: of a cost common to all products (the
// first branch of a project with several products) or of a product's own.
std::function<Texts(HelpLabels&)> cost_item(bool common) {
  return [common](HelpLabels& t) {
    return t.item_window(WindowKind::productionCost, {}, [common](const InputItem& i) { return (i.key[0] == 1) == common; });
  };
}
std::function<Texts(HelpLabels&)> table_editor(WindowKind itemKind) {
  return [itemKind](HelpLabels& t) { return t.table_editor(itemKind); };
}

// The switching values of the sensitivity analysis, by its button.
std::function<Texts(HelpLabels&)> switching_values(const char* button) {
  return [button](HelpLabels& t) {
    Texts texts;
    t.menu_window(commandSensitivity, [&](VgmWidget* sensitivity) {
      onModal = [&](VgmWidget* dialog) { texts = read_window(dialog); };
      user::click(Vgm_ChildByName(sensitivity, button));
      onModal = nullptr;
    });
    return texts;
  };
}

std::vector<Way> ways() {
  using K = WindowKind;
  return {
      {"001-main-window.md", brickPlant, [](HelpLabels& t) { return t.main_window(); }},
      {"002-identification.md", fullExample, item(K::identification)},
      {"003-further-options.md", fullExample, dialog_of(K::identification, "MoreBut")},
      {"006-products.md", fullExample, item(K::productList)},
      {"007-currencies.md", fullExample, item(K::currencies)},
      {"008-currency-notes.md", fullExample, dialog_of(K::currencies, "NotesBut")},
      {"009-partners.md", fullExample, item(K::partners)},
      {"010-planning-horizon.md", fullExample, item(K::planningHorizon)},
      {"011-inflation.md", fullExample, item(K::inflation)},
      {"012-discounting.md", fullExample, item(K::discounting)},
      {"013-investment.md", brickPlant, item(K::investment)},
      {"014-disposal.md", brickPlant,
       [](HelpLabels& t) {
         return t.dialog_of_item_window(K::investment, [](VgmWidget* w) {
           user::click_cell(Vgm_ChildByName(w, "GridLBox"), investmentDisposalColumn, 1);
         });
       }},
      {"015-production-cost.md", dairy, cost_item(true), "A cost common to all products"},
      {"015-production-cost.md", dairy, cost_item(false), "A product's own cost item"},
      {"016-sales.md", brickPlant, item(K::sales)},
      {"017-working-capital.md", brickPlant, item(K::workingCapital)},
      {"018-equity.md", brickPlant, item(K::equity)},
      {"019-subsidies.md", fullExample, item(K::subsidies)},
      {"020-loan.md", brickPlant, item(K::loan)},
      {"021-distribution.md", fullExample, item(K::distribution)},
      {"022-depreciation-additions.md", fullExample, item(K::depreciationAdditions)},
      {"023-tax-allowances.md", fullExample, item(K::taxAllowances)},
      {"024-taxes.md", dairy, item(K::taxes)},
      {"025-tax-brackets.md", dairy, dialog_of(K::taxes, "BracketsBut")},
      {"026-tax-years.md", dairy, dialog_of(K::taxes, "YearsBut")},
      {"027-opening-values.md", fullExample, item(K::productParameters)},
      {"029-results-window.md", brickPlant, [](HelpLabels& t) { return t.results_window(); }},
      {"031-economic-settings.md", fishCannery, item(K::economicSettings)},
      {"032-economic-user-item.md", fullExample, item(K::economicUserItem)},
      {"034-employment.md", fishCannery, item(K::employment)},
      {"035-economic-output.md", fishCannery, item(K::economicOutput)},
      {"036-economic-input.md", fishCannery, item(K::economicInput)},
      {"037-valuation-calculator.md", fishCannery, dialog_of(K::economicOutput, "CalcBut")},
      {"039-loan-depreciation.md", brickPlant, dialog_of(K::loan, "InterestDeprBut", loanInterestPage)},
      {"044-print-selection.md", brickPlant, command(commandPrintSelection)},
      {"045-print-options.md", brickPlant, command(commandPrintOptions)},
      {"048-template-chooser.md", brickPlant, command(commandNewProject)},
      {"064-calculation.md", brickPlant, command(commandCalculate)},
      // The cost centre an item is charged to leads to the keys of its products.
      {"066-allocation-keys.md", dairy,
       [](HelpLabels& t) {
         Texts texts;
         t.item_window(K::productionCost, [&](VgmWidget* window) {
           onModal = [&](VgmWidget* picker) {
             onModal = [&](VgmWidget* keys) { texts = read_window(keys); };
             user::click(Vgm_ChildByName(picker, "KeyBut"));
             onModal = nullptr;
           };
           user::click(Vgm_ChildByName(window, "AllocBut"));
           onModal = nullptr;
         });
         return texts;
       }},
      {"070-calculator.md", brickPlant, command(commandCalculator)},
      {"071-defaults.md", brickPlant, command(commandDefaults)},
      {"074-sensitivity.md", fishCannery, command(commandSensitivity)},
      {"075-switching-values.md", brickPlant, switching_values("SwitchABut")},
      {"075-switching-values.md", brickPlant, switching_values("SwitchBBut")},
      {"038-structure-editor.md", brickPlant, [](HelpLabels& t) { return t.outline_dialog("10.1.5", commandStructure); }},
      {"050-chart-defaults.md", brickPlant, [](HelpLabels& t) { return t.chart_defaults(); }},
      {"062-paste-percent.md", brickPlant,
       [](HelpLabels& t) {
         return t.dialog_of_item_window(K::investment, [](VgmWidget* w) {
           user::click_cell(Vgm_ChildByName(w, "GridLBox"), investmentQuantityColumn, 1);
           EXPECT_TRUE(unchanged::choose_menu_command(w, commandCopy));
           EXPECT_TRUE(unchanged::choose_menu_command(w, commandPaste));
         });
       }},
      {"080-number-format.md", brickPlant,
       [](HelpLabels& t) {
         Texts texts;
         t.menu_window(commandDefaults, [&](VgmWidget* defaults) {
           onModal = [&](VgmWidget* dialog) { texts = read_window(dialog); };
           user::click(Vgm_ChildByName(defaults, "FormatBut"));
           Vgm_ProcessEvents();
           onModal = nullptr;
         });
         return texts;
       }},
      {"086-derived-product-sales.md", fullExample, item(K::derivedProductSales)},
      {"090-sales-editor.md", brickPlant, table_editor(K::sales)},
      {"091-equity-editor.md", brickPlant, table_editor(K::equity)},
      {"201-input-tree.md", brickPlant, [](HelpLabels& t) { return t.project_window_in(commandViewInputs); }},
      {"202-results-to-calculate.md", brickPlant,
       [](HelpLabels& t) { return t.project_window_in(commandViewResultsTree); }},
      {"204-results-tree.md", brickPlant, [](HelpLabels& t) { return t.project_window_in(commandViewResults); }},
      {"using-help.md", brickPlant, [](HelpLabels& t) { return t.help_viewer(); }},
  };
}

// A window of one kind shows the parts the page's table gives that kind
// and none of those it says the kind does not show.
void check_parts(const help_page::KindTable& parts, const std::string& kind, const Texts& shown) {
  ASSERT_TRUE(std::find(parts.kinds.begin(), parts.kinds.end(), kind) != parts.kinds.end())
      << "the page's table of parts has no column for this kind";
  for (const help_page::KindRow& row : parts.rows) {
    for (const std::string& label : row.labels) {
      const bool is = shown.count(help_page::comparable(label)) > 0;
      if (row.shownBy.count(kind)) {
        EXPECT_TRUE(is) << "\"" << label << "\" is shown, the page says, but is not";
      }
      if (row.hiddenBy.count(kind)) {
        EXPECT_FALSE(is) << "\"" << label << "\" is not shown, the page says, but is";
      }
    }
  }
}

bool results_page(const help_page::Page& page) {
  constexpr int firstResultsContext = 210, lastResultsContext = 248;
  return std::any_of(page.contexts.begin(), page.contexts.end(),
                     [](int c) { return c >= firstResultsContext && c <= lastResultsContext; });
}

}  // namespace

TEST_F(HelpLabels, EveryLabelAPageNamesIsATextOfItsWindowOrAMenuEntry) {
  runWithSteps([&] {
    MessageBoxHooks hooks{};
    hooks.showErrorBox = answer_ok;
    hooks.showNoticeBox = answer_ok;
    hooks.askOkCancel = answer_cancel;
    hooks.askYesNo = answer_no;
    hooks.askYesNoCancel = answer_cancel;
    hooks.askYesAllNoCancel = answer_no_to_all;
    set_message_box_hooks(hooks);
    Vgm_SetModalHook(answer_modal);
    const std::vector<Menu> menus = resource_menus();
    ASSERT_GT(menus.size(), 8u);
    // A page may name the texts of its window as it shows for several
    // items (an output's and an input's calculator): the ways' texts
    // together.
    std::multimap<std::string, Way> byPage;
    for (Way& w : ways()) byPage.emplace(w.page, w);
    int checked = 0;
    for (const help_page::Page& page : help_page::read_pages()) {
      SCOPED_TRACE(page.file);
      const Labels labels = labels_of(page.text);
      for (const std::vector<std::string>& path : labels.menuEntries)
        EXPECT_TRUE(menu_has(menus, path)) << "\"" << path[0] << " > " << path[1] << "\" is no menu entry";
      // The results pages name the rows of their tables (HelpRows).
      if (labels.ofWindow.empty() || results_page(page)) continue;
      const auto [first, last] = byPage.equal_range(page.file);
      if (first == last) {
        ADD_FAILURE() << "the page names labels, but there is no way to its window here";
        continue;
      }
      Texts shown;
      const help_page::KindTable parts = help_page::kind_table(page.text, partsHeading);
      const bool namesEveryLabel = pagesNamingEveryLabel.count(page.file) > 0;
      const std::string words = page_words(page.text);
      for (auto way = first; way != last; ++way) {
        ASSERT_NO_FATAL_FAILURE(use(way->second.project));
        const Texts texts = way->second.read(*this);
        EXPECT_FALSE(texts.empty()) << "the window shows nothing";
        shown.insert(texts.begin(), texts.end());
        if (way->second.kind) {
          SCOPED_TRACE(way->second.kind);
          Texts visible;  // a hidden panel's title is no part the kind shows
          add_texts(visible, labelsOfLastWindow);
          check_parts(parts, way->second.kind, visible);
        }
        if (!namesEveryLabel) continue;
        const Texts names = project_names();
        for (const std::string& label : labelsOfLastWindow) {
          const std::string c = help_page::comparable(label);
          if (!names_a_field(label) || names.count(c) || c == help_page::comparable(text_by_number(textOk, 0)) ||
              c == help_page::comparable(text_by_number(textCancel, 0)))
            continue;
          EXPECT_NE(words.find(c), std::string::npos) << "the window shows \"" << label << "\", the page names it not";
        }
      }
      for (const std::string& label : labels.ofWindow)
        EXPECT_TRUE(shown.count(help_page::comparable(label))) << "\"" << label << "\" is no text of the window";
      ++checked;
    }
    EXPECT_GT(checked, 30);
    onModal = nullptr;
  });
}

// The results pages speak of their charts in the charts' own words: a name
// in double quotes is a legend of a chart that opens the page, or one of
// the words the internal-rate curves give a rejected rate. Every page's
// "Chart > ..." names an entry of the results window's Chart menu as the
// menu reads it.
TEST_F(HelpLabels, TheChartParagraphsNameTheChartsLegendsAndTheirMenuEntries) {
  runWithSteps([&] {
    MessageBoxHooks hooks{};
    hooks.showErrorBox = answer_ok;
    hooks.showNoticeBox = answer_ok;
    hooks.askOkCancel = answer_cancel;
    hooks.askYesNo = answer_no;
    hooks.askYesNoCancel = answer_cancel;
    set_message_box_hooks(hooks);
    Vgm_SetModalHook(answer_modal);
    ASSERT_NO_FATAL_FAILURE(use(brickPlant));
    Texts chartEntries;
    const std::map<int, Texts> legends = chart_legends(chartEntries);
    ASSERT_GT(legends.size(), 5u);
    ASSERT_FALSE(chartEntries.empty());
    // above 1000 %, below -1000 %, no rate, no rate within +-1000 %
    constexpr int firstRateMark = 1760, lastRateMark = 1763;
    Texts rateMarks;
    for (int n = firstRateMark; n <= lastRateMark; ++n)
      rateMarks.insert(help_page::comparable(ansi_to_utf8(text_by_number(n, 0))));
    const std::string chartMenu = "chart > ";
    int named = 0, entries = 0;
    for (const help_page::Page& page : help_page::read_pages()) {
      SCOPED_TRACE(page.file);
      const std::string text = help_page::comparable(page.text);
      for (std::size_t at = text.find(chartMenu); at != std::string::npos; at = text.find(chartMenu, at + 1)) {
        const std::string after = text.substr(at + chartMenu.size());
        const bool entry = std::any_of(chartEntries.begin(), chartEntries.end(),
                                       [&](const std::string& e) { return !e.empty() && after.rfind(e, 0) == 0; });
        EXPECT_TRUE(entry) << "\"Chart > " << after.substr(0, 30) << "\" starts no entry of the Chart menu";
        ++entries;
      }
      if (!results_page(page)) continue;
      Texts own;
      for (int c : page.contexts)
        if (legends.count(c)) own.insert(legends.at(c).begin(), legends.at(c).end());
      if (own.empty()) continue;  // no chart opens the page
      own.insert(rateMarks.begin(), rateMarks.end());
      for (const std::string& q : help_page::quoted_spans(page.text)) {
        EXPECT_TRUE(own.count(help_page::comparable(q))) << "\"" << q << "\" is no legend of the page's charts";
        ++named;
      }
    }
    EXPECT_GT(named, 5);
    EXPECT_GT(entries, 10);
    onModal = nullptr;
  });
}
