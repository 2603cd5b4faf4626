// The loan table editor on the loans example: opening, the terms that
// follow a typed or chosen value, the lists, the clipboard, committing on
// close and the printed table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/editor_print_table.h"
#include "editors/table_editor.h"
#include "editors/win_loho_parts.h"
#include "framework/commands.h"
#include "framework/text_numbers.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "editor_values_mark.h"
#include "gui_test_support.h"
#include "model/data_blocks/loan_data.h"
#include "model/dates/date_text.h"
#include "model/project_file/project_file.h"
#include "model/project_slot.h"
#include "model/records/allocation_key.h"
#include "model/settings_record.h"
#include "model/text/hundredths.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print/print_run.h"
#include "print_results_fixture.h"
#include "support/tables_tool.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_color.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "tools/samples/sample_setup.h"
#include "user_driver.h"

namespace {

using namespace loan_editor;

constexpr int loanEntry = 6;
// The assignment page's first column: the currency column.
constexpr int currencyColumnOfAssignment = 1;
// The date columns of the first drawing and the first rate change; each
// entry's amount follows its date.
constexpr int firstDrawingDateColumn = 2, firstRateDateColumn = 3;

std::vector<std::string>* shownMessages = nullptr;
// The answer to the question whether to store changes; Cancel, the box's
// own default, keeps the editor open as it stands.
int closeAnswer = answerCancel;

int note_message(int message, const char* argument) {
  if (shownMessages) shownMessages->push_back(std::to_string(message) + ":" + (argument ? argument : ""));
  return 0;
}

int answer_close(int message, const char* argument, int) {
  note_message(message, argument);
  return closeAnswer;
}

PackedDate d(int day, int month, int year) { return PackedDate::make(day, month, year); }

std::string date_text(PackedDate date) {
  std::string t;
  format_date(date, t);
  return t;
}

// A month as the editor names it ("12.2021").
std::string month_text(PackedDate date) {
  std::string t;
  format_month_year(date, t);
  return t;
}
std::vector<std::string> month_texts(std::initializer_list<PackedDate> dates) {
  std::vector<std::string> texts;
  for (PackedDate date : dates) texts.push_back(month_text(date));
  return texts;
}

class LoanEditorTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    register_window(WindowKind::loanEditor, loanEditor);
    register_editor_print_pages();
    shownMessages = &messages;
    MessageBoxHooks hooks{};
    hooks.showErrorBox = note_message;
    hooks.showNoticeBox = note_message;
    hooks.askYesAllNoCancel = answer_close;
    set_message_box_hooks(hooks);
    closeAnswer = answerCancel;
  }
  void TearDown() override {
    for (int n = 0; n < slotCount; ++n) {
      for (auto& record : slots[n].data.groupWindow) {
        if (!record || !record->window) continue;
        auto* window = static_cast<VgmWidget*>(record->window);
        click_ok(window);
        // OK is held by a refused entry a test left standing; Cancel gives
        // it up. The editor goes before the items it shows.
        if (!Vgm_WindowExists(window)) continue;
        cancel_unstored(window);
        EXPECT_FALSE(Vgm_WindowExists(window)) << "the editor stayed open after OK and Cancel";
      }
    }
    shownMessages = nullptr;
    PrintResultsTest::TearDown();
  }

  // The editor's OK clicked.
  static void click_ok(VgmWidget* w) {
    user::ok(w);
    Vgm_ProcessEvents();
  }
  // Its Cancel clicked, and the question whether to store the changes
  // answered No.
  static void cancel_unstored(VgmWidget* w) {
    closeAnswer = answerNo;
    user::cancel(w);
    Vgm_ProcessEvents();
    closeAnswer = answerCancel;
  }

  // The loans of the financing branch, in tree order.
  static void collect(InputItem* item, std::vector<InputItem*>& loans) {
    for (; item; item = item->nextSibling) {
      if (item->firstChild) collect(item->firstChild, loans);
      else if (dynamic_cast<LoanData*>(item->data.get())) loans.push_back(item);
    }
  }
  static std::vector<InputItem*> loans(int slot = 0) {
    std::vector<InputItem*> found;
    collect(slots[slot].data.itemRoot(rootFinancing)->firstChild, found);
    return found;
  }
  // The bank loan: of type 0 under the first loan root.
  static InputItem* bank_loan() {
    for (InputItem* item : loans()) {
      const auto* l = static_cast<const LoanData*>(item->data.get());
      if (item->key[0] == 2 && l->image.repaymentType == 0) return item;
    }
    return nullptr;
  }

  VgmWidget* open_editor(InputItem* item, int slot = 0) {
    WindowRequest request;
    request.kind = WindowKind::loanEditor;
    request.object = item;
    request.groupEntry = loanEntry;
    request.slot = slot;
    open_window(request);
    Vgm_ProcessEvents();
    const auto& record = slots[slot].data.groupWindow[loanEntry - 1];
    return record ? static_cast<VgmWidget*>(record->window) : nullptr;
  }

  static int row_of(const TableEditorState* s, const InputItem* item) {
    for (int r = 1; r < s->rowCount(); ++r) {
      if (s->rows[static_cast<std::size_t>(r)].item == item) return r;
    }
    return -1;
  }
  static VgmWidget* grid(TableEditorState* s) { return editor_value_grid(*s, s->page); }
  static VgmWidget* line(TableEditorState* s) { return Vgm_Child(s->window, s->member->children.inputLine); }
  static VgmWidget* combo(TableEditorState* s) { return Vgm_Child(s->window, s->member->children.inputCombo); }

  // The page's tab clicked.
  static void show_page(TableEditorState* s, int page) {
    user::click_tab(Vgm_Child(s->window, s->member->children.notebook), page);
    Vgm_ProcessEvents();
    ASSERT_EQ(s->page, page);
  }

  // Selects the block of cells of the value grid from the first to the
  // last, the first the focus cell: a click on the last, a Shift+click on
  // the first.
  static void select(TableEditorState* s, std::vector<std::pair<int, int>> cells) {
    user::select_cells(grid(s), cells.back().first, cells.back().second, cells.front().first, cells.front().second);
    Vgm_ProcessEvents();
  }

  // Types into the focused grid, which hands the keys to the input line,
  // and presses Return there.
  static void type(TableEditorState*, const std::string& text) {
    user::type(text);
    user::press(keys::Return);
    Vgm_ProcessEvents();
  }

  // Chooses entry i of the combo the focus cell shows.
  static void choose(TableEditorState* s, int i) {
    ASSERT_TRUE(user::shown(combo(s)));
    user::choose(combo(s), i);
    Vgm_ProcessEvents();
  }

  // A click on a name-grid cell: the focus cell, the only one selected.
  static void select_name(TableEditorState* s, int column, int r) {
    user::click_cell(editor_name_grid(*s), column, r);
    Vgm_ProcessEvents();
  }

  // Edit > Copy, Cut or Copy a share (mode 1, 2, 3) chosen on the
  // editor's selection: the text it put on the clipboard.
  static std::string copy_block(VgmWidget* w, int mode) {
    static constexpr int commands[] = {0, commandCopy, commandCut, commandCopyShare};
    return user::copy_with(w, commands[mode]);
  }
  // The text put on the clipboard by another program and Edit > Paste
  // chosen on the editor's selection.
  static void paste(VgmWidget* w, const std::string& text) { user::paste_text(w, text); }

  static std::string cell(TableEditorState* s, int r, int column) {
    int nonZero = 0;
    return s->member->valueText(*s, r, column, s->page, CellUse::screen, &nonZero);
  }

  std::vector<std::string> messages;
  user::ProgramCommands commands;
};

