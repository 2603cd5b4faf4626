// The pocket calculator: its keys and their order, the take-over key and
// the result written back into the calling field, with the program's
// separators "," (decimal) and "." (thousands).
#include <gtest/gtest.h>

#include <QTimer>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "frame_layouts.h"
#include "framework/window_context.h"
#include "framework/window_registry.h"
#include "gui_fixture.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "shell/pocket_calculator.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// One character per key: digits, ',' the separator, + - * / = % and
// n sign, ( ), C clear all, E clear entry, r reciprocal, t take over.
int code_of(char c) {
  // The codes run from 1 to 14. A digit has no code of its own and falls through to 0, as would
  // any character not listed, so press() has to pass the digit's value separately.
  switch (c) {
    case ',': return 1;
    case '=': return 2;
    case '+': return 3;
    case '-': return 4;
    case '*': return 5;
    case '/': return 6;
    case '%': return 7;
    case 'n': return 8;
    case '(': return 9;
    case ')': return 10;
    case 'C': return 11;
    case 'E': return 12;
    case 'r': return 13;
    case 't': return 14;
    default: return 0;
  }
}

// Presses the keys; the number of keys accepted.
int press(CalculatorState& s, const std::string& keys) {
  int accepted = 0;
  for (char c : keys) {
    const int code = code_of(c);
    // A key adds 1 when accepted and 0 when refused, and a refusal does not stop the loop: "1,,"
    // gives 2. The digit's value travels as a number, '7' as 7.0, and the other keys carry 0.0.
    accepted += accept_and_run_key(s, code, c, code == 0 ? c - '0' : 0.0);
  }
  return accepted;
}

class Calculator : public FrameworkTest {
 protected:
  void SetUp() override {
    // The base fixture comes first and the calculator's texts and separators are laid over it;
    // TearDown undoes them in the reverse order.
    FrameworkTest::SetUp();
    std::map<int, std::string> entries = standard_test_texts();
    entries[138] = "Calculator";
    entries[139] = "Take";
    entries[140] = "Division by zero";
    calculatorTexts = std::make_unique<TestTexts>(entries);
    separators = std::make_unique<ProgramSeparators>(",", ".", 1);
  }
  void TearDown() override {
    separators.reset();
    calculatorTexts.reset();
    FrameworkTest::TearDown();
  }
  std::unique_ptr<TestTexts> calculatorTexts;
  std::unique_ptr<ProgramSeparators> separators;
};

struct Case {
  const char* keys;
  double result;
  const char* why;
};

TEST_F(Calculator, KeysFollowPrecedenceParenthesesAndClearing) {
  // Each row starts from a fresh state and its result is read from operands[0]. Percent,
  // reciprocal and sign change act at once, so "50%" and "4r" need no closing "=". In "5+3,5E4="
  // the clearing must also forget the separator, so that the 4 counts as a whole 4 and the sum is
  // 9.
  const Case cases[] = {
      {"2+3*4=", 14.0, "times before plus"},
      {"2*(3+4)=", 14.0, "the parenthesis first"},
      {"10-4-3=", 3.0, "left to right"},
      {"5+3E4=", 9.0, "clear entry drops the typed operand"},
      {"5+E-2=", 3.0, "clear entry right after an operator takes it back"},
      {"5+3,5E4=", 9.0, "a cleared fraction does not scale the digits after it"},
      {"1,25*4=", 5.0, "digits after the separator"},
      {"50%", 0.5, "percent divides by 100"},
      {"4r", 0.25, "reciprocal"},
      {"7n+2=", -5.0, "sign change"},
  };
  for (const Case& c : cases) {
    CalculatorState s;
    press(s, c.keys);
    EXPECT_NEAR(s.operands[0], c.result, 1e-9) << c.keys << ": " << c.why;
  }
}

