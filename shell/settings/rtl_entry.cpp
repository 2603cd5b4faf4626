// The right-to-left text entry, "Win1" of "win_rtl": while the interface
// language is written right to left, typing into a field that carries the
// right-to-left style goes through this box, laid exactly over the field's
// value area. It reads right to left in the language's screen face and
// keeps the field's length limit; Enter (single line), Tab and Shift+Tab
// confirm, Escape leaves the field as it was.
#include <string>

#include "framework/message_box_window.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "layouts/win_rtl.h"
#include "model/folders.h"
#include "shell/settings/settings_dialogs.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The entry while it is open; only one can be open at a time.
VgmWidget* rtlEntryWindow = nullptr;

struct EntryState {
  VgmWidget* entry = nullptr;
  bool singleLine = true;
  int maxLength = 0;
};
EntryState entryState;

long rtl_entry_key_proc(VgmWidget* window, int event, void* data) {
  if (event != Ev_Key) return Vgm_DefaultHandler(window, event, data);
  switch (Vgm_KeyKind()) {
    case KeyKind_NextCell: Vgm_EndModal(window, 2); return 0;
    case KeyKind_PrevCell: Vgm_EndModal(window, 1); return 0;
    case KeyKind_Cancel: Vgm_EndModal(window, 0); return 0;
    case KeyKind_Accept:
      if (entryState.singleLine) {
        Vgm_EndModal(window, 1);
        return 0;
      }
      break;
    case KeyKind_Character:
      // A multi-line value has no limit of its own: the field's is kept here.
      if (entryState.maxLength > 0 && !Tkit_EditHasSelection(entryState.entry) &&
          Tkit_EditTextLength(entryState.entry) >= entryState.maxLength) {
        Vgm_DiscardKey();
        return 0;
      }
      break;
    default: break;
  }
  return Vgm_DefaultHandler(window, event, data);
}

// The field's value area on the screen: beside a label the area right of
// it, below a label the area under it; 5 pixels taller than the value.
void place_entry(VgmWidget* window, VgmWidget* edit) {
  VgmRect field;
  Vgm_GetRect(edit, &field);
  int x = 0, y = 0;
  Vgm_PointToScreen(edit, &x, &y);
  int labelSize = 0, above = 0;
  Tkit_EditLabelPlacement(edit, &labelSize, &above);
  int width = field.width, height = field.height;
  if (above) {
    y += labelSize;
    height -= labelSize;
  } else {
    x += labelSize;
    width -= labelSize;
  }
  height += 5;
  Vgm_SetWindowRect(window, x, y, width, height);
  VgmWidget* holder = Vgm_Child(window, layout::win_rtl::Win1::NWgt1);
  Vgm_MoveWidget(holder, 0, 0, width, height);
  Vgm_MoveWidget(entryState.entry, 0, 0, width, height);
}

}  // namespace

int open_win_rtl(VgmWidget* edit) {
  if (!edit || rtlEntryWindow) return 0;
  VgmWidget* window = Vgm_LoadWindow("win_rtl", "Win1");
  if (!window) {
    report_file_error(path_in_folder("win_rtl.res", 0));
    return 0;
  }
  rtlEntryWindow = window;
  entryState.singleLine = (Tkit_EditOptions(edit) & TkitEdit_SingleLine) != 0;
  entryState.entry = Vgm_ChildByName(window, entryState.singleLine ? "RtlLineTEd" : "RtlAreaTArea");
  Vgm_SetVisible(Vgm_ChildByName(window, entryState.singleLine ? "RtlAreaTArea" : "RtlLineTEd"), 0);
  entryState.maxLength = Tkit_EditMaxLength(edit);
  Res_SetCallback(window, rtl_entry_key_proc);
  Vgm_ShowWindow(window);
  place_entry(window, edit);

  VgmWidget* entry = entryState.entry;
  Tkit_EditSetDirection(entry, 0);
  Tkit_EditSetTextAlign(entry, VgmAlign_Right);
  Vgm_SetWidgetFont(entry, "Font2");
  if (entryState.maxLength > 0) Tkit_EditSetMaxLength(entry, entryState.maxLength);
  Tkit_EditSetText(entry, Tkit_EditText(edit).c_str());
  Vgm_SetFocus(entry);

  int result = run_modal_box(window);
  if (result < 0) result = 0;
  if (Vgm_WindowExists(window)) {
    if (result != 0) Tkit_EditSetText(edit, Tkit_EditText(entry).c_str());
    Vgm_CloseWindow(window);
  }
  rtlEntryWindow = nullptr;
  entryState = EntryState{};
  return result;
}

void install_rtl_entry() { set_rtl_entry_hook(open_win_rtl); }
