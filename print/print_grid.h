// Printed grids and forms: sizing a grid in the print fonts, and the page
// grids that cut forms, chart pages, remark and summary pages into pages.
#pragma once

#include <string>
#include <vector>

struct VgmWidget;

// Print forms are designed on 20 units per text line.
inline constexpr int designUnitsPerLine = 20;

double print_width_factor();
// A text as printed: bytes below a blank (an unfilled name field) print
// nothing; line breaks stay.
std::string printable_text(std::string text);
// The line height of printed grids and forms: the taller of "DUMMY" in
// "Font23" and in "Font25".
int print_line_height();
// The line of printed texts (remarks): half the height of two lines of
// "DUMMY" in "Font23".
int text_line_unit();
// A printed column: the widest text w (+2), widened by the extra width
// factor, + 20, and 10 more for column 1; the fraction dropped.
int printed_column_width(int widestText, double factor, int column);
// Lines of a heading whose text is textHeight high: at least two.
int heading_lines(int lineHeight, int textHeight);

// The size of a cell's text in the cell's font (the list's cursor moves
// to the cell).
void measure_print_cell(VgmWidget* list, int column, int row, const std::string& text, int* width, int* height);

// The cell text of a printed grid: row 0 the headings, columns from 1.
using PrintCellText = void (*)(VgmWidget* list, int row, int column, std::string* text);
// Sizes a printed grid (widths, heights, heading, colours, lines) and moves
// the widgets after it in its parent down by the lines it grew. Returns the
// heading lines.
int size_print_grid(VgmWidget* list, PrintCellText cellText);

struct PageGrid {
  int columns = 0;
  int rows = 0;
  std::vector<int> columnOrigins;  // page column i (0 .. columns) starts here
  std::vector<int> rowOrigins;
};
// Body pw x ph, document dw x dh, line unit u; forms count their rows from
// the top of the page, above which the head of height head lies.
PageGrid form_page_grid(int pw, int ph, int dw, int dh, int unit, int head);
PageGrid text_page_grid(int pw, int ph, int dw, int dh, int unit);

void set_form_page_grid(VgmWidget* page);
void set_text_page_grid(int pageKind, VgmWidget* area);
