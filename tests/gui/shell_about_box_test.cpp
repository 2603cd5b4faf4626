// The about box: OK is dimmed until its timer runs out, the result tells
// whether it was closed before, its layout, and its two links. The timers
// are held: the tests run the box's timer out themselves, so that nothing
// depends on how fast the machine is.
#include <gtest/gtest.h>

#include <QTimer>

#include "framework/window_registry.h"
#include "gui_fixture.h"
#include "gui_test_support.h"
#include "model/text/texts.h"
#include "shell/about_box.h"
#include "shell/web_pages.h"
#include "shell/window_table.h"
#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/tkit_static.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_links.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// Outside the fixture because the web page hook is a function without captures. SetUp empties it
// for each test.
std::vector<std::string> pagesOpened;

class AboutBox : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The old texts are released before the new ones are made; make_unique alone would build the
    // new object while the old one was still alive.
    texts.reset();
    texts = std::make_unique<TestTexts>(
        std::map<int, std::string>{{7, "Status:"}, {65, "OK"}, {385, "Starting..."}, {1149, "Ready."}});
    commonModules = std::make_unique<MemoryModules>(
        "module t_about\nstrings Copyright {\n 3 \"Varnok\"\n 6 \"Purpose\"\n 7 \"Version 9\"\n"
        " 9 \"" +
        copyright + "\"\n 10 \"Notice\"\n}\n");
    commonStrings = Res_LoadResource("t_about", "Copyright");
    pagesOpened.clear();
    // Notes the address and reports success, so that no browser opens during the tests.
    Vgm_SetWebPageHook([](const char* address) {
      pagesOpened.emplace_back(address);
      return 1;
    });
    // Held timers run out just when a test fires them, which lets a test look at the box both
    // before and after.
    Vgm_HoldTimers(1);
  }
  void TearDown() override {
    Vgm_HoldTimers(0);
    Vgm_SetWebPageHook(nullptr);
    // The strings are freed before the module they were loaded from, the reverse of SetUp.
    Res_Free(commonStrings);
    commonStrings = nullptr;
    commonModules.reset();
    FrameworkTest::TearDown();
  }
  std::string copyright = "Copyright the makers";
  std::unique_ptr<MemoryModules> commonModules;
};

// What the box showed while it ran, and how it ended.
struct Seen {
  // Both flags start as the opposite of what the test expects, so a hook that never ran cannot
  // pass for a good result.
  bool okEnabledAtFirst = true;
  bool okEnabledLater = false;
  std::string statusAtFirst, statusLater, name, purpose, version, copyright, notice, okLabel, label;
  VgmRect box, version3, copyright4;
};

// Kept to ask, once the run is over, whether the window still exists.
VgmWidget* shown = nullptr;

// Once the modal run goes on: the box's timer runs out and OK is pressed.
void press_ok_once_ready(VgmWidget* box) {
  // The modal hook runs before the box takes events. A single shot of 0 waits until the modal run
  // is going, and only then fires the timer and clicks. The timer comes first, since OK is dimmed
  // until then and a click on it does nothing.
  QTimer::singleShot(0, [box] {
    Vgm_FireTimer(box, aboutReadyTimer);
    user::click(Vgm_Child(box, 8));
  });
}

}  // namespace

