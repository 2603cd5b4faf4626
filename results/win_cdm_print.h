// The printed form of a comparison table (print-list type 11): headline,
// the table in rank order and in project order, and the chart.
#pragma once

struct ComparisonPrintRecord;
struct PrintPage;
struct PrintPageRequest;
struct VgmWidget;

// Loads and fills "WinPrint" of win_cdm for the record; *window gets the
// form and *panel its panel "SPanl" (null when the record is missing). A
// table wider than availableWidth (0: no limit) prints as several grids,
// each with the label column.
void make_win_cdm_print_page(VgmWidget** window, VgmWidget** panel, ComparisonPrintRecord* record, int availableWidth);
// The number of grids the last page was built with (each table prints as
// one grid, or as several when it is wider than the available width).
int comparison_print_pieces();
// The page builder of page kind 11.
int build_comparison_page(const PrintPageRequest& request, PrintPage* page);
