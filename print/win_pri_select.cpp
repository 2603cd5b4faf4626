// The print selection window ("win_pri", "Win1", command 47): what can be
// printed of the project's input or results tree beside a working copy of
// its print list. OK keeps the copy as the print list with the two print
// options; Print keeps it and prints it.
#include "print/win_pri_select.h"

#include <algorithm>

#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/menus.h"
#include "framework/rtl_edit.h"
#include "framework/window_recipe.h"
#include "layouts/win_pri.h"
#include "model/project_slot.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "print/print_list.h"
#include "print/print_run.h"
#include "print/win_pri.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

using namespace layout::win_pri::Win1;

constexpr int textTitle = 224;
constexpr ChildText windowTexts[] = {{StartBut, 242}, {SourceStatic, 225}, {OptionStatic, 232}, {InsertBut, 70},
                                     {AddBut, 71},    {RemoveBut, 68},     {RemarkCBut, 238}};
// The sources the source combo may offer, texts 226 on; the details of
// printed result tables, texts 233 on.
constexpr int sourceKinds = 6, textFirstSource = 226;
constexpr int detailKinds = 3, textFirstDetail = 233;

constexpr int availableColumns = 4;
constexpr int chosenColumns = 5;
constexpr int endPrint = 3;  // the code the start button ends the run with
constexpr int buttonTimer = 1;
constexpr int buttonTick = 100;
// Column widths of the two lists: the icon and part columns, the least
// width of a name column and the room its list keeps for a scroll bar.
constexpr int iconColumn = 22;
constexpr int partColumn = 54;
constexpr int minimumNameColumn = 100;
constexpr int scrollRoom = 20;
// Vgm_SetCloseReply: the window stays open (the run ends instead).
constexpr int closeReplyKeep = 2;

void free_chain(PrintListEntry* e) {
  while (e) {
    PrintListEntry* next = e->next;
    delete e;
    e = next;
  }
}

VgmWidget* child(const PrintSelectionState& s, int which) { return Vgm_Child(s.window, which); }


void check_difference(PrintListEntry* e, const ResultNode* node, int slot) {
  e->mainAvailable = 0;
  e->periodsAvailable = 0;
  if (e->diffMain) {
    e->mainAvailable = static_cast<std::int16_t>(comparable_project_exists(node, 1, e->diffMainSlot, slot));
  }
  if (result_node_prints_two_views(node, slot) && e->diffPeriods) {
    e->periodsAvailable = static_cast<std::int16_t>(comparable_project_exists(node, 0, e->diffPeriodsSlot, slot));
  }
}

// Finds every entry's node again; an entry whose node is gone goes, with
// every other entry of that node.
void refind_print_list(int slot) {
  ProjectSlot& s = slots[slot];
  bool dropped = true;
  while (dropped) {
    dropped = false;
    for (PrintListEntry* e = s.data.printListHead; e; e = e->next) {
      if (e->entryType == entryInputItem) {
        InputItem* item = find_entry_item(e, slot);
        if (!item) {
          remove_print_list_entries(e->object, slot);
          dropped = true;
          break;
        }
        e->object = item;
        e->isInputItem = 1;
      } else if (e->entryType == entryResultNode) {
        ResultNode* node =
            e->nodeKind == 19 ? s.data.resultRoot : find_result_node(resultTreeResults, e->nodeKind, e->keyPath, slot);
        if (!node) {
          remove_print_list_entries(e->object, slot);
          dropped = true;
          break;
        }
        e->object = node;
        if (!s.resultsValid || node->nodeState == nodeStateRoot) {
          e->mainAvailable = e->periodsAvailable = 0;
        } else if (e->variant < variantComparisonChart) {
          e->mainAvailable = 1;
          e->periodsAvailable = result_node_prints_two_views(node, slot) ? 1 : 0;
        } else if (e->variant == variantComparisonChart) {
          if (!has_comparison_chart(node, slot)) e->mainAvailable = e->periodsAvailable = 0;
        } else if (e->variant == variantDerivedTable) {
          check_difference(e, node, slot);
        }
      }
    }
  }
}

