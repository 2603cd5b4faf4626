// The message boxes: their buttons and codes, their layout, the texts
// filled without printf, and the file errors of and after start-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/calc_input_check.h"
#include "framework/message_box_window.h"
#include "framework/project_view.h"
#include "framework/window_context.h"
#include "gui_fixture.h"
#include "gui_test_support.h"
#include "model/project_slot.h"
#include "model/text/languages.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "shell/menu_command.h"
#include "shell/project_files.h"
#include "shell/window_openers.h"
#include "toolkit/core/core.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_draw.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// What a box looked like when it ran, and which button the test pressed.
struct Seen {
  bool ran = false;
  std::string window;
  std::string title;
  std::string text;
  int kind = -1;
  VgmRect box{}, frame{}, field{};
  std::vector<VgmRect> buttons;
  std::vector<std::string> labels;
  std::vector<int> enabled;
  int textAlignment = 0;
  bool focusOnFirstButton = false;
  bool focusOnText = false;  // Tab gave the message text the focus
  bool endedByKey = false;
  int textHeight = 0;  // the message's lines, measured at the field's width
  VgmRect afterResize{};
};
Seen seen;
int pressIndex = 0;  // button to press, from 0 (child 2); -1: close the box as the system does
int tabsBeforeReturn = 0;  // with pressReturn: Tab pressed so many times first
bool tryResize = false;    // the window system gives the box a new size first
constexpr int pressReturn = -2;  // press Return on the widget holding the focus
constexpr int pressEscape = -3;  // press Escape on the widget holding the focus
constexpr int pressAccessKey = -4;  // press accessKey with Alt: a button's access letter
int accessKey = 0;

void look_and_press(VgmWidget* w) {
  seen.ran = true;
  seen.window = Vgm_WidgetName(w);
  seen.title = Vgm_WindowTitle(w);
  VgmWidget* field = Vgm_Child(w, 1);
  seen.text = Tkit_EditText(field);
  seen.textAlignment = Tkit_EditTextAlign(field);
  const WindowContext* ctx = context_of_window(w);
  seen.kind = ctx ? kind_number(ctx->kind) : -1;
  Vgm_GetRect(w, &seen.box);
  if (tryResize) {
    user::resize(w, seen.box.width + 200, seen.box.height + 100);
    Vgm_GetRect(w, &seen.afterResize);
  }
  Vgm_WindowRect(w, &seen.frame);
  Vgm_GetRect(field, &seen.field);
  VgmRect lines{0, 0, seen.field.width, 20000};
  int textWidth = 0;
  Vgm_MeasureTextInRect(field, seen.text.c_str(), &lines, VgmText_Left | VgmText_Top | VgmText_Wrap, &textWidth,
                        &seen.textHeight);
  seen.buttons.clear();
  seen.labels.clear();
  seen.enabled.clear();
  for (int i = 2; i < Vgm_ChildCount(w); ++i) {
    VgmRect r;
    Vgm_GetRect(Vgm_Child(w, i), &r);
    seen.buttons.push_back(r);
    seen.labels.push_back(Tkit_ButtonLabel(Vgm_Child(w, i)));
    seen.enabled.push_back(Vgm_IsEnabled(Vgm_Child(w, i)));
  }
  if (pressIndex == pressAccessKey) {
    user::activate(w);
    user::press(accessKey, keys::Alt);
    seen.endedByKey = modal_run_ended(w);
    if (!seen.endedByKey) system_close(w);
  } else if (pressIndex == pressReturn || pressIndex == pressEscape) {
    user::activate(w);
    VgmWidget* focus = user::focused();
    seen.focusOnFirstButton = focus == Vgm_Child(w, 2);
    for (int i = 0; i < tabsBeforeReturn; ++i) {
      user::tab();
      seen.focusOnText = seen.focusOnText || user::focused() == field;
    }
    focus = user::focused();
    if (focus && pressIndex == pressReturn) user::press(keys::Return);
    if (focus && pressIndex == pressEscape) user::press(keys::Escape);
    seen.endedByKey = modal_run_ended(w);
    // A box the key did not end is closed as the system does, so that the
    // test goes on.
    if (!seen.endedByKey) system_close(w);
  } else if (pressIndex < 0) {
    system_close(w);
  } else {
    user::click(Vgm_Child(w, 2 + pressIndex));
  }
}

