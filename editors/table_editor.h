// The frame the table editors share. A table editor shows every item of one
// input area at once: a grid of names beside value grids (a parameter page
// and one or two period pages of a notebook), one or more rows per item, an
// input bar that writes one typed value into every selected cell, working
// copies of every item committed on close for the changed items only, and
// the hooks through which the clipboard commands and the printer reach the
// cells. Each editor (a member) states its data, rows, cells and rules in
// an EditorMember record; everything else is written once here.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/entry_refusal.h"
#include "framework/input_bar_policy.h"
#include "framework/input_grid.h"
#include "framework/window_context.h"
#include "framework/window_kinds.h"
#include "model/group_windows.h"

class PasteRefusals;

struct InputItem;
struct ItemData;
struct VgmWidget;
struct WindowRecipe;
struct WindowRequest;
struct GroupWindowRecord;
struct EditorPrintTable;

// One row of the table. Row 0 is the area's root (the headings row).
struct EditorRow {
  InputItem* item = nullptr;
  int rowType = 0;    // 0 a group row (and the root), 1.. the rows of a leaf
  std::string name;   // group rows and first rows: the name as edited
  int hasValues = 0;  // first rows of leaves: the working copy is not empty
};

// What a cell's text is made for: the grid, the input line (4 decimals),
// the clipboard (editDecimals, the locale's separators) or the printed
// table (2 decimals, the report language).
enum class CellUse { screen, input, clipboard, print };

// The notebook's pages: the parameters, then the period pages.
inline constexpr int parameterPage = 0;
inline constexpr int firstPeriodPage = 1;

// The name grid's columns.
inline constexpr int iconColumn = 0;
inline constexpr int nameColumn = 1;
inline constexpr int currencyColumnOfNames = 2;
// Combined clipboard columns: the name grid's three, then the value grid's
// shifted by these.
inline constexpr int parameterOffset = 2;
inline constexpr int periodOffset = 3;

inline constexpr int maxNameLength = 55;
inline constexpr int maxValueLength = 16;

// The children every editor's layout names (indices from its layout header).
struct EditorChildren {
  int cancelInput, pocket, okInput, inputLine, inputCombo, okButton, cancelButton, notebook;
  int nameGrid, periodGrid, parameterGrid;
};

struct TableEditorState;
struct EditorPrintTable;

// The most notebook pages an editor has.
inline constexpr int maxEditorPages = 8;

// A block of value cells taken by an apply: value-grid columns and rows.
struct ApplyBlock {
  int page = 0;
  int firstColumn = 0, lastColumn = 0;
  std::vector<int> rows;  // the taken rows in order

  bool takes(int row) const { return std::find(rows.begin(), rows.end(), row) != rows.end(); }
};

// One cell of a clipboard block in combined columns.
struct BlockCell {
  int row = 0;
  int column = 0;        // combined
  std::string clipText;  // the clipboard's cell (present: there is one)
  bool present = false;
};

struct EditorMember {
  WindowKind kind;
  GroupWindowEntry groupEntry;
  int rootType;     // the root of the rows in itemRoots
  int periodPages;  // 1 or 2
  EditorChildren children;
  int titleText;
  const int* pageTitles;  // parameterPage .. last period page

