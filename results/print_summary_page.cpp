/*
 * Measures and draws the printed results summary. The builder reads the values into a record,
 * sizes it, fits the widget to the document's height and hands the record over; the page event
 * later draws from that record. Sizing and drawing walk the same three blocks line by line, so a
 * change to a line's height, font or column in one must be made in the other, or the document's
 * height no longer matches what is drawn.
 */
#include "results/print_summary_page.h"
#include "layouts/win_print.h"

#include <algorithm>
#include <memory>

#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "print/pages_pub.h"
#include "print/print_grid.h"
#include "print/print_state.h"
#include "print/win_print.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

// Lines count from 0 within block 1. Each heading is followed by one of the double lines below.
bool is_heading_line(int line) { return line == 2 || line == 12 || line == 27; }
bool is_double_line(int line) { return line == 3 || line == 13 || line == 28; }
bool is_small_line(int line) {
  return line == 6 || line == 7 || line == 15 || line == 16 || line == 18 || line == 19 || line == 21 || line == 22;
}
bool has_rule(int line) {
  static const int lines[] = {3, 8, 13, 23, 28, 29, 31, 34, 36, 38, 39, 42, 43, 44, 45, 46, 47};
  return std::find(std::begin(lines), std::end(lines), line) != std::end(lines);
}

// The small lines exist in block 1 alone, so the block must be tested too. Measuring and drawing
// both take the font from here, which keeps the measured widths valid.
const char* line_font(int block, int line) { return block == 1 && is_small_line(line) ? "Font22" : "Font23"; }

// A line is as high as one line of its tallest text: a text of several
// lines (the options) has a line of its own height.
void measure(const char* font, const std::string& text, int* width, int* height) {
  VgmRect box{0, 0, 10, 10};
  // Without a line break, find returns npos and substr keeps the whole text.
  Vgm_MeasureTextInFont(font, text.substr(0, text.find('\n')).c_str(), &box, VgmText_Left | VgmText_Top, width, height);
}

int rtl_flag() { return printRun.reportRtl ? VgmText_Right : VgmText_Left; }

std::string description_of(int slot) { return slots[slot].data.description.value_or(""); }

// The column of block 0 that holds the description loses a right margin.
int description_width(const PrintSummaryRecord& s) {
  // A factor of 0.2 and a column of 410 leave 307. Measuring and drawing both use this width, so
  // the description wraps the same way in both.
  return static_cast<int>((0.95 - print_width_factor()) * s.columns[0][1].width);
}

