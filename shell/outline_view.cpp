// The views of the project outline (input tree, results tree before and
// after a calculation), its current line, and the walks of the navigation
// commands.
#include <cstring>

#include "framework/menus.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "model/tree/result_tree.h"
#include "shell/project_window.h"
#include "shell/start_resources.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// A walk never takes more steps than this (a damaged tree cannot make it loop).
constexpr int walkLimit = 1 << 20;

VgmWidget* outline_of_slot(int slot) { return projectViews[slot].outline; }

// Modes other than 1 share resultViewState, so one scroll position serves them. Its eight bytes
// hold two 4-byte integers, x first, then y.
std::array<std::uint8_t, 8>& state_field(int slot, int viewMode) {
  return viewMode == 1 ? slots[slot].inputViewState : slots[slot].resultViewState;
}

template <class Node>
Node* last_child(Node* node) {
  Node* c = node ? node->firstChild : nullptr;
  while (c && c->nextSibling) c = c->nextSibling;
  return c;
}

template <class Node>
Node* first_leaf(Node* node) {
  while (node && node->firstChild) node = node->firstChild;
  return node;
}

template <class Node>
Node* last_leaf(Node* node) {
  while (node && node->firstChild) node = last_child(node);
  return node;
}

bool skipped_state(const InputItem* item) { return item && item->kind == kindEconomic && item->stateIcon == 6; }

// One step of the input walks (before skipping).
InputItem* step_next(InputItem* item, InputItem* root) {
  // Climbs until a level has a next sibling, then goes down to that sibling's first leaf: from the
  // last leaf of one group to the first leaf of the next. A child of the root without a next
  // sibling wraps round to the start of the tree.
  for (int guard = 0; item && guard < walkLimit; ++guard) {
    if (item->nextSibling) return first_leaf(item->nextSibling);
    if (!item->parent || item->parent == root) return root ? root->firstChild : nullptr;
    item = item->parent;
  }
  return nullptr;
}

InputItem* step_previous(InputItem* item, InputItem* root) {
  // The mirror of step_next: it takes the last leaf of a previous sibling and wraps round to the
  // last leaf of the tree.
  for (int guard = 0; item && guard < walkLimit; ++guard) {
    if (item->prevSibling) return last_leaf(item->prevSibling);
    if (!item->parent || item->parent == root) return last_leaf(root);
    item = item->parent;
  }
  return nullptr;
}

}  // namespace

void save_scroll_state(int slot, int viewMode) {
  int x = 0, y = 0;
  Tkit_TreeScrollState(outline_of_slot(slot), &x, &y);
  auto& field = state_field(slot, viewMode);
  // The field is a byte array, so the integers are copied bytewise; a cast pointer could break
  // alignment. restore_scroll_state must read the same layout.
  std::memcpy(field.data(), &x, 4);
  std::memcpy(field.data() + 4, &y, 4);
}

void restore_scroll_state(int slot, int viewMode) {
  const auto& field = state_field(slot, viewMode);
  int x = 0, y = 0;
  std::memcpy(&x, field.data(), 4);
  std::memcpy(&y, field.data() + 4, 4);
  Tkit_TreeSetScrollState(outline_of_slot(slot), x, y);
}

void set_view_title(VgmWidget* window, int viewMode) {
  if (viewMode == 1 || viewMode == 2 || viewMode == 4) {
    // Mode 1 takes text 390, mode 2 text 391 and mode 4 text 393; other modes leave the title as
    // it is.
    Vgm_SetWindowTitle(window, text_by_number(389 + viewMode, 0));
  }
}

