// The small Markdown of the help pages: what the pages use and no more, so
// that the help file's look does not hang on an outside converter.
#include <sstream>
#include <string>
#include <vector>

#include "tools/helpgen/help_page.h"

namespace {

std::string inline_html(const std::string& text);

// "[text](page.md)" or "[text](page.md#part)" from position i (at '[').
bool take_link(const std::string& s, std::size_t& i, std::string& out) {
  // On false neither i nor out has changed, so the caller can write the '[' as plain text.
  const std::size_t close = s.find("](", i);
  if (close == std::string::npos) return false;
  const std::size_t end = s.find(')', close + 2);
  if (end == std::string::npos) return false;
  std::string target = s.substr(close + 2, end - close - 2);
  const std::size_t md = target.find(".md");
  // Only the suffix is replaced, so a part after it survives: "loans.md#rates" becomes
  // "loans.html#rates".
  if (md != std::string::npos) target.replace(md, 3, ".html");
  out += "<a href=\"" + escape_html(target) + "\">" + inline_html(s.substr(i + 1, close - i - 1)) + "</a>";
  i = end + 1;
  return true;
}

// Emphasis between a pair of markers ("**", "*" or "`") from position i.
bool take_pair(const std::string& s, std::size_t& i, const std::string& mark, const char* tag, std::string& out) {
  if (s.compare(i, mark.size(), mark) != 0) return false;
  const std::size_t end = s.find(mark, i + mark.size());
  if (end == std::string::npos || end == i + mark.size()) return false;
  const std::string inner = s.substr(i + mark.size(), end - i - mark.size());
  // Code is only escaped, so "a*b*c" between backticks keeps its asterisks; other inner text may
  // hold further markers.
  out += std::string("<") + tag + ">" + (mark == "`" ? escape_html(inner) : inline_html(inner)) + "</" + tag + ">";
  i = end + mark.size();
  return true;
}

std::string inline_html(const std::string& s) {
  std::string out;
  std::size_t i = 0;
  // Each round moves i forward, and the inner texts are shorter than s because their markers are
  // gone, so the recursion ends.
  while (i < s.size()) {
    if (s[i] == '[' && take_link(s, i, out)) continue;
    // Two asterisks are tried before one: for "**a**" the single marker would meet its partner at
    // once, be refused as empty, and leave an italic a between stray asterisks.
    if (take_pair(s, i, "**", "b", out)) continue;
    if (take_pair(s, i, "`", "code", out)) continue;
    if (s[i] == '*' && take_pair(s, i, "*", "i", out)) continue;
    out += escape_html(std::string(1, s[i]));
    ++i;
  }
  return out;
}

std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

int indent_of(const std::string& line) {
  int n = 0;
  while (n < static_cast<int>(line.size()) && line[n] == ' ') ++n;
  return n;
}

// A list item line: "- text" or "1. text" after the indent; the marker's kind.
bool list_item(const std::string& line, std::string& text, bool& ordered) {
  // The trim takes the blank after a bare "-", so a marker without text is no item. On false, text
  // and ordered keep their old values.
  const std::string t = trim(line);
  if (t.rfind("- ", 0) == 0) {
    ordered = false;
    text = t.substr(2);
    return true;
  }
  std::size_t d = 0;
  while (d < t.size() && t[d] >= '0' && t[d] <= '9') ++d;
  // "12. Save" gives d = 2 and the text "Save"; "3.5 percent" has no blank after the point and is
  // no item.
  if (d > 0 && t.compare(d, 2, ". ") == 0) {
    ordered = true;
    text = t.substr(d + 2);
    return true;
  }
  return false;
}

std::vector<std::string> table_cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string t = trim(line);
  // The leading bar must go before the split, which would otherwise give an empty first cell: "| a
  // | b |" gives "a" and "b".
  if (!t.empty() && t.front() == '|') t.erase(0, 1);
  if (!t.empty() && t.back() == '|') t.pop_back();
  std::stringstream in(t);
  std::string cell;
  while (std::getline(in, cell, '|')) cells.push_back(trim(cell));
  return cells;
}

bool is_rule_row(const std::string& line) {
  for (char c : line)
    if (c != '|' && c != '-' && c != ':' && c != ' ') return false;
  return true;
}

