// The help's index lists each subject once: the viewer's index shows a
// page's title and its index words side by side, so a word that repeats
// the page's own title, or another spelling of a word the index has
// already ("Allocation keys", "allocation keys"), would show twice.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "help_page_reading.h"

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

TEST(HelpIndex, EverySubjectStandsInTheIndexOnceWithOneSpelling) {
  std::map<std::string, std::pair<std::string, std::string>> spelling;  // lower case: spelling, page
  auto enter = [&](const std::string& word, const std::string& page) {
    const auto [at, added] = spelling.emplace(lower(word), std::make_pair(word, page));
    EXPECT_TRUE(added || at->second.first == word)
        << "\"" << word << "\" of " << page << " and \"" << at->second.first << "\" of " << at->second.second;
  };
  const std::vector<help_page::Page> pages = help_page::read_pages();
  ASSERT_GT(pages.size(), 100u);
  for (const help_page::Page& page : pages) enter(page.title, page.file);
  for (const help_page::Page& page : pages) {
    SCOPED_TRACE(page.file);
    EXPECT_FALSE(page.index.empty()) << "the page has no index words";
    for (const std::string& word : page.index) {
      EXPECT_NE(lower(word), lower(page.title)) << "the index repeats the page's title";
      enter(word, page.file);
    }
  }
}
