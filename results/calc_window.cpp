// The calculation window ("win_cal", "Win1"): the road by which a
// project's results are computed. It lists every result table of the
// project, runs the calculation of its slot when Start is pressed and
// follows the run through the engine's progress report, which marks each
// table running and then done and lets a press of Cancel in between stop
// the run. The whole run takes place inside Start's event; pending events
// run only inside the progress report. The layout sizes the list with the
// window (its stretch and its filling table column).
#include "results/calc_window.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/calc_progress.h"
#include "engine/calc_run.h"
#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "layouts/win_cal.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/results_validity.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_icon.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

int calcRunning = 0;

namespace {

using namespace layout::win_cal::Win1;

constexpr int textTitle = 930;
constexpr int textStateHeading = 931;
constexpr int textTableHeading = 932;
constexpr int textStart = 933;
constexpr int textWarnings = 937;

constexpr ChildText windowTexts[] = {{StartBut, textStart}, {CancelBut, textCancel}, {WarningsBut, textWarnings}};

// The list's columns: the row number (the heading column), the state icon,
// the table's path.
constexpr int columnState = 1;
constexpr int columnTable = 2;
// Vgm_SetCloseReply: the window stays open.
constexpr int closeReplyKeep = 2;
// The state of a table: the numbers the tests read (calc_window_entries).
constexpr int stateWaiting = 0, stateDone = 1, stateRunning = 2;

void no_timer(int) {}
void no_timer_start(int, int) {}
CalcWindowHooks hooks{no_timer, no_timer_start};

// The progress is drawn at most this often: a run writes a table every
// few hundred microseconds, and drawing each would cost more than the run.
constexpr std::uint32_t progressDrawMilliseconds = 40;
std::uint32_t (*progressClock)() = Core_TickCount;

// The open calculation window of each slot, which the progress report
// marks; null while none is open.
VgmWidget* progressWindows[slotCount] = {};

struct CalcProgressEntry {
  std::int32_t titleNumbers[8] = {};
  std::int16_t titleLists[8] = {3, 3, 3, 3, 3, 3, 3, 3};
  ResultNode* node = nullptr;
  int depth = 0;
  int state = stateWaiting;
};

struct CalcWindowBlock : PrivateBlock {
  std::vector<CalcProgressEntry> entries;
  VgmWidget* list = nullptr;
  int tableCount = 0;
  int filled = 0;
  int columnFormat = 0;
  bool drawn = false;           // the progress was drawn in this run
  std::uint32_t lastDrawn = 0;  // when (progressClock)
  bool behind = false;          // a state changed since
  int drawings = 0;
  int rtlFormat = 0;
};

bool is_table_node(const ResultNode* node) {
  return node->childCount == 0 && node->nodeState == nodeStateCreated && node->nodeKind == nodeKindTable;
}

// Depth first, children in sibling order: one entry per table node with the
// titles of its path.
void collect_calc_tables(const ResultNode* node, CalcProgressEntry& path, std::vector<CalcProgressEntry>& out) {
  for (const ResultNode* n = node; n; n = n->nextSibling) {
    if (n->level > 0 && n->level <= 8) {
      path.titleNumbers[n->level - 1] = n->titleNumber;
      path.titleLists[n->level - 1] = n->titleList;
    }
    if (is_table_node(n) && n->level >= 1) {
      CalcProgressEntry e = path;
      e.node = const_cast<ResultNode*>(n);
      e.depth = n->level - 1;
      e.state = stateWaiting;
      out.push_back(e);
    }
    if (n->firstChild) collect_calc_tables(n->firstChild, path, out);
  }
}

std::string entry_title(const CalcProgressEntry& e, int j, int slot) {
  return item_name(e.titleNumbers[j], e.titleLists[j], 0, slot);
}

// The path of titles of a table as boxes in the colours of its levels.
void draw_title_boxes(VgmWidget* list, const CalcProgressEntry& e, const VgmRect& cell, bool selected, int slot) {
  const VgmColor background = selected ? Vgm_Color("Color9") : screen_colour(0);
  Vgm_FillRect(&cell, background);
  const bool rtl = interfaceRtl != 0;
  int x = rtl ? cell.x + cell.width - 7 : cell.x + 5;
  const int height = cell.height - 1;
  auto box = [&](const std::string& text, VgmColor fore, VgmColor back, bool fill) {
    const int width = Vgm_TextWidth(Vgm_WidgetFont(list), text.c_str()) + 4;
    VgmRect r{rtl ? x - width : x, cell.y, width, height};
    if (fill) Vgm_FillRect(&r, back);
    Vgm_SetDrawColors(fore, back);
    Vgm_DrawText(&r, text.c_str(), VgmText_Centre | VgmText_VCentre);
    x += rtl ? -(width + 1) : width + 1;
  };
  for (int j = 0; j <= e.depth && j < 8; ++j) {
    if (j > 0) box("-", screen_colour(3), background, false);
    const VgmColor level = screen_colour((j + 1) % 5 + 5);
    box(entry_title(e, j, slot), Vgm_ReadableTextColor(level, screen_colour(4)), level, true);
  }
}

// Tables of different groups, or not siblings deep in the tree, are parted
// by a dark rule.
bool parted_from_next(const CalcProgressEntry& a, const CalcProgressEntry& b) {
  if (a.node->group != b.node->group || a.depth < 2 || b.depth < 2) return true;
  if (a.depth - 2 >= resultKeyLength || b.depth - 2 >= resultKeyLength) return true;
  return a.node->key[a.depth - 2] != b.node->key[b.depth - 2];
}

long draw_calc_cell(VgmWidget* list, int slot, const VgmDrawnCell& drawn) {
  CalcWindowBlock* block = recipe_block<CalcWindowBlock>(Vgm_WindowOf(list));
  const auto [column, row] = drawn;
  std::string text;
  if (row == 0 && column == columnState) text = text_by_number(textStateHeading, 0);
  if (row == 0 && column == columnTable) text = text_by_number(textTableHeading, 0);
  if (row >= 1 && block && row <= block->tableCount && column == 0) {
    text = std::to_string(row);
    format_number_text(text, 0);
  }
  Tkit_ListDrawCellText(list, text.c_str());
  if (!block || row < 1 || row > block->tableCount) return 0;
  const CalcProgressEntry& e = block->entries[static_cast<std::size_t>(row - 1)];
  VgmRect cell;
  Tkit_ListCellRect(list, &cell);
  if (!Vgm_BeginDraw(list, &cell)) return 0;
  if (column == columnTable) draw_title_boxes(list, e, cell, Tkit_ListIsCursorSelected(list) != 0, slot);
  if (column == columnState && e.state != stateWaiting) {
    const VgmIcon* icon = Vgm_LoadIcon("win_cal", e.state == stateDone ? "Done" : "Running");
    const int side = std::min(cell.height - 4, 16);
    VgmRect r{cell.x + (cell.width - side) / 2, cell.y + (cell.height - side) / 2, side, side};
    Vgm_DrawIcon(&r, icon);
  }
  if (row < block->tableCount && parted_from_next(e, block->entries[static_cast<std::size_t>(row)])) {
    VgmCellFormat format;
    Tkit_ListGetCellFormat(list, &format);
    for (int i = 1; i <= 3; ++i) {
      Vgm_DrawLine(cell.x, cell.y + cell.height - i, cell.x + cell.width, cell.y + cell.height - i, format.fore);
    }
  }
  Vgm_EndDraw(list);
  return 0;
}

void end_calc_window_run(VgmWidget* window, int code) { end_recipe_dialog(window, code, closeIdle); }

void finish_progress(VgmWidget* window);

// Cancel: a run stops at the next table boundary, else the window closes.
void cancel_calc_window(VgmWidget* window) {
  if (calcRunning) {
    calcCancelled = 1;
    Vgm_ProcessEvents();
  } else {
    end_calc_window_run(window, dialogCancelled);
  }
}

void start_calculation(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  if (!ctx || calcRunning) return;
  const int slot = ctx->slot;
  ProjectSlot& s = slots[slot];
  calcCancelled = 0;
  calcRunning = 1;
  Vgm_Enable(Vgm_Child(window, WarningsBut), 0);
  Vgm_Enable(Vgm_Child(window, StartBut), 0);
  if (settings.backupMinutes != 0) {
    hooks.stopBackupTimer(slot);
    save_backup(slot);
  }
  Vgm_SetWindowCursor(window, 1);
  const std::uint32_t start = Core_TickCount();
  calcMode = calcWithProgress;
  if (CalcWindowBlock* block = recipe_block<CalcWindowBlock>(window)) {
    block->drawn = false;
    block->drawings = 0;
  }
  const bool calculated = run_project_calculation(slot);
  finish_progress(window);
  const std::uint32_t end = Core_TickCount();
  s.calcMinutes = static_cast<std::uint32_t>(end - start) / 60000.0;
  if (Vgm_WindowExists(window)) Vgm_SetWindowCursor(window, 0);
  if (settings.backupMinutes != 0) hooks.startBackupTimer(slot, settings.backupMinutes * 60000);
  if (calcCancelled) s.calcWarnings[warningCancelled] = 1;
  // A run stopped, refused or failing to write leaves the store with part of
  // the new tables and part of the old, or only the old: the results are out
  // of date, and no window may go on showing them. Its warnings say why.
  const bool complete = calculated && calcCancelled == 0;
  if (!complete) mark_results_stale(slot, StaleCause::runUnfinished);
  Vgm_Beep();
  if (const int count = count_calc_warnings(slot); count > 0) open_win_cal_win2(slot, count);
  const int code = complete ? 1 : 0;
  calcRunning = 0;
  calcCancelled = 0;
  end_calc_window_run(window, code);
}

// Escape is the Cancel button. A close request is a Cancel too: during a
// run the window stays until the run has stopped, then ends with 0.
bool calc_window_own_event(VgmWidget* window, int event, void*, long* result) {
  if (event == Ev_Key && Vgm_KeyKind() == KeyKind_Cancel) {
    Vgm_DiscardKey();
    cancel_calc_window(window);
    *result = 0;
    return true;
  }
  if (event != Ev_WindowClosing) return false;
  Vgm_SetCloseReply(window, closeReplyKeep);
  if (calcRunning) {
    calcCancelled = 1;
  } else {
    end_calc_window_run(window, dialogCancelled);
  }
  *result = 0;
  return true;
}

long table_list_event(VgmWidget* list, int event, void* data) {
  if (event == Ev_DrawCell) return draw_calc_cell(list, slot_of(list), drawn_cell(list, data));
  const long result = Tkit_ListDefaultEvent(list, event, data);
  // The title boxes follow the selection colour.
  if ((event == Ev_ItemActivated || event == Ev_ItemActivated2) && Tkit_ListCursorColumn(list) == columnTable &&
      Tkit_ListCursorRow(list) >= 1) {
    Tkit_ListRedrawCursor(list);
  }
  return result;
}

long start_pressed(VgmWidget* button, int, void*) {
  start_calculation(Vgm_WindowOf(button));
  return 0;
}

long cancel_pressed(VgmWidget* button, int, void*) {
  cancel_calc_window(Vgm_WindowOf(button));
  return 0;
}

long warnings_pressed(VgmWidget* button, int, void*) {
  const int slot = slot_of(button);
  if (const int count = count_calc_warnings(slot); count > 0) open_win_cal_win2(slot, count);
  return 0;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, TablesLBox), table_list_event);
  Vgm_SetEventHandler(Vgm_Child(window, StartBut), Ev_ButtonPressed, start_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, CancelBut), Ev_ButtonPressed, cancel_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, WarningsBut), Ev_ButtonPressed, warnings_pressed);
}