void renumber(PrintSelectionState& s) {
  int n = 0;
  for (PrintListEntry* e = s.chosenHead; e; e = e->next) e->number = static_cast<std::int16_t>(++n);
  s.chosenTotal = n;
}

bool row_selected(VgmWidget* list, int row, int columns) {
  for (int c = 1; c <= columns; ++c) {
    if (Tkit_ListIsSelected(list, c, row)) return true;
  }
  return false;
}

int first_selected_row(VgmWidget* list, int rows, int columns) {
  for (int r = 1; r <= rows; ++r) {
    if (row_selected(list, r, columns)) return r;
  }
  return 0;
}

int last_selected_row(VgmWidget* list, int rows, int columns) {
  for (int r = rows; r >= 1; --r) {
    if (row_selected(list, r, columns)) return r;
  }
  return 0;
}

// The path column of the chosen list as wide as its widest path, at least
// the list's room: no name of a path is cut (the list scrolls instead).
void fit_path_column(PrintSelectionState& s) {
  VgmWidget* chosen = child(s, ChosenLBox);
  VgmRect r;
  Vgm_GetRect(chosen, &r);
  int width = std::max(minimumNameColumn, r.width - 2 * iconColumn - 2 * partColumn - scrollRoom);
  for (const PrintListEntry* e = s.chosenHead; e; e = e->next) width = std::max(width, chosen_path_width(*e, s.slot));
  if (Tkit_ListColumnWidth(chosen, chosenColumns) != width) Tkit_ListSetColumnWidth(chosen, chosenColumns, width);
}

void show_row_counts(PrintSelectionState& s) {
  VgmWidget* available = child(s, AvailLBox);
  Tkit_ListSetColumnCount(available, availableColumns);
  Tkit_ListSetRowCount(available, s.rowCount());
  Tkit_ListMarkEndCell(available, availableColumns, s.rowCount(), 1);
  Tkit_ListRedraw(available);
  VgmWidget* chosen = child(s, ChosenLBox);
  Tkit_ListSetColumnCount(chosen, chosenColumns);
  Tkit_ListSetRowCount(chosen, s.chosenTotal);
  Tkit_ListMarkEndCell(chosen, chosenColumns, s.chosenTotal, 1);
  fit_path_column(s);
  Tkit_ListRedraw(chosen);
}

}  // namespace

void update_win_pri_buttons(PrintSelectionState& s) {
  const bool available = first_selected_row(child(s, AvailLBox), s.rowCount(), availableColumns) != 0;
  const bool chosen = first_selected_row(child(s, ChosenLBox), s.chosenTotal, chosenColumns) != 0;
  Vgm_Enable(child(s, InsertBut), available && chosen);
  Vgm_Enable(child(s, AddBut), available);
  Vgm_Enable(child(s, RemoveBut), chosen);
  Vgm_Enable(child(s, StartBut), s.chosenHead != nullptr);
}

