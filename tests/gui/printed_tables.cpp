#include "printed_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "pdf_reading.h"

namespace printed_tables {

namespace {

// Words of one cell stand a blank or two apart; the texts of two cells
// stand apart by their insets at least (5 points each side).
constexpr double cellGap = 8.0;
// The right ends of the words of one column, and the rows of one line,
// agree to within this: glyph bearings, and a cell text ending in a blank
// (the text layer has no word for it) ends a blank's width short.
constexpr double alignSlack = 4.0;
constexpr double lineSlack = 2.5;
// Where a row name starts, to within glyph bearings.
constexpr double nameSlack = 2.0;
// Row names are indented by 10 points a level after an inset of 5.
constexpr double nameInset = 5.0;
constexpr double indentStep = 10.0;
constexpr int deepestIndent = 4;
// Failures listed for one table before the rest are only counted.
constexpr std::size_t failuresPerTable = 8;

std::string squeezed(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (space) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, by)) parts.push_back(part);
  if (!text.empty() && text.back() == by) parts.emplace_back();
  return parts;
}

// The text layer's words as typed: entities of the markup and the
// ligatures the PDF's fonts joined letters into are spelled out.
std::string unescaped(std::string text) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"},          {"&gt;", ">"},           {"&quot;", "\""},       {"&apos;", "'"},
      {"&#39;", "'"},         {"&amp;", "&"},          {"\xEF\xAC\x80", "ff"}, {"\xEF\xAC\x81", "fi"},
      {"\xEF\xAC\x82", "fl"}, {"\xEF\xAC\x83", "ffi"}, {"\xEF\xAC\x84", "ffl"}};
  for (const auto& [from, to] : entities) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1))
      text.replace(at, std::strlen(from), to);
  }
  return text;
}

double attribute(const std::string& tag, const char* name) {
  const std::string key = std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  return at == std::string::npos ? 0.0 : std::atof(tag.c_str() + at + key.size());
}

// A run of words of one line that belong together (one cell).
struct Group {
  std::string text;
  double xMin = 0, xMax = 0;
  bool name = false;  // starts where a row name starts
};
struct Line {
  double y = 0;
  std::vector<Group> groups;
  bool named() const { return !groups.empty() && groups.front().name; }
};

bool starts_as_name(double x, double left) {
  for (int depth = 0; depth <= deepestIndent; ++depth) {
    if (std::fabs(x - (left + nameInset + depth * indentStep)) <= nameSlack) return true;
  }
  return false;
}

