// Help: the help file of the interface language in the help viewer, at a
// help context (the context help and the help key), at its contents or at
// the viewer's own page; and the viewer told to quit when the program ends
// or changes its language, since each language has a help file of its own.
#pragma once

#include <string>

// The help file: "Q3_HELP.H" and the interface language's number, in the
// server folder.
std::string help_file_path();

// A missing help file gives the notice that no help is installed; one whose
// pages cannot be read, the notice that it is damaged.
void open_help_file(int context);
void open_help_contents();
void open_help_on_help();
// The open viewer brought to the front as it stands (command 64), or the
// contents when none is open.
void show_help_viewer();
void quit_help();
