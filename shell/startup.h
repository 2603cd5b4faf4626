// The program's start-up and shutdown. A start either hands its first
// argument to the instance of the program that is already running for this
// user and ends, or becomes that instance: it shows the splash window,
// reads the folders, loads the resources, the defaults and the interface
// language, chooses the look, shows the about box as its start screen,
// opens the main window, runs the event loop until the main window closes,
// and releases everything in the reverse order. When the single-instance
// channel cannot be used (no private folder for it), the start says so on
// standard error and runs on its own.
#pragma once

#include <string>
#include <vector>

// The whole life of the program, from main: returns the exit status.
int run_program(int argc, char** argv);
// The life of one start with the toolkit left running afterwards (tests run
// it inside their own process). argc and argv must outlive the toolkit when
// it is started here. Returns the exit status: 0, or 1 when the folders
// could not be set up (a work folder that other users can write is one).
int start_program(int& argc, char** argv);

// How often the event loop was run by start_program (tests).
int event_loop_runs();
