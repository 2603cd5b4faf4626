// The list of an entry window.
#include "windows/common/entry_list.h"

#include "framework/field_kinds.h"
#include "framework/grid_helpers.h"
#include "framework/menus.h"
#include "framework/window_context.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"

namespace {


}  // namespace

// Works on the slot of the given window, and refreshes the menu only after the context holds the
// new state.
void offer_entry_list_copy(VgmWidget* window, bool on) {
  set_edit_context(FieldKind::text, 0, 0.0, 0, on ? editCopyOnly : editNothing, slot_of(window));
  update_edit_menu(window);
}

bool handle_entry_list_event(VgmWidget* list, int event, void* data, const EntryList& entries, long* result) {
  switch (event) {
    case Ev_DrawCell: {
      const auto [column, row] = drawn_cell(list, data);
      // Entry rows count from 1, so with a count of 3 row 3 still asks for its text and row 4 is
      // painted blank.
      if (row > entries.count) {
        paint_blank_cell(list);
      } else {
        Tkit_ListDrawCellText(list, entries.cell(row, column).c_str());
      }
      *result = 0;
      return true;
    }
    case Ev_FocusGot:
    case Ev_FocusLost:
      *result = Tkit_ListDefaultEvent(list, event, data);
      // The default handling has already run and its result is kept; the menu then follows the
      // focus, on when gained and off when lost.
      offer_entry_list_copy(Vgm_WindowOf(list), event == Ev_FocusGot);
      return true;
    case Ev_ItemActivated: {
      *result = Tkit_ListDefaultEvent(list, event, data);
      const int row = Tkit_ListFocusRow(list);
      // A heading or a blank row past the entries edits nothing. The edit function is called
      // unchecked, so the window must have set it.
      if (row >= 1 && row <= entries.count) entries.edit();
      return true;
    }
    // The result stays unwritten here, so the caller must handle the event itself.
    default: return false;
  }
}
