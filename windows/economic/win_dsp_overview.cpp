// The overview of the economic outputs or inputs ("Win3" of "win_dsp", the
// table-editor mode): one read-only row per item of the branch with the
// valuation of its linked item. One window per branch and project, kept in
// the slot's group record of the branch; activating another item of the
// branch raises it on that item's row. It only copies.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/commands.h"
#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/menus.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "layouts/win_dsp.h"
#include "model/clipboard_text.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/languages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/list_copy.h"
#include "windows/common/number_field.h"
#include "windows/economic/economic_fields.h"
#include "windows/economic/economic_windows.h"
#include "windows/economic/valuation_record.h"

namespace {

using namespace layout::win_dsp::Win3;

// Compared with the first part of an item's key; an item with any other value there is treated as
// an input.
constexpr int outputsKey = 2;
constexpr int branchOutputs = 17;
constexpr int branchInputs = 19;
// The name column, column 0, is not counted in these, so valid columns run from 0 up to and
// including the count.
constexpr int outputColumns = 7;
constexpr int inputColumns = 9;
// The headings: the items, currency, column, valuation, the four values,
// and for inputs the item percent and what the reductions leave.
constexpr int textOutputs = 904;
constexpr int textInputs = 912;
// Indexed by column - 1: column 1 has text 905 and column 9 text 807. Outputs stop after the
// seventh entry.
constexpr int headingTexts[] = {905, 906, 907, 820, 821, 822, 823, 805, 807};
// Drawing: the names 5 pixels in and 10 more per level, the values 2 in.
constexpr int nameMargin = 5;
constexpr int levelIndent = 10;
constexpr int valueMargin = 2;
constexpr const char* lightRule = "Color6";

// itemIndex 0 marks a row that belongs to no item. subRow is 0 on a parent's row and counts from 1
// on the others; lastSubRow is 1 on the row where the item ends.
struct OverviewRow {
  int itemIndex = 0;
  int subRow = 0;
  int lastSubRow = 0;
};
// The way back from an item to its first grid row, used to bring an item into view.
struct OverviewItem {
  InputItem* item = nullptr;
  int firstRow = 0;
};

// The maps let a grid row find its item without walking the tree for each cell. The group record
// is only pointed to here; it stays with the slot when the window goes.
struct OverviewState : PrivateBlock {
  GroupWindowRecord* record = nullptr;
  int slot = 0;
  int rowCount = 0;
  int columnCount = 0;
  int branchType = branchOutputs;
  int baseLevel = 0;
  std::vector<OverviewRow> rows;    // by grid row, from 1
  std::vector<OverviewItem> items;  // by item number, from 1
};


// Depth first, a parent's row before its children's.
void build_overview_maps(OverviewState& s, InputItem* first, int rowsPerItem, int& n, int& r) {
  // n and r hold the last item number and row used, and run on through the recursion. With two
  // rows per item, a parent with two children takes item 1 in row 1, and the children are items 2
  // and 3 in rows 2 to 3 and 4 to 5.
  for (InputItem* item = first; item; item = item->nextSibling) {
    ++n;
    // The maps are sized from the request's counts beforehand; they grow here if the tree holds
    // more than was announced.
    if (n >= static_cast<int>(s.items.size())) s.items.resize(static_cast<std::size_t>(n) + 1);
    s.items[static_cast<std::size_t>(n)] = {item, r + 1};
    const auto put = [&](int row, OverviewRow value) {
      if (row >= static_cast<int>(s.rows.size())) s.rows.resize(static_cast<std::size_t>(row) + 1);
      s.rows[static_cast<std::size_t>(row)] = value;
    };
    // A parent takes a single row whatever rowsPerItem says. Its subRow 0 keeps cell_text from
    // giving it values, so only its name is shown.
    if (item->firstChild) {
      ++r;
      put(r, {n, 0, 1});
      build_overview_maps(s, item->firstChild, rowsPerItem, n, r);
    } else {
      for (int i = 1; i <= rowsPerItem; ++i) put(r + i, {n, i, i == rowsPerItem ? 1 : 0});
      r += rowsPerItem;
    }
  }
}

// Null for the heading row, for rows beyond the map and for rows no item was put in. The pointer
// leads into the items vector and must not be kept across a rebuild of the maps.
const OverviewItem* item_of_row(const OverviewState& s, int row) {
  if (row < 1 || row >= static_cast<int>(s.rows.size())) return nullptr;
  const int n = s.rows[static_cast<std::size_t>(row)].itemIndex;
  return n >= 1 && n < static_cast<int>(s.items.size()) ? &s.items[static_cast<std::size_t>(n)] : nullptr;
}

// The grid's two decimals, or the clipboard's six with the locale's
// separators.
std::string number(double v, bool clipboard) {
  return clipboard ? format_decimal(v, clipboardDecimals, localeSeparators) : field_number_text(v, valuationDecimals);
}

std::string heading(const OverviewState& s, int column) {
  std::string text;
  if (column == 0) {
    text = text_by_number(s.branchType == branchInputs ? textInputs : textOutputs, interfaceTexts);
  } else if (column <= s.columnCount) {
    // The test against columnCount also keeps the index inside headingTexts.
    text = text_by_number(headingTexts[column - 1], interfaceTexts);
  }
  set_label_colon(text, 0, interfaceTexts);
  return text;
}

std::string mode_text(int mode) {
  if (mode == modeFactor) return text_by_number(text_number::factorOnFinancialValue, interfaceTexts);
  // Modes from 0 up to the one before modeFactor index the text table; other numbers give an empty
  // text instead of reading outside it.
  if (mode < 0 || mode >= modeFactor) return {};
  return std::string(text_by_number(text_number::shadowPrice, interfaceTexts)) + "/" +
         text_by_number(valuationModeTexts[mode], interfaceTexts);
}

// The one source of cell texts for drawing, column widths and the clipboard. They differ only in
// the clipboard flag, which chooses the number format, so what is copied matches what is shown.
std::string cell_text(const OverviewState& s, int row, int column, bool clipboard) {
  if (row == 0) return heading(s, column);
  const OverviewItem* entry = item_of_row(s, row);
  // The maps may hold more rows than rowCount, as for the inputs' last item, so the row is tested
  // against the count as well.
  if (!entry || !entry->item || row > s.rowCount) return {};
  const InputItem* linked = entry->item->linkedItem;
  if (column == 0) {
    // The name comes from the linked item, whose valuation the row shows; an item without a link
    // is named by itself.
    const InputItem* named = linked ? linked : entry->item;
    const char* name = item_name(named->nameNumber, named->listKind, interfaceTexts, s.slot);
    return name ? name : "";
  }
  const OverviewRow& r = s.rows[static_cast<std::size_t>(row)];
  // Values stand only in the first row of an item. Parents, further rows and items never valued
  // stay blank.
  if (!linked || !linked->economicData || r.subRow != 1) return {};
  const EconItemRecord& e = *linked->economicData;
  const ItemDataHeader* header = linked->data ? linked->data->header() : nullptr;
  switch (column) {
    case 1: {
      if (!header) return {};
      const auto& currencies = slots[s.slot].data.currencies;
      // A currency number beyond the project's list gives an empty cell.
      return header->currency < currencies.size() ? currencies[header->currency].image.code : "";
    }
    case 2: return header ? text_by_number(header->currencyColumn ? 111 : 110, interfaceTexts) : "";
    case 3: return mode_text(e.valuationMode);
    case 4: return number(e.financialValue, clipboard);
    case 5: return number(e.conversionFactor, clipboard);
    case 6: return number(e.economicValue, clipboard);
    case 7: return number(e.foreignShare, clipboard) + " %";
    case 8: return s.branchType == branchInputs ? number(e.splitPercent, clipboard) + " %" : "";
    case 9: return s.branchType == branchInputs ? number(e.percentage, clipboard) + " %" : "";
    default: return {};
  }
}

// A cell in the grid's own colours, inverted when selected; the names
// indented by their level; a rule under every item (in the text colour
// where the item ends, lighter between its rows) and a light one between
// the value columns.
void draw_overview_cell(VgmWidget* grid, const OverviewState& s, const VgmDrawnCell& drawn) {
  const auto [column, row] = drawn;
  // The grid has at least one row even when the overview is empty, so row 1 with a rowCount of 0
  // lands here and is painted blank.
  if (row < 0 || row > s.rowCount || column < 0 || column > s.columnCount) {
    paint_blank_cell(grid);
    return;
  }
  const std::string text = cell_text(s, row, column, false);
  VgmRect cell;
  Tkit_ListCellRect(grid, &cell);
  // Nothing has been changed yet at this point, so returning is harmless. After a successful begin
  // the code must run through to Vgm_EndDraw and show the focus frame again.
  if (cell.width <= 0 || cell.height <= 0 || !Vgm_BeginDraw(grid, &cell)) return;
  Tkit_ListHideFocusFrame(grid, 1);
  VgmCellFormat format;
  Tkit_ListGetCellFormat(grid, &format);
  const bool selected = Tkit_ListIsCursorSelected(grid) != 0;
  const VgmColor back = selected ? format.fore : format.back;
  const VgmColor fore = selected ? format.back : format.fore;
  Vgm_FillRect(&cell, back);
  Vgm_SetDrawColors(fore, back);
  Vgm_SetDrawFont(format.font.c_str());
  const OverviewItem* entry = row > 0 ? item_of_row(s, row) : nullptr;
  if (column == 0) {
    // Levels count from the area's first item. One level below it gives a margin of 5 + 10 = 15
    // pixels; an item above it is held at level 0.
    const int level = entry && entry->item ? entry->item->level - s.baseLevel : 0;
    const int margin = nameMargin + levelIndent * std::max(level, 0);
    const int width = std::max(cell.width - margin, 1);
    // The indent is always taken from the width. Reading right to left, the box keeps the cell's
    // left edge and the text is aligned right, so the gap appears on the right.
    const VgmRect box{interfaceRtl ? cell.x : cell.x + margin, cell.y, width, cell.height};
    Vgm_DrawText(&box, text.c_str(), (interfaceRtl ? VgmText_Right : VgmText_Left) | VgmText_VCentre);
  } else {
    const VgmRect box{cell.x + valueMargin, cell.y, std::max(cell.width - 2 * valueMargin, 1), cell.height};
    Vgm_DrawText(&box, text.c_str(), VgmText_Right | VgmText_VCentre);
  }
  const int bottom = cell.y + cell.height - 1, right = cell.x + cell.width - 1;
  if (row > 0 && row < static_cast<int>(s.rows.size())) {
    const bool itemEnds = s.rows[static_cast<std::size_t>(row)].lastSubRow != 0;
    // In the name column the rule is drawn only where the item ends, so an item of several rows
    // reads as one block.
    if (column > 0 || itemEnds) Vgm_DrawLine(cell.x, bottom, right, bottom, itemEnds ? fore : Vgm_Color(lightRule));
  }
  if (column > 0) Vgm_DrawLine(right, cell.y, right, bottom, Vgm_Color(lightRule));
  Tkit_ListHideFocusFrame(grid, 0);
  Vgm_EndDraw(grid);
}

// The arrows stay on the values (the headings only from the heading row or
// column); a key that moves selects the new cell alone.
long overview_key(VgmWidget* grid, const OverviewState& s, void* data) {
  // The user's place is the focus cell: drawing moves the cursor cell.
  const int column = Tkit_ListFocusColumn(grid), row = Tkit_ListFocusRow(grid);
  bool move = false;
  switch (Vgm_KeyKind()) {
    // Up from row 1 reaches the heading only in column 0, and Left from column 1 reaches the names
    // only in row 0. Elsewhere the values' edge stops the arrows.
    case KeyKind_Down: move = row < s.rowCount; break;
    case KeyKind_Up: move = row > 1 || column == 0; break;
    case KeyKind_Left: move = column > 1 || row == 0; break;
    case KeyKind_Right: move = column < s.columnCount; break;
    case KeyKind_Home:
    case KeyKind_RowStart:
    case KeyKind_RowEnd:
    case KeyKind_PageUp:
    case KeyKind_PageDown: move = true; break;
    default: return Tkit_ListDefaultEvent(grid, Ev_Key, data);
  }
  if (!move) {
    // The key is dropped without reaching the default handler, which would move the focus into the
    // headings.
    Vgm_DiscardKey();
    return 0;
  }
  // The default handler moves the focus cell first; the cursor is then set to it and selected, so
  // the old selection has to go before that.
  const long result = Tkit_ListDefaultEvent(grid, Ev_Key, data);
  Tkit_ListDeselectAll(grid);
  Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
  Tkit_ListSelectCursor(grid);
  return result;
}

long grid_event(VgmWidget* grid, int event, void* data) {
  OverviewState* s = recipe_state<OverviewState>(grid);
  // Without a state there are no rows to draw, so the grid's own handling stands for every event.
  if (!s) return Tkit_ListDefaultEvent(grid, event, data);
  switch (event) {
    case Ev_DrawCell: draw_overview_cell(grid, *s, drawn_cell(grid, data)); return 0;
    case Ev_Key: return overview_key(grid, *s, data);
    case Ev_FocusGot: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      // Copy takes the selection: the focus cell is always part of it.
      Tkit_ListSetCursor(grid, Tkit_ListFocusColumn(grid), Tkit_ListFocusRow(grid));
      if (!Tkit_ListIsCursorSelected(grid)) Tkit_ListSelectCursor(grid);
      // The table is read-only, so the edit menu offers only copying while the grid has the focus.
      set_edit_context(FieldKind::text, 0, 0.0, 0, editCopyOnly, s->slot);
      update_edit_menu(Vgm_WindowOf(grid));
      return result;
    }
    case Ev_FocusLost: {
      const long result = Tkit_ListDefaultEvent(grid, event, data);
      set_edit_context(FieldKind::text, 0, 0.0, 0, editNothing, s->slot);
      update_edit_menu(Vgm_WindowOf(grid));
      return result;
    }
    default: return Tkit_ListDefaultEvent(grid, event, data);
  }
}

