// The toolkit's windows: loading by name, children by index and name,
// callbacks, closing, modal runs, timers, keys and menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "gui_test_support.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_key.h"
#include "toolkit/gui/vgm_menu.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// Loads a small window from a layout held in memory, drives it with the toolkit's calls and checks
// which events its callbacks get, and in what order. The fixture registers the layout and points
// the global recorder at its own list. The callback record notes events there and passes them to
// the default handler, unless a flag makes it consume a key or refuse a close; saw searches the
// list. Modal runs are steered by a hook called as the run starts, so it is set before
// Vgm_RunModal.
const char* const layout = R"(
module test_win
menubar TestMenu {
  menu id=9 text="&File" {
    item id=10 text="&New"
    separator
    item id=16 text="E&xit"
  }
  menu id=26 text="&Edit" {
    item id=33 text="&Copy"
  }
}
window Win1 title="Test window" width=300 height=200 menu=TestMenu {
  Static Title x=10 y=10 width=200 height=20 text="A title"
  TEd NameTEd x=10 y=40 width=200 height=24 label="Name" labelwidth=60
  Panel Box x=10 y=70 width=280 height=80 title="Box" {
    CBut CheckCBut x=10 y=20 width=100 height=20 text="Check"
    But InnerBut x=120 y=20 width=80 height=24 text="Inner"
  }
  But OkBut x=10 y=160 width=80 height=24 text="OK"
  But CancelBut x=100 y=160 width=80 height=24 text="Cancel"
}
)";

struct Recorder {
  std::vector<std::pair<std::string, int>> events;
  bool passKeys = true;
  bool keepOpen = false;
};
// The callbacks are plain functions and cannot carry the fixture, so they reach its list through
// this pointer. It is null between tests; record allows for that, while saw does not and belongs
// inside a test body.
Recorder* recorder = nullptr;

// Drawing of edit fields is left out of the list, so that checks on the order of events do not
// depend on when the screen is repainted. A return of 1 for the window's key consumes it. Only a
// window does so: the same callback on a field still passes its keys on.
long record(VgmWidget* w, int event, void* data) {
  if (recorder && event != Ev_DrawEdit) recorder->events.emplace_back(Vgm_WidgetName(w), event);
  if (recorder && event == Ev_Key && Vgm_WidgetClass(w) == VgmClass_Window && !recorder->passKeys) return 1;
  if (recorder && event == Ev_WindowClosing && recorder->keepOpen) {
    // The reply is given while the closing event is being handled, and the default handler is then
    // skipped. Reply 2 makes Vgm_CloseWindow return 0 and leave the window in place.
    Vgm_SetCloseReply(w, 2);
    return 0;
  }
  return Vgm_DefaultHandler(w, event, data);
}

bool saw(const std::string& name, int event) {
  for (const auto& e : recorder->events) {
    if (e.first == name && e.second == event) return true;
  }
  return false;
}

class ToolkitWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(modules.ok());
    recorder = &rec;
  }
  void TearDown() override {
    // The pointer is cleared before the last events are run, so that a late one is not written
    // into the list of a test that is ending. The modal hook goes too, or it would act on the next
    // test's run.
    recorder = nullptr;
    Vgm_SetModalHook(nullptr);
    Vgm_ProcessEvents();
  }
  MemoryModules modules{layout};
  Recorder rec;
};

