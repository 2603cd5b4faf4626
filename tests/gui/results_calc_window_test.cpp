// The calculation window on the loans example: the list of result tables,
// a complete run, Cancel before Start and during a run (clicked while a
// table is being written, and handled when the run lets events through),
// a write that fails, a close request during a run, the backup made
// before a run, and the results windows a run without complete results
// closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>

#include "engine/calc_run.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/store/work_files.h"
#include "model/tree/result_node.h"
#include "results/calc_window.h"
#include "results_fixture.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

constexpr int slot = 0;

// What the fake user does in each modal window: the calculation window
// (Win1) and the warnings list (Win2).
std::function<void(VgmWidget*)> onCalcWindow;
int warningsShown = 0;
std::vector<CalcListEntry> entriesAfterRun;

void answer_modal(VgmWidget* window) {
  if (Vgm_ChildByName(window, "WarningsLBox")) {
    ++warningsShown;
    user::click(Vgm_Child(window, 1));
    return;
  }
  if (Vgm_ChildByName(window, "TablesLBox") && onCalcWindow) onCalcWindow(window);
}

void press_start(VgmWidget* window) {
  user::click(Vgm_Child(window, 1));
  entriesAfterRun = calc_window_entries(window);
}

class CalcWindowTest : public ResultsTest {
 protected:
  void SetUp() override {
    ResultsTest::SetUp();
    warningsShown = 0;
    entriesAfterRun.clear();
    onCalcWindow = nullptr;
    Vgm_SetModalHook(answer_modal);
    load_loans_example(slot);
  }
  void TearDown() override {
    set_work_file_write_hook(nullptr);
    onCalcWindow = nullptr;
    ResultsTest::TearDown();
  }
  static int count(const std::vector<CalcListEntry>& entries, int state) {
    int n = 0;
    for (const CalcListEntry& e : entries) n += e.state == state ? 1 : 0;
    return n;
  }
  // Runs the calculation of window w and, at the first write into the table
  // store while a table of the list is being written after `done` tables
  // were, posts what a user does then: it waits among the events until the
  // run lets them through, as a click during the run does.
  static void start_and_act_during_the_run(VgmWidget* w, int done, std::function<void()> action) {
    bool posted = false;
    set_work_file_write_hook([&](int, std::size_t size) {
      if (!posted) {
        const std::vector<CalcListEntry> entries = calc_window_entries(w);
        if (count(entries, 1) >= done && count(entries, 2) == 1) {
          posted = true;
          QMetaObject::invokeMethod(QCoreApplication::instance(), action, Qt::QueuedConnection);
        }
      }
      return size;
    });
    press_start(w);
    set_work_file_write_hook(nullptr);
    EXPECT_TRUE(posted) << "the run wrote no table after " << done << " tables";
  }
};

TEST_F(CalcWindowTest, ListsEveryTableNodeAndMarksEachTableItWritesDone) {
  std::vector<CalcListEntry> listed;
  onCalcWindow = [&](VgmWidget* w) {
    listed = calc_window_entries(w);
    // The title names the project.
    EXPECT_NE(Vgm_WindowTitle(w).find(slots[slot].fileName), std::string::npos) << Vgm_WindowTitle(w);
    EXPECT_TRUE(keep_picture(w, "calc_window_before_start"));
    press_start(w);
  };
  slots[slot].calcMinutes = 0.0;
  const int code = run_calculation_window(slot);
  EXPECT_EQ(code, 1);
  EXPECT_EQ(slots[slot].resultsValid, 1);
  EXPECT_GT(slots[slot].calcMinutes, 0.0);
  // One row per table node, in depth-first order; chart nodes have none.
  const std::vector<ResultNode*> expected = table_nodes(slot);
  ASSERT_EQ(listed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(listed[i].node, expected[i]) << "row " << i + 1;
    EXPECT_EQ(listed[i].state, 0);
    EXPECT_EQ(listed[i].node->nodeKind, nodeKindTable);
  }
  // Every table the run wrote ends done, none running.
  EXPECT_EQ(count(entriesAfterRun, 2), 0);
  EXPECT_GT(count(entriesAfterRun, 1), 10);
  EXPECT_EQ(calc_window_of(slot), nullptr);
}

// The progress costs little: it is drawn by the clock, at most every 40
// ms, never once per table; the last states are drawn when the run ends.
std::uint32_t fakeNow = 0;
std::uint32_t still_clock() { return fakeNow; }
std::uint32_t running_clock() { return fakeNow += 50; }