// Draws the summary's lines that fall on the page; y counts in the
// document, shift turns it into the page's.
void draw_summary(const PrintSummaryRecord& s, int shift) {
  const int width = s.pageWidth;
  auto box_of = [&](int x, int y, int w, int h) {
    VgmRect r{x, y + shift, w, h};
    // On a page 1000 wide, a box at 100 with a width of 200 moves to 700. Callers therefore give
    // left-to-right positions throughout.
    if (printRun.reportRtl) r.x = width - x - w;
    return r;
  };
  auto text = [&](int block, int line, int column) {
    return printable_text(summary_cell_text(s.values, block, line, column, 1, s.slot));
  };
  int y = 0;
  for (int line = 0; line < s.lineCount[0]; ++line) {
    int h = s.lineHeight;
    if (line == 1) h = s.descriptionHeight;
    if (line == 4) h = s.partnerLineHeight;
    if (h > 0) {
      Vgm_SetDrawFont("Font23");
      VgmRect label = box_of(s.columns[0][0].x, y, s.columns[0][0].width, h);
      Vgm_DrawText(&label, text(0, line, 0).c_str(), rtl_flag() | VgmText_Top | VgmText_Wrap);
      const int w = line == 1 ? description_width(s) : s.columns[0][1].width;
      VgmRect value = box_of(s.columns[0][1].x, y, w, h);
      Vgm_DrawText(&value, text(0, line, 1).c_str(), rtl_flag() | VgmText_Top | VgmText_Wrap);
    }
    y += h;
  }
  // One empty line parts block 0 from block 1; block 2 follows block 1 without a gap. The document
  // height counts this line.
  y += s.lineHeight;
  for (int block = 1; block <= 2; ++block) {
    for (int line = 0; line < s.lineCount[block]; ++line) {
      const int h = block == 1 && is_double_line(line) ? s.doubleLineHeight : s.lineHeight;
      Vgm_SetDrawFont(line_font(block, line));
      const int lastColumn = block == 2 && line != 4 && line != 7 ? 2 : 3;
      for (int c = 0; c <= lastColumn; ++c) {
        const SummaryColumn& col = s.columns[block][c];
        if (c == 0) {
          const int indent = block == 1 && is_small_line(line) ? 15 : 0;
          // Headings are left out when the label column is measured, so they need this extra width
          // to run on over the value columns.
          const int extra = block == 1 && is_heading_line(line) ? 390 : 0;
          VgmRect r = box_of(col.x + indent, y, col.width + extra - indent, h);
          Vgm_DrawText(&r, text(block, line, c).c_str(), rtl_flag() | VgmText_VCentre);
        } else {
          VgmRect r = box_of(col.x, y, col.width - 5, h);
          Vgm_DrawText(&r, text(block, line, c).c_str(), VgmText_Right | VgmText_VCentre);
        }
      }
      if (block == 1 && has_rule(line)) {
        const int right = s.columns[1][3].x + s.columns[1][3].width;
        VgmRect rule = box_of(0, y + h - 2, right, 1);
        Vgm_DrawLine(rule.x, rule.y, rule.x + rule.width, rule.y, 0x000000);
      }
      y += h;
    }
  }
}

long summary_page_event(VgmWidget* area, int event, void* data) {
  auto* s = static_cast<PrintSummaryRecord*>(Vgm_UserData(area));
  if (event != Ev_PrintPageContents || !s) return Vgm_DefaultHandler(area, event, data);
  auto* page = static_cast<VgmPrintPageEvent*>(data);
  PageLayoutRecord* layout = page_layout_record(area);
  if (!page || !layout) return 1;
  // The title repeats in the band above the body.
  VgmRect band{0, printRun.headHeight, s->pageWidth, s->titleBand};
  if (Vgm_BeginDraw(area, &band)) {
    Vgm_SetDrawColors(0x000000, 0xFFFFFF);
    Vgm_SetDrawFont("Font24");
    VgmRect title{5, band.y, s->pageWidth - 10, band.height};
    Vgm_DrawText(&title, s->title.c_str(), VgmText_Centre | VgmText_VCentre);
    Vgm_EndDraw(area);
  }
  // Only this page's whole lines: the next page starts at its own origin.
  const VgmRect clip = body_to_page_break(*layout, *page);
  if (Vgm_BeginDraw(area, &clip)) {
    Vgm_SetDrawColors(0x000000, 0xFFFFFF);
    // With the body at 120 and the page starting at 900 in the document, a line at 940 lands at
    // 160. The whole summary is drawn for each page, and the clip keeps this page's part.
    draw_summary(*s, layout->body.y - page->docRect.y);
    Vgm_EndDraw(area);
  }
  return 1;
}

int build_summary_page(const PrintPageRequest& request, PrintPage* page) {
  if (!request.printWindow) return 0;
  VgmWidget* area = Vgm_Child(request.printWindow, layout::win_print::Win1::SummaryStatic);
  if (!area) return 0;
  auto record = std::make_unique<PrintSummaryRecord>();
  // The values must be read before the sizing, which measures their texts.
  read_results_summary(record->values, request.slot);
  size_summary_page(*record, printRun.pageWidth, request.slot);
  Vgm_MoveWidget(area, 0, 0, record->pageWidth, std::max(1, record->height));
  page->document = area;
  page->title = item_name(210, 3, 0, request.slot);
  page->lineHeight = record->lineHeight;
  page->fixedTop = record->titleBand;
  page->contents = summary_page_event;
  // Comes last because the record is given away here, and the lines above still read it.
  keep_page_record(page, area, std::move(record));
  return 1;
}

}  // namespace