  // A refusal before opening (its notice shown): true refuses.
  bool (*refuses)(int slot);
  // Items left out of the rows with their subtree.
  bool (*leftOut)(const InputItem* item, int slot);
  // The rows of a leaf.
  int (*rowsOfLeaf)(const InputItem* leaf);
  // The fresh working copy of a leaf: the defaults, then its committed data.
  ItemData* (*makeWorkCopy)(const InputItem* leaf, int slot);
  // After the rows are made: the member's own cell formats (null: none).
  void (*decorate)(TableEditorState& s);
  // The last column of a page's value grid; the first period's column
  // (1, or 2 when a column before the first period is shown).
  int (*lastColumn)(const TableEditorState& s, int page);
  // The text of a value-grid cell (row 0: the headings; column 0 of a period
  // page: the row label). nonZero: the value is not 0.
  std::string (*valueText)(const TableEditorState& s, int row, int column, int page, CellUse use, int* nonZero);
  // The input combo of parameter column c (0: the input line).
  bool (*parameterUsesCombo)(int column);
  // Writes a typed value into the taken block (the combo's choice for a
  // combo column); redraws what it changed through editor_update_value.
  void (*apply)(TableEditorState& s, const ApplyBlock& block, double value, int choice);
  // The working copy holds the defaults only.
  bool (*isEmpty)(const TableEditorState& s, int row);
  // The working copy of a first row differs from the committed data.
  bool (*dataChanged)(const TableEditorState& s, int row);
  // Commits the working copy of a first row.
  void (*commitData)(TableEditorState& s, int row);
  // A cut (factor 1) or the copy of a share (factor below 1) of the value
  // cells of a block: takes the values out by the member's rules and puts
  // a cell's clipboard text into clipText (present) where it differs from
  // the cell's text before. The frame does the name grid's cells.
  void (*takeBlock)(TableEditorState& s, std::vector<BlockCell>& cells, double factor, bool cut);
  // Paste of the value cells of a block, numbers times factor. A value a
  // cell does not take is counted in refusals, which the frame tells once
  // the editor shows the paste (its columns fitted to what was written).
  void (*pasteBlock)(TableEditorState& s, std::vector<BlockCell>& cells, double factor, PasteRefusals& refusals);
  // What a member with pages of its own kind may add (null or 0: none).
  // The pages before the period pages that show the parameter grid (1 or 2).
  int parameterPages = 1;
  // The count of pages when every page refills the one value grid (the
  // parameter grid; its column 0 the row headings): then no page has row
  // labels and every page is numbered like the parameter page.
  int sharedGridPages = 0;
  // Group rows have working copies too, tested and committed like leaves.
  bool groupCopies = false;
  // The item of row 0 when it is not the root of rootType itself.
  InputItem* (*rowsRoot)(int slot) = nullptr;
  // A value cell that is shown but not edited (drawn dimmed).
  bool (*dimmed)(const TableEditorState& s, int r, int column, int page) = nullptr;
  // The input combo of value-grid column c on a page (null: the parameter
  // page's parameterUsesCombo).
  bool (*usesCombo)(const TableEditorState& s, int page, int column) = nullptr;
  // Fills the combo of a member's own column (entries carry their values:
  // the apply gets the chosen entry's value); the block's first and last
  // selected rows. Returns the entry to select, -1 to leave it to the frame
  // (null: the frame's currency-column combo).
  int (*fillCombo)(TableEditorState& s, VgmWidget* combo, int page, int column, int row, int firstRow,
                   int lastRow) = nullptr;
  // Takes the input line's text (or the combo's choice) as it stands,
  // instead of the number the frame would read from it.
  void (*applyText)(TableEditorState& s, const ApplyBlock& block, const std::string& text, int choice) = nullptr;
  // A page is left (its lists are put in order), and the editor is about
  // to ask for or commit its changes.
  void (*pageLeft)(TableEditorState& s, int page) = nullptr;
  void (*beforeSave)(TableEditorState& s) = nullptr;
  // A double-click or Enter on a value cell (null: the cell is redrawn).
  void (*activated)(TableEditorState& s, int page, int column, int row) = nullptr;
  // Draws over a value cell after its text (null: nothing).
  void (*decorateCell)(TableEditorState& s, VgmWidget* grid, int page, int column, int row) = nullptr;
  // The printed table's lines, columns and cells, where the frame's do not fit.
  void (*makePrintRows)(const TableEditorState& s, EditorPrintTable& table) = nullptr;
  std::string (*printCellText)(const TableEditorState& s, const EditorPrintTable& table, int line,
                               int column) = nullptr;
  // Whether the light rule runs under row r, not an item's last row, in a
  // page's value grid, or in the name grid's currency column for
  // nameGridRules (then the name and icon columns draw only where an item
  // ends). Null: under every row of an item, in every column.
  bool (*lightRuleBelow)(const TableEditorState& s, int row, int page) = nullptr;
  // The widest the period grid's row-label column may grow, in pixels (0: as
  // wide as its widest label).
  int rowLabelLimit = 0;
  // A value cell drawn in the warning colour: its data are incomplete
  // (null: none).
  bool (*warned)(const TableEditorState& s, int r, int column, int page) = nullptr;
  // The currency of row r was chosen in the name grid (null: nothing follows).
  void (*currencyChosen)(TableEditorState& s, int r) = nullptr;
  // The decimals the edit context announces for the input line's number on
  // a page, which a value pasted into the line keeps (null: 2).
  int (*copyDecimals)(int page) = nullptr;
  // What a value cell of row r takes when typed into (null: any number).
  // Every character reaches the input line; a text that a cell of the block
  // does not take is refused with a word and stays there for correction.
  EntryRule (*cellRule)(const TableEditorState& s, int page, int column, int r) = nullptr;
  // Whether the rows of types 1 to 3 of row r's item hold a period's linked
  // quantity, unit price and amount where the block lies (its page and
  // columns): a number typed over all three is refused unless 0 or 1
  // (null: no item's rows do).
  bool (*linkedTriple)(const TableEditorState& s, const ApplyBlock& block, int r) = nullptr;
};

