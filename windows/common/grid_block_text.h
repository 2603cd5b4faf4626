// The text a copy of an input grid's block puts on the clipboard: a row's
// cells as the grid shows them, or, for a row copied as a share, its
// heading (where the block starts there) and the share's numbers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "windows/common/input_grid_block.h"

// The numbers a row gives up as its share; none: the row is copied as shown.
using RowShare = std::function<std::optional<std::vector<double>>(int row)>;

struct BlockTextForm {
  // A share row's heading ends with a tab wherever the block goes on past
  // it, even when the row gives no number (the sales grids write it so).
  bool tabAfterHeading = false;
  // A shown cell's text in place of the grid's (empty: the grid's).
  std::function<std::string(int column, int row)> cell;
};

std::string grid_block_text(const InputGrid& g, const GridBlock& b, const RowShare& share,
                            const BlockTextForm& form = {});