long close_event(VgmWidget* button, int event, void* data) {
  const long result = Vgm_DefaultHandler(button, event, data);
  if (event == Ev_ButtonPressed) {
    // Set before the window is closed, so that the close already runs with it as a cancel.
    closeReason = closeCancel;
    Vgm_CloseWindow(Vgm_WindowOf(button));
  }
  return result;
}

void set_callbacks(VgmWidget* window) {
  Res_SetCallback(Vgm_Child(window, OverviewLBox), grid_event);
  Res_SetCallback(Vgm_Child(window, CloseBut), close_event);
}

// The row of the item that opened or raised the window comes into view.
void show_row_of(VgmWidget* window, const OverviewState& s, const InputItem* activated) {
  // An item that is not in the map leaves the first row selected.
  int row = 1;
  for (std::size_t n = 1; n < s.items.size(); ++n) {
    if (s.items[n].item == activated) {
      row = s.items[n].firstRow;
      break;
    }
  }
  VgmWidget* grid = Vgm_Child(window, OverviewLBox);
  Tkit_ListDeselectAll(grid);
  // The row is held within the visible rows, since the inputs' last item has a first row beyond
  // them. An empty overview gives row 1.
  Tkit_ListSetCursor(grid, 1, std::min(row, std::max(s.rowCount, 1)));
  Tkit_ListSetFocusCell(grid);
  Tkit_ListScrollToCursor(grid);
  Tkit_ListSelectCursor(grid);
}

