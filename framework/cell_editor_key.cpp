// The keys of a grid whose cells are typed into through an input line.
#include <algorithm>
#include <utility>

#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/rtl_edit.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

bool is_movement(int kind) {
  switch (kind) {
    case KeyKind_NextCell:
    case KeyKind_PrevCell:
    case KeyKind_Home:
    case KeyKind_Up:
    case KeyKind_Down:
    case KeyKind_RowStart:
    case KeyKind_RowEnd:
    case KeyKind_PageUp:
    case KeyKind_PageDown: return true;
    default: return false;
  }
}

// The default handling of the widget the key arrived at (the focused one).
long pass_on(VgmWidget* grid, VgmWidget* edit) {
  if (Vgm_HasFocus(edit)) return Vgm_DefaultHandler(edit, Ev_EditKey, nullptr);
  return Vgm_DefaultHandler(grid, Ev_Key, nullptr);
}

// Only the first character of the key's text is looked up, and a key without text is refused. The
// set "A" lets any character through.
bool character_allowed(const std::string& allowedSet, const std::string& typed) {
  if (typed.empty()) return false;
  if (allowedSet == "A") return true;
  return allowedSet.find(typed[0]) != std::string::npos;
}

}  // namespace

// A point in the set stands for the decimal separator of the settings: with a comma there,
// "0123456789." becomes "0123456789,". The thousands separator is added only while grouping is on.
// "A" must come back unchanged, because character_allowed compares the whole set with it.
std::string allowed_cell_characters(const char* allowed) {
  std::string set = allowed ? allowed : "";
  if (set == "A") return set;
  const char decimal = settings.decimalSeparator[0] ? settings.decimalSeparator[0] : '.';
  for (char& c : set) {
    if (c == '.') c = decimal;
  }
  if (settings.groupThousands && settings.thousandsSeparator[0]) set += settings.thousandsSeparator[0];
  return set;
}

// One cell that takes a value is enough for the whole block; an empty block gives false.
bool grid_selection_takes_value(VgmWidget* grid, const CellTakesValueFunction& takesValue) {
  const SelectedBlock block = selected_block(grid);
  return std::any_of(block.cells.begin(), block.cells.end(),
                     [&](const std::pair<int, int>& cell) { return takesValue(cell.first, cell.second); });
}

bool input_line_takes_value(VgmWidget* grid, const CellTakesValueFunction& takesValue) {
  if (!Vgm_HasFocus(grid)) return false;
  return takesValue(Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid)) ||
         grid_selection_takes_value(grid, takesValue);
}

// True means the key was used up here; on false it is untouched and still has to be handled.
bool refuse_typing_without_value(VgmWidget* grid, VgmWidget* edit, const CellTakesValueFunction& takesValue) {
  const int kind = Vgm_KeyKind();
  const bool starts = kind == KeyKind_Character && Vgm_HasFocus(grid);
  const bool accepts = kind == KeyKind_Accept && Vgm_HasFocus(edit);
  if ((!starts && !accepts) || grid_selection_takes_value(grid, takesValue)) return false;
  Vgm_DiscardKey();
  // Accept in the edit only leads back to the grid here: no commit runs, so the typed text is not
  // stored.
  if (accepts) {
    Tkit_ListDeselectAll(grid);
    Vgm_SetFocus(grid);
  }
  return true;
}

