// A number pasted into a window's grid as another program writes it,
// grouped in threes ("250,000"), is read as that number, as the table
// editors read it: each grid read the clipboard with the locale's
// separators alone, and a grouped number the locale does not write gave 0
// or nothing. Each case is a grid cell of the typed-field tables: the
// cell clicked, the grouped form of the row's entry pasted through Edit >
// Paste, the cell shows what the row typed shows, and after OK the project
// holds what the row's reader finds. A cell is read up to its 200th
// character in every grid alike, where some grids read 199 and others 399;
// a longer cell is left out and told in every grid alike, where its first
// 200 characters were read as another number.
#include <gtest/gtest.h>

#include <string>

#include "framework/commands.h"
#include "model/clipboard_text.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/tree/input_item.h"
#include "toolkit/gui/vgm_window.h"
#include "typed_fields_tables.h"
#include "user_driver.h"

namespace {

using typed::Group;
using typed::Program;
using typed::Row;
using typed::Table;
using typed::Way;

struct Paste {
  const Table& (*table)();
  const char* way;
  const char* grid;
  const char* typed;  // the typed-field row's entry
  const char* pasted;
};

// The grids that read a pasted number in a grouping the locale here does
// not write (it groups with none).
const Paste pastes[] = {
    {typed::finance_table, "equity", "EquLBox", "250000", "250,000"},
    {typed::finance_table, "subsidies", "SubsLBox", "-2000", "-2,000"},
    {typed::finance_table, "taxes", "TaxLBox", "1500", "1 500"},
    {typed::finance_table, "allowances", "YearLBox", "4000", "4,000"},
    {typed::invest_table, "investment", "GridLBox", "1500", "1,500"},
    {typed::invest_table, "sales", "SalesLBox", "40000", "40,000"},
    {typed::set_up_table, "opening values", "ALBox", "1200", "1,200"},
};

struct Found {
  const Row* row = nullptr;
  const char* file = nullptr;
};

Found row_of(const Paste& c) {
  for (const Group& g : c.table().groups)
    for (const Row& row : g.rows)
      if (std::string(row.way) == c.way && std::string(row.field) == c.grid && std::string(row.typed) == c.typed)
        return {&row, g.file};
  return {};
}

const Way* way_of(const Table& table, const char* name) {
  for (const Way& w : table.ways)
    if (std::string(w.name) == name) return &w;
  return nullptr;
}

// What a case puts on the clipboard.
using Pasted = std::string (*)(const Paste&);

std::string grouped(const Paste& c) { return c.pasted; }

// The row's entry with leading zeros up to exactly the characters a paste
// reads of a cell: a grid that read one character less would find a tenth
// of the entry.
std::string padded_to_the_cell_length(const Paste& c) {
  std::string entry = c.typed, sign;
  if (entry.front() == '-') {
    sign = "-";
    entry.erase(0, 1);
  }
  const std::size_t zeros = static_cast<std::size_t>(pasteCellLength) - sign.size() - entry.size();
  return sign + std::string(zeros, '0') + entry;
}

// The same with one zero more: longer than a paste reads, a cell whose
// first 200 characters read as a tenth of the entry.
std::string padded_past_the_cell_length(const Paste& c) {
  std::string text = padded_to_the_cell_length(c);
  text.insert(text.front() == '-' ? 1 : 0, "0");
  return text;
}

// The cases whose rows work on the project file. A cell left out keeps
// what it showed, and the paste tells it; Cancel (and No to keeping a
// change) then leaves the window.
void paste_numbers(const std::string& file, Pasted pasted, bool leftOut = false) {
  const Program p = typed::open_program(file);
  ASSERT_GE(p.slot, 0);
  user::ProgramCommands commands;
  int ran = 0;
  for (const Paste& c : pastes) {
    const Found found = row_of(c);
    ASSERT_NE(found.row, nullptr) << c.way << " " << c.grid << " " << c.typed;
    if (file != found.file) continue;
    const Row& row = *found.row;
    const std::string text = pasted(c);
    SCOPED_TRACE(std::string(c.way) + " " + c.grid + " pasted \"" + text + "\"");
    const Way* way = way_of(c.table(), c.way);
    ASSERT_NE(way, nullptr);
    user::Messages messages;
    way->open(p);
    VgmWidget* window = Tkit_MdiActiveWindow();
    ASSERT_NE(window, nullptr);
    if (row.before) row.before(window);
    VgmWidget* grid = typed::child(window, c.grid);
    ASSERT_NE(grid, nullptr);
    // Copied in another program first, then the cell clicked.
    user::put_on_clipboard(text);
    user::click_cell(grid, row.column, row.row);
    const std::string before = user::cell(grid, row.column, row.row);
    ASSERT_TRUE(user::choose_command(window, commandPaste));
    if (leftOut) {
      EXPECT_EQ(user::cell(grid, row.column, row.row), before) << "the cut cell was read";
      EXPECT_EQ(messages.shown.size(), 1u) << "the cell left out was not told";
      if (!messages.shown.empty()) {
        EXPECT_EQ(messages.shown.front().number, messageGivenText);
      }
      // Whatever the paste changed is not kept.
      messages.answer(3);
      user::cancel(window);
      ASSERT_FALSE(Vgm_WindowExists(window));
      ++ran;
      continue;
    }
    EXPECT_EQ(user::cell(grid, row.column, row.row), row.shown);
    if (row.after) row.after(window);
    for (int answer : row.answers) messages.answer(answer);
    user::ok(window);
    ASSERT_FALSE(Vgm_WindowExists(window)) << "OK did not store the pasted number";
    EXPECT_EQ(row.stored(p), row.holds);
    ++ran;
  }
  EXPECT_GT(ran, 0) << "no case works on " << file;
}

TEST_F(TypedFieldsTest, AGroupedNumberPastedIntoAGridIsReadAsThatNumber) {
  runWithSteps([&] { paste_numbers("examples/fish_cannery.Q30", grouped); });
}

TEST_F(TypedFieldsTest, AGroupedNumberPastedIntoAGridOfTheFullExampleIsReadAsThatNumber) {
  runWithSteps([&] { paste_numbers("tests/data/example_full_project.Q30", grouped); });
}

TEST_F(TypedFieldsTest, APastedCellIsReadUpToTheSameLengthInEveryGrid) {
  runWithSteps([&] { paste_numbers("examples/fish_cannery.Q30", padded_to_the_cell_length); });
}

TEST_F(TypedFieldsTest, APastedCellIsReadUpToTheSameLengthInEveryGridOfTheFullExample) {
  runWithSteps([&] { paste_numbers("tests/data/example_full_project.Q30", padded_to_the_cell_length); });
}

TEST_F(TypedFieldsTest, ALongerPastedCellIsLeftOutAndToldInEveryGrid) {
  runWithSteps([&] { paste_numbers("examples/fish_cannery.Q30", padded_past_the_cell_length, true); });
}

TEST_F(TypedFieldsTest, ALongerPastedCellIsLeftOutAndToldInEveryGridOfTheFullExample) {
  runWithSteps([&] { paste_numbers("tests/data/example_full_project.Q30", padded_past_the_cell_length, true); });
}

// A number pasted into a single-line field is read as a grid reads its
// cell, and neither takes a number that is not finite, nor one longer than
// it shows: a cell longer than a paste reads (4,996 blanks then "12345",
// which a field read cut as 1234; "1" and 400 zeros, which it showed as
// "inf"), a number that the paste's percentage scales beyond any finite one,
// and "1" and 150 zeros (taken by a field of no length of its own and a
// grid, and shown as a number of 158 characters) leave the value as it
// was, and the message says why, where a grid told a cut cell as a text
// that "takes a number". Each place is reached as a user reaches it: the
// field or the cell clicked, Edit > Paste, the percentage answered.
TEST_F(TypedFieldsTest, APastedCellTooLongOrScaledPastAnyNumberLeavesAFieldOrAGridAndSaysWhy) {
  const std::string tooLong = ": the pasted text is too long to read (a paste reads 200 characters of a cell).";
  const std::string notFinite = ": the pasted number, scaled by the paste's percentage, is too large for any number.";
  struct Place {
    const char* what;
    typed::Step open;
    const char* field;  // a field, or a grid and its cell
    int column = 0, row = 0;
    // Why "1" and 150 zeros is left out: longer than the characters the
    // field holds (its length, or the longest number text the program
    // writes), or beyond the 16-bit integer an integer field holds.
    std::string longNumber = {};
  };
  const auto longer = [](int characters) {
    return ": the pasted number is longer than the " + std::to_string(characters) + " characters the field holds.";
  };
  const Place places[] = {
      {"a real field", typed::item_window(kindFinancing, {1, 1}), "CurrencyPanel/RateTEd", 0, 0, longer(10)},
      {"an integer field", typed::item_window(kindHorizon), "ProductionPanel/YearsTEd", 0, 0,
       " takes a number from -32768 to 32767."},
      {"a grid's cell", typed::item_window(kindFinancing, {1, 1}), "EquLBox", 1, 1, longer(longestNumberText)},
      {"a real field of no length of its own", typed::item_window(kindProductionCosts, {2, 1}),
       "FormPanel/FixedAmountTEd", 0, 0, longer(longestNumberText)},
  };
  struct Pasted {
    const char* what;
    std::string text;
    std::string percent;  // empty: as the dialog shows it, 100
    std::string says;     // empty: the place's reason for a long number
  };
  const Pasted pasted[] = {
      {"4,996 blanks then 12345", std::string(4996, ' ') + "12345", "", tooLong},
      {"1 and 400 zeros", "1" + std::string(400, '0'), "", tooLong},
      {"1 and 150 zeros at 1 and 200 zeros %", "1" + std::string(150, '0'), "1" + std::string(200, '0'), notFinite},
      {"1 and 150 zeros", "1" + std::string(150, '0'), "", ""},
  };
  runWithSteps([&] {
    const Program p = typed::open_program("examples/fish_cannery.Q30");
    ASSERT_GE(p.slot, 0);
    for (const Place& place : places) {
      for (const Pasted& c : pasted) {
        SCOPED_TRACE(std::string(place.what) + ", " + c.what);
        const std::string& says = c.says.empty() ? place.longNumber : c.says;
        user::ProgramCommands commands;
        if (!c.percent.empty()) commands.answer_paste(c.percent);
        user::Messages messages;
        place.open(p);
        VgmWidget* window = Tkit_MdiActiveWindow();
        ASSERT_NE(window, nullptr);
        VgmWidget* target = typed::child(window, place.field);
        ASSERT_NE(target, nullptr);
        const bool grid = place.column > 0;
        auto shown = [&] { return grid ? user::cell(target, place.column, place.row) : user::text(target); };
        user::put_on_clipboard(c.text);
        if (grid)
          user::click_cell(target, place.column, place.row);
        else
          user::click(target);
        const std::string before = shown();
        ASSERT_TRUE(user::choose_command(window, commandPaste));
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(messages.shown.size(), 1u) << "the value left out was not told";
        if (!messages.shown.empty()) {
          const std::string& said = messages.shown.front().argument;
          EXPECT_EQ(messages.shown.front().number, messageGivenText);
          EXPECT_TRUE(said.size() >= says.size() && said.compare(said.size() - says.size(), says.size(), says) == 0)
              << said;
        }
        // Nothing was changed: the window leaves without a question (one
        // that took the value is left without keeping it).
        messages.answer(3);
        user::cancel(window);
        ASSERT_FALSE(Vgm_WindowExists(window));
      }
    }
  });
}

}  // namespace
