// Writes into an item's working copy, which its open editor edits.
InvestmentData& copy(InputItem* i) { return *static_cast<InvestmentData*>(i->workCopy); }
TEST_F(InvestmentEditorTest, WritesTheCopy) {
  // Bound as a reference, d aliases the depreciation block inside the plant's working copy, so
  // setting its life changes the copy itself.
  DepreciationParams& d = copy(plant).image.depreciation;
  d.life = 10.0;
  copy(land).image.depreciation.life = 12.0;
  // The loop variable must be a reference for the zero to reach the stored entries; a plain value
  // would change a temporary.
  for (InvestmentEntry& e : copy(land).entries) e.quantity = 0.0;
  static_cast<LoanData*>(loan->workCopy)->image.header.allocationKeyNumber = 1;
  auto* o = static_cast<LoanData*>(other->workCopy);
  o->drawings.clear();
  terms(loan).rateChanges[0].amount = 5.0;
  const auto* r = static_cast<const LoanData*>(loan->workCopy);
  EXPECT_EQ(r->image.header.currency, 1);
  EXPECT_DOUBLE_EQ(d.life, 10.0);
  if (copy(land).entries.empty()) return;
}
TEST_F(ProjectTest, AnotherNameWrites) {
  r.image.header.currency = 2;
}
