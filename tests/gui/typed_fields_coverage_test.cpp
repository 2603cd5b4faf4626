// The tables of typed fields are whole: every child of an input window of
// windows/ that takes an entry (a text field or area, a combo box, a check
// box or radio button, a grid) is a row of its folder's table or named here
// with the reason it is not; a field that only shows (no typing of its own)
// needs no row. The windows come from the modules' recipes, their children
// from the layouts in resources/modules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "typed_fields_tables.h"

namespace {

// Children that take an entry but are no row, and why ("layout child").
const std::map<std::string, std::string> notRows = {
    {"win_pid Win2 NoteTEd", "a note on the options"},
    {"win_prod Win1 ProductLBox", "the list of the products: the panel below it edits the chosen one"},
    {"win_curr Win1 CurrencyLBox", "the list of the currencies: the panel below it edits the chosen one"},
    {"win_infl Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_disc Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_stb Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_edit Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_all Win1 Inputline", "the grid's input line: the grid's rows type through it"},
    {"win_all Win1 KeyLBox", "the list of the keys: the editor below it edits the chosen one"},
    {"win_cc Win1 ProductsLBox", "a list to choose from: Add moves its chosen products to the centre's"},
    {"win_cc Win1 FlaggedLBox", "a list to choose from: Remove takes its chosen products off the centre"},
    {"win_cc Win1 Description",
     "the name of a centre of the template takes no typing, and the projects have no centre of the user's"},
    {"win_edit Win1 TemplateRBut",
     "it adds the template's sub-items a group lacks, and the projects' groups lack none"},
    {"win_phor Win1 StripLBox",
     "the month strip: a click chooses the month the division starts from (the division rows)"},
    {"win_pid Win1 FinancialRBut", "the financial analysis is always on: a click only shows it so"},
    {"win_inv Win1 Inputline", "the grid's input line: the grid's rows type through it"},
    {"win_pcost Win1 Inputline", "the grid's input line: the grid's rows type through it"},
    {"win_sales Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_cdm Win2 Inputline", "the grid's input line: the grid's rows type through it"},
    {"win_nwc Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_pcost Win1 CapacityTEd", "it shows the product's capacity, typed in the products window"},
    {"win_pcost Win1 ProductTEd", "it shows the product the cost belongs to"},
    {"win_pcost Win1 CostLBox", "it shows each period's resulting cost"},
    {"win_equ Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_subs Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_taxes Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_allo Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_dadj Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_dist Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_taxes Win1 NameTEd", "the tax items are the template's: their names take no typing"},
    {"win_allo Win1 NameTEd", "the tax items are the template's: their names take no typing"},
    {"win_dadj Win1 NameTEd", "the tax items are the template's: their names take no typing"},
    {"win_taxes Win1 LocalRBut", "taxes are booked in the local column: the column buttons are dimmed"},
    {"win_taxes Win1 ForeignRBut", "taxes are booked in the local column: the column buttons are dimmed"},
    {"win_allo Win1 LocalRBut", "taxes are booked in the local column: the column buttons are dimmed"},
    {"win_allo Win1 ForeignRBut", "taxes are booked in the local column: the column buttons are dimmed"},
    {"win_dadj Win1 LocalRBut", "taxes are booked in the local column: the column buttons are dimmed"},
    {"win_dadj Win1 ForeignRBut", "taxes are booked in the local column: the column buttons are dimmed"},
    {"win_loan Win1 LoanLBox", "it shows the disbursements per period that the dated drawings give: it only copies"},
    {"win_loan Win1 FlowLBox", "the list of the drawings: the panel above it edits the chosen one"},
    {"win_loan Win1 InterestLBox", "the list of the rate changes: the panel above it edits the chosen one"},
    {"win_taxes Win2 BracketLBox", "the list of the brackets: the field above it edits the chosen one"},
    {"win_jv Win1 PartnerLBox", "the list of the partners: the panel above it edits the chosen one"},
    {"win_ecal Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_eemp Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_eind Win1 InputTEd", "the grid's input line: the grid's rows type through it"},
    {"win_eemp Win1 LocalRBut", "the figures are in the local column: the column buttons are dimmed"},
    {"win_eemp Win1 ForeignRBut", "the figures are in the local column: the column buttons are dimmed"},
    {"win_eflo Win1 LoansLBox", "the list of the loans taken in: Remove takes one out, nothing is typed"},
    {"win_dsp Win3 OverviewLBox", "the overview only shows the valuations and copies them"},
    {"win_einp Win1 InfoPanel/ForeignRBut", "it shows the column of the item valued: the other button is dimmed"},
    {"win_einp Win1 InfoPanel/LocalRBut", "it shows the column of the item valued: the other button is dimmed"},
    {"win_einp Win1 InfoPanel/RefLBox", "it shows the item's reference periods: dimmed"},
    {"win_eout Win1 InfoPanel/ForeignRBut", "it shows the column of the item valued: the other button is dimmed"},
    {"win_eout Win1 InfoPanel/LocalRBut", "it shows the column of the item valued: the other button is dimmed"},
    {"win_eout Win1 InfoPanel/RefLBox", "it shows the item's reference periods: dimmed"},
};

// Whole windows without rows, and why.
const std::map<std::string, std::string> notWindows = {
    {"win_phor Win2", "it lists what a store of the horizon refitted"},
    {"win_cc Win2", "it lists cost items a centre no longer fits"},
    {"win_edit Win2", "it asks the share of a copy command, no data of the project"},
    {"win_edit Win3", "it asks the percentage of a paste command, no data of the project"},
    {"win_inv Win3", "a view of the sensitivity analysis that shows an item and stores nothing"},
    {"win_pcost Win2", "a view of the sensitivity analysis that shows an item and stores nothing"},
    {"win_sales Win2", "a view of the sensitivity analysis that shows an item and stores nothing"},
    {"win_eind Win2", "a view of the sensitivity analysis that shows an item and stores nothing"},
};

// The folders whose windows have their table.
const std::vector<std::pair<std::string, const typed::Table*>> folders = {
    {"setup", &typed::set_up_table()},
    {"invest", &typed::invest_table()},
    {"finance", &typed::finance_table()},
    {"economic", &typed::economic_table()},
};

// Gives the whole content in one string, because the recipe patterns may match across a line
// break, which reading line by line would miss. A file that can't be opened gives an empty string
// and no error, so it simply adds no windows.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The layout windows ("win_pid Win1") the recipes of the folder's modules
// name.
std::set<std::string> recipe_windows(const std::string& folder) {
  const std::filesystem::path root = std::filesystem::path(VARNOK_SOURCE_DIR) / "windows" / folder;
  // The module and the window must follow each other directly, in this order; only white space,
  // line breaks included, may stand between the comma and .window. A recipe written with another
  // member between the two is not found by this pattern.
  const std::regex named(R"re(\.module = "(\w+)",\s*\.window = "(\w+)")re");
  // Recipes built through valuation_recipe name only their module, so the first pattern can't see
  // them; the loop below adds Win1 for them.
  const std::regex valuation(R"re(valuation_recipe\("(\w+)")re");
  std::set<std::string> windows;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // The match iterators point into this string and don't copy it, so it has to be a named
    // variable that outlives both loops.
    const std::string text = file_text(entry.path());
    for (std::sregex_iterator m(text.begin(), text.end(), named), end; m != end; ++m)
      windows.insert((*m)[1].str() + " " + (*m)[2].str());
    for (std::sregex_iterator m(text.begin(), text.end(), valuation), end; m != end; ++m)
      windows.insert((*m)[1].str() + " Win1");
  }
  // Being a set, it holds a window once even when several recipes name it, so its children are
  // checked once.
  return windows;
}