TEST_F(LoanEditorTest, OpensOnTheBankLoanWithRoomForEveryEntry) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* loan = bank_loan();
  ASSERT_NE(loan, nullptr);
  VgmWidget* w = open_editor(loan);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = editor_state(w);
  const int r = row_of(s, loan);
  ASSERT_GT(r, 0);
  EXPECT_EQ(Tkit_ListFocusRow(grid(s)), r);
  const auto* copy = static_cast<const LoanData*>(loan->workCopy);
  EXPECT_EQ(copy->drawings.size(), static_cast<std::size_t>(maxLoanDrawings));
  EXPECT_EQ(copy->rateChanges.size(), static_cast<std::size_t>(maxLoanRateChanges));

  EXPECT_EQ(s->lastColumn[drawingsPage], 201);
  EXPECT_EQ(s->lastColumn[interestPage], 22);
  // Equity items are no rows of this editor.
  for (int k = 1; k < s->rowCount(); ++k) EXPECT_NE(s->rows[static_cast<std::size_t>(k)].item->key[0], 1);
  EXPECT_TRUE(render_test_picture(w, "loan_editor_assignment"));
  ASSERT_NO_FATAL_FAILURE(show_page(s, conditionsPage));
  EXPECT_EQ(cell(s, r, typeColumn), text_by_number(1242, 0));
  EXPECT_EQ(cell(s, r, firstRepayColumn), date_text(d(31, 12, 2021)));
  EXPECT_EQ(cell(s, r, countColumn), "2");
  EXPECT_EQ(cell(s, r, startMonthColumn), "31.12.");
  EXPECT_TRUE(render_test_picture(w, "loan_editor_conditions"));
  ASSERT_NO_FATAL_FAILURE(show_page(s, drawingsPage));
  EXPECT_TRUE(render_test_picture(w, "loan_editor_drawings"));
}

// A page switch keeps the focus on the loan worked on: keys typed after
// it go into that loan's cell of the new page, from the grid (they went to
// the group's line at the top, which takes no value) as after a value
// taken by Return (the click on the tab took the keys to the window).
TEST_F(LoanEditorTest, KeysTypedAfterAPageSwitchReachTheLoanWorkedOn) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* loan = bank_loan();
  ASSERT_NE(loan, nullptr);
  VgmWidget* w = open_editor(loan);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = editor_state(w);
  const int r = row_of(s, loan);
  ASSERT_GT(r, 1) << "the loan's group heads it";
  user::click_cell(grid(s), 1, r);
  for (const int page : {static_cast<int>(feesPage), static_cast<int>(interestPage)}) {
    SCOPED_TRACE(page);
    ASSERT_NO_FATAL_FAILURE(show_page(s, page));
    EXPECT_EQ(Tkit_ListFocusRow(grid(s)), r);
    type(s, "1.5");
  }
  const auto* copy = static_cast<const LoanData*>(loan->workCopy);
  EXPECT_DOUBLE_EQ(copy->image.commissionPercent, 1.5);
  EXPECT_EQ(copy->image.capitalisedShare, 150) << "hundredths of a percent";
  EXPECT_TRUE(messages.empty()) << messages[0];
}

// Each page and column is named for what it holds: no two pages share a
// name (the two depreciation pages name the interest and the fees), the
// conditions' first column is the repayment type, and the interest page
// heads the capitalised share as the loan window labels it.
TEST_F(LoanEditorTest, EveryPageAndColumnIsNamedForWhatItHolds) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* loan = bank_loan();
  ASSERT_NE(loan, nullptr);
  VgmWidget* w = open_editor(loan);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = editor_state(w);
  VgmWidget* book = Vgm_Child(w, s->member->children.notebook);
  std::vector<std::string> titles;
  for (int page = 0; page < Tkit_NotebookPageCount(book); ++page) {
    const std::string title = Tkit_NotebookPageTitle(book, page);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), title), 0) << title;
    titles.push_back(title);
  }
  ASSERT_EQ(titles.size(), 8u);
  EXPECT_EQ(titles[5], "Interest depreciation");
  EXPECT_EQ(titles[7], "Fee depreciation");
  user::click_tab(book, conditionsPage);
  std::string type = user::cell(grid(s), typeColumn, 0);
  std::replace(type.begin(), type.end(), '\n', ' ');
  EXPECT_EQ(type, "Repayment type");
  EXPECT_EQ(cell(s, row_of(s, loan), typeColumn), "Equal principal repayments");
  user::click_tab(book, interestPage);
  // A long heading breaks into lines.
  std::string share = user::cell(grid(s), 1, 0);
  std::replace(share.begin(), share.end(), '\n', ' ');
  const std::string windowLabel = text_by_number(126, 0);
  EXPECT_EQ(share + ":", windowLabel) << "the loan window says " << windowLabel;
  EXPECT_TRUE(render_test_picture(w, "loan_editor_interest"));
}

// ---- the terms that follow ----------------------------------------------------------------------

