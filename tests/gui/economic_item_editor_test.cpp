// The economic user-item table editor on the full example: what starts an
// entry, the clipboard's shares and percentages, and an item without
// period values committed as an item without data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "editors/editor_modules.h"
#include "editors/table_editor.h"
#include "engine/table_reader.h"
#include "framework/close_protocol.h"
#include "framework/commands.h"
#include "framework/window_registry.h"
#include "gui_test_support.h"
#include "model/data_blocks/tax_data.h"
#include "model/folders.h"
#include "model/project_slot.h"
#include "model/store/work_files.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/tree/input_item.h"
#include "model/tree/root_types.h"
#include "print_results_fixture.h"
#include "support/pasted_number_cases.h"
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

constexpr int econEntry = 9;
// The economic indicator table, its row of the user items and the cell of
// their present value at economic prices.
constexpr int economicIndicatorTable = 90;
constexpr int userItemsRow = 549;
constexpr std::size_t economicValueCell = 6;

constexpr int labelLimit = 160;
constexpr int equityEntry = 5;

// A translation of the interface's texts with row labels far wider than
// the economic user items' editor allows: its language file, a copy of the
// built one with the labels of that editor (a cost, a benefit) and of the
// equity editor's paid-in rows made long, is read as the program reads it
// when it starts in that language. The built language comes back when the object goes.
class WideLabelTranslation {
 public:
  explicit WideLabelTranslation(const std::string& folder) {
    std::memcpy(savedServerFolder, paths.serverFolder, sizeof savedServerFolder);
    std::ifstream in(server_file_path("V3_D1.DAT"), std::ios::binary);
    std::stringstream built;
    built << in.rdbuf();
    const std::string wide = "\"" + std::string(60, 'W') + "\"";
    std::string text = built.str();
    for (const char* number : {"1826", "1827", "896"}) {
      text = std::regex_replace(text, std::regex(std::string("(\n[ \t]*") + number + "[ \t]+)\"[^\"]*\""), "$1" + wide);
    }
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/V3_D1.DAT", std::ios::binary) << text;
    std::snprintf(paths.serverFolder, sizeof paths.serverFolder, "%s", folder.c_str());
    ok = load_interface_language(1, 0) == 1;
    std::memcpy(paths.serverFolder, savedServerFolder, sizeof savedServerFolder);
  }
  ~WideLabelTranslation() { load_interface_language(1, 0); }
  WideLabelTranslation(const WideLabelTranslation&) = delete;
  WideLabelTranslation& operator=(const WideLabelTranslation&) = delete;
  bool ok = false;

 private:
  char savedServerFolder[sizeof paths.serverFolder] = {};
};

class EconomicItemEditorTest : public PrintResultsTest {
 protected:
  void SetUp() override {
    PrintResultsTest::SetUp();
    register_window(WindowKind::economicItemEditor, economicItemEditor);
    MessageBoxHooks hooks{};
    hooks.askYesAllNoCancel = [](int, const char*, int) { return 3; };
    set_message_box_hooks(hooks);
    ASSERT_NO_FATAL_FAILURE(load_project("tests/data/example_full_project.Q30", 0));
    InputItem* root = slots[0].data.itemRoot(rootEconOtherDirectCosts);
    ASSERT_NE(root, nullptr);
    item = root;
    while (item->firstChild) item = item->firstChild;
    ASSERT_NO_FATAL_FAILURE(open());
  }
  // Opens the editor on the item as the project window's command does.
  void open() {
    w = open_editor(WindowKind::economicItemEditor, item, econEntry);
    ASSERT_NE(w, nullptr);
    s = editor_state(w);
    for (int k = 1; k < s->rowCount(); ++k) {
      if (s->rows[static_cast<std::size_t>(k)].item == item) r = k;
    }
    ASSERT_GT(r, 0);
  }
  static VgmWidget* open_editor(WindowKind kind, InputItem* object, int entry) {
    WindowRequest request;
    request.kind = kind;
    request.object = object;
    request.groupEntry = entry;
    request.slot = 0;
    open_window(request);
    Vgm_ProcessEvents();
    const auto& record = slots[0].data.groupWindow[static_cast<std::size_t>(entry - 1)];
    return record ? static_cast<VgmWidget*>(record->window) : nullptr;
  }
  // The editor's Cancel clicked; nothing was changed, so nothing is asked.
  static void cancel(VgmWidget* editor) {
    user::click(Vgm_Child(editor, editor_state(editor)->member->children.cancelButton));
    Vgm_ProcessEvents();
  }
  void TearDown() override {
    if (w && Vgm_WindowExists(w)) user::leave(w);
    PrintResultsTest::TearDown();
  }
  EconUserData* copy() const { return static_cast<EconUserData*>(item->workCopy); }
  // The page's tab clicked.
  void show_page(int page) {
    user::click_tab(Vgm_Child(w, s->member->children.notebook), page);
    Vgm_ProcessEvents();
    ASSERT_EQ(s->page, page);
  }
  // The item's cell in the column clicked.
  void select(int column) {
    user::click_cell(editor_value_grid(*s, s->page), column, r);
    Vgm_ProcessEvents();
  }
  // Edit > Copy, Cut or Copy a share (mode 1, 2, 3) chosen: the text put
  // on the clipboard.
  std::string copy_block(int mode) {
    static constexpr int commands[] = {0, commandCopy, commandCut, commandCopyShare};
    return user::copy_with(w, commands[mode]);
  }
  // The text put on the clipboard by another program and Edit > Paste chosen.
  void paste(const std::string& text) { user::paste_text(w, text); }
  // The input line clicked (the caret after the focus cell's value), the
  // value taken back by Backspace, the text typed and taken with Return.
  void type_in_line(const std::string& text) {
    VgmWidget* line = Vgm_Child(w, s->member->children.inputLine);
    user::click(line);
    ASSERT_EQ(user::focused(), line);
    for (int k = 0; k < maxValueLength && !user::text(line).empty(); ++k) user::press(keys::Backspace);
    user::type(text);
    EXPECT_EQ(user::text(line), text);
    user::press(keys::Return);
    Vgm_ProcessEvents();
  }
  // The focus cell's value typed and taken with Return.
  static void type(const std::string& text) {
    user::type(text);
    user::press(keys::Return);
    Vgm_ProcessEvents();
  }