TEST_F(ToolkitWindow, LoadsChildrenByIndexAndByName) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "win1");  // names match without regard to case
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Vgm_WindowTitle(w), "Test window");
  // Counts direct children only: Title, NameTEd, Box, OkBut and CancelBut. The two buttons inside
  // Box belong to the panel.
  EXPECT_EQ(Vgm_ChildCount(w), 5);
  EXPECT_EQ(Vgm_WidgetClass(Vgm_Child(w, 0)), VgmClass_Static);
  EXPECT_EQ(Vgm_WidgetClass(Vgm_Child(w, 1)), VgmClass_Edit);
  VgmWidget* panel = Vgm_Child(w, 2);
  EXPECT_EQ(Vgm_WidgetClass(panel), VgmClass_Panel);
  // Grandchildren are indexed within their panel; names are found anywhere.
  EXPECT_EQ(Vgm_Child(panel, 1), Vgm_ChildByName(w, "innerbut"));
  EXPECT_EQ(Vgm_WindowOf(Vgm_Child(panel, 1)), w);
  // Indexes run from 0 to 4 here, so 5 is the first one past the end and gives null.
  EXPECT_EQ(Vgm_Child(w, 5), nullptr);
  EXPECT_EQ(Vgm_LoadWindow("test_win", "NoSuchWindow"), nullptr);
  EXPECT_EQ(Vgm_LoadWindow("no_module", "Win1"), nullptr);
  EXPECT_EQ(Tkit_EditLabel(Vgm_Child(w, 1)), "Name");
  EXPECT_EQ(Vgm_WindowType(w), 1);
  EXPECT_EQ(Vgm_CloseWindow(w), 1);
  EXPECT_EQ(Vgm_WindowExists(w), 0);
}

TEST_F(ToolkitWindow, ButtonPressReachesTheButtonsCallback) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  VgmWidget* ok = Vgm_ChildByName(w, "OkBut");
  Res_SetCallback(ok, record);
  Vgm_ShowWindow(w);
  Tkit_ButtonPress(ok);
  EXPECT_TRUE(saw("OkBut", Ev_ButtonPressed));
  // A dimmed button cannot be pressed.
  rec.events.clear();
  Vgm_Enable(ok, 0);
  Tkit_ButtonPress(ok);
  EXPECT_FALSE(saw("OkBut", Ev_ButtonPressed));
  Vgm_CloseWindow(w);
}

TEST_F(ToolkitWindow, CloseReplyTwoKeepsTheWindowOpen) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  Res_SetCallback(w, record);
  rec.keepOpen = true;
  EXPECT_EQ(Vgm_CloseWindow(w), 0);
  EXPECT_EQ(Vgm_WindowExists(w), 1);
  EXPECT_TRUE(saw("Win1", Ev_WindowClosing));
  // The refusal is lifted so that the window can be closed for good; otherwise it would outlive
  // the test.
  rec.keepOpen = false;
  EXPECT_EQ(Vgm_CloseWindow(w), 1);
  EXPECT_EQ(Vgm_WindowExists(w), 0);
}

TEST_F(ToolkitWindow, CloseBoxSendsSystemCloseBeforeClosing) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  Res_SetCallback(w, record);
  Vgm_ShowWindow(w);
  QApplication::closeAllWindows();
  ASSERT_GE(rec.events.size(), 2u);
  // Only the two closing events are picked out, as others may come before or between them.
  // Comparing the whole list then checks the order and also that neither is sent twice.
  std::vector<int> closing;
  for (const auto& e : rec.events) {
    if (e.second == Ev_SystemClose || e.second == Ev_WindowClosing) closing.push_back(e.second);
  }
  EXPECT_EQ(closing, (std::vector<int>{Ev_SystemClose, Ev_WindowClosing}));
  EXPECT_EQ(Vgm_WindowExists(w), 0);
}

// The hooks and callbacks below capture nothing, so the button they press is reached through this
// global. Each test that uses it sets it first.
VgmWidget* modalButton = nullptr;
long end_with_seven(VgmWidget* w, int event, void* data) {
  if (event == Ev_ButtonPressed) {
    Vgm_EndModal(Vgm_WindowOf(w), 7);
    return 0;
  }
  return Vgm_DefaultHandler(w, event, data);
}

