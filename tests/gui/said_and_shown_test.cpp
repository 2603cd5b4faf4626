// What a user is told and shown after an entry, a dialog or a switch: a
// typed value that the selected block does not take is refused with what
// the block takes, one that went into the first run of a selection with a
// gap says so, a message box fits the screen, a refused field shows what
// was typed while its message is up, a zero reads without a sign, the
// results summary names the equity's net present value, a chart switched
// shows no read-out of the chart before, the Open dialog shows sizes and
// dates whole, and a fonts file that cannot be written is told once from a
// dialog's opening to its OK. Each case drives the running program by keys
// and clicks on a sample project; what the user then reads is compared,
// and its picture kept (VARNOK_TEST_PICTURES).
#include <gtest/gtest.h>

#include <QChartView>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editor_rows.h"
#include "framework/commands.h"
#include "gui_test_support.h"
#include "modal_script.h"
#include "model/project_slot.h"
#include "model/text/font_file.h"
#include "model/tree/input_item.h"
#include "model/tree/result_node.h"
#include "results/results_window.h"
#include "toolkit/gui/tkit_combo.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_file_dialog.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "toolkit/gui/widget_impl.h"
#include "typed_fields_fixture.h"
#include "user_driver.h"

namespace {

using namespace modal_script;

constexpr const char* brickPlant = "examples/brick_plant.Q30";
constexpr const char* fishCannery = "examples/fish_cannery.Q30";
constexpr const char* dairy = "examples/dairy.Q30";
constexpr const char* fullExample = "tests/data/example_full_project.Q30";

constexpr const char* correctionLine = "\nWhat you typed stays in the field for you to correct.";
constexpr const char* threeTakeZero =
    "Quantity, Unit price and Amount selected together take only 0, which clears all three. Select one or two of "
    "them to type another number.";
constexpr const char* firstRunOnly =
    "The value went into the first run of the selection only: from its first cell rightwards and down while the "
    "cells are selected. The cells selected past a gap kept their values, and so did the cells between.";

VgmWidget* window_of(const typed::Program& p, const typed::Step& open) {
  open(p);
  return Tkit_MdiActiveWindow();
}

// 5 typed over the quantity, the price and the amount of the grid's row 2:
// the box, the input line after it, and whether the amount stayed.
std::string typed_over_three(VgmWidget* w, const char* grid, const char* line, const std::string& picture) {
  VgmWidget* cells = child(w, grid);
  const std::string before = user::cell(cells, 3, 2);
  const std::string said = only(boxes_during(picture, [&] {
    user::select_cells(cells, 1, 2, 3, 2);
    user::type("5");
    user::press(keys::Return);
  }));
  render_test_picture(w, picture + "_window");
  return said + " | " + user::text(child(w, line)) + " | " + (user::cell(cells, 3, 2) == before ? "kept" : "changed");
}

// 7 (or the text given) typed over two cells of a grid with one cell
// between them, the second Ctrl+clicked: the notice, the first cell, and
// whether the cell between and the one past it stayed.
std::string typed_over_a_gap(VgmWidget* w, const char* grid, std::pair<int, int> first, std::pair<int, int> between,
                             std::pair<int, int> past, const std::string& picture, const char* typed = "7") {
  VgmWidget* cells = child(w, grid);
  const std::string betweenBefore = user::cell(cells, between.first, between.second);
  const std::string pastBefore = user::cell(cells, past.first, past.second);
  const std::string said = only(boxes_during(picture, [&] {
    user::click_cell(cells, first.first, first.second);
    user::click_cell(cells, past.first, past.second, keys::Control);
    user::type(typed);
    user::press(keys::Return);
  }));
  render_test_picture(w, picture + "_window");
  auto kept = [cells](std::pair<int, int> cell, const std::string& before) {
    return user::cell(cells, cell.first, cell.second) == before ? "kept" : "changed";
  };
  return said + " | " + user::cell(cells, first.first, first.second) + " | " + kept(between, betweenBefore) + " | " +
         kept(past, pastBefore);
}

// The same down the column: rows `first` and `first` + 2.
std::string typed_past_a_gap(VgmWidget* w, const char* grid, int column, int first, const std::string& picture,
                             const char* typed = "7") {
  return typed_over_a_gap(w, grid, {column, first}, {column, first + 1}, {column, first + 2}, picture, typed);
}

// The same along the row: columns `first` and `first` + 2.
std::string typed_past_a_gap_in_row(VgmWidget* w, const char* grid, int first, int row, const std::string& picture,
                                    const char* typed = "7") {
  return typed_over_a_gap(w, grid, {first, row}, {first + 1, row}, {first + 2, row}, picture, typed);
}

// The cells clicked (each after the first with Ctrl), the text typed and
// Return: the box the user then reads ("no box" without one) and what the
// cells asked for show.
std::string typed_over_cells(VgmWidget* w, const char* grid, const std::vector<std::pair<int, int>>& clicked,
                             const char* text, const std::vector<std::pair<int, int>>& shown,
                             const std::string& picture) {
  VgmWidget* cells = child(w, grid);
  const std::vector<std::string> said = boxes_during(picture, [&] {
    for (std::size_t i = 0; i < clicked.size(); ++i)
      user::click_cell(cells, clicked[i].first, clicked[i].second, i == 0 ? 0 : keys::Control);
    user::type(text);
    user::press(keys::Return);
  });
  render_test_picture(w, picture + "_window");
  std::string read = said.empty() ? "no box" : only(said);
  for (const auto& [column, row] : shown) read += " | " + user::cell(cells, column, row);
  return read;
}

// The value calculator of the fish cannery's first output, opened by the
// button of the output's valuation window: what the user reads there.
std::string in_value_calculator(const typed::Program& p, const std::function<std::string(VgmWidget*)>& act) {
  std::string read = "the calculator did not come up";
  modalSteps.push_back({WindowKind::economicValueCalculator, [&read, act](VgmWidget* d) { read = act(d); }});
  typed::button_of(kindEconomic, {2, 1}, "CalcBut")(p);
  return read;
}

// The first node of the results tree that the test takes.
ResultNode* result_node(ResultNode* node, const std::function<bool(const ResultNode*)>& wanted) {
  for (; node; node = node->nextSibling) {
    if (wanted(node)) return node;
    if (ResultNode* found = result_node(node->firstChild, wanted)) return found;
  }
  return nullptr;
}

// The fonts file made one that cannot be written (a folder stands in its
// place) while the object lives; the file comes back afterwards.
class UnwritableFontsFile {
 public:
  UnwritableFontsFile() : path_(font_file_path()), existed_(std::filesystem::exists(path_)) {
    std::ifstream in(path_, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    in.close();
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);
  }
  ~UnwritableFontsFile() {
    std::filesystem::remove_all(path_);
    if (existed_)
      std::ofstream(path_, std::ios::binary).write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
  }
  UnwritableFontsFile(const UnwritableFontsFile&) = delete;
  UnwritableFontsFile& operator=(const UnwritableFontsFile&) = delete;