class MessageBoxes : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    seen = Seen{};
    pressIndex = 0;
    tabsBeforeReturn = 0;
    tryResize = false;
    Vgm_SetModalHook(look_and_press);
  }
};

struct BoxCase {
  const char* name;
  std::function<int()> ask;
  const char* window;
  int windowKind;
  const char* title;
  std::vector<std::string> labels;
  std::vector<int> codes;  // per button, left to right
  int closedCode;
};

// The table of the boxes: the window, its kind, its title and the code of
// each button, as the family of boxes defines them. The title says what
// the box wants of the user: an error, a note to take in, or a question to
// answer (every box with a choice).
std::vector<BoxCase> box_cases() {
  return {
      {"error", [] { return show_error_box(48, "a.q30"); }, "Win_ew1", 55, "Error", {"OK"}, {0}, 0},
      {"yes/no/cancel",
       [] { return ask_yes_no_cancel(1, "a.q30"); },
       "Win_ew3",
       57,
       "Question",
       {"&Yes", "&No", "Cancel"},
       {2, 3, 1},
       1},
      {"ok/cancel", [] { return ask_ok_cancel(4, nullptr); }, "Win_ew4", 58, "Question", {"OK", "Cancel"}, {0, 1}, 1},
      {"notice", [] { return show_notice_box(4, nullptr); }, "Win_ew5", 55, "Note", {"OK"}, {0}, 0},
      {"yes/no", [] { return ask_yes_no(36, "b.q30"); }, "Win_ew6", 60, "Question", {"&Yes", "&No"}, {2, 3}, 3},
      {"yes/all/no/cancel",
       [] { return ask_yes_all_no_cancel(1, "t", 1); },
       "Win_ew7",
       60,
       "Question",
       {"&Yes", "Yes to &all", "&No", "Cancel"},
       {2, 4, 3, 1},
       1},
  };
}

TEST_F(MessageBoxes, EachButtonReturnsItsCode) {
  for (const BoxCase& c : box_cases()) {
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      seen = Seen{};
      pressIndex = static_cast<int>(i);
      EXPECT_EQ(c.ask(), c.codes[i]) << c.name << ", button " << i;
      ASSERT_TRUE(seen.ran) << c.name;
      EXPECT_EQ(seen.window, c.window) << c.name;
      EXPECT_EQ(seen.kind, c.windowKind) << c.name;
      EXPECT_EQ(seen.title, c.title) << c.name;
      EXPECT_EQ(seen.labels, c.labels) << c.name;
    }
    seen = Seen{};
    pressIndex = -1;
    EXPECT_EQ(c.ask(), c.closedCode) << c.name << ", closed by the system";
  }
}

// A keyboard user answers a box with Return: its first button holds the focus.
TEST_F(MessageBoxes, ReturnPressesTheFirstButton) {
  for (const BoxCase& c : box_cases()) {
    seen = Seen{};
    pressIndex = pressReturn;
    EXPECT_EQ(c.ask(), c.codes[0]) << c.name;
    EXPECT_TRUE(seen.focusOnFirstButton) << c.name;
    EXPECT_TRUE(seen.endedByKey) << c.name;
  }
}

// Tab goes from button to button and round again, and Return answers with
// the button Tab reached: the message text never takes the focus, where
// Return did nothing and only Escape or the mouse went on.
TEST_F(MessageBoxes, TabGoesFromButtonToButtonAndNeverToTheText) {
  for (const BoxCase& c : box_cases()) {
    for (int tabs = 1; tabs <= static_cast<int>(c.codes.size()); ++tabs) {
      seen = Seen{};
      pressIndex = pressReturn;
      tabsBeforeReturn = tabs;
      EXPECT_EQ(c.ask(), c.codes[static_cast<std::size_t>(tabs) % c.codes.size()]) << c.name << ", Tab " << tabs;
      EXPECT_FALSE(seen.focusOnText) << c.name << ", Tab " << tabs;
      EXPECT_TRUE(seen.endedByKey) << c.name << ", Tab " << tabs;
    }
  }
}