TEST_F(ToolkitWindow, ModalRunReturnsTheCodeOfEndModal) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  modalButton = Vgm_ChildByName(w, "CancelBut");
  Res_SetCallback(modalButton, end_with_seven);
  // The button is pressed from the hook, as the run starts, and the code given there must still be
  // the one the run returns.
  Vgm_SetModalHook([](VgmWidget*) { Tkit_ButtonPress(modalButton); });
  EXPECT_EQ(Vgm_RunModal(w), 7);
  Vgm_CloseWindow(w);
}

TEST_F(ToolkitWindow, ModalRunEndsWhenTheButtonIsPressedLater) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  modalButton = Vgm_ChildByName(w, "CancelBut");
  Res_SetCallback(modalButton, end_with_seven);
  // The press arrives from the event loop, after the run has started.
  Vgm_SetModalHook([](VgmWidget* window) { Vgm_SetTimer(window, 1, 10); });
  // The timer is killed before the press, so that it cannot fire again and press the button a
  // second time.
  Res_SetCallback(w, [](VgmWidget* win, int event, void* data) -> long {
    if (event == Ev_Timer) {
      Vgm_KillTimer(win, 1);
      Tkit_ButtonPress(modalButton);
      return 0;
    }
    return Vgm_DefaultHandler(win, event, data);
  });
  EXPECT_EQ(Vgm_RunModal(w), 7);
  Vgm_CloseWindow(w);
}

// A close box clicked as the run starts (from the modal hook, before its
// events run) ends it as during the run: with -1, the window left to the
// one who ran it, also when the program destroys it on closing.
TEST_F(ToolkitWindow, ACloseBoxAsTheRunStartsEndsItAsDuringTheRun) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  Vgm_SetModalHook([](VgmWidget* window) {
    system_close(window);
    Vgm_ProcessEvents();
  });
  EXPECT_EQ(Vgm_RunModal(w), -1);
  EXPECT_EQ(Vgm_WindowExists(w), 1) << "the window is the runner's to close";
  Vgm_CloseWindow(w);
  // Ended with a code and closed by the program before the run's events:
  // the code comes back, though the window is gone.
  w = Vgm_LoadWindow("test_win", "Win1");
  // The run is ended before the window is closed, so the code 7 is already set when the window
  // goes. No close follows the run here, as w no longer stands for a window.
  Vgm_SetModalHook([](VgmWidget* window) {
    Vgm_EndModal(window, 7);
    Vgm_CloseWindow(window);
    Vgm_ProcessEvents();
  });
  EXPECT_EQ(Vgm_RunModal(w), 7);
  EXPECT_EQ(Vgm_WindowExists(w), 0);
  Vgm_SetModalHook(nullptr);
}

// A window already on screen when its modal run starts still blocks the
// others: menus of the main window must not open a second dialog over it.
TEST_F(ToolkitWindow, ModalRunOfAShownWindowBlocksTheOthers) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  Vgm_ShowWindow(w);
  // Static because the hook captures nothing, and set anew on the next line because a static keeps
  // its value when the test is repeated in one process. It is filled in during the run, the only
  // time at which the answer counts.
  static bool blocking;
  blocking = false;
  Vgm_SetModalHook([](VgmWidget* window) {
    blocking = QApplication::activeModalWidget() != nullptr;
    Vgm_EndModal(window, 3);
  });
  EXPECT_EQ(Vgm_RunModal(w), 3);
  EXPECT_TRUE(blocking);
  Vgm_CloseWindow(w);
}

