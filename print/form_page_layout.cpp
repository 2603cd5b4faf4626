/*
 * Moves the widgets of a built form to their places on the printed page. It works in two passes:
 * the first measures the title and every child while they still have their design rectangles, the
 * second places each child with the rules of form_layout.h and changes the widget to match. The
 * passes can't be merged, since the label column depends on the widest label of all fields. The
 * page's sizes and the reading direction come from printRun, which is only read here.
 */
#include "print/form_page_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "print/form_layout.h"
#include "print/print_chart_parts.h"
#include "print/print_grid.h"
#include "print/print_state.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int measureFlags = VgmText_Left | VgmText_Top;
constexpr int wrapFlags = VgmText_Left | VgmText_Top | VgmText_Wrap;
constexpr int tallestText = 30000;
const char* const titleFont = "Font24";
// Every form holds its title first.
constexpr int formTitleChild = 0;

struct Size {
  int width = 0;
  int height = 0;
};

// A text's size in a font of the table, or in the widget's own when the
// font is not named.
Size measure(const VgmWidget* widget, const std::string& font, const std::string& text, int width, int height,
             int flags) {
  VgmRect box{0, 0, width, height};
  Size s;
  if (!font.empty())
    Vgm_MeasureTextInFont(font.c_str(), text.c_str(), &box, flags, &s.width, &s.height);
  else
    Vgm_MeasureTextInRect(widget, text.c_str(), &box, flags, &s.width, &s.height);
  return s;
}

Size measure_line(const VgmWidget* widget, const std::string& font, const std::string& text) {
  return measure(widget, font, text, 1000, 100, measureFlags);
}

// An edit field without a label font of its own is measured in the widget's font.
std::string label_font(const VgmWidget* edit) {
  std::string font = Tkit_EditLabelFont(edit);
  return font.empty() ? Vgm_WidgetFont(edit) : font;
}

// The option decides between single-line and multi-line, not the widget class, so a text area with
// the single-line option counts as single-line. Check, radio and icon buttons are all placed as
// buttons.
FormChildClass class_of(VgmWidget* child) {
  switch (Vgm_WidgetClass(child)) {
    case VgmClass_Edit:
    case VgmClass_TextArea:
      return (Tkit_EditOptions(child) & TkitEdit_SingleLine) ? FormChildClass::singleLineEdit
                                                             : FormChildClass::multiLineEdit;
    case VgmClass_Static: return FormChildClass::staticText;
    case VgmClass_List: return FormChildClass::list;
    case VgmClass_Button:
    case VgmClass_CheckButton:
    case VgmClass_RadioButton:
    case VgmClass_IconButton: return FormChildClass::button;
    case VgmClass_Chart: return FormChildClass::chart;
    default: return FormChildClass::other;
  }
}

std::string widget_text(VgmWidget* widget) {
  switch (Vgm_WidgetClass(widget)) {
    case VgmClass_Edit:
    case VgmClass_TextArea: return Tkit_EditText(widget);
    case VgmClass_Static: return Tkit_StaticText(widget);
    default: return std::string();
  }
}

// The title, as wide as the page and as high as its whole lines.
void place_title(VgmWidget* title, const FormPage& page) {
  VgmRect r;
  Vgm_GetRect(title, &r);
  // The height is counted from the title's own y, so that its lower edge falls on titleHeight,
  // where the first row begins. A title that starts at y 10 with titleHeight 64 becomes 54 high.
  Vgm_MoveWidget(title, r.x, r.y, page.pageWidth, std::max(0, page.titleHeight - r.y));
}

// A right-to-left single-line field shows its value in the label's place
// and its label in the value's, each text keeping its font.
void exchange_label_and_value(VgmWidget* edit) {
  // Both texts and both fonts are read before anything is set, because each setter below
  // overwrites what the other half of the exchange still needs.
  const std::string label = Tkit_EditLabel(edit);
  const std::string value = Tkit_EditText(edit);
  const std::string formerLabelFont = label_font(edit);
  const std::string ownFont = Vgm_WidgetFont(edit);
  Tkit_EditSetLabel(edit, value.c_str());
  Tkit_EditSetText(edit, label.c_str());
  // Must follow Tkit_EditSetText: the range runs over the length of the new text, which is the
  // former label.
  Tkit_EditPartSizes(edit, 0, Tkit_EditTextLength(edit), formerLabelFont.c_str());
  if (!ownFont.empty()) Tkit_EditSetLabelFont(edit, ownFont.c_str());
}

