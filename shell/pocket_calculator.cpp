/*
 * Evaluates arithmetic entered key by key in a modal window and can write the result into an edit
 * field. A press runs from key_callback through press_calculator_key to accept_and_run_key, which
 * checks the key against the last one before run_calculator_key changes the state held in the
 * window's private block. Numbers and pending operators lie on two stacks with their top at index
 * 0, and the top operand is also the number being typed. Opening the window must run the clear-all
 * key first, because that sets up both stacks.
 */
#include "shell/pocket_calculator.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "framework/window_context.h"
#include "framework/window_recipe.h"
#include "layouts/win_pc.h"
#include "model/project_slot.h"
#include "model/settings_record.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "toolkit/gui/tkit_button.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// The codes double as column numbers in the rows of acceptance_row, and 3 to 6 are also what the
// operator stack stores, so renumbering one means changing the rows and the range tests too.
constexpr int codeDigit = 0, codeSeparator = 1, codeEquals = 2, codePlus = 3, codeMinus = 4, codeTimes = 5,
              codeDivide = 6, codePercent = 7, codeSign = 8, codeOpen = 9, codeClose = 10, codeClearAll = 11,
              codeClearEntry = 12, codeReciprocal = 13, codeTakeOver = 14;
// Neither value lies in 3 to 6, so both stop the reducing loop in operation.
constexpr int opOpen = 0, opEmpty = 2;
// Counts the leading sign place of the typed text, which leaves 18 characters for digits and
// separator.
constexpr int typedLimit = 19;
constexpr double divisionByZero = 99999999.999;

using namespace layout::win_pc::Win1;
using Keys = KeyPanelChildren;

// The keys of the panel: the child, its code and its digit (-1: none).
struct KeyDef {
  int child;
  int code;
  int digit;
};
// Serves both set_callbacks and key_callback: a key without an entry here would get no callback.
constexpr KeyDef panelKeys[] = {
    {Keys::TakeBut, codeTakeOver, -1},    {Keys::RecBut, codeReciprocal, -1},  {Keys::ClearBut, codeClearAll, -1},
    {Keys::EntryBut, codeClearEntry, -1}, {Keys::Digit7But, codeDigit, 7},     {Keys::Digit8But, codeDigit, 8},
    {Keys::Digit9But, codeDigit, 9},      {Keys::OpenBut, codeOpen, -1},       {Keys::CloseBut, codeClose, -1},
    {Keys::Digit4But, codeDigit, 4},      {Keys::Digit5But, codeDigit, 5},     {Keys::Digit6But, codeDigit, 6},
    {Keys::SignBut, codeSign, -1},        {Keys::PercentBut, codePercent, -1}, {Keys::Digit1But, codeDigit, 1},
    {Keys::Digit2But, codeDigit, 2},      {Keys::Digit3But, codeDigit, 3},     {Keys::TimesBut, codeTimes, -1},
    {Keys::DivideBut, codeDivide, -1},    {Keys::Digit0But, codeDigit, 0},     {Keys::SeparatorBut, codeSeparator, -1},
    {Keys::PlusBut, codePlus, -1},        {Keys::MinusBut, codeMinus, -1},     {Keys::EqualsBut, codeEquals, -1},
};

// Which key may follow which: 1 refused. Row by the last key; 'c' and 'o'
// in the row of clear entry depend on what it cleared.
const char* acceptance_row(int lastKey) {
  switch (lastKey) {
    case 1: return "010000000000000";
    case 8: return "000000000100000";
    case 3:
    case 4:
    case 5:
    case 6: return "001111111010011";
    case 9: return "001111111000011";
    case 10:
    case 7:
    case 13:
    case 14: return "110000000100000";
    case 2: return "001000000010000";
    case 11: return "000000001010000";
    case 12: return "cc1oooo11010110";
    default: return nullptr;
  }
}

bool refused(const CalculatorState& s, int code) {
  // Must come before the row is indexed, as a row has 15 characters.
  if (code < 0 || code > 14) return true;
  const char* row = acceptance_row(s.lastKey);
  // A digit as last key has no row, so any key may follow it.
  if (!row) return false;
  const char f = row[code];
  // After a cleared number a new number is due, so 'o' refuses the operators; after a cleared
  // operator a new operator is due, so 'c' refuses digits and the separator.
  if (f == 'c') return !s.clearedOperand;
  if (f == 'o') return s.clearedOperand;
  return f == '1';
}

