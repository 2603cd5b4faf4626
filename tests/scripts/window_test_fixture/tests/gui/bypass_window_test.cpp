// A window test that reaches past the user's way in: every call below but
// the window's own callback is a fault.
long button_event(VgmWidget* button, int event, void* data) {
  // The event is tested first, so handle_mini_button runs for a press alone. When it reports the
  // press as handled, the 0 returned here ends the event and the default handler never sees it; an
  // unhandled press and every other event go on to Vgm_DefaultHandler.
  if (event == Ev_ButtonPressed && handle_mini_button(input, button)) return 0;
  return Vgm_DefaultHandler(button, event, data);
}
TEST_F(GridTest, TypingGoesIntoTheCell) {
  press_key(input.grid, keys::A, 0, "a");
  type_key(field, keys::Tab);
  handle_mini_button(input, input.acceptButton);
  sync_input_line(input);
  Vgm_ChooseCommand(window, commandCopy, 0);
  set_row_expanded(*data, 1, 1);
  show_result_node(node, window);
  Tkit_AreaScrollTo(area, 0, 500);
  Vgm_MoveWidget(grid, 0, 0, 100, 160);
  update_win_pri_buttons(*s);
  Res_SendEvent(area, Ev_AreaResized);
  Tkit_ToolBarPress(bar, commandRemarks);
  Tkit_TreeSetCursor(outline, line);
  move_outline_cursor(outline, 0);
  Tkit_TreeSimulatePress(outline, 40, 8, 3, 0);
  run_node_menu_command(commandRename, outline);
  expand_input_branch(line, 1, slot);
  expand_result_branch(line, 0, slot);
  Tkit_TreeSimulateMove(outline, 270, 8);
  Tkit_TreeSimulateLeave(outline);
  Tkit_TreeSetScrollState(outline, 0, 40);
  Tkit_TreeScrollState(outline, &x, &y);
}