// One entry field of a layout, under both names by which the tables may know it: a row or a reason
// can give the full path or the bare name.
struct Child {
  std::string path;  // with the panels above it: "InputPanel/NameTEd"
  std::string name;
};

// The children of the layout window that take an entry: the classes that
// do, less the fields whose options say they take no typing.
std::vector<Child> entry_children(const std::string& layout) {
  // The layout is split at its first space: "win_pid Win1" gives the module win_pid, which names
  // the .res file, and the window Win1, which is looked for inside it.
  const std::string module = layout.substr(0, layout.find(' '));
  const std::string window = layout.substr(layout.find(' ') + 1);
  // A layout file that can't be opened ends the reading loop at once and gives an empty list; the
  // test then reports that no child takes an entry.
  std::ifstream in(std::filesystem::path(VARNOK_SOURCE_DIR) / "resources/modules" / (module + ".res"));
  const std::regex header(R"(^window (\w+) )");
  // The groups are class, name, the rest and an opening brace at the line's end. The rest matches
  // as little as it can, so that a closing "{" falls into the fourth group and is not swallowed by
  // the third; whether that group matched tells if the line opens a block.
  const std::regex child(R"(^\s*(\w+) (\w+)(.*?)(\{)?\s*$)");
  const std::regex options(R"(options=(\d+))");
  const std::set<std::string> entryClasses = {"TEd", "TArea", "CBox", "CBut", "RBut", "LBox"};
  // A bit of the options number, not its whole value, so it is tested with &.
  constexpr int readOnly = 2;
  std::vector<Child> children;
  // The blocks open at the current line, outermost first, with an entry for each block opened by a
  // child. The window's own block is not among them, and that is how its closing brace is told
  // from the others.
  std::vector<std::string> panels;
  bool inWindow = false;
  std::string line;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_search(line, m, header)) {
      // Each window line decides anew whether the lines after it count, so the children of the
      // other windows in the same file are passed over. The continue also keeps the window's own
      // brace from being pushed as a block.
      inWindow = m[1] == window;
      panels.clear();
      continue;
    }
    if (!inWindow) continue;
    // A line whose first character other than a space is "}" closes the innermost block. With no
    // block open it closes the window itself, and the lines after it no longer count.
    if (line.find_first_not_of(' ') != std::string::npos && line[line.find_first_not_of(' ')] == '}') {
      if (panels.empty())
        inWindow = false;
      else
        panels.pop_back();
      continue;
    }
    if (!std::regex_match(line, m, child)) continue;
    const std::string cls = m[1], name = m[2], rest = m[3];
    // This has to come before the class check below, which skips panels and pages: a block left
    // unpushed would let its closing brace pop the wrong panel or end the window too early. Blocks
    // other than panels are pushed as an empty name, which keeps the braces paired but adds
    // nothing to the path.
    if (m[4].matched) {
      // A panel, notebook, page or combo box with its entries opens a block.
      if (cls == "Panel")
        panels.push_back(name);
      else
        panels.push_back("");
    }
    if (!entryClasses.count(cls)) continue;
    std::smatch o;
    // With options=6 the bit is set (6 & 2 = 2) and the field is left out; with options=5 it is
    // not (5 & 2 = 0) and the field stays. A child without options counts as taking an entry.
    if (std::regex_search(rest, o, options) && (std::stoi(o[1]) & readOnly)) continue;
    std::string path;
    // Joins the names of the open panels and skips the unnamed blocks: a RefLBox in InfoPanel gets
    // "InfoPanel/RefLBox", also when a page lies around the panel. A child directly in the window
    // keeps its bare name.
    for (const std::string& p : panels) {
      if (!p.empty() && !(m[4].matched && &p == &panels.back())) path += p + "/";
    }
    children.push_back({path + name, name});
  }
  return children;
}

