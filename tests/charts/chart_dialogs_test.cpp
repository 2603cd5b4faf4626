// The chart dialogs: the range of a chart over a percentage change, the
// chart defaults and their file, the change shown, and the projects a chart
// is drawn across.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "chart_window.h"
#include "framework/comparison_columns.h"
#include "model/comparison_matrix.h"
#include "model/defaults_file.h"
#include "model/folders.h"
#include "model/settings_record.h"
#include "results/chart_dialog_state.h"
#include "results/win_gra.h"
#include "support/store_fixture.h"
#include "support/template_slot.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_combo.h"

namespace {

constexpr int slot = 0;

// Binary mode keeps every byte, so the sizes compared below are exact. A file that cannot be
// opened gives an empty string, which fails those size checks.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A definition whose range is held in steps of ten percent: -2.0 to 2.0 stands for -20 % to 20 %.
// Fields not set here stay zero.
GraphDefinition irr_definition() {
  GraphDefinition g;
  std::memset(static_cast<void*>(&g), 0, sizeof g);
  g.graphCode = '-';
  g.chartKind = 3;
  g.rangeColumnKind = 8;
  g.rangeFrom = -2.0;
  g.rangeTo = 2.0;
  return g;
}

TEST(ChartRange, APercentageRangeOpensAtItsEntriesAndTheDefaultIsTheSame) {
  TemplateSlot t{slot};
  GraphDefinition g = irr_definition();
  const std::vector<std::string> list = range_list(g, 2, slot);
  ASSERT_EQ(list.size(), 21u);
  EXPECT_EQ(list.front(), "-100.0 %");
  EXPECT_EQ(list.back(), "100.0 %");
  PeriodRangeState s = open_period_range(g, 2, slot);
  // The 21 entries run from -100 % in steps of 10 %, so -20 % lies at (-20 + 100) / 10 = 8 and 20
  // % at 12.
  EXPECT_EQ(list[static_cast<std::size_t>(s.from)], "-20.0 %");
  EXPECT_EQ(list[static_cast<std::size_t>(s.to)], "20.0 %");
  s.from = 0;
  s.to = 20;
  // The range is first opened to both ends of the list, so that the default has something to bring
  // back to 8 and 12.
  default_period_range(s);
  EXPECT_EQ(s.from, 8);
  EXPECT_EQ(s.to, 12);
  EXPECT_EQ(store_period_range(s), 0) << "unchanged";
  // Entry 15 is -100 + 15 * 10 = 50 %, stored as 5.0; the start was not moved and keeps its -2.0.
  s.to = 15;
  EXPECT_EQ(store_period_range(s), 1);
  EXPECT_DOUBLE_EQ(g.rangeTo, 5.0);
  EXPECT_DOUBLE_EQ(g.rangeFrom, -2.0);
  // The present-value list runs from 0 % to 200 %.
  g.chartKind = 2;
  EXPECT_EQ(range_list(g, 2, slot)[20], "200.0 %");
}

// The dialog itself: opened on a chart node, read and closed from the
// modal hook.
struct RangeRun {
  // The hook and the callback are plain functions with no object behind them, so the button to
  // press, the texts read and the events counted pass through statics. The texts also outlive the
  // dialog this way.
  static inline std::string from, to;
  static inline int button = 0;
  static inline int refills = 0;
  // Both combos are read before the button is pressed, because the press may end the dialog.
  static void hook(VgmWidget* window) {
    from = Tkit_ComboSelectedText(Vgm_Child(window, 5));
    to = Tkit_ComboSelectedText(Vgm_Child(window, 7));
    Res_SendEvent(Vgm_Child(window, button), Ev_ButtonPressed);
  }
  // Counts the refresh events the dialog sends to the chart. The record that comes with the event
  // is freed here, and the return keeps the freed pointer from the default handler.
  static long chart_event(VgmWidget* w, int event, void* data) {
    if (event == 11111) {
      ++refills;
      delete static_cast<ChartRefreshRecord*>(data);
      return 0;
    }
    return Vgm_DefaultHandler(w, event, data);
  }
};

// Opens the dialog three times on one node, each run starting from the range the run before left.
// The return value and the count of refresh events must agree: 0 and none for an unchanged range,
// 1 and a single event for a new one.
TEST(ChartRange, OkWithoutChangeSendsNoEvent) {
  StoreFolder store;
  TemplateSlot t{slot};
  Res_SetModuleFolder(VARNOK_TEST_SERVER_DIR);
  ChartWindow w;
  Res_SetCallback(w.chart(), RangeRun::chart_event);
  ResultNode node;
  node.group = 25;
  node.showsYearTable = 1;
  node.chartWidget = w.chart();
  auto cached = std::make_unique<CachedGraph>();
  cached->definition = irr_definition();
  // The node owns the graph from here on; the stored range is read back through cached_graph at
  // the end.
  node.yearGraph = std::move(cached);
  Vgm_SetModalHook(RangeRun::hook);
  RangeRun::refills = 0;
  RangeRun::button = 0;
  EXPECT_EQ(open_win_gra_win2(&node, slot), 0);
  EXPECT_EQ(RangeRun::from, "-20.0 %");
  EXPECT_EQ(RangeRun::to, "20.0 %");
  EXPECT_EQ(RangeRun::refills, 0);
  // The default button, then OK: still the same range, still no event.
  RangeRun::button = 2;
  // The combos are read between the two presses: after the default button has set them and before
  // OK closes the dialog.
  Vgm_SetModalHook([](VgmWidget* window) {
    Res_SendEvent(Vgm_Child(window, 2), Ev_ButtonPressed);
    RangeRun::from = Tkit_ComboSelectedText(Vgm_Child(window, 5));
    RangeRun::to = Tkit_ComboSelectedText(Vgm_Child(window, 7));
    Res_SendEvent(Vgm_Child(window, 0), Ev_ButtonPressed);
  });
  EXPECT_EQ(open_win_gra_win2(&node, slot), 0);
  EXPECT_EQ(RangeRun::from, "-20.0 %");
  EXPECT_EQ(RangeRun::to, "20.0 %");
  EXPECT_EQ(RangeRun::refills, 0);
  // A new start: stored, and the chart is told.
  Vgm_SetModalHook([](VgmWidget* window) {
    VgmWidget* from = Vgm_Child(window, 5);
    // Entry 10 is -100 + 10 * 10 = 0 %, hence the stored start of 0.0 below.
    Tkit_ComboChoose(from, 10);
    Res_SendEvent(Vgm_Child(window, 0), Ev_ButtonPressed);
  });
  EXPECT_EQ(open_win_gra_win2(&node, slot), 1);
  EXPECT_EQ(RangeRun::refills, 1);
  EXPECT_DOUBLE_EQ(cached_graph(&node, 2)->definition.rangeFrom, 0.0);
  // The hook is global and would otherwise act on dialogs that later tests open.
  Vgm_SetModalHook(nullptr);
}

class ChartDefaultsTest : public ::testing::Test {
 protected:
  StoreFolder store_;
};

TEST_F(ChartDefaultsTest, TheDefaultButtonGivesEachSeriesItsLook) {
  ChartDefaultsState s = chart_defaults_from(settings);
  // A value other than the default, so that the reset is seen to replace it: left at 3, the cell
  // would read Color4.
  s.columns[0][0] = 3;
  reset_chart_defaults(s);
  // A cell is named by series and column, both counted from 1, and the name's number is one above
  // the stored value: value 8 reads Color9.
  EXPECT_EQ(chart_defaults_cell_name(s, 1, 1), "Color9");
  EXPECT_EQ(chart_defaults_cell_name(s, 1, 2), "Patt1");
  EXPECT_EQ(chart_defaults_cell_name(s, 1, 3), "Pen1");
  EXPECT_EQ(chart_defaults_cell_name(s, 8, 1), "Color2");
  EXPECT_EQ(chart_defaults_cell_name(s, 8, 4), "Patt8");
  EXPECT_EQ(chart_defaults_cell_name(s, 8, 5), "Pen8");
  EXPECT_EQ(chart_defaults_cell_name(s, 2, 3), "Pen12");
  // Flags 0 and 1 are colours and patterns on the screen, 2 and 3 the same for print. The default
  // is colours on the screen and patterns in print.
  EXPECT_EQ((std::vector<int>{s.flags[0], s.flags[1], s.flags[2], s.flags[3]}), (std::vector<int>{1, 0, 0, 1}));
  // Palettes: colour entry c stands for colour 9 - c, the others for c - 1.
  EXPECT_EQ(palette_value(1, 1), 8);
  EXPECT_EQ(palette_value(3, 8), 7);
  // The way back from value to entry: 9 - 8 = 1, the inverse of the first check.
  EXPECT_EQ(palette_entry(1, 8), 1);
}

TEST_F(ChartDefaultsTest, ColoursOrPatternsStayOnForScreenAndPrint) {
  ChartDefaultsState s;
  // The reset leaves one flag of each pair on. Each press below turns that one off, and its
  // partner must come on in its place.
  reset_chart_defaults(s);
  press_chart_flag(s, 0, 0, 0);  // screen colours off while patterns are off
  EXPECT_EQ(s.flags[0], 0);
  EXPECT_EQ(s.flags[1], 1);
  press_chart_flag(s, 1, 1, 0);  // print patterns off
  EXPECT_EQ(s.flags[2], 1);
}

TEST_F(ChartDefaultsTest, OkWritesTheWholeRecordWithOnlyTheChartFieldsChanged) {
  rebuild_settings_record(settings, paths.workFolder);
  // The file must exist beforehand, as the test compares its bytes before and after the store.
  ASSERT_EQ(write_settings_file(settings), 1);
  const std::string path = std::string(paths.workFolder) + "Q3_DEFAU.LTS";
  const std::string before = file_bytes(path);
  ASSERT_EQ(before.size(), 1554u);
  ChartDefaultsState s = chart_defaults_from(settings);
  reset_chart_defaults(s);
  // Column 2 holds the lines and series count from 0 here, so this is the fourth series' line,
  // found again as seriesLine[3].
  s.columns[2][3] = 6;
  ASSERT_EQ(store_chart_defaults(s), 1);
  const std::string after = file_bytes(path);
  ASSERT_EQ(after.size(), 1554u);
  int changed = 0;
  // Equal sizes were asserted above, so one index serves both strings. Each differing byte must
  // lie within the 88 bytes from 1160 to 1247.
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (before[i] == after[i]) continue;
    ++changed;
    EXPECT_GE(i, 1160u);
    EXPECT_LE(i, 1247u);
  }
  // Without this the loop would also pass if nothing had been written.
  EXPECT_GT(changed, 0);
  EXPECT_EQ(settings.seriesLine[3], 6);
}

