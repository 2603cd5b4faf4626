/*
 * Takes a snapshot of the comparison table for the print list and turns it into the texts and
 * chart values of the printout. The record copies values, ranks, statuses and project names, so
 * later steps need the record and not the window's table. Label texts are the exception: they are
 * looked up when a cell is asked for. Rows go in pairs, a value row followed by its rank row, and
 * the cell texts rely on that parity.
 */
#include "results/comparison_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "framework/text_helpers.h"
#include "framework/window_context.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/languages.h"
#include "model/text/texts.h"
#include "results/comparison_table.h"

// The caller owns the returned record. Projects are renumbered from button numbers to consecutive
// record positions, with recordOf as the way back from button to position.
ComparisonPrintRecord* make_comparison_print_record_of(const ComparisonState& s, int slot) {
  auto record = std::make_unique<ComparisonPrintRecord>();
  record->slot = slot;
  const std::vector<int> chosen = chosen_buttons(s);
  int recordOf[comparisonButtons] = {-1, -1, -1, -1, -1};
  for (int k : chosen) {
    const int j = record->projectCount++;
    std::snprintf(record->projectName[j], sizeof record->projectName[j], "%s", slots[s.buttonSlot[k]].fileName.c_str());
    record->projectButton[j] = k;
    recordOf[k] = j;
  }
  const int m = record->projectCount;
  for (int r = 0; r < s.rowCount && record->rowCount < comparisonPrintRows; ++r) {
    const bool valueRow = r % 2 == 0;
    // A rank row reads the value row above it, so one mark takes both rows of the pair.
    const IndicatorRow& v = s.rows[static_cast<std::size_t>(valueRow ? r : r - 1)];
    if (!v.marked) continue;
    ComparisonPrintRow& out = record->rows[record->rowCount];
    out.labelKind = v.labelKind;
    out.label = v.label;
    out.labelNumber = v.labelNumber;
    // The chart's row is renumbered too: with the first pair unmarked, table row 2 becomes record
    // row 0.
    if (r == s.chartRow) record->chartRow = record->rowCount;
    for (int j = 0; j < m; ++j) {
      const int k = chosen[static_cast<std::size_t>(j)];
      // order[j] is the button at rank j, negative where there is none. With buttons 0, 2, 4
      // chosen and the order 4, 0, 2, the ranked projects are positions 2, 0, 1, and button 0 gets
      // rank 2.
      const int ranked = v.order[j];
      if (valueRow) {
        out.rankedValue[j] = ranked >= 0 ? v.value[ranked] : 0.0;
        out.value[j] = v.value[k];
      } else {
        out.rankedProject[j] = ranked >= 0 ? recordOf[ranked] : 0;
        for (int i = 0; i < m; ++i)
          if (v.order[i] == k) out.rankOf[j] = i + 1;
      }
      out.rankedStatus[j] = ranked >= 0 ? v.status[ranked] : 0;
      out.status[j] = v.status[k];
    }
    ++record->rowCount;
  }
  return record.release();
}

// Null also when the window has no context or its private data is of another type.
ComparisonPrintRecord* make_comparison_print_record(VgmWidget* window, int slot) {
  WindowContext* ctx = context_of_window(window);
  auto* state = ctx ? dynamic_cast<ComparisonState*>(ctx->privateData.get()) : nullptr;
  return state ? make_comparison_print_record_of(*state, slot) : nullptr;
}

std::string comparison_print_label(int row, const ComparisonPrintRecord& record) {
  if (row < 1 || row > record.rowCount) return {};
  const ComparisonPrintRow& r = record.rows[row - 1];
  std::string label = r.labelKind ? text_by_number(r.label, 1) : item_name(r.label, 4, 1, record.slot);
  if (r.labelNumber <= 0) return label;
  char number[32];
  // Right to left the number goes in front of the label in the string, "3 " and the label, instead
  // of the label and " 3".
  if (outputRtl) {
    std::snprintf(number, sizeof number, "%d ", r.labelNumber);
    return number + label;
  }
  std::snprintf(number, sizeof number, " %d", r.labelNumber);
  return label + number;
}

namespace {

// Only a status other than 1 and 2 lets the number itself be printed.
std::string status_text(double value, int status) {
  if (status == 1) return text_by_number(978, 1);
  if (status == 2) return "---";
  return format_decimal(value, settings.numberDecimals, 0);
}

}  // namespace

std::string comparison_print_cell_text(const ComparisonPrintRecord& record, int rankOrder, int gridRow,
                                       int gridColumn) {
  const int m = record.projectCount;
  if (gridRow < 0 || gridRow > record.rowCount || gridColumn < 1 || gridColumn > m + 1) return {};
  // This is -1 for the label column; both branches below return for column 1 before j is used as
  // an index.
  const int j = gridColumn - 2;
  if (gridRow == 0) {
    if (gridColumn == 1) return {};
    return rankOrder ? std::to_string(gridColumn - 1) : std::string(record.projectName[j]);
  }
  const bool valueRow = (gridRow - 1) % 2 == 0;
  if (gridColumn == 1) return valueRow ? comparison_print_label(gridRow, record) : std::string();
  const ComparisonPrintRow& r = record.rows[gridRow - 1];
  if (rankOrder) {
    if (valueRow) return status_text(r.rankedValue[j], r.rankedStatus[j]);
    const int p = r.rankedProject[j];
    return p >= 0 && p < m ? std::string(record.projectName[p]) : std::string();
  }
  if (valueRow) return status_text(r.value[j], r.status[j]);
  if (r.status[j] == 1) return text_by_number(978, 1);
  if (r.status[j] == 2) return "---";
  return std::to_string(r.rankOf[j]);
}

// Only the diagonal is filled, so each series has a value in its own category alone: with 3
// projects these are indexes 0, 4 and 8. A project whose status is not 0 keeps 0.0.
void fill_comparison_print_chart(ComparisonPrintRecord* record) {
  std::fill(std::begin(record->chartValues), std::end(record->chartValues), 0.0);
  const int m = record->projectCount;
  const ComparisonPrintRow& r = record->rows[std::clamp(record->chartRow, 0, comparisonPrintRows - 1)];
  for (int i = 0; i < m; ++i)
    if (r.rankedStatus[i] == 0) record->chartValues[i * m + i] = r.rankedValue[i];
}
