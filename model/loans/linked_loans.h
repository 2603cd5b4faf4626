// The loans taken into the economic analysis (their mark set), in the order
// the list of linked loans shows them: the loans of the first loan root
// before those of the second, within a root every item after its
// descendants and the root itself last.
#pragma once

#include <string>
#include <vector>

struct InputItem;

struct LinkedLoanEntry {
  std::string name;
  int currency = 0;    // the loan's currency index
  double total = 0.0;  // the disbursements above 0
  InputItem* loan = nullptr;
};

struct LinkedLoanList {
  std::vector<LinkedLoanEntry> entries;
  int slot = 0;
};

// The loan roots of the economic analysis' list (root types).
inline constexpr int firstLoanRootType = 19;
inline constexpr int secondLoanRootType = 20;

LinkedLoanList collect_linked_loans(int slot);
// Takes entry index out of the economic analysis: its loan's mark only (the
// loan's economicLinkable stays, so a later linking takes it in again).
// Does nothing for an index outside the list. True when one was removed.
bool remove_linked_loan(LinkedLoanList& list, int index);
