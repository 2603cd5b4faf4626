// The paste of the tax group's grids: like paste_grid_selection, but a
// value a column does not take leaves its cell alone, and the paste then
// says so (framework/paste_refusals.h).
#pragma once

#include <functional>
#include <string>

#include "framework/entry_refusal.h"
#include "framework/paste_refusals.h"

struct InputGrid;

// What a column takes from a paste and its name in the message that tells
// the values it did not take.
using PasteColumnRule = std::function<EntryRule(int column)>;
using PasteColumnName = std::function<std::string(int column)>;

// The clipboard's block from the first selected cell (with pasteOption: to
// the end of the grid), scaled by pastePercent, each value written through
// update_cell_value. Without a selected cell nothing changes: the user
// chose no place, also for a paste to the end. A value the column's rule
// (without one: any number) does not take (a rate above 100 %), or a text
// that is no number, leaves its cell alone; one message tells them once
// the paste is done.
void paste_at_selection(InputGrid& g, const char* text, const PasteColumnRule& rule = {},
                        const PasteColumnName& name = {});

// What cell (row, column) of the clipboard's block holds: none (no such
// cell, or a blank one), a number (scaled by percent into v), or a cell
// that the paste leaves out and tells, for the reason why: a text that is
// no number, one too long to read, or a number that scaled is no finite
// number or longer than a cell shows (pasted_number_left_out).
enum class PastedCell { none, number, leftOut };
PastedCell read_pasted_cell(const char* text, int row, int column, double percent, double* v,
                            PasteLeftOut* why = nullptr);
// The same with the number unscaled into v, for a paste that scales it by
// rules of its own; a number that percent would scale beyond any finite
// one, or too long for a cell, is left out all the same.
PastedCell read_pasted_number(const char* text, int row, int column, double percent, double* v,
                              PasteLeftOut* why = nullptr);

// A pasted cell left out of the grid's cell (column, row), by default a
// text that is no number or a value its rule does not take: counted in
// refusals under the cell's rule, its name and its row (grid_cell_place).
void refuse_pasted_cell(const InputGrid& g, PasteRefusals& refusals, int column, int row,
                        PasteLeftOut why = PasteLeftOut::byRule);

// read_pasted_cell for cell (column, row) of the grid, from the text's
// cell (textRow, textColumn): true with a number; a cell left out is
// counted in refusals for the grid's cell (refuse_pasted_cell).
bool take_pasted_cell(const InputGrid& g, PasteRefusals& refusals, const char* text, int textRow, int textColumn,
                      int column, int row, double percent, double* v);
// The same with the number unscaled (read_pasted_number).
bool take_pasted_number(const InputGrid& g, PasteRefusals& refusals, const char* text, int textRow, int textColumn,
                        int column, int row, double percent, double* v);
