/*
 * Turns the Markdown help pages into plain values that can be compared with labels and headings.
 * One function loads the pages from disk; the others work on a string passed to them and keep no
 * state between calls, so they can be called in any order. The table readers walk the text line by
 * line, cut a row at its pipes and then cut its first cell into names. Text that doesn't fit the
 * expected form, such as an unpaired mark, is passed over without an error.
 */
#include "help_page_reading.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace help_page {

namespace {

constexpr const char* titleLine = "# ";
constexpr const char* contextLine = "Context:";
constexpr const char* indexLine = "Index:";
constexpr const char* boldMark = "**";
constexpr const char* menuStep = " > ";

// The casts to unsigned char matter here and below: the character functions are undefined for
// negative values, which bytes of non-ASCII letters have where char is signed.
std::string trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  std::size_t start = 0;
  while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
  return s.substr(start);
}

// Line breaks and runs of spaces as one space.
std::string one_line(const std::string& s) {
  std::string out;
  for (char c : s) {
    const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
    // A space at the start or after a kept space is dropped, so at most one is left at the end for
    // trimmed to remove.
    if (space && (out.empty() || out.back() == ' ')) continue;
    out += space ? ' ' : c;
  }
  return trimmed(out);
}

// Gives at least one part, and keeps empty ones: "a;;b" cut at ";" gives "a", "" and "b". The
// separator must not be empty, or the search would never move on.
std::vector<std::string> split(const std::string& s, const std::string& by) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = s.find(by); at != std::string::npos; at = s.find(by, from)) {
    parts.push_back(s.substr(from, at - from));
    from = at + by.size();
  }
  parts.push_back(s.substr(from));
  return parts;
}

std::vector<std::string> table_cells(const std::string& line) {
  std::vector<std::string> cells = split(trimmed(line), "|");
  // The pipes that open and close the row leave an empty cell at each end.
  if (!cells.empty() && trimmed(cells.front()).empty()) cells.erase(cells.begin());
  // Only one cell goes at each end, so an empty last column survives: "| a | |" gives "a" and "".
  // A line of a single pipe gives no cells, which is why callers test for that before they use
  // front().
  if (!cells.empty() && trimmed(cells.back()).empty()) cells.pop_back();
  for (std::string& c : cells) c = trimmed(c);
  return cells;
}

}  // namespace

std::vector<Page> read_pages() {
  std::vector<Page> pages;
  for (const auto& entry : fs::directory_iterator(std::string(VARNOK_SOURCE_DIR) + "/resources/help")) {
    if (entry.path().extension() != ".md") continue;
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    // The values follow the order of Page's fields, so a change of order there must be made here
    // too.
    Page page{entry.path().filename().string(), {}, {}, {}, text.str()};
    std::istringstream lines(page.text);
    for (std::string line; std::getline(lines, line);) {
      // Only the first such line with text after it counts; later ones leave the title alone.
      if (page.title.empty() && line.rfind(titleLine, 0) == 0) page.title = trimmed(line.substr(2));
      if (line.rfind(indexLine, 0) == 0) {
        for (const std::string& word : split(line.substr(std::string(indexLine).size()), ";"))
          if (!trimmed(word).empty()) page.index.push_back(trimmed(word));
      }
      if (line.rfind(contextLine, 0) != 0) continue;
      std::istringstream numbers(line.substr(std::string(contextLine).size()));
      // Reading stops at the first word that is not a number. Numbers of a further context line
      // are added to those already found.
      for (int n; numbers >> n;) page.contexts.push_back(n);
    }
    pages.push_back(std::move(page));
  }
  // The directory iterator gives its entries in no specified order.
  std::sort(pages.begin(), pages.end(), [](const Page& a, const Page& b) { return a.file < b.file; });
  return pages;
}

std::vector<std::string> bold_spans(const std::string& text) {
  std::vector<std::string> spans;
  const std::string mark = boldMark;
  for (std::size_t open = text.find(mark); open != std::string::npos;) {
    const std::size_t close = text.find(mark, open + mark.size());
    if (close == std::string::npos) break;
    spans.push_back(one_line(text.substr(open + mark.size(), close - open - mark.size())));
    // The search resumes behind the closing mark, so that it isn't taken as the next opening one:
    // "**a** b **c**" gives "a" and "c", not "b".
    open = text.find(mark, close + mark.size());
  }
  return spans;
}