// Compares two independent sources for each folder: the fields the table's rows type into, and the
// fields the layouts offer in the windows the recipes name. A new entry field in a layout
// therefore fails here until it gets a row or a reason.
TEST(TypedFieldsCoverage, EveryChildThatTakesAnEntryIsARowOrSaysWhyNot) {
  for (const auto& [folder, table] : folders) {
    std::map<std::string, std::string> layoutOf;
    // Rows name a way, not a layout, and several ways may open the same one: "output" and "output
    // not traded" both lead to win_eout Win1, so their rows count together for that window.
    for (const typed::Way& way : table->ways) layoutOf[way.name] = way.layout;
    std::set<std::string> rows;  // "layout field"
    for (const typed::Group& g : table->groups) {
      for (const typed::Row& r : g.rows) {
        // Checked before the lookup below, since operator[] would quietly add an empty layout for
        // an unknown way and the row would then cover nothing.
        ASSERT_TRUE(layoutOf.count(r.way)) << r.way << ": no such way";
        rows.insert(layoutOf[r.way] + " " + r.field);
      }
    }
    const std::set<std::string> windows = recipe_windows(folder);
    // Without this, patterns that no longer match the recipes would leave nothing to check and the
    // test would pass.
    ASSERT_FALSE(windows.empty()) << folder;
    for (const std::string& layout : windows) {
      if (notWindows.count(layout)) continue;
      const std::vector<Child> children = entry_children(layout);
      // Guards against a layout that was not found or not understood. A window that truly has no
      // entry field belongs in notWindows with its reason.
      EXPECT_FALSE(children.empty()) << layout << ": no child takes an entry";
      for (const Child& c : children) {
        const std::string key = layout + " " + c.path;
        // Either form of the name will do. A bare name covers the children of that name in
        // whichever panel of the window they lie, while a path covers just the one.
        const bool row = rows.count(key) || rows.count(layout + " " + c.name);
        const bool named = notRows.count(layout + " " + c.name) || notRows.count(key);
        EXPECT_TRUE(row || named) << key << ": takes an entry, yet is no row of the table and has no reason";
        // A reason must go once its field gets a row, so the list of exceptions can't contradict
        // the tables. Both checks are EXPECT, so one run reports all the fields concerned.
        EXPECT_FALSE(row && named) << key << ": a row and named as none";
      }
    }
  }
}

}  // namespace