namespace {

// Links the entry before `next` (null: at the end).
void link_before(PrintSelectionState& s, PrintListEntry* entry, PrintListEntry* next) {
  entry->next = next;
  entry->prev = next ? next->prev : s.chosenTail;
  if (entry->prev)
    entry->prev->next = entry;
  else
    s.chosenHead = entry;
  if (next)
    next->prev = entry;
  else
    s.chosenTail = entry;
  renumber(s);
}

void change_chosen_counts(PrintSelectionState& s, const void* node, int variant, int by) {
  // Both trees count it: a removal seen in one tree is right in the other.
  for (auto& entries : s.entries) {
    for (PrintSourceEntry& e : entries) {
      if (e.node == node && e.variant == variant) e.chosenCount = std::max(0, e.chosenCount + by);
    }
  }
}

void insert_or_add(PrintSelectionState& s, bool before) {
  VgmWidget* available = child(s, AvailLBox);
  VgmWidget* chosen = child(s, ChosenLBox);
  const int from = first_selected_row(available, s.rowCount(), availableColumns);
  PrintSourceEntry* source = s.entry_at_row(from);
  if (!source) return;
  PrintListEntry* entry = make_print_list_entry(s.source, source->node, source->variant, s.slot);
  if (!entry) return;
  int at = 0;  // the chosen row that fixed the place
  PrintListEntry* next = nullptr;
  if (before) {
    at = first_selected_row(chosen, s.chosenTotal, chosenColumns);
    next = at ? chosen_entry_at(s, at) : nullptr;
  } else {
    at = last_selected_row(chosen, s.chosenTotal, chosenColumns);
    PrintListEntry* after = at ? chosen_entry_at(s, at) : nullptr;
    next = after ? after->next : nullptr;
  }
  const int countBefore = s.chosenTotal;
  link_before(s, entry, next);
  change_chosen_counts(s, source->node, source->variant, 1);
  s.changed = 1;
  show_row_counts(s);
  // The selected rows at and below an insertion keep their entries.
  for (int r = countBefore; before && at && r >= at; --r) {
    if (!row_selected(chosen, r, chosenColumns)) continue;
    Tkit_ListDeselectRow(chosen, r);
    Tkit_ListSelectRow(chosen, r + 1);
  }
  if (before || at) {
    Tkit_ListSetCursor(chosen, 1, before ? std::max(1, at) : at);
    Tkit_ListScrollToCursor(chosen);
  }
  update_win_pri_buttons(s);
}

void remove_chosen(PrintSelectionState& s) {
  VgmWidget* chosen = child(s, ChosenLBox);
  for (int r = s.chosenTotal; r >= 1; --r) {
    if (!row_selected(chosen, r, chosenColumns)) continue;
    Tkit_ListDeselectRow(chosen, r);
    PrintListEntry* e = chosen_entry_at(s, r);
    if (!e) continue;
    if (e->prev)
      e->prev->next = e->next;
    else
      s.chosenHead = e->next;
    if (e->next)
      e->next->prev = e->prev;
    else
      s.chosenTail = e->prev;
    if (e->entryType != entryComparison) change_chosen_counts(s, e->object, e->variant, -1);
    delete e;
  }
  renumber(s);
  s.changed = 1;
  show_row_counts(s);
  update_win_pri_buttons(s);
}

void toggle_part(PrintSelectionState& s, int column, int row) {
  PrintListEntry* e = chosen_entry_at(s, row);
  if (!e || e->entryType != entryResultNode) return;
  bool switched = false;
  if (column == 3) {
    if (e->printMain) {
      if (e->periodsAvailable) {
        e->printMain = 0;
        e->printPeriods = 1;
        switched = true;
      }
    } else if (e->mainAvailable) {
      e->printMain = 1;
      switched = true;
    }
  } else if (column == 4 && e->periodsAvailable) {
    if (e->printPeriods) {
      if (e->mainAvailable) {
        e->printPeriods = 0;
        e->printMain = 1;
        switched = true;
      }
    } else {
      e->printPeriods = 1;
      switched = true;
    }
  }
  if (switched) {
    s.changed = 1;
    Tkit_ListRedraw(child(s, ChosenLBox));
  }
}

void close_win_pri(PrintSelectionState& s, bool commit);

// Print keeps the working copy and ends the run with endPrint.
long start_pressed(VgmWidget* button, int, void*) {
  if (PrintSelectionState* s = recipe_state<PrintSelectionState>(button)) {
    close_win_pri(*s, true);
    end_recipe_dialog(s->window, endPrint, closeOk);
  }
  return 1;
}

long insert_pressed(VgmWidget* button, int, void*) {
  if (PrintSelectionState* s = recipe_state<PrintSelectionState>(button)) insert_or_add(*s, true);
  return 1;
}

long add_pressed(VgmWidget* button, int, void*) {
  if (PrintSelectionState* s = recipe_state<PrintSelectionState>(button)) insert_or_add(*s, false);
  return 1;
}

long remove_pressed(VgmWidget* button, int, void*) {
  if (PrintSelectionState* s = recipe_state<PrintSelectionState>(button)) remove_chosen(*s);
  return 1;
}

long remarks_pressed(VgmWidget* button, int, void*) {
  if (PrintSelectionState* s = recipe_state<PrintSelectionState>(button)) {
    s->optionA = s->optionA ? 0 : 1;
    s->changed = 1;
    Tkit_ButtonSetChecked(button, s->optionA);
  }
  return 1;
}

long combo_event(VgmWidget* combo, int event, void* data) {
  PrintSelectionState* s = recipe_state<PrintSelectionState>(combo);
  if (event != Ev_ComboChosen || !s) return handle_combo_event(combo, event);
  const int item = Tkit_ComboSelected(combo);
  if (Vgm_WidgetIndex(combo) == SourceCBox) {
    const int source = static_cast<int>(Tkit_ComboItemValue(combo, item));
    if (source != s->source && (source == 0 || source == 1)) {
      s->source = source;
      show_row_counts(*s);
      update_win_pri_buttons(*s);
    }
  } else if (item >= 0) {
    s->optionB = item;
    if (s->skipFirstChoice)
      s->skipFirstChoice = 0;
    else
      s->changed = 1;
  }
  (void)data;
  return 1;
}

// The lists choose whole entries: a click takes the clicked cell's row (a
// Control+click gives it up again when it was chosen), a Shift+click every
// row of its block. The grid selects cells; its rows follow here.
void select_clicked_rows(VgmWidget* list, const VgmCellClick& click, int columns) {
  const int rows = Tkit_ListRowCount(list);
  const bool clickedOn = Tkit_ListIsSelected(list, click.column, click.row) != 0;
  for (int r = 1; r <= rows; ++r) {
    if (r == click.row ? clickedOn : row_selected(list, r, columns))
      Tkit_ListSelectRow(list, r);
    else
      Tkit_ListDeselectRow(list, r);
  }
}

long list_event(VgmWidget* list, int event, void* data) {
  PrintSelectionState* s = recipe_state<PrintSelectionState>(list);
  if (!s) return Vgm_DefaultHandler(list, event, data);
  const bool available = Vgm_WidgetIndex(list) == AvailLBox;
  switch (event) {
    case Ev_DrawCell: {
      const VgmDrawnCell cell = drawn_cell(list, data);
      return available ? draw_available_cell(list, *s, cell) : draw_chosen_cell(list, *s, cell);
    }
    case Ev_CellClick: {
      auto* click = static_cast<VgmCellClick*>(data);
      if (click && available && click->column == 3 && click->row >= 1) {
        toggle_win_pri_branch(*s, click->row);
        show_row_counts(*s);
        update_win_pri_buttons(*s);
        return 1;
      }
      if (click && !available && (click->column == 3 || click->column == 4) && click->row >= 1) {
        PrintListEntry* e = chosen_entry_at(*s, click->row);
        if (e && e->entryType == entryResultNode) {
          toggle_part(*s, click->column, click->row);
          return 1;
        }
      }
      long result = Vgm_DefaultHandler(list, event, data);
      if (click && click->row >= 1) select_clicked_rows(list, *click, available ? availableColumns : chosenColumns);
      update_win_pri_buttons(*s);
      return result;
    }
    default: {
      long result = Vgm_DefaultHandler(list, event, data);
      if (event == Ev_ItemActivated || event == Ev_ItemActivated2 || event == Ev_Key) update_win_pri_buttons(*s);
      return result;
    }
  }
}

void size_columns(PrintSelectionState& s);

// The close box is Cancel: it asks about a changed list, and the window
// closes after the run. Selections change without an event of their own:
// the buttons follow them on every tick of the window's timer. The lists
// grow with the window: their name columns take the room.
bool own_event(VgmWidget* window, int event, void*, long* result) {
  PrintSelectionState* s = recipe_state<PrintSelectionState>(window);
  *result = 1;
  if (event == Ev_WindowResized && s) {
    size_columns(*s);
    return true;
  }
  if (event == Ev_WindowClosing && s && !s->committed) {
    Res_SendEvent(Vgm_Child(window, CancelBut), Ev_ButtonPressed);
    Vgm_SetCloseReply(window, closeReplyKeep);
    return true;
  }
  if (event == Ev_SystemClose) return true;
  if (event == Ev_Timer && s) {
    update_win_pri_buttons(*s);
    return true;
  }
  return false;
}

void set_callbacks(VgmWidget* window) {
  const std::pair<int, VgmCallback> buttons[] = {{StartBut, start_pressed},
                                                 {InsertBut, insert_pressed},
                                                 {AddBut, add_pressed},
                                                 {RemoveBut, remove_pressed},
                                                 {RemarkCBut, remarks_pressed}};
  for (const auto& [which, handler] : buttons) Vgm_SetEventHandler(Vgm_Child(window, which), Ev_ButtonPressed, handler);
  Res_SetCallback(Vgm_Child(window, SourceCBox), combo_event);
  Res_SetCallback(Vgm_Child(window, OptionCBox), combo_event);
  Res_SetCallback(Vgm_Child(window, AvailLBox), list_event);
  Res_SetCallback(Vgm_Child(window, ChosenLBox), list_event);
}

// The sources the project offers and the details of printed tables.
void fill_combos(PrintSelectionState& s) {
  Tkit_ButtonSetChecked(child(s, RemarkCBut), s.optionA);
  VgmWidget* source = child(s, SourceCBox);
  Tkit_ComboClear(source);
  for (int i = 0; i < sourceKinds; ++i) {
    if (!s.sourceEnabled[i]) continue;
    const int at = Tkit_ComboAddItem(source, text_by_number(textFirstSource + i, 0), i);
    if (i == s.source) Tkit_ComboSelect(source, at);
  }
  VgmWidget* option = child(s, OptionCBox);
  Tkit_ComboClear(option);
  for (int i = 0; i < detailKinds; ++i) Tkit_ComboAddItem(option, text_by_number(textFirstDetail + i, 0), i);
  Tkit_ComboSelect(option, std::clamp(s.optionB, 0, detailKinds - 1));
  // Selecting here sends no event: the first choice the user makes counts.
  s.skipFirstChoice = 0;
  style_combo_box(source);
  style_combo_box(option);
}

void size_columns(PrintSelectionState& s) {
  VgmWidget* available = child(s, AvailLBox);
  VgmRect r;
  Vgm_GetRect(available, &r);
  Tkit_ListSetColumnWidths(available, 1, 3, iconColumn);
  Tkit_ListSetColumnWidth(available, 4, std::max(minimumNameColumn, r.width - 3 * iconColumn - scrollRoom));
  VgmWidget* chosen = child(s, ChosenLBox);
  Tkit_ListSetColumnWidths(chosen, 1, 2, iconColumn);
  Tkit_ListSetColumnWidths(chosen, 3, 4, partColumn);
  fit_path_column(s);
}

// OK keeps the working copy as the print list and its options; otherwise
// the copy goes.
void close_win_pri(PrintSelectionState& s, bool commit) {
  ProjectSlot& slot = slots[s.slot];
  if (commit) {
    slot.data.image.printOptionA = static_cast<std::int16_t>(s.optionA);
    slot.data.image.printOptionB = static_cast<std::int16_t>(s.optionB);
    free_print_list(s.slot);
    slot.data.printListHead = s.chosenHead;
    slot.data.printListTail = s.chosenTail;
    s.chosenHead = s.chosenTail = nullptr;
  }
  s.committed = true;
}

}  // namespace