  // The economic present value of the user items in the economic
  // indicator table, all their groups added.
  static double user_items_value() {
    open_work_files(0);
    const ReadTable t = read_table(economicIndicatorTable);
    close_work_files();
    EXPECT_TRUE(t.found);
    return user_items_sum(t.rows);
  }
  static double user_items_sum(const std::vector<ReadRow>& rows) {
    double sum = 0.0;
    for (const ReadRow& row : rows) {
      if (row.node.key == userItemsRow && row.cells.size() > economicValueCell) sum += row.cells[economicValueCell];
      sum += user_items_sum(row.children);
    }
    return sum;
  }

  user::ProgramCommands commands;

  InputItem* item = nullptr;
  VgmWidget* w = nullptr;
  TableEditorState* s = nullptr;
  int r = 0;
};

// A negative period value is taken typed in the input line, typed on the
// grid and pasted alike (a cost saved, a benefit lost). The typed one was
// refused while the same value pasted was stored, and a minus typed on the
// grid was dropped, so that -5 typed there stored 5.
TEST_F(EconomicItemEditorTest, ANegativeIsTakenTypedOrPastedAndAMinusOnTheGridStartsAnEntry) {
  ASSERT_NO_FATAL_FAILURE(show_page(1));
  VgmWidget* line = Vgm_Child(w, s->member->children.inputLine);
  VgmWidget* periods = editor_value_grid(*s, 1);
  user::Messages boxes;
  const std::string negative = editor_number_text(-25000.0, CellUse::screen);
  enum class Way { typedInTheLine, pasted };
  const struct {
    const char* name;
    Way way;
    int column;
  } cases[] = {{"typed in the input line", Way::typedInTheLine, 1}, {"pasted", Way::pasted, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    select(c.column);
    if (c.way == Way::typedInTheLine) {
      type_in_line("-25000");
    } else {
      // The typed value copied from its cell (Edit > Copy) and pasted into
      // the next period's cell (Edit > Paste).
      select(c.column - 1);
      select(c.column - 1);
      EXPECT_EQ(copy_block(1), editor_number_text(-25000.0, CellUse::clipboard));
      select(c.column);
      commands.answer_paste("100");
      paste(user::clipboard());
    }
    EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().argument;
    EXPECT_EQ(user::cell(periods, c.column, r), negative);
  }
  EXPECT_TRUE(render_test_picture(w, "economic_item_editor_periods"));
  // A minus typed on the grid starts the entry as a digit does.
  select(3);
  user::type("-");
  EXPECT_EQ(user::focused(), line) << "the minus started no entry";
  user::type("5");
  EXPECT_EQ(user::text(line), "-5");
  user::press(keys::Return);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().argument;
  EXPECT_EQ(user::cell(periods, 3, r), editor_number_text(-5.0, CellUse::screen));
  user::ok(w);
  Vgm_ProcessEvents();
  ASSERT_FALSE(Vgm_WindowExists(w));
  const auto* stored = dynamic_cast<const EconUserData*>(item->data.get());
  ASSERT_NE(stored, nullptr);
  EXPECT_DOUBLE_EQ(stored->values[0], -25000.0);
  EXPECT_DOUBLE_EQ(stored->values[1], -25000.0);
  EXPECT_DOUBLE_EQ(stored->values[2], -5.0);
}

// A negative period value enters the calculation with its sign: the
// present value of the user items moves by the value's discounted amount,
// on the same line as a positive one moves it (the period's factor read
// from the two: 25000 typed against -25000 typed, whose difference is
// 50000 discounted).
TEST_F(EconomicItemEditorTest, ANegativeValueMovesTheEconomicValueByItsDiscountedAmount) {
  // The value the first period holds, as its cell shows it.
  ASSERT_NO_FATAL_FAILURE(show_page(1));
  double held = 0.0;
  ASSERT_TRUE(user::shown_number(user::cell(editor_value_grid(*s, 1), 1, r), &held));
  user::ok(w);
  calculate(0);
  const double before = user_items_value();
  double values[2] = {};
  const char* typed[] = {"-25000", "25000"};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(typed[k]);
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(show_page(1));
    select(1);
    type_in_line(typed[k]);
    user::ok(w);
    Vgm_ProcessEvents();
    ASSERT_FALSE(Vgm_WindowExists(w));
    calculate(0);
    values[k] = user_items_value();
  }
  const double factor = (values[1] - values[0]) / 50000.0;
  EXPECT_GT(factor, 0.0);
  EXPECT_NEAR(values[0] - before, (-25000.0 - held) * factor, 1e-6 * std::abs(values[0]) + 1e-6);
  EXPECT_NE(values[0], before);
}