TEST_F(Calculator, DivisionByZeroShowsTheTextOnceAndKeepsTheMarkerValue) {
  CalculatorState s;
  press(s, "8/0");
  // The division is carried out by "=", which is accepted although the divisor is zero; the
  // failure shows in the display text and in the marker value left in operands[0].
  ASSERT_EQ(press(s, "="), 1);
  // Asking for the text uses up the error notice, so the order of the two display calls matters.
  // The second argument matches the code of the key pressed, 2 for "=" here and 13 for "r" below.
  EXPECT_EQ(calculator_display_text(s, 2), "Division by zero");
  EXPECT_DOUBLE_EQ(s.operands[0], 99999999.999);
  // The next refresh shows numbers again.
  EXPECT_EQ(calculator_display_text(s, 2), "99.999.999,999");
  CalculatorState r;
  press(r, "0r");
  EXPECT_EQ(calculator_display_text(r, 13), "Division by zero");
}

TEST_F(Calculator, AnOperatorRefusesWhatCannotFollowIt) {
  for (char refused : std::string("+-*/=%n)rt")) {
    CalculatorState s;
    // With a value ready to be taken over, the refusal of "t" comes from its place after the
    // operator and not from a missing value.
    s.takenValue = 3.0;
    press(s, "5+");
    EXPECT_EQ(press(s, std::string(1, refused)), 0) << "after +: " << refused;
  }
  CalculatorState s;
  press(s, "5+");
  EXPECT_EQ(press(s, "(2)"), 3);  // a parenthesis and a digit are fine
  CalculatorState twice;
  EXPECT_EQ(press(twice, "1,,"), 2);  // a second separator right after the first is refused
}

TEST_F(Calculator, TheEighteenthDigitIsTheLastAccepted) {
  CalculatorState s;
  // Of the twenty digits the last two are refused without disturbing the first eighteen; typed
  // ends one longer than the number of accepted digits.
  EXPECT_EQ(press(s, "12345678901234567890"), 18);
  EXPECT_EQ(s.typed.size(), 19u);
}

// A dialog with a number field the calculator works for.
class CalculatorWindow : public Calculator {
 protected:
  void SetUp() override {
    Calculator::SetUp();
    // The layouts must be in memory before the window is loaded from them, and they are released
    // in TearDown only after the window is gone.
    modules = std::make_unique<MemoryModules>(frameLayouts);
    host = Vgm_LoadWindow("test_frame", "Dlg");
    ASSERT_NE(host, nullptr);
    make_window_context(nullptr, WindowKind::printSelection, host, 0);
    field = Vgm_ChildByName(host, "NumberTEd");
    // The callback notes each accepted edit and still hands every event to the default handler, so
    // the field goes on working normally. It captures nothing, which is why accepted is static.
    Res_SetCallback(field, [](VgmWidget* w, int event, void* data) -> long {
      if (event == Ev_EditAccepted) accepted.push_back(reinterpret_cast<long>(data));
      return Vgm_DefaultHandler(w, event, data);
    });
    accepted.clear();
    Vgm_ShowWindow(host);
    user::activate(host);
  }
  void TearDown() override {
    Vgm_SetModalHook(nullptr);
    free_window_context(host);
    tear_down_window(host);
    modules.reset();
    Calculator::TearDown();
  }
  // Runs the calculator; the script presses its keys by panel child index.
  int run(const std::function<void(VgmWidget*)>& steps) {
    // The steps are kept in a static because the modal hook captures nothing. The zero-delay timer
    // runs them from the event loop instead of inside the hook. They must end by clicking OK or
    // Cancel, since open_module returns only when the calculator closes, with 1 for OK and 0 for
    // Cancel.
    script = steps;
    Vgm_SetModalHook([](VgmWidget* w) {
      QTimer::singleShot(0, [w] {
        shownWindow = w;
        script(w);
      });
    });
    return open_module(pocketCalculator, {});
  }
  // Child 2 of the calculator's window is the panel with the keys, and child 0 of that panel is
  // the display. OK and Cancel are children 1 and 0 of the window itself.
  static void key(VgmWidget* w, int index) { user::click(Vgm_Child(Vgm_Child(w, 2), index)); }
  // The field's text typed over, the caret left in it for the calculator.
  void type_into_field(const std::string& text) {
    user::click(field);
    // End followed by Shift+Home selects the whole text, so the typing replaces it instead of
    // adding to it.
    user::press(keys::End);
    user::press(keys::Home, keys::Shift);
    user::type(text);
  }
  static std::string display(VgmWidget* w) { return Tkit_EditText(Vgm_Child(Vgm_Child(w, 2), 0)); }

