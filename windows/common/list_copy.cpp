/*
 * Copies a list selection in two steps that share the slot's gridSelection. The measure must run
 * first: it notes the block's columns and rows there and returns the room needed. The copy then
 * reads that note, not the list, and asks for the cell texts again.
 */
#include "windows/common/list_copy.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "model/clipboard_text.h"
#include "model/project_slot.h"
#include "toolkit/gui/tkit_list.h"

long measure_list_selection(VgmWidget* list, int slot, const ListCellText& cellText, int firstColumn) {
  int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
  // Without a selection the earlier note stays as it was.
  if (!Tkit_ListGetSelectedRange(list, &c0, &c1, &r0, &r1)) return 0;
  c0 = std::max(c0, firstColumn);
  auto& selection = slots[slot].editContext.gridSelection;
  selection[0] = static_cast<std::int16_t>(c0);
  selection[1] = static_cast<std::int16_t>(c1);
  selection[2] = static_cast<std::int16_t>(r0);
  selection[3] = static_cast<std::int16_t>(r1);
  long total = 0;
  for (int r = r0; r <= r1; ++r) {
    // Each cell counts its text and one separator: "ab" and "c" in one row give 3 + 2 = 5.
    for (int c = c0; c <= c1; ++c) total += static_cast<long>(cellText(r, c).size()) + 1;
  }
  return total;
}

void copy_noted_selection(char* buffer, long room, int slot, const ListCellText& cellText) {
  const auto& selection = slots[slot].editContext.gridSelection;
  std::string text;
  for (int r = selection[2]; r <= selection[3]; ++r) {
    if (r != selection[2]) append_clipboard_newline(text);
    for (int c = selection[0]; c <= selection[1]; ++c) {
      if (c != selection[0]) append_clipboard_tab(text);
      append_clipboard_text(text, std::string_view(cellText(r, c)));
    }
  }
  // A negative room counts as 0, and longer text is cut.
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(room, 0L)));
  text.copy(buffer, n);
  // The zero comes after the copied characters, so the buffer must hold one character more than
  // room.
  buffer[n] = '\0';
}
