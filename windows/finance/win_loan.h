// The parts of the loan module ("win_loan") that its files share: the
// window's state, the pages' fill and callbacks, and the dialog of the
// depreciation of capitalised amounts.
#pragma once

#include <string>

#include "framework/window_context.h"
#include "model/loans/loan_work.h"

struct InputItem;
struct VgmWidget;

// The window's private block: the working copy (hung on the item as its
// workCopy while the window is open) and what the window keeps of its own.
struct LoanWindowState : PrivateBlock {
  LoanWork work;
  bool stored = false;  // the close protocol committed the working copy
  void visit_work_blocks(const std::function<void(ItemData&)>& visit) override { visit(work.loan); }
};

LoanWork* loan_work(const VgmWidget* window);
InputItem* loan_item(const VgmWidget* window);

// Widgets by their place: a page's child, a panel's child.
VgmWidget* loan_page_child(VgmWidget* window, int page, int child);
VgmWidget* loan_page_panel_child(VgmWidget* window, int page, int panel, int child);

// A combo's callback that hands an entry chosen in it to `chosen`, with
// the window and its working copy.
long handle_loan_combo_event(VgmWidget* combo, int event,
                             void (*chosen)(VgmWidget* window, LoanWork& work, VgmWidget* combo, int entry));
template <void (*chosen)(VgmWidget* window, LoanWork& work, VgmWidget* combo, int entry)>
long loan_combo_event(VgmWidget* combo, int event, void*) {
  return handle_loan_combo_event(combo, event, chosen);
}

// Texts the loan's pages show.
std::string loan_date_text(PackedDate date);
std::string loan_number_text(double value, int decimals);

// The conditions page and the per-period list (win_loan.cpp).
void fill_loan_conditions(VgmWidget* window, bool fillChoices);
void show_loan_date_corrections(VgmWidget* window, const LoanDateCorrections& corrections);
void refresh_loan_rows(VgmWidget* window, int oldRows);
void update_loan_total(VgmWidget* window);
// The row of "LoanLBox" selected, or -1.
int selected_loan_row(VgmWidget* window);

// The pages of the dated lists, the capitalisation and the fees
// (win_loan_lists.cpp).
void set_loan_list_callbacks(VgmWidget* window);
void fill_loan_lists(VgmWidget* window);
void set_loan_list_texts(VgmWidget* window);
void show_capitalisation_dates(VgmWidget* window, bool keepSelection);
void set_list_buttons(VgmWidget* window, DatedList list, bool editing);
VgmWidget* dated_list_box(VgmWidget* window, DatedList list);
// A cell's text of a dated list (clipboard: the clipboard's decimals).
std::string dated_cell_text(VgmWidget* window, DatedList list, int column, int row, bool clipboard);

// Tab from field to field in reading order (win_loan_tab_order.cpp).
void set_loan_tab_order(VgmWidget* window);

// The dialog of the depreciation (win_loan_depreciation.cpp): kind 0
// interest, 1 fees.
void open_loan_depreciation(VgmWidget* loanWindow, DepreciationKind kind);
