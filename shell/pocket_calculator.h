// The pocket calculator ("Win1" of "win_pc", window kind 70): a modal
// calculator over the field the user works in, with the four operations
// and their precedence, parentheses, percent, sign change, reciprocal,
// clearing and a key that takes over the field's number. A table of which
// key may follow which keeps the entry consistent; OK writes the result
// into the field, which stores it as if typed.
#pragma once

#include <string>

#include "framework/window_registry.h"

struct VgmWidget;

// Key codes: 0 digit, 1 separator, 2 equals, 3 plus, 4 minus, 5 times,
// 6 divided by, 7 percent, 8 sign, 9 open, 10 close, 11 clear all,
// 12 clear entry, 13 reciprocal, 14 take over.
struct CalculatorState {
  VgmWidget* window = nullptr;
  VgmWidget* display = nullptr;
  VgmWidget* target = nullptr;
  int lastKey = 11;
  int key = 0;
  char keyChar = ' ';
  std::string typed = " ";  // the sign position, then what was typed (19 at most)
  bool showText = false;
  bool newNumber = false;
  bool error = false;
  bool clearedOperand = false;
  double digitFactor = 10.0;
  double digitValue = 0.0;
  double displayValue = 0.0;
  double takenValue = 0.0;
  double operands[20] = {};
  int operators[20] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
};

// The calculator's module: it opens with 1 when closed with OK, 0 with
// Cancel.
extern const WindowModule pocketCalculator;
// A key of the calculator's panel: acceptance, the key itself, the display.
void press_calculator_key(VgmWidget* window, int code, char character, double digitValue);
// Without a window: 1 when the key was accepted and carried out.
int accept_and_run_key(CalculatorState& state, int code, char character, double digitValue);
void run_calculator_key(CalculatorState& state, int code);
// What the display shows now (text 140 once after a division by zero).
std::string calculator_display_text(CalculatorState& state, int code);
long calculator_window_callback(VgmWidget* window, int event, void* data);
