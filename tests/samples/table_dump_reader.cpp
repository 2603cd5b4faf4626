/*
 * Turns the text of a table dump into DumpTable objects keyed by table number, and answers lookups
 * on them. A "table" line selects the current table, and the heading and row lines after it go to
 * that table; lines before the first one are skipped. Cell names come from matching the heading's
 * columns against a row's, so the original spacing of both must survive until then.
 */
#include <cstdlib>
#include <sstream>

#include "table_identities.h"

// Width 10 gives 7 time cells when file is 2 or more, else 8. The guard keeps a small width from
// going negative and wrapping to a huge size_t.
std::size_t DumpTable::timeCells() const {
  if (width < 4) return 0;
  return static_cast<std::size_t>(file >= 2 ? width - 3 : width - 2);
}

std::string DumpTable::label(std::size_t cell) const {
  if (cell < labels.size() && !labels[cell].empty()) return labels[cell];
  return "cell " + std::to_string(cell);
}

// Status 0 matches any status. The countdown stands last in the condition, so only rows that match
// path and status use it up.
const DumpRow* DumpTable::row(const std::string& path, char status, std::size_t occurrence) const {
  for (const DumpRow& r : rows) {
    if (r.path == path && (status == 0 || r.status == status) && occurrence-- == 0) return &r;
  }
  return nullptr;
}

// Compares addresses, so r must be an element of rows; a copy would count every row of its path.
std::size_t DumpTable::occurrence(const DumpRow& r) const {
  std::size_t n = 0;
  for (const DumpRow& other : rows) {
    if (&other == &r) break;
    if (other.path == r.path) ++n;
  }
  return n;
}

namespace {

// The words of a line with the column each ends in: runs separated by
// two spaces or more (a heading's names) or by one (a row's cells).
std::vector<std::pair<std::string, std::size_t>> words_of(const std::string& text, const char* gap) {
  std::vector<std::pair<std::string, std::size_t>> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    std::size_t end = text.find(gap, i);
    if (end == std::string::npos) end = text.size();
    words.emplace_back(text.substr(i, end - i), end);
    i = end;
  }
  return words;
}

// Each name of the heading belongs to the cell whose column it ends in
// (the cells are right-aligned under their names).
std::vector<std::string> cell_labels(const std::string& heading, const std::string& row, std::size_t cells) {
  std::vector<std::string> labels(cells);
  const std::size_t hash = row.find('#');
  const auto values = words_of(row.substr(0, hash), " ");
  // The row's first two words are its key path and status.
  for (const auto& [name, end] : words_of(heading, "  ")) {
    // Cell c is word c + 2 of the row; a cell under which no name ends keeps an empty label.
    for (std::size_t c = 0; c + 2 < values.size() && c < cells; ++c) {
      if (values[c + 2].second == end) labels[c] = name;
    }
  }
  return labels;
}

// Gives 0 when the name is absent. The 2 skips the spaces around the name.
int field_after(const std::string& line, const std::string& name) {
  const std::size_t at = line.find(" " + name + " ");
  return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + name.size() + 2);
}

}  // namespace

std::map<int, DumpTable> parse_table_dump(const std::string& text) {
  std::map<int, DumpTable> tables;
  std::map<int, std::string> headings;
  DumpTable* table = nullptr;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("table ", 0) == 0) {
      const int number = std::atoi(line.c_str() + 6);
      // Map nodes stay put, so the pointer survives later insertions.
      table = &tables[number];
      table->number = number;
      table->title = field_after(line, "title");
      table->file = field_after(line, "file");
      table->width = field_after(line, "width");
      continue;
    }
    if (!table) continue;
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::size_t hash = line.find('#', first);
    if (line[first] == '#') {
      // Blanks replace the indent and the '#', so the names keep the columns they had in the line.
      headings[table->number] = std::string(first + 1, ' ') + line.substr(first + 1);
      continue;
    }
    std::istringstream fields(line.substr(first, hash == std::string::npos ? std::string::npos : hash - first));
    DumpRow row;
    std::string status;
    fields >> row.path >> status;
    row.status = status.empty() ? 'z' : status[0];
    const std::size_t last = row.path.rfind('>');
    // The key is the last path step: "440>312" gives 312.
    row.key = std::atoi(row.path.c_str() + (last == std::string::npos ? 0 : last + 1));
    for (std::string cell; fields >> cell;) row.cells.push_back(std::strtod(cell.c_str(), nullptr));
    if (hash != std::string::npos)
      row.title = line.substr(hash + 1 + (hash + 1 < line.size() && line[hash + 1] == ' '));
    if (table->labels.empty() && !row.cells.empty() && headings.count(table->number)) {
      table->labels = cell_labels(headings[table->number], line, static_cast<std::size_t>(table->width));
    }
    table->rows.push_back(std::move(row));
  }
  return tables;
}

std::string IdentityFault::text() const {
  std::ostringstream s;
  s.precision(12);
  s << identity << ": table " << table << ", row " << row << ", " << cell << ": expected " << expected << ", found "
    << found << " (difference " << found - expected << ")";
  return s.str();
}