std::vector<std::string> quoted_spans(const std::string& text) {
  std::vector<std::string> spans;
  std::istringstream lines(text);
  // Going line by line keeps an unpaired quote from shifting the pairs of the lines after it.
  for (std::string line; std::getline(lines, line);) {
    for (std::size_t open = line.find('"'); open != std::string::npos;) {
      const std::size_t close = line.find('"', open + 1);
      if (close == std::string::npos) break;
      spans.push_back(line.substr(open + 1, close - open - 1));
      open = line.find('"', close + 1);
    }
  }
  return spans;
}

namespace {

// The names one first cell lists.
std::vector<std::string> names_of_cell(const std::string& cell) {
  // "A, B / C" gives "A", "B" and "C"; an empty cell gives one empty name.
  std::vector<std::string> names;
  for (const std::string& byComma : split(cell, ", "))
    for (const std::string& name : split(byComma, " / ")) names.push_back(trimmed(name));
  return names;
}

}  // namespace

KindTable kind_table(const std::string& text, const std::string& firstHeading) {
  constexpr const char* shown = "shown";
  constexpr const char* notShown = "not shown";
  KindTable table;
  std::istringstream lines(text);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    if (trimmed(line).rfind('|', 0) != 0) {
      // The first line outside the table ends the reading, so only the first matching table
      // counts.
      if (inside) break;
      continue;
    }
    const std::vector<std::string> cells = table_cells(line);
    if (cells.empty()) continue;
    if (!inside) {
      if (cells.front() != firstHeading) continue;
      inside = true;
      table.kinds.assign(cells.begin() + 1, cells.end());
      continue;
    }
    // Skips the rule under the headings, and also a row whose first cell is empty.
    if (cells.front().find_first_not_of("-:") == std::string::npos) continue;
    KindRow row{names_of_cell(cells.front()), {}, {}};
    // A kind whose cell is missing or reads anything else ends up in neither set.
    for (std::size_t k = 0; k < table.kinds.size() && k + 1 < cells.size(); ++k) {
      if (cells[k + 1] == shown) row.shownBy.insert(table.kinds[k]);
      if (cells[k + 1] == notShown) row.hiddenBy.insert(table.kinds[k]);
    }
    table.rows.push_back(row);
  }
  return table;
}

std::vector<std::string> first_cells(const std::string& text, const std::set<std::string>& headings) {
  std::vector<std::string> names;
  std::istringstream lines(text);
  bool inside = false;  // in the rows of a table whose heading is asked for
  // Stays set until the table ends, so that the rows of a table not asked for are not tested as
  // headings.
  bool headingRow = false;
  for (std::string line; std::getline(lines, line);) {
    const bool tableLine = trimmed(line).rfind('|', 0) == 0;
    if (!tableLine) {
      inside = headingRow = false;
      continue;
    }
    const std::vector<std::string> cells = table_cells(line);
    if (cells.empty()) continue;
    if (!inside && !headingRow) {
      // The table's first line: its headings.
      headingRow = true;
      inside = headings.count(cells.front()) > 0;
      continue;
    }
    if (cells.front().find_first_not_of("-:") == std::string::npos) continue;  // the rule under the headings
    if (!inside) continue;
    for (const std::string& name : names_of_cell(cells.front())) names.push_back(name);
  }
  return names;
}

std::string comparable(const std::string& label) {
  std::string s;
  for (char c : label)
    if (c != '&') s += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  s = one_line(s);
  // Repeats because one cut can bare another ending: "name: ..." loses the dots and the space in
  // the first round and the colon in the second.
  for (bool cut = true; cut;) {
    cut = false;
    for (const std::string end : {"...", ":", " "}) {
      if (s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0) {
        s.erase(s.size() - end.size());
        cut = true;
      }
    }
  }
  return s;
}

std::vector<std::string> menu_path(const std::string& name) {
  // Without this test split would return the whole name as a single part, and a plain name would
  // pass for a menu path.
  if (name.find(menuStep) == std::string::npos) return {};
  std::vector<std::string> parts = split(name, menuStep);
  for (std::string& p : parts) p = trimmed(p);
  return parts;
}

}  // namespace help_page