// A message of several lines shows each whole: the field is higher than
// the lines by its margins and the buttons stand below it, where the field
// was as high as the lines alone and cut the last one off. The box keeps
// the size that fits it when the window system offers another.
TEST_F(MessageBoxes, ABoxFitsItsLinesAndKeepsItsSize) {
  tryResize = true;
  show_error_box(48, "first line\nsecond line\nthird line\nfourth line");
  ASSERT_TRUE(seen.ran);
  EXPECT_GT(seen.textHeight, 40) << "the message is no longer than the field's least height";
  EXPECT_GT(seen.field.height, seen.textHeight);
  ASSERT_FALSE(seen.buttons.empty());
  EXPECT_GE(seen.buttons[0].y, seen.field.y + seen.field.height);
  EXPECT_GE(seen.box.height, seen.buttons[0].y + seen.buttons[0].height);
  EXPECT_EQ(seen.afterResize.width, seen.box.width);
  EXPECT_EQ(seen.afterResize.height, seen.box.height);
  if (std::getenv("VARNOK_TEST_PICTURES")) {
    // The picture is taken of a box of its own, as the user sees it.
    Vgm_SetModalHook([](VgmWidget* w) {
      render_test_picture(w, "message_box_four_lines");
      user::click(Vgm_Child(w, 2));
    });
    show_error_box(48, "first line\nsecond line\nthird line\nfourth line");
    Vgm_SetModalHook(look_and_press);
  }
}

// Escape answers as closing the box does: Cancel, or the only OK, or No.
TEST_F(MessageBoxes, EscapeAnswersAsClosingTheBox) {
  for (const BoxCase& c : box_cases()) {
    seen = Seen{};
    pressIndex = pressEscape;
    EXPECT_EQ(c.ask(), c.closedCode) << c.name;
    EXPECT_TRUE(seen.endedByKey) << c.name;
  }
}

TEST_F(MessageBoxes, OneLineBoxIs120HighWithButtonsAt80) {
  // Layout rules: box height max(th + 80, 120), buttons at y = max(th + 40,
  // 80), two buttons: wmin = 140 x 2 - 60 = 220, so a short text gives a
  // 220-pixel field, a 300-pixel box, and buttons at x = (220 - 180) / 2 +
  // 140 i = 20 and 160; centred on the 1024 x 768 screen 50 above its centre.
  pressIndex = 0;
  ask_ok_cancel(4, nullptr);
  ASSERT_TRUE(seen.ran);
  EXPECT_EQ(seen.box.height, 120);
  EXPECT_EQ(seen.box.width, 300);
  EXPECT_EQ(seen.field.width, 220);
  EXPECT_EQ(seen.field.height, 40);
  ASSERT_EQ(seen.buttons.size(), 2u);
  EXPECT_EQ(seen.buttons[0].y, 80);
  EXPECT_EQ(seen.buttons[0].x, 20);
  EXPECT_EQ(seen.buttons[1].x, 160);
  EXPECT_EQ(seen.box.x, 512 - 150);
  EXPECT_EQ(seen.box.y, 384 - 60 - 50);
  EXPECT_GE(seen.frame.width, seen.box.width);  // the frame lies around it
}

TEST_F(MessageBoxes, LongMessageOnASmallScreenIsAsWideAsTheScreen) {
  Vgm_SetScreenSize(300, 400);
  std::string path(400, 'x');
  for (std::size_t i = 20; i < path.size(); i += 20) path[i] = ' ';
  show_error_box(48, path.c_str());
  ASSERT_TRUE(seen.ran);
  // The box with its frame of 8 either side fills the screen's width: the
  // field is 300 - 80 - 16 wide (a field of 300 made the box stick out).
  EXPECT_EQ(seen.field.width, 204);
  EXPECT_EQ(seen.box.width, 284);
  EXPECT_GT(seen.field.height, 40);  // the text wraps onto several lines
}

TEST_F(MessageBoxes, AllButtonIsDimmedUnlessAllowed) {
  pressIndex = 3;  // Cancel
  EXPECT_EQ(ask_yes_all_no_cancel(1, "t", 0), 1);
  ASSERT_EQ(seen.enabled.size(), 4u);
  EXPECT_EQ(seen.enabled, (std::vector<int>{1, 0, 1, 1}));
  pressIndex = 1;  // the dimmed button does nothing; the box runs on
  Vgm_SetModalHook([](VgmWidget* w) {
    user::click(Vgm_Child(w, 3));
    user::click(Vgm_Child(w, 4));
  });
  EXPECT_EQ(ask_yes_all_no_cancel(1, "t", 0), 3);
}

