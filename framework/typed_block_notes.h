// What the user is told when a typed value does not go where the selection
// suggests: a block whose cells together take less than each alone (a
// quantity, its price and their amount), and a selection with a gap, of
// which the windows write the first run only.
#pragma once

#include <optional>
#include <string>

#include "framework/grid_helpers.h"
#include "model/data_blocks/linked_triple.h"

struct VgmWidget;

// The refusal's reason when a number is typed over the three linked cells
// together, named as their columns or rows are, that the policy does not
// take; empty when it does. The reason names what the block holds: a
// quantity and an amount selected with a gap at the price between them
// are named as the two, whose value would clear the price as well.
std::string triple_block_refusal(double v, AllThreeTyped policy, const std::string& quantity,
                                 const std::string& price, const std::string& amount, bool priceSelected = true);
// The fields of the three linked columns (the quantity's column, the price
// and the amount right of it) that a value typed over the run goes into:
// from the run's first column to the last of the three selected in its
// first row. None where the run holds none of them.
std::optional<TripleSpan> typed_triple_span(const SelectedBlock& block, const SelectedBlock::Run& run,
                                            int quantityColumn);
// The run of a typed value that starts in three linked rows (a value, its
// factor and their product below it, from firstLinkedRow) reaches down to
// the last of them selected in its first column, a gap between them
// included, as a run reaches the last cell selected in its first row: the
// three are written by one rule, never one of them past a gap.
SelectedBlock::Run run_through_linked_rows(const SelectedBlock& block, SelectedBlock::Run run, int firstLinkedRow);
// The fields of the three linked rows that a value typed over the run goes
// into. None where the run holds none of them.
std::optional<TripleSpan> typed_triple_rows(const SelectedBlock::Run& run, int firstLinkedRow);
// The refusal's reason when a number other than the one they take
// together is typed over two cells that stand for one value (days and
// their turnover, a local share and the foreign rest of 100), named as
// their columns are; empty when they take it.
std::string pair_block_refusal(double v, double takes, const std::string& first, const std::string& second);
// After a typed value went into the run of the selection that its writer
// takes (SelectedBlock::first_run in the windows): when cells were selected
// beyond it, a notice says that they kept their values (once the click
// under way is done).
void tell_when_beyond(VgmWidget* window, const SelectedBlock& block, const SelectedBlock::Run& run);
