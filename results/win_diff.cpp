#include "results/win_diff.h"

#include <cstdio>
#include <memory>
#include <string>

#include "framework/close_protocol.h"
#include "framework/dialog_placement.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"
#include "results/diff_choice.h"
#include "results/modal_window.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int kindComparisonNotes = 81;
constexpr int kindDiffChoice = 83;

struct DiffChoiceState : PrivateBlock {
  ResultNode* node = nullptr;
  DiffChoice choice;
};

DiffChoiceState* state_of(VgmWidget* widget) {
  WindowContext* ctx = context_of_window(Vgm_WindowOf(widget));
  return ctx ? dynamic_cast<DiffChoiceState*>(ctx->privateData.get()) : nullptr;
}

long diff_event(VgmWidget* widget, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(widget);
  DiffChoiceState* s = state_of(widget);
  if (widget == window) return modal_window_event(window, event, data);
  if (!s) return Vgm_DefaultHandler(widget, event, data);
  const std::string name = Vgm_WidgetName(widget);
  if (event == Ev_ComboChosen && name == "Diff_CBox") {
    long result = Vgm_DefaultHandler(widget, event, data);
    s->choice.chosenEntry = Tkit_ComboSelected(widget);
    return result;
  }
  if (event == Ev_ButtonPressed && name == "OK_But") {
    store_diff_choice(s->node, s->choice, s->choice.chosenEntry);
    Vgm_EndModal(window, 1);
    return 0;
  }
  if (event == Ev_ButtonPressed && name == "Cancel_But") {
    if (s->choice.chosenEntry == s->choice.initialEntry) {
      Vgm_EndModal(window, 0);
      return 0;
    }
    const int answer = ask_yes_no_cancel(2, nullptr);
    if (answer == 2) {
      store_diff_choice(s->node, s->choice, s->choice.chosenEntry);
      Vgm_EndModal(window, 1);
    } else if (answer == 3) {
      Vgm_EndModal(window, 0);
    }
    return 0;
  }
  return Vgm_DefaultHandler(widget, event, data);
}

long pes_event(VgmWidget* widget, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(widget);
  if (widget == window) return modal_window_event(window, event, data);
  if (event == Ev_ButtonPressed) {
    Vgm_EndModal(window, 0);
    return 0;
  }
  return Vgm_DefaultHandler(widget, event, data);
}

}  // namespace

std::string project_text(int slot) {
  return slots[slot].fileName + " (" + text_by_number(338 + slots[slot].data.image.templateIndex, 0) + ")";
}

int open_win_diff(ResultNode* node, int slot) {
  if (!node) return 0;
  VgmWidget* window = nullptr;
  auto* s = load_modal_window<DiffChoiceState>("win_diff", "Win1", kindDiffChoice, node, slot, &window);
  if (!s) return 0;
  s->node = node;
  Res_SetCallback(window, diff_event);
  for (const char* name : {"Diff_CBox", "OK_But", "Cancel_But"})
    Res_SetCallback(Vgm_ChildByName(window, name), diff_event);
  Vgm_ShowWindow(window);
  Vgm_SetWindowTitle(window, text_by_number(1107, 0));
  VgmWidget* base = Vgm_ChildByName(window, "BaseTed");
  set_widget_text(base, 1108, 0);
  Tkit_EditSetText(base, project_text(slot).c_str());
  Tkit_StaticSetText(Vgm_ChildByName(window, "DiffTArea"), text_by_number(1109, 0));
  Tkit_ButtonSetLabel(Vgm_ChildByName(window, "OK_But"), text_by_number(65, 0));
  Tkit_ButtonSetLabel(Vgm_ChildByName(window, "Cancel_But"), text_by_number(66, 0));
  s->choice = make_diff_choice(node, slot);
  VgmWidget* combo = Vgm_ChildByName(window, "Diff_CBox");
  Tkit_ComboAddItem(combo, text_by_number(1110, 0), -1);
  for (int other : s->choice.offered) Tkit_ComboAddItem(combo, project_text(other).c_str(), other);
  Tkit_ComboSelect(combo, s->choice.initialEntry);
  Vgm_SetFocus(combo);
  centre_dialog(window);
  const int code = Vgm_RunModal(window);
  close_modal_window(window);
  return code == 1 ? 1 : 0;
}

int open_win_pes_win2(int slot) {
  VgmWidget* window = Vgm_LoadWindow("win_pes", "Win2");
  if (!window) return 0;
  make_window_context(nullptr, kindComparisonNotes, window, slot);
  Res_SetCallback(window, pes_event);
  VgmWidget* button = Vgm_Child(window, 2);
  Res_SetCallback(button, pes_event);
  Tkit_ButtonSetLabel(button, text_by_number(65, 0));
  Vgm_ShowWindow(window);
  Vgm_SetWindowTitle(window, text_by_number(1142, 0));
  centre_dialog(window);
  Vgm_RunModal(window);
  close_modal_window(window);
  return 0;
}
