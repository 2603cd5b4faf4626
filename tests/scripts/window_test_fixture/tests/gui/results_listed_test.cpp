// Listed as still declaring results valid by hand.
TEST_F(WindowTest, AStoreLeavesResultsOutOfDate) { slots[slot].resultsValid = 1; }