PrintSelectionState::~PrintSelectionState() { free_chain(chosenHead); }

namespace {

// The working copy of the print list and the lists; the dialog's object is
// the kind of the window the command came from.
void fill(VgmWidget* window, const WindowRequest& request) {
  PrintSelectionState* state = recipe_block<PrintSelectionState>(window);
  if (!state) return;
  PrintSelectionState& s = *state;
  const WindowKind callerKind = *request.object_as<const WindowKind>();
  const int slot = slot_of(window);
  ProjectSlot& project = slots[slot];
  s.window = window;
  s.slot = slot;
  s.sourceEnabled[1] = project.resultsValid ? 1 : 0;
  const int view = callerKind == WindowKind::project ? project.viewMode : callerKind == WindowKind::results ? 4 : 1;
  s.source = view != 1 && project.resultsValid ? 1 : 0;
  refind_print_list(slot);
  s.optionA = project.data.image.printOptionA;
  s.optionB = project.data.image.printOptionB;
  for (const PrintListEntry* e = project.data.printListHead; e; e = e->next)
    link_before(s, copy_print_list_entry(e), nullptr);
  fill_combos(s);
  fill_win_pri_lists(s);
  size_columns(s);
  show_row_counts(s);
  update_win_pri_buttons(s);
  Vgm_SetTimer(window, buttonTimer, buttonTick);
}

void set_texts(VgmWidget* window) { set_project_caption(window); }

// OK keeps the copy as it stands; Cancel asks only after a change.
int is_modified(VgmWidget* window, int mode, int*) {
  const PrintSelectionState* s = recipe_block<PrintSelectionState>(window);
  return s && (mode == 1 || s->changed != 0);
}

void store(VgmWidget* window, int) {
  if (PrintSelectionState* s = recipe_block<PrintSelectionState>(window)) close_win_pri(*s, true);
}

// A run ended otherwise than by the buttons (the program closing) keeps
// nothing.
int finish(VgmWidget* window, int code) {
  Vgm_KillTimer(window, buttonTimer);
  if (PrintSelectionState* s = recipe_block<PrintSelectionState>(window); s && !s->committed) close_win_pri(*s, false);
  return code;
}

const WindowRecipe selectionRecipe = [] {
  WindowRecipe r;
  r.module = "win_pri";
  r.kind = WindowKind::printSelection;
  r.modal = true;
  r.showBeforeFill = true;
  r.placement = DialogPlacement::overClientArea;
  r.title = textTitle;
  r.texts = windowTexts;
  r.makeBlock = new_block<PrintSelectionState>;
  r.isModified = is_modified;
  r.store = store;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  r.ownEvent = own_event;
  r.finish = finish;
  return r;
}();

}  // namespace

void open_win_pri(WindowKind callerKind, int slot) {
  if (slot < 0 || slot >= slotCount || !slots[slot].inUse()) return;
  const int code = run_recipe_dialog(selectionRecipe, &callerKind, slot);
  if (code == endPrint) {
    // The dialog gave the keys back to the document window in front before
    // it: the one asked from.
    VgmWidget* owner = Tkit_MdiActiveWindow();
    WindowContext* ownerContext = owner ? context_of_window(owner) : nullptr;
    // A table editor's print command prints its table, not the list.
    if (ownerContext && is_table_editor(ownerContext->kind)) owner = nullptr;
    print_command(owner, slot);
  }
}

namespace {

int open_print_selection(const WindowRequest& request) {
  open_win_pri(request.fromKind, request.slot);
  return 1;
}

}  // namespace

extern const WindowModule printSelectionWindow = {.open = open_print_selection, .recipe = &selectionRecipe};
