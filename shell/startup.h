// The program's start-up and shutdown.
#pragma once

// Starts the program, runs it until the main window closes and shuts it
// down; returns the process exit status.
int run_program(int argc, char** argv);
