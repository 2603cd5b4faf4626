// The selection of a read-only list: the row a button acts on, and the
// copy of a selection the window writes as one text.
#pragma once

#include <cstring>
#include <string>

struct VgmWidget;

// The row of the first selected cell, 0 when none; the cursor cell stays.
int selected_list_row(VgmWidget* list);

// The window's selection as clipboard text ("" without one).
using SelectionTextFunction = std::string (*)(VgmWidget* window);

// The module's hooks for such a text: the measure is its length, the copy
// the text with its terminating zero (every copy mode takes the same).
template <SelectionTextFunction selectionText>
long measure_selection_text(VgmWidget* window) {
  return static_cast<long>(selectionText(window).size());
}

template <SelectionTextFunction selectionText>
void copy_selection_text(VgmWidget* window, char* buffer, int) {
  if (!buffer) return;
  const std::string text = selectionText(window);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}
