// Folding the leading entry (the one before the first planning period) into
// the first period, when the per-product parameter group that gives that
// entry its meaning is removed.
#include "model/data_blocks/cost_data.h"
#include "model/data_blocks/financing_data.h"
#include "model/data_blocks/investment_data.h"
#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/records/econ_item_record.h"
#include "model/tree/input_tree.h"

namespace {

// Moves the dated entries that lie before the construction start onto it;
// the list is in date order, so the walk stops at the first later one.
void move_early_entries(std::vector<DatedAmount>& list, PackedDate constructionStart) {
  for (DatedAmount& entry : list) {
    if (entry.date.value() >= constructionStart.value()) break;
    entry.date = constructionStart;
  }
}

void fold_item(InputItem* item, int slot) {
  ProjectData& data = slots[slot].data;
  ItemData* block = item->data.get();
  switch (block->type()) {
    case ItemDataType::Investment: {
      auto& entries = static_cast<InvestmentData*>(block)->entries;
      if (!entries.empty()) init_investment_period(entries[0], data.periodCount());
      if (item->linkedItem) update_econ_item_record(item, slot);
      break;
    }
    case ItemDataType::Cost: {
      auto& entries = static_cast<CostData*>(block)->entries;
      if (!entries.empty()) {
        int product;
        if (data.productCount() <= 1) {
          product = 1;
        } else {
          product = item->key[0] == 1 ? -1 : item->key[0] - 1;
        }
        init_cost_period(entries[0], product, 1);
      }
      if (item->linkedItem) update_econ_item_record(item, slot);
      break;
    }
    case ItemDataType::Financing: {
      auto& entries = static_cast<FinancingData*>(block)->entries;
      if (entries.size() >= 2) {
        entries[1].paidIn += entries[0].paidIn;
        entries[1].paidBack += entries[0].paidBack;
        entries[0].paidIn = 0.0;
        entries[0].paidBack = 0.0;
      }
      break;
    }
    case ItemDataType::Loan: {
      auto* loan = static_cast<LoanData*>(block);
      if (loan->periodDrawings.size() >= 2) {
        loan->periodDrawings[1] += loan->periodDrawings[0];
        loan->periodDrawings[0] = 0.0;
      }
      const PackedDate start = data.horizon().constructionStart;
      move_early_entries(loan->drawings, start);
      move_early_entries(loan->rateChanges, start);
      break;
    }
    default: break;
  }
}

}  // namespace

void fold_leading_periods(InputItem* first, int slot) {
  if (slot < 0 || slot >= slotCount) return;
  for (InputItem* node = first; node; node = node->nextSibling) {
    fold_leading_periods(node->firstChild, slot);
    if (node->data) fold_item(node, slot);
  }
}