TEST_F(AboutBox, OkIsUsableOnlyAfterTheTimerAndClosingThenGivesOne) {
  // Static, because the hook captures nothing and cannot reach a local variable; set afresh so
  // that a repeated run starts clean.
  static Seen seen;
  seen = Seen{};
  Vgm_SetModalHook([](VgmWidget* box) {
    shown = box;
    VgmWidget* ok = Vgm_Child(box, 8);
    seen.okEnabledAtFirst = Vgm_IsEnabled(ok);
    seen.statusAtFirst = Tkit_EditText(Vgm_Child(box, 7));
    seen.label = Tkit_EditLabel(Vgm_Child(box, 7));
    seen.name = Tkit_StaticText(Vgm_Child(box, 1));
    seen.purpose = Tkit_StaticText(Vgm_Child(box, 2));
    seen.version = Tkit_StaticText(Vgm_Child(box, 3));
    seen.copyright = Tkit_StaticText(Vgm_Child(box, 4));
    seen.notice = Tkit_StaticText(Vgm_Child(box, 5));
    seen.okLabel = Tkit_ButtonLabel(ok);
    // A click before the box is ready does nothing.
    user::click(ok);
    // The second half waits for the modal run. The box still being there to answer shows that the
    // early click on OK did not close it.
    QTimer::singleShot(0, [box, ok] {
      EXPECT_EQ(Vgm_TimerInterval(box, aboutReadyTimer), aboutReadyMilliseconds);
      Vgm_FireTimer(box, aboutReadyTimer);
      seen.okEnabledLater = Vgm_IsEnabled(ok);
      seen.statusLater = Tkit_EditText(Vgm_Child(box, 7));
      user::click(ok);
    });
  });
  // Runs the whole box and returns after OK has closed it; what the hook noted is checked from
  // here on.
  EXPECT_EQ(open_module(aboutBox, {.slot = 0}), 1);
  EXPECT_FALSE(seen.okEnabledAtFirst);
  EXPECT_TRUE(seen.okEnabledLater);
  EXPECT_EQ(seen.statusAtFirst, "Starting...");
  EXPECT_EQ(seen.statusLater, "Ready.");
  EXPECT_EQ(seen.label, "Status:");
  EXPECT_EQ(seen.name, "Varnok");
  EXPECT_EQ(seen.purpose, "Purpose");
  EXPECT_EQ(seen.version, "Version 9");
  EXPECT_EQ(seen.copyright, copyright);
  EXPECT_EQ(seen.notice, "Notice");
  EXPECT_EQ(seen.okLabel, "OK");
  EXPECT_FALSE(Vgm_WindowExists(shown));
}

// OK takes the focus as it becomes usable, so that Return (which presses a
// focused button) closes the box.
TEST_F(AboutBox, OkTakesTheFocusOnceReady) {
  static bool okHadTheFocus;
  okHadTheFocus = false;
  Vgm_SetModalHook([](VgmWidget* box) {
    QTimer::singleShot(0, [box] {
      // The window is made active first, so that the focus and the Return key are the box's own.
      activate_window(box);
      Vgm_FireTimer(box, aboutReadyTimer);
      okHadTheFocus = Vgm_FocusWidget() == Vgm_Child(box, 8);
      user::press(keys::Return);
    });
  });
  EXPECT_EQ(open_module(aboutBox, {.slot = 0}), 1);
  EXPECT_TRUE(okHadTheFocus);
}

TEST_F(AboutBox, ClosingItBeforeTheTimerGivesZeroAndAfterGivesOne) {
  // The same way of closing in both runs, so the different results come from the timer alone: 0
  // before it has run out, 1 after.
  Vgm_SetModalHook([](VgmWidget* box) { QTimer::singleShot(0, [box] { system_close(box); }); });
  EXPECT_EQ(open_module(aboutBox, {.slot = 0}), 0);
  Vgm_SetModalHook([](VgmWidget* box) {
    QTimer::singleShot(0, [box] {
      Vgm_FireTimer(box, aboutReadyTimer);
      system_close(box);
    });
  });
  EXPECT_EQ(open_module(aboutBox, {.slot = 0}), 1);
}

TEST_F(AboutBox, OpensThroughTheProgramsWindowTable) {
  // Emptied first, so that the entry found below was put there by register_program_windows.
  clear_window_registry();
  register_program_windows();
  ASSERT_NE(registered_window(WindowKind::about), nullptr);
  static int runs = 0;
  runs = 0;
  Vgm_SetModalHook([](VgmWidget* box) {
    ++runs;
    QTimer::singleShot(0, [box] {
      Vgm_FireTimer(box, aboutReadyTimer);
      system_close(box);
    });
  });
  EXPECT_EQ(open_window(WindowKind::about, nullptr, 0), 1);
  // The box came up once, through the registry, and its result passed through open_window
  // unchanged.
  EXPECT_EQ(runs, 1);
  clear_window_registry();
}