 private:
  std::string path_;
  bool existed_;
  std::string bytes_;
};

// The boxes the dialog the command opens shows from its opening to its
// OK, after the step that changes something in it.
std::string boxes_to_ok(const typed::Program& p, int command, WindowKind kind,
                        const std::function<void(VgmWidget*)>& change, const std::string& picture) {
  const UnwritableFontsFile unwritable;
  modalSteps.push_back({kind, [change](VgmWidget* w) {
                          change(w);
                          user::ok(w);
                        }});
  const std::vector<std::string> said = boxes_during(picture, [&] { user::choose_command(p.projectWindow, command); });
  std::string read = std::to_string(said.size()) + " box(es)";
  for (const std::string& s : said) read += " | " + s.substr(0, s.find(' '));
  return read;
}

// What the Open dialog's detail list shows of its size and date columns:
// each text whole in its column, with the margins a view keeps either side
// of it, or the columns that cut one. The dialog is then left by Escape.
std::string fileDialogRead;
// The folder the user goes to in the dialog: its path typed into the name
// field and Return.
std::string fileDialogFolder;
void read_file_dialog(VgmWidget* w) {
  if (!Tkit_IsFileDialog(w)) return on_modal_run(w);
  QTimer::singleShot(0, [w] {
    auto* dialog = dynamic_cast<QFileDialog*>(w->qt.data());
    auto* details = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
    auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (details && name) {
      name->setText(QString::fromStdString(fileDialogFolder));
      QTest::keyClick(name, Qt::Key_Return);
      // The list as details, as the dialog's detail button shows it.
      if (auto* detailButton = dialog->findChild<QToolButton*>(QStringLiteral("detailModeButton")))
        QTest::mouseClick(detailButton, Qt::LeftButton);
      QAbstractItemModel* files = details->model();
      // The folder's files come in as the model reads them.
      events_until([&] { return files->rowCount(details->rootIndex()) > 0; });
      Vgm_ProcessEvents();
      render_test_picture(w, "open_dialog_columns");
      constexpr int margins = 6;
      fileDialogRead.clear();
      for (int column : {1, 3}) {
        for (int row = 0; row < files->rowCount(details->rootIndex()); ++row) {
          const QString text = files->index(row, column, details->rootIndex()).data().toString();
          if (details->fontMetrics().horizontalAdvance(text) + margins > details->header()->sectionSize(column)) {
            fileDialogRead += "\"" + text.toStdString() + "\" cut ";
            break;
          }
        }
      }
      if (files->rowCount(details->rootIndex()) == 0) fileDialogRead = "no files listed";
      if (fileDialogRead.empty()) fileDialogRead = "whole";
    }
    user::press(keys::Escape);
    user::end_left_open(w, "Escape");
  });
}

// ---- the cases ---------------------------------------------------------------------------------

class SaidAndShownTest : public TypedFieldsTest {};

TEST_F(SaidAndShownTest, EachEntryDialogAndSwitchShowsWhatItDid) {
  const std::string refused = std::string(threeTakeZero) + correctionLine + " | 5 | kept";
  const std::vector<Case> cases = {
      {"investment window: 5 over quantity, price and amount is refused with what the three take", brickPlant,
       [](const typed::Program& p) {
         return typed_over_three(window_of(p, typed::item_window(kindInvestment, {1})), "GridLBox", "Inputline",
                                 "investment_three_refused");
       },
       refused},
      {"sales window: the same", brickPlant,
       [](const typed::Program& p) {
         return typed_over_three(window_of(p, typed::item_window(kindSales, {1})), "SalesLBox", "InputTEd",
                                 "sales_three_refused");
       },
       refused},
      {"production-cost window: the same", fishCannery,
       [](const typed::Program& p) {
         return typed_over_three(window_of(p, typed::item_window(kindProductionCosts, {2, 1})), "GridLBox", "Inputline",
                                 "production_cost_three_refused");
       },
       refused},
      {"investment window: 7 over two quantities with a gap goes into the first and says so", brickPlant,
       [](const typed::Program& p) {
         return typed_past_a_gap(window_of(p, typed::item_window(kindInvestment, {1})), "GridLBox", 1, 2,
                                 "investment_gap");
       },
       std::string(firstRunOnly) + " | 7.00 | kept | kept"},
      {"taxes window: the same", fishCannery,
       [](const typed::Program& p) {
         return typed_past_a_gap(window_of(p, typed::item_window(kindTaxes, {1})), "TaxLBox", 1, 1, "taxes_gap");
       },
       std::string(firstRunOnly) + " | 7.00 | kept | kept"},
      {"investment editor: 7 over two periods with a gap goes into the first and says so", brickPlant,
       [](const typed::Program& p) {
         VgmWidget* w = table_editor_of(p, p.item(kindInvestment, {1}));
         user::click_tab(child(w, "NBook"), 2);
         // The item's first row of values: its quantities.
         VgmWidget* names = child(w, "InvestLBox");
         int row = 1;
         while (row < Tkit_ListRowCount(names) && user::cell(child(w, "InvestLBox1"), 1, row) == "---") ++row;
         const std::string read = typed_past_a_gap(w, "InvestLBox1", 1, row, "investment_editor_gap");
         return read.substr(0, read.find(" | ")) + read.substr(read.rfind(" | "));
       },
       std::string(firstRunOnly) + " | kept"},
      {"sensitivity: the Apply question stays within the screen's width", brickPlant,
       [](const typed::Program& p) {
         std::string fits;
         whileBoxShown = [&fits](VgmWidget* box) {
           // The question Apply asks; the boxes after it are the leaving's.
           if (!fits.empty()) return;
           // The box's frame within the screen, and its text within the box:
           // a window system keeps a window on the screen by cutting it.
           int screenWidth = 0, screenHeight = 0;
           Vgm_ScreenSize(&screenWidth, &screenHeight);
           VgmRect frame{}, inside{}, text{};
           Vgm_WindowRect(box, &frame);
           Vgm_GetRect(box, &inside);
           Vgm_GetRect(child(box, "MessageTEd"), &text);
           if (frame.x < 0 || frame.x + frame.width > screenWidth)
             fits = "the box from " + std::to_string(frame.x) + " to " + std::to_string(frame.x + frame.width) +
                    " on a screen of " + std::to_string(screenWidth);
           else if (text.x + text.width > inside.width)
             fits =
                 "the text to " + std::to_string(text.x + text.width) + " in a box of " + std::to_string(inside.width);
           else
             fits = "within the screen";
         };
         modalSteps.push_back({WindowKind::sensitivity, [](VgmWidget* w) {
                                 VgmWidget* list = child(w, "LBox");
                                 int leaf = 1;
                                 while (leaf < Tkit_ListRowCount(list) && user::cell(list, 3, leaf) == "---") ++leaf;
                                 user::type_into_cell(list, 2, leaf, "10");
                                 boxes_during("sensitivity_apply_fits", [&] { user::click(child(w, "ApplyBut")); });
                               }});
         user::choose_command(p.projectWindow, commandSensitivity);
         whileBoxShown = nullptr;
         return fits;
       },
       "within the screen"},
      {"planning horizon: while the refusal of -3 is up the field shows -3", brickPlant,
       [](const typed::Program& p) {
         VgmWidget* w = window_of(p, typed::item_window(kindHorizon));
         VgmWidget* years = typed::child(w, "ProductionPanel/YearsTEd");
         std::string behind;
         whileBoxShown = [&](VgmWidget*) {
           if (!behind.empty()) return;
           // What the window shows once what came with the box is done.
           render_test_picture(w, "horizon_behind_refusal");
           Vgm_ProcessEvents();
           behind = user::text(years);
         };
         // Typed, then left by a click on another field: the message comes
         // once the click is done.
         boxes_during("horizon_minus_three", [&] {
           user::click(years);
           user::press(keys::End);
           user::press(keys::Home, keys::Shift);
           user::type("-3");
           user::click(typed::child(w, "ConstructionPanel/YearsTEd"));
         });
         whileBoxShown = nullptr;
         return behind;
       },
       "-3"},
      {"investment window: -5 at a price of 0 reads 0.00 in the grid and copies without a sign", brickPlant,
       [](const typed::Program& p) {
         VgmWidget* w = window_of(p, typed::item_window(kindInvestment, {1}));
         VgmWidget* grid = child(w, "GridLBox");
         user::type_into_cell(grid, 1, 2, "-5");
         user::type_into_cell(grid, 2, 2, "0");
         user::click_cell(grid, 3, 2);
         const std::string copied = user::copy_with(w, commandCopy);
         render_test_picture(w, "investment_zero_amount");
         return user::cell(grid, 3, 2) + " | " + (copied.find('-') == std::string::npos ? "no sign" : copied);
       },
       "0.00 | no sign"},
      {"results summary: the second discount rate's net present value is the equity's", brickPlant,
       [](const typed::Program& p) {
         ResultNode* summary = result_node(slots[p.slot].data.resultRoot,
                                           [](const ResultNode* n) { return n->group == 20 && n->nodeKind != 0; });
         EXPECT_NE(summary, nullptr);
         VgmWidget* w = summary ? open_win_res(summary, p.slot) : nullptr;
         if (!w) return std::string();
         std::istringstream lines(user::copy_with(w, commandCopy));
         std::string read;
         for (std::string line; std::getline(lines, line);) {
           if (line.find("discount rate") == std::string::npos) continue;
           read += (read.empty() ? "" : " / ") + line.substr(0, line.find('\t'));
         }
         return read;
       },
       "Net present value at the first discount rate / Net present value of the equity at the second discount "
       "rate"},
      {"a chart switched to another shows no read-out of the chart before", brickPlant,
       [](const typed::Program& p) {
         ResultNode* node = result_node(slots[p.slot].data.resultRoot,
                                        [](const ResultNode* n) { return n->nodeKind == 4 && n->group == 25; });
         EXPECT_NE(node, nullptr);
         VgmWidget* w = node ? open_win_res(node, p.slot) : nullptr;
         if (!w) return std::string("no chart");
         user::choose_command(w, commandReadoutPanel);
         VgmWidget* panel = child(w, "ReadoutPanel");
         auto readout = [panel] {
           return Tkit_EditText(Vgm_Child(panel, 0)) + "|" + Tkit_EditText(Vgm_Child(panel, 1));
         };
         auto* view = dynamic_cast<QChartView*>(child(w, "Chart")->qt.data());
         EXPECT_NE(view, nullptr);
         if (!view) return std::string("no chart view");
         const QPoint middle = view->viewport()->rect().center();
         QTest::mousePress(view->viewport(), Qt::LeftButton, {}, middle);
         QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, middle);
         const std::string pressed = readout();
         EXPECT_NE(pressed, "|") << "the press showed nothing";
         // Another chart of the group, as the window's second list offers it.
         VgmWidget* shown = child(w, "Level2CBox");
         const std::string first = user::chosen(shown);
         for (int entry = 0; entry < Tkit_ComboCount(shown); ++entry) {
           user::choose(shown, entry);
           if (user::chosen(shown) != first && user::shown(child(w, "ResNBook"))) break;
         }
         EXPECT_NE(user::chosen(shown), first) << "no other chart";
         render_test_picture(w, "chart_switched_readout");
         const std::string read = readout();
         user::choose_command(w, commandReadoutPanel);
         return read;
       },
       "|"},
      {"Open dialog: the size and date columns show their texts whole", brickPlant,
       [](const typed::Program& p) {
         fileDialogRead = "no file dialog";
         fileDialogFolder = std::string(VARNOK_SOURCE_DIR) + "/examples";
         Vgm_SetModalHook(read_file_dialog);
         user::choose_command(p.projectWindow, commandOpenProjectFile);
         Vgm_SetModalHook(on_modal_run);
         return fileDialogRead;
       },
       "whole"},
      {"screen font: a fonts file that cannot be written is told once from the opening to OK", brickPlant,
       [](const typed::Program& p) {
         return boxes_to_ok(
             p, commandLanguage, WindowKind::language, [](VgmWidget* w) { user::choose(child(w, "FaceCBox"), 1); },
             "language_fonts_once");
       },
       "1 box(es) | The"},
      {"print options: the same", brickPlant,
       [](const typed::Program& p) {
         return boxes_to_ok(
             p, commandPrintOptions, WindowKind::printOptions, [](VgmWidget* w) { user::click(child(w, "GridCBut")); },
             "print_options_fonts_once");
       },
       "1 box(es) | The"},
  };
  runWithSteps([&] { run_cases(cases); });
}

