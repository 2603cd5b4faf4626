/*
 * Draws edit fields right-aligned and sends presses on them to an installable entry hook when the
 * interface reads right to left. The read-only option ties the parts together: make_edit_rtl sets
 * it, make_edit_ltr clears it, and drawing and entry test it through takes_no_typing. Fields
 * directly inside a panel are drawn by reportRtl instead. For combo boxes only the alignment bits
 * change.
 */
#include "framework/rtl_edit.h"

#include "model/text/label_text.h"
#include "model/text/languages.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

int no_entry(VgmWidget*) { return 0; }

// Never null, since set_rtl_entry_hook puts no_entry in place of a null hook; callers need no
// test.
RtlEntryHook rtlEntry = no_entry;

bool takes_no_typing(const VgmWidget* edit) {
  return Vgm_IsEditClass(edit) && (Tkit_EditOptions(edit) & TkitEdit_ReadOnly) != 0;
}

void draw_right_aligned(VgmWidget* edit) {
  VgmRect rect;
  Tkit_EditValueRect(edit, &rect);
  // The value part is the field's own drawing area.
  rect.x = 0;
  rect.y = 0;
  // When drawing cannot begin, nothing is painted and the matching Vgm_EndDraw is skipped too.
  if (!Vgm_BeginDraw(edit, &rect)) return;
  Vgm_FillRect(&rect, Vgm_WidgetBackColor(edit));
  // Two units stay free at each side: a field 100 wide gives its text 96, starting at 2.
  VgmRect text = {rect.x + 2, rect.y, rect.width - 4, rect.height};
  bool single = (Tkit_EditOptions(edit) & TkitEdit_SingleLine) != 0;
  int flags = VgmText_Right | (single ? VgmText_VCentre : VgmText_Top | VgmText_Wrap);
  Vgm_DrawText(&text, Tkit_EditText(edit).c_str(), flags);
  Vgm_EndDraw(edit);
}

}  // namespace

void set_rtl_entry_hook(RtlEntryHook hook) { rtlEntry = hook ? hook : no_entry; }

void make_edit_rtl(VgmWidget* edit) {
  if (!interfaceRtl || !Vgm_IsEditClass(edit)) return;
  // The other option bits are kept; only the read-only bit is added.
  Tkit_EditSetOptions(edit, Tkit_EditOptions(edit) | TkitEdit_ReadOnly);
  Vgm_SetWidgetBackColor(edit, Vgm_Color("Color4"));
}

void make_edit_ltr(VgmWidget* edit) {
  if (!interfaceRtl || !Vgm_IsEditClass(edit)) return;
  Tkit_EditSetOptions(edit, Tkit_EditOptions(edit) & ~TkitEdit_ReadOnly);
  Vgm_SetWidgetBackColor(edit, Vgm_Color("Color1"));
}

void make_edit_typed_rtl(VgmWidget* edit) {
  if (!interfaceRtl || !Vgm_IsEditClass(edit)) return;
  // The read-only option is not touched, so a field without it keeps its own drawing and never
  // reaches the entry hook.
  Tkit_EditSetDirection(edit, 0);
  Tkit_EditSetTextAlign(edit, VgmAlign_Right);
}

long handle_edit_event(VgmWidget* edit, int event) {
  if (event != Ev_DrawEdit) return Vgm_DefaultHandler(edit, event, nullptr);
  // For a child of a panel the interface direction plays no part: it needs both right alignment
  // and reportRtl to be drawn here.
  if (Vgm_WidgetClass(Vgm_Parent(edit)) == VgmClass_Panel) {
    // Fields of printed panels follow the output language.
    if ((Tkit_EditTextAlign(edit) & VgmAlign_Right) && reportRtl) {
      draw_right_aligned(edit);
      return 1;
    }
    return Vgm_DefaultHandler(edit, event, nullptr);
  }
  if (interfaceRtl && takes_no_typing(edit)) {
    paint_rtl_field_text(edit);
    return 1;
  }
  return Vgm_DefaultHandler(edit, event, nullptr);
}

long handle_rtl_edit_event(VgmWidget* edit) {
  if (interfaceRtl && takes_no_typing(edit)) return rtlEntry(edit);
  // Ev_Press is not the draw event, so this ends in the default handler.
  return handle_edit_event(edit, Ev_Press);
}

int open_rtl_entry(VgmWidget* edit) { return interfaceRtl && takes_no_typing(edit) ? rtlEntry(edit) : 0; }

void paint_rtl_field_text(VgmWidget* widget) {
  if (Vgm_WidgetClass(widget) == VgmClass_Combo) {
    // A combo box shows its text through its alignment word.
    if (interfaceRtl) Vgm_SetAlignment(widget, (Vgm_Alignment(widget) & ~VgmAlign_Mask) | VgmAlign_Right);
    return;
  }
  if (!Vgm_IsEditClass(widget)) return;
  if (interfaceRtl)
    draw_right_aligned(widget);
  else
    Vgm_DefaultHandler(widget, Ev_DrawEdit, nullptr);
}

long handle_combo_event(VgmWidget* combo, int event) {
  // The combo's own handling runs first, and its result is returned whatever the alignment step
  // does.
  long result = Vgm_DefaultHandler(combo, event, nullptr);
  if (event == Ev_ComboDropped) paint_rtl_field_text(combo);
  return result;
}

void style_combo_box(VgmWidget* combo) {
  if (Vgm_WidgetClass(combo) != VgmClass_Combo) return;
  // The old alignment bits are cleared before the new one is set, or both would be combined. Left
  // is set explicitly too, so a box styled right-aligned earlier turns back.
  int alignment = Vgm_Alignment(combo) & ~VgmAlign_Mask;
  Vgm_SetAlignment(combo, alignment | (interfaceRtl ? VgmAlign_Right : VgmAlign_Left));
}
