// A window with field kinds and edit permissions of its own, and kinds
// of the edit context given as bare numbers.
constexpr int fieldText = 0;
constexpr int allowed = 1;
enum OwnFieldKind { fieldReal = 2 };
void declare(int slot) {
  set_edit_context(2, 0, 0.0, 2, editAll, slot);
  set_edit_context(static_cast<FieldKind>(4), 0, 0.0, 0, editCopyOnly, slot);
}