void set_outline_view(int viewMode, VgmWidget* window, int slot, void* menuBar) {
  ProjectSlot& s = slots[slot];
  VgmWidget* outline = outline_of_slot(slot);
  if (!outline) return;
  ProjectView& v = projectViews[slot];
  v.currentInputLine = nullptr;
  v.currentResultLine = nullptr;
  // Stays raised until the last statement. The early return lies above, so the flag cannot be left
  // set.
  outlineRebuilding = 1;
  // The results tree is built on first need. Clearing resultOutlineFilled makes the code below
  // treat this as a first showing, which opens the first level and centres the root.
  if (viewMode != 1 && !s.data.resultRoot) {
    build_result_tree(20, 3, slot);
    derive_result_group_states(s.data.resultRoot);
    s.resultTreeValid = 1;
    s.resultOutlineFilled = 0;
  }
  if (v.outlineRoot) Tkit_TreeSetCursor(outline, v.outlineRoot);
  // Saves the position of the view being left, so it must run while s.viewMode still holds the old
  // mode and the tree still has its lines. Going from mode 1 to 2 writes inputViewState here and
  // uses resultViewState further down.
  save_scroll_state(slot, s.viewMode == 1 ? 1 : 2);
  Tkit_TreeClear(outline);
  v.outlineRoot = nullptr;
  s.viewMode = static_cast<std::int16_t>(viewMode);
  check_view_mode_menu(static_cast<VgmMenuBar*>(menuBar), viewMode, WindowKind::project);
  // The user data held a line of the cleared tree. Null also lets the test near the end see
  // whether a new line has been recorded.
  Vgm_SetUserData(outline, nullptr);

  VgmLine* root = nullptr;
  if (viewMode == 1 && s.data.inputRoot) {
    InputItem* item = s.data.inputRoot;
    root = Tkit_TreeAddLine(outline, nullptr, item_name(item->nameNumber, item->listKind, 0, slot), item);
    item->outlineLine = root;
    v.outlineRoot = root;
    refresh_outline_branch(root, slot);
  } else if (viewMode != 1 && s.data.resultRoot) {
    ResultNode* node = s.data.resultRoot;
    root = Tkit_TreeAddLine(outline, nullptr, item_name(node->titleNumber, node->titleList, 0, slot), node);
    node->outlineLine = root;
    v.outlineRoot = root;
    // The first showing of a results tree opens its first level.
    if (!s.resultOutlineFilled && node->firstChild && node->nodeKind == 0) node->nodeKind = 1;
    refresh_result_branch(root, slot);
  }
  if (root) Tkit_TreeSetCursor(outline, root);
  if (viewMode == 1) {
    restore_scroll_state(slot, 1);
  } else if (!s.resultOutlineFilled) {
    // On a first showing the centred root becomes the saved position, which later showings
    // restore.
    s.resultOutlineFilled = 1;
    if (root) centre_outline_root(root, outline);
    save_scroll_state(slot, 2);
  } else {
    restore_scroll_state(slot, 2);
  }
  set_view_title(window, viewMode);
  set_project_caption(window);
  // Without a recorded line, move_outline_cursor records one and rebuilds the menus itself;
  // otherwise the menus alone are left to do.
  if (!Vgm_UserData(outline))
    move_outline_cursor(outline, 0);
  else
    rebuild_menus(window);
  hide_hover_tip(slot);
  outlineRebuilding = 0;
}

void set_view_mode(int slot, int viewMode) {
  if (slot < 0 || slot >= slotCount || !projectViews[slot].projectWindow) return;
  auto* window = static_cast<VgmWidget*>(projectViews[slot].projectWindow);
  WindowContext* ctx = context_of_window(window);
  set_outline_view(viewMode, window, slot, ctx ? ctx->menuBar : nullptr);
}

// Takes the first node of a sibling list and works bottom-up, writing the group state into the
// parent. Children all in state 5 give 5, at least one 5 or 7 gives 7, otherwise 6; so 5 and 6
// together give 7. Leaves keep their own state.
void derive_result_group_states(ResultNode* node) {
  if (!node) return;
  bool all = true;
  bool some = false;
  for (ResultNode* n = node; n; n = n->nextSibling) {
    // Must come before n's state is read, since this call sets it when n has children.
    derive_result_group_states(n->firstChild);
    all = all && n->nodeState == 5;
    some = some || n->nodeState == 5 || n->nodeState == 7;
  }
  if (node->parent) {
    node->parent->nodeState = static_cast<std::int16_t>(all ? 5 : some ? 7 : 6);
  }
}

// The model node comes from the outline's cursor, not from the line passed in, so the cursor must
// already stand on that line. The view mode decides the type of the line data and must match what
// the outline shows.
void store_current_line(VgmWidget* outline, VgmLine* line, int slot) {
  ProjectSlot& s = slots[slot];
  Vgm_SetUserData(outline, line);
  VgmLine* cursor = Tkit_TreeCursor(outline);
  void* node = cursor ? Tkit_TreeLineData(cursor) : nullptr;
  if (s.viewMode == 1) {
    s.currentInputItem = static_cast<InputItem*>(node);
    projectViews[slot].currentInputLine = line;
  } else {
    s.currentResultNode = static_cast<ResultNode*>(node);
    projectViews[slot].currentResultLine = line;
  }
}

void move_outline_cursor(VgmWidget* outline, int visibility) {
  const int slot = slot_of_widget(outline);
  if (slot < 0) return;
  VgmLine* line = Tkit_TreeCursor(outline);
  // Read before store_current_line overwrites it, so that the line left behind can be redrawn.
  auto* old = static_cast<VgmLine*>(Vgm_UserData(outline));
  store_current_line(outline, line, slot);
  if (old && old != line) Tkit_TreeRedrawLine(outline, old);
  if (line) {
    if (visibility) Tkit_TreeShowCursor(outline);
    Tkit_TreeRedrawLine(outline, line);
  }
  if (projectViews[slot].outlineMargin) Tkit_DiagramRedraw(static_cast<VgmWidget*>(projectViews[slot].outlineMargin));
  rebuild_menus(Vgm_WindowOf(outline));
}

