// The generator of the help file refuses pages a reader could not use, each
// with a message that names the page and what is wrong with it, and makes
// the help project of a sound set of pages; its pages read as CommonMark
// reads their source.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/tables_tool.h"
#include "support/temp_folder.h"

namespace {

const std::string contents = "# Contents\nId: contents\n\n- [Using help](using-help.md)\n- [Investment](013-investment.md)\n";
const std::string viewerPage = "# Using help\nId: using-help\n\nHow the viewer works.\n";
const std::string investment = "# Investment\nContext: 13\nIndex: depreciation\n\nOne investment item.\n";

// Runs the generator on a folder of pages; its messages, *status its exit
// status.
std::string generate(const std::string& pages, const std::string& out, int* status) {
  return tables_tool::run(std::string(VARNOK_BIN_DIR) + "/tools/varnok-helpgen '" + pages + "' '" + out +
                              "' org.varnok.test 2>&1",
                          status);
}

// The HTML with each run of white space one space, as a reader sees it.
std::string one_spaced(const std::string& html) {
  std::string out;
  for (char c : html) {
    const bool space = c == ' ' || c == '\n' || c == '\t';
    if (space && !out.empty() && out.back() == ' ') continue;
    out += space ? ' ' : c;
  }
  return out;
}

// The paragraph of the page that holds the words (its text between <p> and
// </p>); empty when no one paragraph holds them.
std::string paragraph_holding(const std::string& html, const std::string& words) {
  const std::string page = one_spaced(html);
  const std::size_t at = page.find(words);
  if (at == std::string::npos) return {};
  const std::size_t open = page.rfind("<p>", at), close = page.find("</p>", at);
  const std::size_t closedBefore = page.rfind("</p>", at);
  if (open == std::string::npos || close == std::string::npos) return {};
  if (closedBefore != std::string::npos && closedBefore > open) return {};
  return page.substr(open + 3, close - open - 3);
}

struct Case {
  const char* what;
  std::map<std::string, std::string> pages;  // replaced or added; an empty text removes the page
  const char* message;                       // part of the message; null: the pages are sound
};

}  // namespace

TEST(HelpGenerator, RefusesWhatAReaderCouldNotUseAndNamesIt) {
  const Case cases[] = {
      {"sound pages", {}, nullptr},
      {"no title", {{"013-investment.md", "Context: 13\n\nText.\n"}}, "starts with its title"},
      {"no text", {{"013-investment.md", "# Investment\nContext: 13\n"}}, "has no text"},
      {"a context given twice", {{"020-loan.md", "# Loan\nContext: 13\n\nA loan.\n"}}, "context 13 is also given"},
      {"a broken link", {{"013-investment.md", "# Investment\nContext: 13\n\nSee [loan](020-loan.md).\n"}},
       "links to 020-loan.md"},
      {"a page the contents miss", {{"020-loan.md", "# Loan\nContext: 20\n\nA loan.\n"}}, "does not list it"},
      {"no contents page", {{"contents.md", ""}}, "Id: contents"},
      {"a context that is no number", {{"013-investment.md", "# Investment\nContext: thirteen\n\nText.\n"}},
       "takes help-context numbers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    std::map<std::string, std::string> pages{
        {"contents.md", contents}, {"using-help.md", viewerPage}, {"013-investment.md", investment}};
    for (const auto& [name, text] : c.pages) pages[name] = text;
    for (const auto& [name, text] : pages)
      if (!text.empty()) folder.writeFile("pages/" + name, text);
    int status = -1;
    const std::string out = generate(folder.path("pages"), folder.path("out"), &status);
    if (!c.message) {
      EXPECT_EQ(status, 0) << out;
      const std::string project = tables_tool::file_contents(folder.path("out/help.qhp"));
      EXPECT_NE(project.find("id=\"context.13\" ref=\"013-investment.html\""), std::string::npos) << project;
      EXPECT_NE(project.find("<keyword name=\"depreciation\" ref=\"013-investment.html\"/>"), std::string::npos);
      continue;
    }
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

// A page's Markdown as CommonMark reads it: a number that starts a line
// inside a paragraph starts no list (only "1." may break a paragraph), a
// list after a blank line is one, tables, links to pages, text that looks
// like HTML, and the page's context numbers in its head, not on the page.
TEST(HelpGenerator, WritesEachPageAsCommonMarkReadsItsSource) {
  struct Shown {
    const char* what;
    const char* body;
    std::vector<const char*> present;  // in the page's HTML, white space made one space
    std::vector<const char*> absent;
  };
  const Shown cases[] = {
      {"a number inside a paragraph", "A year counts 360 days and a month\n30. A requirement of d days.\n",
       {"<p>A year counts 360 days and a month 30. A requirement of d days.</p>"}, {"<ol", "<li>"}},
      {"a numbered list", "The steps:\n\n1. Open.\n2. Type.\n", {"<ol>", "<li>Open.</li>", "<li>Type.</li>"}, {}},
      {"a list that starts at 3", "Before.\n\n3. Third.\n", {"<ol start=\"3\">", "<li>Third.</li>"}, {}},
      {"a table", "| Page | Rows |\n|---|---|\n| Stocks | items |\n", {"<th>Page</th>", "<td>Stocks</td>"}, {}},
      {"a link to a page", "See [the loan](020-loan.md#fees).\n", {"<a href=\"020-loan.html#fees\">the loan</a>"},
       {".md"}},
      {"text like HTML", "When a < b and <b>not bold</b>.\n", {"a &lt; b", "&lt;b&gt;not bold"}, {"<b>"}},
      {"the context numbers", "One investment item.\n", {"<meta name=\"help-contexts\" content=\"13 14\">"},
       {"Help context"}},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    folder.writeFile("pages/using-help.md", viewerPage);
    folder.writeFile("pages/013-investment.md", std::string("# Investment\nContext: 13 14\n\n") + c.body);
    folder.writeFile("pages/020-loan.md", "# Loan\nContext: 20\n\nA loan.\n");
    folder.writeFile("pages/contents.md", contents + "- [Loan](020-loan.md)\n");
    int status = -1;
    const std::string out = generate(folder.path("pages"), folder.path("out"), &status);
    ASSERT_EQ(status, 0) << out;
    const std::string page = one_spaced(tables_tool::file_contents(folder.path("out/013-investment.html")));
    const std::string body = page.substr(page.find("<body>"));
    for (const char* text : c.present) EXPECT_NE(page.find(text), std::string::npos) << text << " in " << page;
    for (const char* text : c.absent) EXPECT_EQ(body.find(text), std::string::npos) << text << " in " << body;
  }
}

// The help's own page on net working capital keeps the 360/30 rule in one
// paragraph: "a month" and "30." at the start of the next source line.
TEST(HelpGenerator, TheWorkingCapitalPageKeepsItsMonthOfThirtyDaysInOneParagraph) {
  TempFolder folder;
  int status = -1;
  const std::string out = generate(std::string(VARNOK_SOURCE_DIR) + "/resources/help", folder.path("out"), &status);
  ASSERT_EQ(status, 0) << out;
  std::string page;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path("out")))
    if (entry.path().filename().string().rfind("017-", 0) == 0) page = tables_tool::file_contents(entry.path());
  ASSERT_FALSE(page.empty()) << "no page 017";
  EXPECT_NE(paragraph_holding(page, "a month 30."), "") << one_spaced(page);
  EXPECT_EQ(page.find("<ol start=\"30\""), std::string::npos);
}
