// A window test that leaves a table out, runs a calculation, sets the
// backups, opens or assigns a window, ticks and refreshes the outline and
// closes a window by hand; a window no user meets goes by the teardown.
TEST_F(Outline, Reaches) {
  b->nodeState = 6;
  ++calculationRunning;
  settings.backupMinutes = 5;
  open_node_window(item, window);
  backup_tick(slot);
  refresh_outline_branch_of(branch, slot);
  EXPECT_EQ(b->nodeState, 5);
  const int backupMinutes = settings.backupMinutes;
  if (n->nodeState != 5 && calculationRunning == 0) return;
  auto* shown = node_window_of(item);
  Vgm_CloseWindow(shown);
  tear_down_window(page);
  item->window = shown;
  if (item->window == nullptr) return;
  VgmWidget* window = shown;
}