// Returns 0 when neither widget has the focus, 1 when the key was dealt with here, and otherwise
// what the default handler returns.
long handle_cell_editor_key(VgmWidget* grid, int, VgmWidget* edit, int noSideways, const CommitFunction& commit,
                            const char* allowed) {
  const bool editFocused = Vgm_HasFocus(edit) != 0;
  if (!editFocused && !Vgm_HasFocus(grid)) return 0;
  // Noted before any commit, so that the cursor can be put back on the edited cell afterwards.
  const int c = Tkit_ListCursorColumn(grid), r = Tkit_ListCursorRow(grid);
  const int kind = Vgm_KeyKind();
  auto run_commit = [&] {
    if (commit) commit(edit, grid);
  };
  switch (kind) {
    case KeyKind_Character: {
      std::string typed = Vgm_KeyText();
      if (!character_allowed(allowed_cell_characters(allowed), typed)) {
        Vgm_DiscardKey();
        return 1;
      }
      if (editFocused) return pass_on(grid, edit);
      // Typing on the grid starts a new entry: the character replaces the edit's old text, and the
      // key is discarded because it is already in there.
      Tkit_EditSetText(edit, typed.substr(0, 1).c_str());
      Vgm_DiscardKey();
      // The edit does not get the real focus on this path, so the focus events are sent to it by
      // hand around the entry.
      if (interfaceRtl && (Tkit_EditOptions(edit) & TkitEdit_ReadOnly)) {
        Res_SendEvent(edit, Ev_FocusGot);
        if (open_rtl_entry(edit)) {
          run_commit();
          Vgm_SetFocus(grid);
          Tkit_ListSetCursor(grid, c, r);
        } else {
          Vgm_SetFocus(grid);
        }
        Res_SendEvent(edit, Ev_FocusLost);
        Tkit_ListSelectCursor(grid);
      } else {
        Vgm_SetFocus(edit);
        // With the caret at the end, the next character follows the first one.
        Tkit_EditSetCaret(edit, Tkit_EditTextLength(edit));
      }
      return 1;
    }
    case KeyKind_Cancel:
      if (!editFocused) return pass_on(grid, edit);
      Vgm_DiscardKey();
      // What was typed is given up, a refused entry too.
      accept_entry(edit);
      Tkit_ListDeselectAll(grid);
      Vgm_SetFocus(grid);
      return 1;
    case KeyKind_Accept:
      if (editFocused) {
        run_commit();
        // A refused entry stays in the edit, which keeps the focus.
        if (entry_refused(edit)) {
          Vgm_DiscardKey();
          return 1;
        }
        Tkit_ListSetCursor(grid, c, r);
        Tkit_ListDeselectAll(grid);
        Tkit_ListSelectCursor(grid);
      }
      return pass_on(grid, edit);
    default: break;
  }
  const bool sideways = kind == KeyKind_Left || kind == KeyKind_Right;
  if (!is_movement(kind) && !sideways) return pass_on(grid, edit);
  if (sideways && noSideways) return pass_on(grid, edit);
  Vgm_DiscardKey();
  bool committed = false;
  if (editFocused) {
    run_commit();
    // The key is already discarded and the focus has not moved, so the entry can be corrected in
    // place.
    if (entry_refused(edit)) return 1;
    committed = true;
    Vgm_SetFocus(grid);
    Tkit_ListDeselectAll(grid);
    Tkit_ListSetCursor(grid, c, r);
  }
  const int lastRow = Tkit_ListRowCount(grid), lastColumn = Tkit_ListColumnCount(grid);
  // At these edges the cursor does not move. Column 0 and row 0 are exceptions: Up from row 1
  // stops in column 3 but goes on in column 0.
  bool stays = (kind == KeyKind_Down && r >= lastRow) || (kind == KeyKind_Up && r == 1 && c != 0) ||
               (kind == KeyKind_Left && c == 1 && r != 0) || (kind == KeyKind_Right && c >= lastColumn);
  if (stays) {
    // Only a commit has cleared the selection by now; without one it still stands.
    if (committed) Tkit_ListSelectCursor(grid);
    return 1;
  }
  if (!committed) Tkit_ListDeselectAll(grid);
  Tkit_ListMoveByKey(grid, kind);
  Tkit_ListSelectCursor(grid);
  if (kind == KeyKind_NextCell || kind == KeyKind_PrevCell) {
    Tkit_ListSetFocusCell(grid);
    Tkit_ListShowFocusCell(grid);
  }
  return 1;
}
