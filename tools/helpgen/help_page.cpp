/*
 * Turns a page's source text into a HelpPage in one pass over its lines, and escapes text for
 * HTML. The title must come first; head lines follow until the first line that is none of the
 * known ones, and from there everything is body. A failure stops the reading at once with a
 * message in *error, and what was read by then stays in *page.
 */
#include <fstream>
#include <sstream>

#include "tools/helpgen/help_page.h"

namespace {

std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string where(const std::string& path, int line) { return path + ":" + std::to_string(line) + ": "; }

}  // namespace

bool read_help_page(const std::string& path, HelpPage* page, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  int number = 0;
  if (!std::getline(in, line) || !starts_with(line, "# ") || trim(line.substr(2)).empty()) {
    *error = where(path, 1) + "a page starts with its title: \"# Title\"";
    return false;
  }
  ++number;
  page->title = trim(line.substr(2));
  std::ostringstream body;
  bool inHead = true;
  while (std::getline(in, line)) {
    ++number;
    if (inHead && starts_with(line, "Context:")) {
      std::istringstream numbers(line.substr(8));
      int c = 0;
      while (numbers >> c) page->contexts.push_back(c);
      // "Context: 13 x" stops at the x, short of the line's end, so eof() is false and the page is
      // refused; trailing blanks still reach the end and pass.
      if (!numbers.eof() || page->contexts.empty()) {
        *error = where(path, number) + "\"Context:\" takes help-context numbers";
        return false;
      }
    } else if (inHead && starts_with(line, "Id:")) {
      page->id = trim(line.substr(3));
    } else if (inHead && starts_with(line, "Index:")) {
      std::istringstream words(line.substr(6));
      std::string word;
      while (std::getline(words, word, ';'))
        if (!trim(word).empty()) page->index.push_back(trim(word));
    } else {
      if (inHead) page->bodyLine = number;
      inHead = false;
      body << line << '\n';
    }
  }
  page->body = body.str();
  if (trim(page->body).empty()) {
    *error = path + ": the page has no text";
    return false;
  }
  return true;
}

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
