#include "results/win_sens.h"

#include <cmath>
#include <memory>
#include <string>

#include "framework/close_protocol.h"
#include "framework/dialog_placement.h"
#include "framework/grid_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "results/cell_format.h"
#include "results/cell_icons.h"
#include "results/sensitivity.h"
#include "results/switching.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The read-only views of an item with its changes, by page.
constexpr WindowKind viewKinds[sensitivityPages] = {WindowKind::investmentView, WindowKind::productionCostView,
                                                    WindowKind::salesView, WindowKind::economicUserItemView};
constexpr int pageTitles[sensitivityPages] = {894, 889, 631, 915};

enum Child {
  cancelIBut = 0,
  calcIBut = 1,
  acceptIBut = 2,
  inputLine = 3,
  switchB = 4,
  switchA = 5,
  okBut = 7,
  cancelBut = 8,
  applyBut = 9
};

SensitivityState* state_of(VgmWidget* widget) {
  WindowContext* ctx = context_of_window(Vgm_WindowOf(widget));
  return ctx ? dynamic_cast<SensitivityState*>(ctx->privateData.get()) : nullptr;
}

VgmWidget* list_of(VgmWidget* window) { return Vgm_ChildByName(window, "LBox"); }

bool is_leaf(const InputItem* item) { return item && !item->firstChild; }

std::string change_text(float value) { return number_text(value, 2, 0); }

std::string cell_text(const SensitivityState& s, int row, int column) {
  const int page = s.page;
  if (row == 0) {
    switch (column) {
      case 0: return text_by_number(541, 0);
      case 1: return text_by_number(1203, 0);
      case 2: return page == 3 ? std::string() : text_by_number(1204, 0);
      case 3: return text_by_number(page == 3 ? 1205 : 1206, 0);
      case 4: return text_by_number(1207, 0);
      default: return {};
    }
  }
  if (row > s.lastRow) return {};
  const SensitivityEntry& e = s.entries[static_cast<std::size_t>(page)][static_cast<std::size_t>(row)];
  switch (column) {
    case 0: return item_name(e.item->nameNumber, e.item->listKind, 0, s.slot);
    case 2: return is_leaf(e.item) && page != 3 ? change_text(e.changeA) : "---";
    case 3: return is_leaf(e.item) ? change_text(e.changeB) : "---";
    default: return {};
  }
}

bool shows_changed_icon(const SensitivityState& s, const SensitivityEntry& e) {
  if (!is_leaf(e.item) || !e.item->data) return false;
  return s.page == 3 ? e.changeB != 0.0f : (e.changeA != 0.0f || e.changeB != 0.0f);
}

void update_buttons(VgmWidget* window, SensitivityState* s) {
  Vgm_Enable(Vgm_Child(window, applyBut), any_change_to_apply(*s) ? 1 : 0);
  const ProjectSlot& ps = slots[s->slot];
  const int results = ps.data.resultRoot && ps.resultsValid ? 1 : 0;
  Vgm_Enable(Vgm_Child(window, switchA), results);
  Vgm_Enable(Vgm_Child(window, switchB), results);
}

void show_page(VgmWidget* window, SensitivityState* s, int page) {
  VgmWidget* list = list_of(window);
  s->page = page;
  s->lastRow = s->entryCount(page) - 1;
  Tkit_ListDeselectAll(list);
  Tkit_ListResetArea(list);
  Tkit_ListSetRowCount(list, std::max(s->lastRow, 1));
  Tkit_ListMarkEndCell(list, 4, s->lastRow, 1);
  Tkit_ListSetCursor(list, 0, 1);
  Tkit_ListRedraw(list);
}

long draw_cell(VgmWidget* list, SensitivityState* s) {
  const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
  if (row > s->lastRow) {
    paint_blank_cell(list);
    return 0;
  }
  if (row >= 1 && column == 0) {
    const SensitivityEntry& e = s->entries[static_cast<std::size_t>(s->page)][static_cast<std::size_t>(row)];
    paint_indented_cell(list, e.item->level, cell_text(*s, row, column).c_str(), 1);
    return 0;
  }
  Tkit_ListDrawCellText(list, cell_text(*s, row, column).c_str());
  if (row >= 1 && (column == 1 || column == 4)) {
    const SensitivityEntry& e = s->entries[static_cast<std::size_t>(s->page)][static_cast<std::size_t>(row)];
    const bool icon = column == 1 ? is_leaf(e.item) : shows_changed_icon(*s, e);
    if (icon) draw_cell_icon(list, "q3_icons", "Icon5");
  }
  return 0;
}

