// varnok-helpgen SOURCE-FOLDER OUT-FOLDER NAMESPACE
//
// Writes the help file's pages (HTML), its index page and its Qt help
// project (help.qhp) from the readable pages of SOURCE-FOLDER; qhelpgenerator
// then makes the help file of the server folder from the project. The
// program opens a page at a help context by the identifier
// "context.NUMBER", which each page's "Context:" line gives; the page's
// head names those numbers too, out of the reader's sight.
//
// It refuses (exit status 1, a message naming the file) a page without a
// title or text, a context given twice, a link to a page that does not
// exist, a page the contents page does not reach, and a missing contents
// or viewer page.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/helpgen/help_page.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* contentsId = "contents";
constexpr const char* viewerId = "using-help";
constexpr const char* indexPage = "help-index.html";
constexpr const char* styleSheet = "help.css";

const char* const styleText =
    "body { font-family: sans-serif; margin: 12px; }\n"
    "h1 { font-size: 150%; color: #1f3f6f; }\n"
    "h2 { font-size: 120%; color: #1f3f6f; }\n"
    "table { border-collapse: collapse; }\n"
    "th, td { border: 1px solid #999; padding: 3px 6px; vertical-align: top; }\n"
    "th { background: #e6ecf4; }\n";

// A page of the help file. The help contexts it answers go into its head
// (a "help-contexts" meta line), where a reader does not see them.
std::string page_html(const std::string& title, const std::string& body, const std::vector<int>& contexts = {}) {
  std::string head = "<meta charset=\"utf-8\">";
  if (!contexts.empty()) {
    std::string numbers;
    for (int c : contexts) numbers += (numbers.empty() ? "" : " ") + std::to_string(c);
    head += "<meta name=\"help-contexts\" content=\"" + numbers + "\">";
  }
  return "<!DOCTYPE html>\n<html><head>" + head + "<title>" + escape_html(title) + "</title><link rel=\"stylesheet\" type=\"text/css\" href=\"" +
         styleSheet + "\"></head>\n<body>\n<h1>" + escape_html(title) + "</h1>\n" + body + "</body></html>\n";
}

struct TocEntry {
  int depth;
  std::string page;   // source name; empty for a heading of its own
  std::string title;  // the heading's text when there is no page
};

