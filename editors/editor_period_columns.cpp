// The period columns of the editors with a column for period 0
// (editor_period_columns.h).
#include "editors/editor_period_columns.h"

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/texts.h"

namespace {

// A heading of 10 characters or more is broken in two lines at a blank
// outside the outer 20 % of it.
constexpr int wrapLength = 10;
constexpr int wrapMargin = 20;

}  // namespace

int lead_column(const TableEditorState& s) { return slots[s.slot].data.image.stbEnabled == 1 ? 1 : 0; }

int entry_of_column(const TableEditorState& s, int column) { return column - lead_column(s); }

std::string period_column_heading(const TableEditorState& s, int column, int output) {
  const ProjectData& data = slots[s.slot].data;
  std::string text;
  if (lead_column(s) && column == 1) {
    text = text_by_number(text_number::beforeStart, output);
  } else {
    const int period = entry_of_column(s, column);
    if (period >= 1 && period < static_cast<int>(data.periods.size())) format_month_year(data.periods[static_cast<std::size_t>(period)].start, text);
  }
  wrap_title(text, wrapLength, wrapMargin);
  return text;
}