// The typed value into the selected block of the page.
void apply_typed_change(VgmWidget* window, SensitivityState* s) {
  if (s->applyGuard) return;
  s->applyGuard = 1;
  VgmWidget* list = list_of(window);
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(list, &c0, &c1, &r0, &r1)) return;
  std::string text = Tkit_EditText(Vgm_Child(window, inputLine));
  double x = 0.0;
  if (!parse_number_text(text, &x, 0)) return;
  std::vector<int> changed;
  set_sensitivity_changes(s, std::max(r0, 1), r1, std::max(c0, 1), c1, x, &changed);
  if (!changed.empty()) Tkit_ListRedraw(list);
  update_buttons(window, s);
}

// Keys of the list and of the input line: typing starts an entry, Return
// and the like hand the typed value to the selected block.
long editor_key(VgmWidget* widget, int event, SensitivityState* s) {
  VgmWidget* window = Vgm_WindowOf(widget);
  return handle_cell_editor_key(
      list_of(window), event, Vgm_Child(window, inputLine), 0,
      [window, s](VgmWidget*, VgmWidget*) {
        s->applyGuard = 0;
        apply_typed_change(window, s);
      },
      "0123456789+-.");
}

void open_view(SensitivityState* s, int row, bool withChanges) {
  const SensitivityEntry& e = s->entries[static_cast<std::size_t>(s->page)][static_cast<std::size_t>(row)];
  WindowRequest request;
  request.kind = viewKinds[s->page];
  request.object = e.item;
  request.slot = s->slot;
  // The changes in hundredths of a percent.
  request.values[0] = withChanges && s->page != 3 ? static_cast<std::int32_t>(std::lround(e.changeA * 100.0)) : 0;
  request.values[1] = withChanges ? static_cast<std::int32_t>(std::lround(e.changeB * 100.0)) : 0;
  open_window(request);
}

