// The table editors' frame: opening, the rows and working copies made and
// freed, the window's callbacks, committing. It sets up the parts below it,
// none of which calls back into it: the input bar (table_editor_bar.cpp),
// the grids and pages (table_editor_grids.cpp), drawing
// (table_editor_draw.cpp), the clipboard (table_editor_clipboard.cpp) and
// the state and its cells they all share (table_editor_state.cpp).
#include "editors/table_editor.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "editors/table_editor_parts.h"
#include "framework/entry_refusal.h"
#include "framework/close_protocol.h"
#include "framework/grid_helpers.h"
#include "framework/input_line_stand_in.h"
#include "framework/item_store.h"
#include "framework/menus.h"
#include "framework/paste_refusals.h"
#include "framework/percentage_command.h"
#include "framework/project_view.h"
#include "framework/rtl_edit.h"
#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "framework/window_recipe.h"
#include "framework/window_registry.h"
#include "model/data_blocks/item_data.h"
#include "model/group_windows.h"
#include "model/project_slot.h"
#include "model/records/field_text.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/clipboard_number.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

bool is_user_named(const InputItem* item) { return item && item->listKind == 0; }

// ---- rows and working copies --------------------------------------------------------

void free_work_copy(InputItem* item) {
  delete static_cast<ItemData*>(item->workCopy);
  item->workCopy = nullptr;
}

void add_rows(TableEditorState& s, InputItem* item) {
  const EditorMember& m = *s.member;
  for (; item; item = item->nextSibling) {
    if (m.leftOut && m.leftOut(item, s.slot)) continue;
    EditorRow first;
    first.item = item;
    first.name = item_name(item->nameNumber, item->listKind, 0, s.slot);
    if (item->firstChild) {
      if (m.groupCopies) {
        free_work_copy(item);
        item->workCopy = m.makeWorkCopy(item, s.slot);
        first.hasValues = item->data || item->dataState == itemComplete ? 1 : 0;
      }
      s.rows.push_back(first);
      add_rows(s, item->firstChild);
      continue;
    }
    free_work_copy(item);
    item->workCopy = m.makeWorkCopy(item, s.slot);
    first.hasValues = item->data || item->dataState == itemComplete ? 1 : 0;
    const int k = m.rowsOfLeaf(item);
    for (int t = 1; t <= k; ++t) {
      EditorRow row;
      row.item = item;
      row.rowType = t;
      if (t == 1) {
        row.name = first.name;
        row.hasValues = first.hasValues;
      }
      s.rows.push_back(row);
    }
  }
}

void set_end_marks(TableEditorState& s) {
  const int last = s.rowCount() - 1;
  VgmWidget* names = editor_name_grid(s);
  Tkit_ListResetArea(names);
  // A names grid that its layout gives no currency column (the cost
  // centres', which have no currency) ends at the names: marking the
  // currency column added one, its heading cut off at the grid's edge.
  const int lastNameColumn = std::min(currencyColumnOfNames, Tkit_ListColumnCount(names));
  Tkit_ListSetRowCount(names, std::max(last, 1));
  Tkit_ListMarkEndCell(names, lastNameColumn, last, 1);
  if (s.member->sharedGridPages) {
    VgmWidget* grid = editor_value_grid(s, s.page);
    Tkit_ListResetArea(grid);
    Tkit_ListSetRowCount(grid, std::max(last, 1));
    Tkit_ListSetColumnCount(grid, s.lastColumn[s.page]);
    Tkit_ListMarkEndCell(grid, s.lastColumn[s.page], last, 1);
    return;
  }
  // The parameter grid, then the period grid, each with its first page's columns.
  for (int page : {parameterPage, s.member->parameterPages}) {
    VgmWidget* grid = editor_value_grid(s, page);
    Tkit_ListResetArea(grid);
    Tkit_ListSetRowCount(grid, std::max(last, 1));
    Tkit_ListSetColumnCount(grid, s.lastColumn[page]);
    Tkit_ListMarkEndCell(grid, s.lastColumn[page], last, 1);
  }
}

}  // namespace

// ---- opening ----------------------------------------------------------------------------

int open_table_editor(const EditorMember& member, const WindowRecipe& recipe, const WindowRequest& request) {
  const int slot = request.slot;
  if (slot < 0 || slot >= slotCount || !is_group_window_entry(member.groupEntry)) return 0;
  auto& record = group_window(slots[slot].data, member.groupEntry);
  if (!record) record = std::make_unique<GroupWindowRecord>();
  if (auto* open = static_cast<VgmWidget*>(record->window)) {
    // An open editor is only raised: it keeps its rows and its focus.
    set_recipe_texts(open, recipe);
    table_editor_set_texts(open);
    set_project_caption(open);
    Vgm_ActivateWindow(open);
    return 1;
  }
  if (member.refuses && member.refuses(slot)) return 0;
  record->item = static_cast<InputItem*>(request.object);
  VgmWidget* w = open_recipe_window(recipe, record.get(), slot);
  return w ? 1 : 0;
}

namespace {

long ok_pressed(VgmWidget* button, int, void*) {
  closeReason = closeOk;
  Vgm_CloseWindow(Vgm_WindowOf(button));
  return 0;
}

long cancel_pressed(VgmWidget* button, int, void*) {
  closeReason = closeCancel;
  Vgm_CloseWindow(Vgm_WindowOf(button));
  return 0;
}


}  // namespace

// ---- the recipe's hooks -------------------------------------------------------------------