// Each text of the table pasted (Edit > Paste) into the first period's
// cell over 7: a number is stored as read; any other text is left out with
// the paste's notice, which says why and where, the item and the period
// (it named no period), and the cell keeps its 7 ("1e308" was stored as
// 1308, "abc" left out without a word, a cell too long to read told as one
// that takes a number). "1" and 150 zeros is a number, but longer than a
// cell shows one: left out and told so (it was stored and shown as a
// number of 158 characters).
TEST_F(EconomicItemEditorTest, APastedTextIsReadAsANumberOrLeftOutAndTold) {
  ASSERT_NO_FATAL_FAILURE(show_page(1));
  const std::string period = user::cell(editor_value_grid(*s, 1), 1, 0);
  const std::string place = "A pasted value was not taken, in Other direct costs (" + period + "): Cost";
  std::vector<PastedNumberCase> cases = pasted_number_cases();
  const std::string longNumber = "1" + std::string(150, '0');
  cases.push_back({longNumber, std::nullopt});
  for (const PastedNumberCase& c : cases) {
    SCOPED_TRACE(c.text);
    select(1);
    type("7");
    user::Messages boxes;
    select(1);
    commands.answer_paste("100");
    paste(c.text);
    if (c.read) {
      EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().argument;
      EXPECT_DOUBLE_EQ(copy()->values[0], *c.read);
    } else {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.shown.front().number, messageGivenText);
      const std::string why = c.text == longNumber
                                  ? ": the pasted number is longer than the 99 characters the field holds."
                              : c.text.size() > static_cast<std::size_t>(pasteCellLength)
                                  ? ": the pasted text is too long to read (a paste reads 200 characters of a cell)."
                                  : " takes a number.";
      EXPECT_EQ(boxes.shown.front().argument, place + why);
      EXPECT_DOUBLE_EQ(copy()->values[0], 7.0);
    }
  }
}

TEST_F(EconomicItemEditorTest, ASharedValueKeepsTheRestAndAPasteAtZeroWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(show_page(1));
  select(2);
  type("100");
  ASSERT_DOUBLE_EQ(copy()->values[1], 100.0);
  // The cell clicked again: the grid, not the input line, takes the
  // Edit menu's commands.
  select(2);
  commands.answer_share("40");
  EXPECT_EQ(copy_block(3), editor_number_text(40, CellUse::clipboard));
  EXPECT_DOUBLE_EQ(copy()->values[1], 60.0);
  commands.answer_paste("0");
  paste("7");
  EXPECT_DOUBLE_EQ(copy()->values[1], 60.0);
  commands.answer_paste("100");
  paste("7");
  EXPECT_DOUBLE_EQ(copy()->values[1], 7.0);
}