// A value typed over a selection goes where the window says or is refused
// with a word: the windows that write their own data write the first run
// of a selection with a gap, inside one column or inside one row, and say
// so, the cells between and past the gap kept (they dropped the cells past
// the gap without a word, or wrote rows that were not selected, and the
// distribution, the taxes, the production costs, the further revenue and
// the opening stock wrote the cell between two selected in a row); a cell of the
// block that does not take the value refuses it for all (the discounting
// took the rate and dropped the years, the working capital's percentage
// dropped a value above 100); the opening stock's and a table editor's
// linked quantity, price and amount, and the value calculator's value,
// factor and product, refuse a number over all three, and two cells that
// stand for one value (days and turnover, the stock's local and foreign
// shares) one other than the value they take together (they kept their
// values without a word). The value calculator wrote up to a gap between
// components and never a traded share selected below the other rows; its
// price, which takes no typing, starts no run.
TEST_F(SaidAndShownTest, ATypedValueGoesWhereTheWindowSaysOrIsRefused) {
  const std::string refused = std::string(threeTakeZero) + correctionLine + " | 5 | kept";
  // The notice, the first cell, the cell between and the one past the gap.
  const std::string toldFirstRun = std::string(firstRunOnly) + " | 7.00 | kept | kept";
  const std::vector<Case> cases = {
      {"economic user item: 7 over two periods with a gap goes into the first and says so", fishCannery,
       [](const typed::Program& p) {
         return typed_past_a_gap(window_of(p, typed::item_window(kindEconomic, {5, 1})), "ValueLBox", 1, 1,
                                 "economic_user_item_gap");
       },
       toldFirstRun},
      {"employment: the same", fishCannery,
       [](const typed::Program& p) {
         return typed_past_a_gap(window_of(p, typed::item_window(kindEconomic, {5, 5})), "EmpLBox", 2, 2,
                                 "employment_gap");
       },
       toldFirstRun},
      {"tax allowances (a year pair): the same", fishCannery,
       [](const typed::Program& p) {
         return typed_past_a_gap(window_of(p, typed::item_window(kindTaxes, {2})), "YearLBox", 1, 1, "allowances_gap");
       },
       toldFirstRun},
      {"working capital: the same", fishCannery,
       [](const typed::Program& p) {
         VgmWidget* w = window_of(p, typed::item_window(kindWorkingCapital));
         user::click_tab(child(w, "NBook"), 2);
         return typed_past_a_gap(w, "LBox", 1, 1, "working_capital_gap");
       },
       toldFirstRun},
      {"opening stock: the same", fullExample,
       [](const typed::Program& p) {
         return typed_past_a_gap(window_of(p, typed::item_window(kindProductParameters)), "OLBox", 1, 1,
                                 "opening_stock_gap");
       },
       toldFirstRun},
      {"distribution: the same, where it wrote the partner's row between", fishCannery,
       [](const typed::Program& p) {
         // The first and the third partner's share of the first year.
         return typed_past_a_gap(window_of(p, typed::item_window(kindFinancing, {4})), "DistributionLBox", 2, 5,
                                 "distribution_gap");
       },
       toldFirstRun},
      // A gap inside one row: the windows wrote every column up to the
      // last one selected, the one between included.
      {"distribution: 7 over two years of a partner, a year between, goes into the first and says so", fishCannery,
       [](const typed::Program& p) {
         // The first partner's share of the first and the third year.
         return typed_past_a_gap_in_row(window_of(p, typed::item_window(kindFinancing, {4})), "DistributionLBox", 2, 5,
                                        "distribution_row_gap");
       },
       toldFirstRun},
      // The cell past the gap would refuse the value; the cells it goes
      // into take it (the cell Ctrl+clicked last, past the gap, refused it
      // for all).
      {"distribution: 30 over the local company (0 to 45) and the development fund (0 to 15), the foreign partner "
       "between, goes into the local company and says so",
       fishCannery,
       [](const typed::Program& p) {
         return typed_past_a_gap(window_of(p, typed::item_window(kindFinancing, {4})), "DistributionLBox", 2, 5,
                                 "distribution_gap_past_refuses", "30");
       },
       std::string(firstRunOnly) + " | 30.00 | kept | kept"},
      {"taxes window: 150 over the fixed amount and the second bracket's rate (0 to 100), the first between, goes "
       "into the fixed amount and says so",
       dairy,
       [](const typed::Program& p) {
         return typed_past_a_gap_in_row(window_of(p, typed::item_window(kindTaxes, {1})), "TaxLBox", 1, 2,
                                        "taxes_row_gap_past_refuses", "150");
       },
       std::string(firstRunOnly) + " | 150.00 | kept | kept"},
      {"taxes window: 7 over the fixed amount and the second bracket's rate, the first between, the same", dairy,
       [](const typed::Program& p) {
         // The second production year: the first is free of tax.
         return typed_past_a_gap_in_row(window_of(p, typed::item_window(kindTaxes, {1})), "TaxLBox", 1, 2,
                                        "taxes_row_gap");
       },
       toldFirstRun},
      {"production-cost window: 7 over an amount and the fixed share, the variable share between, the same",
       fishCannery,
       [](const typed::Program& p) {
         return typed_past_a_gap_in_row(window_of(p, typed::item_window(kindProductionCosts, {2, 1})), "GridLBox", 3, 2,
                                        "production_cost_row_gap");
       },
       toldFirstRun},
      {"production-cost window: 7 over two quantities with a gap, the same", fishCannery,
       [](const typed::Program& p) {
         return typed_past_a_gap(window_of(p, typed::item_window(kindProductionCosts, {2, 1})), "GridLBox", 1, 2,
                                 "production_cost_gap");
       },
       toldFirstRun},
      {"sales window, further revenue: 7 over the first percentage and the amount, the second between, the same",
       brickPlant,
       [](const typed::Program& p) {
         VgmWidget* w = window_of(p, typed::item_window(kindSales, {1}));
         user::click_tab(child(w, "NBook"), 1);
         return typed_past_a_gap_in_row(w, "SalesLBox", 1, 1, "sales_revenue_row_gap");
       },
       toldFirstRun},
      {"sales window: 7 over two quantities with a gap, the same", brickPlant,
       [](const typed::Program& p) {
         return typed_past_a_gap(window_of(p, typed::item_window(kindSales, {1})), "SalesLBox", 1, 1, "sales_gap");
       },
       toldFirstRun},
      {"opening stock: 7 over the value and the foreign share, the local share between, goes into the value and "
       "says so",
       fullExample,
       [](const typed::Program& p) {
         return typed_past_a_gap_in_row(window_of(p, typed::item_window(kindProductParameters)), "OLBox", 3, 1,
                                        "opening_stock_row_gap");
       },
       toldFirstRun},
      {"investment editor: 7 over two periods of the quantities, a period between, goes into the first and says so",
       brickPlant,
       [](const typed::Program& p) {
         VgmWidget* w = table_editor_of(p, p.item(kindInvestment, {1}));
         user::click_tab(child(w, "NBook"), 2);
         VgmWidget* names = child(w, "InvestLBox");
         int row = 1;
         while (row < Tkit_ListRowCount(names) && user::cell(child(w, "InvestLBox1"), 1, row) == "---") ++row;
         return typed_past_a_gap_in_row(w, "InvestLBox1", 1, row, "investment_editor_row_gap");
       },
       toldFirstRun},
      {"discounting: 50 over a rate and its years is refused with what the years take", fullExample,
       [](const typed::Program& p) {
         VgmWidget* w = window_of(p, typed::item_window(kindDiscounting));
         VgmWidget* cells = child(w, "DiscLBox");
         const std::string rate = user::cell(cells, 1, 2);
         const std::string said = only(boxes_during("discounting_years_refused", [&] {
           // The focus on the rate, which takes 50.
           user::select_cells(cells, 2, 2, 1, 2);
           user::type("50");
           user::press(keys::Return);
         }));
         render_test_picture(w, "discounting_years_refused_window");
         return said.substr(0, said.find('\n')) + " | " + user::text(child(w, "InputTEd")) + " | " +
                (user::cell(cells, 1, 2) == rate ? "rate kept" : "rate changed");
       },
       "Years takes a whole number from 1 to 7. | 50 | rate kept"},
      {"opening stock: 5 over quantity, unit price and amount is refused with what the three take", fullExample,
       [](const typed::Program& p) {
         return typed_over_three(window_of(p, typed::item_window(kindProductParameters)), "OLBox", "InputTEd",
                                 "opening_stock_three_refused");
       },
       refused},
      {"value calculator: 7 over the price and the third component goes into the component", fishCannery,
       [](const typed::Program& p) {
         return in_value_calculator(p, [](VgmWidget* d) {
           return typed_over_cells(d, "ValueLBox", {{1, 1}, {3, 1}}, "7", {{3, 1}, {2, 1}}, "calculator_column_gap");
         });
       },
       "no box | 7.00 | 0.00"},
      {"value calculator: 7 over a factor and the share past a gap goes into the factor and says so", fishCannery,
       [](const typed::Program& p) {
         return in_value_calculator(
             p, [](VgmWidget* d) { return typed_past_a_gap(d, "ValueLBox", 2, 2, "calculator_row_gap"); });
       },
       toldFirstRun},
      {"value calculator: 40 over a product and its traded share goes into both", fishCannery,
       [](const typed::Program& p) {
         return in_value_calculator(p, [](VgmWidget* d) {
           user::select_cells(child(d, "ValueLBox"), 2, 3, 2, 4);
           return typed_over_cells(d, "ValueLBox", {}, "40", {{2, 3}, {2, 4}}, "calculator_share");
         });
       },
       "no box | 40.00 | 40.00"},
      {"value calculator: 5 over value, factor and product is refused with what the three take", fishCannery,
       [](const typed::Program& p) {
         return in_value_calculator(p, [](VgmWidget* d) {
           user::select_cells(child(d, "ValueLBox"), 2, 1, 2, 3);
           const std::string said = typed_over_cells(d, "ValueLBox", {}, "5", {{2, 1}}, "calculator_three_refused");
           return said + " | " + user::text(child(d, "InputTEd"));
         });
       },
       "Value, Conversion factor and Value x factor selected together take only 0, which clears all three. Select "
       "one or two of them to type another number." +
           std::string(correctionLine) + " | 0.00 | 5"},
      {"value calculator: 7 over a value and a product, the factor between them, is refused with what they take",
       fishCannery,
       [](const typed::Program& p) {
         return in_value_calculator(p, [](VgmWidget* d) {
           return typed_over_cells(d, "ValueLBox", {{2, 1}, {2, 3}}, "7", {{2, 1}, {2, 2}}, "calculator_two_refused");
         });
       },
       "Value and Value x factor selected together take only 0, which clears them and the Conversion factor between "
       "them. Select one of them to type another number." +
           std::string(correctionLine) + " | 0.00 | 1.00"},
      {"value calculator: the price takes no typing, its input line is dimmed", fishCannery,
       [](const typed::Program& p) {
         return in_value_calculator(p, [](VgmWidget* d) {
           VgmWidget* cells = child(d, "ValueLBox");
           const std::string price = user::cell(cells, 1, 1);
           user::click_cell(cells, 1, 1);
           const bool line = user::enabled(child(d, "InputTEd"));
           const std::string said = typed_over_cells(d, "ValueLBox", {}, "3", {}, "calculator_price");
           return said + (line ? " | line on" : " | line off") +
                  (user::cell(cells, 1, 1) == price ? " | price kept" : " | price changed");
         });
       },
       "no box | line off | price kept"},
      {"working capital: 7 over days and turnover is refused with what the two take", fishCannery,
       [](const typed::Program& p) {
         VgmWidget* w = window_of(p, typed::item_window(kindWorkingCapital));
         user::click_tab(child(w, "NBook"), 2);
         VgmWidget* cells = child(w, "LBox");
         const std::string days = user::cell(cells, 1, 1);
         user::select_cells(cells, 1, 1, 2, 1);
         const std::string said = typed_over_cells(w, "LBox", {}, "7", {}, "working_capital_two_refused");
         return said + " | " + user::text(child(w, "InputTEd")) +
                (user::cell(cells, 1, 1) == days ? " | kept" : " | changed");
       },
       "Days and Turnover stand for one value: selected together they take only 0. Select one of them to type "
       "another number." +
           std::string(correctionLine) + " | 7 | kept"},
      {"working capital: 120 over a percentage row is refused with what the row takes", fishCannery,
       [](const typed::Program& p) {
         VgmWidget* w = window_of(p, typed::item_window(kindWorkingCapital));
         user::click_tab(child(w, "NBook"), 2);
         VgmWidget* cells = child(w, "LBox");
         const std::string share = user::cell(cells, 1, 3);
         const std::string said = typed_over_cells(w, "LBox", {{1, 3}}, "120", {}, "working_capital_share_refused");
         return said + " | " + user::text(child(w, "InputTEd")) +
                (user::cell(cells, 1, 3) == share ? " | kept" : " | changed");
       },
       "Part of the cash invested (%) takes a percentage from 0 to 100." + std::string(correctionLine) +
           " | 120 | kept"},
      {"opening stock: 30 over the local and the foreign share is refused with what the two take", fullExample,
       [](const typed::Program& p) {
         VgmWidget* w = window_of(p, typed::item_window(kindProductParameters));
         VgmWidget* cells = child(w, "OLBox");
         const std::string local = user::cell(cells, 4, 1);
         user::select_cells(cells, 4, 1, 5, 1);
         const std::string said = typed_over_cells(w, "OLBox", {}, "30", {}, "opening_stock_shares_refused");
         return said + " | " + user::text(child(w, "InputTEd")) +
                (user::cell(cells, 4, 1) == local ? " | kept" : " | changed");
       },
       "Local and Foreign stand for one value: selected together they take only 50. Select one of them to type "
       "another number." +
           std::string(correctionLine) + " | 30 | kept"},
      {"sales editor: 7 over quantity, price and amount is refused with what the three take", brickPlant,
       [](const typed::Program& p) {
         InputItem* item = p.item(kindSales, {1});
         VgmWidget* w = table_editor_of(p, item);
         user::click_tab(child(w, "NBook"), 1);
         VgmWidget* cells = child(w, "SalesLBox1");
         const int first = editor_rows::item_first_row(w, "SalesLBox", item, p.slot);
         const std::string before = user::cell(cells, 1, first + 2);
         const std::string said = only(boxes_during("sales_editor_three_refused", [&] {
           user::select_cells(cells, 1, first + 2, 1, first);
           user::type("7");
           user::press(keys::Return);
         }));
         render_test_picture(w, "sales_editor_three_refused_window");
         return said + " | " + user::text(child(w, "Inputline")) + " | " +
                (user::cell(cells, 1, first + 2) == before ? "kept" : "changed");
       },
       "Quantity, Unit price and Amount selected together take only 0 or 1. Select one or two of them to type "
       "another number." +
           std::string(correctionLine) + " | 7 | kept"},
  };
  runWithSteps([&] { run_cases(cases); });
}

}  // namespace
