// The help pages of resources/help read as the tests that hold them against
// the program read them: the contexts a page answers, the names it sets in
// bold or in double quotes, the first cells of its tables and the menu
// entries it names ("Print > Print options").
#pragma once

#include <set>
#include <string>
#include <vector>

namespace help_page {

struct Page {
  std::string file;                // "017-working-capital.md"
  std::string title;               // of its "# " line
  std::vector<int> contexts;       // of its "Context:" line
  std::vector<std::string> index;  // the words of its "Index:" line
  std::string text;                // the whole source
};

// Every page of the help's source folder, in file-name order.
std::vector<Page> read_pages();

// The texts between pairs of "**" (bold), with their line breaks as spaces.
std::vector<std::string> bold_spans(const std::string& text);
// The texts between pairs of straight double quotes on one line.
std::vector<std::string> quoted_spans(const std::string& text);
// The first cells of the rows of every table whose first heading is one of
// `headings`, each cut at ", " and " / " into the names it lists.
std::vector<std::string> first_cells(const std::string& text, const std::set<std::string>& headings);

// A page that serves several kinds of one window says in a table which
// parts each kind shows: its first heading is `firstHeading`, each further
// heading names a kind, and a row's cells read "shown" or "not shown". The
// labels of each row (its first cell cut as first_cells cuts it), with the
// kinds that show them; empty without such a table.
struct KindRow {
  std::vector<std::string> labels;
  std::set<std::string> shownBy;  // the kinds' headings
  std::set<std::string> hiddenBy;
};
struct KindTable {
  std::vector<std::string> kinds;
  std::vector<KindRow> rows;
};
KindTable kind_table(const std::string& text, const std::string& firstHeading);

// A name as a window shows it and a page names it, made comparable: the
// access-key "&" and a closing "...", ":" or space taken off, runs of
// spaces and line breaks made one space, lower case.
std::string comparable(const std::string& label);

// "Menu > Entry" (and deeper): the parts of a name that names a menu entry,
// empty when it names none.
std::vector<std::string> menu_path(const std::string& name);

}  // namespace help_page
