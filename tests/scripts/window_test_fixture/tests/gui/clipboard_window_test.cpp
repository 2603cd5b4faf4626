// A window test that sets the edit context or calls a clipboard hook: every
// line below but the binding, the reads and the registration is a fault.
TEST_F(GridTest, CopiesAndPastes) {
  slots[0].editContext.changePercent = 40.0;
  EditContext& ec = slots[slot].editContext;
  ec.pasteOption = 1;
  ec = EditContext{};
  slots[1].editContext.gridSelection[0] = 1;
  EXPECT_EQ(slots[0].editContext.pasteOption, ec.pasteOption);
  copy_grid_selection(input, buffer.data(), 1);
  table_editor_paste(window, "1");
  module->measureSelection(window);
  measure_win_res_selection(window);
  register_window(kind, {.pasteSelection = paste_values});
}
