// The sensitivity analysis by percentage changes ("win_sens", "Win1"): the
// items of the investment, the production costs, the sales and the economic
// user items, one page each, with the changes of their quantities and unit
// prices (or values) in percent. OK keeps the changes with the items,
// Apply writes them into the items' data; the read-only views show an item
// as it is and with its changes, and the two switching-value buttons open
// the search of a target (win_sens_win2).
#include "results/win_sens.h"

#include <cmath>
#include <memory>
#include <string>

#include "framework/close_protocol.h"
#include "framework/entry_refusal.h"
#include "framework/grid_helpers.h"
#include "framework/input_line_stand_in.h"
#include "framework/text_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_sens.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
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

using namespace layout::win_sens::Win1;

constexpr int textTitle = 1200;
constexpr ChildText windowTexts[] = {{SwitchBBut, 1202}, {SwitchABut, 1201}, {ApplyBut, 1208}};
// The page of the economic user items: it shows only with the economic
// analysis, and its items have no quantities.
constexpr int economicPage = 3;


VgmWidget* list_of(VgmWidget* window) { return Vgm_Child(window, LBox); }

bool is_leaf(const InputItem* item) { return item && !item->firstChild; }

std::string change_text(float value) { return format_decimal(value, 2, 0); }

std::string cell_text(const SensitivityState& s, int row, int column) {
  const int page = s.page;
  if (row == 0) {
    switch (column) {
      case 0: return text_by_number(541, 0);
      case 1: return text_by_number(1203, 0);
      case 2: return page == economicPage ? std::string() : text_by_number(1204, 0);
      case 3: return text_by_number(page == economicPage ? 1205 : 1206, 0);
      case 4: return text_by_number(1207, 0);
      default: return {};
    }
  }
  if (row > s.lastRow) return {};
  const SensitivityEntry& e = s.entries[static_cast<std::size_t>(page)][static_cast<std::size_t>(row)];
  switch (column) {
    case 0: return item_name(e.item->nameNumber, e.item->listKind, 0, s.slot);
    case 2: return is_leaf(e.item) && page != economicPage ? change_text(e.changeA) : "---";
    case 3: return is_leaf(e.item) ? change_text(e.changeB) : "---";
    default: return {};
  }
}

bool shows_changed_icon(const SensitivityState& s, const SensitivityEntry& e) {
  if (!is_leaf(e.item) || !e.item->data) return false;
  return s.page == economicPage ? e.changeB != 0.0f : (e.changeA != 0.0f || e.changeB != 0.0f);
}

