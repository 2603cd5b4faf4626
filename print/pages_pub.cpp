/*
 * Splits a printed page into head band, fixed part, body and foot band, and lets handlers fill the
 * two bands. set_print_page_area stores the fixed and body rectangles in the area's layout record,
 * and send_head_foot_events later derives the bands from them. While a head or foot event is being
 * sent, its record lies on top of a stack, where the draw functions find the rectangle and page
 * number. The areas must therefore be set before a page is drawn, and the draw functions do
 * nothing outside such an event.
 */
#include "print/pages_pub.h"

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_picture.h"
#include "toolkit/gui/vgm_widget.h"

namespace {
std::vector<HeadFootEvent*> headFootEvents;

// Keeps the event on the stack for the life of the scope. The stack holds bare pointers to locals
// of send_head_foot_events, so a handler must not keep the pointer after it returns.
struct HeadFootScope {
  explicit HeadFootScope(HeadFootEvent* e) { headFootEvents.push_back(e); }
  ~HeadFootScope() { headFootEvents.pop_back(); }
};
}  // namespace

// With a page of 595 x 842, margins 40, 60, 30, 50 (left, top, right, bottom), a fixed part 0 x 20
// and extraY 5, the body starts at 40, 85 and measures 525 x 707.
PageAreas compute_page_areas(int pageWidth, int pageHeight, int left, int top, int right, int bottom, int fixedWidth,
                             int fixedHeight, int extraX, int extraY) {
  PageAreas a;
  a.fixed = VgmRect{left, top, fixedWidth, fixedHeight};
  a.body.x = a.fixed.x + a.fixed.width + extraX;
  a.body.y = a.fixed.y + a.fixed.height + extraY;
  a.body.width = pageWidth - a.body.x - right;
  a.body.height = pageHeight - a.body.y - bottom;
  // A page the bands fill still gets a body, never an empty one.
  if (a.body.width <= 0) a.body.width = 1;
  if (a.body.height <= 0) a.body.height = 1;
  return a;
}

VgmRect head_band(const PageAreas& areas, int pageWidth) { return VgmRect{0, 0, pageWidth, areas.fixed.y}; }

// The foot is what remains under the body. In the example of compute_page_areas it starts at 85 +
// 707 = 792 and is 50 high, the bottom margin.
VgmRect foot_band(const PageAreas& areas, int pageWidth, int pageHeight) {
  int bottom = areas.body.y + areas.body.height;
  return VgmRect{0, bottom, pageWidth, pageHeight - bottom};
}

PageLayoutRecord* page_layout_record(VgmWidget* area) { return Vgm_PrintAreaLayout(area); }

VgmRect body_to_page_break(const PageLayoutRecord& layout, const VgmPrintPageEvent& page) {
  VgmRect clip = layout.body;
  // The break comes from the origin of the following page row, so the grid needs one origin more
  // than it has rows, as form_page_grid supplies. A body 700 high with docRect.y 0 and the next
  // origin at 696 is cut to 696, which keeps the line begun there off this page.
  const int step = Vgm_PrintRowOrigin(layout.job, page.row + 1) - page.docRect.y;
  clip.height = std::min(clip.height, std::max(0, step));
  return clip;
}

void set_print_page_area(VgmWidget* area, int left, int top, int right, int bottom, int extraX, int extraY) {
  PageLayoutRecord* record = page_layout_record(area);
  if (!record) return;
  int w = 0, h = 0;
  Vgm_PrintPageSize(record->job, &w, &h);
  int fixedWidth = 0, fixedHeight = 0;
  Tkit_AreaMargins(area, &fixedWidth, &fixedHeight);
  PageAreas a = compute_page_areas(w, h, left, top, right, bottom, fixedWidth, fixedHeight, extraX, extraY);
  record->fixed = a.fixed;
  record->body = a.body;
}

HeadFootEvent* current_head_foot_event() { return headFootEvents.empty() ? nullptr : headFootEvents.back(); }