void fill(VgmWidget* window, const WindowRequest& request) {
  OverviewState* s = recipe_state<OverviewState>(window);
  if (!s) return;
  // The request: the group's record with the item the overview is opened
  // for, the area's first item, its item and row counts and the rows of an
  // item (values 0 to 2).
  s->record = request.object_as<GroupWindowRecord>();
  s->slot = slot_of(window);
  const InputItem* activated = s->record ? s->record->item : nullptr;
  const InputItem* first = static_cast<const InputItem*>(request.first);
  // Without an activated item the window is laid out for outputs.
  const bool inputs = activated && activated->key[0] != outputsKey;
  s->branchType = inputs ? branchInputs : branchOutputs;
  s->columnCount = inputs ? inputColumns : outputColumns;
  s->baseLevel = first ? first->level : 0;
  int n = 0, r = 0;
  // One more than the counts, since entry 0 is not used in either map.
  s->items.assign(static_cast<std::size_t>(request.values[0]) + 1, {});
  s->rows.assign(static_cast<std::size_t>(request.values[1]) + 1, {});
  // The map keeps plain item pointers, hence the cast; this window only reads the items. At least
  // one row per item is assumed even if the request says 0.
  build_overview_maps(*s, const_cast<InputItem*>(first), std::max(request.values[2], 1), n, r);
  // The economic tax rates, the inputs' last item, have no row.
  s->rowCount = inputs ? std::max(r - 1, 0) : r;
  VgmWidget* grid = Vgm_Child(window, OverviewLBox);
  Tkit_ListSetColumnCount(grid, s->columnCount);
  // The grid keeps one row for an empty overview, while rowCount stays 0 so that the row is drawn
  // blank.
  Tkit_ListSetRowCount(grid, std::max(s->rowCount, 1));
  Tkit_ListMarkEndCell(grid, s->columnCount, s->rowCount, 1);
  fit_column_widths(grid, s->columnCount, s->rowCount,
                    [s](VgmWidget*, int row, int column) { return cell_text(*s, row, column, false); });
  align_grid_for_rtl(grid);
  // From here on open_overview finds the window in the record and raises it instead of opening a
  // second one.
  if (s->record) s->record->window = window;
}

