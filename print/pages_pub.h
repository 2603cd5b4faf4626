// Page geometry shared by every printed page: the head band, the fixed
// part (repeated headings), the body and the foot band, and the events that
// fill the head and the foot.
#pragma once

#include <cstdint>

#include "toolkit/gui/vgm_print.h"
#include "toolkit/gui/vgm_types.h"

struct CoreStrObj;
struct VgmPicture;

// The page layout the toolkit keeps for every print area.
using PageLayoutRecord = VgmPageLayout;

// Sent with the head (180) and foot (181) events of a page.
struct HeadFootEvent {
  VgmPrinter* printer = nullptr;
  std::int16_t pageNumber = 0;
  VgmRect rect;
};

// Both rectangles of a page: page size w x h, bands and fixed parts.
struct PageAreas {
  VgmRect fixed;
  VgmRect body;
};
PageAreas compute_page_areas(int pageWidth, int pageHeight, int left, int top, int right, int bottom, int fixedWidth,
                             int fixedHeight, int extraX, int extraY);
// The head and foot rectangles of a page of that layout.
VgmRect head_band(const PageAreas& areas, int pageWidth);
VgmRect foot_band(const PageAreas& areas, int pageWidth, int pageHeight);

PageLayoutRecord* page_layout_record(VgmWidget* area);
// The body of the page being printed down to where the next row of pages
// starts: what a drawn page shows of its document.
VgmRect body_to_page_break(const PageLayoutRecord& layout, const VgmPrintPageEvent& page);
void set_print_page_area(VgmWidget* area, int left, int top, int right, int bottom, int extraX, int extraY);
// The record of the event being handled: the HeadFootEvent of 180 and 181.
HeadFootEvent* current_head_foot_event();
// A default callback of a print area: 176 sends the head and foot, then
// the default drawing; 180 and 181 draw nothing.
long page_area_event(VgmWidget* area, int event, void* data);
void send_head_foot_events(VgmWidget* area, void* pageEvent, int pageNumber);
// The sequence number of the page being printed: across a row of the page
// grid first, then down.
int current_page_number(VgmPrintJob* job);
// Draw in the rectangle of the head or foot event being handled.
void draw_head_foot_text(VgmWidget* widget, const char* text);
void draw_head_foot_text(VgmWidget* widget, const CoreStrObj* text);
void draw_head_foot_picture(VgmWidget* widget, const VgmPicture* picture);
void draw_page_number(VgmWidget* widget, const CoreStrObj* text);