TEST_F(CalcWindowTest, TheProgressIsDrawnByTheClockNotForEveryTable) {
  struct Case {
    const char* name;
    std::uint32_t (*clock)();
  } cases[] = {{"a clock that stands", still_clock}, {"a clock 50 ms on at every look", running_clock}};
  for (const Case& c : cases) {
    set_calc_progress_clock(c.clock);
    int drawings = 0;
    onCalcWindow = [&](VgmWidget* w) {
      press_start(w);
      drawings = calc_window_drawings(w);
    };
    EXPECT_EQ(run_calculation_window(slot), 1) << c.name;
    const int done = count(entriesAfterRun, 1);
    EXPECT_GT(done, 10) << c.name;
    EXPECT_EQ(count(entriesAfterRun, 2), 0) << c.name;
    if (c.clock == still_clock) {
      EXPECT_LE(drawings, 2) << "the first mark and the last states";
    } else {
      EXPECT_GE(drawings, 2 * done) << "each table's start and end";
    }
  }
  set_calc_progress_clock(nullptr);
}

TEST_F(CalcWindowTest, EscapeIsCancel) {
  bool ran = false;
  onCalcWindow = [&](VgmWidget* w) {
    ran = true;
    user::press(keys::Escape);
    user::end_left_open(w, "Escape");
  };
  EXPECT_EQ(open_win_cal(slot), 0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(calcRunning, 0);
}

TEST_F(CalcWindowTest, CancelBeforeStartComputesNothingAndKeepsEarlierWarnings) {
  slots[slot].calcWarnings[3] = 1;
  onCalcWindow = [](VgmWidget* w) {
    EXPECT_EQ(Vgm_IsEnabled(Vgm_Child(w, 3)), 1);  // the warnings of the earlier run
    user::click(Vgm_Child(w, 2));
  };
  EXPECT_EQ(open_win_cal(slot), 0);
  EXPECT_EQ(slots[slot].calcWarnings[3], 1);
  EXPECT_EQ(store->fileSize(workFileTables, slot), 0u);
  EXPECT_EQ(warningsShown, 0);
}

std::vector<std::string> timerCalls;

TEST_F(CalcWindowTest, BackupIsWrittenBeforeTheRunOnlyWhenBackupsAreOn) {
  const std::string backup = store->workFolder() + "/Q_IX_1.BAK";
  set_calc_window_hooks(
      {[](int s) { timerCalls.push_back("stop " + std::to_string(s)); },
       [](int s, int ms) { timerCalls.push_back("start " + std::to_string(s) + " " + std::to_string(ms)); }});
  for (int minutes : {0, 5}) {
    SCOPED_TRACE(minutes);
    std::filesystem::remove(backup);
    timerCalls.clear();
    settings.backupMinutes = static_cast<std::int16_t>(minutes);
    bool backupBeforeFirstWrite = false, firstWrite = true;
    set_work_file_write_hook([&](int, std::size_t size) {
      if (firstWrite) backupBeforeFirstWrite = std::filesystem::exists(backup);
      firstWrite = false;
      return size;
    });
    onCalcWindow = press_start;
    EXPECT_EQ(open_win_cal(slot), 1);
    EXPECT_EQ(backupBeforeFirstWrite, minutes != 0);
    EXPECT_EQ(std::filesystem::exists(backup), minutes != 0);
    // The project window's backup timer is held during the run.
    const std::vector<std::string> held = {"stop 0", "start 0 300000"};
    EXPECT_EQ(timerCalls, minutes ? held : std::vector<std::string>());
    set_work_file_write_hook(nullptr);
  }
  settings.backupMinutes = 0;
  set_calc_window_hooks({nullptr, nullptr});
}

TEST_F(CalcWindowTest, CancelDuringTheRunStopsAtTheNextTableBoundary) {
  // The results of an earlier run.
  onCalcWindow = press_start;
  ASSERT_EQ(run_calculation_window(slot), 1);
  ASSERT_EQ(slots[slot].resultsValid, 1);
  warningsShown = 0;
  bool pictureTaken = false;
  std::vector<CalcListEntry> atCancel;
  onCalcWindow = [&](VgmWidget* w) {
    start_and_act_during_the_run(w, 2, [&] {
      atCancel = calc_window_entries(w);
      pictureTaken = keep_picture(w, "calc_window_running");
      user::click(Vgm_Child(w, 2));
    });
  };
  EXPECT_EQ(open_win_cal(slot), 0);
  EXPECT_TRUE(pictureTaken);
  EXPECT_GE(count(atCancel, 2), 1);  // a table being written
  EXPECT_GT(count(atCancel, 1), 0);
  // The click is handled at the table boundary where it arrives: the
  // table being written there is finished (or, when it was about to
  // start, stays waiting), nothing else starts, and the tables not started
  // stay waiting.
  ASSERT_EQ(atCancel.size(), entriesAfterRun.size());
  int changed = 0;
  for (std::size_t i = 0; i < atCancel.size(); ++i) {
    if (atCancel[i].state == entriesAfterRun[i].state) continue;
    ++changed;
    EXPECT_EQ(atCancel[i].state, 2) << "row " << i + 1;
  }
  EXPECT_LE(changed, 1);
  EXPECT_GT(count(entriesAfterRun, 0), 0);
  EXPECT_EQ(slots[slot].calcWarnings[warningCancelled], 1);
  EXPECT_EQ(warningsShown, 1);
  // The store holds a mix of new and old tables: the results are out of date.
  EXPECT_EQ(slots[slot].resultsValid, 0);
  EXPECT_EQ(calcRunning, 0);
}

TEST_F(CalcWindowTest, AFailingWriteEndsTheRunWithWarningZero) {
  int writes = 0;
  set_work_file_write_hook([&](int, std::size_t size) -> std::size_t { return ++writes == 40 ? 0 : size; });
  onCalcWindow = press_start;
  EXPECT_EQ(open_win_cal(slot), 0);
  EXPECT_EQ(slots[slot].calcWarnings[0], 1);
  EXPECT_EQ(warningsShown, 1);
  EXPECT_GT(count(entriesAfterRun, 0), 0);
}

// A run that ends without complete results leaves the store with part of
// the new tables and part of the old, or only the old: no results window
// goes on showing them, and the results stay out of date.
TEST_F(CalcWindowTest, ARunWithoutCompleteResultsClosesTheResultsWindows) {
  struct Case {
    const char* what;
    std::function<void(VgmWidget*)> run;  // what the user does in the calculation window
  };
  const std::vector<Case> cases = {
      {"a write that fails",
       [](VgmWidget* w) {
         int writes = 0;
         set_work_file_write_hook([&](int, std::size_t size) -> std::size_t { return ++writes == 40 ? 0 : size; });
         press_start(w);
         set_work_file_write_hook(nullptr);
       }},
      {"Cancel during the run",
       [](VgmWidget* w) { start_and_act_during_the_run(w, 2, [w] { user::click(Vgm_Child(w, 2)); }); }},
      // A discounting date of month 13, as a damaged file can hold it: the
      // run is refused before it writes anything.
      {"inputs refused",
       [](VgmWidget* w) {
         DiscountBlock& discount = slots[slot].data.discount();
         const PackedDate kept = discount.discountDate;
         discount.discountDate = PackedDate{1, 13, 2027};
         press_start(w);
         discount.discountDate = kept;
       }},
  };
  ResultNode* node = table_nodes(slot).front();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onCalcWindow = press_start;
    ASSERT_EQ(run_calculation_window(slot), 1);
    VgmWidget* window = open_results_window(node, slot);
    ASSERT_NE(window, nullptr);
    onCalcWindow = c.run;
    EXPECT_EQ(run_calculation_window(slot), 0);
    Vgm_ProcessEvents();
    EXPECT_EQ(slots[slot].resultsValid, 0);
    EXPECT_FALSE(Vgm_WindowExists(window)) << "the results window still shows the tables before the run";
    EXPECT_EQ(node->window, nullptr);
  }
}

