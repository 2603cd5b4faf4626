#include "results/calc_window.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/calc_progress.h"
#include "engine/calc_run.h"
#include "framework/close_protocol.h"
#include "framework/dialog_placement.h"
#include "framework/grid_helpers.h"
#include "framework/widget_texts.h"
#include "framework/window_context.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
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

void no_timer(int) {}
void no_timer_start(int, int) {}
CalcWindowHooks hooks{no_timer, no_timer_start};

// The progress is drawn at most this often: a run writes a table every
// few hundred microseconds, and drawing each would cost more than the run.
constexpr std::uint32_t progressDrawMilliseconds = 40;
std::uint32_t (*progressClock)() = Core_TickCount;

struct CalcProgressEntry {
  std::int32_t titleNumbers[8] = {};
  std::int16_t titleLists[8] = {3, 3, 3, 3, 3, 3, 3, 3};
  ResultNode* node = nullptr;
  int depth = 0;
  int state = 0;  // 0 waiting, 2 running, 1 done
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
};

struct WarningsBlock : PrivateBlock {
  int count = 0;
  std::vector<int> flags;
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
      e.state = 0;
      out.push_back(e);
    }
    if (n->firstChild) collect_calc_tables(n->firstChild, path, out);
  }
}

CalcWindowBlock* block_of(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  return ctx ? dynamic_cast<CalcWindowBlock*>(ctx->privateData.get()) : nullptr;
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

long draw_calc_cell(VgmWidget* list, int slot) {
  CalcWindowBlock* block = block_of(Vgm_WindowOf(list));
  const int column = Tkit_ListCursorColumn(list), row = Tkit_ListCursorRow(list);
  std::string text;
  if (row == 0 && column == 1) text = text_by_number(931, 0);
  if (row == 0 && column == 2) text = text_by_number(932, 0);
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
  if (column == 2) draw_title_boxes(list, e, cell, Tkit_ListIsCursorSelected(list) != 0, slot);
  if (column == 1 && e.state != 0) {
    const VgmIcon* icon = Vgm_LoadIcon("win_cal", e.state == 1 ? "Done" : "Running");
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

// The list takes the window's room above the buttons; the state column is
// narrow, the table column takes the rest.
void fit_calc_window(VgmWidget* window) {
  VgmRect client;
  Vgm_GetRect(window, &client);
  if (client.width < 300 || client.height < 200) return;
  VgmWidget* list = Vgm_Child(window, 0);
  Vgm_MoveWidget(list, 10, 10, client.width - 20, client.height - 60);
  const int buttonY = client.height - 40;
  Vgm_MoveWidget(Vgm_Child(window, 1), 10, buttonY, 120, 28);
  Vgm_MoveWidget(Vgm_Child(window, 2), 140, buttonY, 120, 28);
  Vgm_MoveWidget(Vgm_Child(window, 3), client.width - 270, buttonY, 260, 28);
  int left = 0, top = 0;
  Tkit_AreaMargins(list, &left, &top);
  Tkit_ListSetColumnWidth(list, 1, 60);
  Tkit_ListSetColumnWidth(list, 2, std::max(200, client.width - 20 - left - 60 - 24));
}

void end_calc_window_run(VgmWidget* window, int code) { Vgm_EndModal(window, code); }

void finish_progress(VgmWidget* window);

// Cancel: a run stops at the next table boundary, else the window closes.
void cancel_calc_window(VgmWidget* window) {
  if (calcRunning) {
    calcCancelled = 1;
    Vgm_ProcessEvents();
  } else {
    end_calc_window_run(window, 0);
  }
}

void start_calculation(VgmWidget* window) {
  WindowContext* ctx = context_of_window(window);
  if (!ctx || calcRunning) return;
  const int slot = ctx->slot;
  ProjectSlot& s = slots[slot];
  calcCancelled = 0;
  calcRunning = 1;
  Vgm_Enable(Vgm_Child(window, 3), 0);
  Vgm_Enable(Vgm_Child(window, 1), 0);
  if (settings.backupMinutes != 0) {
    hooks.stopBackupTimer(slot);
    save_backup(slot);
  }
  Vgm_SetWindowCursor(window, 1);
  const std::uint32_t start = Core_TickCount();
  calcMode = calcWithProgress;
  if (CalcWindowBlock* block = block_of(window)) {
    block->drawn = false;
    block->drawings = 0;
  }
  run_project_calculation(slot);
  finish_progress(window);
  const std::uint32_t end = Core_TickCount();
  s.calcMinutes = static_cast<std::uint32_t>(end - start) / 60000.0;
  if (Vgm_WindowExists(window)) Vgm_SetWindowCursor(window, 0);
  if (settings.backupMinutes != 0) hooks.startBackupTimer(slot, settings.backupMinutes * 60000);
  if (calcCancelled) {
    s.calcWarnings[warningCancelled] = 1;
    // The store now holds part of the new tables and part of the old: the
    // results are out of date, and no window may go on showing them.
    s.resultsValid = 0;
    close_result_windows(s.data.resultRoot);
  }
  Vgm_Beep();
  if (const int count = count_calc_warnings(slot); count > 0) open_win_cal_win2(slot, count);
  const int code = s.calcWarnings[warningWriteFailed] == 0 && calcCancelled == 0 ? 1 : 0;
  calcRunning = 0;
  calcCancelled = 0;
  end_calc_window_run(window, code);
}

long calc_window_event(VgmWidget* w, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(w);
  WindowContext* ctx = context_of_window(window);
  const int slot = ctx ? ctx->slot : 0;
  const int index = w == window ? -1 : Vgm_WidgetIndex(w);
  if (w == window) {
    if (event == Ev_WindowClosing && !ctx) return Vgm_DefaultHandler(window, event, data);
    if (event == Ev_WindowResized) {
      fit_calc_window(window);
      return 0;
    }
    if (event == Ev_Key && Vgm_KeyKind() == KeyKind_Cancel) {
      // Escape is the Cancel button.
      Vgm_DiscardKey();
      cancel_calc_window(window);
      return 0;
    }
    if (event == Ev_WindowClosing) {
      // A close request is a Cancel: during a run the window stays until
      // the run has stopped, then ends with 0.
      Vgm_SetCloseReply(window, 2);
      if (calcRunning) {
        calcCancelled = 1;
      } else {
        end_calc_window_run(window, 0);
      }
      return 0;
    }
    return handle_common_window_event(window, event, data);
  }
  if (index == 0) {
    if (event == Ev_DrawCell) return draw_calc_cell(w, slot);
    long result = Tkit_ListDefaultEvent(w, event, data);
    if ((event == Ev_ItemActivated || event == Ev_ItemActivated2) && Tkit_ListCursorColumn(w) == 2 &&
        Tkit_ListCursorRow(w) >= 1) {
      Tkit_ListRedrawCursor(w);
    }
    return result;
  }
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(w, event, data);
  switch (index) {
    case 1: start_calculation(window); break;
    case 2: cancel_calc_window(window); break;
    case 3:
      if (const int count = count_calc_warnings(slot); count > 0) open_win_cal_win2(slot, count);
      break;
    default: break;
  }
  return 0;
}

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
  Tkit_ListSetCursor(block->list, 1, row);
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
  CalcWindowBlock* block = Vgm_WindowExists(window) ? block_of(window) : nullptr;
  if (!block || !block->behind) return;
  int row = 1;
  for (int i = 0; i < block->tableCount; ++i) {
    if (block->entries[static_cast<std::size_t>(i)].state != 0) row = i + 1;
  }
  draw_progress(block, row);
}

void report_progress(ResultNode* node, int phase, int slot) {
  auto* window = slot >= 0 && slot < slotCount ? static_cast<VgmWidget*>(slots[slot].progressList) : nullptr;
  CalcWindowBlock* block = window && Vgm_WindowExists(window) ? block_of(window) : nullptr;
  int row = 0;
  CalcProgressEntry* entry = entry_of(block, node, &row);
  if (entry && phase == 1) mark_entry(block, entry, row, 2);
  Vgm_ProcessEvents();
  if (!entry) return;
  if (phase == 1 && (calcCancelled || workFileError)) {
    mark_entry(block, entry, row, 0);
  } else if (phase == 0) {
    mark_entry(block, entry, row, 1);
  }
}

long warnings_event(VgmWidget* w, int event, void* data) {
  VgmWidget* window = Vgm_WindowOf(w);
  if (w == window) {
    if (event == Ev_WindowClosing && !context_of_window(window)) return Vgm_DefaultHandler(window, event, data);
    if (event == Ev_WindowClosing) {
      Vgm_SetCloseReply(window, 2);
      Vgm_EndModal(window, 0);
      return 0;
    }
    return handle_common_window_event(window, event, data);
  }
  const int index = Vgm_WidgetIndex(w);
  if (index == 1 && event == Ev_ButtonPressed) {
    Vgm_EndModal(window, 0);
    return 0;
  }
  if (index == 0 && event == Ev_DrawCell) {
    WindowContext* ctx = context_of_window(window);
    auto* block = ctx ? dynamic_cast<WarningsBlock*>(ctx->privateData.get()) : nullptr;
    const int column = Tkit_ListCursorColumn(w), row = Tkit_ListCursorRow(w);
    if (!block || column != 1 || row > block->count) {
      paint_blank_cell(w);
      return 0;
    }
    const int number = row == 0 ? 935 : 1260 + block->flags[static_cast<std::size_t>(row - 1)];
    Tkit_ListDrawCellText(w, text_by_number(number, 0));
    return 0;
  }
  return index == 0 ? Tkit_ListDefaultEvent(w, event, data) : Vgm_DefaultHandler(w, event, data);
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
  CalcWindowBlock* block = Vgm_WindowExists(window) ? block_of(window) : nullptr;
  return block ? block->drawings : 0;
}

std::vector<CalcListEntry> calc_window_entries(VgmWidget* window) {
  std::vector<CalcListEntry> out;
  if (CalcWindowBlock* block = Vgm_WindowExists(window) ? block_of(window) : nullptr) {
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

int count_calc_warnings(int slot) {
  if (slot < 0 || slot >= slotCount) return 0;
  int count = 0;
  for (std::int16_t flag : slots[slot].calcWarnings) count += flag != 0 ? 1 : 0;
  return count;
}

int open_win_cal(int slot) {
  if (slot < 0 || slot >= slotCount || !slots[slot].data.resultRoot) return 0;
  ProjectSlot& s = slots[slot];
  remember_active_child();
  VgmWidget* window = Vgm_LoadWindow("win_cal", "Win1");
  if (!window) return 0;
  WindowContext* ctx = make_window_context(nullptr, WindowKind::calculation, window, slot);
  s.progressList = window;
  Res_SetCallback(window, calc_window_event);
  for (int i = 0; i < 4; ++i) Res_SetCallback(Vgm_Child(window, i), calc_window_event);
  Vgm_ShowWindow(window);
  Vgm_SetWindowTitle(window, text_by_number(930, 0));
  set_widget_text(Vgm_Child(window, 1), 933, 0);
  set_widget_text(Vgm_Child(window, 2), 66, 0);
  set_widget_text(Vgm_Child(window, 3), 937, 0);
  set_project_caption(window);

  auto block = std::make_unique<CalcWindowBlock>();
  CalcWindowBlock* b = block.get();
  b->list = Vgm_Child(window, 0);
  CalcProgressEntry path;
  collect_calc_tables(s.data.resultRoot, path, b->entries);
  b->tableCount = static_cast<int>(b->entries.size());
  b->filled = b->tableCount;
  ctx->privateData = std::move(block);

  VgmWidget* list = b->list;
  Tkit_ListResetArea(list);
  Tkit_ListMarkEndCell(list, 2, b->tableCount, 1);
  const int rtlFormat = align_grid_for_rtl(list);
  if (b->tableCount > 0) {
    Tkit_ListSetCursor(list, 2, 1);
    VgmCellFormat format;
    Tkit_ListGetCellFormat(list, &format);
    format.set = VgmCellFormat::Back;
    format.back = screen_colour(0);
    b->columnFormat = Tkit_ListSetRangeFormat(list, 2, 2, 1, b->tableCount, format);
  }
  Vgm_Enable(Vgm_Child(window, 3), count_calc_warnings(slot) > 0 ? 1 : 0);
  Vgm_SetFocus(Vgm_Child(window, 1));
  place_dialog_over_client(window);
  fit_calc_window(window);
  const int code = Vgm_RunModal(window);

  if (Vgm_WindowExists(window)) {
    if (b->columnFormat) Tkit_ListDropFormat(list, b->columnFormat);
    if (rtlFormat) Tkit_ListDropFormat(list, rtlFormat);
  }
  s.progressList = nullptr;
  if (Vgm_WindowExists(window)) {
    free_window_context(window);
    Vgm_CloseWindow(window);
  }
  closeReason = closeIdle;
  return code < 0 ? 0 : code;
}

void open_win_cal_win2(int slot, int count) {
  if (slot < 0 || slot >= slotCount || count <= 0) return;
  remember_active_child();
  VgmWidget* window = Vgm_LoadWindow("win_cal", "Win2");
  if (!window) return;
  WindowContext* ctx = make_window_context(nullptr, WindowKind::warnings, window, slot);
  Res_SetCallback(window, warnings_event);
  Res_SetCallback(Vgm_Child(window, 0), warnings_event);
  Res_SetCallback(Vgm_Child(window, 1), warnings_event);
  Vgm_ShowWindow(window);
  Vgm_SetWindowTitle(window, text_by_number(934, 0));
  set_widget_text(Vgm_Child(window, 1), 65, 0);
  set_project_caption(window);

  auto block = std::make_unique<WarningsBlock>();
  block->count = count;
  for (int i = 0; i < 20; ++i) {
    if (slots[slot].calcWarnings[static_cast<std::size_t>(i)] != 0) block->flags.push_back(i);
  }
  block->count = std::min<int>(count, static_cast<int>(block->flags.size()));
  VgmWidget* list = Vgm_Child(window, 0);
  int widest = 0;
  for (int i = 0; i < block->count; ++i) {
    const char* text = text_by_number(1260 + block->flags[static_cast<std::size_t>(i)], 0);
    widest = std::max(widest, Vgm_TextWidth(Vgm_WidgetFont(list), text));
  }
  const int width = widest + 2 + 20;
  if (width > 570) Tkit_ListSetColumnWidth(list, 1, width);
  Tkit_ListResetArea(list);
  Tkit_ListMarkEndCell(list, 1, block->count, 1);
  ctx->privateData = std::move(block);
  Vgm_SetFocus(Vgm_Child(window, 1));
  centre_dialog(window);
  Vgm_RunModal(window);
  if (Vgm_WindowExists(window)) {
    free_window_context(window);
    Vgm_CloseWindow(window);
  }
  closeReason = closeIdle;
}

namespace {

int open_calculation_window(const WindowRequest& request) { return open_win_cal(request.slot); }

int open_warnings_list(const WindowRequest& request) {
  const int count = count_calc_warnings(request.slot);
  if (count > 0) open_win_cal_win2(request.slot, count);
  return count > 0 ? 1 : 0;
}

}  // namespace

extern const WindowModule calculationWindow = {.open = open_calculation_window};
extern const WindowModule warningsList = {.open = open_warnings_list};