void update_buttons(VgmWidget* window, SensitivityState* s) {
  Vgm_Enable(Vgm_Child(window, ApplyBut), any_change_to_apply(*s) ? 1 : 0);
  const ProjectSlot& ps = slots[s->slot];
  const int results = ps.data.resultRoot && ps.resultsValid ? 1 : 0;
  Vgm_Enable(Vgm_Child(window, SwitchABut), results);
  Vgm_Enable(Vgm_Child(window, SwitchBBut), results);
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

long draw_cell(VgmWidget* list, SensitivityState* s, const VgmDrawnCell& cell) {
  const auto [column, row] = cell;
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

// The cells of changes: an item's (a leaf's), not "---".
bool cell_takes_change(const SensitivityState& s, int column, int row) {
  if (row < 1 || row > s.lastRow || (column != 2 && column != 3)) return false;
  const std::string text = cell_text(s, row, column);
  return !text.empty() && text != "---";
}

// While the list has the focus on cells that take a change the input line
// shows the focus cell's change ("---" as nothing), so that the line never
// shows a change the cell does not hold. Otherwise (another control has the
// keys, or the cells are names, marks or "---") the line is empty and
// dimmed: the list refuses typing there, and a line left usable took a
// click and typing that no cell would take, dropped without a word.
void reload_input_line(VgmWidget* window, const SensitivityState& s) {
  VgmWidget* list = list_of(window);
  VgmWidget* line = Vgm_Child(window, InputTEd);
  // A refused change stays for correction.
  if (entry_refused(line)) return;
  const int column = Tkit_ListFocusColumn(list), row = Tkit_ListFocusRow(list);
  const auto takesChange = [&s](int c, int r) { return cell_takes_change(s, c, r); };
  if (!input_line_takes_value(list, takesChange)) {
    Tkit_EditSetText(line, "");
    Vgm_Enable(line, 0);
    return;
  }
  std::string text = column >= 1 && row >= 1 ? cell_text(s, row, column) : std::string();
  if (text == "---") text.clear();
  Vgm_Enable(line, 1);
  Tkit_EditSetText(line, text.c_str());
}

// A change lies between -100 % and 100 %, both left out: the closest the
// grid's two decimals show.
constexpr double mostChange = 99.99;

// Every character reaches the input line: a change that is no number is
// refused with a word when taken, not lost as it is typed.
constexpr const char* everyCharacter = "A";

// The typed value into the selected block of the page. A value that is no
// change from -99.99 to 99.99 % is refused with a word and stays in the
// line for correction, where it was dropped without one.
void apply_typed_change(VgmWidget* window, SensitivityState* s) {
  if (s->applyGuard) return;
  VgmWidget* list = list_of(window);
  VgmWidget* line = Vgm_Child(window, InputTEd);
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  if (!Tkit_ListGetSelectedRange(list, &c0, &c1, &r0, &r1)) return;
  const std::string text = Tkit_EditText(line);
  // An emptied line is no entry.
  if (text.find_first_not_of(' ') == std::string::npos) {
    accept_entry(line);
    s->applyGuard = 1;
    return;
  }
  // The refusal names the first change column selected.
  const bool quantities = c0 <= 2 && c1 >= 2 && s->page != economicPage;
  const std::string name = text_by_number(quantities ? 1204 : s->page == economicPage ? 1205 : 1206, 0);
  double x = 0.0;
  if (!take_entry(line, percentage_rule(-mostChange, mostChange), &x, name)) return;
  s->applyGuard = 1;
  std::vector<int> changed;
  set_sensitivity_changes(s, std::max(r0, 1), r1, std::max(c0, 1), c1, x, &changed);
  if (!changed.empty()) Tkit_ListRedraw(list);
  update_buttons(window, s);
}

// Keys of the list and of the input line: typing starts an entry, Return
// and the like hand the typed value to the selected block.
long editor_key(VgmWidget* widget, int event, SensitivityState* s) {
  VgmWidget* window = Vgm_WindowOf(widget);
  const auto takesChange = [s](int column, int row) { return cell_takes_change(*s, column, row); };
  if (refuse_typing_without_value(list_of(window), Vgm_Child(window, InputTEd), takesChange)) return 1;
  return handle_cell_editor_key(
      list_of(window), event, Vgm_Child(window, InputTEd), 0,
      [window, s](VgmWidget*, VgmWidget*) {
        s->applyGuard = 0;
        apply_typed_change(window, s);
      },
      everyCharacter);
}

void open_view(SensitivityState* s, int row, bool withChanges) {
  const SensitivityEntry& e = s->entries[static_cast<std::size_t>(s->page)][static_cast<std::size_t>(row)];
  WindowRequest request;
  request.kind = viewKinds[s->page];
  request.object = e.item;
  request.slot = s->slot;
  // The changes in hundredths of a percent.
  request.values[0] = withChanges && s->page != economicPage ? static_cast<std::int32_t>(std::lround(e.changeA * 100.0)) : 0;
  request.values[1] = withChanges ? static_cast<std::int32_t>(std::lround(e.changeB * 100.0)) : 0;
  open_window(request);
}

long list_event(VgmWidget* list, int event, void* data) {
  SensitivityState* s = recipe_state<SensitivityState>(list);
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  VgmWidget* window = Vgm_WindowOf(list);
  if (event == Ev_DrawCell) return draw_cell(list, s, drawn_cell(list, data));
  if (event == Ev_Key) return editor_key(list, event, s);
  if (event == Ev_FocusCellMoved || event == Ev_CommitEdit) {
    const long result = event == Ev_FocusCellMoved ? Tkit_ListDefaultEvent(list, event, data) : 0;
    reload_input_line(window, *s);
    return result;
  }
  if (event == Ev_FocusGot) {
    const long result = Tkit_ListDefaultEvent(list, event, data);
    select_focus_cell(list);
    reload_input_line(window, *s);
    return result;
  }
  if (event == Ev_FocusLost) {
    const long result = Tkit_ListDefaultEvent(list, event, data);
    // Typing moves the focus into the line, which then stands for the
    // selected cells.
    if (!Vgm_HasFocus(Vgm_Child(window, InputTEd))) {
      Tkit_ListDeselectAll(list);
      reload_input_line(window, *s);
    }
    return result;
  }
  if (event == Ev_CellClick) {
    long result = Tkit_ListDefaultEvent(list, event, data);
    select_header_line(list, event);
    const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
    if (Tkit_ListSelectedCount(list) == 1 && row >= 1 && row <= s->lastRow) {
      const SensitivityEntry& e = s->entries[static_cast<std::size_t>(s->page)][static_cast<std::size_t>(row)];
      if (column == 1 && is_leaf(e.item)) open_view(s, row, false);
      if (column == 4 && shows_changed_icon(*s, e)) open_view(s, row, true);
    }
    // A click on a name selects its whole line, which takes a change where
    // the focus cell takes none.
    reload_input_line(window, *s);
    return result;
  }
  return Tkit_ListDefaultEvent(list, event, data);
}

long page_changed(VgmWidget* book, int event, void* data) {
  const long result = Vgm_DefaultHandler(book, event, data);
  if (SensitivityState* s = recipe_state<SensitivityState>(book)) show_page(Vgm_WindowOf(book), s, Tkit_NotebookCurrentPage(book));
  return result;
}

void show_input_buttons(VgmWidget* window, bool shown) {
  Vgm_SetVisible(Vgm_Child(window, CancelIBut), shown ? 1 : 0);
  Vgm_SetVisible(Vgm_Child(window, AcceptIBut), shown ? 1 : 0);
}

// The input line: its accept and cancel buttons show while it has the
// focus; what is typed there takes effect on Enter and when it loses the
// focus.
long input_line_event(VgmWidget* line, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(line);
  SensitivityState* s = recipe_state<SensitivityState>(line);
  if (!s) return Vgm_DefaultHandler(line, event, data);
  switch (event) {
    case Ev_FocusGot:
      s->applyGuard = 0;
      show_input_buttons(window, true);
      return Vgm_DefaultHandler(line, event, data);
    case Ev_EditKey: return handle_key_typing_on(line, s->applyGuard, [&] { return editor_key(line, Ev_Key, s); });
    case Ev_EditAccepted:
      take_written_text(data, s->applyGuard);
      return Vgm_DefaultHandler(line, event, data);
    case Ev_FocusLost: {
      const long result = Vgm_DefaultHandler(line, event, data);
      s->inputPressed = 0;
      apply_typed_change(window, s);
      reload_input_line(window, *s);
      show_input_buttons(window, false);
      return result;
    }
    case Ev_Press: s->inputPressed = 1; return Vgm_DefaultHandler(line, event, data);
    default: return Vgm_DefaultHandler(line, event, data);
  }
}

// The list takes the keys back, its selection cleared: the line then has
// nothing to take as it is left.
void back_to_list(VgmWidget* window) {
  Tkit_ListDeselectAll(list_of(window));
  Vgm_SetFocus(list_of(window));
}

// The accept button takes the typed change and gives the list the keys
// back; a refused change stays in the line.
long accept_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  if (SensitivityState* s = recipe_state<SensitivityState>(button)) {
    s->applyGuard = 0;
    apply_typed_change(window, s);
    if (!entry_refused(Vgm_Child(window, InputTEd))) back_to_list(window);
  }
  return 0;
}

// The cancel button gives up what was typed, a refused change too (the
// line kept it, with the keys).
long cancel_input_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  accept_entry(Vgm_Child(window, InputTEd));
  back_to_list(window);
  return 0;
}

