// The callbacks of the grid, the input line and the mini buttons of a
// window whose private block (State) keeps its InputGrid in `bar`: each
// hands the event to the input grid's handler (input_grid.h), or to the
// toolkit's default while the window has no block. A window whose values
// keep a rule across cells (a balance that may not fall below zero) names
// its Rules: one is made over every event that may change a value, and its
// end checks what the event changed.
#pragma once

#include "framework/grid_helpers.h"
#include "framework/input_grid.h"
#include "framework/window_recipe.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

// The Rules of a window without any.
struct NoGridRules {
  template <class State>
  explicit NoGridRules(State*) {}
};

template <class State, InputGrid State::*bar, class Rules = NoGridRules>
long input_grid_event(VgmWidget* list, int event, void* data) {
  State* s = recipe_block<State>(Vgm_WindowOf(list));
  if (!s) return Tkit_ListDefaultEvent(list, event, data);
  // Drawing changes no value: no rules.
  if (event == Ev_DrawCell) return handle_input_grid_event(s->*bar, event, data);
  Rules rules(s);
  return handle_input_grid_event(s->*bar, event, data);
}

template <class State, InputGrid State::*bar, class Rules = NoGridRules>
long input_line_event(VgmWidget* line, int event, void* data) {
  State* s = recipe_block<State>(Vgm_WindowOf(line));
  if (!s) return Vgm_DefaultHandler(line, event, data);
  Rules rules(s);
  return handle_input_line_event(s->*bar, event, data);
}

template <class State, InputGrid State::*bar, class Rules = NoGridRules>
long input_mini_button_event(VgmWidget* button, int event, void* data) {
  State* s = recipe_block<State>(Vgm_WindowOf(button));
  if (event == Ev_ButtonPressed && s) {
    Rules rules(s);
    if (handle_mini_button(s->*bar, button)) return 0;
  }
  return Vgm_DefaultHandler(button, event, data);
}

// Where a window's layout keeps the grid, its input line and the three mini
// buttons (children of the window, or of a panel in it; -1 for one the
// layout lacks). The layout hides the accept and cancel buttons until the
// input line takes the focus.
struct InputGridChildren {
  int grid = 0, inputLine = 0, acceptButton = 0, cancelButton = 0, calculatorButton = 0;
};

// Which characters start typing in the grid and the decimals its cells and
// its input line show.
struct InputGridNumbers {
  const char* allowed;
  int screenDecimals;
  int lineDecimals;
};

// The InputGrid's widgets, found among the children of parent (null for a
// child the layout lacks).
inline void find_input_grid_widgets(InputGrid& g, VgmWidget* parent, const InputGridChildren& children, int slot) {
  g.grid = Vgm_Child(parent, children.grid);
  g.inputLine = Vgm_Child(parent, children.inputLine);
  g.acceptButton = Vgm_Child(parent, children.acceptButton);
  g.cancelButton = Vgm_Child(parent, children.cancelButton);
  g.calculatorButton = Vgm_Child(parent, children.calculatorButton);
  g.slot = slot;
}
// The widgets as above, with the grid's numbers set.
inline void find_input_grid_widgets(InputGrid& g, VgmWidget* parent, const InputGridChildren& children, int slot,
                                    const InputGridNumbers& numbers) {
  find_input_grid_widgets(g, parent, children, slot);
  g.allowed = numbers.allowed;
  g.screenDecimals = numbers.screenDecimals;
  g.lineDecimals = numbers.lineDecimals;
}

// The grid shown with rows rows, its end cell at (lastColumn, lastRow) and
// its columns in the interface's direction; the accept and cancel buttons
// stay hidden until the input line takes the focus.
inline void show_input_grid(InputGrid& g, int rows) {
  Tkit_ListSetRowCount(g.grid, rows);
  Tkit_ListMarkEndCell(g.grid, g.lastColumn, g.lastRow, 1);
  align_grid_for_rtl(g.grid);
  Vgm_SetVisible(g.acceptButton, 0);
  Vgm_SetVisible(g.cancelButton, 0);
}

// The callbacks above on the input line and the mini buttons, and on the
// grid unless the window hands its grid a callback of its own.
template <class State, InputGrid State::*bar, class Rules = NoGridRules>
void set_input_grid_callbacks(VgmWidget* parent, const InputGridChildren& children,
                              VgmCallback gridCallback = input_grid_event<State, bar, Rules>) {
  Res_SetCallback(Vgm_Child(parent, children.grid), gridCallback);
  Res_SetCallback(Vgm_Child(parent, children.inputLine), input_line_event<State, bar, Rules>);
  for (int b : {children.cancelButton, children.calculatorButton, children.acceptButton}) {
    Res_SetCallback(Vgm_Child(parent, b), input_mini_button_event<State, bar, Rules>);
  }
}

// The window module's clipboard hooks over the grid (a window without its
// block measures, copies and pastes nothing); a cut and a paste keep the
// window's Rules.
template <class State, InputGrid State::*bar>
long measure_input_grid(VgmWidget* window) {
  State* s = recipe_block<State>(window);
  return s ? measure_grid_selection(s->*bar) : 0;
}

template <class State, InputGrid State::*bar, class Rules = NoGridRules>
void copy_input_grid(VgmWidget* window, char* buffer, int mode) {
  State* s = recipe_block<State>(window);
  if (!s) return;
  Rules rules(s);
  copy_grid_selection(s->*bar, buffer, mode);
}

template <class State, InputGrid State::*bar, class Rules = NoGridRules>
void paste_input_grid(VgmWidget* window, const char* text) {
  State* s = recipe_block<State>(window);
  if (!s) return;
  Rules rules(s);
  paste_grid_selection(s->*bar, text);
}
