// A dispatch with one bare command number.
void carry_out(int command) {
  switch (command) {
    case commandNewProject: break;
    case 11: break;
    default: break;
  }
}
