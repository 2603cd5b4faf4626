#include "framework/close_protocol.h"

#include <string>

#include "framework/comparison_columns.h"
#include "framework/entry_refusal.h"
#include "framework/menus.h"
#include "framework/project_view.h"
#include "framework/text_helpers.h"
#include "framework/window_context.h"
#include "framework/window_state.h"
#include "model/comparison_matrix.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/result_tree.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

std::int16_t& closeReason = windowState.closeReason;
int& batchMode = windowState.batchMode;

namespace {

void keep_view(int slot, int viewMode) {
  if (slot >= 0 && slot < slotCount) slots[slot].viewMode = static_cast<std::int16_t>(viewMode);
}

CloseProtocolHooks hooks{keep_view};

// The text of a window's "Description" child, as far as it has one.
bool description_of(VgmWidget* window, std::string* text) {
  VgmWidget* d = Vgm_ChildByName(window, "Description");
  if (!d) return false;
  if (Vgm_IsEditClass(d))
    *text = Tkit_EditText(d);
  else if (Vgm_WidgetClass(d) == VgmClass_Static)
    *text = Tkit_StaticText(d);
  else if (Vgm_WidgetClass(d) == VgmClass_Panel)
    *text = Tkit_PanelTitle(d);
  else
    return false;
  return true;
}

// The common steps of both protocols. decide(mode) tells whether anything
// changed, store() stores; the question names the window (and its
// description when withDescription).
template <class Decide, class Store>
bool run_protocol(VgmWidget* w, int* lastEvent, Decide decide, Store store, FreeHook free, bool withDescription) {
  if (lastEvent && *lastEvent == Ev_SystemClose) {
    closeReason = closeCancel;
    *lastEvent = Ev_WindowClosing;
  }
  bool willClose = closeReason != closeVetoed && closeReason != closeIdle;
  bool stored = false;
  // A refused entry standing in a field is never stored as the value the
  // field had: its message comes again, and the window stays open.
  auto held = [&] {
    if (!hold_for_refused_entry(w)) return false;
    willClose = false;
    Vgm_SetCloseReply(w, 2);
    if (batchMode) closeReason = closeVetoed;
    return true;
  };
  if (closeReason == closeOk || closeReason == closeNext || closeReason == closeStoreAll) {
    int keep = 0;
    if (!held() && decide(1, &keep)) {
      store(keep);
      stored = true;
    }
  } else if (closeReason == closeCancel) {
    int keep = 0;
    if (decide(0, &keep)) {
      if (batchMode) Vgm_ActivateWindow(w);
      std::string title = Vgm_WindowTitle(w);
      std::string description;
      bool hasDescription = withDescription && description_of(w, &description);
      std::string question = join_title_description(title.c_str(), hasDescription ? description.c_str() : nullptr);
      quiet_due_refusal();
      int answer = ask_yes_all_no_cancel(messageStoreChanges, question.c_str(), batchMode);
      // Held: the window stays open as after the answer Cancel.
      if ((answer == 2 || answer == 4) && held()) answer = 1;
      switch (answer) {
        case 2:
          store(keep);
          stored = true;
          break;
        case 3: break;
        case 4:
          store(keep);
          stored = true;
          closeReason = closeStoreAll;
          break;
        case 1:
          if (batchMode) closeReason = closeVetoed;
          [[fallthrough]];
        default:
          willClose = false;
          Vgm_SetCloseReply(w, 2);
          break;
      }
    }
  }
  // A store may refuse (the user cancelled a question it asked): it says so
  // by vetoing, and the window stays open with its edits.
  if (stored && closeReason == closeVetoed) {
    stored = false;
    willClose = false;
    Vgm_SetCloseReply(w, 2);
  }
  if (willClose) {
    drop_stale_results(w);
    free(w);
    Vgm_DefaultHandler(w, Ev_WindowClosing, nullptr);
  }
  if (!batchMode) closeReason = closeIdle;
  return stored;
}

void no_free(VgmWidget*) {}

}  // namespace

