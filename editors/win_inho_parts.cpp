// What the investment editor's files share (win_inho_parts.h): the item's
// working copy, the entry defaults and the redraws of an item's cells. Its
// own file, so that the editor and its clipboard rules both call it and
// neither calls back into the other.
#include "editors/win_inho_parts.h"

#include "model/data_blocks/linked_triple.h"
#include "model/settings_record.h"

namespace inho {

InvestmentData* copy_of(const TableEditorState& s, int r) { return dynamic_cast<InvestmentData*>(s.copyOf(r)); }

double default_quantity() { return entry_form_defaults(settings.defaultEntryForm).quantity; }
double default_price() { return entry_form_defaults(settings.defaultEntryForm).price; }

void redraw_depreciation(TableEditorState& s, int r) {
  for (int c = methodColumn; c <= salvageColumn; ++c) editor_redraw_value(s, r, c);
}

void redraw_entry(TableEditorState& s, int first, int column) {
  for (int t = quantityRow; t <= disposalRow && first + t - 1 < s.rowCount(); ++t) editor_redraw_value(s, first + t - 1, column);
}

}  // namespace inho
