// The printed form of the currencies ("WinPrint" of "win_curr"): the table
// of currencies with their rate statements, the accounting currency with
// the unit of the results, and the two notes, in the report language.
#include <cstring>
#include <memory>
#include <string>

#include "framework/text_numbers.h"
#include "framework/widget_texts.h"
#include "layouts/win_curr.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "print/print_grid.h"
#include "print/win_print.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/printed_form.h"
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_curr_list.h"

namespace {

using namespace layout::win_curr::WinPrint;
using Form = PrintPanelChildren;

constexpr int statementDecimals = 4;
// Has to agree with the headings and the column cases in currency_print_cell_text, which run from
// 1 to 4.
constexpr int printedColumns = 4;

// The grid's own copy of the currencies, from which its cells are read on demand.
struct CurrencyGridRecord {
  CurrencyWorkBlock work;
};

}  // namespace

std::string currency_print_cell_text(const CurrencyWorkBlock& work, int row, int column) {
  if (row == 0) {
    // Columns count from 1, so entry 0 is only a filler.
    static constexpr int headings[] = {0, 501, 487, 522, 523};
    return column >= 1 && column <= 4 ? form_text(headings[column]) : std::string();
  }
  if (row > work.currencyCount) return {};
  // Row 0 holds the headings, which puts currency 0 in row 1: row 3 shows the record at index 2.
  const CurrencyRecordImage& c = work.currencies[static_cast<std::size_t>(row) - 1].image;
  switch (column) {
    case 1: return form_text(row == 1 ? 524 : 525);
    case 2: return std::string(c.name, strnlen(c.name, sizeof c.name));
    case 3: return std::string(c.code, strnlen(c.code, sizeof c.code));
    // Empty in row 1, because the first currency has no rate statement.
    case 4: return currency_statement(work, row - 1, statementDecimals, programSeparators);
    default: return {};
  }
}

namespace {

// Cell callback of the grid. The cast relies on the widget's user data being a CurrencyGridRecord;
// with no user data the cell stays blank.
void currency_cell(VgmWidget* grid, int row, int column, std::string* text) {
  const auto* record = static_cast<const CurrencyGridRecord*>(Vgm_UserData(grid));
  *text = record ? currency_print_cell_text(record->work, row, column) : std::string();
}

// Fills the fields around the table from the same working copy the grid uses, so both show the
// same state of the currencies.
void fill_page(VgmWidget* panel, const InputItem* item, const CurrencyWorkBlock& work, int slot) {
  const std::string name = form_item_name(item, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::NameStatic), name.c_str());
  Tkit_StaticSetText(Vgm_Child(panel, Form::AccountingStatic), text_by_number(504, reportLanguage));
  const CurrencyRecordImage& accounting = work.currencies[static_cast<std::size_t>(work.accountingCurrency)].image;
  set_form_field(panel, Form::AccountingTEd, 483, std::string(accounting.name, strnlen(accounting.name, sizeof accounting.name)));
  set_form_field(panel, Form::UnitTEd, 505, unit_of_results_text(work, work.unitExponent, reportLanguage));
  Tkit_StaticSetText(Vgm_Child(panel, Form::NotesStatic), text_by_number(526, reportLanguage));
  set_form_field(panel, Form::NoteATEd, 483, work.currencyNoteA);
  set_form_field(panel, Form::NoteBTEd, 503, work.currencyNoteB);
}

}  // namespace

int make_win_curr_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  // Returns 0, meaning no page, without an item, for a slot out of range or for a project with no
  // currencies.
  if (!item || slot < 0 || slot >= slotCount || slots[slot].data.image.currencyCount == 0) return 0;
  const PrintedForm form = load_printed_form("win_curr", "WinPrint", PrintPanel);
  if (!form.window) return 0;
  auto record = std::make_unique<CurrencyGridRecord>();
  // Working on a copy gives fresh use counts without touching the project's records.
  record->work = make_currency_work(slot);
  // The plain pointer is needed because record is moved away in the very call that also reads the
  // currency count, and fill_page reads the copy after that. The new owner must therefore keep the
  // record alive at least until fill_page returns.
  const CurrencyGridRecord* kept = record.get();
  Tkit_ListSetColumnCount(Vgm_Child(form.panel, Form::CurrenciesLBox), printedColumns);
  show_printed_grid<currency_cell>(page, form, Form::CurrenciesLBox, kept->work.currencyCount, std::move(record));
  fill_page(form.panel, item, kept->work, slot);
  // The name is read back from the widget, so fill_page has to run before this.
  return hand_printed_form(page, form, Tkit_StaticText(Vgm_Child(form.panel, Form::NameStatic)));
}