// The list of every table of the results tree, all waiting, the table
// column in screen colour 0.
void fill(VgmWidget* window, const WindowRequest&) {
  const int slot = slot_of(window);
  CalcWindowBlock* b = recipe_block<CalcWindowBlock>(window);
  if (!b) return;
  progressWindows[slot] = window;
  b->list = Vgm_Child(window, TablesLBox);
  CalcProgressEntry path;
  collect_calc_tables(slots[slot].data.resultRoot, path, b->entries);
  b->tableCount = static_cast<int>(b->entries.size());
  b->filled = b->tableCount;
  VgmWidget* list = b->list;
  Tkit_ListResetArea(list);
  Tkit_ListMarkEndCell(list, columnTable, b->tableCount, 1);
  b->rtlFormat = align_grid_for_rtl(list);
  if (b->tableCount > 0) {
    Tkit_ListSetCursor(list, columnTable, 1);
    VgmCellFormat format;
    Tkit_ListGetCellFormat(list, &format);
    format.set = VgmCellFormat::Back;
    format.back = screen_colour(0);
    b->columnFormat = Tkit_ListSetRangeFormat(list, columnTable, columnTable, 1, b->tableCount, format);
  }
  // Warnings of an earlier run can be listed before Start.
  Vgm_Enable(Vgm_Child(window, WarningsBut), count_calc_warnings(slot) > 0 ? 1 : 0);
}

