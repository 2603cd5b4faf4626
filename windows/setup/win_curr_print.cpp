// The printed form of the currencies ("WinPrint" of "win_curr"): the table
// of currencies with their rate statements, the accounting currency with
// the unit of the results, and the two notes, in the report language.
#include <cstring>
#include <memory>
#include <string>

#include "framework/widget_texts.h"
#include "layouts/win_curr.h"
#include "model/project_slot.h"
#include "model/text/label_text.h"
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
#include "windows/setup/setup_windows.h"
#include "windows/setup/win_curr_list.h"

namespace {

using namespace layout::win_curr::WinPrint;
using Form = PrintPanelChildren;

constexpr int reportLanguage = 1;
constexpr int statementDecimals = 4;
constexpr int programSeparators = 0;

struct CurrencyGridRecord {
  CurrencyWorkBlock work;
};

std::string plain(int n) {
  std::string text = text_by_number(n, reportLanguage);
  set_label_colon(text, 0, reportLanguage);
  return text;
}

std::string label(int n) {
  std::string text = text_by_number(n, reportLanguage);
  set_label_colon(text, 1, reportLanguage);
  return text;
}

}  // namespace

std::string currency_print_cell_text(const CurrencyWorkBlock& work, int row, int column) {
  if (row == 0) {
    static constexpr int headings[] = {0, 501, 487, 522, 523};
    return column >= 1 && column <= 4 ? plain(headings[column]) : std::string();
  }
  if (row > work.currencyCount) return {};
  const CurrencyRecordImage& c = work.currencies[static_cast<std::size_t>(row) - 1].image;
  switch (column) {
    case 1: return plain(row == 1 ? 524 : 525);
    case 2: return std::string(c.name, strnlen(c.name, sizeof c.name));
    case 3: return std::string(c.code, strnlen(c.code, sizeof c.code));
    case 4: return currency_statement(work, row - 1, statementDecimals, programSeparators);
    default: return {};
  }
}

namespace {

void currency_cell(VgmWidget* grid, int row, int column, std::string* text) {
  const auto* record = static_cast<const CurrencyGridRecord*>(Vgm_UserData(grid));
  *text = record ? currency_print_cell_text(record->work, row, column) : std::string();
}

long currency_grid_event(VgmWidget* grid, int event, void* data) {
  if (event != Ev_DrawCell) return Tkit_ListDefaultEvent(grid, event, data);
  std::string text;
  currency_cell(grid, Tkit_ListCursorRow(grid), Tkit_ListCursorColumn(grid), &text);
  Tkit_ListDrawCellText(grid, text.c_str());
  return 0;
}

void set_value(VgmWidget* panel, int child, int labelText, const std::string& value) {
  VgmWidget* field = Vgm_Child(panel, child);
  set_field_label_direct(field, label(labelText).c_str());
  Tkit_EditSetText(field, value.c_str());
}

void fill_page(VgmWidget* panel, const InputItem* item, const CurrencyWorkBlock& work, int slot) {
  const char* name = item_name(item->nameNumber, item->listKind, reportLanguage, slot);
  Tkit_StaticSetText(Vgm_Child(panel, Form::NameStatic), name ? name : "");
  Tkit_StaticSetText(Vgm_Child(panel, Form::AccountingStatic), text_by_number(504, reportLanguage));
  const CurrencyRecordImage& accounting = work.currencies[static_cast<std::size_t>(work.accountingCurrency)].image;
  set_value(panel, Form::AccountingTEd, 483, std::string(accounting.name, strnlen(accounting.name, sizeof accounting.name)));
  set_value(panel, Form::UnitTEd, 505, unit_of_results_text(work, work.unitExponent, reportLanguage));
  Tkit_StaticSetText(Vgm_Child(panel, Form::NotesStatic), text_by_number(526, reportLanguage));
  set_value(panel, Form::NoteATEd, 483, work.currencyNoteA);
  set_value(panel, Form::NoteBTEd, 503, work.currencyNoteB);
}

}  // namespace

int make_win_curr_print_page(const PrintPageRequest& request, PrintPage* page) {
  const auto* item = static_cast<const InputItem*>(request.object);
  const int slot = request.slot;
  if (!item || slot < 0 || slot >= slotCount || slots[slot].data.image.currencyCount == 0) return 0;
  VgmWidget* window = Vgm_LoadWindow("win_curr", "WinPrint");
  if (!window) return 0;
  VgmWidget* panel = Vgm_Child(window, PrintPanel);
  Res_SetCallback(panel, print_window_event);
  VgmWidget* grid = Vgm_Child(panel, Form::CurrenciesLBox);
  Res_SetCallback(grid, currency_grid_event);
  auto record = std::make_unique<CurrencyGridRecord>();
  record->work = make_currency_work(slot);
  const CurrencyWorkBlock& work = record->work;
  Tkit_ListSetRowCount(grid, work.currencyCount);
  Tkit_ListSetColumnCount(grid, 4);
  Vgm_ShowWindow(window);
  keep_page_record(page, grid, std::move(record));
  size_print_grid(grid, currency_cell);
  const auto* kept = static_cast<const CurrencyGridRecord*>(Vgm_UserData(grid));
  fill_page(panel, item, kept->work, slot);
  page->document = panel;
  page->ownWindow = window;
  page->title = Tkit_StaticText(Vgm_Child(panel, Form::NameStatic));
  return 1;
}
