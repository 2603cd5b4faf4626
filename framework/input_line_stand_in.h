// A grid's input line that holds no value of its own stands for its grid
// under the clipboard commands: Cut, Copy, Copy a share and Paste then act
// on the selected cells (the line answers Ev_ClipboardTarget with the
// grid), and the line shows what its cell holds afterwards (Ev_CommitEdit).
// Else a cut left 0 in the line and the value in the cell, and a value
// pasted into a line whose entry was already taken never reached a cell.
// The input grid windows and the table editors answer alike.
#pragma once

#include <string>

struct VgmWidget;

// The line holds no value of its own: the value typed into it was taken
// (Return), or it shows its cell's text unchanged (cellText, or the same
// number). A refused entry that waits for its correction is the line's own.
bool input_line_shows_cell(VgmWidget* line, bool taken, const std::string& cellText);

// The grid's window copies, cuts and pastes its selected cells. A grid
// without (the allocation keys' shares, the sensitivity changes) leaves the
// commands to its line's text, which its cells take when the line is left:
// standing in for it, the line lost a value pasted after Return.
bool grid_takes_clipboard(VgmWidget* grid);

// The line's text, and whether a key changed it from before while the line
// kept the keys (handle_key_typing_on's rule).
std::string input_line_text(VgmWidget* line);
bool typed_on(VgmWidget* line, const std::string& before);
// Typing on after Return: Return takes the line's value and leaves the
// keys in the line, and a key that changes its text there makes a new
// value to take, which leaving the line then takes (else the digits typed
// on were dropped). A key that moves the keys to the grid, whose cell the
// line then shows, types nothing on. handleKey handles the key (event
// Ev_EditKey of the line); taken, the line's mark of a taken value, is
// cleared when the key typed on. Returns what handleKey returned.
template <typename Taken, typename HandleKey>
long handle_key_typing_on(VgmWidget* line, Taken& taken, HandleKey&& handleKey) {
  const std::string before = input_line_text(line);
  const long result = handleKey();
  if (typed_on(line, before)) taken = Taken{};
  return result;
}
// What the program wrote into the line (Ev_EditAccepted with data set: a
// paste, the rest of a cut or a copied share, the calculator's result) is
// a new value to take, as one typed on after Return is.
template <typename Taken>
void take_written_text(void* data, Taken& taken) {
  if (data) taken = Taken{};
}

// The answer to Ev_ClipboardTarget (data: where the target goes): the grid,
// when the line shows its cell. True when it answered: the line then has
// nothing left to take when it loses the focus.
bool answer_clipboard_target(void* data, VgmWidget* line, VgmWidget* grid, bool taken, const std::string& cellText);
