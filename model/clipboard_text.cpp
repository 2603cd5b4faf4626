/*
 * Finds cells by scanning the text from its start on every call, and builds such text by
 * appending. A paste reads through get_clipboard_cell into a buffer with room for one character
 * more than the limit, so the length alone later tells a cut cell from a whole one. The appenders
 * turn separators inside a cell into blanks, so that a cell cannot split when the text is scanned
 * again.
 */
#include "model/clipboard_text.h"

#include <cstring>

int get_clipboard_cell(const char* text, int line, int column, char* out, int size) {
  if (text == nullptr || line < 0 || column < 0) return 0;
  const char* p = text;
  for (int i = 0; i < line; ++i) {
    const char* feed = std::strchr(p, '\n');
    if (feed == nullptr) return 0;
    p = feed + 1;
  }
  for (int i = 0; i < column; ++i) {
    const char* tab = std::strchr(p, '\t');
    const char* feed = std::strchr(p, '\n');
    // The tab must belong to this line.
    if (tab == nullptr || (feed != nullptr && feed < tab)) return 0;
    p = tab + 1;
  }
  // An empty cell has length 0 and still counts as found.
  std::size_t length = std::strcspn(p, "\t\n");
  if (out != nullptr && size > 0) {
    if (length > static_cast<std::size_t>(size - 1)) length = static_cast<std::size_t>(size - 1);
    std::memcpy(out, p, length);
    out[length] = '\0';
  }
  return 1;
}

bool read_paste_cell(const char* text, int line, int column, std::string* cell) {
  // The cell's characters a paste reads, one that marks a longer cell as
  // cut, and the terminator.
  char buffer[pasteCellLength + 2];
  // A cell of 250 characters arrives as 201, which paste_cell_cut reports; one of exactly 200
  // counts as whole.
  if (!get_clipboard_cell(text, line, column, buffer, static_cast<int>(sizeof buffer))) return false;
  if (cell != nullptr) *cell = buffer;
  return true;
}

bool paste_cell_cut(const std::string& cell) { return cell.size() > static_cast<std::size_t>(pasteCellLength); }

bool paste_cell_blank(const std::string& cell) {
  return !paste_cell_cut(cell) && cell.find_first_not_of(' ') == std::string::npos;
}

void append_clipboard_text(std::string& buffer, char* cell) {
  if (cell == nullptr) return;
  for (char* p = cell; *p != '\0'; ++p) {
    if (*p == '\t' || *p == '\n') *p = ' ';
  }
  buffer += cell;
}

void append_clipboard_text(std::string& buffer, std::string_view cell) {
  for (char c : cell) {
    // Ends at a zero byte, as the char* overload does.
    if (c == '\0') break;
    buffer += (c == '\t' || c == '\n') ? ' ' : c;
  }
}

void append_clipboard_tab(std::string& buffer) { buffer += '\t'; }

void append_clipboard_newline(std::string& buffer) { buffer += '\n'; }