// The contents page's nested list is the help file's table of contents:
// one entry per list item, nested by its indent (two spaces a level); an
// item without a link heads the items below it.
std::vector<TocEntry> toc_of(const HelpPage& contents) {
  std::vector<TocEntry> toc;
  std::istringstream in(contents.body);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t dash = line.find("- ");
    if (dash == std::string::npos || line.find_first_not_of(' ') != dash) continue;
    const int depth = static_cast<int>(dash / 2);
    const std::size_t open = line.find("](", dash);
    const std::size_t close = open == std::string::npos ? open : line.find(')', open);
    if (line.compare(dash, 3, "- [") == 0 && close != std::string::npos)
      toc.push_back({depth, line.substr(open + 2, close - open - 2), ""});
    else
      toc.push_back({depth, "", line.substr(dash + 2)});
  }
  return toc;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) std::cerr << path.string() << ": cannot be written\n";
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: varnok-helpgen SOURCE-FOLDER OUT-FOLDER NAMESPACE\n";
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path out = argv[2];
  const std::string nameSpace = argv[3];
  std::error_code ec;
  fs::create_directories(out, ec);

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(source, ec))
    if (entry.path().extension() == ".md") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (ec || files.empty()) {
    std::cerr << source.string() << ": no help pages\n";
    return 1;
  }

  std::map<std::string, HelpPage> pages;  // by source name
  std::map<std::string, PageBody> bodies;
  std::map<int, std::string> contextPage;
  std::map<std::string, std::string> idPage;
  bool ok = true;
  for (const fs::path& file : files) {
    HelpPage page;
    std::string error;
    if (!read_help_page(file.string(), &page, &error)) {
      std::cerr << error << "\n";
      ok = false;
      continue;
    }
    page.sourceName = file.filename().string();
    page.htmlName = file.stem().string() + ".html";
    for (int c : page.contexts) {
      if (contextPage.count(c)) {
        std::cerr << file.string() << ": context " << c << " is also given by " << contextPage[c] << "\n";
        ok = false;
      }
      contextPage[c] = page.sourceName;
    }
    if (!page.id.empty()) idPage[page.id] = page.sourceName;
    if (!render_page_body(page.body, &bodies[page.sourceName])) {
      std::cerr << file.string() << ": the Markdown of the page cannot be converted\n";
      ok = false;
    }
    pages[page.sourceName] = page;
  }
  for (const auto& [name, body] : bodies)
    for (const std::string& target : body.links)
      if (!pages.count(target)) {
        std::cerr << (source / name).string() << ": links to " << target << ", which is no page\n";
        ok = false;
      }
  for (const char* id : {contentsId, viewerId})
    if (!idPage.count(id)) {
      std::cerr << source.string() << ": no page has \"Id: " << id << "\"\n";
      ok = false;
    }
  if (!ok) return 1;

  const HelpPage& contents = pages[idPage[contentsId]];
  const std::vector<TocEntry> toc = toc_of(contents);
  std::set<std::string> reached{contents.sourceName};
  for (const TocEntry& e : toc)
    if (!e.page.empty()) reached.insert(e.page);
  for (const auto& [name, page] : pages)
    if (!reached.count(name)) {
      std::cerr << (source / name).string() << ": the contents page does not list it\n";
      ok = false;
    }
  for (std::size_t i = 0; i < toc.size(); ++i)
    if (toc[i].depth > (i == 0 ? 0 : toc[i - 1].depth + 1)) {
      std::cerr << (source / contents.sourceName).string() << ": entry " << i + 1
                << " of the contents is indented more than one level below the one before\n";
      ok = false;
    }
  if (!ok) return 1;

  for (const auto& [name, page] : pages)
    if (!write_file(out / page.htmlName, page_html(page.title, bodies[name].html, page.contexts))) return 1;

  // The index: each page under its title and its index words, A to Z.
  std::multimap<std::string, std::pair<std::string, const HelpPage*>> words;
  for (const auto& [name, page] : pages) {
    words.insert({lower(page.title), {page.title, &page}});
    for (const std::string& w : page.index) words.insert({lower(w), {w, &page}});
  }
  std::string index = "<ul>\n";
  for (const auto& [key, entry] : words)
    index += "<li>" + escape_html(entry.first) + ": <a href=\"" + entry.second->htmlName + "\">" +
             escape_html(entry.second->title) + "</a></li>\n";
  index += "</ul>\n";
  if (!write_file(out / indexPage, page_html("Index", "<p>Every subject of the help, A to Z.</p>\n" + index))) return 1;
  if (!write_file(out / styleSheet, styleText)) return 1;

  // The Qt help project: contents, keywords (index words and the context
  // identifiers) and files.
  std::ostringstream qhp;
  qhp << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n"
      << "<namespace>" << escape_html(nameSpace) << "</namespace>\n<virtualFolder>help</virtualFolder>\n"
      << "<filterSection>\n<toc>\n<section title=\"" << escape_html(contents.title) << "\" ref=\""
      << contents.htmlName << "\">\n";
  int depth = 0;
  for (std::size_t i = 0; i < toc.size(); ++i) {
    const bool heading = toc[i].page.empty();
    const std::string title = heading ? toc[i].title : pages[toc[i].page].title;
    const std::string ref = heading ? contents.htmlName : pages[toc[i].page].htmlName;
    const bool hasChildren = i + 1 < toc.size() && toc[i + 1].depth > toc[i].depth;
    qhp << "<section title=\"" << escape_html(title) << "\" ref=\"" << ref << "\"" << (hasChildren ? ">\n" : "/>\n");
    depth = toc[i].depth;
    const int next = i + 1 < toc.size() ? toc[i + 1].depth : 0;
    for (int d = depth; d > next; --d) qhp << "</section>\n";
  }
  qhp << "<section title=\"Index\" ref=\"" << indexPage << "\"/>\n</section>\n</toc>\n<keywords>\n";
  for (const auto& [key, entry] : words)
    qhp << "<keyword name=\"" << escape_html(entry.first) << "\" ref=\"" << entry.second->htmlName << "\"/>\n";
  for (const auto& [c, name] : contextPage)
    qhp << "<keyword name=\"" << escape_html(pages[name].title) << "\" id=\"context." << c << "\" ref=\""
        << pages[name].htmlName << "\"/>\n";
  for (const auto& [id, name] : idPage)
    qhp << "<keyword name=\"" << escape_html(pages[name].title) << "\" id=\"" << escape_html(id) << "\" ref=\""
        << pages[name].htmlName << "\"/>\n";
  qhp << "</keywords>\n<files>\n<file>" << styleSheet << "</file>\n<file>" << indexPage << "</file>\n";
  for (const auto& [name, page] : pages) qhp << "<file>" << page.htmlName << "</file>\n";
  qhp << "</files>\n</filterSection>\n</QtHelpProject>\n";
  return write_file(out / "help.qhp", qhp.str()) ? 0 : 1;
}