long list_event(VgmWidget* list, int event, void* data) {
  SensitivityState* s = state_of(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  VgmWidget* window = Vgm_WindowOf(list);
  if (event == Ev_DrawCell) return draw_cell(list, s);
  if (event == Ev_Key) return editor_key(list, event, s);
  if (event == Ev_CellClick) {
    long result = Tkit_ListDefaultEvent(list, event, data);
    select_header_line(list, event);
    const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
    if (Tkit_ListSelectedCount(list) == 1 && row >= 1 && row <= s->lastRow) {
      const SensitivityEntry& e = s->entries[static_cast<std::size_t>(s->page)][static_cast<std::size_t>(row)];
      if (column == 1 && is_leaf(e.item)) open_view(s, row, false);
      if (column == 4 && shows_changed_icon(*s, e)) open_view(s, row, true);
    }
    std::string text = column >= 1 && row >= 1 ? cell_text(*s, row, column) : std::string();
    if (text == "---") text.clear();
    Tkit_EditSetText(Vgm_Child(window, inputLine), text.c_str());
    return result;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

long window_event(VgmWidget* widget, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(widget);
  SensitivityState* s = state_of(widget);
  if (!s) return Vgm_DefaultHandler(widget, event, data);
  if (event == Ev_PageChanged && widget == Vgm_ChildByName(window, "NBook")) {
    long result = Vgm_DefaultHandler(widget, event, data);
    show_page(window, s, Tkit_NotebookCurrentPage(widget));
    return result;
  }
  if (widget == Vgm_Child(window, inputLine)) {
    if (event == Ev_FocusGot) {
      s->applyGuard = 0;
      Vgm_SetVisible(Vgm_Child(window, cancelIBut), 1);
      Vgm_SetVisible(Vgm_Child(window, acceptIBut), 1);
    }
    if (event == Ev_EditKey) return editor_key(widget, Ev_Key, s);
    if (event == Ev_FocusLost) {
      long result = Vgm_DefaultHandler(widget, event, data);
      s->inputPressed = 0;
      apply_typed_change(window, s);
      Vgm_SetVisible(Vgm_Child(window, cancelIBut), 0);
      Vgm_SetVisible(Vgm_Child(window, acceptIBut), 0);
      return result;
    }
  }
  if (event == Ev_Press && widget == Vgm_Child(window, inputLine)) s->inputPressed = 1;
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(widget, event, data);
  if (widget == Vgm_Child(window, acceptIBut)) {
    s->applyGuard = 0;
    apply_typed_change(window, s);
  } else if (widget == Vgm_Child(window, cancelIBut)) {
    Tkit_ListDeselectAll(list_of(window));
  } else if (widget == Vgm_Child(window, okBut)) {
    store_sensitivity_changes(s);
    end_recipe_dialog(window, closeOk, closeOk);
  } else if (widget == Vgm_Child(window, cancelBut)) {
    if (!sensitivity_changes_differ(*s)) {
      end_recipe_dialog(window, closeCancel, closeCancel);
    } else {
      const int answer = ask_yes_no_cancel(messageKeepDialogChanges, nullptr);
      if (answer == 2) {
        store_sensitivity_changes(s);
        end_recipe_dialog(window, closeOk, closeOk);
      } else if (answer == 3) {
        end_recipe_dialog(window, closeCancel, closeCancel);
      }
    }
  } else if (widget == Vgm_Child(window, applyBut)) {
    if (ask_ok_cancel(messageApplyChanges, nullptr) == 0) {
      apply_sensitivity_changes(s, s->slot);
      Tkit_ListRedraw(list_of(window));
      update_buttons(window, s);
    }
  } else if (widget == Vgm_Child(window, switchA) || widget == Vgm_Child(window, switchB)) {
    open_win_sens_win2(widget == Vgm_Child(window, switchA) ? targetA : targetB, s->slot);
  }
  return 0;
}

void set_texts(VgmWidget* window, int slot) {
  Vgm_SetWindowTitle(window, text_by_number(1200, 0));
  set_project_caption(window);
  (void)slot;
  VgmWidget* book = Vgm_ChildByName(window, "NBook");
  for (int p = 0; p < sensitivityPages; ++p) Tkit_NotebookSetPageTitle(book, p, text_by_number(pageTitles[p], 0));
  Tkit_ButtonSetLabel(Vgm_Child(window, switchB), text_by_number(1202, 0));
  Tkit_ButtonSetLabel(Vgm_Child(window, switchA), text_by_number(1201, 0));
  Tkit_ButtonSetLabel(Vgm_Child(window, okBut), text_by_number(65, 0));
  Tkit_ButtonSetLabel(Vgm_Child(window, cancelBut), text_by_number(66, 0));
  Tkit_ButtonSetLabel(Vgm_Child(window, applyBut), text_by_number(1208, 0));
}

void set_callbacks(VgmWidget* window) {
  for (int i : {0, 1, 2, 3, 4, 5, 7, 8, 9}) Res_SetCallback(Vgm_Child(window, i), window_event);
  Res_SetCallback(Vgm_ChildByName(window, "NBook"), window_event);
  Res_SetCallback(list_of(window), list_event);
}

void fill(VgmWidget* window, void*) {
  const int slot = slot_of_context(context_of_window(window));
  SensitivityState* s = state_of(window);
  set_texts(window, slot);
  build_sensitivity_lists(s, slot);
  VgmWidget* book = Vgm_ChildByName(window, "NBook");
  if (!slots[slot].data.image.economicEnabled) Tkit_NotebookDisablePage(book, 3);
  const ProjectSlot& ps = slots[slot];
  const int first = ps.viewMode == 1 ? first_sensitivity_page(ps.currentInputItem) : 0;
  Tkit_NotebookSetPage(book, first);
  show_page(window, s, first);
  align_grid_for_rtl(list_of(window));
  update_buttons(window, s);
  Vgm_SetVisible(Vgm_Child(window, cancelIBut), 0);
  Vgm_SetVisible(Vgm_Child(window, acceptIBut), 0);
  Vgm_SetFocus(book);
}

WindowRecipe recipe = {.module = "win_sens",
                       .window = "Win1",
                       .kind = WindowKind::sensitivity,
                       .modal = true,
                       .editsItem = false,
                       .showBeforeFill = true,
                       .placement = DialogPlacement::overClientArea,
                       .makeBlock = new_block<SensitivityState>,
                       .setCallbacks = set_callbacks,
                       .fill = fill};

}  // namespace

int open_win_sens(int slot) {
  run_recipe_dialog(recipe, nullptr, slot);
  free_switching_list(slot);
  return 1;
}

namespace {

int open_sensitivity(const WindowRequest& request) { return open_win_sens(request.slot); }

}  // namespace

extern const WindowModule sensitivityWindow = {.open = open_sensitivity};
