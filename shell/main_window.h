// The main window "Win0" of resource module "win_main": the frame of the
// program with its menu bar, its tool bar and the MDI area in which every
// project window and item window lives. Closing it ends the event loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VgmWidget;

// The program's fields behind the toolkit's window record.
struct MainWindowRecord {
  VgmWidget* mainToolBar = nullptr;   // the child "TBar"
  VgmWidget* mdiContainer = nullptr;  // the child "MDIContainer" (the toolkit's own area when there is none)
  // 1 while a command of the tool bar is on its way to the dispatcher,
  // which reads and clears it. The toolkit sends menu and tool-bar choices
  // to the main window alike (event 194); while a document window is
  // active its own menu bar is shown, so a choice the main window receives
  // then came from the tool bar.
  std::int32_t commandFromToolbar = 0;
};

// The main window; null until it is opened and after it closed.
extern VgmWidget* mainWindow;
// Whether the main window was maximised at its last size change (1 after
// opening).
extern int mainWindowMaximized;

// Opens the main window with its menus and tool bar, recovers backups and
// opens a project named as the only argument. 1 when the program is to run
// its event loop; 0 (the window closed again) when the argument was the
// marker "-ZRBQY". arguments[0] is the program's file name.
int open_main_window(const std::vector<std::string>& arguments);
// Finds the tool bar and the MDI area and installs the callbacks.
void attach_main_window_parts(VgmWidget* window);
long main_window_callback(VgmWidget* window, int event, void* data);
// The record of the main window, or null.
MainWindowRecord* main_window_record(VgmWidget* window);
