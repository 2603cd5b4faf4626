// The input line and mini buttons of an input window's grid, found by the
// names its layout gives them: handed to the grid, the accept and cancel
// buttons hidden until the line takes the focus.
#pragma once

#include "windows/common/input_grid.h"

struct VgmWidget;

struct InputLineNames {
  const char* line;
  const char* accept;
  const char* cancel;
  const char* calculator;
};
// The names most input windows' layouts give them.
inline constexpr InputLineNames inputLineNames{"InputTEd", "AcceptIBut", "CancelIBut", "CalcIBut"};

void attach_input_line(InputGrid& g, VgmWidget* window, int slot, const InputLineNames& names = inputLineNames);

// Which characters start typing in the grid and the decimals its cells and
// its input line show.
struct InputGridNumbers {
  const char* allowed;
  int screenDecimals;
  int lineDecimals;
};
// The input line attached as above, with the grid's numbers set.
void attach_input_line(InputGrid& g, VgmWidget* window, int slot, const InputGridNumbers& numbers,
                       const InputLineNames& names = inputLineNames);
