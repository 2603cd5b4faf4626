// A file allowed to set the edit context and call a clipboard hook.
TEST(Clipboard, DeclaredField) { slots[0].editContext.fieldKind = 2; }
TEST(Clipboard, TheGridsHook) { copy_grid_selection(input, buffer.data(), 1); }
