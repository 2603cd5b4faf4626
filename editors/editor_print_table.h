// The printed table of an open table editor (page kind 6): its lines (one
// per group, one for an item without values, its rows on each period page
// for an item with values), its columns (name, currency, the parameters, the
// row label, the periods) and their texts, read from the open editor.
#pragma once

#include <string>
#include <vector>

struct InputItem;
struct TableEditorState;
struct VgmWidget;

struct EditorPrintLine {
  int row = 0;        // the editor row it shows
  int pass = 1;       // the period page it shows (1 or 2)
  int level = -1;     // indentation: the item's level below the root's children
  int rowType = 0;
  int valueRow = 0;   // rowType not 0
  int nameLine = 0;   // a group row or a first row in the first pass
  int hasValues = 0;  // the item's; a group's when an item below has values
};

struct EditorColumnFlags {
  int headingFont = 0;
  int strongRule = 0;
};

struct EditorPrintTable {
  std::vector<EditorPrintLine> lines;
  std::vector<EditorColumnFlags> columns;
  InputItem* root = nullptr;
  int lastLine = 0;
  int lastColumn = 0;
  int linesPerPage = 1;
  VgmWidget* editor = nullptr;
  int headingHeight = 0;
  int lineHeight = 0;
  int nameWidth = 0;
};

// Fills the lines and columns from the open editor's rows.
void make_editor_print_rows(const TableEditorState& s, EditorPrintTable& table);
// Marks the group lines above a line with values as having values.
void mark_group_values(EditorPrintTable& table);
// The heading of the printed name column: the root's name in capitals.
std::string editor_print_root_name(const TableEditorState& s);
// The text of a printed cell (line 0: the headings, its cell 0 the root's
// name in capitals).
std::string editor_print_cell_text(const TableEditorState& s, const EditorPrintTable& table, int line, int column);
// How many lines fit the body of a page under the headings: at least one,
// also when the body is lower than a line.
int editor_lines_per_page(int pageHeight, int headHeight, int footHeight, int headingHeight, int lineHeight);