// A keyboard user answers a question by Alt and the letter its button
// underlines ("&Yes": Y): the box ends at once with that button's answer.
// A dimmed button's letter does nothing: the box runs on.
TEST_F(MessageBoxes, AltAndAButtonsAccessLetterAnswers) {
  struct Case {
    const char* name;
    std::function<int()> ask;
    int key;
    int code;  // the answer; the closed box's when the key ends nothing
    bool endedByKey;
  };
  const auto yesNoCancel = [] { return ask_yes_no_cancel(1, "a.q30"); };
  const auto yesNo = [] { return ask_yes_no(36, "b.q30"); };
  const auto yesAllNoCancel = [] { return ask_yes_all_no_cancel(1, "t", 1); };
  const Case cases[] = {
      {"yes/no/cancel, Alt+Y", yesNoCancel, keys::Y, answerYes, true},
      {"yes/no/cancel, Alt+N", yesNoCancel, keys::N, answerNo, true},
      {"yes/no, Alt+Y", yesNo, keys::Y, answerYes, true},
      {"yes/no, Alt+N", yesNo, keys::N, answerNo, true},
      {"yes/all/no/cancel, Alt+Y", yesAllNoCancel, keys::Y, answerYes, true},
      {"yes/all/no/cancel, Alt+A", yesAllNoCancel, keys::A, answerYesToAll, true},
      {"yes/all/no/cancel, Alt+N", yesAllNoCancel, keys::N, answerNo, true},
      {"yes to all dimmed, Alt+A", [] { return ask_yes_all_no_cancel(1, "t", 0); }, keys::A, answerCancel, false},
      {"a letter no button has, Alt+X", yesNoCancel, keys::X, answerCancel, false},
  };
  for (const Case& c : cases) {
    seen = Seen{};
    pressIndex = pressAccessKey;
    accessKey = c.key;
    EXPECT_EQ(c.ask(), c.code) << c.name;
    ASSERT_TRUE(seen.ran) << c.name;
    EXPECT_EQ(seen.endedByKey, c.endedByKey) << c.name;
  }
}

