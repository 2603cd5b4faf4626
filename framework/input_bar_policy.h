// The part of the input bar that only a bar over several grids uses (the
// table editors); a window's bar over its one grid leaves it out.
#pragma once

#include <string>

struct VgmWidget;

// What a bar over several grids does in place of the bar's own rule for
// one grid: the table editors' one input line over a name grid and value
// grids (`InputGrid::grid` the one it edits at the moment), with a combo on
// some columns. The module keeps it and hands the bar a pointer.
struct InputBarPolicy {
  virtual ~InputBarPolicy() = default;
  // The commit of the line's text (or the combo's choice), a block of rows
  // at once, in place of the typed value into each selected cell; the bar
  // keeps the once-per-typing guard.
  virtual void commit() = 0;
  // The line (or the combo) made to stand for the focus cell of whichever
  // grid has the keys.
  virtual void follow() = 0;
  // The edit context the line announces when it takes the focus (a name is
  // text), in place of a real number with screenDecimals.
  virtual void announce_line() = 0;
  // Drops the selection a commit leaves, every grid's where a selection
  // spans several. The line's focus loss after a commit does it too.
  virtual void deselect() = 0;
  // Whether a cell takes a typed value (a value cell drawn dimmed takes none).
  virtual bool takes_value(int column, int row) = 0;
  // The pocket calculator, working on the line while the grid keeps the
  // focus and its selection.
  virtual void calculator() = 0;
  // The line's handling of what the bar leaves it (the toolkit's default
  // draws a read-only line as any other).
  virtual long line_default(VgmWidget* line, int event, void* data) = 0;

  // The input combo that stands for the line on some columns: its focus is
  // the line's.
  VgmWidget* combo = nullptr;
  // The grid of names beside the value grids: its cells are texts, each
  // takes typing, and its selection spans theirs (a row heading selects
  // the item's rows), all dropped when it loses the focus.
  VgmWidget* nameGrid = nullptr;
  // Set while the calculator works on the line and the grid keeps the
  // focus: neither's focus loss commits or drops the selection.
  bool calculatorOpen = false;
  // The line's text when it was refused: unchanged, it is not committed
  // again (the focus leaving the line); corrected, it is.
  std::string refusedText;
};