TEST_F(AboutBox, IsCentredOnTheScreenAboveTheMiddleWithoutAMainWindow) {
  static VgmRect box;
  Vgm_SetModalHook([](VgmWidget* w) {
    // Measured in the hook, while the box exists; by the time open_module returns it has been
    // closed.
    Vgm_GetRect(w, &box);
    press_ok_once_ready(w);
  });
  open_module(aboutBox, {.slot = 0});
  // The screen is 1024 x 768 here; the layout's box is 460 x 318.
  EXPECT_EQ(box.width, 460);
  // Without a main window the screen is the measure: 282 from the left, and 225 less 50, so 175
  // from the top.
  EXPECT_EQ(box.x, (1024 - 460) / 2);
  EXPECT_EQ(box.y, (768 - 318) / 2 - 50);
}

TEST_F(AboutBox, AWideCopyrightLineWidensTheBoxAndReplacesItsChildren) {
  copyright = std::string(140, 'W');
  // SetUp has already loaded the short line. The strings are freed, then their module is replaced,
  // and the new line is loaded, all before the box opens and reads it.
  Res_Free(commonStrings);
  commonModules.reset();
  commonModules = std::make_unique<MemoryModules>("module t_about\nstrings Copyright {\n 9 \"" + copyright + "\"\n}\n");
  commonStrings = Res_LoadResource("t_about", "Copyright");
  static Seen seen;
  Vgm_SetModalHook([](VgmWidget* w) {
    Vgm_GetRect(w, &seen.box);
    Vgm_GetRect(Vgm_Child(w, 3), &seen.version3);
    Vgm_GetRect(Vgm_Child(w, 4), &seen.copyright4);
    press_ok_once_ready(w);
  });
  open_module(aboutBox, {.slot = 0});
  const int textWidth = Vgm_TextWidth("Font1", copyright.c_str());
  EXPECT_GT(seen.box.width, 460);
  // The box grows to the width of the text with 10 on each side; the few units of tolerance leave
  // room for small differences in measuring.
  EXPECT_NEAR(seen.box.width, textWidth + 20, 8);
  // At the left edge: stretched; elsewhere: centred.
  EXPECT_EQ(seen.copyright4.x, 10);
  EXPECT_EQ(seen.copyright4.width, seen.box.width - 20);
  // The version line keeps its width of 160 and moves to the middle of the wider box, and the box
  // itself is centred anew on the screen.
  EXPECT_EQ(seen.version3.width, 160);
  EXPECT_EQ(seen.version3.x, (seen.box.width - 160) / 2);
  EXPECT_EQ(seen.box.x, (1024 - seen.box.width) / 2);
}

TEST_F(AboutBox, LinksOpenTheWebPagesAndLeaveTheBoxOpen) {
  static bool stillOpen = false;
  Vgm_SetModalHook([](VgmWidget* w) {
    // Queued before the step that presses OK, so the links are clicked first, while the timer has
    // not run out and OK is still dimmed.
    QTimer::singleShot(0, [w] {
      click_at(Vgm_Child(w, 0), 5, 5);
      click_at(Vgm_Child(w, 3), 5, 5);
      stillOpen = Vgm_WindowExists(w);
    });
    press_ok_once_ready(w);
  });
  EXPECT_EQ(open_module(aboutBox, {.slot = 0}), 1);
  EXPECT_TRUE(stillOpen);
  // The order tells the links apart: child 0 opens the maker's page and child 3, the version line,
  // the product's.
  EXPECT_EQ(pagesOpened, (std::vector<std::string>{makerWebAddress, productWebAddress}));
}
