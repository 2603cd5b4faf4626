/*
 * Connects a grid to the input line and three buttons found by name in its window, and notes the
 * slot. The longer overload does this first and then sets the allowed characters and decimals.
 */
#include "windows/common/input_line_attach.h"

#include "toolkit/gui/vgm_widget.h"

void attach_input_line(InputGrid& g, VgmWidget* window, int slot, const InputLineNames& names) {
  g.inputLine = Vgm_ChildByName(window, names.line);
  g.acceptButton = Vgm_ChildByName(window, names.accept);
  g.cancelButton = Vgm_ChildByName(window, names.cancel);
  g.calculatorButton = Vgm_ChildByName(window, names.calculator);
  g.slot = slot;
  // Only accept and cancel are hidden; the calculator button keeps the visibility it has.
  Vgm_SetVisible(g.acceptButton, 0);
  Vgm_SetVisible(g.cancelButton, 0);
}

void attach_input_line(InputGrid& g, VgmWidget* window, int slot, const InputGridNumbers& numbers,
                       const InputLineNames& names) {
  attach_input_line(g, window, slot, names);
  g.allowed = numbers.allowed;
  g.screenDecimals = numbers.screenDecimals;
  g.lineDecimals = numbers.lineDecimals;
}
