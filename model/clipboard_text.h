// Clipboard text: cells of a row separated by one tab, rows by one line feed,
// no carriage returns. A cell text never holds a tab or a line feed.
#pragma once

#include <string>
#include <string_view>

// Copies the text of cell (line, column), both counted from 0, into out, at
// most size - 1 characters, and terminates it. Returns 1 when the text has
// that cell, else 0 (out is then left alone).
int get_clipboard_cell(const char* text, int line, int column, char* out, int size);

// The longest text of one clipboard cell that a paste into a grid or a
// table editor reads. A longer cell is cut: its number is not read, since
// the cut text may read as another number ("1" and 309 zeros as 1e199,
// 196 blanks and "12345" as 1234); the paste leaves it out and tells.
inline constexpr int pasteCellLength = 200;
// The text of cell (line, column) as a paste into a grid reads it: at most
// pasteCellLength characters, and one more where the cell is longer, which
// marks it as cut (paste_cell_cut). False when the text has no such cell
// (cell is then left alone).
bool read_paste_cell(const char* text, int line, int column, std::string* cell);
// Whether a cell read by read_paste_cell was cut.
bool paste_cell_cut(const std::string& cell);
// Whether a cell read by read_paste_cell brings nothing: blanks alone, and
// not cut (a cut cell's first characters may be blanks before a number).
bool paste_cell_blank(const std::string& cell);

// Appends a cell text to the clipboard buffer. Tabs and line feeds of the
// cell become blanks, in the caller's cell text itself.
void append_clipboard_text(std::string& buffer, char* cell);
// The same for a text the caller cannot change: only the appended copy has
// its tabs and line feeds replaced.
void append_clipboard_text(std::string& buffer, std::string_view cell);

void append_clipboard_tab(std::string& buffer);
void append_clipboard_newline(std::string& buffer);