// The title names the project.
void set_texts(VgmWidget* window) { set_project_caption(window); }

int finish(VgmWidget* window, int code) {
  const int slot = slot_of(window);
  if (CalcWindowBlock* b = recipe_block<CalcWindowBlock>(window)) {
    if (b->columnFormat) Tkit_ListDropFormat(b->list, b->columnFormat);
    if (b->rtlFormat) Tkit_ListDropFormat(b->list, b->rtlFormat);
  }
  if (slot >= 0 && slot < slotCount) progressWindows[slot] = nullptr;
  return code;
}

const WindowRecipe calculationRecipe = [] {
  WindowRecipe r;
  r.module = "win_cal";
  r.kind = WindowKind::calculation;
  r.modal = true;
  r.showBeforeFill = true;
  r.focus = {StartBut};
  // The list of tables takes the main window's area (its stretch).
  r.placement = DialogPlacement::overClientArea;
  r.title = textTitle;
  r.texts = windowTexts;
  // Cancel stops a running calculation: the window's own.
  r.cancelButton = noButton;
  r.makeBlock = new_block<CalcWindowBlock>;
  r.setCallbacks = set_callbacks;
  r.fill = fill;
  r.setTexts = set_texts;
  r.ownEvent = calc_window_own_event;
  r.finish = finish;
  return r;
}();

