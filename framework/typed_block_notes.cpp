#include "framework/typed_block_notes.h"

#include <algorithm>

#include "framework/entry_refusal.h"
#include "framework/text_helpers.h"
#include "model/text/message_boxes.h"
#include "model/text/messages.h"
#include "model/text/number_text.h"
#include "model/text/texts.h"
#include "toolkit/gui/vgm_window.h"

namespace {

constexpr int textTripleTakesZero = 2020;       // the three together take only 0
constexpr int textTripleTakesZeroOrOne = 2021;  // ... only 0 or 1
constexpr int textFirstRunOnly = 2022;          // the value went into the first run only
constexpr int textTwoTakeZero = 2023;           // the quantity and the amount, the price between them
constexpr int textPairTakesOne = 2024;          // two cells of one value take only the one they share

}  // namespace

std::string triple_block_refusal(double v, AllThreeTyped policy, const std::string& quantity, const std::string& price,
                                 const std::string& amount, bool priceSelected) {
  if (span_takes({tripleQuantity, tripleAmount}, v, policy)) return {};
  // Only a window's run reaches over a gap inside the three (typed_run);
  // the table editors' run of rows stops at one.
  if (!priceSelected && policy == AllThreeTyped::zeroOnly)
    return text_with_places(textTwoTakeZero, {quantity, amount, price});
  const int text = policy == AllThreeTyped::zeroOnly ? textTripleTakesZero : textTripleTakesZeroOrOne;
  return text_with_places(text, {quantity, price, amount});
}

std::optional<TripleSpan> typed_triple_span(const SelectedBlock& block, const SelectedBlock::Run& run,
                                            int quantityColumn) {
  const int amountColumn = quantityColumn + tripleAmount;
  if (run.lastColumn < quantityColumn || run.firstColumn > amountColumn) return std::nullopt;
  const int first = std::max(run.firstColumn, quantityColumn);
  int last = first;
  for (int c = first + 1; c <= std::min(amountColumn, run.lastColumn); ++c) {
    if (block.has(c, run.firstRow)) last = c;
  }
  return TripleSpan{first - quantityColumn, last - quantityColumn};
}

namespace {

// The run that starts in the three linked columns reaches the last of them
// selected in its first row, and goes down while the rows are selected as
// that row is.
SelectedBlock::Run through_linked_columns(const SelectedBlock& block, SelectedBlock::Run run, int quantityColumn) {
  const int amountColumn = quantityColumn + tripleAmount;
  if (quantityColumn < 1 || run.firstColumn < quantityColumn || run.firstColumn > amountColumn) return run;
  int last = run.lastColumn;
  for (int c = run.lastColumn + 1; c <= amountColumn; ++c) {
    if (block.has(c, run.firstRow)) last = c;
  }
  if (last == run.lastColumn) return run;
  run.lastColumn = block.run_end_column(last, run.firstRow);
  run.lastRow = run.firstRow;
  return block.continued_down(run);
}

// The same for three linked rows: the run reaches down to the last of them
// selected as its first row is, then on down while the rows are.
SelectedBlock::Run through_linked_rows(const SelectedBlock& block, SelectedBlock::Run run, int firstLinkedRow) {
  const int lastLinkedRow = firstLinkedRow + tripleAmount;
  if (firstLinkedRow < 1 || run.firstRow < firstLinkedRow || run.firstRow > lastLinkedRow) return run;
  int last = run.lastRow;
  for (int r = run.lastRow + 1; r <= lastLinkedRow; ++r) {
    if (block.row_as_first(run, r)) last = r;
  }
  if (last == run.lastRow) return run;
  run.lastRow = last;
  return block.continued_down(run);
}

}  // namespace

SelectedBlock::Run typed_run(const SelectedBlock& block, int tripleColumn, int tripleRow) {
  return through_linked_rows(block, through_linked_columns(block, block.first_run(), tripleColumn), tripleRow);
}

std::optional<TripleSpan> typed_triple_rows(const SelectedBlock::Run& run, int firstLinkedRow) {
  const int first = std::max(run.firstRow, firstLinkedRow);
  const int last = std::min(run.lastRow, firstLinkedRow + static_cast<int>(tripleAmount));
  if (first > last) return std::nullopt;
  return TripleSpan{first - firstLinkedRow, last - firstLinkedRow};
}

std::string pair_block_refusal(double v, double takes, const std::string& first, const std::string& second) {
  if (v == takes) return {};
  return text_with_places(textPairTakesOne, {first, second, format_decimal(takes, 0, programSeparators)});
}

void tell_when_beyond(VgmWidget* window, const SelectedBlock& block, const SelectedBlock::Run& run) {
  if (!block.beyond(run)) return;
  // Told once the click that committed (one on another cell) is done, as a
  // refusal is: a box in the middle of the click would leave its release
  // to the box.
  Vgm_AfterClick(window, [] { show_notice_box(messageGivenText, text_by_number(textFirstRunOnly, 0)); });
}