// The "page" lightRuleBelow is asked for about the name grid.
inline constexpr int nameGridRules = -1;

// The combined column of a page's value column 0.
int editor_column_offset(const TableEditorState& s);

// The state of an open editor: the window's private block.
struct TableEditorState : PrivateBlock {
  const EditorMember* member = nullptr;
  VgmWidget* window = nullptr;
  GroupWindowRecord* record = nullptr;
  int slot = 0;
  std::vector<EditorRow> rows;
  int lastColumn[maxEditorPages] = {};
  int topRow = 1;
  int page = parameterPage;
  // The input bar: the line and its mini buttons over the name grid and
  // the value grids (its grid: the one it edits), and what the editors
  // write and follow themselves, with the combo (table_editor_bar.cpp).
  InputGrid bar;
  std::unique_ptr<InputBarPolicy> barPolicy;
  int comboFilling = 0;
  int rootLevel = 0;
  long clipboardRoom = 0;              // the size the last measure gave the clipboard text
  std::vector<InputItem*> comboItems;  // the items a member's combo entries stand for

  int rowCount() const { return static_cast<int>(rows.size()); }
  // The first row of the item of row r (r itself for group rows).
  int firstRowOf(int r) const;
  // The working copy of row r's item (null for group rows).
  ItemData* copyOf(int r) const;
  void visit_work_blocks(const std::function<void(ItemData&)>& visit) override;
  // The value columns fit the copies' texts again (a centre's longer name).
  void work_blocks_changed() override;
};

TableEditorState* editor_state(VgmWidget* window);

// Opens the member's editor on a node-dispatch request (object the item,
// groupEntry the area), or raises the open one.
int open_table_editor(const EditorMember& member, const WindowRecipe& recipe, const WindowRequest& request);
// The recipe hooks every member's recipe names.
void table_editor_set_callbacks(VgmWidget* window);
void table_editor_fill(VgmWidget* window, const WindowRequest& request);
void table_editor_set_texts(VgmWidget* window);
int table_editor_save(VgmWidget* window, int query);
void table_editor_free(VgmWidget* window);
// The clipboard hooks of every member's module.
long table_editor_measure(VgmWidget* window);
void table_editor_copy(VgmWidget* window, char* buffer, int mode);
void table_editor_paste(VgmWidget* window, const char* text);