// The progress report: pending events run (a press of Cancel is handled
// here) while the table about to be written, or just written, shows as
// running; then it shows as done. A cancel seen before a table starts
// stops the run: that table stays waiting.
CalcProgressEntry* entry_of(CalcWindowBlock* block, const ResultNode* node, int* row) {
  if (!block || !node) return nullptr;
  for (int i = 0; i < block->tableCount; ++i) {
    if (block->entries[static_cast<std::size_t>(i)].node == node) {
      *row = i + 1;
      return &block->entries[static_cast<std::size_t>(i)];
    }
  }
  return nullptr;
}

// The list shows the row of the table being written; the states of the
// rows passed meanwhile are drawn with it.
void draw_progress(CalcWindowBlock* block, int row) {
  Tkit_ListSetCursor(block->list, columnState, row);
  Tkit_ListSetFocusCell(block->list);
  Tkit_ListShowFocusCell(block->list);
  Tkit_ListRedraw(block->list);
  Vgm_UpdateDisplay();
  block->drawn = true;
  block->lastDrawn = progressClock();
  block->behind = false;
  ++block->drawings;
}

void mark_entry(CalcWindowBlock* block, CalcProgressEntry* entry, int row, int state) {
  entry->state = state;
  block->behind = true;
  if (!block->drawn || progressClock() - block->lastDrawn >= progressDrawMilliseconds) draw_progress(block, row);
}

