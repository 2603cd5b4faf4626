// The head and foot bands of printed pages: measured and drawn from the
// print settings, and sent for every printed page.
#pragma once

#include <string>

struct VgmWidget;
struct VgmRect;

// The sample whose height makes a line of the bands ("AÃgçpy").
extern const char headFootSample[];

void stamp_print_time();
// The text of the head and foot stamp: "file / date / h:mm".
std::string print_stamp_text(int slot);
// The page-number text of run page n: the word and the number.
std::string page_number_text(int pageNumber);

// Draw on the surface in rect (with draw 1); the height either way. A null
// surface or rect only measures.
int draw_page_header(VgmWidget* surface, const VgmRect* rect, int draw);
int draw_page_footer(VgmWidget* surface, const VgmRect* rect, int draw, int slot);
// The draw-page event (176) of every print page.
long send_page_head_foot(VgmWidget* page, int listFlag, int panelFlag, void* data);
// The remark text of a topic (an item kind or a result group); null for
// topics without one (14, 18, 19 and outside 1..27).
const char* remark_text(int topic, int slot);