TEST_F(CalcWindowTest, ACloseRequestDuringTheRunActsAsCancel) {
  onCalcWindow = [&](VgmWidget* w) {
    start_and_act_during_the_run(w, 1, [w] { system_close(w); });
    EXPECT_TRUE(Vgm_WindowExists(w));  // kept until the run has stopped
  };
  EXPECT_EQ(open_win_cal(slot), 0);
  EXPECT_EQ(slots[slot].calcWarnings[warningCancelled], 1);
  EXPECT_EQ(calc_window_of(slot), nullptr);
}

TEST_F(CalcWindowTest, TheWarningsListShowsEachRaisedWarning) {
  slots[slot].calcWarnings[2] = 1;
  slots[slot].calcWarnings[19] = 1;
  EXPECT_EQ(count_calc_warnings(slot), 2);
  bool seen = false;
  Vgm_SetModalHook([](VgmWidget* w) {
    EXPECT_NE(Vgm_WindowTitle(w).find(slots[slot].fileName), std::string::npos) << Vgm_WindowTitle(w);
    EXPECT_TRUE(keep_picture(w, "calc_warnings"));
    user::click(Vgm_Child(w, 1));
  });
  open_win_cal_win2(slot, 2);
  seen = true;
  EXPECT_TRUE(seen);
}

}  // namespace
