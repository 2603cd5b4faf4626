// Writes into a state block through a call or as a whole.
struct LoanTerms {
  LoanData* copy() const { return static_cast<LoanData*>(loan->workCopy); }
  LoanDataImage& image() const { return copy()->image; }
  void reset() { make_loan_table_copy(*copy(), nullptr, 0, 0); }
};
TEST_F(LoanTermsTest, WritesWholeBlocks) {
  auto& c = *static_cast<LoanData*>(loan->workCopy);
  c = LoanData{};
  auto* state = recipe_block<CostWindowState>(window);
  auto& row = state->rows[2];
  row.amount = 5;
  state->rows[index[0]] = CostRow{};
  *state = CostWindowState{};
  image().feeColumn = 1;
  init_loan_data(c, 0, 0);
  s->member->apply(*s, block, 1.0, 0);
  auto* s = editor_state(w);
  const auto dates = capitalisation_candidates(*copy(), 0);
  EXPECT_EQ(row.amount, 5);
  PrintListEntry* e = state->chosenTail;
  for (; e; e = e->next) ++count;
  for (const CostRow& e : state->rows) total += e.amount;
  state = recipe_block<CostWindowState>(other);
  VgmWidget* grid = editor_value_grid(*s, 1);
  tear_down_window(w);
}
// A pointer of the same name elsewhere is no reference to a state block.
CostDataImage& i = line_of(materials);
void pick(InputItem** ofProduct, InputItem* i) {
  *ofProduct = i;
  (*ofProduct)->data = nullptr;
}
CostDataImage& line_of(InputItem* item) { return static_cast<CostData*>(item->workCopy)->image; }
