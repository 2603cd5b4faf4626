/*
 * Walks the input tree and hands each item's data to the refit function that fits its kind.
 * refit_item_tree sets the order, refit_item_data chooses by kind, and financing and tax items
 * take a second choice by their first key. One HorizonRefit is passed along the whole walk and
 * gathers the items whose economic counterparts the caller deletes afterwards.
 */
#include "model/horizon/horizon_refit.h"

#include "model/data_blocks/data_blocks.h"
#include "model/horizon/refit_kinds.h"
#include "model/tree/input_item.h"
#include "model/tree/item_keys.h"

namespace {

constexpr int topLevelItem = 1;  // the level of the top-level item of a kind

// Compares the stored type before the static_cast, so an item without data, or with a block of
// another type, gives null and that refit is skipped. The pointer is borrowed from item->data and
// must not be used after reset_item_to_new has run on the item.
template <class Block>
Block* block_of(InputItem* item, ItemDataType type) {
  if (!item->data || item->data->type() != type) return nullptr;
  return static_cast<Block*>(item->data.get());
}

void refit_financing_kind(InputItem* item, HorizonRefit& refit) {
  switch (item->key[0]) {
    case financingEquityKey:
      if (auto* block = block_of<FinancingData>(item, ItemDataType::Financing)) {
        // Equity items and those from firstSubsidyKey upwards share one refit function; the flag
        // tells it which range the second key lies in.
        refit_financing_item(item, *block, item->key[1] >= firstSubsidyKey, refit);
      }
      break;
    case financingLoanKey:
    case financingSecondLoanKey:
      if (auto* loan = block_of<LoanData>(item, ItemDataType::Loan)) refit_loan_item(item, *loan, refit);
      break;
    case financingDistributionKey:
      // The shares live in the slot: they are refitted once, for the
      // distribution item itself, not again for items below it.
      if (item->key[1] == 0) refit_distribution(refit);
      break;
    default: break;
  }
}

void refit_tax_kind(InputItem* item, HorizonRefit& refit) {
  if (item->key[0] == taxIncomeKey) {
    if (auto* block = block_of<TaxData>(item, ItemDataType::Tax)) refit_tax_item(*block, refit);
  } else if (item->key[0] == taxAllowancesKey || item->key[0] == taxAdjustmentsKey) {
    if (auto* block = block_of<YearPairData>(item, ItemDataType::YearPair)) refit_tax_series_item(item, *block, refit);
  }
}

}  // namespace

void reset_item_to_new(InputItem* item, HorizonRefit& refit) {
  item->data.reset();
  item->dataState = itemNew;
  const bool counterpartKind =
      item->kind == kindInvestment || item->kind == kindProductionCosts || item->kind == kindSales;
  // The item itself is recorded, not its counterpart: store_horizon reads linkedItem from it
  // later, so the item must outlive the walk.
  if (counterpartKind && item->linkedItem) refit.leftWithoutData.push_back(item);
}

void refit_item_tree(InputItem* first, HorizonRefit& refit) {
  for (InputItem* item = first; item; item = item->nextSibling) {
    // Children are refitted before their parent. The loop reads item->nextSibling only after both
    // calls, so no refit may delete the item it is given.
    refit_item_tree(item->firstChild, refit);
    refit_item_data(item, refit);
  }
}

void refit_item_data(InputItem* item, HorizonRefit& refit) {
  if (!item) return;
  // The products, the inflation and the discounting live in the slot: the
  // top-level item of each kind stands for them, once.
  const bool topLevel = item->level == topLevelItem;
  switch (item->kind) {
    case kindProducts:
      if (topLevel) refit_products(refit);
      break;
    case kindInflation:
      if (topLevel) refit_inflation(refit);
      break;
    case kindDiscounting:
      if (topLevel) refit_discounting(refit);
      break;
    case kindInvestment:
      if (auto* block = block_of<InvestmentData>(item, ItemDataType::Investment)) {
        refit_investment_item(item, *block, refit);
      }
      break;
    case kindProductionCosts:
      if (auto* block = block_of<CostData>(item, ItemDataType::Cost)) refit_cost_item(item, *block, refit);
      break;
    case kindSales:
      // The sales items of the derived last product hold programmes, which
      // keep their data whatever they hold.
      if (auto* programme = block_of<SalesProgrammeData>(item, ItemDataType::SalesProgramme)) {
        refit_sales_programme_item(item, *programme, refit);
      } else if (auto* block = block_of<SalesData>(item, ItemDataType::Sales)) {
        // Reached only when the block is not a programme, so at most one of the two sales refits
        // runs for an item.
        refit_sales_item(item, *block, refit);
      }
      break;
    case kindFinancing: refit_financing_kind(item, refit); break;
    case kindTaxes: refit_tax_kind(item, refit); break;
    case kindEconomic:
      // A second key of 0 or one above lastEconomicUserItem is passed over, as are the other
      // economic items.
      if (item->key[0] == economicUserItemsKey && item->key[1] >= 1 && item->key[1] <= lastEconomicUserItem) {
        if (auto* block = block_of<EconUserData>(item, ItemDataType::EconUser))
          refit_econ_user_item(item, *block, refit);
      }
      break;
    default: break;
  }
}