// Apply writes the changes into the items' data after message 27. Apply
// takes every item with a change, on every page, whatever rows are
// selected: the question says so and how many items it takes.
long apply_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  SensitivityState* s = recipe_state<SensitivityState>(button);
  if (!s) return 0;
  const std::string count = std::to_string(count_changes_to_apply(*s));
  if (ask_ok_cancel(messageApplyChanges, count.c_str()) != answerOk) return 0;
  apply_sensitivity_changes(s, s->slot);
  Tkit_ListRedraw(list_of(window));
  update_buttons(window, s);
  return 0;
}

long switching_pressed(VgmWidget* button, int, void*) {
  VgmWidget* window = Vgm_WindowOf(button);
  if (const SensitivityState* s = recipe_state<SensitivityState>(button)) {
    open_win_sens_win2(button == Vgm_Child(window, SwitchABut) ? targetA : targetB, s->slot);
  }
  return 0;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(list_of(window), list_event);
  Vgm_SetEventHandler(Vgm_Child(window, NBook), Ev_PageChanged, page_changed);
  Res_SetCallback(Vgm_Child(window, InputTEd), input_line_event);
  Vgm_SetEventHandler(Vgm_Child(window, AcceptIBut), Ev_ButtonPressed, accept_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, CancelIBut), Ev_ButtonPressed, cancel_input_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, ApplyBut), Ev_ButtonPressed, apply_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, SwitchABut), Ev_ButtonPressed, switching_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, SwitchBBut), Ev_ButtonPressed, switching_pressed);
}

