// The outline's keys and the walk of View > Next item in the project
// window. The outline is worked with the keyboard alone: the arrows go
// from line to line as the outline shows them, down into open branches and
// up to the root; Ctrl with an arrow, Home or End keeps to the line's
// siblings; Return and Space act on the line as a click on its icon does.
#include "framework/project_view.h"
#include "model/project_slot.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "shell/project_window.h"
#include "shell/start_resources.h"
#include "toolkit/gui/tkit_tree.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_widget.h"

namespace {

// The keys that open a closed branch besides the Right arrow, that close an
// open one (the keypad's keys give the same characters), and that act on
// the line as Return does.
constexpr const char* expandKeyText = "+";
constexpr const char* collapseKeyText = "-";
constexpr const char* activateKeyText = " ";

// A walk never takes more steps than this (a damaged tree cannot make it loop).
constexpr int walkLimit = 1 << 20;

VgmLine* current_line(VgmWidget* outline) { return static_cast<VgmLine*>(Vgm_UserData(outline)); }

// The line `index` of its parent's lines (the top-level lines for the root).
int sibling_index(VgmWidget* outline, VgmLine* line, VgmLine* parent, int siblings) {
  for (int i = 0; i < siblings; ++i) {
    if (Tkit_TreeChildLine(outline, parent, i) == line) return i;
  }
  return 0;
}

// Where a key moves the cursor from the current line; the line itself when
// it moves nowhere.
VgmLine* key_target(VgmWidget* outline, VgmLine* current, int kind, bool control) {
  VgmLine* parent = Tkit_TreeParentLine(current);
  const int siblings = Tkit_TreeChildCount(outline, parent);
  const int index = sibling_index(outline, current, parent, siblings);
  VgmRect visible;
  Tkit_TreeVisibleRect(outline, &visible);
  const int rowHeight = Tkit_TreeRowHeight(outline);
  // A page keeps one line of the last one in sight.
  const int page = rowHeight > 0 && visible.height / rowHeight > 1 ? visible.height / rowHeight - 1 : 1;
  switch (kind) {
    case KeyKind_Up:
      if (!control) return Tkit_TreeShownLine(outline, current, -1);
      return parent && index > 0 ? Tkit_TreeChildLine(outline, parent, index - 1) : current;
    case KeyKind_Down:
      if (!control) return Tkit_TreeShownLine(outline, current, 1);
      return parent && index + 1 < siblings ? Tkit_TreeChildLine(outline, parent, index + 1) : current;
    case KeyKind_Home: return parent ? Tkit_TreeChildLine(outline, parent, 0) : current;
    case KeyKind_RowStart: return Tkit_TreeChildLine(outline, nullptr, 0);
    case KeyKind_RowEnd:
      if (!control) return Tkit_TreeLastShownLine(outline);
      return parent ? Tkit_TreeChildLine(outline, parent, siblings - 1) : current;
    case KeyKind_PageUp: return Tkit_TreeShownLine(outline, current, -page);
    case KeyKind_PageDown: return Tkit_TreeShownLine(outline, current, page);
    case KeyKind_Left: return parent ? parent : current;
    case KeyKind_Right: {
      const int n = Tkit_TreeChildCount(outline, current);
      return n > 0 ? Tkit_TreeChildLine(outline, current, (n - 1) / 2) : current;
    }
    default: return current;
  }
}

bool is_navigation(int kind) {
  switch (kind) {
    case KeyKind_Home:
    case KeyKind_Up:
    case KeyKind_Down:
    case KeyKind_Left:
    case KeyKind_Right:
    case KeyKind_RowStart:
    case KeyKind_RowEnd:
    case KeyKind_PageUp:
    case KeyKind_PageDown: return true;
    default: return false;
  }
}

void make_line_current(VgmWidget* outline, VgmLine* line) {
  Tkit_TreeSetCursor(outline, line);
  Tkit_TreeShowCursor(outline);
  move_outline_cursor(outline, 1);
}

template <class Node>
Node* first_leaf(Node* node) {
  while (node && node->firstChild) node = node->firstChild;
  return node;
}

template <class Node>
Node* last_leaf(Node* node) {
  for (int guard = 0; node && node->firstChild && guard < walkLimit; ++guard) {
    Node* c = node->firstChild;
    while (c->nextSibling) c = c->nextSibling;
    node = c;
  }
  return node;
}

// The next or previous item of the input walk; from the root the first or
// the last leaf. Items the navigation passes over are passed over here too.
InputItem* neighbour_item(InputItem* item, bool next, int slot) {
  InputItem* root = slots[slot].data.inputRoot;
  InputItem* found = nullptr;
  if (!item || item == root)
    found = next ? first_leaf(root) : last_leaf(root);
  else
    found = next ? next_input_leaf(item, slot) : previous_input_leaf(item, slot);
  for (int guard = 0; found && is_skipped_economic_item(found) && guard < walkLimit; ++guard)
    found = next ? next_input_leaf(found, slot) : previous_input_leaf(found, slot);
  return found && found != root && !is_skipped_economic_item(found) ? found : nullptr;
}

// The next or previous included table of the results walk.
ResultNode* neighbour_node(ResultNode* node, bool next, int slot) {
  ResultNode* root = slots[slot].data.resultRoot;
  if (node && node != root) return next ? next_result_leaf(node, slot) : previous_result_leaf(node, slot);
  ResultNode* leaf = next ? first_leaf(root) : last_leaf(root);
  if (!leaf || leaf == root || leaf->nodeState == 5) return leaf != root ? leaf : nullptr;
  return next ? next_result_leaf(leaf, slot) : previous_result_leaf(leaf, slot);
}

// Opens the branches above a node, from the top down, so that it has a line.
template <class Node, class Expand>
void open_branches_above(Node* node, Expand expand, int slot) {
  if (!node || node->outlineLine || !node->parent) return;
  open_branches_above(node->parent, expand, slot);
  if (node->parent->outlineLine && !node->outlineLine)
    expand(static_cast<VgmLine*>(node->parent->outlineLine), 0, slot);
}

enum class Branch { none, closed, open };

// Whether the current line of the project window is a branch, and whether
// its lines below are shown.
Branch current_branch(VgmWidget* projectWindow) {
  const int slot = slot_of_widget(projectWindow);
  if (slot < 0) return Branch::none;
  const ProjectSlot& s = slots[slot];
  VgmLine* current = current_line(projectViews[slot].outline);
  void* node = current ? Tkit_TreeLineData(current) : nullptr;
  if (!node) return Branch::none;
  if (s.viewMode == 1) {
    const auto* item = static_cast<const InputItem*>(node);
    if (!item->firstChild) return Branch::none;
    return input_expanded(item) ? Branch::open : item->stateIcon == 0 ? Branch::closed : Branch::none;
  }
  const auto* result = static_cast<const ResultNode*>(node);
  if (!result->firstChild) return Branch::none;
  return result_expanded(result) ? Branch::open : result->nodeKind == 0 ? Branch::closed : Branch::none;
}

}  // namespace