class LoanTermsTest : public LoanEditorTest {
 protected:
  void SetUp() override {
    LoanEditorTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
    loan = bank_loan();
    ASSERT_NE(loan, nullptr);
    w = open_editor(loan);
    ASSERT_NE(w, nullptr);
    s = editor_state(w);
    r = row_of(s, loan);
    messages.clear();
  }
  // The editor closed by Cancel, its changes not stored, and opened again:
  // the loan's terms as the project holds them, and no notice shown.
  void start_again() {
    cancel_unstored(w);
    ASSERT_FALSE(Vgm_WindowExists(w)) << "Cancel left the editor open";
    ASSERT_NO_FATAL_FAILURE(open_again());
  }
  void open_again() {
    w = open_editor(loan);
    ASSERT_NE(w, nullptr);
    s = editor_state(w);
    r = row_of(s, loan);
    messages.clear();
  }
  // The loan's terms as the editor holds them.
  const LoanData* copy() const { return static_cast<const LoanData*>(loan->workCopy); }
  const LoanDataImage& image() const { return copy()->image; }
  // Every term of the loan brought back to what a new loan gets, as a user
  // does it: each page's row cut (Edit > Cut puts a cell's default back),
  // then the first repayment of a new loan typed.
  void bring_back_the_defaults() {
    LoanData fresh;
    init_loan_data(fresh, 0, 0);
    for (int page : {assignmentPage, conditionsPage, drawingsPage, interestPage, feesPage, interestDepreciationPage,
                     feeDepreciationPage}) {
      ASSERT_NO_FATAL_FAILURE(show_page(s, page));
      select(s, {{1, r}, {s->lastColumn[page], r}});
      copy_block(w, 2);
    }
    type_at(conditionsPage, firstRepayColumn, date_text(fresh.image.firstRepayDate));
    EXPECT_TRUE(messages.empty()) << messages.front();
  }
  void type_at(int page, int column, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(show_page(s, page));
    select(s, {{column, r}});
    type(s, text);
  }
  void choose_at(int page, int column, int entry) {
    ASSERT_NO_FATAL_FAILURE(show_page(s, page));
    select(s, {{column, r}});
    ASSERT_NO_FATAL_FAILURE(choose(s, entry));
  }
  // Typed into the cell by the keys, then Return: a refused entry stays in
  // the input line with the focus.
  void key_in_at(int page, int column, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(show_page(s, page));
    select(s, {{column, r}});
    user::type(text);
    user::press(keys::Return);
  }
  // The entry was refused with a word naming the cell and what it takes,
  // and stands for correction; Escape gives it up.
  void expect_refused(const std::string& cellName, const std::string& takes) {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind(std::to_string(messageGivenText) + ":" + cellName + " ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find(takes), std::string::npos) << messages[0];
    EXPECT_EQ(user::focused(), line(s));
    user::press(keys::Escape);
    EXPECT_NE(user::focused(), line(s));
    messages.clear();
  }
  // The text the loan's cell shows on the page, its tab clicked.
  std::string shown(int page, int column) {
    show_page(s, page);
    return user::cell(grid(s), column, r);
  }
  // The number the loan's cell shows on the page (a test failure when it
  // shows none).
  double shown_value(int page, int column) {
    const std::string text = shown(page, column);
    double value = 0.0;
    EXPECT_TRUE(user::shown_number(text, &value)) << "page " << page << ", column " << column << ": " << text;
    return value;
  }
  // The months the capitalisation's combo offers, the loan's cell clicked.
  std::vector<std::string> offered_months() {
    show_page(s, interestPage);
    select(s, {{capitaliseColumn, r}});
    std::vector<std::string> months;
    for (int i = 0; i < Tkit_ComboCount(combo(s)); ++i) months.push_back(Tkit_ComboItemText(combo(s), i));
    return months;
  }
  // Whether entry k of the page's drawings or rate changes, its date in
  // the column given for the first, shows neither a date nor an amount.
  bool shows_free_entry(int page, int firstDateColumn, int k) {
    const std::string date = shown(page, firstDateColumn + 2 * k);
    const std::string amount = shown(page, firstDateColumn + 2 * k + 1);
    double value = 0.0;
    return date.empty() && (amount.empty() || (user::shown_number(amount, &value) && value == 0.0));
  }
  // The first rate change, and the first drawing, that shows nothing.
  int free_rate() {
    int k = 0;
    while (k < maxLoanRateChanges && !shows_free_entry(interestPage, firstRateDateColumn, k)) ++k;
    return k;
  }
  int free_drawing() {
    int k = 0;
    while (k < maxLoanDrawings && !shows_free_entry(drawingsPage, firstDrawingDateColumn, k)) ++k;
    return k;
  }
  bool noticed(int message) const {
    for (const std::string& m : messages) {
      if (m.rfind(std::to_string(message) + ":", 0) == 0) return true;
    }
    return false;
  }

  InputItem* loan = nullptr;
  VgmWidget* w = nullptr;
  TableEditorState* s = nullptr;
  int r = 0;
};

// Refused with a word naming the cell and the days it takes, the entry
// given up with Escape.
TEST_F(LoanTermsTest, AFirstRepaymentThatIsNoMonthEndOrOutsideTheRangeIsRefusedAndChangesNothing) {
  for (PackedDate typed : {d(15, 12, 2021), d(31, 12, 2020), d(31, 12, 2025)}) {
    SCOPED_TRACE(date_text(typed));
    const LoanDataImage before = image();
    key_in_at(conditionsPage, firstRepayColumn, date_text(typed));
    EXPECT_EQ(std::memcmp(&before, &image(), sizeof before), 0);
    EXPECT_EQ(user::text(line(s)), date_text(typed));
    expect_refused("First repayment", " takes the last day of a month from ");
  }
}

TEST_F(LoanTermsTest, AFirstRepaymentInJuneMovesTheCalendar) {
  type_at(conditionsPage, firstRepayColumn, date_text(d(30, 6, 2022)));
  EXPECT_EQ(shown(conditionsPage, startMonthColumn), start_month_text(6));
  EXPECT_EQ(shown(conditionsPage, repayStartColumn), date_text(d(30, 6, 2022)));
  EXPECT_EQ(shown(conditionsPage, lastRepayColumn), date_text(d(30, 6, 2023)));
  EXPECT_EQ(cell(s, r, lengthColumn), editor_number_text(2.0, CellUse::screen));
  EXPECT_EQ(shown(interestPage, capitaliseColumn), month_text(d(30, 6, 2020)));
  EXPECT_EQ(offered_months(), month_texts({d(30, 6, 2020), d(30, 6, 2021)}));
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoanTermsTest, CountAndFrequencyGiveTheLastRepaymentAndLength) {
  type_at(conditionsPage, countColumn, "4");
  EXPECT_EQ(shown(conditionsPage, lastRepayColumn), date_text(d(31, 12, 2024)));
  EXPECT_EQ(shown(conditionsPage, lengthColumn), editor_number_text(4.0, CellUse::screen));
  ASSERT_NO_FATAL_FAILURE(start_again());
  choose_at(conditionsPage, frequencyColumn, 1);
  EXPECT_EQ(shown(conditionsPage, frequencyColumn), text_by_number(text_number::firstPaymentFrequency + 1, 0));
  EXPECT_EQ(shown(conditionsPage, lastRepayColumn), date_text(d(30, 6, 2022)));
  EXPECT_EQ(cell(s, r, lengthColumn), editor_number_text(1.0, CellUse::screen));
  EXPECT_EQ(shown(interestPage, capitaliseColumn), month_text(d(31, 12, 2020)));
  EXPECT_EQ(offered_months(), month_texts({d(30, 6, 2020), d(31, 12, 2020), d(30, 6, 2021)}));
}

TEST_F(LoanTermsTest, ALaterDrawingMovesTheFirstRepaymentWithNotice19) {
  choose_at(conditionsPage, typeColumn, 2);
  const int k = free_drawing();
  type_at(drawingsPage, 2 * k + 2, date_text(d(30, 6, 2022)));
  type_at(drawingsPage, 2 * k + 3, "20000");
  EXPECT_EQ(shown(drawingsPage, 2 * k + 2), date_text(d(30, 6, 2022)));
  choose_at(conditionsPage, typeColumn, 0);
  EXPECT_TRUE(noticed(messageLoanDatesCorrected));
  EXPECT_EQ(shown(conditionsPage, firstRepayColumn), date_text(d(31, 12, 2022)));
  EXPECT_EQ(shown(conditionsPage, repayStartColumn), date_text(d(31, 12, 2022)));
  EXPECT_EQ(shown(conditionsPage, lastRepayColumn), date_text(d(31, 12, 2023)));
  ASSERT_NO_FATAL_FAILURE(show_page(s, disbursedPage));
  const int lead = slots[0].data.image.stbEnabled == 1 ? 1 : 0;
  EXPECT_EQ(cell(s, r, totalColumn), editor_number_text(120000, CellUse::screen));
  EXPECT_EQ(cell(s, r, 2 + lead), editor_number_text(100000, CellUse::screen));
  EXPECT_EQ(cell(s, r, 4 + lead), editor_number_text(20000, CellUse::screen));
}

TEST_F(LoanTermsTest, ARepaymentBeyondTheHorizonIsPulledBackWithNotice19) {
  type_at(conditionsPage, firstRepayColumn, date_text(d(30, 6, 2024)));
  EXPECT_TRUE(noticed(messageLoanDatesCorrected));
  EXPECT_EQ(shown(conditionsPage, repayStartColumn), date_text(d(31, 12, 2023)));
  EXPECT_EQ(shown(conditionsPage, firstRepayColumn), date_text(d(31, 12, 2023)));
  EXPECT_EQ(shown(conditionsPage, startMonthColumn), start_month_text(12));
  EXPECT_EQ(shown(conditionsPage, lastRepayColumn), date_text(d(31, 12, 2024)));
}

TEST_F(LoanTermsTest, RateChangesAfterTheStartMoveToItForType1WithNotice20) {
  const int k = free_rate();
  type_at(interestPage, 2 * k + 3, date_text(d(30, 6, 2021)));
  type_at(interestPage, 2 * k + 4, "12");
  EXPECT_EQ(shown(interestPage, 2 * k + 3), date_text(d(30, 6, 2021)));
  choose_at(conditionsPage, typeColumn, 1);
  EXPECT_TRUE(noticed(messageRateDatesMoved));
  EXPECT_EQ(shown(interestPage, 2 * k + 3), date_text(d(31, 12, 2020)));
  EXPECT_EQ(shown(interestPage, 2 * k + 4), editor_number_text(12.0, CellUse::screen));
}

TEST_F(LoanTermsTest, TheCapitalisationFollowsShareAndChosenMonth) {
  type_at(interestPage, shareColumn, "0");
  EXPECT_EQ(shown_value(interestPage, shareColumn), 0.0);
  // Without a share the month is not shown, and is kept at the end of the
  // construction.
  EXPECT_EQ(shown(interestPage, capitaliseColumn), "---");
  EXPECT_EQ(image().capitaliseUntil, d(31, 12, 2020));
  // The mend: a share the block cannot hold is refused.
  key_in_at(interestPage, shareColumn, "700");
  expect_refused("Capitalised", " takes a percentage from 0 to 100.");
  EXPECT_EQ(shown_value(interestPage, shareColumn), 0.0);
  ASSERT_NO_FATAL_FAILURE(start_again());
  choose_at(conditionsPage, typeColumn, 2);
  ASSERT_NO_FATAL_FAILURE(show_page(s, interestPage));
  select(s, {{capitaliseColumn, r}});
  ASSERT_TRUE(user::choose(combo(s), month_text(d(31, 12, 2021))));
  Vgm_ProcessEvents();
  EXPECT_EQ(shown(interestPage, capitaliseColumn), month_text(d(31, 12, 2021)));
  EXPECT_EQ(shown(interestDepreciationPage, startColumn), month_text(d(1, 1, 2022)));
}

TEST_F(LoanTermsTest, ADrawingAfterTheRepaymentStartIsRefused) {
  const int k = free_drawing();
  key_in_at(drawingsPage, 2 * k + 2, date_text(d(30, 6, 2022)));
  expect_refused("Date", " takes a date from ");
  EXPECT_TRUE(shows_free_entry(drawingsPage, firstDrawingDateColumn, k));
}

TEST_F(LoanTermsTest, TheRepaymentCountEndsIn2200AtTheLatest) {
  for (const char* beyond : {"181", "40000"}) {
    key_in_at(conditionsPage, countColumn, beyond);
    expect_refused("Repayments", " takes a whole number from 1 to 180.");
    EXPECT_EQ(shown(conditionsPage, countColumn), "2");
  }
  type_at(conditionsPage, countColumn, "180");
  EXPECT_EQ(shown(conditionsPage, countColumn), "180");
  EXPECT_EQ(shown(conditionsPage, lastRepayColumn), date_text(d(31, 12, 2200)));
}

TEST_F(LoanTermsTest, RateChangesShowSortedOncePage4IsLeftAndAMonthForAllShowsNotice53) {
  // Every rate change typed over, out of order.
  const int days[] = {5, 3, 9, 1, 7, 2, 10, 4, 8, 6};
  for (int k = 0; k < maxLoanRateChanges; ++k) {
    type_at(interestPage, 2 * k + 3, date_text(d(days[k], 3, 2020)));
    type_at(interestPage, 2 * k + 4, std::to_string(days[k]));
  }
  ASSERT_NO_FATAL_FAILURE(show_page(s, drawingsPage));
  for (int k = 0; k < maxLoanRateChanges; ++k) {
    EXPECT_EQ(shown(interestPage, 2 * k + 3), date_text(d(k + 1, 3, 2020))) << k;
    EXPECT_EQ(shown(interestPage, 2 * k + 4), editor_number_text(k + 1.0, CellUse::screen)) << k;
  }
  // A month chosen for two loans at once.
  ASSERT_NO_FATAL_FAILURE(show_page(s, interestPage));
  // The bank loan's row and the rows down to the next loan.
  int next = r + 1;
  while (next < s->rowCount() && s->rows[static_cast<std::size_t>(next)].rowType != 1) ++next;
  ASSERT_LT(next, s->rowCount());
  std::vector<std::pair<int, int>> cells;
  for (int k = r; k <= next; ++k) cells.emplace_back(capitaliseColumn, k);
  select(s, cells);
  ASSERT_NO_FATAL_FAILURE(choose(s, 0));
  EXPECT_TRUE(noticed(messageLoanDateForAll));
}

// ---- the clipboard ---------------------------------------------------------------------------

TEST_F(LoanTermsTest, ACopiedShareKeepsTheRestOfDrawingAndCount) {
  int k = 0;
  while (k < maxLoanDrawings && shown_value(drawingsPage, firstDrawingDateColumn + 2 * k + 1) != 100000.0) ++k;
  ASSERT_LT(k, maxLoanDrawings) << "no drawing of 100 000";
  ASSERT_NO_FATAL_FAILURE(show_page(s, drawingsPage));
  select(s, {{2 * k + 3, r}});
  commands.answer_share("40");
  EXPECT_EQ(copy_block(w, 3), editor_number_text(40000, CellUse::clipboard));
  EXPECT_EQ(shown(drawingsPage, 2 * k + 3), editor_number_text(60000, CellUse::screen));

  ASSERT_NO_FATAL_FAILURE(show_page(s, conditionsPage));
  select(s, {{countColumn, r}});
  commands.answer_share("50");
  EXPECT_EQ(copy_block(w, 3), "1");
  EXPECT_EQ(shown(conditionsPage, countColumn), "1");
  EXPECT_EQ(shown(conditionsPage, lastRepayColumn), date_text(d(31, 12, 2021)));
  EXPECT_EQ(cell(s, r, lengthColumn), editor_number_text(1.0, CellUse::screen));

  // A share that is no whole number of repayments: 25 % of 10 is 2.5. The
  // loan keeps 10 - 2.5 truncated, 7, and the clipboard takes the other 3,
  // so that the two loans repay the 10 the one did (a copied 2 lost one).
  type_at(conditionsPage, countColumn, "10");
  ASSERT_EQ(shown(conditionsPage, countColumn), "10");
  select(s, {{countColumn, r}});
  commands.answer_share("25");
  const std::string copied = copy_block(w, 3);
  const std::string kept = shown(conditionsPage, countColumn);
  EXPECT_EQ(copied, "3");
  EXPECT_EQ(kept, "7");
  EXPECT_EQ(std::atoi(copied.c_str()) + std::atoi(kept.c_str()), 10) << "the copied and the kept count";
}

TEST_F(LoanTermsTest, PastedSharesAndMonthsAreCheckedLikeTypedOnes) {
  const std::string share = shown(interestPage, shareColumn);
  select(s, {{shareColumn, r}});
  commands.answer_paste("100");
  paste(w, "120");
  EXPECT_EQ(shown(interestPage, shareColumn), share);
  commands.answer_paste("200");
  select(s, {{shareColumn, r}});
  paste(w, "50");
  EXPECT_EQ(shown_value(interestPage, shareColumn), 100.0);
  // A month that is no capitalisation candidate.
  commands.answer_paste("100");
  const std::string until = shown(interestPage, capitaliseColumn);
  select(s, {{capitaliseColumn, r}});
  paste(w, month_text(d(1, 3, 2020)));
  EXPECT_EQ(shown(interestPage, capitaliseColumn), until);
}

// A pasted fee below 0 or above 100 %, a negative depreciation rate or
// life, or a repayment count that is no whole number from 1 to the last
// the dates allow leaves its cell as it was, and the paste says so once it
// is done: one message, a line per column, what each takes. They were left
// out without a word (a fraction of a count was cut to a whole one). What
// the cells take stays taken, and OK stores it.
TEST_F(LoanTermsTest, APasteTellsTheTermsItDidNotTake) {
  const std::string notTaken = "A pasted value was not taken, in Bank loan: ";
  // The bank loan's yearly repayments from 31.12.2021 may run up to 2200.
  const std::string count = "Repayments takes a whole number from 1 to 180.";
  const struct {
    const char* what;
    const char* percent;  // the paste dialog's
    int page, column, lastColumn;
    const char* pasted;
    std::string told;  // "": no message
    std::vector<std::pair<int, double>> taken;  // column, value shown
    std::vector<int> kept;  // columns that show what they showed before
  } cases[] = {
      {"fees taken, 100 % too", "100", feesPage, 1, 4, "1.5\t2\t0\t100", "", {{1, 1.5}, {2, 2}, {3, 0}, {4, 100}}, {}},
      {"a negative fee and one above 100", "100", feesPage, 1, 4, "1.25\t-2\t120\t3",
       notTaken + "Agency fee (%) takes a percentage from 0 to 100.\n" + notTaken +
           "Guarantee fee (%) takes a percentage from 0 to 100.",
       {{1, 1.25}, {4, 3}}, {2, 3}},
      {"a fee scaled above 100", "200", feesPage, 1, 1, "60", notTaken + "Commission (%) takes a percentage from 0 to 100.",
       {}, {1}},
      {"a negative rate and life of the interest", "100", interestDepreciationPage, rateColumn, lifeColumn, "-5\t-4",
       notTaken + "Rate (%) takes a percentage of 0 or more.\n" + notTaken +
           "Years takes a number of years of 0 or more.",
       {}, {rateColumn, lifeColumn}},
      {"a negative life of the fees", "100", feeDepreciationPage, lifeColumn, lifeColumn, "-10",
       notTaken + "Years takes a number of years of 0 or more.", {}, {rateColumn, lifeColumn}},
      {"no repayment", "100", conditionsPage, countColumn, countColumn, "0", notTaken + count, {}, {countColumn}},
      {"a fraction of a repayment", "100", conditionsPage, countColumn, countColumn, "2.5", notTaken + count, {},
       {countColumn}},
      {"repayments past 2200", "100", conditionsPage, countColumn, countColumn, "181", notTaken + count, {},
       {countColumn}},
      {"repayments scaled", "50", conditionsPage, countColumn, countColumn, "6", "", {{countColumn, 3}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(show_page(s, c.page));
    std::vector<std::string> before;
    for (int column : c.kept) before.push_back(shown(c.page, column));
    commands.answer_paste(c.percent);
    select(s, {{c.column, r}, {c.lastColumn, r}});
    messages.clear();
    paste(w, c.pasted);
    if (c.told.empty()) {
      EXPECT_TRUE(messages.empty()) << messages.front();
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], std::to_string(messageGivenText) + ":" + c.told);
    }
    messages.clear();
    for (const auto& [column, value] : c.taken) EXPECT_EQ(shown_value(c.page, column), value) << "column " << column;
    for (std::size_t k = 0; k < c.kept.size(); ++k) EXPECT_EQ(shown(c.page, c.kept[k]), before[k]) << "column " << c.kept[k];
  }
  // After OK the project holds what the pastes took.
  click_ok(w);
  ASSERT_FALSE(Vgm_WindowExists(w));
  ASSERT_NE(loan->data, nullptr);
  const LoanDataImage& kept = static_cast<const LoanData&>(*loan->data).image;
  EXPECT_DOUBLE_EQ(kept.commissionPercent, 1.25);
  EXPECT_DOUBLE_EQ(kept.agencyPercent, 2.0);
  EXPECT_DOUBLE_EQ(kept.guaranteePercent, 0.0);
  EXPECT_DOUBLE_EQ(kept.otherFeePercent, 3.0);
  EXPECT_EQ(kept.repaymentCount, 3);
}

// A fee has three decimals: 0.125 % typed into one loan's fee, copied from
// the input line (Edit > Copy), pasted into another loan's fee while a value
// is being typed there and taken by Return stays 0.125 % in the project.
// The paste rounded it to two decimals, which Return then applied.
TEST_F(LoanTermsTest, AFeeKeepsItsThirdDecimalThroughCopyAndPaste) {
  constexpr int commissionColumn = 1;
  InputItem* other = nullptr;
  for (InputItem* item : loans()) {
    if (item != loan && row_of(s, item) > 0) other = item;
  }
  ASSERT_NE(other, nullptr);
  const int r2 = row_of(s, other);
  ASSERT_NO_FATAL_FAILURE(show_page(s, feesPage));
  select(s, {{commissionColumn, r}});
  user::type("0.125");
  const std::string copied = copy_block(w, 1);
  user::press(keys::Return);
  Vgm_ProcessEvents();
  double value = 0.0;
  ASSERT_TRUE(user::shown_number(copied, &value)) << copied;
  EXPECT_DOUBLE_EQ(value, 0.125);
  select(s, {{commissionColumn, r2}});
  user::type("9");
  commands.answer_paste("100");
  paste(w, copied);
  EXPECT_EQ(user::text(line(s)), "0.125");
  user::press(keys::Return);
  Vgm_ProcessEvents();
  EXPECT_TRUE(messages.empty()) << messages.front();
  click_ok(w);
  ASSERT_FALSE(Vgm_WindowExists(w));
  for (const InputItem* item : {loan, other}) {
    ASSERT_NE(item->data, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<const LoanData&>(*item->data).image.commissionPercent, 0.125);
  }
}

// A number pasted into the input line while a value is typed there keeps
// three decimals on the fees' page and two on every other page that types
// numbers. The assignment page has only choices, the page of the drawings
// per period only values worked out from the dated drawings.
TEST_F(LoanTermsTest, APastedNumberKeepsThreeDecimalsOnlyAmongTheFees) {
  const struct {
    int page, column;
    const char* shown;
  } cases[] = {
      {conditionsPage, countColumn, "0.12"},      {drawingsPage, firstDrawingDateColumn + 1, "0.12"},
      {interestPage, shareColumn, "0.12"},        {interestDepreciationPage, rateColumn, "0.12"},
      {feesPage, 2, "0.125"},                      {feeDepreciationPage, lifeColumn, "0.12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    ASSERT_NO_FATAL_FAILURE(show_page(s, c.page));
    select(s, {{c.column, r}});
    user::type("9");
    commands.answer_paste("100");
    paste(w, "0.125");
    EXPECT_EQ(user::text(line(s)), c.shown);
    // Given up: the loan keeps its terms.
    ASSERT_EQ(user::focused(), line(s));
    user::press(keys::Escape);
    Vgm_ProcessEvents();
  }
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(LoanTermsTest, CopiedAndPastedBackCellsStayAsTheyWere) {
  ASSERT_NO_FATAL_FAILURE(show_page(s, conditionsPage));
  select(s, {{typeColumn, r}, {frequencyColumn, r}});
  const LoanDataImage before = image();
  const std::string text = copy_block(w, 1);
  EXPECT_EQ(text, std::string(text_by_number(1242, 0)) + "\t" + text_by_number(464, 0));
  paste(w, text);
  EXPECT_EQ(std::memcmp(&before, &image(), sizeof before), 0);
  // A cut puts the defaults back.
  choose_at(conditionsPage, frequencyColumn, 2);
  EXPECT_EQ(shown(conditionsPage, frequencyColumn), text_by_number(text_number::firstPaymentFrequency + 2, 0));
  select(s, {{frequencyColumn, r}});
  copy_block(w, 2);
  EXPECT_EQ(shown(conditionsPage, frequencyColumn), text_by_number(text_number::firstPaymentFrequency, 0));
}

TEST_F(LoanTermsTest, ALocalCurrencyChosenInTheNameGridPutsTheFeesInTheLocalColumn) {
  // The bank loan paid in the example's foreign currency, its fees in the
  // foreign column.
  constexpr int local = 0, foreign = 1;
  ASSERT_NO_FATAL_FAILURE(show_page(s, feesPage));
  select_name(s, currencyColumnOfNames, r);
  ASSERT_NO_FATAL_FAILURE(choose(s, foreign));
  select(s, {{feeColumnColumn, r}});
  ASSERT_NO_FATAL_FAILURE(choose(s, foreign));
  EXPECT_EQ(user::cell(grid(s), feeColumnColumn, r), text_by_number(text_number::foreign, 0));
  // The same foreign currency chosen again keeps the fees where they were.
  select_name(s, currencyColumnOfNames, r);
  ASSERT_NO_FATAL_FAILURE(choose(s, foreign));
  EXPECT_EQ(user::cell(grid(s), feeColumnColumn, r), text_by_number(text_number::foreign, 0));
  select_name(s, currencyColumnOfNames, r);
  ASSERT_NO_FATAL_FAILURE(choose(s, local));
  EXPECT_EQ(user::cell(grid(s), feeColumnColumn, r), text_by_number(text_number::local, 0));
  // After OK the project holds the local currency and column.
  click_ok(w);
  ASSERT_NE(loan->data, nullptr);
  const LoanDataImage& kept = static_cast<const LoanData&>(*loan->data).image;
  EXPECT_EQ(kept.header.currency, local);
  EXPECT_EQ(kept.feeColumn, local);
}

// The ground of a cell that holds half of a drawing or a rate change.
constexpr unsigned warningGround = 0xF6CFCA;

TEST_F(LoanTermsTest, HalfGivenDrawingsAndRateChangesAreFlagged) {
  // Whether the page's cell of the loan is drawn on the warning's ground,
  // the cursor on the loan's first column.
  auto flagged = [&](int page, int column) {
    show_page(s, page);
    VgmWidget* g = editor_value_grid(*s, page);
    user::click_cell(g, 1, r);
    if (column == 1) user::click_cell(g, 2, r);
    const VgmRect cell = user::cell_rect(g, column, r);
    return pixel_at(g, cell.x + 2, cell.y + 2) == warningGround;
  };
  // The bank loan's drawing of 100 000 has both halves.
  EXPECT_FALSE(flagged(drawingsPage, 2));
  EXPECT_FALSE(flagged(drawingsPage, 3));
  struct List {
    int page, dateColumn, valueColumn;
  };
  const int k = free_drawing(), m = free_rate();
  const List lists[] = {{drawingsPage, 2 * k + 2, 2 * k + 3}, {interestPage, 2 * m + 3, 2 * m + 4}};
  // Typed in turn into a free entry: an amount without a date, both, a
  // date without an amount.
  struct Step {
    const char* what;
    bool date;
    const char* typed;
    bool dateFlagged, valueFlagged;
  };
  const std::string date = date_text(d(30, 6, 2020));
  const Step steps[] = {
      {"an amount without a date", false, "500", true, false},
      {"both", true, date.c_str(), false, false},
      {"a date without an amount", false, "0", false, true},
  };
  for (const List& l : lists) {
    EXPECT_FALSE(flagged(l.page, l.dateColumn)) << "a free entry";
    EXPECT_FALSE(flagged(l.page, l.valueColumn)) << "a free entry";
    for (const Step& step : steps) {
      SCOPED_TRACE(std::string("page ") + std::to_string(l.page) + ", " + step.what);
      type_at(l.page, step.date ? l.dateColumn : l.valueColumn, step.typed);
      EXPECT_EQ(flagged(l.page, l.dateColumn), step.dateFlagged);
      EXPECT_EQ(flagged(l.page, l.valueColumn), step.valueFlagged);
    }
  }
  // Other pages and the columns before the lists are never flagged.
  EXPECT_FALSE(flagged(drawingsPage, totalColumn));
  EXPECT_FALSE(flagged(interestPage, shareColumn));
  EXPECT_FALSE(flagged(interestPage, capitaliseColumn));
  for (int c = 1; c <= s->lastColumn[disbursedPage]; ++c) EXPECT_FALSE(flagged(disbursedPage, c)) << c;
  for (int c = 1; c <= s->lastColumn[conditionsPage]; ++c) EXPECT_FALSE(flagged(conditionsPage, c)) << c;
  ASSERT_NO_FATAL_FAILURE(show_page(s, interestPage));
  EXPECT_TRUE(render_test_picture(w, "loan_editor_incomplete_rate"));
}

// ---- committing and printing ----------------------------------------------------------------

TEST_F(LoanTermsTest, OkDropsTheDataOfALoanBackAtItsDefaultsAndFollowsTheCurrencyColumn) {
  ASSERT_NO_FATAL_FAILURE(bring_back_the_defaults());
  // Another loan changes its currency column only: the other one chosen
  // in the assignment's currency column.
  InputItem* other = nullptr;
  for (InputItem* item : loans()) {
    if (item != loan) other = item;
  }
  ASSERT_NE(other, nullptr);
  ASSERT_NE(other->data, nullptr);
  const int column = static_cast<const LoanData&>(*other->data).image.header.currencyColumn ? 0 : 1;
  ASSERT_NO_FATAL_FAILURE(show_page(s, assignmentPage));
  ASSERT_EQ(assignment_column(*s, currencyColumnOfAssignment), AssignmentColumn::currencyColumn);
  select(s, {{currencyColumnOfAssignment, row_of(s, other)}});
  ASSERT_NO_FATAL_FAILURE(choose(s, column));
  slots[0].modified = 0;
  click_ok(w);
  ASSERT_FALSE(Vgm_WindowExists(w)) << "OK left the editor open";
  EXPECT_EQ(loan->data, nullptr);
  EXPECT_EQ(loan->dataState, 1);
  ASSERT_NE(other->data, nullptr);
  EXPECT_EQ(static_cast<const LoanData&>(*other->data).image.header.currencyColumn, column);
  EXPECT_EQ(other->economicLinkable, column);
  EXPECT_EQ(slots[0].modified, 1);
  EXPECT_EQ(other->workCopy, nullptr);
}

TEST_F(LoanTermsTest, ThePrintedTableHasEveryPageButThePeriodsSideBySide) {
  EditorPrintTable t;
  make_editor_print_rows(*s, t);
  // A drawing and a rate change per loan: 3 and 4 columns of their pages.
  EXPECT_EQ(t.lastColumn, 32);
  EXPECT_EQ(t.lastLine, s->rowCount() - 1);
  // The columns of the conditions follow the name, currency and assignment.
  EXPECT_EQ(editor_print_cell_text(*s, t, r, 3), text_by_number(1242, 1));
  EXPECT_EQ(editor_print_cell_text(*s, t, r, 0), editor_row_name(*s, r, 1));
  // A loan without data prints its name only: its terms brought back to a
  // new loan's, OK, and the editor opened on it again.
  EXPECT_TRUE(shows_values_mark(editor_name_grid(*s), r)) << "the loan shows no values";
  ASSERT_NO_FATAL_FAILURE(bring_back_the_defaults());
  click_ok(w);
  ASSERT_FALSE(Vgm_WindowExists(w)) << "OK left the editor open";
  ASSERT_EQ(loan->data, nullptr) << "the loan kept its data";
  w = open_editor(loan);
  ASSERT_NE(w, nullptr);
  s = editor_state(w);
  r = row_of(s, loan);
  EXPECT_FALSE(shows_values_mark(editor_name_grid(*s), r)) << "the loan shows it holds values";
  make_editor_print_rows(*s, t);
  EXPECT_FALSE(editor_print_cell_text(*s, t, r, 0).empty());
  for (int c = 2; c <= t.lastColumn; ++c) EXPECT_EQ(editor_print_cell_text(*s, t, r, c), "") << c;
}

TEST_F(LoanTermsTest, ThePrintedTableGoesToPdfWithEveryDrawingAndRate) {
  EXPECT_EQ(run_print_list(w, 0), 1);
  ASSERT_GE(pdf_pages(), 1);
  std::string text;
  for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
  for (InputItem* item : loans()) {
    const auto& l = static_cast<const LoanData&>(*item->data);
    for (const DatedAmount& e : l.drawings) EXPECT_NE(text.find(editor_number_text(e.amount, CellUse::print)), std::string::npos);
    for (const DatedAmount& e : l.rateChanges) EXPECT_NE(text.find(editor_number_text(e.amount, CellUse::print)), std::string::npos);
  }
  EXPECT_TRUE(keep_page_picture(1, "printed-loan-table"));
}

// ---- the brick plant ------------------------------------------------------------------------

TEST_F(LoanEditorTest, TheBrickPlantsBankLoanDrawsMoreAndTheLoanTableFollows) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  InputItem* bank = nullptr;
  for (InputItem* item : loans()) {
    const auto& l = static_cast<const LoanData&>(*item->data);
    if (!l.drawings.empty() && l.drawings.front().date == d(1, 7, 2027) && l.drawings.front().amount == 600000) bank = item;
  }
  ASSERT_NE(bank, nullptr);
  VgmWidget* w = open_editor(bank);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = editor_state(w);
  const int r = row_of(s, bank);
  ASSERT_NO_FATAL_FAILURE(show_page(s, drawingsPage));
  select(s, {{3, r}});
  type(s, "700000");
  double shown = 0.0;
  EXPECT_TRUE(user::shown_number(user::cell(grid(s), 3, r), &shown));
  EXPECT_DOUBLE_EQ(shown, 700000);
  EXPECT_TRUE(render_test_picture(w, "loan_editor_brick_plant_drawings"));
  click_ok(w);
  ASSERT_FALSE(Vgm_WindowExists(w)) << "OK left the editor open";
  EXPECT_DOUBLE_EQ(static_cast<const LoanData&>(*bank->data).drawings[0].amount, 700000);
  const std::string path = store->path("edited.Q30");
  ASSERT_EQ(write_project_file(path.c_str(), 0), 1);
  int status = 0;
  const std::string out = tables_tool::run_tool(path, "7-7", &status);
  ASSERT_EQ(status, 0) << out;
  const auto tables = tables_tool::read_printout(out);
  ASSERT_EQ(tables.count(7), 1u) << out;
  const auto& loan = tables.at(7);
  // Before the horizon, 2027, 2028: 9 % of 700 000 for half a year, then
  // of 731 500 and of the second drawing of 500 000 for ten months.
  EXPECT_EQ(tables_tool::row_cells(loan, "Bank loan > Drawings", 3), (std::vector<double>{0, 700000, 500000}));
  EXPECT_EQ(tables_tool::row_cells(loan, "Bank loan > Capitalised interest", 3), (std::vector<double>{0, 31500, 103335}));
  EXPECT_EQ(tables_tool::row_cells(loan, "Bank loan > Outstanding balance", 3), (std::vector<double>{0, 731500, 1334835}));
}

TEST_F(LoanEditorTest, TheBrickPlantsLoanTablePrintsEveryDrawingAndRate) {
  ASSERT_NO_FATAL_FAILURE(load_project("examples/brick_plant.Q30", 0));
  const std::vector<InputItem*> all = loans();
  ASSERT_GE(all.size(), 2u);
  VgmWidget* w = open_editor(all.front());
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(run_print_list(w, 0), 1);
  ASSERT_GE(pdf_pages(), 1);
  std::string text;
  for (int page = 1; page <= pdf_pages(); ++page) text += pdf_text(page);
  int entries = 0;
  for (InputItem* item : all) {
    const auto& l = static_cast<const LoanData&>(*item->data);
    for (const auto* list : {&l.drawings, &l.rateChanges}) {
      for (const DatedAmount& e : *list) {
        ++entries;
        EXPECT_NE(text.find(editor_number_text(e.amount, CellUse::print)), std::string::npos) << e.amount;
        EXPECT_NE(text.find(date_text(e.date)), std::string::npos) << date_text(e.date);
      }
    }
  }
  EXPECT_GE(entries, 4);
  EXPECT_TRUE(keep_page_picture(1, "printed-brick-plant-loans"));
}
// ---- allocation keys ---------------------------------------------------------------------------

TEST_F(LoanEditorTest, TheKeyListOfSeveralLoansOffersEveryDefinedKeyAndChoosesTheDefault) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  ProjectData& data = slots[0].data;
  samples::set_products(data, {"Bricks", "Tiles"}, false, 0);
  data.image.allocationKeysEnabled = 1;
  data.image.costCentresEnabled = 0;
  make_allocation_keys(data, 0);
  // User key 6 is for the bricks alone, no key for a loan serving both;
  // user key 7 serves both.
  constexpr int bricksKey = 6, bothKey = 7;
  const std::int16_t bricksOnly[] = {1, 0}, both[] = {1, 1};
  init_allocation_key(data.allocationKeys[bricksKey], bricksKey, bricksOnly, 0);
  init_allocation_key(data.allocationKeys[bothKey], bothKey, both, 0);
  const std::uint8_t defaultKey = settings.defaultKeyNumber;
  struct Restore {
    std::uint8_t key;
    ~Restore() { settings.defaultKeyNumber = key; }
  } restore{defaultKey};
  settings.defaultKeyNumber = 3;

  InputItem* loan = bank_loan();
  ASSERT_NE(loan, nullptr);
  VgmWidget* w = open_editor(loan);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = editor_state(w);
  const int r = row_of(s, loan);
  int next = r + 1;
  while (next < s->rowCount() && s->rows[static_cast<std::size_t>(next)].rowType != 1) ++next;
  ASSERT_LT(next, s->rowCount());
  int keyColumn = 0;
  for (int c = 1; c <= s->lastColumn[assignmentPage]; ++c) {
    if (assignment_column(*s, c) == AssignmentColumn::allocationKey) keyColumn = c;
  }
  ASSERT_GT(keyColumn, 0);
  auto values = [&] {
    std::vector<long> v;
    for (int i = 0; i < Tkit_ComboCount(combo(s)); ++i) v.push_back(Tkit_ComboItemValue(combo(s), i));
    return v;
  };
  auto chosen = [&] { return Tkit_ComboItemValue(combo(s), Tkit_ComboSelected(combo(s))); };
  // Key 1 chosen for the loan first.
  select(s, {{keyColumn, r}});
  const std::vector<long> offered = values();
  const auto first = std::find(offered.begin(), offered.end(), 1);
  ASSERT_NE(first, offered.end());
  ASSERT_NO_FATAL_FAILURE(choose(s, static_cast<int>(first - offered.begin())));

  // One loan: the keys it may take, its own chosen.
  select(s, {{keyColumn, r}});
  EXPECT_EQ(values(), (std::vector<long>{0, 1, 2, 3, 4, 5, bothKey}));
  EXPECT_EQ(chosen(), 1);
  // Several loans (a run of rows down to the next loan): every defined key,
  // the default chosen.
  std::vector<std::pair<int, int>> run;
  for (int k = r; k <= next; ++k) run.emplace_back(keyColumn, k);
  select(s, run);
  EXPECT_EQ(values(), (std::vector<long>{0, 1, 2, 3, 4, 5, bricksKey, bothKey}));
  EXPECT_EQ(chosen(), 3);
  ASSERT_NO_FATAL_FAILURE(choose(s, Tkit_ComboSelected(combo(s))));
  for (int row : {r, next}) EXPECT_EQ(loan_of(*s, row)->image.header.allocationKeyNumber, 3) << row;
  // A key the loans may not take is not stored.
  select(s, run);
  ASSERT_NO_FATAL_FAILURE(choose(s, bricksKey));
  for (int row : {r, next}) EXPECT_EQ(loan_of(*s, row)->image.header.allocationKeyNumber, 3) << row;
}

}  // namespace