// A dialog is modal from its first showing: its run does not hide and show
// it again (under a window manager that can leave it unmapped).
TEST_F(ToolkitWindow, ADialogShownBeforeItsRunIsNeverHiddenByIt) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  Vgm_ShowWindow(w);
  // Counts how often the watched widget is hidden. Returning false lets each event go on to the
  // widget, so that watching does not change what happens.
  struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide) ++hides;
      return false;
    }
  } counter;
  static bool blocking;
  blocking = false;
  Vgm_SetModalHook([](VgmWidget* window) {
    blocking = QApplication::activeModalWidget() != nullptr;
    Vgm_EndModal(window, 4);
  });
  // The widget is fetched before the run so that the filter is in place when the run starts, which
  // is where a hide and a second showing would happen.
  QWidget* shown = QApplication::activeModalWidget();
  EXPECT_NE(shown, nullptr) << "modal as soon as it shows";
  if (shown) shown->installEventFilter(&counter);
  EXPECT_EQ(Vgm_RunModal(w), 4);
  EXPECT_TRUE(blocking);
  EXPECT_EQ(counter.hides, 0);
  // The filter comes off before the window is closed, as the hiding that closing brings is no part
  // of the run.
  if (shown) shown->removeEventFilter(&counter);
  Vgm_CloseWindow(w);
}

TEST_F(ToolkitWindow, KeysReachTheWindowFirst) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  VgmWidget* edit = Vgm_ChildByName(w, "NameTEd");
  Res_SetCallback(w, record);
  Res_SetCallback(edit, record);
  Vgm_ShowWindow(w);
  press_key(edit, Qt::Key_A, 0, "a");
  ASSERT_GE(rec.events.size(), 2u);
  // The list starts with the callbacks set before the window was shown, so position 0 also
  // requires that showing it reported nothing ahead of the key.
  EXPECT_EQ(rec.events[0], std::make_pair(std::string("Win1"), static_cast<int>(Ev_Key)));
  EXPECT_TRUE(saw("NameTEd", Ev_EditKey));
  EXPECT_EQ(Tkit_EditText(edit), "a");
  // A key the window consumes never reaches the field.
  rec.passKeys = false;
  rec.events.clear();
  press_key(edit, Qt::Key_B, 0, "b");
  EXPECT_TRUE(saw("Win1", Ev_Key));
  EXPECT_FALSE(saw("NameTEd", Ev_EditKey));
  EXPECT_EQ(Tkit_EditText(edit), "a");
  Vgm_CloseWindow(w);
}

// These hold what the callback saw of the last key, since the kind and the match are asked for
// while the key is being handled. They are not reset between keys.
int seenKind = -1;
bool copyMatched = false;
long key_kinds(VgmWidget* w, int event, void* data) {
  if (event == Ev_Key) {
    seenKind = Vgm_KeyKind();
    copyMatched = Vgm_KeyMatches(Vgm_StandardKey(4)) != 0;
  }
  return Vgm_DefaultHandler(w, event, data);
}

TEST_F(ToolkitWindow, KeyKindsAndStandardKeys) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  Res_SetCallback(w, key_kinds);
  VgmWidget* edit = Vgm_ChildByName(w, "NameTEd");
  // No two rows expect the same kind, so a key that never arrives shows up as the kind of the row
  // before it. Ctrl+C carries the control character 3 as its text and must still count as neither
  // a character nor an accept key, while being the one row that matches the copy key.
  struct Case {
    int key, modifiers;
    const char* text;
    int kind;
    bool copy;
  } cases[] = {
      {Qt::Key_5, 0, "5", KeyKind_Character, false},    {Qt::Key_Escape, 0, "", KeyKind_Cancel, false},
      {Qt::Key_Return, 0, "\r", KeyKind_Accept, false}, {Qt::Key_Up, 0, "", KeyKind_Up, false},
      {Qt::Key_Down, 0, "", KeyKind_Down, false},       {Qt::Key_Left, 0, "", KeyKind_Left, false},
      {Qt::Key_Right, 0, "", KeyKind_Right, false},     {Qt::Key_C, Qt::ControlModifier, "\x03", KeyKind_Other, true},
  };
  for (const Case& c : cases) {
    press_key(edit, c.key, c.modifiers, c.text);
    EXPECT_EQ(seenKind, c.kind) << "key " << c.key;
    EXPECT_EQ(copyMatched, c.copy) << "key " << c.key;
  }
  Vgm_CloseWindow(w);
}

