/*
 * Walks the item trees under the two loan roots and lists the items whose linkedItemRef is set,
 * with their name, currency and drawings total. The entries keep plain pointers into the tree, so
 * a list is usable only while those items live, and removing an entry also writes to its item.
 */
#include "model/loans/linked_loans.h"

#include "model/data_blocks/loan_data.h"
#include "model/project_slot.h"
#include "model/text/texts.h"
#include "model/tree/input_item.h"

namespace {


void add_if_linked(LinkedLoanList& list, InputItem* item) {
  if (item->linkedItemRef == 0) return;
  LinkedLoanEntry e;
  e.loan = item;
  e.name = item_name(item->nameNumber, item->listKind, interfaceTexts, list.slot);
  // An item without loan data is still listed, with currency 0 and total 0.
  if (const auto* loan = dynamic_cast<const LoanData*>(item->data.get())) {
    e.currency = loan->image.header.currency;
    for (const DatedAmount& d : loan->drawings) {
      if (d.amount > 0.0) e.total += d.amount;
    }
  }
  list.entries.push_back(std::move(e));
}

// An item's children first (each with its own subtree before it), then the item.
void visit(LinkedLoanList& list, InputItem* item) {
  for (InputItem* c = item->firstChild; c; c = c->nextSibling) visit(list, c);
  add_if_linked(list, item);
}

}  // namespace

LinkedLoanList collect_linked_loans(int slot) {
  LinkedLoanList list;
  list.slot = slot;
  for (int rootType : {firstLoanRootType, secondLoanRootType}) {
    if (InputItem* root = slots[slot].data.itemRoot(rootType)) visit(list, root);
  }
  return list;
}

bool remove_linked_loan(LinkedLoanList& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.entries.size())) return false;
  // The mark goes first, while the entry still holds the pointer to its item.
  list.entries[static_cast<std::size_t>(index)].loan->linkedItemRef = 0;
  list.entries.erase(list.entries.begin() + index);
  return true;
}
