// The menu's rules in each state: the state is this test's subject.
TEST(MenuRules, CalculatedResultsOfferTheResultsView) {
  slots[0].resultsValid = 1;
  toggle41 = 1;
  root->nodeState = nodeStateRoot;
}
