/*
 * Puts numbered or given texts on panels, buttons, edit fields and static texts and, when
 * interfaceRtl is set, turns the alignment and adds the trailing blank. The field and static
 * setters only choose the text; label_edit and text_static write it and take the direction as a
 * parameter, so set_widget_text can use the same two and still let its caller switch the
 * right-to-left form off. The public setters return without effect when the widget is null.
 */
#include "framework/widget_texts.h"

#include "model/text/languages.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

// Only the bits under VgmAlign_Mask are exchanged; other flags in the value stay as the widget had
// them.
int right_aligned(int alignment) { return (alignment & ~VgmAlign_Mask) | VgmAlign_Right; }

// A text that already ends in a blank stays as it is, so a label read back from its widget and
// written again does not grow by one blank each time. An empty text becomes a single blank.
std::string with_blank(std::string text) {
  if (text.empty() || text.back() != ' ') text += ' ';
  return text;
}

void label_edit(VgmWidget* edit, const std::string& text, bool rtl) {
  if (rtl) {
    Tkit_EditSetLabelAlign(edit, right_aligned(Tkit_EditLabelAlign(edit)));
    Tkit_EditSetTextAlign(edit, right_aligned(Tkit_EditTextAlign(edit)));
    Tkit_EditSetLabel(edit, with_blank(text).c_str());
  } else {
    Tkit_EditSetLabel(edit, text.c_str());
  }
}

void text_static(VgmWidget* widget, const std::string& text, bool rtl) {
  if (rtl) {
    Tkit_StaticSetAlignment(widget, right_aligned(Vgm_Alignment(widget)));
    Tkit_StaticSetText(widget, with_blank(text).c_str());
  } else {
    Tkit_StaticSetText(widget, text.c_str());
  }
}

}  // namespace

void set_panel_title(VgmWidget* panel, int n, int output) {
  if (!panel) return;
  Tkit_PanelSetTitle(panel, text_by_number(n, output));
  if (interfaceRtl) Tkit_PanelSetTitleAlign(panel, right_aligned(Vgm_Alignment(panel)));
}

void set_field_label(VgmWidget* edit, int n, int output) {
  if (!edit) return;
  // With n <= 0 the present label still passes through label_edit, which is how a field keeps its
  // words but gets the right-to-left alignment.
  label_edit(edit, n > 0 ? std::string(text_by_number(n, output)) : Tkit_EditLabel(edit), interfaceRtl != 0);
}

void set_field_label_direct(VgmWidget* edit, const char* text) {
  if (edit) label_edit(edit, text ? text : "", interfaceRtl != 0);
}

void set_static_text(VgmWidget* widget, int n, int output) {
  if (!widget) return;
  text_static(widget, n > 0 ? std::string(text_by_number(n, output)) : Tkit_StaticText(widget), interfaceRtl != 0);
}

void set_static_text_direct(VgmWidget* widget, const char* value) {
  if (widget) text_static(widget, value ? value : "", interfaceRtl != 0);
}

void set_widget_text(VgmWidget* widget, int n, int rtlAware) {
  if (!widget) return;
  const std::string text = n == 0 ? std::string() : std::string(text_by_number(n, 0));
  const bool rtl = rtlAware && interfaceRtl;
  switch (Vgm_WidgetClass(widget)) {
    case VgmClass_Panel:
      Tkit_PanelSetTitle(widget, text.c_str());
      if (rtl) Tkit_PanelSetTitleAlign(widget, right_aligned(Vgm_Alignment(widget)));
      break;
    case VgmClass_Button:
    case VgmClass_CheckButton:
    case VgmClass_RadioButton:
    case VgmClass_IconButton: Tkit_ButtonSetLabel(widget, text.c_str()); break;
    case VgmClass_Edit:
    case VgmClass_TextArea: label_edit(widget, text, rtl); break;
    case VgmClass_Static: text_static(widget, text, rtl); break;
    case VgmClass_Notebook: {
      std::string present = Tkit_NotebookPageTitle(widget, n);
      Tkit_NotebookSetPageTitle(widget, n, present.c_str());
      break;
    }
    default: break;
  }
}

void set_edit_text(VgmWidget* edit, const char* text) {
  if (!edit) return;
  // Asked before the new text goes in, because the answer must be about the old one.
  bool hadSelection = Tkit_EditHasSelection(edit) != 0;
  Tkit_EditSetText(edit, text);
  if (hadSelection) Tkit_EditSelectAll(edit);
}
