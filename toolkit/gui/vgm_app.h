// The toolkit's application object and event loop on Qt.
#pragma once

// Starts the GUI toolkit. Call once, before any window is made.
void Vgm_Start(int& argc, char** argv);
// Runs the event loop until the last main window closes or Vgm_Quit is
// called; returns the exit status.
int Vgm_EventLoop();
// Lets the toolkit process every pending event, then returns.
void Vgm_ProcessPendingEvents();
// Ends the event loop with the given status.
void Vgm_Quit(int status);
// Stops the toolkit; every window must be gone.
void Vgm_Stop();
