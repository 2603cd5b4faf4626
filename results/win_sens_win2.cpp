#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/close_protocol.h"
#include "framework/dialog_placement.h"
#include "framework/grid_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "results/cell_format.h"
#include "results/cell_icons.h"
#include "results/switching.h"
#include "results/win_sens.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

enum Child {
  baseField = 0,
  targetField = 2,
  itemList = 4,
  cancelIBut = 5,
  calcIBut = 6,
  acceptIBut = 7,
  inputLine = 8,
  insertBut = 9,
  addBut = 10,
  deleteBut = 11,
  entryList = 12,
  okBut = 13,
  cancelBut = 14,
  searchBut = 15
};

struct SwitchingCandidate {
  int useCount = 0;
  InputItem* item = nullptr;
  int expanded = 0;
};

struct SwitchingState : PrivateBlock {
  int slot = 0;
  int applyGuard = 0;
  std::vector<SwitchingCandidate> candidates;
  std::vector<int> visibleRows;  // row r at r - 1: the candidate's index
  std::vector<SwitchingEntry> entries;
  SwitchingSearch search;
};

SwitchingState* state_of(VgmWidget* widget) {
  WindowContext* ctx = context_of_window(Vgm_WindowOf(widget));
  return ctx ? dynamic_cast<SwitchingState*>(ctx->privateData.get()) : nullptr;
}

void collect_candidates(InputItem* node, std::vector<SwitchingCandidate>* out) {
  for (InputItem* n = node; n; n = n->nextSibling) {
    if (n->kind == kindInvestment || n->kind == kindProductionCosts || n->kind == kindSales) {
      SwitchingCandidate c;
      c.item = n;
      out->push_back(c);
    }
    collect_candidates(n->firstChild, out);
  }
}

int candidate_of(const SwitchingState& s, const InputItem* item) {
  for (std::size_t i = 0; i < s.candidates.size(); ++i)
    if (s.candidates[i].item == item) return static_cast<int>(i);
  return -1;
}

void count_uses(SwitchingState* s) {
  for (SwitchingCandidate& c : s->candidates) c.useCount = 0;
  for (const SwitchingEntry& e : s->entries) {
    const int c = candidate_of(*s, e.item);
    if (c >= 0) ++s->candidates[static_cast<std::size_t>(c)].useCount;
  }
}

// Expands or collapses the candidate on the row (1-based).
void toggle_row(SwitchingState* s, int row) {
  if (row < 1 || row > static_cast<int>(s->visibleRows.size())) return;
  const int index = s->visibleRows[static_cast<std::size_t>(row - 1)];
  SwitchingCandidate& c = s->candidates[static_cast<std::size_t>(index)];
  if (!c.item->firstChild) return;
  const int level = c.item->level;
  auto at = s->visibleRows.begin() + row;
  if (c.expanded) {
    c.expanded = 0;
    auto end = at;
    while (end != s->visibleRows.end() && s->candidates[static_cast<std::size_t>(*end)].item->level > level) {
      s->candidates[static_cast<std::size_t>(*end)].expanded = 0;
      ++end;
    }
    s->visibleRows.erase(at, end);
    return;
  }
  c.expanded = 1;
  std::vector<int> children;
  for (std::size_t i = static_cast<std::size_t>(index) + 1; i < s->candidates.size(); ++i) {
    const int l = s->candidates[i].item->level;
    if (l <= level) break;
    if (l == level + 1)
      children.push_back(static_cast<int>(i));
    else
      s->candidates[i].expanded = 0;
  }
  s->visibleRows.insert(at, children.begin(), children.end());
}

std::string value_text(double v) {
  std::string t = number_text(v, 2, 0);
  return t;
}

std::string entry_path(const SwitchingState& s, const InputItem* item) {
  std::vector<const InputItem*> chain;
  for (const InputItem* i = item; i && i->level >= 1; i = i->parent) chain.push_back(i);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += " - ";
    path += item_name((*it)->nameNumber, (*it)->listKind, 0, s.slot);
  }
  return path;
}