TEST_F(ChartDefaultsTest, AFailedWriteKeepsTheOldFileAndTheRecord) {
  rebuild_settings_record(settings, paths.workFolder);
  // The copy is taken before the failing store, to be compared byte for byte with the record
  // afterwards.
  const SettingsRecord old = settings;
  // A folder stands where the file goes: the new file cannot replace it.
  const std::string path = std::string(paths.workFolder) + "Q3_DEFAU.LTS";
  std::filesystem::create_directories(path);
  // With a file inside, the folder cannot be replaced by a plain rename or removed as an empty
  // one.
  std::ofstream(path + "/inside") << "kept";
  ChartDefaultsState s = chart_defaults_from(settings);
  reset_chart_defaults(s);
  // Gives the store a value to write that differs from the defaults.
  s.columns[0][0] = 2;
  EXPECT_EQ(store_chart_defaults(s), 0);
  EXPECT_EQ(file_bytes(path + "/inside"), "kept");
  EXPECT_EQ(std::memcmp(&old, &settings, sizeof old), 0);
  std::filesystem::remove_all(path);
}

class ChangeAndProjectsTest : public ::testing::Test {
 protected:
  // The year graph starts with two extra sets, 10 % and 15 %, while the period graph has none of
  // its own, so a choice found in both must have been stored to both.
  void SetUp() override {
    node_.group = 25;
    auto year = std::make_unique<CachedGraph>();
    year->definition.extraSetCount = 2;
    year->definition.extraSeriesSets[0].changePercent = 10;
    year->definition.extraSeriesSets[1].changePercent = 15;
    year->definition.matrixEntry = 57;
    node_.yearGraph = std::move(year);
    node_.periodGraph = std::make_unique<CachedGraph>();
  }
  ResultNode node_;
};

