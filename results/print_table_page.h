// The printed result table (page kind 0): a result table read from the
// slot's store at a detail level, laid out so that the name column and the
// value columns of every page fill its width, and drawn cell by cell with
// its title block, headings and names repeated on every page.
#pragma once

#include <string>
#include <vector>

#include "results/result_window_data.h"

// What a printed table keeps while it prints.
struct PrintTableRecord {
  ResultWindowData data;        // the table; visibleRows are the printed rows
  std::vector<int> linesBelow;  // rules under each printed row (index = row - 1)
  std::vector<int> rowHeights;  // index = row - 1
  ResultNode* node = nullptr;
  int tableNumber = 0;
  int perYear = 0;
  int slot = 0;
  int nameWidth = 0;
  int columnWidth = 0;
  int columnsPerPage = 0;
  int titleHeight = 0;
  int unitHeight = 0;
  int headingHeight = 0;
  std::string title;
  std::string unitLine;
};

// Reads table t at the detail level: 0 every row, 1 the top rows only,
// 2 a row's children only while it is expanded. The rules under a parent
// whose children are printed go under its last printed descendant.
void load_print_table(PrintTableRecord& record, int tableNumber, int detailLevel, int slot);
// The table the node prints: per year (perYear 1) or per period, its
// difference table when a derived variant is chosen.
int print_table_number(const ResultNode* node, int perYear, int slot);
// The upper-cased title of the table with the node's subtitle.
std::string print_table_title(const PrintTableRecord& record, int output);
// The text of a printed cell (row 0 headings, column 0 names).
std::string format_print_table_cell(const PrintTableRecord& record, int row, int column, int* negative);
// Widths and heights in the print fonts for a page pageWidth wide: 0 when
// not even one value column fits beside the names.
int layout_print_table(PrintTableRecord& record, int pageWidth);

// How many value columns each page column holds.
std::vector<int> print_table_page_columns(const PrintTableRecord& record);

// Registers the result pages (tables, summary) with the printer.
void register_result_print_pages();