  std::unique_ptr<MemoryModules> modules;
  VgmWidget* host = nullptr;
  VgmWidget* field = nullptr;
  static inline std::function<void(VgmWidget*)> script;
  static inline std::vector<long> accepted;
  static inline VgmWidget* shownWindow = nullptr;
};

// Panel children of some keys.
constexpr int takeKey = 1, digit5 = 11, digit3 = 17, plusKey = 22, equalsKey = 24;

TEST_F(CalculatorWindow, TakeOverReadsTheFieldAndOkWritesFourDecimalsBack) {
  type_into_field("1.234,50");
  std::string shownAfterTake;
  std::string title;
  bool pictured = false;
  const int ok = run([&](VgmWidget* w) {
    title = Vgm_WindowTitle(w);
    // The same number is written in three ways: the field's "1.234,50" shows with three decimals
    // as "1.234,500" and goes back with four as "1.234,5000". The field is told of the change
    // once, with 1 as the event's data.
    key(w, takeKey);
    shownAfterTake = display(w);
    pictured = render_test_picture(w, "pocket-calculator");
    user::click(Vgm_Child(w, 1));
  });
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(title, "Calculator");
  EXPECT_EQ(shownAfterTake, "1.234,500");
  EXPECT_TRUE(pictured);
  EXPECT_EQ(Tkit_EditText(field), "1.234,5000");
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(accepted[0], 1);
}

TEST_F(CalculatorWindow, OkRightAfterAnOperatorWritesTheNewOperand) {
  type_into_field("7");
  std::string shown;
  run([&](VgmWidget* w) {
    key(w, digit5);
    // After the plus the display still shows the 5, but the operand now being entered is 0. OK
    // writes that one, so the field's 7 becomes "0,0000" and not "5,0000".
    key(w, plusKey);
    shown = display(w);
    user::click(Vgm_Child(w, 1));
  });
  EXPECT_EQ(shown, "5,000");
  EXPECT_EQ(Tkit_EditText(field), "0,0000");
}

TEST_F(CalculatorWindow, WithoutANumberFieldOkAndTakeOverAreDimmedAndCancelLeavesNothing) {
  type_into_field("abc");
  // Both flags start as true, so the checks below fail if the script never runs.
  bool okEnabled = true, takeEnabled = true;
  std::string afterSum;
  const int result = run([&](VgmWidget* w) {
    okEnabled = Vgm_IsEnabled(Vgm_Child(w, 1));
    takeEnabled = Vgm_IsEnabled(Vgm_Child(Vgm_Child(w, 2), takeKey));
    key(w, digit5);
    key(w, plusKey);
    key(w, digit3);
    key(w, equalsKey);
    afterSum = display(w);
    // Cancel drops the sum of 8: the run returns 0, the field keeps "abc" and no accepted event
    // arrives.
    user::click(Vgm_Child(w, 0));
  });
  EXPECT_EQ(result, 0);
  EXPECT_FALSE(okEnabled);
  EXPECT_FALSE(takeEnabled);
  EXPECT_EQ(afterSum, "8,000");
  EXPECT_EQ(Tkit_EditText(field), "abc");
  EXPECT_TRUE(accepted.empty());
}

}  // namespace
