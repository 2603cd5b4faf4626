/*
 * Prints a remark as wrapped text over as many pages as it needs. The builder looks up the text,
 * stores it in printRun.remarkText and sizes the text area; the page event later splits the same
 * string again and draws the part that falls on its page. Sizing and drawing both go through
 * paragraph_lines and remark_text_width, since their heights must agree for the page breaks to fit
 * the text.
 */
#include "print/remark_page.h"
#include "layouts/win_print.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "print/head_foot.h"
#include "print/pages_pub.h"
#include "print/print_grid.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

// Shared by measuring and drawing, so that both wrap alike.
int text_flags() { return (printRun.reportRtl ? VgmText_Right : VgmText_Left) | VgmText_Top | VgmText_Wrap; }

// The remark's paragraphs, each as many whole lines high as it wraps to.
std::vector<std::string> paragraphs_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  // The test includes the end of the text, so a final line break yields one more empty paragraph:
  // "a\n" gives "a" and "". An empty text gives one empty paragraph.
  while (from <= text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    from = end + 1;
  }
  return out;
}

// Rounds the measured height to the nearest whole line: with a unit of 16, a height of 40 gives
// (40 + 8) / 16 = 3 lines. An empty paragraph counts as one blank line.
int paragraph_lines(const std::string& paragraph, int width, int unit) {
  if (paragraph.empty()) return 1;
  VgmRect box{0, 0, std::max(1, width), 30000};
  int w = 0, h = 0;
  Vgm_MeasureTextInFont("Font23", paragraph.c_str(), &box, text_flags(), &w, &h);
  return std::max(1, (h + unit / 2) / unit);
}

long remark_page_event(VgmWidget* area, int event, void* data) {
  if (event != Ev_PrintPageContents) return Vgm_DefaultHandler(area, event, data);
  auto* page = static_cast<VgmPrintPageEvent*>(data);
  PageLayoutRecord* layout = page_layout_record(area);
  if (!page || !layout) return 1;
  const VgmRect& body = layout->body;
  // Only this page's whole lines: the next page starts at its own origin.
  const VgmRect clip = body_to_page_break(*layout, *page);
  if (!Vgm_BeginDraw(area, &clip)) return 1;
  const int width = remark_text_width(body.width);
  const int unit = text_line_unit();
  Vgm_SetDrawColors(0x000000, 0xFFFFFF);
  Vgm_SetDrawFont("Font23");
  int y = 0;
  for (const std::string& paragraph : paragraphs_of(printRun.remarkText)) {
    const int height = paragraph_lines(paragraph, width, unit) * unit;
    // Draws a paragraph on every page it touches and lets the clip cut it. With pages 480 high,
    // one at y 464 and 32 high shows its first 16 on page one; on page two its box starts 16 above
    // the body.
    if (y + height > page->docRect.y && y < page->docRect.y + clip.height) {
      VgmRect box{body.x, body.y + y - page->docRect.y, width, height};
      // The text is narrower than the body, so right-to-left text is shifted to end at the body's
      // right edge.
      if (printRun.reportRtl) box.x = body.x + body.width - width;
      Vgm_DrawText(&box, paragraph.c_str(), text_flags());
    }
    y += height;
  }
  Vgm_EndDraw(area);
  return 1;
}

int build_remark_page(const PrintPageRequest& request, PrintPage* page) {
  if (!request.printWindow) return 0;
  VgmWidget* area = Vgm_Child(request.printWindow, layout::win_print::Win1::RemarkTArea);
  if (!area) return 0;
  int topic = 0;
  if (request.type == reportInputItem && request.object) topic = static_cast<InputItem*>(request.object)->kind;
  if (request.type == reportResultNode && request.object) topic = static_cast<ResultNode*>(request.object)->group;
  const char* text = remark_text(topic, request.slot);
  if (!text || !*text) return 0;
  // Must be stored before the sizing call, which reads it from there.
  printRun.remarkText = text;
  size_remark_page(area, printRun.pageWidth);
  page->document = area;
  page->contents = remark_page_event;
  return 1;
}

}  // namespace

// The fraction is dropped: a factor of 0.2 and a page width of 1010 give 757.
int remark_text_width(int pageWidth) { return static_cast<int>((0.95 - print_width_factor()) * pageWidth); }

void size_remark_page(VgmWidget* area, int pageWidth) {
  const int unit = text_line_unit();
  int lines = 0;
  for (const std::string& paragraph : paragraphs_of(printRun.remarkText))
    lines += paragraph_lines(paragraph, remark_text_width(pageWidth), unit);
  Vgm_MoveWidget(area, 0, 0, pageWidth, std::max(1, lines * unit));
}

void register_remark_page() { set_print_page_builder(pageRemark, build_remark_page); }