int current_line_is_closed_branch(VgmWidget* projectWindow) {
  return current_branch(projectWindow) == Branch::closed ? 1 : 0;
}

void outline_key(VgmWidget* outline) {
  VgmWidget* window = Vgm_WindowOf(outline);
  if (Vgm_KeyMatches(listKeys[3])) {
    Vgm_DiscardKey();
    switch_result_inclusion(window);
    return;
  }
  if (Vgm_KeyMatches(listKeys[1])) {
    Vgm_DiscardKey();
    activate_current_line(1, window);
    return;
  }
  const int kind = Vgm_KeyKind();
  const bool character = kind == KeyKind_Character;
  if (kind == KeyKind_Accept || (character && Vgm_KeyText() == activateKeyText)) {
    Vgm_DiscardKey();
    activate_current_line(0, window);
    return;
  }
  // "+" and the Right arrow open a closed branch, as its icon does; Right
  // on an open branch or a leaf moves on below. "-" closes an open branch;
  // the cursor stays on its line.
  const bool plus = character && Vgm_KeyText() == expandKeyText;
  const bool minus = character && Vgm_KeyText() == collapseKeyText;
  const Branch branch = current_branch(window);
  if (((plus || kind == KeyKind_Right) && branch == Branch::closed) || (minus && branch == Branch::open)) {
    Vgm_DiscardKey();
    activate_current_line(0, window);
    return;
  }
  if (plus || minus) {
    Vgm_DiscardKey();
    return;
  }
  if (!is_navigation(kind)) return;
  Vgm_DiscardKey();
  VgmLine* current = current_line(outline);
  if (!current) return;
  Tkit_TreeSetCursor(outline, current);
  VgmLine* target = key_target(outline, current, kind, Vgm_KeyWithControl() != 0);
  if (target && target != current) make_line_current(outline, target);
}

void step_outline_item(int slot, bool next) {
  if (slot < 0 || slot >= slotCount || !slots[slot].inUse()) return;
  VgmWidget* outline = projectViews[slot].outline;
  if (!outline) return;
  VgmLine* current = current_line(outline);
  void* node = current ? Tkit_TreeLineData(current) : nullptr;
  void* line = nullptr;
  if (slots[slot].viewMode == 1) {
    InputItem* item = neighbour_item(static_cast<InputItem*>(node), next, slot);
    open_branches_above(item, expand_input_branch, slot);
    line = item ? item->outlineLine : nullptr;
  } else {
    ResultNode* found = neighbour_node(static_cast<ResultNode*>(node), next, slot);
    open_branches_above(found, expand_result_branch, slot);
    line = found ? found->outlineLine : nullptr;
  }
  if (line) make_line_current(outline, static_cast<VgmLine*>(line));
}
