// The investment window's working copy and grid: starting, comparing and
// committing the copy, the cells and their drawing, the typed value and the
// clipboard over blocks of the quantity, price and amount columns.
#pragma once

#include <functional>

#include "framework/input_grid_callbacks.h"
#include "windows/invest/invest_windows.h"

struct VgmDrawnCell;
struct VgmWidget;

// The working copy from the item's committed block (or the defaults).
void start_investment_work(InvestmentWindowState& s, InputItem* item);
// The working copy differs from what is committed (a new item: it holds
// values other than the defaults).
bool investment_work_differs(const InvestmentWindowState& s);
// Commits the working copy; a copy of defaults only frees the block, makes
// the item new again and deletes its counterpart (deleteCounterpart).
void commit_investment_work(InvestmentWindowState& s, const std::function<void(InputItem*)>& deleteCounterpart);

// The entry a grid row shows, or null.
InvestmentEntry* entry_of_row(InvestmentWindowState& s, int row);
// Hands the window's widgets to the grid and sizes its used area.
void attach_investment_grid(InvestmentWindowState& s, VgmWidget* window, const InputGridChildren& children);
void set_investment_grid_headings(InvestmentWindowState& s);
// Draws the cell (event 212): its text, the double lines of the last
// construction period and (when asked) of the depreciation start, the
// disposal mark.
void draw_investment_cell(InvestmentWindowState& s, const VgmDrawnCell& cell, bool depreciationLine);

long measure_investment_selection(InvestmentWindowState& s);
void copy_investment_selection(InvestmentWindowState& s, char* buffer, int mode);
void paste_investment_selection(InvestmentWindowState& s, const char* text);