void table_editor_set_callbacks(VgmWidget* window) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  const WindowContext* ctx = context_of_window(window);
  if (!s || !ctx) return;
  s->window = window;
  const EditorChildren& c = s->member->children;
  set_editor_grid_callbacks(*s);
  set_editor_bar(*s);
  Vgm_SetEventHandler(Vgm_Child(window, c.okButton), Ev_ButtonPressed, ok_pressed);
  Vgm_SetEventHandler(Vgm_Child(window, c.cancelButton), Ev_ButtonPressed, cancel_pressed);
}

void table_editor_fill(VgmWidget* window, const WindowRequest& request) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  if (!s) return;
  s->window = window;
  s->record = request.object_as<GroupWindowRecord>();
  s->slot = slot_of(window);
  s->record->window = window;
  InputItem* root = s->member->rowsRoot ? s->member->rowsRoot(s->slot) : slots[s->slot].data.itemRoot(s->member->rootType);
  EditorRow head;
  head.item = root;
  if (root) {
    head.name = item_name(root->nameNumber, root->listKind, 0, s->slot);
    s->rootLevel = root->level;
  }
  s->rows.push_back(head);
  if (root) add_rows(*s, root->firstChild);
  for (int page = parameterPage; page < editor_page_count(*s->member); ++page) s->lastColumn[page] = s->member->lastColumn(*s, page);
  s->bar.grid = editor_name_grid(*s);
  set_end_marks(*s);
  if (s->member->decorate) s->member->decorate(*s);
  s->page = parameterPage;
  if (!s->member->sharedGridPages) Vgm_SetVisible(editor_value_grid(*s, s->member->parameterPages), 0);
  Vgm_SetVisible(editor_value_grid(*s, parameterPage), 1);
  fit_name_column(*s);
  fit_value_columns(*s);
  // The opened item's first row gets the focus, with the row above it first
  // in view.
  int target = s->rowCount() - 1;
  for (int r = 1; r < s->rowCount(); ++r) {
    if (s->rows[static_cast<std::size_t>(r)].item == s->record->item) {
      target = r;
      break;
    }
  }
  s->topRow = std::max(target - 1, 1);
  VgmWidget* grid = editor_value_grid(*s, parameterPage);
  Tkit_ListSetCursor(grid, 1, s->topRow);
  Tkit_ListScrollToCursor(grid);
  if (s->topRow < s->rowCount() && s->rows[static_cast<std::size_t>(s->topRow)].item != s->record->item &&
      s->topRow + 1 < s->rowCount())
    Tkit_ListSetCursor(grid, 1, s->topRow + 1);
  Tkit_ListSetFocusCell(grid);
  Tkit_ListSelectCursor(grid);
  align_editor_grid(editor_name_grid(*s), s->topRow);
  Vgm_SetVisible(s->bar.acceptButton, 0);
  Vgm_SetVisible(s->bar.cancelButton, 0);
  Vgm_SetVisible(Vgm_Child(window, s->member->children.inputCombo), 0);
  Vgm_SetFocus(grid);
}

void table_editor_set_texts(VgmWidget* window) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  if (!s) return;
  VgmWidget* book = Vgm_Child(window, s->member->children.notebook);
  for (int page = parameterPage; page < editor_page_count(*s->member); ++page)
    Tkit_NotebookSetPageTitle(book, page, text_by_number(s->member->pageTitles[page], 0));
}

int table_editor_save(VgmWidget* window, int query) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  if (!s) return 0;
  if (s->member->beforeSave) s->member->beforeSave(*s);
  for (int r = 1; r < s->rowCount(); ++r) {
    EditorRow& row = s->rows[static_cast<std::size_t>(r)];
    if (row.rowType > 1) continue;
    const bool withData = row.rowType == 1 || (s->member->groupCopies && row.item && row.item->workCopy);
    const bool renamed = is_user_named(row.item) &&
                         row.name != item_name(row.item->nameNumber, row.item->listKind, 0, s->slot);
    const bool changed = renamed || (withData && s->member->dataChanged(*s, r));
    if (!changed) continue;
    if (query) return 1;
    if (renamed) row.item->nameNumber = store_item_name(row.item->nameNumber, row.name.c_str(), s->slot);
    if (withData) s->member->commitData(*s, r);
    finish_item_store(s->slot);
  }
  return 0;
}

void table_editor_free(VgmWidget* window) {
  TableEditorState* s = recipe_block<TableEditorState>(window);
  if (!s) return;
  if (s->record) {
    s->record->window = nullptr;
    s->record->item = nullptr;
  }
  VgmWidget* outline = s->slot >= 0 && s->slot < slotCount ? projectViews[s->slot].outline : nullptr;
  bool cursorMoved = false;
  for (EditorRow& row : s->rows) {
    if ((row.rowType == 1 || s->member->groupCopies) && row.item && &row != &s->rows.front()) free_work_copy(row.item);
    // A committed item's data state shows in its outline line: each item's
    // line in view becomes current, shown and redrawn (the area's last
    // item stays the current line).
    if (row.rowType <= 1 && row.item && row.item->outlineLine && outline) {
      auto* line = static_cast<VgmLine*>(row.item->outlineLine);
      Tkit_TreeSetCursor(outline, line);
      Tkit_TreeShowCursor(outline);
      Tkit_TreeRedrawLine(outline, line);
      cursorMoved = true;
    }
  }
  s->rows.clear();
  // The line the cursor ends on is made the current one: else the outline
  // framed it in white over its colour, and the keys and menus still went
  // by the line current before.
  if (cursorMoved) take_outline_cursor(s->slot);
}