// The value grid of a page, and which page's grid a value grid is.
VgmWidget* editor_value_grid(const TableEditorState& s, int page);
// The page shows the period grid (else the parameter grid).
bool editor_period_page(const TableEditorState& s, int page);
// The notebook's page count.
int editor_page_count(const EditorMember& m);
VgmWidget* editor_name_grid(const TableEditorState& s);
// Stores value into *field when it differs and redraws the cell of row r,
// value-grid column c on the page shown. Fields of packed images are no
// aligned objects: they are assigned and the cell redrawn instead.
void editor_update_value(TableEditorState& s, int r, int column, double* field, double value);
void editor_redraw_value(TableEditorState& s, int r, int column);
// Doubles the right edge of a value cell (the last construction period's
// column), inside the cell's drawing.
void editor_double_right_rule(VgmWidget* grid);
// hasValues of every first row from the member's emptiness test.
void refresh_value_marks(TableEditorState& s);
// Widens or narrows the value columns of the page shown to their texts,
// after any change of values (typed, pasted, cut or taken as a share).
void fit_value_columns(TableEditorState& s);
// Widens the name column, and the name grid with it, to the widest name
// shown (its indent and margins with it), taking the room from the
// notebook and the value grids beside it, which keep a part wide enough to
// work in: a name the column was too narrow for was shown cut
// ("Site preparation and developme"). The column never narrows below its
// layout's width.
void fit_name_column(TableEditorState& s);
// The code of the currency of row r's working copy (empty without one).
std::string editor_currency_code(const TableEditorState& s, int r);
// The name of row r's item for the user (its name copy) or for a report.
std::string editor_row_name(const TableEditorState& s, int r, int output);
// A number as a cell shows it: 2 decimals on screen and in print, 4 in the
// input line, editDecimals for the clipboard (the locale's separators).
std::string editor_number_text(double value, CellUse use);
// The name of value-grid cell (column, row) of the page shown in a
// message: its row label on a period page, else its column heading.
std::string editor_cell_name(const TableEditorState& s, int column, int row);
// Where a value pasted into cell (column, row) of the page shown was left
// out, as the paste's message names it: the item's row, and on a period
// page its period too (the cell's name there is its row's, and a paste
// across the periods left out of one cell named no period).
std::string editor_paste_place(const TableEditorState& s, int column, int row);
// Reads a pasted cell's number (the locale's separators); a cell cut at
// the length a paste reads has none.
bool editor_clip_number(const std::string& text, double* value);
// Refuses the input line's entry for value-grid cell (column, row) of the
// page shown, which the rule does not take: the message names the cell's
// row (period pages) or column and what it takes; the entry stays in the
// input line and the block selected for its correction.
void editor_refuse_entry(TableEditorState& s, int column, int row, const EntryRule& rule);
// The same with a message of the editor's own, for an entry that no rule of
// a single cell describes (a balance it would leave below zero); the
// message is whole (with_correction_line).
void editor_refuse_entry_saying(TableEditorState& s, const std::string& message);
// A value pasted into value-grid cell (column, row) of the page shown: true
// when the member's cell rule takes it, else it is counted as left out under
// the name a typed refusal gives the cell, in its item's row.
bool editor_paste_takes(const TableEditorState& s, PasteRefusals& refusals, int column, int row, double value);
// A pasted text that is no number, left out of cell (column, row) of the
// page shown and counted in refusals with the rule of the cell, in its
// item's row; one too long to read is told as such (text_left_out).
void editor_paste_refuse(const TableEditorState& s, PasteRefusals& refusals, const std::string& text, int column,
                         int row, const EntryRule& rule);
// The number a paste brings to a value cell: a text that is no number is
// left out and counted for the cell (told when the paste is done); a blank
// cell brings nothing. True with the value.
bool editor_paste_number(const TableEditorState& s, PasteRefusals& refusals, const BlockCell& cell, double* value);
// Before a paste writes: the cells that take a number (takesNumber) and
// hold a text that is no number are left out (no longer present) and
// counted in refusals, so that no reader further on sees them.
void editor_leave_out_no_numbers(const TableEditorState& s, std::vector<BlockCell>& cells, PasteRefusals& refusals,
                                 const std::function<bool(const BlockCell&)>& takesNumber);
// The same by a rule of the member's own (one that depends on what the row
// holds at the time of the paste).
bool editor_paste_takes(const TableEditorState& s, PasteRefusals& refusals, int column, int row, double value,
                        const EntryRule& rule);
