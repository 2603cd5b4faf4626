// The toolkit's application object and event loop on Qt.
#pragma once

// Starts the GUI toolkit. Call once, before any window is made; further
// calls do nothing. argc and argv must outlive the toolkit.
void Vgm_Start(int& argc, char** argv);
// 1 while the toolkit is started.
int Vgm_Started();
// Runs the event loop until Vgm_Quit is called; returns the status given
// there. Closing windows does not end it by itself: the program ends it
// when its main window has closed.
int Vgm_EventLoop();
// 1 while Vgm_EventLoop runs.
int Vgm_EventLoopRunning();
// Lets the toolkit process every pending event, then returns.
void Vgm_ProcessPendingEvents();
// Ends the event loop with the given status; nothing when it does not run.
void Vgm_Quit(int status);
// Stops the toolkit; every window must be gone.
void Vgm_Stop();

// A termination request (SIGTERM, SIGINT: logout, kill) closes every
// window the normal way and is remembered here, so that a program still
// starting up stops instead of opening further windows.
int Vgm_TerminationRequested();
// Forgets a termination request (tests that start the program again).
void Vgm_ClearTerminationRequest();

// The screen's horizontal pixel density in dots per inch (96 when unknown).
int Vgm_ScreenDensity();
// The toolkit's screen scale in percent of the layouts' pixel sizes. Qt
// scales for the screen's density by itself, so the toolkit only keeps the
// value for whoever asks; `first` is the toolkit's first argument (0).
void Vgm_SetScreenScale(int first, int scale);
int Vgm_ScreenScale();