long item_list_event(VgmWidget* list, int event, void* data) {
  SwitchingState* s = state_of(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
  if (event == Ev_DrawCell) {
    if (row == 0) {
      Tkit_ListDrawCellText(list, column == 3 ? text_by_number(236, 0) : "");
      return 0;
    }
    if (row > static_cast<int>(s->visibleRows.size())) {
      paint_blank_cell(list);
      return 0;
    }
    const SwitchingCandidate& c =
        s->candidates[static_cast<std::size_t>(s->visibleRows[static_cast<std::size_t>(row - 1)])];
    if (column == 3) {
      paint_indented_cell(list, c.item->level, item_name(c.item->nameNumber, c.item->listKind, 0, s->slot), 1);
      return 0;
    }
    Tkit_ListDrawCellText(list, "");
    if (column == 1 && c.useCount > 0) draw_cell_icon(list, "q3_icons", "Icon10");
    if (column == 2 && !c.item->firstChild) draw_cell_icon(list, "q3_icons", "Icon5");
    if (column == 4 && c.item->firstChild) draw_cell_icon(list, "q3_icons", c.expanded ? "Icon16" : "Icon15");
    return 0;
  }
  if (event == Ev_CellClick && column == 4 && row >= 1) {
    toggle_row(s, row);
    Tkit_ListResetArea(list);
    Tkit_ListSetRowCount(list, std::max(1, static_cast<int>(s->visibleRows.size())));
    Tkit_ListRedraw(list);
    return 0;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

long entry_list_event(VgmWidget* list, int event, void* data) {
  SwitchingState* s = state_of(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
  const int target = s->search.targetKind;
  if (event == Ev_DrawCell) {
    if (row == 0) {
      static const int headings[5] = {0, 1226, 1227, 1228, 0};
      int n = column == 4 ? (target == targetA ? 1229 : 1230) : headings[std::clamp(column, 0, 4)];
      Tkit_ListDrawCellText(list, n ? text_by_number(n, 0) : "");
      return 0;
    }
    const int count = static_cast<int>(s->entries.size());
    if (s->search.restoreRow && row == count + 1) {
      Tkit_ListDrawCellText(list, column == 1 ? text_by_number(1231, 0) : column >= 2 ? "---" : "");
      if (column == 0) draw_cell_icon(list, "q3_icons", "Icon11");
      return 0;
    }
    if (row > count) {
      paint_blank_cell(list);
      return 0;
    }
    SwitchingEntry& e = s->entries[static_cast<std::size_t>(row - 1)];
    std::string text;
    if (column == 1) text = entry_path(*s, e.item);
    if (column == 2) text = std::to_string(e.steps);
    if (column == 3) text = std::to_string(e.stepsDone(target));
    const int done = std::abs(e.stepsDone(target));
    if (column == 4 && done > 0 && done <= static_cast<int>(e.values(target).size()))
      text = value_text(e.values(target)[static_cast<std::size_t>(done - 1)]);
    Tkit_ListDrawCellText(list, text.c_str());
    if (column == 0 && e.state != 0) draw_cell_icon(list, "q3_icons", e.state == 1 ? "Icon11" : "Icon10");
    return 0;
  }
  if (event == Ev_CellClick) {
    long result = Tkit_ListDefaultEvent(list, event, data);
    VgmWidget* window = Vgm_WindowOf(list);
    const bool steps = column == 2 && row >= 1 && row <= static_cast<int>(s->entries.size());
    const std::string text = steps ? std::to_string(s->entries[static_cast<std::size_t>(row - 1)].steps) : "";
    Tkit_EditSetText(Vgm_Child(window, inputLine), text.c_str());
    return result;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

void refresh_lists(VgmWidget* window, SwitchingState* s) {
  count_uses(s);
  VgmWidget* entries = Vgm_Child(window, entryList);
  Tkit_ListResetArea(entries);
  Tkit_ListSetRowCount(entries, std::max(1, static_cast<int>(s->entries.size()) + s->search.restoreRow));
  Tkit_ListRedraw(entries);
  Tkit_ListRedraw(Vgm_Child(window, itemList));
  bool anySteps = false;
  for (const SwitchingEntry& e : s->entries) anySteps = anySteps || e.steps != 0;
  Vgm_Enable(Vgm_Child(window, searchBut), anySteps ? 1 : 0);
}

// Selected rows (1-based) of a list, in order.
std::vector<int> selected_rows(VgmWidget* list, int count) {
  std::vector<int> rows;
  for (int r = 1; r <= count; ++r)
    for (int c = 0; c <= 4; ++c)
      if (Tkit_ListIsSelected(list, c, r)) {
        rows.push_back(r);
        break;
      }
  return rows;
}

void insert_entry(VgmWidget* window, SwitchingState* s, bool after) {
  const std::vector<int> items = selected_rows(Vgm_Child(window, itemList), static_cast<int>(s->visibleRows.size()));
  if (items.empty()) return;
  InputItem* item =
      s->candidates[static_cast<std::size_t>(s->visibleRows[static_cast<std::size_t>(items[0] - 1)])].item;
  const std::vector<int> rows = selected_rows(Vgm_Child(window, entryList), static_cast<int>(s->entries.size()));
  int position = static_cast<int>(s->entries.size());
  if (!rows.empty()) position = after ? rows.back() : rows.front() - 1;
  insert_switching_entry(&s->entries, position, item);
  s->search.changed = 1;
  refresh_lists(window, s);
}

void apply_typed_steps_of(VgmWidget* window, SwitchingState* s) {
  if (s->applyGuard) return;
  s->applyGuard = 1;
  VgmWidget* list = Vgm_Child(window, entryList);
  const std::string text = Tkit_EditText(Vgm_Child(window, inputLine));
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0') return;
  std::vector<bool> selected(s->entries.size(), false);
  int first = -1;
  for (std::size_t r = 0; r < s->entries.size(); ++r) {
    selected[r] = Tkit_ListIsSelected(list, 2, static_cast<int>(r) + 1) != 0;
    if (selected[r] && first < 0) first = static_cast<int>(r);
  }
  if (first < 0) return;
  if (apply_typed_steps(&s->entries, selected, first, static_cast<int>(n))) s->search.changed = 1;
  refresh_lists(window, s);
}

void take_target(VgmWidget* window, SwitchingState* s) {
  VgmWidget* field = Vgm_Child(window, targetField);
  std::string text = Tkit_EditText(field);
  double v = 0.0;
  if (parse_number_text(text, &v, 0)) {
    if (v != s->search.targetValue) s->search.changed = 1;
    s->search.targetValue = v;
  }
  Tkit_EditSetText(field, value_text(s->search.targetValue).c_str());
}

long window_event(VgmWidget* widget, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(widget);
  SwitchingState* s = state_of(widget);
  if (!s) return Vgm_DefaultHandler(widget, event, data);
  if (widget == Vgm_Child(window, targetField) && (event == Ev_FocusLost || event == Ev_EditAccepted)) {
    long result = Vgm_DefaultHandler(widget, event, data);
    take_target(window, s);
    return result;
  }
  if (widget == Vgm_Child(window, inputLine)) {
    // Typed steps take effect on Enter, on the accept button and when the
    // line loses the focus, as the change of the sensitivity window does.
    if (event == Ev_FocusGot) {
      s->applyGuard = 0;
      Vgm_SetVisible(Vgm_Child(window, cancelIBut), 1);
      Vgm_SetVisible(Vgm_Child(window, acceptIBut), 1);
    }
    if (event == Ev_EditKey) {
      return handle_cell_editor_key(
          Vgm_Child(window, entryList), Ev_Key, widget, 0,
          [window, s](VgmWidget*, VgmWidget*) {
            s->applyGuard = 0;
            apply_typed_steps_of(window, s);
          },
          "0123456789+-");
    }
    if (event == Ev_FocusLost) {
      long result = Vgm_DefaultHandler(widget, event, data);
      apply_typed_steps_of(window, s);
      Vgm_SetVisible(Vgm_Child(window, cancelIBut), 0);
      Vgm_SetVisible(Vgm_Child(window, acceptIBut), 0);
      return result;
    }
  }
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(widget, event, data);
  if (widget == Vgm_Child(window, insertBut)) {
    insert_entry(window, s, false);
  } else if (widget == Vgm_Child(window, addBut)) {
    insert_entry(window, s, true);
  } else if (widget == Vgm_Child(window, deleteBut)) {
    std::vector<int> rows = selected_rows(Vgm_Child(window, entryList), static_cast<int>(s->entries.size()));
    for (int& r : rows) --r;
    delete_switching_entries(&s->entries, rows);
    Tkit_ListDeselectAll(Vgm_Child(window, entryList));
    s->search.changed = 1;
    refresh_lists(window, s);
  } else if (widget == Vgm_Child(window, acceptIBut)) {
    s->applyGuard = 0;
    apply_typed_steps_of(window, s);
  } else if (widget == Vgm_Child(window, cancelIBut)) {
    Tkit_ListDeselectAll(Vgm_Child(window, entryList));
  } else if (widget == Vgm_Child(window, searchBut)) {
    take_target(window, s);
    Vgm_Enable(widget, 0);
    SwitchingServices services = default_switching_services();
    services.redraw = [window, s](int) {
      refresh_lists(window, s);
      Vgm_UpdateDisplay();
    };
    s->search.entries = &s->entries;
    run_switching_search(&s->search, s->slot, services);
    refresh_lists(window, s);
    Vgm_Enable(widget, 1);
  } else if (widget == Vgm_Child(window, okBut)) {
    take_target(window, s);
    end_recipe_dialog(window, closeOk, closeOk);
  } else if (widget == Vgm_Child(window, cancelBut)) {
    if (!s->search.changed) {
      end_recipe_dialog(window, closeCancel, closeCancel);
    } else {
      const int answer = ask_yes_no_cancel(messageKeepDialogChanges, nullptr);
      if (answer == 2)
        end_recipe_dialog(window, closeOk, closeOk);
      else if (answer == 3)
        end_recipe_dialog(window, closeCancel, closeCancel);
    }
  }
  return 0;
}

void set_texts(VgmWidget* window, int target) {
  Vgm_SetWindowTitle(window, text_by_number(target == targetA ? 1220 : 1221, 0));
  set_project_caption(window);
  set_field_label(Vgm_Child(window, baseField), target == targetA ? 1222 : 1223, 0);
  set_field_label(Vgm_Child(window, targetField), target == targetA ? 1224 : 1225, 0);
  if (target != targetA) {
    Vgm_SetVisible(Vgm_Child(window, 1), 0);
    Vgm_SetVisible(Vgm_Child(window, 3), 0);
  }
  const std::pair<int, int> labels[] = {{insertBut, 70}, {addBut, 71},    {deleteBut, 68},
                                        {okBut, 65},     {cancelBut, 66}, {searchBut, 1232}};
  for (const auto& [child, text] : labels) Tkit_ButtonSetLabel(Vgm_Child(window, child), text_by_number(text, 0));
}

void set_callbacks(VgmWidget* window) {
  for (int i = 2; i <= 15; ++i) Res_SetCallback(Vgm_Child(window, i), window_event);
  Res_SetCallback(Vgm_Child(window, itemList), item_list_event);
  Res_SetCallback(Vgm_Child(window, entryList), entry_list_event);
}

// object: the target (targetA or targetB) the opener runs the window for.
void fill(VgmWidget* window, void* object) {
  const int target = *static_cast<const int*>(object);
  SwitchingState* s = state_of(window);
  const int slot = slot_of_context(context_of_window(window));
  s->slot = slot;
  set_texts(window, target);
  ProjectData& d = slots[slot].data;
  s->search.targetKind = target;
  s->search.targetValue = target == targetA ? d.image.sensTargetA : d.image.sensTargetB;
  s->entries = copy_switching_list(slot);
  s->search.entries = &s->entries;
  collect_candidates(d.inputRoot, &s->candidates);
  for (std::size_t i = 0; i < s->candidates.size(); ++i)
    if (s->candidates[i].item->level < 2) s->visibleRows.push_back(static_cast<int>(i));
  VgmWidget* items = Vgm_Child(window, itemList);
  Tkit_ListResetArea(items);
  Tkit_ListSetRowCount(items, std::max(1, static_cast<int>(s->visibleRows.size())));
  Tkit_ListSetColumnWidth(items, 3, 240);
  VgmWidget* entries = Vgm_Child(window, entryList);
  Tkit_ListSetColumnWidth(entries, 1, 170);
  Tkit_ListSetColumnWidth(entries, 2, 50);
  Tkit_ListSetColumnWidth(entries, 3, 60);
  Tkit_ListSetColumnWidth(entries, 4, 80);
  s->search.baseValue = target == targetA ? fetch_irr_indicator(slot) : fetch_npv_indicator(slot);
  Tkit_EditSetText(Vgm_Child(window, baseField), value_text(s->search.baseValue).c_str());
  Tkit_EditSetText(Vgm_Child(window, targetField), value_text(s->search.targetValue).c_str());
  Vgm_SetVisible(Vgm_Child(window, cancelIBut), 0);
  Vgm_SetVisible(Vgm_Child(window, acceptIBut), 0);
  refresh_lists(window, s);
}

// After the run, while the window's state still exists: OK keeps the list
// and the target value.
int finish(VgmWidget* window, int code) {
  SwitchingState* s = state_of(window);
  if (s && closeReason == closeOk) {
    const int slot = s->slot;
    store_switching_list(std::move(s->entries), slot);
    ProjectData& d = slots[slot].data;
    (s->search.targetKind == targetA ? d.image.sensTargetA : d.image.sensTargetB) = s->search.targetValue;
  }
  return code;
}

WindowRecipe recipe = {.module = "win_sens",
                       .window = "Win2",
                       .kind = WindowKind::switching,
                       .modal = true,
                       .editsItem = false,
                       .showBeforeFill = true,
                       .placement = DialogPlacement::overClientArea,
                       .makeBlock = new_block<SwitchingState>,
                       .setCallbacks = set_callbacks,
                       .fill = fill,
                       .finish = finish};

}  // namespace

int open_win_sens_win2(int target, int slot) {
  run_recipe_dialog(recipe, &target, slot);
  return 1;
}

namespace {

// values[0]: the target, 1 the internal rate of return, 0 the net present value.
int open_switching(const WindowRequest& request) { return open_win_sens_win2(request.values[0], request.slot); }

}  // namespace

extern const WindowModule switchingWindow = {.open = open_switching};
