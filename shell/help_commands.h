// Help: the help file of the interface language in the help viewer, at a
// help context (the context help and the help key), at its contents or at
// the viewer's own page; and the viewer told to quit when the program ends
// or changes its language, since each language has a help file of its own.
#pragma once

// A missing help file gives the notice that no help is installed.
void open_help_file(int context);
void open_help_contents();
void open_help_on_help();
void quit_help();
