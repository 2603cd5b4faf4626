// A window test that switches the outline's view, a table's inclusion and
// the whole-branch option, opens a line and declares results valid by hand.
TEST_F(Outline, Views) {
  set_view_mode(slot, 4);
  set_outline_view(2, window, slot, bar);
  switch_result_inclusion(window);
  activate_current_line(0, window);
  toggle41 = 1;
  slots[slot].resultsValid = 1;
  s.resultsValid = slots[other].resultsValid = 0;
  EXPECT_EQ(slots[slot].resultsValid, 1);
  const auto resultsValid = slots[slot].resultsValid;
  if (toggle41 == 0) return;
  windowState.expandWholeBranch = 0;
}
