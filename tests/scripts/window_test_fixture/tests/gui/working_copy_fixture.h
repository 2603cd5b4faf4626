// A fixture's function that hands out an item's working copy, which the
// item's open editor edits.
struct LoanFixture {
  LoanData& terms(InputItem* item) {
    return *static_cast<LoanData*>(item->workCopy);
  }
};