TEST_F(ToolkitWindow, MenuCommandsReachTheOwnerWindow) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  Res_SetCallback(w, record);
  VgmMenuBar* bar = Vgm_WindowMenuBar(w);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(Vgm_MenuBarCount(bar), 2);
  VgmMenu* file = Vgm_MenuBarFindMenu(bar, 9);
  ASSERT_NE(file, nullptr);
  // The separator counts as an item and takes an index: New is 0, the separator 1 and Exit 2.
  EXPECT_EQ(Vgm_MenuItemCount(file), 3);
  EXPECT_TRUE(Vgm_MenuItemIsSeparator(file, 1));
  EXPECT_EQ(Vgm_MenuItemId(file, 2), 16);
  // The new item's position is returned, and choosing goes by position; the id 2002 is what the
  // window then reads back as the command chosen.
  int at = Vgm_MenuAddItem(file, "&1  /tmp/a.q30", 2002, 0);
  Vgm_MenuChoose(file, at);
  EXPECT_TRUE(saw("Win1", Ev_MenuCommand));
  EXPECT_EQ(Vgm_MenuChosenId(w), 2002);
  EXPECT_EQ(Vgm_MenuChosenValue(w), 0);
  // Removes the item at index 2 and all after it, here Exit and the item just added, which leaves
  // New and the separator.
  Vgm_MenuDeleteItemsFrom(file, 2);
  EXPECT_EQ(Vgm_MenuItemCount(file), 2);
  Vgm_CloseWindow(w);
}

TEST_F(ToolkitWindow, TimerDeliversEvent120WithItsId) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  static int ticks = 0;
  static long lastId = 0;
  ticks = 0;
  Res_SetCallback(w, [](VgmWidget* win, int event, void* data) -> long {
    if (event == Ev_Timer) {
      ++ticks;
      // The timer's id travels in the data pointer itself, as a number and not as an address to
      // read from.
      lastId = static_cast<long>(reinterpret_cast<std::intptr_t>(data));
      // Killed on its first tick, so that the count is exactly 1 however long the events are run.
      Vgm_KillTimer(win, 3);
    }
    return Vgm_DefaultHandler(win, event, data);
  });
  Vgm_SetTimer(w, 3, 5);
  // Events run until the timer has come, however long the machine takes.
  events_until([] { return ticks > 0; });
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(lastId, 3);
  Vgm_CloseWindow(w);
}

// A held timer is set and reported, but only a test runs it out.
TEST_F(ToolkitWindow, AHeldTimerRunsOutOnlyWhenFired) {
  VgmWidget* w = Vgm_LoadWindow("test_win", "Win1");
  static int ticks = 0;
  ticks = 0;
  Res_SetCallback(w, [](VgmWidget* win, int event, void* data) -> long {
    if (event == Ev_Timer) ++ticks;
    return Vgm_DefaultHandler(win, event, data);
  });
  // Holding starts before the timer is set, so there is no moment at which its interval of 1 could
  // run out by itself.
  Vgm_HoldTimers(1);
  Vgm_SetTimer(w, 4, 1);
  EXPECT_EQ(Vgm_TimerInterval(w, 4), 1);
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(ticks, 0);
  // Firing returns 1 when the timer is set and has been delivered, and 0 once it has been killed,
  // as checked below.
  EXPECT_EQ(Vgm_FireTimer(w, 4), 1);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(Vgm_TimerInterval(w, 4), 1) << "it goes on until it is killed";
  Vgm_KillTimer(w, 4);
  EXPECT_EQ(Vgm_FireTimer(w, 4), 0);
  EXPECT_EQ(ticks, 1);
  // Holding is released again because other tests, such as the one before this, wait for timers
  // that run out by themselves.
  Vgm_HoldTimers(0);
  Vgm_CloseWindow(w);
}

}  // namespace
