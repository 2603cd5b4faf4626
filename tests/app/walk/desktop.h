// A desktop for the user's walk: an X server of its own (Xvfb) with a
// window manager (openbox), the real program started on it, and the user's
// hands and eyes: keys and clicks sent with xdotool, pictures of the screen
// taken with ImageMagick's import. Every wait is for a condition, polled
// for as long as the test's own timeout allows (test_patience.h), never a
// pause that hopes and never a shorter bound: on a busy machine the program
// under the sanitizers is slow, and only a fault makes a state never come.
#pragma once

#include <sys/types.h>

#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace walk {

// Polls the condition until it holds or the test's patience is spent;
// true when it held.
bool wait_until(const std::function<bool()>& condition);
// The same for at most the seconds given: only for a wait whose end decides
// no verdict (each caller says why), such as the grace a program gets to
// end before it is killed.
bool wait_at_most(const std::function<bool()>& condition, int seconds);

// Runs a command through the shell with the desktop's display; its
// standard output, and *status its exit status (-1 when it did not exit).
std::string run(const std::string& command, int* status = nullptr);

class Desktop {
 public:
  Desktop() = default;
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // Starts the X server and the window manager; an empty string when both
  // run, else what went wrong.
  std::string start(int width, int height);
  // Starts the program with the environment the adjust step gives it (in
  // the child); its standard error goes to errorFile.
  bool start_program(const std::string& program, const std::vector<std::string>& arguments,
                     const std::function<void()>& adjust, const std::string& errorFile);
  // Waits for the program to end; its exit status, -1 when it did not end.
  int wait_for_program();
  bool program_running();

 private:
  void stop(pid_t* pid);
  pid_t server_ = -1;
  pid_t manager_ = -1;
  pid_t program_ = -1;
  int exitStatus_ = -1;  // of the program, once it has ended
  // Collects the program's end when it has come; true then.
  bool reap_program();
};

// The program as every walk starts it on the desktop: with the temporary
// folder's folders, on the X server, from the folder's root, the start
// screen's and main window's pictures into its "shots" and its standard
// error into its "stderr.txt".
bool start_varnok(Desktop& desktop, const TempFolder& folder, const std::vector<std::string>& arguments = {});
// The start screen closed by Return once the program has taken its picture
// (its OK can be used then); true when it came and went.
bool close_start_screen(const TempFolder& folder);
// Waits until the program has handled every key, click and request the X
// server had for it when this was called, and has drawn what they changed:
// the program answers the window manager's ping (_NET_WM_PING) to its main
// window from its event loop, in the order the X server sent it what came
// before, and a ping answered a turn or two of the loop later comes back
// only once the loop has handled and drawn that. A program busy opening or
// calculating answers once it is done. False when it never answered.
bool settle();
// Keys to the window whose title matches, pressed again while it still
// stands once the program has handled them, never while it may still be
// taking them (a second Return then reached the window behind): the first
// Return in a file dialog after a typed path may only close the name
// completion's list that typing opened. True once the window has gone.
bool press_until_gone(const std::string& pattern, const std::string& names);
// Keys to the main window that open a dialog whose title begins with
// `title` (F9 the calculation window, a menu's entry): pressed again only
// once the program has handled them and opened no dialog (a window still
// closing lets the calculation pass), never while it may still be taking
// them. A list of warnings a calculation ends with is closed first. The
// dialog's id once it shows; "" when another dialog came or none ever did.
std::string open_dialog(const TempFolder& folder, const std::string& names, const std::string& title);
// Once the program has settled, the lists of warnings it logged after line
// `after` of its log are closed (a sample's silent calculation as it opens
// may warn, and the list would take the keys). True once none is left.
bool close_warnings(const TempFolder& folder, std::size_t after);
// File > Open (Ctrl+O to the main window) with the path typed into its
// dialog and taken. True once the dialog has gone, a list of warnings that
// opening brought is closed and the project's outline shows its current
// line.
bool open_project(const TempFolder& folder, const std::string& path);
// Where the walk keeps its pictures when the run asks for them
// (VARNOK_TEST_PICTURES), made if missing; "" when it does not.
std::string kept_pictures_folder();
// A file's whole content ("" when it cannot be read): the program's log,
// its error output, a project file's bytes.
std::string text_of(const std::string& path);
// The program's error output holds no report of the sanitizers (memory
// errors, undefined behaviour); a failure quotes the whole output.
void expect_no_sanitizer_report(const std::string& errors);
// Copies the shipped sample NAME (examples/) into the walk's own
// samples/ folder, which the program may change; returns the copy's path.
std::string copy_sample(const TempFolder& folder, const std::string& name);
// What the program said: a line per dialog and box it ran, its title and
// its texts (its debugging log, shots/shown.txt of the walk's folder).
std::vector<std::string> shown_lines(const TempFolder& folder);
// Waits for a dialog or box, after the lines logged so far, whose title
// begins the line and whose texts say the text; true when it came.
bool said(const TempFolder& folder, const std::string& title, const std::string& says, std::size_t after);

// ---- the eyes ----------------------------------------------------------------------

// The visible top-level windows whose title matches the regular expression
// (xdotool's search), newest last.
std::vector<std::string> windows_named(const std::string& pattern);
// The program's visible windows that the window manager leaves unframed:
// its popups, such as a menu or a name completion's list.
std::vector<std::string> popups_shown();
// Waits for such a window and returns its id ("" when none came).
std::string wait_for_window(const std::string& pattern);
// Waits until no such window is left.
bool wait_until_gone(const std::string& pattern);
struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};
Geometry window_geometry(const std::string& window);
std::string window_title(const std::string& window);
// The window with its frame, as the window manager framed it (its
// _NET_FRAME_EXTENTS); the window alone while it has no frame.
Geometry frame_geometry(const std::string& window);
// The program's framed windows from the bottom of the stack to the top (the
// window manager's stacking order).
std::vector<std::string> stacking_order();
// The window that has the focus ("" when none).
std::string active_window();
// The whole screen as the user sees it, read straight from import's output
// (no file that another walk could write at the same time); kept as a
// picture too when a path is given.
QImage screen_picture(const std::string& savedAs = "");
// The screen once the program has settled and drawn it: pictures taken
// after settling until two in a row agree.
QImage settled_picture();
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};
// The outline's current line on the screen, found by its frame: the rows
// of long runs of the frame's colour are its top and bottom edges (empty
// while no outline is shown).
Rect current_line(const QImage& screen);
// The current line once the program has handled the keys and clicks sent
// and drawn the outline (empty when no outline ever showed one).
Rect settled_current_line();

// ---- the hands ---------------------------------------------------------------------

// Gives the window the focus as a click on its frame would.
void activate(const std::string& window);
// Key names as xdotool knows them ("ctrl+o", "Return", "F9").
void keys(const std::string& window, const std::string& names);
void type_text(const std::string& window, const std::string& text);
// Keys and text to whatever has the focus, without activating a window
// first: an open menu or combo box list would close on the activation, and
// a box's keys would go to the window behind it.
void plain_keys(const std::string& names);
void plain_text(const std::string& text);
// A click (or double click) with a button at a point of the screen.
void click(int x, int y, int button = 1, int count = 1);

}  // namespace walk
