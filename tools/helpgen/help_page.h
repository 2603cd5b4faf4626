// A page of the help file as its readable source gives it: the title, the
// help contexts that open it, its index words and its body in Markdown.
#pragma once

#include <string>
#include <vector>

struct HelpPage {
  std::string sourceName;  // the file's name, "013-investment.md"
  std::string htmlName;    // the page in the help file, "013-investment.html"
  std::string title;
  std::string id;                // a name other pages and the viewer reach it by ("contents")
  std::vector<int> contexts;     // the help contexts the program opens it at
  std::vector<std::string> index;  // its entries in the index
  std::string body;              // the Markdown after the head lines
  int bodyLine = 0;              // the source line the body starts at
};

// Reads a page: "# Title", then head lines "Context: 13 14", "Id: name",
// "Index: word; word", then the body. False, with a message naming the
// file and line, when the head is not in that form.
bool read_help_page(const std::string& path, HelpPage* page, std::string* error);

// A page's body as the help file shows it.
struct PageBody {
  std::string html;                // links to other pages point at their HTML ("page.html")
  std::vector<std::string> links;  // those pages as the source names them ("page.md")
};

// The body's Markdown as HTML (CommonMark with tables); false when the
// converter gives up on it.
bool render_page_body(const std::string& markdown, PageBody* body);

// Text with &, < and > written as HTML entities (and quotes for attributes).
std::string escape_html(const std::string& text);
