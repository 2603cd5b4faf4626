// The generator of the help file refuses pages a reader could not use, each
// with a message that names the page and what is wrong with it, and makes
// the help project of a sound set of pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/tables_tool.h"
#include "support/temp_folder.h"

namespace {

const std::string contents = "# Contents\nId: contents\n\n- [Using help](using-help.md)\n- [Investment](013-investment.md)\n";
const std::string viewerPage = "# Using help\nId: using-help\n\nHow the viewer works.\n";
const std::string investment = "# Investment\nContext: 13\nIndex: depreciation\n\nOne investment item.\n";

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
    const std::string out = tables_tool::run(std::string(VARNOK_BIN_DIR) + "/tools/varnok-helpgen '" +
                                                 folder.path("pages") + "' '" + folder.path("out") +
                                                 "' org.varnok.test 2>&1",
                                             &status);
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
