// Where the fields of a printed form land on the page. A form is designed
// in rows 20 units apart from y 55 under its title; a field whose x is below
// 100 carries its label at its left, one at x 100 or more stands in the
// value column. On paper the rows become print lines, the label column
// becomes as wide as the widest label, and every field reaches the right
// edge of the page. The numbers only: form_page_layout.h moves the widgets.
#pragma once

#include <vector>

#include "toolkit/gui/vgm_types.h"

// The design: the first row under the title, and where the value column
// starts.
inline constexpr int formFirstRowY = 55;
inline constexpr int formValueColumnX = 100;
// The room left beside the widest label, and under the title text.
inline constexpr int formLabelGap = 20;
inline constexpr int formTitleGap = 20;

enum class FormChildClass { singleLineEdit, multiLineEdit, staticText, list, button, chart, other };

// One child of the form as designed, with what was measured of it: the
// width of its label (edit fields with a label), of its button text
// (buttons), the height of its value text when wrapped (multi-line fields).
struct FormChild {
  FormChildClass cls = FormChildClass::other;
  VgmRect design;
  int labelTextWidth = 0;
  int buttonTextWidth = 0;
};

struct FormPage {
  int pageWidth = 0;
  int pageHeight = 0;  // with head and foot: only charts need them
  int headHeight = 0;
  int footHeight = 0;
  int lineUnit = 1;
  int titleHeight = 0;
  int labelColumn = formLabelGap;
  double widthFactor = 0;  // the print settings' extra width / 100
  bool rightToLeft = false;
};

// How a child is to be changed: its rectangle, and for edit fields the
// label width (-1: as it is), the alignment and the exchange of label and
// value of a right-to-left single-line field.
struct PlacedChild {
  VgmRect rect;
  int labelWidth = -1;
  bool alignRight = false;
  bool exchangeLabel = false;
  bool scaledHeight = true;
};

// The title's height: its text's height + 20, in whole lines (one at least).
int form_title_height(int titleTextHeight, int lineUnit);
// The label column: the greatest x + label width of the labelled edit
// fields, + 20 (20 without one).
int form_label_column(const std::vector<FormChild>& children);
// The width a multi-line field's text wraps in.
int form_text_wrap_width(const FormPage& page);
// The place of one child; wrappedTextHeight is the height of a multi-line
// field's text wrapped in form_text_wrap_width.
PlacedChild place_form_child(const FormChild& child, const FormPage& page, int wrappedTextHeight = 0);