void set_close_protocol_hooks(const CloseProtocolHooks& h) {
  hooks.setViewMode = h.setViewMode ? h.setViewMode : keep_view;
}

int close_with_save_prompt(VgmWidget* window, int* lastEvent, ModifiedHook modified, SaveHook save, FreeHook free) {
  auto decide = [&](int mode, int* keep) { return modified && modified(window, mode, keep) != 0; };
  auto store = [&](int keep) {
    if (save) save(window, keep);
  };
  return run_protocol(window, lastEvent, decide, store, free ? free : no_free, true) ? 1 : 0;
}

void close_editor_with_save_prompt(VgmWidget* window, int* lastEvent, EditorHook editor, FreeHook free) {
  auto decide = [&](int, int* keep) {
    *keep = 0;
    return editor && editor(window, 1) != 0;
  };
  auto store = [&](int) {
    if (editor) editor(window, 0);
  };
  run_protocol(window, lastEvent, decide, store, free ? free : no_free, false);
}

namespace {

// What a project shows of results that no longer match its inputs goes: a
// result tree of another structure is freed with its windows, the windows
// of out-of-date results are closed and the results view left, and the
// comparisons drop the project's figures.
void drop_slot_results(int i) {
  ProjectSlot& slot = slots[i];
  bool changed = false;
  if (!slot.resultTreeValid && slot.data.resultRoot) {
    int saved = batchMode;
    batchMode = 1;
    free_result_tree(2, &slot.data.resultRoot, i);
    batchMode = saved;
    changed = true;
  }
  if (!slot.resultsValid && slot.data.resultRoot) {
    int saved = batchMode;
    batchMode = 1;
    close_result_windows(slot.data.resultRoot);
    batchMode = saved;
    if (slot.viewMode == 4) hooks.setViewMode(i, 1);
    if (!resultsRefreshed[i]) {
      resultsRefreshed[i] = 1;
      chartRefreshPending = 1;
      changed = true;
    }
  }
  if (!slot.resultsValid && !slot.distributionResults.empty() && projectViews[i].distWindow) {
    Res_SendEvent(Vgm_ChildByName(projectViews[i].distWindow, "DistributionLBox"), Ev_RefillList);
  }
  if (changed && compareMatrix) {
    for (ComparisonEntry& entry : *compareMatrix) entry.cells[static_cast<std::size_t>(i)].valid = 0;
  }
}

// The charts that compare projects are drawn anew, and the other projects'
// tables no longer offer the slot's figures for comparison.
void finish_drop(int s) {
  if (chartRefreshPending) {
    refresh_result_charts();
    chartRefreshPending = 0;
  }
  if (s >= 0 && s < slotCount && !slots[s].resultsValid) clear_comparison_with(s);
}

}  // namespace

void drop_stale_results(VgmWidget* window) {
  const WindowContext* ctx = context_of_window(window);
  const int s = slot_of_context(ctx);
  if (s >= 0 && s < slotCount) projectViews[s].lastActiveWindow = nullptr;
  if (!ctx || ctx->kind == WindowKind::results) return;
  for (int i = 0; i < slotCount; ++i) drop_slot_results(i);
  finish_drop(s);
}

void drop_stale_results_of(int slot) {
  if (slot < 0 || slot >= slotCount || !slots[slot].inUse() || slots[slot].resultsValid) return;
  drop_slot_results(slot);
  finish_drop(slot);
  // No window came to the front for the windows closed, so no activation
  // brings the menus up to date: the Window menu would go on listing them,
  // and the commands and the warning sign would follow the results gone.
  if (VgmWidget* front = Tkit_MdiActiveWindow()) rebuild_menus(front);
}

void mark_results_stale(int slot, StaleCause cause) {
  if (slot < 0 || slot >= slotCount) return;
  results_no_longer_hold(slot, cause);
  drop_stale_results_of(slot);
}
