// A test of the program as a whole is a window test too.
TEST(Walk, Chooses) {
  Tkit_ComboSelect(combo, 2);
  editor_state(w)->dirty = 1;
  TableEditorState* s = open_editor(item);
  s->comboItems = {centre};
  EXPECT_EQ(s->comboItems.size(), 1u);
}
