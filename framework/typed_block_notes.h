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
std::string triple_block_refusal(double v, AllThreeTyped policy, const std::string& quantity, const std::string& price,
                                 const std::string& amount, bool priceSelected = true);
// The fields of the three linked columns (the quantity's column, the price
// and the amount right of it) that a value typed over the run goes into:
// from the run's first column to the last of the three selected in its
// first row within the run. None where the run holds none of them.
std::optional<TripleSpan> typed_triple_span(const SelectedBlock& block, const SelectedBlock::Run& run,
                                            int quantityColumn);
// The run a typed value goes over: the selection's first run
// (SelectedBlock::first_run), which ends at the first cell not selected,
// except inside three linked cells (a quantity, its price and their amount
// in the columns from tripleColumn; a value, its factor and their product
// in the rows from tripleRow; 0: none). A run that starts in them reaches
// the last of them selected, a gap between them included: the three are
// written by one rule, never one of them past a gap, and the bar refuses
// what they do not take together.
SelectedBlock::Run typed_run(const SelectedBlock& block, int tripleColumn, int tripleRow);
// The fields of the three linked rows that a value typed over the run goes
// into. None where the run holds none of them.
std::optional<TripleSpan> typed_triple_rows(const SelectedBlock::Run& run, int firstLinkedRow);
// The refusal's reason when a number other than the one they take
// together is typed over two cells that stand for one value (days and
// their turnover, a local share and the foreign rest of 100), named as
// their columns are; empty when they take it.
std::string pair_block_refusal(double v, double takes, const std::string& first, const std::string& second);
// After a typed value went into the run of the selection that its writer
// takes (typed_run in the windows): when cells were selected
// beyond it, a notice says that they kept their values (once the click
// under way is done).
void tell_when_beyond(VgmWidget* window, const SelectedBlock& block, const SelectedBlock::Run& run);
