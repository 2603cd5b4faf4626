// The printed remark page (page kind 1): the remark text of an input area
// or a result group, cut into pages at whole lines of "Font23".
#pragma once

struct VgmWidget;

// The width the text takes on a page pageWidth wide.
int remark_text_width(int pageWidth);
// Sets the area's size to the page width by the height of the text.
void size_remark_page(VgmWidget* area, int pageWidth);
void register_remark_page();
