// The callbacks of the grid, the input line and the mini buttons of a
// window whose private block (State) keeps its InputGrid in `grid`: each
// hands the event to the input grid's handler (input_grid.h), or to the
// toolkit's default while the window has no block.
#pragma once

#include "framework/window_recipe.h"
#include "toolkit/gui/tkit_list.h"
#include "toolkit/gui/vgm_events.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "windows/common/input_grid.h"

template <class State, InputGrid State::*grid>
long input_grid_event(VgmWidget* list, int event, void* data) {
  State* s = recipe_block<State>(Vgm_WindowOf(list));
  return s ? handle_input_grid_event(s->*grid, event, data) : Tkit_ListDefaultEvent(list, event, data);
}

template <class State, InputGrid State::*grid>
long input_line_event(VgmWidget* line, int event, void* data) {
  State* s = recipe_block<State>(Vgm_WindowOf(line));
  return s ? handle_input_line_event(s->*grid, event, data) : Vgm_DefaultHandler(line, event, data);
}

template <class State, InputGrid State::*grid>
long input_mini_button_event(VgmWidget* button, int event, void* data) {
  State* s = recipe_block<State>(Vgm_WindowOf(button));
  if (event == Ev_ButtonPressed && s && handle_mini_button(s->*grid, button)) return 0;
  return Vgm_DefaultHandler(button, event, data);
}
