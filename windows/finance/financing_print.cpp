// The printed forms of an equity contribution and of a subsidy ("WinPrint"
// of "win_equ" and "win_subs"): the group, the item's name with its parent
// and grandparent, the currency, the column, the foreign part of the
// returns (equity only) and the committed values up to the last period
// that has any.
#include <algorithm>
#include <memory>
#include <string>

#include "framework/text_helpers.h"
#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_equ.h"
#include "layouts/win_subs.h"
#include "model/data_blocks/financing_data.h"
#include "model/dates/date_text.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/form_page.h"
#include "windows/common/form_texts.h"
#include "windows/common/number_field.h"
#include "windows/finance/finance_windows.h"
#include "windows/finance/financing_window.h"

namespace {

namespace equ = layout::win_equ::WinPrint;
namespace subs = layout::win_subs::WinPrint;

// Column 1 holds the period in both forms. The values start in column 2: paid in, paid back, fixed
// return and return rate for equity, paid in alone for a subsidy.
constexpr int equityColumns = 5;
constexpr int subsidyColumns = 2;

// What a printed grid shows: the committed block and the rows of entries.
struct FinancingPrintRecord {
  // Borrowed from the committed item, not copied, so the block has to stay in place as long as the
  // grid can still ask for cells.
  const FinancingData* block = nullptr;
  // 1 when the grid opens with a row for entry 0, otherwise 0. The entry of a row is the row less
  // this number: row 1 is entry 0 with the extra row and entry 1 without it.
  int leadingEntryShown = 0;
  int slot = 0;
  bool subsidy = false;
};

// Returns belong to one period a year: entries after construction whose period ends in the month
// the horizon starts in. With 2 construction periods, entries 0 to 2 are refused before any month
// is compared. The upper bound guards the index into the periods.
bool carries_returns(int entry, int slot) {
  const ProjectData& data = slots[slot].data;
  if (entry <= data.constructionPeriods() || entry >= static_cast<int>(data.periods.size())) return false;
  return data.periods[static_cast<std::size_t>(entry)].end.month == data.horizon().horizonStart.month;
}

// Supplies the text of one cell from the record attached to the grid. Row 0 is the heading, column
// 1 the period; a cell outside the form, or a grid without a record, gives empty text.
void financing_cell(VgmWidget* grid, int row, int column, std::string* text) {
  text->clear();
  const auto* r = static_cast<const FinancingPrintRecord*>(Vgm_UserData(grid));
  if (!r) return;
  const int columns = r->subsidy ? subsidyColumns : equityColumns;
  // Mirrors the columns for right-to-left reports, so that everything below can work with the
  // logical column: with 5 columns, 1 becomes 5 and 2 becomes 4.
  if (reportRtl) column = columns + 1 - column;
  if (row == 0) {
    // The heading texts are numbered consecutively from paidInHeading in column order: column 2
    // takes that number itself, column 5 the number plus 3. Inserting a column means keeping both
    // sequences in step.
    if (column >= 2 && column <= columns) *text = form_text(text_number::paidInHeading + column - 2);
    return;
  }
  const int entry = row - r->leadingEntryShown;
  if (column == 1) {
    if (row == 1 && r->leadingEntryShown == 1) {
      *text = form_text(text_number::beforeStart);
    } else if (entry >= 0 && entry < static_cast<int>(slots[r->slot].data.periods.size())) {
      format_month_year(slots[r->slot].data.periods[static_cast<std::size_t>(entry)].start, *text);
    }
    return;
  }
  if (column < 2 || column > columns) return;
  // The block may hold fewer entries than there are periods; a row past its end prints the values
  // of a default entry instead of reading beyond the vector.
  const bool present = entry >= 0 && entry < static_cast<int>(r->block->entries.size());
  const FinancingEntry e = present ? r->block->entries[static_cast<std::size_t>(entry)] : FinancingEntry{};
  switch (column) {
    case 2: *text = form_number(e.paidIn); break;
    case 3: *text = form_number(e.paidBack); break;
    // A period that carries no returns shows the no-value text rather than a number, even if the
    // entry holds one.
    case 4: *text = carries_returns(entry, r->slot) ? form_number(e.fixedReturn) : noValueText; break;
    case 5: *text = carries_returns(entry, r->slot) ? form_number(e.returnRate) : noValueText; break;
    default: break;
  }
}

// The printed rows: up to the last entry with a value, at least one.
int printed_rows(const FinancingData& block, int leadingEntryShown, bool subsidy) {
  int last = 0;
  // Searches from the end, so the first hit is the last entry with a value. Gaps before it are
  // still printed as rows. A subsidy is judged by its paid-in amount alone, the only value its
  // form shows.
  for (int e = static_cast<int>(block.entries.size()) - 1; e >= 0; --e) {
    const FinancingEntry& v = block.entries[static_cast<std::size_t>(e)];
    const bool any =
        subsidy ? v.paidIn != 0.0 : v.paidIn != 0.0 || v.paidBack != 0.0 || v.fixedReturn != 0.0 || v.returnRate != 0.0;
    if (any) {
      last = e;
      break;
    }
  }
  // Turns the entry index into a row count. With last = 6 there are 7 rows if entry 0 has its own
  // row, and 6 if not. Without any value the result would be 1 or 0, and the lower limit makes it
  // 1 in both cases.
  return std::max(last + 1 - (leadingEntryShown == 0 ? 1 : 0), 1);
}

void set_value(VgmWidget* panel, int child, int labelText, const std::string& value) {
  VgmWidget* field = Vgm_Child(panel, child);
  set_field_label_direct(field, form_label(labelText).c_str());
  Tkit_EditSetText(field, value.c_str());
}

// The child numbers of the two layouts under common names, so that one routine can fill either
// form. A rate of -1 means that the form has no such field.
struct FormChildren {
  int group, name, parent, grand, currency, column, rate, grid;
};

// The ancestors' lines print only below the given level; each line left
// empty moves the fields after it up.
void fill_fields(VgmWidget* panel, const FormChildren& c, const InputItem* item, const FinancingData& block,
                 int ancestorLevel, int rootType, int slot) {
  const ProjectData& data = slots[slot].data;
  Tkit_StaticSetText(Vgm_Child(panel, c.group), form_item_name(data.itemRoot(rootType), slot).c_str());
  set_value(panel, c.name, text_number::itemLabel, form_item_name(item, slot));
  int emptyLines = 0;
  // An item at ancestorLevel or above shows no ancestors. With level 3 as the limit and parents
  // one level up, an item at level 5 shows its parent and grandparent, one at level 4 its parent
  // only.
  const InputItem* parent = item->level > ancestorLevel ? item->parent : nullptr;
  const InputItem* grand = parent && parent->level > ancestorLevel ? parent->parent : nullptr;
  Tkit_StaticSetText(Vgm_Child(panel, c.parent), parent ? form_item_name(parent, slot).c_str() : "");
  Tkit_StaticSetText(Vgm_Child(panel, c.grand), grand ? form_item_name(grand, slot).c_str() : "");
  // A grandparent is looked up only through a shown parent, so the empty lines are always the last
  // of the ancestor lines and the fields below can close up by 0, 1 or 2 lines.
  emptyLines = (parent ? 0 : 1) + (grand ? 0 : 1);
  const int currency = block.image.header.currency;
  set_value(panel, c.currency, text_number::currencyLabel, form_currency_name(currency, slot));
  set_value(panel, c.column, text_number::basisLabel,
            form_text(block.image.header.currencyColumn ? text_number::foreign : text_number::local));
  // The foreign part of the returns is a share of them: a plain percent,
  // not a yearly rate's "p.a.".
  if (c.rate >= 0)
    set_value(panel, c.rate, textForeignReturnsLabel, format_percent(block.image.returnRate, 2, 0, 0, nullptr));
  if (emptyLines == 0) return;
  // The grid moves with the fields, or a gap would stay between them. The name and ancestor lines
  // lie above the gap and keep their place.
  for (int child : {c.currency, c.column, c.rate, c.grid}) {
    if (child >= 0) move_form_line_up(Vgm_Child(panel, child), emptyLines);
  }
}

int build_form(const PrintPageRequest& request, PrintPage* page, bool subsidy) {
  // Without a block the form is given up here with 0, before a window has been loaded.
  const auto* block = form_block<FinancingData>(request);
  if (!block) return 0;
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  const char* module = subsidy ? "win_subs" : "win_equ";
  VgmWidget* window = Vgm_LoadWindow(module, "WinPrint");
  if (!window) return 0;
  const FormChildren c = subsidy
                             ? FormChildren{subs::PrintPanelChildren::GroupStatic,
                                            subs::PrintPanelChildren::NameTEd,
                                            subs::PrintPanelChildren::ParentStatic,
                                            subs::PrintPanelChildren::GrandStatic,
                                            subs::PrintPanelChildren::CurrencyTEd,
                                            subs::PrintPanelChildren::ColumnTEd,
                                            -1,
                                            subs::PrintPanelChildren::SubsLBox}
                             : FormChildren{equ::PrintPanelChildren::GroupStatic,  equ::PrintPanelChildren::NameTEd,
                                            equ::PrintPanelChildren::ParentStatic, equ::PrintPanelChildren::GrandStatic,
                                            equ::PrintPanelChildren::CurrencyTEd,  equ::PrintPanelChildren::ColumnTEd,
                                            equ::PrintPanelChildren::RateTEd,      equ::PrintPanelChildren::EquLBox};
  const int panelChild = subsidy ? static_cast<int>(subs::PrintPanel) : static_cast<int>(equ::PrintPanel);
  VgmWidget* panel = Vgm_Child(window, panelChild);
  Res_SetCallback(panel, print_window_event);
  VgmWidget* grid = Vgm_Child(panel, c.grid);
  auto record = std::make_unique<FinancingPrintRecord>();
  record->block = block;
  record->leadingEntryShown = slots[slot].data.image.stbEnabled == 1 ? 1 : 0;
  record->slot = slot;
  record->subsidy = subsidy;
  // The row count is taken while the record is still held here; the next call moves the record
  // away, and the pointer is null afterwards.
  const int rows = printed_rows(*block, record->leadingEntryShown, subsidy);
  show_form_grid<financing_cell>(page, window, grid, std::move(record), rows, subsidy ? subsidyColumns : equityColumns);
  // The ancestor lines of a subsidy start one level deeper in the tree than those of an equity
  // contribution, hence 4 against 3.
  fill_fields(panel, c, item, *block, subsidy ? 4 : 3, subsidy ? rootSubsidies : rootEquity, slot);
  // Sizing goes through financing_cell, which returns empty text until the record is attached, so
  // it has to follow show_form_grid. It also comes after fill_fields, which may have moved the
  // grid up.
  size_print_grid(grid, financing_cell);
  return finish_form_page(page, window, panel, form_item_name(item, slot));
}

}  // namespace

// Both entry points return 0 when the block or the window cannot be had, otherwise the result of
// finish_form_page.
int make_win_equ_print_page(const PrintPageRequest& request, PrintPage* page) {
  return build_form(request, page, false);
}
int make_win_subs_print_page(const PrintPageRequest& request, PrintPage* page) {
  return build_form(request, page, true);
}
