// A dialog's run ended by hand, which would also hide a dialog left open;
// then a dialog closed as a user does, a dialog left open reported.
void answer(VgmWidget* dialog) {
  Vgm_EndModal(dialog, 0);
}
void answer_as_a_user(VgmWidget* dialog) {
  user::ok(dialog);
  user::end_left_open(dialog, "OK");
}
