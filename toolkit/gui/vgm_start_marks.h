// Marks of the start-up benchmark. With VARNOK_START_MARKS set in the
// environment, the toolkit writes a line "mark NAME MILLISECONDS" to
// standard error when the first window of a kind has been painted ("window
// TITLE" for each top-level window, "grid" and "outline" for the first
// grid and outline) and when the program passes a named point; the
// milliseconds count from VARNOK_START_T0 (nanoseconds of the system clock,
// set by whoever launched the program just before) or else from the start
// of the toolkit. When VARNOK_START_MARKS names a mark ("grid", "window
// Varnok"), the process ends right after writing it. Without the variable
// nothing is watched and nothing written.
#pragma once

class QApplication;

// Installs the watch on the application's events when the variable is set.
void Vgm_WatchStartMarks(QApplication* application);
// Writes the mark of a named point of the program (the start of opening a
// project) when marks are written.
void Vgm_StartMark(const char* name);
