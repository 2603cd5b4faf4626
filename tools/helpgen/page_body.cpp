// A page's body made HTML by md4c (CommonMark, with tables): the help file
// shows a page as any CommonMark reader shows its source.
#include <md4c-html.h>
#include <md4c.h>

#include <string>
#include <string_view>

#include "tools/helpgen/help_page.h"

namespace {

// The pages are ours and hold no HTML of their own: any "<" is text.
constexpr unsigned parserFlags = MD_FLAG_TABLES | MD_FLAG_NOHTML;

constexpr std::string_view hrefMark = "href=\"";
constexpr std::string_view sourceSuffix = ".md";
constexpr std::string_view pageSuffix = ".html";

void append_output(const MD_CHAR* text, MD_SIZE size, void* out) {
  static_cast<std::string*>(out)->append(text, size);
}

// The file part of a link to another page of the help ("013-investment.md"
// of "013-investment.md#depreciation"); empty for any other link.
std::string page_of_link(const std::string& target) {
  const std::string file = target.substr(0, target.find('#'));
  const bool page = file.size() > sourceSuffix.size() && file.find(':') == std::string::npos &&
                    std::string_view(file).substr(file.size() - sourceSuffix.size()) == sourceSuffix;
  return page ? file : std::string();
}

}  // namespace

bool render_page_body(const std::string& markdown, PageBody* body) {
  std::string html;
  if (md_html(markdown.data(), static_cast<MD_SIZE>(markdown.size()), append_output, &html, parserFlags, 0) != 0)
    return false;
  // The links to other pages, as their sources name them, point at the
  // pages of the help file.
  body->links.clear();
  for (std::size_t at = html.find(hrefMark); at != std::string::npos; at = html.find(hrefMark, at)) {
    at += hrefMark.size();
    const std::size_t end = html.find('"', at);
    if (end == std::string::npos) break;
    const std::string target = html.substr(at, end - at);
    const std::string page = page_of_link(target);
    if (!page.empty()) {
      body->links.push_back(page);
      const std::string file = page.substr(0, page.size() - sourceSuffix.size()) + std::string(pageSuffix);
      html.replace(at, page.size(), file);
    }
  }
  body->html = std::move(html);
  return true;
}