// A click on a name shows that name alone as selected: the rows of the
// other loans and of the groups keep their level's pale ground, which
// parts clearly from the selection. The groups' rows were filled with the
// full colour of their level, a blue that read as a selection, and only
// the loans not clicked kept the pale ground, as if the cursor stood there.
TEST_F(LoanEditorTest, AClickedNameAloneLooksSelected) {
  ASSERT_NO_FATAL_FAILURE(load_loans_example(0));
  InputItem* bank = bank_loan();
  ASSERT_NE(bank, nullptr);
  VgmWidget* w = open_editor(bank);
  ASSERT_NE(w, nullptr);
  TableEditorState* s = editor_state(w);
  VgmWidget* names = editor_name_grid(*s);
  // The ground right of the name, clear of its text and of the rules.
  const auto ground = [names](int r) {
    const VgmRect cell = user::cell_rect(names, nameColumn, r);
    return pixel_at(names, cell.x + cell.width - 4, cell.y + cell.height / 2);
  };
  constexpr double partsClearly = 2.0;  // contrast ratio
  struct Click {
    const char* what;
    int row;
  };
  // The loans example: the long-term group, the bank loan, the short-term
  // group, the supplier credit.
  const Click clicks[] = {{"bank loan", 2}, {"supplier credit", 4}, {"long-term loans", 1}, {"short-term loans", 3}};
  ASSERT_EQ(s->rowCount(), 5);
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.what);
    const VgmColor unselected = ground(c.row);
    select_name(s, nameColumn, c.row);
    const VgmColor selection = ground(c.row);
    EXPECT_NE(selection, unselected);
    unsigned otherLoan = 0;
    for (int r = 1; r < s->rowCount(); ++r) {
      if (r == c.row) continue;
      EXPECT_GE(Vgm_ContrastRatio(ground(r), selection), partsClearly) << "row " << r;
      // The loans not clicked look alike.
      if (s->rows[static_cast<std::size_t>(r)].rowType == 1) {
        if (otherLoan) {
          EXPECT_EQ(ground(r), otherLoan) << "row " << r;
        }
        otherLoan = ground(r);
      }
    }
  }
  EXPECT_TRUE(render_test_picture(w, "loan_editor_name_clicked"));
}
