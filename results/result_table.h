// A table node shown as a value grid: which stored table it shows (its
// per-period or per-year variant, or a difference table against another
// loaded project), the table read from the slot's store into the window's
// data, and the texts of its cells.
#pragma once

#include <string>

#include "model/tree/result_tables.h"
#include "results/result_window_data.h"

// Which variant of a table node is shown, and whether it is set against
// another project: the node's own choice in its window, a print-list
// entry's on a printed page.
struct TableChoice {
  bool perYear = true;  // else the per-period variant
  bool compared = false;
  int otherSlot = -1;  // the project compared with
};

// What the node's window shows: its variant and that variant's comparison;
// or the node's comparison of the per-year (perYear) or per-period variant.
TableChoice node_table_choice(const ResultNode* node);
TableChoice node_table_choice(const ResultNode* node, bool perYear);

// The difference table of the chosen variant when it is set against
// another project (51 -> 96, 54 -> 97, 57 -> 98, 58 -> 99, 67 -> 94,
// 68 -> 95, a partner's table -> its difference table); else 0. Without a
// choice, the node's own.
int derived_table_number(const ResultNode* node, const TableChoice& choice, int slot);
int derived_table_number(const ResultNode* node, int slot);

// Loads the chosen table into data: its difference table, computed anew,
// when the choice sets it against another project that still matches, else
// the plain table. The node is only read. Returns the table loaded.
int load_chosen_table(const ResultNode* node, TableChoice choice, ResultWindowData& data, int slot);
// The window's load: the node's own choice, whose comparison is switched
// off on the node when the other project no longer matches.
int choose_and_load_table(ResultNode* node, ResultWindowData& data, int slot);

// Reads table t of the slot's store into data (rows, listed rows, columns);
// baseRows reads each row's base copy (the per-product cost tables).
void load_result_table(int t, ResultWindowData& data, int slot, bool baseRows = false);
// Frees what load_result_table read.
void free_result_table(ResultWindowData& data);

// The text of grid cell (row, column): clipboardMode 0 for the screen (the
// settings' decimals and separators), 1 for the clipboard (the edit
// context's decimals, the locale's separators). *negative becomes 1 when the
// cell shows a number below 0. output 1 takes the texts and the reading
// direction of the output language (printed tables).
std::string result_table_cell_text(const ResultWindowData& data, int row, int column, int clipboardMode, int* negative,
                                   int output = 0);

// The row a listed grid row shows, or null.
const ResultRow* listed_row(const ResultWindowData& data, int gridRow);

// Expanding (1) or collapsing (0) listed grid row r; every row node whose
// state changed is written back to the store. Returns 1 when it changed.
int set_row_expanded(ResultWindowData& data, int gridRow, int expand);