void size_summary_page(PrintSummaryRecord& s, int pageWidth, int slot) {
  const ProjectData& d = slots[slot].data;
  s.slot = slot;
  s.pageWidth = pageWidth;
  s.lineCount[0] = d.image.accountingCurrency == 0 ? 14 : 15;
  s.lineCount[1] = 48;
  s.lineCount[2] = 11;
  const double factor = print_width_factor();
  int labels[3] = {};
  int value = 0;
  s.lineHeight = 0;
  for (int block = 0; block < 3; ++block) {
    for (int line = 0; line < s.lineCount[block]; ++line) {
      const char* font = line_font(block, line);
      for (int c = 0; c < 4; ++c) {
        if (block == 0 && line == 1 && c == 1) continue;  // the description has its own height
        const std::string text = summary_cell_text(s.values, block, line, c, 1, slot);
        int w = 0, h = 0;
        measure(font, text, &w, &h);
        s.lineHeight = std::max(s.lineHeight, h);
        // A block 1 heading would widen the label column for the whole block, though it is drawn
        // across the value columns.
        if (c == 0 && !(block == 1 && is_heading_line(line)))
          labels[block] = std::max(labels[block], static_cast<int>((factor + 1) * (w + 2)));
        // Blocks 1 and 2 share one value width, so their value columns are equally wide.
        if (block > 0 && c > 0) value = std::max(value, w + 2);
      }
    }
  }
  // At least 1, because the description's height is divided by it below.
  s.lineHeight = std::max(1, s.lineHeight);
  value = static_cast<int>(value + value * factor + 10);
  for (int block = 0; block < 3; ++block) {
    const int label = labels[block] + 20;
    s.columns[block][0] = {0, label, 1};
    if (block == 0) {
      s.columns[0][1] = {label + 5, std::max(1, pageWidth - label - 5), 1};
    } else {
      for (int c = 1; c <= 3; ++c) s.columns[block][c] = {label + (c - 1) * value, value, 0};
    }
  }
  const int lh = s.lineHeight;
  // The description's line is taken out here and added later at its own height. The four extra
  // lines are the second halves of the three double lines and the gap after block 0. With 14 lines
  // in block 0 this makes 72 + 4 = 76 lines.
  s.height = lh * (s.lineCount[0] - 1 + s.lineCount[1] + s.lineCount[2]) + 4 * lh;
  const bool partners = d.image.jvEnabled == 1;
  s.partnerLineHeight = partners ? 2 * lh : lh;
  if (partners) s.height += lh;
  s.doubleLineHeight = 2 * lh;
  const std::string description = description_of(slot);
  s.descriptionHeight = 0;
  if (!description.empty()) {
    // Needs the columns of block 0, so it must come after they are set.
    VgmRect box{0, 0, std::max(1, description_width(s)), 30000};
    int w = 0, h = 0;
    Vgm_MeasureTextInFont("Font23", description.c_str(), &box, VgmText_Left | VgmText_Top | VgmText_Wrap, &w, &h);
    // Rounds up to whole lines, so that what follows stays on the line raster: a text of 50 with
    // lines of 16 takes 64.
    s.descriptionHeight = (h + lh - 1) / lh * lh;
  }
  s.height += s.descriptionHeight;
  s.title = item_name(210, 3, 1, slot);
  upper_case_text(s.title, 1);
  VgmRect box{0, 0, std::max(1, pageWidth), 1000};
  int w = 0, h = 0;
  Vgm_MeasureTextInFont("Font24", s.title.c_str(), &box, VgmText_Left | VgmText_Top | VgmText_Wrap, &w, &h);
  s.titleBand = h + 20;
}

void register_summary_page() { set_print_page_builder(pageSummary, build_summary_page); }
