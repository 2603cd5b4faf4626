/*
 * Turns a block of grid rows into one clipboard string, row by row. The share function decides for
 * each row: without a share the block's columns are written as shown, with one the row becomes its
 * heading and the share's numbers. Separators go before every row and cell but the first, so the
 * text has no trailing line break.
 */
#include "windows/common/grid_block_text.h"

#include <string_view>

#include "framework/text_helpers.h"
#include "model/clipboard_text.h"
#include "model/text/number_text.h"

namespace {


}  // namespace

std::string grid_block_text(const InputGrid& g, const GridBlock& b, const RowShare& share, const BlockTextForm& form) {
  auto cell = [&](int column, int row) {
    return form.cell ? form.cell(column, row) : grid_clipboard_text(g, column, row);
  };
  std::string text;
  for (int row = b.firstRow; row <= b.lastRow; ++row) {
    if (row != b.firstRow) append_clipboard_newline(text);
    const std::optional<std::vector<double>> parts = share(row);
    if (!parts) {
      for (int column = b.firstColumn; column <= b.lastColumn; ++column) {
        if (column != b.firstColumn) append_clipboard_tab(text);
        append_clipboard_text(text, std::string_view(cell(column, row)));
      }
      continue;
    }
    bool tab = false;
    if (b.firstColumn == 0) {
      // The heading comes straight from the grid, not through form.cell.
      append_clipboard_text(text, std::string_view(grid_clipboard_text(g, 0, row)));
      // Without the option the tab waits for a first number, so a row with an empty share ends at
      // its heading. With it the tab is written at once and the flag stays false, so the first
      // number adds no second one.
      if (!form.tabAfterHeading) tab = true;
      else if (b.lastColumn >= 1) append_clipboard_tab(text);
    }
    for (double v : *parts) {
      if (tab) append_clipboard_tab(text);
      append_clipboard_text(text, std::string_view(format_decimal(v, clipboardDecimals, localeSeparators)));
      tab = true;
    }
  }
  return text;
}