TEST_F(ChangeAndProjectsTest, ChoosingAChangeSwitchesDrawingAcrossProjectsOff) {
  // Switched on first, so that the store below can be seen to switch it off.
  compare_projects(&node_) = 1;
  SeriesChoiceState s = open_series_choice(&node_);
  EXPECT_EQ(s.setCount, 2);
  EXPECT_EQ(series_choice_changed(s), 0);
  // The choice counts from 1: 2 means the second set, whose percentage lies at index 1.
  s.chosen = 2;
  // The sign is dropped and only the size kept, so -25 replaces the second set's 15 with 25.
  EXPECT_EQ(take_series_percentage(s, "-25"), 1);
  EXPECT_EQ(take_series_percentage(s, "0"), 0);
  EXPECT_EQ(take_series_percentage(s, "abc"), 0);
  EXPECT_EQ(take_series_percentage(s, "70000"), 0);
  // -32768 has no size in the set's 16-bit field.
  EXPECT_EQ(take_series_percentage(s, "-32768"), 0);
  // The refused entries above left the accepted 25 in place.
  EXPECT_EQ(s.percentages[1], 25);
  EXPECT_EQ(series_choice_changed(s), 1);
  store_series_choice(s);
  EXPECT_EQ(extra_series_choice(&node_), 2);
  EXPECT_EQ(compare_projects(&node_), 0);
  for (int variant : {1, 2}) {
    EXPECT_EQ(cached_graph(&node_, variant)->definition.extraSeriesChosen, 2);
    EXPECT_EQ(cached_graph(&node_, variant)->definition.extraSeriesSets[1].changePercent, 25);
  }
}

