// Removing and freeing result nodes, closing their windows and resetting
// their display flags; and the tree module's freeing hooks of the slot code.
#include <algorithm>

#include "model/program_state.h"
#include "model/project_slot.h"
#include "model/tree/input_tree.h"
#include "model/tree/result_tree.h"
#include "model/tree/sibling_chain.h"
#include "model/tree/tree_free.h"

int& chartRefreshPending = modelState.chartRefreshPending;

namespace {

void close_node_window(ResultNode* node) {
  if (!node->window) return;
  if (const auto destroy = input_tree_hooks().destroyWindow) destroy(node->window);
  node->window = nullptr;
  node->chartWidget = nullptr;
}

void free_result_node(ResultNode* node, bool closeWindow) {
  if (closeWindow) close_node_window(node);
  delete node;  // its display blocks go with it
}

void free_chain(ResultNode* node, bool closeWindows) {
  while (node) {
    ResultNode* next = node->nextSibling;
    free_chain(node->firstChild, closeWindows);
    free_result_node(node, closeWindows);
    node = next;
  }
}

}  // namespace

void remove_result_nodes(ResultNode* first, int count, int slot) {
  ResultNode* node = first;
  for (int i = 0; i < count && node; ++i) {
    ResultNode* next = node->nextSibling;
    if (node->firstChild) remove_result_nodes(node->firstChild, node->childCount, slot);
    unlink_sibling(node);
    if (slot >= 0 && slot < slotCount) {
      ProjectSlot& s = slots[slot];
      if (node->outlineLine) slot_view_hooks().forgetResultLine(slot, node->outlineLine);
      if (s.currentResultNode == node) s.currentResultNode = nullptr;
      for (ResultNode*& groupNode : s.data.resultGroupNodes) {
        if (groupNode == node) groupNode = nullptr;
      }
    }
    free_result_node(node, true);
    node = next;
  }
}

void free_result_tree(int mode, ResultNode** first, int slot) {
  if (!first) return;
  ResultNode* chain = *first;
  if (mode == 2 && chain) chartRefreshPending = 1;
  if (slot >= 0 && slot < slotCount && first == &slots[slot].data.resultRoot) {
    slots[slot].data.resultGroupNodes.fill(nullptr);
    slots[slot].currentResultNode = nullptr;
  }
  *first = nullptr;
  free_chain(chain, mode == 2);
}

void close_result_windows(ResultNode* first) {
  for (ResultNode* node = first; node; node = node->nextSibling) {
    close_node_window(node);
    close_result_windows(node->firstChild);
  }
}

void reset_result_display_flags(ResultNode* first) {
  for (ResultNode* node = first; node; node = node->nextSibling) {
    std::fill(std::begin(node->displayFlags), std::end(node->displayFlags), std::int16_t{1});
    reset_result_display_flags(node->firstChild);
  }
}

void install_tree_free_hooks() { set_tree_free_hooks(&free_item_chain, &free_result_tree); }

namespace {

// Every program that builds trees links this file, so the slot code frees
// them from the start; tests may install recorders over it.
const bool treeFreeHooksInstalled = (install_tree_free_hooks(), true);

}  // namespace
