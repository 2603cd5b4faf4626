#include "framework/percentage_command.h"

#include "framework/commands.h"
#include "framework/grid_helpers.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

int percentAsked = 0;

// 1 when the percentage is confirmed in its dialog.
int ask_clipboard_percent(int mode, int slot) {
  const WindowFrameworkHooks& hooks = window_framework_hooks();
  ++percentAsked;
  const int confirmed = mode == clipboardCopyShare ? hooks.askSharePercent(slot) : hooks.askPastePercent(slot);
  --percentAsked;
  return confirmed;
}

}  // namespace

bool run_percentage_command(VgmWidget* window, int mode, int slot, bool askPercent) {
  VgmWidget* focus = focused_widget(window);
  VgmWidget* focusWindow = focus ? Vgm_WindowOf(focus) : nullptr;
  EditContext& ec = slots[slot].editContext;
  const EditContext saved = ec;
  if (askPercent) {
    const KeptGridSelection kept = keep_grid_selection(focus);
    const int confirmed = ask_clipboard_percent(mode, slot);
    if (focus && !Vgm_WindowExists(focusWindow)) return false;
    // The dialog gave the keys back to the widget that had them; a grid
    // taking them back selects its cursor cell: the selection is made
    // again after it.
    restore_grid_selection(kept);
    if (!confirmed) return false;
    // Activating the dialog cleared what the focused widget had declared.
    ec.fieldKind = saved.fieldKind;
    ec.cutInteger = saved.cutInteger;
    ec.cutReal = saved.cutReal;
    ec.cutDecimals = saved.cutDecimals;
    for (int i = 0; i < 4; ++i) ec.gridSelection[i] = saved.gridSelection[i];
  }
  // The focus comes back only once the window system has made the window
  // active again: the command goes to the widget that had it.
  window_framework_hooks().runClipboardCommand(window, mode, slot, askPercent ? focus : nullptr);
  set_edit_context(field_kind_of(saved), saved.cutInteger, saved.cutReal, saved.cutDecimals, permissions_of(saved),
                   slot);
  return true;
}

bool clipboard_percent_asked() { return percentAsked > 0; }