void apply(VgmWidget* child, FormChildClass cls, const PlacedChild& p) {
  const bool edit = cls == FormChildClass::singleLineEdit || cls == FormChildClass::multiLineEdit;
  if (edit) {
    // A labelWidth of -1 leaves the widget's label width alone, as for edit fields in the value
    // column. A width of 0 is a real value, used for right-to-left multi-line fields.
    if (p.labelWidth >= 0) Tkit_EditSetLabelWidth(child, p.labelWidth);
    if (p.alignRight) {
      Tkit_EditSetTextAlign(child, VgmAlign_Right);
      if (p.exchangeLabel) Tkit_EditSetLabelAlign(child, VgmAlign_Right);
    }
    if (p.exchangeLabel) exchange_label_and_value(child);
  } else if (cls == FormChildClass::staticText && p.alignRight) {
    Tkit_StaticSetAlignment(child, VgmAlign_Right);
  } else if (cls == FormChildClass::list && p.alignRight) {
    VgmCellFormat right;
    right.set = VgmCellFormat::Align;
    right.alignment = VgmAlign_Right;
    Tkit_ListSetRangeFormat(child, 1, 0, 1, 0, right);
  }
  Vgm_MoveWidget(child, p.rect.x, p.rect.y, p.rect.width, p.rect.height);
}

}  // namespace

int lay_out_print_form(VgmWidget* page) {
  // The only early return stands before Vgm_BeginWidgetMeasure, so every begin is matched by the
  // end at the bottom. A null page gives 0; any other result is at least 1.
  if (!page) return 0;
  Vgm_UpdateDisplay();
  // The fields draw their texts themselves, as on the screen: the lines
  // must be as high as the widgets' texts, not as the printer's.
  Vgm_BeginWidgetMeasure();
  const PrintRunState& run = printRun;
  FormPage layout;
  layout.pageWidth = run.pageWidth;
  layout.pageHeight = run.pageHeight;
  layout.headHeight = run.headHeight;
  layout.footHeight = run.footHeight;
  layout.widthFactor = print_width_factor();
  layout.rightToLeft = run.reportRtl;
  layout.lineUnit = std::max(1, print_line_height());

  const int count = Vgm_ChildCount(page);
  if (count > 0) {
    VgmWidget* title = Vgm_Child(page, formTitleChild);
    // The title comes first because titleHeight is the offset of all the rows below it. For a page
    // without children it stays 0.
    layout.titleHeight = form_title_height(measure_line(title, titleFont, widget_text(title)).height, layout.lineUnit);
    place_title(title, layout);
  }

  std::vector<FormChild> children;
  std::vector<VgmWidget*> widgets;
  for (int i = formTitleChild + 1; i < count; ++i) {
    VgmWidget* widget = Vgm_Child(page, i);
    FormChild child;
    child.cls = class_of(widget);
    // The widget's current rectangle is taken as the design. A second run on the same form would
    // therefore take the page positions for design positions and shift everything again.
    Vgm_GetRect(widget, &child.design);
    if (child.cls == FormChildClass::singleLineEdit || child.cls == FormChildClass::multiLineEdit)
      child.labelTextWidth = measure_line(widget, label_font(widget), Tkit_EditLabel(widget)).width;
    else if (child.cls == FormChildClass::button)
      child.buttonTextWidth = measure_line(widget, Vgm_WidgetFont(widget), Tkit_ButtonLabel(widget)).width;
    children.push_back(child);
    // Entry i of widgets belongs to entry i of children; the second pass relies on the two growing
    // together.
    widgets.push_back(widget);
  }
  layout.labelColumn = form_label_column(children);

  int bottom = layout.titleHeight;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const FormChild& child = children[i];
    int wrapped = 0;
    // The same test as in place_form_child, which ignores the wrapped height in the value column.
    // The wrap width depends on labelColumn, so this can't be measured in the first pass.
    if (child.cls == FormChildClass::multiLineEdit && child.design.x < formValueColumnX) {
      wrapped = measure(widgets[i], Vgm_WidgetFont(widgets[i]), Tkit_EditText(widgets[i]), form_text_wrap_width(layout),
                        tallestText, wrapFlags)
                    .height;
    }
    const PlacedChild placed = place_form_child(child, layout, wrapped);
    apply(widgets[i], child.cls, placed);
    // Runs after apply, when the chart widget has its final rectangle.
    if (child.cls == FormChildClass::chart) layout_print_chart(widgets[i]);
    // The children need not be in order from top to bottom, and a chart may have moved to the next
    // page, so the lowest edge is kept instead of the last one.
    bottom = std::max(bottom, placed.rect.y + placed.rect.height);
  }
  VgmRect own;
  Vgm_GetRect(page, &own);
  Vgm_MoveWidget(page, own.x, own.y, layout.pageWidth, bottom);
  Vgm_EndWidgetMeasure();
  Vgm_UpdateDisplay();
  return layout.lineUnit;
}