void push_operand(CalculatorState& s, double v) {
  // Runs from the far end so that no value is overwritten before it has moved. The stack holds 20
  // values; a push onto a full one drops the oldest.
  for (int i = 19; i > 0; --i) s.operands[i] = s.operands[i - 1];
  s.operands[0] = v;
}

void pop_operand(CalculatorState& s) {
  for (int i = 0; i < 19; ++i) s.operands[i] = s.operands[i + 1];
  s.operands[19] = 0.0;
}

void push_operator(CalculatorState& s, int op) {
  for (int i = 19; i > 0; --i) s.operators[i] = s.operators[i - 1];
  s.operators[0] = op;
}

void pop_operator(CalculatorState& s) {
  for (int i = 0; i < 19; ++i) s.operators[i] = s.operators[i + 1];
  // Refilling with opEmpty means that popping an empty stack leaves it empty.
  s.operators[19] = opEmpty;
}

double apply(CalculatorState& s, int op, double a, double b) {
  switch (op) {
    case codePlus: return a + b;
    case codeMinus: return a - b;
    case codeTimes: return a * b;
    default:
      if (b == 0.0) {
        s.error = true;
        return divisionByZero;
      }
      return a / b;
  }
}

// An operator (3 to 6) or the end of a group (equals, close parenthesis)
// with low (false) or high (true) precedence.
void operation(CalculatorState& s, bool high, int code) {
  const bool isOperator = code >= codePlus && code <= codeDivide;
  if (isOperator) s.newNumber = false;
  s.digitFactor = 10.0;
  // Works off pending operators as far as precedence allows. For 2 + 3 × 4 =, the × finds + on top
  // and leaves it, giving operands 0, 3, 2 from the top; after the 4, equals reduces 3 × 4 to 12
  // and then 2 + 12 to 14.
  for (;;) {
    const int top = s.operators[0];
    const bool reduce = ((top == codePlus || top == codeMinus) && !high) || top == codeTimes || top == codeDivide;
    if (!reduce) break;
    // The left operand lies below the right one; the pop then brings the result to the top.
    s.operands[1] = apply(s, top, s.operands[1], s.operands[0]);
    pop_operand(s);
    pop_operator(s);
  }
  s.typed = " ";
  if (isOperator) {
    push_operator(s, code);
    // Gives the next number a fresh zero to grow from, which is why the display takes the value
    // below it.
    push_operand(s, 0.0);
    s.displayValue = s.operands[1];
  } else {
    // The loop has stopped at an open parenthesis, which is removed here, or at opEmpty, where the
    // pop changes nothing.
    pop_operator(s);
    s.displayValue = s.operands[0];
  }
}

void start_number(CalculatorState& s) {
  // After a finished result the next digit starts a new number instead of extending the result.
  if (!s.newNumber) return;
  s.displayValue = 0.0;
  s.operands[0] = 0.0;
  s.typed = " ";
}

std::string program_number(double v, int decimals, VgmWidget* field) {
  // The largest double has 309 digits before the point, so with sign, point and the three or four
  // decimals used here it fits.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  std::string text = buffer;
  format_number_text(text, 0, field ? Tkit_EditMaxLength(field) : 0);
  return text;
}

// The window's state: the calculator's private block.
struct CalculatorBlock : PrivateBlock {
  CalculatorState state;
};

CalculatorState* calculator_state(VgmWidget* window) {
  CalculatorBlock* block = recipe_block<CalculatorBlock>(window);
  return block ? &block->state : nullptr;
}

VgmWidget* key(VgmWidget* window, int child) { return Vgm_Child(Vgm_Child(window, KeyPanel), child); }

char separator_character() { return settings.decimalSeparator[0] ? settings.decimalSeparator[0] : '.'; }

long key_callback(VgmWidget* button, int event, void* data) {
  if (event != Ev_ButtonPressed) return Vgm_DefaultHandler(button, event, data);
  VgmWidget* window = Vgm_WindowOf(button);
  const int child = Vgm_WidgetIndex(button);
  for (const KeyDef& k : panelKeys) {
    if (k.child != child) continue;
    char character = k.digit >= 0 ? static_cast<char>('0' + k.digit) : ' ';
    if (k.code == codeSeparator) character = separator_character();
    press_calculator_key(window, k.code, character, k.digit >= 0 ? k.digit : 0.0);
  }
  return 0;
}

