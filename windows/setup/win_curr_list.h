// The currencies of a project as the currency window edits them: the
// working list with its input panel's rates, the census of the currency
// references held in the project's data, deletion, and the store that
// carries a deletion through every reference.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records/currency_record.h"

struct InputItem;

struct CurrencyWorkBlock {
  int currencyCount = 0;
  std::array<CurrencyRecord, maxCurrencies> currencies;
  double editRateA = 1.0;
  double editRateB = 1.0;
  int accountingCurrency = 0;
  int unitExponent = 0;
  std::string currencyNoteA;
  std::string currencyNoteB;
  int editRow = 0;  // 1..count: a change; count + 1: a new currency; 0: none yet
  // Where each committed currency went: its new index, or -1 when deleted.
  // The references in the project's data follow on store, so a window
  // closed without storing changes nothing.
  std::array<int, maxCurrencies> newIndex{};
  // The slot's currency of new item data as the deletions left it.
  int slotCurrency = 0;
};

// The field widths of a currency's texts and of the notes.
inline constexpr std::size_t currencyNameWidth = 30;
inline constexpr std::size_t currencyCodeWidth = 6;
inline constexpr std::size_t currencyNoteWidth = 30;

// Counts the references to every currency (items' data, disposals,
// economic records and settings) into the committed records' useCount.
void take_currency_census(int slot);

// The working copy of the slot's currencies, with fresh use counts: the
// census goes into the copy, so that opening the window changes nothing in
// the project; a store writes the counts back.
CurrencyWorkBlock make_currency_work(int slot);

// A currency's rate statement, "2.0000 ABC = 3.1000 XYZ", with decimals and
// the separators of the program (locale 0) or of the system (1); empty for
// the first currency.
std::string currency_statement(const CurrencyWorkBlock& work, int index, int decimals, int locale);

// Whether currency index may go: not the first, the only, a used one, the
// accounting currency or the currency of new item data.
bool may_delete_currency(const CurrencyWorkBlock& work, int index);

// The input panel's currency into the list (editRow), with texts cut to
// their fields: a change, or a new currency at the end.
void accept_currency(CurrencyWorkBlock& work, const std::string& name, const std::string& code);

// Removes currency index; later currencies move down one place.
void delete_currency(CurrencyWorkBlock& work, int index);

// Whether the results depend on a change (*resultChange) and whether any
// text changed; answers whether anything changed.
bool currencies_modified(const CurrencyWorkBlock& work, const InputItem* item, int commitAll, bool* resultChange,
                         int slot);

// Commits the working copy: the references of moved and deleted currencies
// are renumbered first, then the records, the accounting currency, the
// unit and the notes are written; the set-up sequence goes on.
void store_currencies(CurrencyWorkBlock& work, InputItem* item, int keepResults, int slot);

// The unit of the results as a choice reads with the accounting currency
// it counts ("Thousands of Local currency"), in the language given.
std::string unit_of_results_text(const CurrencyWorkBlock& work, int exponent, int language);

// A cell of the printed currency table: row 0 the headings, then one row
// per currency (what it is, name, code, rate statement).
std::string currency_print_cell_text(const CurrencyWorkBlock& work, int row, int column);
