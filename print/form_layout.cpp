/*
 * Works out where each child of a form stands on the printed page, as plain numbers and without
 * touching a widget. The calls build on one another: the caller stores the results of
 * form_title_height and form_label_column in FormPage, where form_text_wrap_width and
 * place_form_child read them. So the title and all labels must be measured before the first child
 * is placed.
 */
#include "print/form_layout.h"

#include <algorithm>

#include "print/print_grid.h"

namespace {

bool is_edit(FormChildClass cls) { return cls == FormChildClass::singleLineEdit || cls == FormChildClass::multiLineEdit; }

bool labelled(const FormChild& child) { return is_edit(child.cls) && child.design.x < formValueColumnX; }

// A chart that would start on one page and end on the next starts on the
// next.
void keep_chart_on_one_page(VgmRect& r, const FormPage& page) {
  const int u = std::max(1, page.lineUnit);
  // Only whole lines count: page height 1000, head 80, foot 50 and line unit 20 give 870 / 20 * 20
  // = 860. A chart at y 800 and 200 high would end at 1000, on page 1 instead of 0, so it moves to
  // y 860.
  const int body = (page.pageHeight - page.headHeight - page.footHeight) / u * u;
  if (body <= 0) return;
  const int bottomPage = (r.y + r.height) / body;
  if (bottomPage != r.y / body) r.y = bottomPage * body;
}

}  // namespace

int form_title_height(int titleTextHeight, int lineUnit) {
  const int u = std::max(1, lineUnit);
  // Rounds up: a text 30 high with line unit 16 takes (30 + 20 + 15) / 16 = 4 lines, a height of
  // 64.
  const int lines = std::max(1, (titleTextHeight + formTitleGap + u - 1) / u);
  return lines * u;
}

int form_label_column(const std::vector<FormChild>& children) {
  int widest = 0;
  for (const FormChild& child : children) {
    if (labelled(child)) widest = std::max(widest, child.design.x + child.labelTextWidth);
  }
  return widest + formLabelGap;
}

int form_text_wrap_width(const FormPage& page) {
  return static_cast<int>((0.95 - page.widthFactor) * (page.pageWidth - page.labelColumn));
}

PlacedChild place_form_child(const FormChild& child, const FormPage& page, int wrappedTextHeight) {
  const int W = page.pageWidth;
  const int L = page.labelColumn;
  const bool rtl = page.rightToLeft;
  const bool valueColumn = child.design.x >= formValueColumnX;
  PlacedChild p;
  VgmRect& r = p.rect;
  r = child.design;
  switch (child.cls) {
    case FormChildClass::singleLineEdit:
    case FormChildClass::multiLineEdit: {
      const bool single = child.cls == FormChildClass::singleLineEdit;
      // Leaves before wrappedTextHeight is used, so a multi-line field in this column keeps its
      // scaled design height.
      if (valueColumn) {
        r.x = rtl ? 0 : L;
        r.width = W - L;
        p.alignRight = rtl;
        break;
      }
      const int labelRoom = L - r.x;
      if (!rtl) {
        r.width = W - r.x;
        p.labelWidth = labelRoom;
      } else if (single) {
        // The value stands at the left in the label's place and the label
        // at the right in the value's.
        r.width = W - r.x;
        // With W 1000, L 200 and x 30 the field is 970 wide and its left part 800, which leaves
        // 170 at the right for the label.
        p.labelWidth = r.width - labelRoom;
        r.x = 0;
        p.alignRight = true;
        p.exchangeLabel = true;
      } else {
        p.labelWidth = 0;
        r.x = 0;
        r.width = W - L;
        p.alignRight = true;
      }
      if (!single) {
        // The wrapped height is already in page units, so it must not be scaled again below.
        r.height = std::max(wrappedTextHeight, page.lineUnit);
        p.scaledHeight = false;
      }
      break;
    }
    case FormChildClass::staticText:
      if (!rtl) {
        if (valueColumn) r.x = L;
        r.width = W - r.x;
      } else {
        r.width = valueColumn ? W - L : W - r.x;
        r.x = 0;
        p.alignRight = true;
      }
      break;
    case FormChildClass::list:
      p.scaledHeight = false;
      if (rtl) {
        r.x = W - r.width - r.x;
        p.alignRight = true;
      }
      break;
    case FormChildClass::button:
      if (!rtl) {
        if (valueColumn) r.x = L;
        r.width = W - r.x;
      } else {
        r.width = child.buttonTextWidth + 22;
        r.x = W - r.width - L;
      }
      break;
    case FormChildClass::chart:
      p.scaledHeight = false;
      if (rtl) r.x = W - r.x - r.width;
      break;
    case FormChildClass::other:
      if (valueColumn) r.x = L;
      if (rtl) r.x = W - r.x - r.width;
      break;
  }
  if (r.x + r.width > W) r.width = W - r.x;
  if (p.scaledHeight) r.height = r.height / designUnitsPerLine * page.lineUnit;
  // Dividing before multiplying puts every child on a whole print line under the title.
  r.y = (r.y - formFirstRowY) / designUnitsPerLine * page.lineUnit + page.titleHeight;
  // Has to follow the line above, because the page break is found from the y on paper.
  if (child.cls == FormChildClass::chart) keep_chart_on_one_page(r, page);
  return p;
}
