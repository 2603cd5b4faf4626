// The results summary of a calculated project: 42 lines of three values
// read from the slot's table store, and the texts of the three panels that
// show them (project data, financial summary, indicators). The results
// window's summary area and the printed summary page read both.
#pragma once

#include <array>
#include <string>

// Line k, column c at index 3k + c.
struct ResultsSummary {
  std::array<double, 42 * 3> values{};
  double at(int line, int column) const { return values[static_cast<std::size_t>(line * 3 + column)]; }
  double& at(int line, int column) { return values[static_cast<std::size_t>(line * 3 + column)]; }
};

inline constexpr int summaryPanelLines[3] = {15, 48, 11};

// Fills the summary from the slot's table store (opened and closed here).
// Rows the store lacks read as zeros.
void read_results_summary(ResultsSummary& summary, int slot);
// The text of cell (panel, row, column); output 0 in the interface
// language, 1 in the output language. Cells the summary does not name are
// empty.
std::string summary_cell_text(const ResultsSummary& summary, int panel, int row, int column, int output, int slot);
