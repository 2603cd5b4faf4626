// The results window: one modeless window per result node of a project,
// showing a table as a value grid, the results summary in its drawing area,
// or a chart (filled by the charts). Navigation combos move the window to
// another node of the same results tree; the variant buttons switch between
// the per-year and the per-period table.
#pragma once

#include "framework/window_registry.h"

#include <string>

struct ResultNode;
struct VgmWidget;

// Opens the node's window, or raises the one it has. Null when the window
// cannot be loaded.
VgmWidget* open_win_res(ResultNode* node, int slot);
// Shows the node in its window (the grid, the summary or the chart).
void show_result_node(ResultNode* node, VgmWidget* window);
// Keeps the grid's first visible cell and focus cell in the node's view of
// the variant shown.
void save_grid_view(VgmWidget* window);

// The clipboard hooks of window kind 29: the length of the selected cells'
// clipboard texts with one separator per cell after the first; the text
// itself (cells of a row parted by tabs, rows by line feeds).
long measure_win_res_selection(VgmWidget* window);
void copy_win_res_selection(VgmWidget* window, char* buffer, int mode);
std::string win_res_selection_text(VgmWidget* window);

// The results window's module (window kind 29).
extern const WindowModule resultsWindow;
// Installs what the results, calculation, chart and comparison windows add
// to the layers below (calculation progress, the charts, the menus' base
// table numbers, the printed pages of results).
void install_results_services();