TEST_F(MessageBoxes, TextsAreFilledBySubstitutionNeverAsFormats) {
  // printf conversions in the argument and a second "%s" in the text
  // stay as they are: only the text's first "%s" is replaced.
  struct Case {
    int n;
    const char* argument;
    const char* expected;
  } cases[] = {
      {1, "%s%n%x", "Store the changes of %s%n%x?"},
      {1, nullptr, "Store the changes of %s?"},
      {2, "ignored", "Store the changes?"},
      {48, "/tmp/a b.q30", "The file /tmp/a b.q30 cannot be read or written."},
      {60, "x", ""},
      {0, "x", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(message_text(c.n, c.argument), c.expected) << "message " << c.n;
  EXPECT_EQ(show_error_box(60, "x"), 0);
  EXPECT_EQ(seen.text, "");
}

TEST_F(MessageBoxes, MessagesNumberedAfterTheCalculationsShowTheirTexts) {
  // The messages the program added after the numbered ones: a box without
  // its text tells the user nothing (an input node's window showed an
  // empty "Note").
  struct Case {
    int n;
    const char* argument;
    const char* text;
    const char* expected;
  } cases[] = {
      {msgDiscountDateUnusable, "31.02.2024", "The project cannot be calculated: its discount date %s is no date.",
       "The project cannot be calculated: its discount date 31.02.2024 is no date."},
      {messageItemWindowNotAvailable, "Project identification", "The window of %s is not available in this version.",
       "The window of Project identification is not available in this version."},
      {messageFileInUse, "a.q30", "%s is the file of another loaded project.",
       "a.q30 is the file of another loaded project."},
      {messageNoHelp, nullptr, "No help is installed for this language.", "No help is installed for this language."},
  };
  std::map<int, std::string> entries = standard_test_texts();
  for (const Case& c : cases) entries[1001 + c.n] = c.text;
  texts.reset();
  texts = std::make_unique<TestTexts>(entries);
  for (const Case& c : cases) {
    seen = Seen{};
    EXPECT_EQ(show_notice_box(c.n, c.argument), 0);
    EXPECT_EQ(seen.text, c.expected) << "message " << c.n;
  }
}

TEST_F(MessageBoxes, DurationForecastOfMessage28) {
  // Hand computation: last calculation 1.5 minutes, 12 steps: 12 x 1.5 = 18.
  slots[currentSlot].calcMinutes = 1.5;
  EXPECT_EQ(duration_forecast_text("12"), "The last calculation took 1.50 minutes; 12 steps take about 18.00 minutes.");
  pressIndex = 0;
  EXPECT_EQ(ask_ok_cancel(28, "12"), 0);
  EXPECT_EQ(seen.text, "The last calculation took 1.50 minutes; 12 steps take about 18.00 minutes.");
  slots[currentSlot].calcMinutes = 0.0;
}

TEST_F(MessageBoxes, ShortDurationsAreToldInSeconds) {
  // A calculation of a fraction of a second never reads "0.00 minutes".
  struct Case {
    double minutes;
    const char* expected;
  } cases[] = {
      {0.4 / 60.0, "0.4 seconds"}, {0.0, "0.1 seconds"},  {59.0 / 60.0, "59.0 seconds"},
      {1.0, "1.00 minutes"},       {2.5, "2.50 minutes"},
  };
  for (const Case& c : cases) EXPECT_EQ(duration_text(c.minutes), c.expected) << c.minutes;
  // The whole is the steps times the time told for one step.
  struct Forecast {
    double minutes;
    const char* steps;
    const char* expected;
  } forecasts[] = {
      {0.4 / 60.0, "21", "The last calculation took 0.4 seconds; 21 steps take about 8.4 seconds."},
      {0.03 / 60.0, "6", "The last calculation took 0.1 seconds; 6 steps take about 0.6 seconds."},
      {0.26 / 60.0, "6", "The last calculation took 0.3 seconds; 6 steps take about 1.8 seconds."},
      {1.004, "3", "The last calculation took 1.00 minutes; 3 steps take about 3.00 minutes."},
  };
  for (const Forecast& f : forecasts) {
    slots[currentSlot].calcMinutes = f.minutes;
    EXPECT_EQ(duration_forecast_text(f.steps), f.expected) << f.minutes;
  }
  slots[currentSlot].calcMinutes = 0.0;
}

TEST_F(MessageBoxes, BoxesBeepAndStampTheSlotButAreNoLastActiveWindow) {
  int beeps = Vgm_BeepCount();
  ProjectView& view = projectViews[currentSlot];
  view.lastActiveWindow = nullptr;
  show_notice_box(4, nullptr);
  EXPECT_EQ(Vgm_BeepCount(), beeps + 1);
  EXPECT_EQ(view.lastActiveWindow, nullptr);
}

TEST_F(MessageBoxes, RightToLeftTextIsRightAligned) {
  interfaceRtl = 1;
  show_notice_box(4, nullptr);
  EXPECT_EQ(seen.textAlignment & VgmAlign_Mask, VgmAlign_Right);
  interfaceRtl = 0;
  show_notice_box(4, nullptr);
  EXPECT_EQ(seen.textAlignment & VgmAlign_Mask, VgmAlign_Left);
}

struct FatalExit : std::runtime_error {
  using std::runtime_error::runtime_error;
};

TEST_F(MessageBoxes, FileErrorEndsTheProgramOnlyDuringStartUp) {
  Core_SetFatalHook([](const char* text) { throw FatalExit(text); });
  set_startup_finished(0);
  EXPECT_THROW(report_file_error("/srv/UPPER.DAT"), FatalExit);
  EXPECT_EQ(seen.window, "Win_ew1");
  EXPECT_EQ(seen.text, "The file /srv/UPPER.DAT cannot be read or written.");
  seen = Seen{};
  set_startup_finished(1);
  EXPECT_EQ(report_file_error("/work/Q4_FONTS.DAT"), 0);  // reported, and the program goes on
  EXPECT_EQ(seen.text, "The file /work/Q4_FONTS.DAT cannot be read or written.");
  set_startup_finished(0);
  Core_SetFatalHook(nullptr);
}

}  // namespace
