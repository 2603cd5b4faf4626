/*
 * Offers the projects a result node can be compared with and keeps the choice in the node. A node
 * holds two flag and slot pairs, and showsYearTable decides which one is read and written.
 */
#include "results/diff_choice.h"

#include "framework/menus.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/result_node.h"

namespace {

// The names of the templates are texts 338 on, by template index.
constexpr int textFirstTemplateName = 338;

}  // namespace

int stored_diff_slot(const ResultNode* node) {
  if (node->showsYearTable) return node->compareOnA ? node->compareSlotA : -1;
  return node->compareOnB ? node->compareSlotB : -1;
}

DiffChoice make_diff_choice(const ResultNode* node, int slot) {
  DiffChoice c;
  for (int other = 0; other < slotCount; ++other) {
    if (other == slot || !slots[other].inUse() || !slots[other].resultsValid) continue;
    if (comparable_project_exists(node, other, slot)) c.offered.push_back(other);
  }
  const int stored = stored_diff_slot(node);
  // Entries are one above the index, since 0 means no comparison: with slots 0 and 3 offered, a
  // stored 3 gives entry 2. A stored slot no longer offered leaves 0.
  for (std::size_t i = 0; i < c.offered.size(); ++i)
    if (c.offered[i] == stored) c.initialEntry = static_cast<int>(i) + 1;
  c.chosenEntry = c.initialEntry;
  return c;
}

void store_diff_choice(ResultNode* node, const DiffChoice& choice, int entry) {
  // Entry 0 or one past the list switches the comparison off and stores -1.
  const bool on = entry >= 1 && entry <= static_cast<int>(choice.offered.size());
  const std::int16_t flag = on ? 1 : 0;
  const std::int32_t other = on ? choice.offered[static_cast<std::size_t>(entry - 1)] : -1;
  if (node->showsYearTable) {
    node->compareOnA = flag;
    node->compareSlotA = other;
  } else {
    node->compareOnB = flag;
    node->compareSlotB = other;
  }
}

std::string project_text(int slot) {
  return slots[slot].fileName + " (" + text_by_number(textFirstTemplateName + slots[slot].data.image.templateIndex, 0) + ")";
}