TEST_F(EconomicItemEditorTest, AnItemWithoutPeriodValuesIsCommittedWithoutData) {
  const bool hadData = item->data != nullptr;
  // The other currency column chosen, the other currency's code pasted
  // into the currency cell, every period value cut.
  const int column = copy()->image.header.currencyColumn;
  const int currency = copy()->image.header.currency;
  select(2);
  VgmWidget* combo = Vgm_Child(w, s->member->children.inputCombo);
  ASSERT_TRUE(Vgm_IsVisible(combo));
  user::choose(combo, column ? 0 : 1);
  Vgm_ProcessEvents();
  EXPECT_EQ(copy()->image.header.currencyColumn, column ? 0 : 1);
  user::click_cell(editor_name_grid(*s), currencyColumnOfNames, r);
  paste(slots[0].data.currencies[currency ? 0 : 1].image.code);
  EXPECT_EQ(copy()->image.header.currency, currency ? 0 : 1);
  ASSERT_NO_FATAL_FAILURE(show_page(1));
  user::select_cells(editor_value_grid(*s, 1), s->lastColumn[1], r, 1, r);
  copy_block(2);
  for (double v : copy()->values) EXPECT_EQ(v, 0.0);
  user::click(Vgm_Child(w, s->member->children.okButton));
  Vgm_ProcessEvents();
  EXPECT_EQ(item->data, nullptr);
  EXPECT_EQ(item->dataState, 1);
  if (hadData) {
    EXPECT_EQ(slots[0].modified, 1);
  }
}

TEST_F(EconomicItemEditorTest, TheRowLabelColumnIsNeverWiderThan160Pixels) {
  ASSERT_NO_FATAL_FAILURE(show_page(1));
  int left = 0, top = 0;
  Tkit_AreaMargins(editor_value_grid(*s, 1), &left, &top);
  EXPECT_GT(left, 20);
  EXPECT_LE(left, labelLimit);
  // In a language whose label is wider than the limit the column stops at
  // it.
  cancel(w);
  ASSERT_FALSE(Vgm_WindowExists(w));
  WideLabelTranslation translation(store->path("translation"));
  ASSERT_TRUE(translation.ok);
  ASSERT_NO_FATAL_FAILURE(open());
  ASSERT_NO_FATAL_FAILURE(show_page(1));
  Tkit_AreaMargins(editor_value_grid(*s, 1), &left, &top);
  EXPECT_EQ(left, labelLimit);
  EXPECT_TRUE(render_test_picture(w, "economic_item_editor_wide_labels"));
  cancel(w);
  // An editor without a limit, the equity editor, gives the same labels
  // their whole width.
  register_window(WindowKind::equityEditor, equityEditor);
  VgmWidget* equity = open_editor(WindowKind::equityEditor, samples::input(kindFinancing, {1, 1}, 0), equityEntry);
  ASSERT_NE(equity, nullptr);
  TableEditorState* e = editor_state(equity);
  user::click_tab(Vgm_Child(equity, e->member->children.notebook), 1);
  Vgm_ProcessEvents();
  ASSERT_EQ(e->page, 1);
  Tkit_AreaMargins(editor_value_grid(*e, 1), &left, &top);
  EXPECT_GT(left, labelLimit);
  EXPECT_TRUE(render_test_picture(equity, "equity_editor_wide_labels"));
  cancel(equity);
}

// On the period page the last construction period's column is closed by a
// second rule one pixel inside its right edge, as in the other period
// editors; the columns beside it have none.
TEST_F(EconomicItemEditorTest, TheConstructionPhaseEndsAtADoubledRule) {
  show_page(1);
  VgmWidget* g = editor_value_grid(*s, 1);
  const int construction = slots[0].data.constructionPeriods();
  ASSERT_EQ(construction, 2);
  // The selection drawn away from the columns looked at: a cell two
  // columns on clicked.
  ASSERT_GE(s->lastColumn[1], construction + 3);
  user::click_cell(g, construction + 3, r);
  Vgm_ProcessEvents();
  const auto right_edge = [g](int column, int row) {
    const VgmRect cell = user::cell_rect(g, column, row);
    return pixel_at(g, cell.x + cell.width - 3, cell.y + cell.height / 2);
  };
  const unsigned rule = Vgm_Color("Color9") & 0xFFFFFFu;
  for (int row = 1; row < s->rowCount(); ++row) {
    EXPECT_EQ(right_edge(construction, row), rule) << row;
    EXPECT_NE(right_edge(construction + 1, row), rule) << row;
    EXPECT_NE(right_edge(construction - 1, row), rule) << row;
  }
  EXPECT_TRUE(render_test_picture(w, "economic_item_editor_construction_rule"));
}

}  // namespace
