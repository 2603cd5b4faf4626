// A window test on the driver: it types and clicks, and reads the state
// only to check it.
TEST_F(CostWindowTest, TypedQuantityIsStored) {
  auto* state = recipe_block<CostWindowState>(window);
  user::enter(w("QuantityTEd"), "12");
  user::type_into_cell(grid, 2, 1, "500");
  user::click(Vgm_Child(Vgm_Child(window, 1), 0));
  user::ok(window);
  EXPECT_EQ(state->editTyped, true);
  EXPECT_EQ(user::text(w("QuantityTEd")), "12.0000");
}