TEST_F(ChangeAndProjectsTest, ChoosingProjectsSwitchesTheChangeOffAndKeepsTheCurrentProject) {
  TemplateSlot a{0};
  TemplateSlot b{1};
  // Both slots need a result tree and valid results before the dialog is opened on them; each
  // becomes one row.
  for (int s : {0, 1}) {
    slots[s].data.image.productCount = 1;
    ASSERT_EQ(build_result_tree(20, 0, s), 1);
    slots[s].resultsValid = 1;
  }
  ResultNode* node = find_result_node(resultTreeResults, 25, ResultKey({2, 2}), 0);
  ASSERT_NE(node, nullptr);
  // Switched on first, so that choosing projects can be seen to switch it off.
  extra_series_choice(node) = 1;
  ComparisonProjectsState s = open_comparison_projects(node, 0);
  // Asserted fatally because the rows are indexed below.
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].selected, 1);
  toggle_comparison_row(s, 0, 0);  // the current project cannot be deselected
  EXPECT_EQ(s.rows[0].selected, 1);
  toggle_comparison_row(s, 1, 0);
  EXPECT_EQ(s.rows[1].selected, 1);
  store_comparison_projects(s);
  EXPECT_EQ(extra_series_choice(node), 0);
  EXPECT_EQ(compare_projects(node), 1);
  EXPECT_EQ(compareSelected[1], 1);
  // Fatal as well, since the next lines dereference the matrix.
  ASSERT_TRUE(compareMatrix);
  EXPECT_EQ((*compareMatrix)[57].valid, 1);
  EXPECT_EQ((*compareMatrix)[57].cells[1].valid, 1);
  // The selection is global, so it is taken back for the tests that follow.
  compareSelected[1] = 0;
}

}  // namespace

namespace {

TEST_F(ChartDefaultsTest, TheDialogStoresWhatItsDefaultButtonSets) {
  Res_SetModuleFolder(VARNOK_TEST_SERVER_DIR);
  rebuild_settings_record(settings, paths.workFolder);
  // 3 differs from the default 8, so the value afterwards tells whether the dialog stored
  // anything: still 3 after Cancel, 8 after OK.
  settings.seriesColour[0] = 3;
  // Cancel keeps the record.
  Vgm_SetModalHook([](VgmWidget* window) {
    Res_SendEvent(Vgm_Child(window, 10), Ev_ButtonPressed);
    // Waiting events are worked off between the presses, so that Cancel comes after whatever the
    // default button set going.
    Vgm_ProcessEvents();
    Res_SendEvent(Vgm_Child(window, 9), Ev_ButtonPressed);
  });
  EXPECT_EQ(open_win_gra_win1(0), 0);
  EXPECT_EQ(settings.seriesColour[0], 3);
  // OK stores the defaults: series 1 in colour value 8 ("Color9").
  Vgm_SetModalHook([](VgmWidget* window) {
    Res_SendEvent(Vgm_Child(window, 10), Ev_ButtonPressed);
    Res_SendEvent(Vgm_Child(window, 8), Ev_ButtonPressed);
  });
  EXPECT_EQ(open_win_gra_win1(0), 1);
  EXPECT_EQ(settings.seriesColour[0], 8);
  // Agrees with the default flags 1, 0, 0, 1, whose third is print colours.
  EXPECT_EQ(settings.chartPrintColours, 0);
  EXPECT_EQ(file_bytes(std::string(paths.workFolder) + "Q3_DEFAU.LTS").size(), 1554u);
  Vgm_SetModalHook(nullptr);
}

}  // namespace