// The field the calculator works for: the focused edit field of the active
// window when its text is a number.
// The field named by the opener, else the focused one of the active window.
VgmWidget* find_target(VgmWidget* named, double* value) {
  VgmWidget* focus = named && Vgm_IsEditClass(named) ? named : focused_widget(nullptr);
  if (!Vgm_IsEditClass(focus)) return nullptr;
  std::string text = Tkit_EditText(focus).substr(0, 59);
  std::string copy = text;
  if (parse_number_text(copy, value, 0)) return focus;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // Accepts a leading whole number in the signed 16-bit range when the full parse fails: "12 m"
  // would then give 12, while "40000 m" gives no target.
  if (end != text.c_str() && v >= -32768 && v <= 32767) {
    *value = static_cast<double>(v);
    return focus;
  }
  return nullptr;
}

}  // namespace

void run_calculator_key(CalculatorState& s, int k) {
  s.key = k;
  // The sign key keeps the typed text on display if it was showing; other keys above the separator
  // switch to the formatted value.
  s.showText = (s.showText && k == codeSign) || k <= codeSeparator;
  // Refers to the top slot, not to a fixed number: after a push or pop, x is the new top operand.
  double& x = s.operands[0];
  switch (k) {
    case codeDigit: {
      start_number(s);
      s.newNumber = false;
      s.typed += s.keyChar;
      const double d = s.digitValue;
      // Above 1 the digits belong to the whole part; the separator sets the factor to 1. For 2.57
      // the 5 is scaled by 0.1 and the 7 by 0.01. Negative numbers subtract the digit so that
      // their size grows: -2 and 5 give -25.
      if (s.digitFactor > 1.0) {
        x = x < 0 ? 10.0 * x - d : 10.0 * x + d;
      } else {
        s.digitFactor /= 10.0;
        x = x < 0 ? x - d * s.digitFactor : x + d * s.digitFactor;
      }
      s.displayValue = x;
      break;
    }
    case codeSeparator:
      start_number(s);
      s.newNumber = false;
      // A second separator within the same number changes nothing.
      if (s.digitFactor > 1.0) {
        s.typed += s.keyChar;
        s.displayValue = x;
        s.digitFactor = 1.0;
      }
      break;
    case codeEquals:
      operation(s, false, k);
      s.newNumber = true;
      break;
    case codePlus:
    case codeMinus: operation(s, false, k); break;
    case codeTimes:
    case codeDivide: operation(s, true, k); break;
    case codePercent:
      // Affects the top operand alone: 200 + 10 % adds 0.1.
      x /= 100.0;
      s.digitFactor = 10.0;
      s.displayValue = x;
      break;
    case codeSign:
      // The first character is the sign place, and it is chosen before x is negated.
      if (!s.typed.empty()) s.typed[0] = x > 0 ? '-' : ' ';
      x = -x;
      s.displayValue = -s.displayValue;
      break;
    // The operand stack stays as it is, since the preceding operator has already pushed a zero. In
    // 2 × (3 + 4) the marker keeps the + from reaching the ×; closing leaves 7 above 2.
    case codeOpen:
      s.digitFactor = 10.0;
      push_operator(s, opOpen);
      break;
    case codeClose:
      operation(s, false, k);
      s.newNumber = true;
      break;
    case codeClearAll:
      s.showText = s.error = s.newNumber = false;
      for (double& v : s.operands) v = 0.0;
      // A plain zero would mean opOpen, so the stack must be filled with opEmpty.
      for (int& op : s.operators) op = opEmpty;
      s.displayValue = 0.0;
      s.digitFactor = 10.0;
      s.keyChar = ' ';
      s.typed = " ";
      break;
    case codeClearEntry:
      s.showText = s.error = false;
      // A fraction typed before must not scale the digits typed after.
      s.digitFactor = 10.0;
      // lastKey still names the key before this one, as accept_and_run_key updates it after the
      // run.
      if (s.lastKey <= codeEquals) {
        x = 0.0;
        s.displayValue = s.operands[1];
        s.newNumber = false;
        s.clearedOperand = true;
      } else if (s.lastKey == s.operators[0]) {
        // Takes back an operator just entered: after 5 + the zero and the + go, and x is 5 again.
        pop_operand(s);
        pop_operator(s);
        s.displayValue = x;
        s.newNumber = true;
        s.clearedOperand = false;
      }
      s.typed = " ";
      break;
    case codeReciprocal:
      if (x == 0.0) {
        x = divisionByZero;
        s.error = true;
      } else {
        x = 1.0 / x;
      }
      s.digitFactor = 10.0;
      s.displayValue = x;
      break;
    case codeTakeOver:
      // The value was read from the field when the window opened.
      x = s.takenValue;
      s.digitFactor = 10.0;
      s.displayValue = s.takenValue;
      break;
    default: break;
  }
}