// The lists of the four pages; the window opens on the page of the item
// current in the input outline.
void fill(VgmWidget* window, const WindowRequest&) {
  SensitivityState* s = recipe_block<SensitivityState>(window);
  if (!s) return;
  const int slot = slot_of(window);
  build_sensitivity_lists(s, slot);
  VgmWidget* book = Vgm_Child(window, NBook);
  const ProjectSlot& ps = slots[slot];
  if (!ps.data.image.economicEnabled) Tkit_NotebookDisablePage(book, economicPage);
  const int first = ps.viewMode == 1 ? first_sensitivity_page(ps.currentInputItem) : 0;
  Tkit_NotebookSetPage(book, first);
  show_page(window, s, first);
  align_grid_for_rtl(list_of(window));
  update_buttons(window, s);
  show_input_buttons(window, false);
  reload_input_line(window, *s);
}

void set_texts(VgmWidget* window) {
  VgmWidget* book = Vgm_Child(window, NBook);
  for (int p = 0; p < sensitivityPages; ++p) Tkit_NotebookSetPageTitle(book, p, text_by_number(pageTitles[p], 0));
  set_project_caption(window);
}

// Cancel asks only when the changes differ from the items'; OK keeps the
// changes as they stand.
int is_modified(VgmWidget* window, int mode, int*) {
  const SensitivityState* s = recipe_block<SensitivityState>(window);
  return s && (mode == 1 || sensitivity_changes_differ(*s));
}

void store(VgmWidget* window, int) {
  if (SensitivityState* s = recipe_block<SensitivityState>(window)) store_sensitivity_changes(s);
}

const WindowRecipe sensitivityRecipe = [] {
  WindowRecipe r;
  r.module = "win_sens";
  r.kind = WindowKind::sensitivity;
  r.modal = true;
  r.showBeforeFill = true;
  r.placement = DialogPlacement::overClientArea;
  r.title = textTitle;
  r.texts = windowTexts;
  r.focus = {NBook};
  r.makeBlock = new_block<SensitivityState>;
  r.isModified = is_modified;
  r.store = store;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  return r;
}();

int open_sensitivity(const WindowRequest& request) { return open_win_sens(request.slot); }

}  // namespace

int open_win_sens(int slot) {
  run_recipe_dialog(sensitivityRecipe, nullptr, slot);
  free_switching_list(slot);
  return 1;
}

extern const WindowModule sensitivityWindow = {.open = open_sensitivity, .recipe = &sensitivityRecipe};
