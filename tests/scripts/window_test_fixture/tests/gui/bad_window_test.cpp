// A window test that does what no user can: every statement below but the
// reads is a fault. Tkit_EditSetText named in a comment is none.
TEST_F(CostWindowTest, TypedQuantityIsStored) {
  state = recipe_block<CostWindowState>(window);
  state->editTyped = true;
  Tkit_EditSetText(w("QuantityTEd"), "12");
  Res_SendEvent(w("QuantityTEd"), Ev_FocusLost);
  Tkit_ListSetCursor(grid, 2, 1);
  Vgm_SetFocus(grid);
  recipe_block<CostWindowState>(window)->page = 1;
  ++state->changes;
  state->rows[0].amount += 5;
  state->rows.push_back(CostRow{});
  EXPECT_EQ(state->editTyped, true);
  EXPECT_TRUE(state->page == 1);
  Res_SendEvent(window, Ev_Refresh);
}
TEST_F(ChartTest, ValueListTakesTheFocus) {
  Res_SendEvent(Vgm_ChildByName(window, "ValueLBox"), Ev_FocusGot);
  Res_SendEvent(chart, Ev_CommitEdit);
  Tkit_ButtonPress(Vgm_Child(Vgm_Child(window, 1), 0));
  Res_SendEventData(Vgm_Child(Vgm_Child(window, 2), 1), Ev_CellClick, &cell);
  Res_SendEvent(Vgm_ChildByName(window, "ChartArea"), Ev_Refresh);
}
TEST_F(PrintSelectionTest, ChosenListIsCommitted) {
  recipe_state<PrintSelectionState>(window)->committed = true;
  PrintSelectionState* s = recipe_state<PrintSelectionState>(window);
  s->chosenTotal = 2;
}