int accept_and_run_key(CalculatorState& s, int code, char character, double digitValue) {
  // A refused key leaves the state untouched, including lastKey.
  if (refused(s, code)) return 0;
  if ((code == codeDigit || code == codeSeparator) && static_cast<int>(s.typed.size()) >= typedLimit) return 0;
  if (code == codeTakeOver && !s.target && s.window) return 0;
  s.keyChar = character;
  s.digitValue = digitValue;
  run_calculator_key(s, code);
  s.lastKey = code;
  return 1;
}

std::string calculator_display_text(CalculatorState& s, int code) {
  if (s.error) {
    // The error text is shown once; the next accepted key shows a value again.
    s.error = false;
    return text_by_number(140, 0);
  }
  if (code == codeDigit || code == codeSeparator || s.showText) return s.typed;
  return program_number(s.displayValue, 3, s.display);
}

void press_calculator_key(VgmWidget* window, int code, char character, double digitValue) {
  CalculatorState* s = calculator_state(window);
  if (!s || !accept_and_run_key(*s, code, character, digitValue)) return;
  if (s->display) Tkit_EditSetText(s->display, calculator_display_text(*s, code).c_str());
}

namespace {

void set_callbacks(VgmWidget* window) {
  for (const KeyDef& k : panelKeys) Res_SetCallback(key(window, k.child), key_callback);
}

// The field the calculator works for is the edit field its opener names
// (a grid's input line, so that the grid keeps the focus), else the focused
// one of the window active when it opens; without one, OK and the take-over
// key stay dimmed.
void fill(VgmWidget* window, const WindowRequest& request) {
  CalculatorState& state = *calculator_state(window);
  double taken = 0.0;
  state.target = find_target(request.object_as<VgmWidget>(), &taken);
  state.takenValue = taken;
  state.window = window;
  state.display = key(window, Keys::DisplayTEd);
  if (!state.target) {
    Vgm_Enable(Vgm_Child(window, OkBut), 0);
    Vgm_Enable(key(window, Keys::TakeBut), 0);
  }
  // Bypasses the acceptance test, so lastKey has to be set by hand. Its row then refuses the sign
  // key and a close parenthesis as the first key.
  run_calculator_key(state, codeClearAll);
  state.lastKey = codeClearAll;
  Tkit_EditSetText(state.display, program_number(0.0, 3, state.display).c_str());
}

// The separator key shows the decimal separator of the number format.
void set_texts(VgmWidget* window) {
  const char separator[2] = {separator_character(), '\0'};
  Tkit_ButtonSetLabel(key(window, Keys::SeparatorBut), separator);
}

// OK writes the result into the field, which takes it as if typed.
int finish(VgmWidget* window, int code) {
  const CalculatorState* state = calculator_state(window);
  const int confirmed = code == dialogConfirmed ? 1 : 0;
  if (confirmed && state->target && Vgm_WindowExists(Vgm_WindowOf(state->target))) {
    // Writes the top operand with four decimals, where the display shows three.
    Tkit_EditSetText(state->target, program_number(state->operands[0], 4, state->target).c_str());
    Res_SendEventData(state->target, Ev_EditAccepted, reinterpret_cast<void*>(1));
  }
  return confirmed;
}

constexpr ChildText texts[] = {{Keys::TakeBut, 139, KeyPanel}};

const WindowRecipe recipe = {
    .module = "win_pc",
    .kind = WindowKind::calculator,
    .modal = true,
    .title = 138,
    .texts = texts,
    .focus = {Keys::EqualsBut, KeyPanel},
    .makeBlock = new_block<CalculatorBlock>,
    .setCallbacks = set_callbacks,
    .fill = fill,
    .setTexts = set_texts,
    .finish = finish,
};

// It works for the current slot, whichever window asked.
int open_calculator(const WindowRequest& request) {
  // The request is constant, so the slot is replaced in a copy.
  WindowRequest current = request;
  current.slot = currentSlot;
  return open_recipe(recipe, current);
}

}  // namespace

// A constant at namespace scope is local to its file by default; extern makes it visible to
// others.
extern const WindowModule pocketCalculator = {.open = open_calculator, .recipe = &recipe};
