// What the reader derives for every loan once the whole input tree is read.
#include <algorithm>

#include "model/data_blocks/loan_data.h"
#include "model/dates/payment_months.h"
#include "model/dates/period_lookup.h"
#include "model/project_file/project_file_readers.h"
#include "model/project_slot.h"
#include "model/tree/input_tree.h"

namespace {

constexpr int loanRootTypes[] = {19, 20};

// Calls f for every leaf (an item without children) under the node, the
// node itself when it has none.
template <class F>
void for_each_leaf(InputItem* node, F f) {
  if (!node->firstChild) {
    f(node);
    return;
  }
  for (InputItem* child = node->firstChild; child; child = child->nextSibling) for_each_leaf(child, f);
}

template <class F>
void for_each_loan(int slot, F f) {
  const ProjectData& data = slots[slot].data;
  for (int rootType : loanRootTypes) {
    InputItem* root = data.itemRoots[rootType];
    if (!root) continue;
    for_each_leaf(root, [&](InputItem* item) {
      if (item->data && item->data->type() == ItemDataType::Loan) f(static_cast<LoanData&>(*item->data));
    });
  }
}

}  // namespace

void rebuild_loan_sums(int slot) {
  if (slot < 0 || slot >= slotCount) return;
  const int periods = slots[slot].data.periodCount();
  for_each_loan(slot, [&](LoanData& loan) {
    if (!loan.periodDrawings.empty()) {
      std::vector<double> sums(static_cast<std::size_t>(periods) + 1, 0.0);
      for (const DatedAmount& drawing : loan.drawings) {
        const int period = period_of_date_clamped(drawing.date, slot);
        if (period >= 0 && period <= periods) sums[static_cast<std::size_t>(period)] += drawing.amount;
      }
      if (sums != loan.periodDrawings) loan.periodDrawings = std::move(sums);
    }
    const int months = loan.image.repaymentCount * months_per_period(loan.image.repaymentFrequency);
    loan.image.lengthYears = static_cast<std::int16_t>(months / 12);
    loan.image.lengthMonths = static_cast<std::uint8_t>(months % 12);
  });
}

void scale_old_capitalised_share(int slot) {
  if (slot < 0 || slot >= slotCount) return;
  // The share was a fraction, so only 0 and 1 are meaningful; anything
  // larger means all interest is capitalised, and the product is taken in
  // full width so that it cannot wrap.
  for_each_loan(slot, [](LoanData& loan) {
    const long scaled = static_cast<long>(loan.image.capitalisedShare) * 10000L;
    loan.image.capitalisedShare = static_cast<std::int16_t>(std::clamp(scaled, 0L, 10000L));
  });
}