// Each block method starts at at_, appends to out_ and leaves at_ behind the lines it used, at
// least one, which is what ends the loop in run. Nothing resets at_ or out_, so an object serves
// for one run.
class Converter {
 public:
  explicit Converter(const std::string& markdown) {
    std::stringstream in(markdown);
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
  }

  std::string run() {
    while (at_ < lines_.size()) {
      const std::string& line = lines_[at_];
      const std::string t = trim(line);
      std::string itemText;
      bool ordered = false;
      if (t.empty()) {
        ++at_;
      } else if (t.rfind("#", 0) == 0) {
        heading(t);
      } else if (t.front() == '|') {
        table();
      } else if (list_item(line, itemText, ordered)) {
        list(indent_of(line));
      } else {
        paragraph();
      }
    }
    return out_;
  }

 private:
  void heading(const std::string& t) {
    std::size_t level = 0;
    while (level < t.size() && t[level] == '#') ++level;
    const std::string tag = "h" + std::to_string(level);
    out_ += "<" + tag + ">" + inline_html(trim(t.substr(level))) + "</" + tag + ">\n";
    ++at_;
  }

  void paragraph() {
    std::string text;
    while (at_ < lines_.size()) {
      const std::string t = trim(lines_[at_]);
      std::string itemText;
      bool ordered = false;
      // These are the tests run chooses a block by, so a paragraph stops where another block
      // starts, and its first line, which run found to be none of these, is taken.
      if (t.empty() || t.front() == '#' || t.front() == '|' || list_item(lines_[at_], itemText, ordered)) break;
      text += (text.empty() ? "" : " ") + t;
      ++at_;
    }
    out_ += "<p>" + inline_html(text) + "</p>\n";
  }

  void table() {
    out_ += "<table>\n";
    bool head = true;
    while (at_ < lines_.size() && !trim(lines_[at_]).empty() && trim(lines_[at_]).front() == '|') {
      const std::string& line = lines_[at_++];
      // Rows before the rule get head cells and rows after it data cells; the rule itself gives no
      // row.
      if (is_rule_row(line)) {
        head = false;
        continue;
      }
      const char* tag = head ? "th" : "td";
      out_ += "<tr>";
      for (const std::string& cell : table_cells(line))
        out_ += std::string("<") + tag + ">" + inline_html(cell) + "</" + tag + ">";
      out_ += "</tr>\n";
    }
    out_ += "</table>\n";
  }

  // The items at this indent; deeper items make a nested list, lines
  // indented below an item without a marker continue its text.
  void list(int indent) {
    std::string text;
    bool ordered = false;
    // Needed here for the marker's kind: the first item fixes the tag for the whole list, and the
    // loop reads the item again for its text.
    list_item(lines_[at_], text, ordered);
    const char* tag = ordered ? "ol" : "ul";
    out_ += std::string("<") + tag + ">\n";
    while (at_ < lines_.size()) {
      const std::string& line = lines_[at_];
      if (trim(line).empty() || indent_of(line) != indent || !list_item(line, text, ordered)) break;
      ++at_;
      while (at_ < lines_.size()) {
        std::string more;
        bool o = false;
        const std::string& next = lines_[at_];
        // With the item at indent 0, "  more text" joins it, while "  - sub" stops here and is
        // left for the nested list.
        if (trim(next).empty() || indent_of(next) <= indent || list_item(next, more, o)) break;
        text += " " + trim(next);
        ++at_;
      }
      out_ += "<li>" + inline_html(text);
      std::string nested;
      bool o = false;
      if (at_ < lines_.size() && indent_of(lines_[at_]) > indent && list_item(lines_[at_], nested, o)) {
        out_ += "\n";
        // The nested list goes inside the still open li and takes its own items, so at_ is already
        // past them when this item closes.
        list(indent_of(lines_[at_]));
      }
      out_ += "</li>\n";
    }
    out_ += std::string("</") + tag + ">\n";
  }

  // Not changed after the constructor, so the references list holds stay valid while at_ moves on.
  std::vector<std::string> lines_;
  std::size_t at_ = 0;
  std::string out_;
};

}  // namespace

std::string escape_html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string markdown_to_html(const std::string& markdown) { return Converter(markdown).run(); }
