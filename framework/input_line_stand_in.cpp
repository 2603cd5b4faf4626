/*
 * Decides whether a clipboard command aimed at an input line goes to its grid instead.
 * answer_clipboard_target first asks whether the grid's window has all three selection functions,
 * then whether the line merely shows its cell, and only then writes the grid into data. The text
 * helpers serve key handling, where the text from before a key is compared with the text after it.
 */
#include "framework/input_line_stand_in.h"

#include "framework/entry_refusal.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "model/text/number_text.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"

bool input_line_shows_cell(VgmWidget* line, bool taken, const std::string& cellText) {
  // Tested before taken, because a refused entry stays the line's own even when taken is set.
  if (entry_refused(line)) return false;
  if (taken) return true;
  std::string typed = Tkit_EditText(line), shown = cellText;
  if (typed == shown) return true;
  // "7" taken by Return shows as 7.0000 once the line is shown anew.
  double a = 0.0, b = 0.0;
  return parse_number_text(typed, &a, programSeparators) && parse_number_text(shown, &b, programSeparators) && a == b;
}

std::string input_line_text(VgmWidget* line) { return Tkit_EditText(line); }

bool typed_on(VgmWidget* line, const std::string& before) {
  return Vgm_HasFocus(line) && Tkit_EditText(line) != before;
}

bool grid_takes_clipboard(VgmWidget* grid) {
  const WindowContext* ctx = context_of_widget(grid);
  const WindowModule* module = ctx ? registered_window(ctx->kind) : nullptr;
  return module && module->measureSelection && module->copySelection && module->pasteSelection;
}

bool answer_clipboard_target(void* data, VgmWidget* line, VgmWidget* grid, bool taken, const std::string& cellText) {
  if (!data || !grid || !grid_takes_clipboard(grid) || !input_line_shows_cell(line, taken, cellText)) return false;
  *static_cast<VgmWidget**>(data) = grid;
  return true;
}
