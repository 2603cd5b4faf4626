// The list of what a refit of the item data had to change ("Win2" of
// "win_phor"): shown modally by the store of the planning horizon when the
// refit logged messages. The rows can be copied, nothing else.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/grid_helpers.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_phor.h"
#include "model/horizon/horizon_change_log.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_phor.h"

namespace {

using namespace layout::win_phor::Win2;

// Shows the rows a refit logged as a grid in a modal window and hands the selected ones to the
// copy command. Drawing, filling and copying each go back through the window's context object, an
// input item, to its workCopy, so no messages are held here. The row number is what links the
// parts: a message is drawn, selected and copied under the same number. The item must therefore
// keep its working copy for as long as the window is open.
constexpr int textColumn = 1;

// The messages of the horizon being stored: the item's working copy.
const HorizonWorkRecord* work_of(VgmWidget* window) {
  // Accepts any widget of the window, because the context is looked up from the widget's window.
  // The result is null when the context, its object or the working copy is missing.
  const WindowContext* ctx = context_of_window(Vgm_WindowOf(window));
  const auto* item = ctx ? static_cast<const InputItem*>(ctx->object) : nullptr;
  return item ? static_cast<const HorizonWorkRecord*>(item->workCopy) : nullptr;
}

// A missing working copy counts as 0 messages, so the callers can size the list without a null
// test.
int message_count(const HorizonWorkRecord* work) {
  return work ? static_cast<int>(work->changeMessages.size()) : 0;
}

long list_event(VgmWidget* list, int event, void* data) {
  const HorizonWorkRecord* work = work_of(list);
  const int slot = slot_of(list);
  switch (event) {
    case Ev_DrawCell: {
      const int row = drawn_cell(list, data).row;
      if (row < 0) return 0;
      // Rows up to the count carry a message: with 3 messages, row 3 has text and row 4 is painted
      // blank. The null test stands first because the text call below dereferences work.
      if (!work || row > message_count(work)) {
        paint_blank_cell(list);
        return 0;
      }
      Tkit_ListDrawCellText(list, change_list_row_text(*work, row).c_str());
      return 0;
    }
    case Ev_FocusGot:
    case Ev_FocusLost: {
      const long result = Tkit_ListDefaultEvent(list, event, data);
      const EditPermissions copy = event == Ev_FocusGot ? editCopyOnly : editNothing;
      set_edit_context(FieldKind::text, 0, 0.0, 0, copy, slot);
      return result;
    }
    default: return Tkit_ListDefaultEvent(list, event, data);
  }
}

void set_callbacks(VgmWidget* window) { Res_SetCallback(Vgm_Child(window, MessagesLBox), list_event); }

void fill(VgmWidget* window, const WindowRequest&) {
  VgmWidget* list = Vgm_Child(window, MessagesLBox);
  const int count = message_count(work_of(list));
  // The row count comes before the cursor and the end mark, which both go to the last row: row 5
  // for 5 messages.
  Tkit_ListSetRowCount(list, count);
  Tkit_ListSetCursor(list, textColumn, count);
  Tkit_ListMarkEndCell(list, textColumn, count, 1);
  align_grid_for_rtl(list);
  Vgm_Beep();
}

// The selected rows, in list order.
std::vector<int> selected_rows(VgmWidget* list) {
  std::vector<int> rows;
  for_each_selected_cell(list, [&](int, int row) {
    rows.push_back(row);
    return true;
  });
  return rows;
}

long measure_selection(VgmWidget* window) {
  VgmWidget* list = Vgm_Child(window, MessagesLBox);
  const HorizonWorkRecord* work = work_of(list);
  if (!work) return 0;
  // Must be built from the same block as copy_selection uses, or the size reported here would not
  // fit the text.
  return static_cast<long>(measure_change_rows(*work, change_list_block(selected_rows(list))));
}

// The list is only read: every mode copies.
void copy_selection(VgmWidget* window, char* buffer, int) {
  VgmWidget* list = Vgm_Child(window, MessagesLBox);
  const HorizonWorkRecord* work = work_of(list);
  if (!buffer) return;
  // Ending the buffer first leaves an empty string when there is no working copy.
  buffer[0] = '\0';
  if (!work) return;
  const ChangeListBlock block = change_list_block(selected_rows(list));
  const std::string text = copy_change_rows(*work, block);
  // The measure counted the same rows.
  std::memcpy(buffer, text.c_str(), std::min(text.size(), measure_change_rows(*work, block)));
  // The terminator follows the copied bytes, so the buffer needs one byte beyond them: 40 bytes
  // copied put it at index 40.
  buffer[std::min(text.size(), measure_change_rows(*work, block))] = '\0';
}

const WindowRecipe recipe = {
    .module = "win_phor",
    .window = "Win2",
    .kind = WindowKind::horizonChanges,
    .modal = true,
    .title = changeListHeadingText,
    .focus = {MessagesLBox},
    .setCallbacks = set_callbacks,
    .fill = fill,
};

}  // namespace

// The window reads the messages through item->workCopy, so the record must already hang there when
// this is called.
void show_horizon_change_list(const HorizonWorkRecord&, InputItem* item, int slot) {
  open_window(WindowKind::horizonChanges, item, slot);
}

extern const WindowModule horizonChangeList = {
    .recipe = &recipe, .measureSelection = measure_selection, .copySelection = copy_selection};