// The group record stays with the slot; only its window goes.
void forget_window(VgmWidget* window) {
  // With the window pointer cleared, the next call opens a new window instead of raising one that
  // is gone.
  OverviewState* s = recipe_state<OverviewState>(window);
  if (s && s->record) {
    s->record->window = nullptr;
    s->record->item = nullptr;
  }
}

constexpr ChildText texts[] = {{CloseBut, 66}};

// The overview has no working copy of its own, so the freeWorkCopy hook serves to clear the group
// record when the window goes.
const WindowRecipe recipe = {
    .module = "win_dsp",
    .window = "Win3",
    .kind = WindowKind::economicOverview,
    .editsItem = false,
    .title = 890,
    .texts = texts,
    .makeBlock = new_block<OverviewState>,
    .freeWorkCopy = forget_window,
    .setCallbacks = set_callbacks,
    .fill = fill,
};

// Returns 1 when the overview was opened or raised, and 0 for a bad slot or group entry or when
// the window could not be made.
int open_overview(const WindowRequest& request) {
  const int slot = request.slot;
  if (slot < 0 || slot >= slotCount || !is_group_window_entry(request.groupEntry)) return 0;
  auto& record = group_window(slots[slot].data, static_cast<GroupWindowEntry>(request.groupEntry));
  // The group's record is made on first use and then stays with the slot for later openings.
  if (!record) record = std::make_unique<GroupWindowRecord>();
  auto* activated = static_cast<InputItem*>(request.object);
  auto* window = static_cast<VgmWidget*>(record->window);
  if (!window) {
    // The caller's request carries the item, but fill expects the group record, so a copy of the
    // request is changed. The item must be in the record before the window opens, because fill
    // reads it to tell inputs from outputs.
    WindowRequest opening = request;
    opening.object = record.get();
    record->item = activated;
    window = open_recipe_window(recipe, opening);
    if (!window) {
      record->item = nullptr;
      return 0;
    }
  } else {
    record->item = activated;
    Vgm_ActivateWindow(window);
  }
  // Done after both ways in, so a raised window moves to the newly activated item just as a new
  // one does.
  if (OverviewState* s = recipe_state<OverviewState>(window)) show_row_of(window, *s, activated);
  Vgm_SetFocus(Vgm_Child(window, CloseBut));
  return 1;
}

// ---- the clipboard: copy only -------------------------------------------------------------

long measure(VgmWidget* window) {
  // Measures the texts in the clipboard format, the same that copy writes. A difference between
  // the two would make the size wrong for the text.
  OverviewState* s = recipe_state<OverviewState>(window);
  if (!s) return 0;
  return measure_list_selection(Vgm_Child(window, OverviewLBox), s->slot,
                                [s](int row, int column) { return cell_text(*s, row, column, true); });
}

void copy(VgmWidget* window, char* buffer, int mode) {
  if (!buffer) return;
  // Emptied first, so that a mode other than copying, or a window without a state, leaves an empty
  // text.
  buffer[0] = '\0';
  OverviewState* s = recipe_state<OverviewState>(window);
  if (!s || mode != clipboardCopy) return;
  copy_noted_selection(buffer, measure(window), s->slot,
                       [s](int row, int column) { return cell_text(*s, row, column, true); });
}

}  // namespace

extern const WindowModule economicOverviewWindow = {
    .open = open_overview, .recipe = &recipe, .measureSelection = measure, .copySelection = copy};
