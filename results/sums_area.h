// The drawing area "SumsArea" of the results window: the results summary
// laid out in three panels (project data, financial summary, indicators),
// drawn, and copied as text.
#pragma once

#include <string>

struct VgmWidget;

// Computes the layout from the texts and the area's width and sets the
// area's document to the drawing's size.
void layout_sums_area(VgmWidget* window);
// Draws the summary (inside the area's paint event).
void draw_sums_area(VgmWidget* area);
// The area's document: a drawing narrower or lower than the visible part
// is centred in it.
void set_area_document(VgmWidget* area, int width, int height);
// The summary as clipboard text: panel 0's 15 lines, panel 1's 48 and
// panel 2's first 10, each of four cells parted by tabs and ended by a line
// feed. Empty when the window shows no summary.
std::string sums_clipboard_text(VgmWidget* window);
int sums_text_length(VgmWidget* window);
void sums_clipboard_text(VgmWidget* window, char* buffer);