// After a run: the last states, whenever they came.
void finish_progress(VgmWidget* window) {
  CalcWindowBlock* block = Vgm_WindowExists(window) ? recipe_block<CalcWindowBlock>(window) : nullptr;
  if (!block || !block->behind) return;
  int row = 1;
  for (int i = 0; i < block->tableCount; ++i) {
    if (block->entries[static_cast<std::size_t>(i)].state != 0) row = i + 1;
  }
  draw_progress(block, row);
}

void report_progress(ResultNode* node, int phase, int slot) {
  VgmWidget* window = calc_window_of(slot);
  CalcWindowBlock* block = window && Vgm_WindowExists(window) ? recipe_block<CalcWindowBlock>(window) : nullptr;
  int row = 0;
  CalcProgressEntry* entry = entry_of(block, node, &row);
  if (entry && phase == 1) mark_entry(block, entry, row, stateRunning);
  Vgm_ProcessEvents();
  if (!entry) return;
  if (phase == 1 && (calcCancelled || workFileError)) {
    mark_entry(block, entry, row, stateWaiting);
  } else if (phase == 0) {
    mark_entry(block, entry, row, stateDone);
  }
}

}  // namespace

void set_calc_window_hooks(const CalcWindowHooks& h) {
  hooks = h;
  if (!hooks.stopBackupTimer) hooks.stopBackupTimer = no_timer;
  if (!hooks.startBackupTimer) hooks.startBackupTimer = no_timer_start;
}

void install_calc_progress() { set_calc_progress_hook(report_progress); }

void set_calc_progress_clock(std::uint32_t (*clock)()) { progressClock = clock ? clock : Core_TickCount; }

int calc_window_drawings(VgmWidget* window) {
  CalcWindowBlock* block = Vgm_WindowExists(window) ? recipe_block<CalcWindowBlock>(window) : nullptr;
  return block ? block->drawings : 0;
}

VgmWidget* calc_window_of(int slot) { return slot >= 0 && slot < slotCount ? progressWindows[slot] : nullptr; }

std::vector<CalcListEntry> calc_window_entries(VgmWidget* window) {
  std::vector<CalcListEntry> out;
  if (CalcWindowBlock* block = Vgm_WindowExists(window) ? recipe_block<CalcWindowBlock>(window) : nullptr) {
    for (const CalcProgressEntry& e : block->entries) out.push_back({e.node, e.state});
  }
  return out;
}

int run_calculation_window(int slot) {
  if (slot < 0 || slot >= slotCount || !slots[slot].inUse()) return 0;
  ProjectSlot& s = slots[slot];
  if (!s.data.resultRoot) {
    build_result_tree(20, 3, slot);
    s.resultTreeValid = 1;
  }
  const int code = open_win_cal(slot);
  if (code == 1) {
    s.resultsValid = 1;
    reset_result_display_flags(s.data.resultRoot);
  }
  return code;
}

int open_win_cal(int slot) {
  if (slot < 0 || slot >= slotCount || !slots[slot].data.resultRoot) return 0;
  const int code = run_recipe_dialog(calculationRecipe, nullptr, slot);
  return code < 0 ? 0 : code;
}

namespace {

int open_calculation_window(const WindowRequest& request) { return open_win_cal(request.slot); }

}  // namespace

extern const WindowModule calculationWindow = {.open = open_calculation_window, .recipe = &calculationRecipe};