std::vector<Line> lines_of(const Page& page, double left) {
  std::vector<Word> words = page.words;
  auto centre = [](const Word& w) { return (w.yMin + w.yMax) / 2; };
  std::sort(words.begin(), words.end(), [&](const Word& a, const Word& b) { return centre(a) < centre(b); });
  std::vector<std::vector<Word>> rows;
  double y = -1e9;
  for (const Word& w : words) {
    if (rows.empty() || centre(w) - y > lineSlack) {
      rows.emplace_back();
      y = centre(w);
    }
    rows.back().push_back(w);
  }
  std::vector<Line> lines;
  for (auto& row : rows) {
    std::sort(row.begin(), row.end(), [](const Word& a, const Word& b) { return a.xMin < b.xMin; });
    Line line;
    line.y = centre(row.front());
    for (const Word& w : row) {
      if (line.groups.empty() || w.xMin - line.groups.back().xMax > cellGap) {
        line.groups.push_back(Group{w.text, w.xMin, w.xMax, starts_as_name(w.xMin, left)});
      } else {
        line.groups.back().text += " " + w.text;
        line.groups.back().xMax = w.xMax;
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// A printed table page: its title block, its columns (the right ends of
// their headings and values) with their headings, and its rows.
struct PrintedRow {
  std::string name;
  std::vector<std::string> cells;  // by column of the page
};
struct PrintedPage {
  std::string title;
  std::vector<double> edges;
  std::vector<std::string> headings;
  std::vector<PrintedRow> rows;
};

int column_at(const std::vector<double>& edges, double x) {
  for (std::size_t i = 0; i < edges.size(); ++i) {
    if (std::fabs(edges[i] - x) <= alignSlack) return static_cast<int>(i);
  }
  return -1;
}

PrintedPage read_table_page(const Page& page, double left) {
  const std::vector<Line> lines = lines_of(page, left);
  PrintedPage out;
  // The title block (left-aligned lines), the headings (lines of
  // right-aligned words only), then the rows.
  std::size_t i = 0;
  for (; i < lines.size() && lines[i].named(); ++i) {
    for (const Group& g : lines[i].groups) out.title += (out.title.empty() ? "" : " ") + g.text;
  }
  const std::size_t headingStart = i;
  for (; i < lines.size() && !lines[i].named(); ++i) {}
  const std::size_t rowStart = i;
  std::vector<double> ends;
  for (std::size_t k = headingStart; k < lines.size(); ++k) {
    if (k >= rowStart && !lines[k].named()) continue;  // a stray line under the rows
    for (const Group& g : lines[k].groups) {
      if (!g.name) ends.push_back(g.xMax);
    }
  }
  std::sort(ends.begin(), ends.end());
  // A column's edge is the right end of its widest texts.
  double last = -1e9;
  for (double e : ends) {
    if (out.edges.empty() || e - last > alignSlack)
      out.edges.push_back(e);
    else
      out.edges.back() = e;
    last = e;
  }
  out.headings.assign(out.edges.size(), std::string());
  for (std::size_t k = headingStart; k < rowStart; ++k) {
    for (const Group& g : lines[k].groups) {
      const int c = column_at(out.edges, g.xMax);
      if (c < 0) continue;
      std::string& h = out.headings[static_cast<std::size_t>(c)];
      h += (h.empty() ? "" : " ") + g.text;
    }
  }
  for (std::size_t k = rowStart; k < lines.size(); ++k) {
    if (!lines[k].named()) continue;
    PrintedRow row;
    row.name = lines[k].groups.front().text;
    row.cells.assign(out.edges.size(), std::string());
    for (std::size_t g = 1; g < lines[k].groups.size(); ++g) {
      const int c = column_at(out.edges, lines[k].groups[g].xMax);
      if (c >= 0) row.cells[static_cast<std::size_t>(c)] = lines[k].groups[g].text;
    }
    out.rows.push_back(std::move(row));
  }
  return out;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "\"" : ", \"") + t + "\"";
  return out;
}

// The reading of one table over its pages: the columns and rows still to
// come, and which of its cells the pages showed.
class TableReading {
 public:
  TableReading(const ShownTable& table, std::vector<std::string>& failures) : table_(table), failures_(failures) {
    seenHeading_.assign(table.headings.size(), false);
    seenCell_.assign(table.rowNames.size(), std::vector<bool>(table.headings.size(), false));
  }

  bool done() const { return nextColumn_ == 0 && pageRowStart_ >= table_.rowNames.size() && started_; }

  void read(const PrintedPage& page, std::size_t pageNumber) {
    started_ = true;
    const std::size_t count = table_.headings.size();
    const std::size_t first = nextColumn_;
    // The page's columns are the next ones of the table.
    for (std::size_t j = 0; j < page.headings.size(); ++j) {
      const std::size_t c = first + j;
      if (c >= count || page.headings[j] != table_.headings[c]) {
        fail("page " + std::to_string(pageNumber) + ": the headings " + joined(page.headings) +
             " are not the table's next columns from " + std::to_string(first + 1));
        nextColumn_ = 0;
        pageRowStart_ = table_.rowNames.size();
        return;
      }
      seenHeading_[c] = true;
    }
    std::size_t r = pageRowStart_;
    for (const PrintedRow& row : page.rows) {
      std::size_t found = r;
      while (found < table_.rowNames.size() && table_.rowNames[found] != row.name) ++found;
      if (found >= table_.rowNames.size()) {
        fail("page " + std::to_string(pageNumber) + ": row \"" + row.name + "\" is not a row of the table here");
        continue;
      }
      r = found;
      for (std::size_t j = 0; j < row.cells.size(); ++j) {
        const std::size_t c = first + j;
        if (c >= count) break;
        const std::string& shown = table_.values[r][c];
        if (row.cells[j] == shown) {
          seenCell_[r][c] = true;
        } else {
          fail("row \"" + row.name + "\", column \"" + table_.headings[c] + "\": printed \"" + row.cells[j] +
               "\", shown \"" + shown + "\"");
        }
      }
      ++r;
    }
    pageRowEnd_ = std::max(pageRowEnd_, r);
    nextColumn_ = first + page.headings.size();
    if (page.headings.empty() || nextColumn_ >= count) {
      // The page ends a row of pages; the next one starts at the table's
      // first column again, under the rows printed so far.
      nextColumn_ = 0;
      pageRowStart_ = std::max(pageRowEnd_, pageRowStart_ + (page.rows.empty() ? 1 : 0));
    }
  }

  // What the pages left out of the table.
  void finish() {
    std::vector<std::string> columns;
    for (std::size_t c = 0; c < seenHeading_.size(); ++c) {
      if (!seenHeading_[c]) columns.push_back(table_.headings[c]);
    }
    if (!columns.empty()) fail("the columns " + joined(columns) + " are not printed");
    std::size_t missing = 0;
    std::string example;
    for (std::size_t r = 0; r < seenCell_.size(); ++r) {
      for (std::size_t c = 0; c < seenCell_[r].size(); ++c) {
        if (seenCell_[r][c] || !seenHeading_[c]) continue;
        if (missing++ == 0) example = "row \"" + table_.rowNames[r] + "\", column \"" + table_.headings[c] + "\"";
      }
    }
    if (missing > 0) fail(std::to_string(missing) + " shown cells are not printed, the first " + example);
    if (failureCount_ > failuresPerTable)
      failures_.push_back(table_.name + ": " + std::to_string(failureCount_ - failuresPerTable) + " more differences");
  }

 private:
  void fail(const std::string& what) {
    if (failureCount_++ < failuresPerTable) failures_.push_back(table_.name + ": " + what);
  }

  const ShownTable& table_;
  std::vector<std::string>& failures_;
  std::vector<bool> seenHeading_;
  std::vector<std::vector<bool>> seenCell_;
  std::size_t nextColumn_ = 0;
  std::size_t pageRowStart_ = 0;
  std::size_t pageRowEnd_ = 0;
  std::size_t failureCount_ = 0;
  bool started_ = false;
};

}  // namespace

ShownTable shown_table(const std::string& name, const std::string& copiedText) {
  ShownTable table;
  table.name = name;
  const std::vector<std::string> lines = split(copiedText, '\n');
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> cells = split(lines[i], '\t');
    for (std::string& cell : cells) cell = squeezed(cell);
    if (cells.empty()) continue;
    if (i == 0) {
      table.headings.assign(cells.begin() + 1, cells.end());
      continue;
    }
    table.rowNames.push_back(cells.front());
    std::vector<std::string> values(cells.begin() + 1, cells.end());
    values.resize(table.headings.size());
    table.values.push_back(std::move(values));
  }
  return table;
}

std::vector<Page> read_pages(const std::string& pdf) {
  const std::string html = pdf_reading::run_command("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  std::vector<Page> pages;
  for (std::size_t at = html.find("<page "); at != std::string::npos; at = html.find("<page ", at + 1)) {
    const std::size_t tagEnd = html.find('>', at);
    const std::size_t end = html.find("</page>", at);
    if (tagEnd == std::string::npos || end == std::string::npos) break;
    Page page;
    const std::string tag = html.substr(at, tagEnd - at);
    page.width = attribute(tag, "width");
    page.height = attribute(tag, "height");
    for (std::size_t w = html.find("<word ", tagEnd); w != std::string::npos && w < end;
         w = html.find("<word ", w + 1)) {
      const std::size_t open = html.find('>', w);
      const std::size_t close = html.find("</word>", open);
      if (open == std::string::npos || close == std::string::npos) break;
      const std::string wordTag = html.substr(w, open - w);
      page.words.push_back(Word{unescaped(html.substr(open + 1, close - open - 1)), attribute(wordTag, "xMin"),
                                attribute(wordTag, "yMin"), attribute(wordTag, "xMax"), attribute(wordTag, "yMax")});
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

std::vector<std::string> compare_printed_tables(const std::vector<Page>& pages, const std::vector<ShownTable>& tables,
                                                const Margins& margins, std::size_t first, std::size_t* next) {
  std::vector<std::string> failures;
  std::size_t t = 0;
  std::string title;
  std::unique_ptr<TableReading> reading;
  std::size_t p = first;
  for (; p < pages.size() && t < tables.size(); ++p) {
    const PrintedPage page = read_table_page(pages[p], margins.left);
    // A new table starts with a new title, or once the table before is
    // printed whole.
    if (reading && (page.title != title || reading->done())) {
      reading->finish();
      reading.reset();
      if (++t == tables.size()) break;
    }
    if (!reading) {
      reading = std::make_unique<TableReading>(tables[t], failures);
      title = page.title;
    }
    reading->read(page, p + 1);
  }
  if (reading) {
    reading->finish();
    ++t;
  }
  for (; t < tables.size(); ++t) failures.push_back(tables[t].name + ": not printed");
  if (next) *next = p;
  return failures;
}

std::vector<std::string> words_outside(const std::vector<Page>& pages, const Margins& margins) {
  // Glyph boxes reach a little past the text's drawn box.
  constexpr double slack = 1.0;
  std::vector<std::string> out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const Page& page = pages[p];
    for (const Word& w : page.words) {
      if (w.xMin < margins.left - slack || w.yMin < margins.top - slack ||
          w.xMax > page.width - margins.right + slack || w.yMax > page.height - margins.bottom + slack) {
        std::ostringstream s;
        s << "page " << p + 1 << ": \"" << w.text << "\" at x " << w.xMin << "-" << w.xMax << ", y " << w.yMin << "-"
          << w.yMax;
        out.push_back(s.str());
      }
    }
  }
  return out;
}

namespace {

// A page drawn in grey levels (pdftoppm -gray: a PGM of 8-bit pixels).
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  int at(int x, int y) const {
    return x < 0 || y < 0 || x >= width || y >= height ? 255 : pixels[static_cast<std::size_t>(y) * width + x];
  }
};

Picture read_pgm(const std::string& path) {
  Picture p;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int depth = 0;
  in >> magic >> p.width >> p.height >> depth;
  in.get();
  if (magic != "P5" || depth != 255 || p.width <= 0 || p.height <= 0) return Picture{};
  p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
  in.read(reinterpret_cast<char*>(p.pixels.data()), static_cast<std::streamsize>(p.pixels.size()));
  return p;
}

// Ink: darker than the light grey of a glyph's smoothed edge.
constexpr int inkLevel = 192;
// The end of a word's box that a shown word inks: its last glyph's stroke
// lies within a few points of the box's right end.
constexpr int endWidth = 4;

bool inked_end(const Picture& picture, const Word& w) {
  const int right = static_cast<int>(std::ceil(w.xMax));
  const int left = std::max(static_cast<int>(std::floor(w.xMin)), right - endWidth);
  for (int y = static_cast<int>(std::floor(w.yMin)); y <= static_cast<int>(std::ceil(w.yMax)); ++y) {
    for (int x = left; x <= right; ++x) {
      if (picture.at(x, y) < inkLevel) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> words_not_shown(const std::string& pdf, const std::vector<Page>& pages,
                                         const std::string& folder) {
  std::filesystem::create_directories(folder);
  const std::string prefix = folder + "/printed-page";
  pdf_reading::run_command("pdftoppm -gray -r 72 '" + pdf + "' '" + prefix + "' 2>/dev/null");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".pgm") files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> out;
  if (files.size() != pages.size()) out.push_back("the PDF's pages could not be drawn");
  for (std::size_t p = 0; p < files.size() && p < pages.size(); ++p) {
    const Picture picture = read_pgm(files[p]);
    std::filesystem::remove(files[p]);
    for (const Word& w : pages[p].words) {
      if (!inked_end(picture, w))
        out.push_back("page " + std::to_string(p + 1) + ": \"" + w.text + "\" is drawn but does not show (clipped)");
    }
  }
  return out;
}

}  // namespace printed_tables