void send_head_foot_events(VgmWidget* area, void* pageEvent, int pageNumber) {
  auto* page = static_cast<VgmPrintPageEvent*>(pageEvent);
  PageLayoutRecord* record = page_layout_record(area);
  // Events go out only while printing is exactly 1; other page events pass without a head or foot.
  if (!page || page->printing != 1 || !record) return;
  int w = 0, h = 0;
  Vgm_PrintPageSize(record->job, &w, &h);
  PageAreas a{record->fixed, record->body};
  HeadFootEvent head{record->printer, static_cast<std::int16_t>(pageNumber), head_band(a, w)};
  {
    // This scope ends before the foot record is made, so the head is off the stack when the foot
    // event goes out.
    HeadFootScope scope(&head);
    Res_SendEventData(area, Ev_PrintHead, &head);
  }
  HeadFootEvent foot{record->printer, static_cast<std::int16_t>(pageNumber), foot_band(a, w, h)};
  HeadFootScope scope(&foot);
  Res_SendEventData(area, Ev_PrintFoot, &foot);
}

long page_area_event(VgmWidget* area, int event, void* data) {
  switch (event) {
    case Ev_PrintDrawPage: {
      VgmPageLayout* record = page_layout_record(area);
      // The head and foot are drawn first, then the default handler draws the page itself.
      send_head_foot_events(area, data, record ? current_page_number(record->job) : 0);
      return Vgm_DefaultHandler(area, event, data);
    }
    // send_head_foot_events sends these to the same area, so an area without its own handling ends
    // here and its bands stay blank.
    case Ev_PrintHead:
    case Ev_PrintFoot: return 1;
    default: return Vgm_DefaultHandler(area, event, data);
  }
}

int current_page_number(VgmPrintJob* job) {
  int column = 1, row = 1;
  Vgm_PrintCurrentPage(job, &column, &row);
  int columns = 1, rows = 1;
  Vgm_PrintGetPageGridSize(job, &columns, &rows);
  if (columns < 1) columns = 1;
  // Columns and rows count from 1: in a grid 3 columns wide, column 1 of row 2 is page (2 - 1) * 3
  // + 1 = 4.
  return (row - 1) * columns + column;
}

void draw_head_foot_text(VgmWidget* widget, const char* text) {
  HeadFootEvent* e = current_head_foot_event();
  if (!e || !Vgm_BeginDraw(widget, &e->rect)) return;
  Vgm_SetDrawColors(0x000000, 0xFFFFFF);
  // The whole band is erased in white before the text is centred in it, so nothing drawn there
  // earlier shows through.
  Vgm_EraseRect(&e->rect);
  Vgm_DrawText(&e->rect, text ? text : "", VgmText_Centre | VgmText_VCentre);
  Vgm_EndDraw(widget);
}

void draw_head_foot_text(VgmWidget* widget, const CoreStrObj* text) {
  draw_head_foot_text(widget, text ? Core_StrObjText(text) : "");
}

void draw_head_foot_picture(VgmWidget* widget, const VgmPicture* picture) {
  HeadFootEvent* e = current_head_foot_event();
  if (!e || !Vgm_BeginDraw(widget, &e->rect)) return;
  Vgm_SetDrawColors(0x000000, 0xFFFFFF);
  Vgm_EraseRect(&e->rect);
  Vgm_DrawPicture(&e->rect, picture);
  Vgm_EndDraw(widget);
}

void draw_page_number(VgmWidget* widget, const CoreStrObj* text) {
  HeadFootEvent* e = current_head_foot_event();
  // The number is appended to a copy, which leaves the caller's text unchanged for the next page;
  // the copy is freed once drawn.
  CoreStrObj* copy = Core_StrObjCopy(text);
  char digits[16];
  Core_IntToStr(e ? e->pageNumber : 0, digits);
  Core_StrObjAppend(copy, digits);
  draw_head_foot_text(widget, copy);
  Core_StrObjFree(copy);
}