void draw_outline_cursor_frame(int check, int frame, VgmWidget* outline) {
  VgmLine* cursor = Tkit_TreeCursor(outline);
  VgmRect line;
  if (!cursor || !Tkit_TreeLineRect(outline, cursor, &line)) return;
  VgmRect area;
  Tkit_TreePaintArea(outline, &area);
  if (area.width <= 0 || area.height <= 0) {
    // Outside the outline's painting: the line paints its frame itself.
    Tkit_TreeRedrawLine(outline, cursor);
    return;
  }
  // A paint area that cuts the line would leave a partial frame, so the whole outline is redrawn
  // instead. With an area from 10 to 30 and a line from 25 to 35, 30 < 35 holds.
  if (check && (area.y > line.y || area.y + area.height < line.y + line.height)) {
    Tkit_TreeRedraw(outline);
    return;
  }
  const bool current = cursor == Vgm_UserData(outline);
  const VgmColor colour = frame || current ? colours[8] : 0xFFFFFF;
  VgmRect clip{area.x - 2, area.y - 2, area.width + 4, area.height + 4};
  if (!Vgm_BeginDraw(outline, &clip)) return;
  VgmRect outer{line.x, line.y, line.width, line.height};
  // Inset by one on each side, so that the two rectangles form a double frame.
  VgmRect inner{line.x + 1, line.y + 1, line.width - 2, line.height - 2};
  Vgm_DrawFrame(&outer, colour);
  Vgm_DrawFrame(&inner, colour);
  Vgm_EndDraw(outline);
}

void centre_outline_root(VgmLine* line, VgmWidget* outline) {
  VgmRect visible, r;
  Tkit_TreeVisibleRect(outline, &visible);
  Tkit_TreeSetCursor(outline, line);
  if (!Tkit_TreeLineRect(outline, line, &r)) return;
  int sx = 0, sy = 0;
  Tkit_TreeScrollState(outline, &sx, &sy);
  // Adding sy turns the line's position in the window into one in the whole content. With a
  // visible height of 400, rows of 20 and a sum of 600, y is 600 - 190 = 410; a sum of 50 gives
  // -140, which becomes 0.
  const int y = sy + r.y - (visible.height - Tkit_TreeRowHeight(outline)) / 2;
  Tkit_TreeSetScrollState(outline, 0, y < 0 ? 0 : y);
}

InputItem* next_input_leaf(InputItem* item, int slot) {
  InputItem* root = slots[slot].data.inputRoot;
  InputItem* next = step_next(item, root);
  // The guard also ends the search when the steps meet nothing but skipped items, since step_next
  // wraps round.
  for (int guard = 0; skipped_state(next) && guard < walkLimit; ++guard) next = step_next(next, root);
  return next;
}

InputItem* previous_input_leaf(InputItem* item, int slot) {
  InputItem* root = slots[slot].data.inputRoot;
  InputItem* previous = step_previous(item, root);
  for (int guard = 0; skipped_state(previous) && guard < walkLimit; ++guard) previous = step_previous(previous, root);
  return previous;
}

// Goes by the name number, whereas skipped_state, which the walks here use, goes by the state
// icon.
int is_skipped_economic_item(const InputItem* item) {
  return item && item->kind == kindEconomic && (item->nameNumber == 84 || item->nameNumber == 85) ? 1 : 0;
}

ResultNode* next_result_leaf(ResultNode* node, int slot) {
  ResultNode* root = slots[slot].data.resultRoot;
  for (int guard = 0; node && guard < walkLimit; ++guard) {
    if (node->nextSibling) {
      ResultNode* leaf = first_leaf(node->nextSibling);
      if (leaf->nodeState == 5) return leaf;
      // A leaf in another state becomes the new starting point.
      node = leaf;
      continue;
    }
    // Wrapping ends the walk, so a tree without a leaf in state 5 does not keep it circling.
    if (!node->parent || node->parent == root) return root ? root->firstChild : nullptr;
    node = node->parent;
  }
  return nullptr;
}

ResultNode* previous_result_leaf(ResultNode* node, int slot) {
  ResultNode* root = slots[slot].data.resultRoot;
  for (int guard = 0; node && guard < walkLimit; ++guard) {
    if (node->prevSibling) {
      ResultNode* leaf = last_leaf(node->prevSibling);
      if (leaf->nodeState == 5) return leaf;
      node = leaf;
      continue;
    }
    if (!node->parent || node->parent == root) return last_leaf(root);
    node = node->parent;
  }
  return nullptr;
}
