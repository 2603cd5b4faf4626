// A desktop for the user's walk: an X server of its own (Xvfb) with a
// window manager (openbox), the real program started on it, and the user's
// hands and eyes: keys and clicks sent with xdotool, pictures of the screen
// taken with ImageMagick's import. Every wait is for a condition, never a
// pause that hopes; each gives up after a bound no busy machine needs
// (stateBound), and the test then fails at once and says what it saw. The
// hands make the state they need come: keys go only to a window that has
// the X server's focus and whose program has handled its coming, a typed
// field is read back and typed again where the text did not arrive, and a
// key that opens or closes a window is pressed again only where it cannot
// act twice.
#pragma once

#include <sys/types.h>

#include <QImage>

#include <chrono>
#include <functional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace walk {

// The longest one wait for one state lasts: the program under the
// sanitizers on a machine with every core busy takes far less, and only a
// fault makes a state never come. A wait late in a test ends sooner, before
// the test's own timeout (test_patience.h), so that it can still report.
inline constexpr std::chrono::minutes stateBound{5};
// Where a walk waits: its report names the line.
using Where = std::source_location;
// Ends a test whose state never came; the failure was reported before.
class StuckWalk : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Polls the condition until it holds; true then. When it has not held
// within the bound, the test fails at once: the failure, at the line that
// waited, names the state, the windows shown and a picture of the screen
// kept (stuck_pictures_folder), and StuckWalk ends the test.
bool wait_until(const std::function<bool()>& condition, const std::string& state = "", Where where = Where::current());
// Polls for at most the seconds given, false when it did not hold then:
// only for a wait whose end decides no verdict (each caller says why), such
// as the grace a program gets to end before it is killed.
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
  // Waits for the program to end; its exit status (-1 when it did not
  // exit).
  int wait_for_program(Where where = Where::current());
  bool program_running();
  // The program's process id (0 when none runs).
  pid_t program_id() const { return program_ > 0 ? program_ : 0; }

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
bool close_start_screen(const TempFolder& folder, Where where = Where::current());
// Waits until the program has handled every key, click and request the X
// server had for the window (the main window when none is named) when this
// was called, and has drawn what they changed: the program answers the
// window manager's ping (_NET_WM_PING) to its window from its event loop,
// in the order the X server sent it what came before, and a ping answered
// a turn or two of the loop later comes back only once the loop has
// handled and drawn that. A program busy opening or calculating answers
// once it is done. False when the window went (or never came) meanwhile.
bool settle(const std::string& window = "", Where where = Where::current());
// Keys to the window whose title matches, pressed again while it still
// stands once the program has handled them, never while it may still be
// taking them (a second Return then reached the window behind): the first
// Return in a file dialog after a typed path may only close the name
// completion's list that typing opened. True once the window has gone.
bool press_until_gone(const std::string& pattern, const std::string& names, Where where = Where::current());
// Keys to the main window that open a dialog whose title begins with
// `title` (F9 the calculation window, a menu's entry): pressed again only
// once the program has handled them and opened no dialog (a window still
// closing lets the calculation pass), never while it may still be taking
// them. A list of warnings a calculation ends with is closed first. The
// dialog's id once it shows; "" when another dialog came.
std::string open_dialog(const TempFolder& folder, const std::string& names, const std::string& title,
                        Where where = Where::current());
// Once the program has settled, the lists of warnings it logged after line
// `after` of its log are closed (a sample's silent calculation as it opens
// may warn, and the list would take the keys). True once none is left.
bool close_warnings(const TempFolder& folder, std::size_t after, Where where = Where::current());
// File > Open (Ctrl+O to the main window) with the path typed into its
// dialog, read back, and taken. True once the dialog has gone, a list of
// warnings that opening brought is closed and the project's outline shows
// its current line.
bool open_project(const TempFolder& folder, const std::string& path, Where where = Where::current());
// Where the walk keeps its pictures when the run asks for them
// (VARNOK_TEST_PICTURES), made if missing; "" when it does not.
std::string kept_pictures_folder();
// Where the picture of a stuck walk goes: the pictures' folder when the
// run asks for pictures, else walk-stuck beside the test program.
std::string stuck_pictures_folder();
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
bool said(const TempFolder& folder, const std::string& title, const std::string& says, std::size_t after,
          Where where = Where::current());

// ---- the eyes ----------------------------------------------------------------------

// The visible top-level windows whose title matches the regular expression
// (xdotool's search), newest last.
std::vector<std::string> windows_named(const std::string& pattern);
// The program's visible windows that the window manager leaves unframed:
// its popups, such as a menu or a name completion's list.
std::vector<std::string> popups_shown();
// Waits for such a window and returns its id.
std::string wait_for_window(const std::string& pattern, Where where = Where::current());
// Waits until no such window is left.
bool wait_until_gone(const std::string& pattern, Where where = Where::current());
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
// The window the window manager holds active ("" when none).
std::string active_window();
// The whole screen as the user sees it, read straight from import's output
// (no file that another walk could write at the same time); kept as a
// picture too when a path is given.
QImage screen_picture(const std::string& savedAs = "");
// The screen once the program has settled and drawn it: pictures taken
// after settling until two in a row agree.
QImage settled_picture(Where where = Where::current());
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};
// The outline's current line on the screen, found by its frame: the rows
// of long runs of the frame's colour are its top and bottom edges (empty
// while no outline is shown).
Rect current_line(const QImage& screen);
// The current line once the program has handled the keys and clicks sent
// and drawn the outline.
Rect settled_current_line(Where where = Where::current());

// ---- the hands ---------------------------------------------------------------------

// Gives the window the keys, as a click on its frame would: true once the
// X server's focus lies in it and the program has handled its coming
// (settle on the window itself); false when the window went meanwhile. A
// window that has the focus is left as it is (an open menu stays open).
bool give_focus(const std::string& window, Where where = Where::current());
// Key names as xdotool knows them ("ctrl+o", "Return", "F9"), to the window
// once it has the keys; false when it went before.
bool keys(const std::string& window, const std::string& names, Where where = Where::current());
bool type_text(const std::string& window, const std::string& text, Where where = Where::current());
// The text into the field that has the keys in the window, in place of what
// it held: selected, typed, read back (Ctrl+A, Ctrl+C and the clipboard, as
// a user sees it), and typed again until the field holds it (a number as
// the field shows it: "1,250.00" holds "1250"). False when the window went.
bool type_into(const std::string& window, const std::string& text, Where where = Where::current());
// The same for the field that `reach` gives the keys (a click on it), done
// again before each try: a click the program was too busy to take (a list
// still closing) leaves the keys where they were, and typing there again
// would never reach the field.
bool type_into(const std::string& window, const std::string& text, const std::function<void()>& reach,
               Where where = Where::current());
// What the keys copy to the clipboard in the window once the program has
// handled them; "" when they copied nothing. Ctrl+C in a grid copies the
// cells selected, the cursor's cell when no others are.
std::string copied_text(const std::string& window, const std::string& copyKeys, Where where = Where::current());
// What the field that has the keys in the window holds, as Ctrl+A, Ctrl+C
// copy it.
std::string field_text(const std::string& window, Where where = Where::current());
// A field holds what was typed: the same text, or the same number as the
// program writes it (grouped, with its decimals).
bool holds(const std::string& field, const std::string& typed);
// Keys and text to whatever has the focus, without a look at the focus: a
// menu or combo box list that grabbed the keys has them.
void plain_keys(const std::string& names);
void plain_text(const std::string& text);
// A click (or double click) with a button at a point of the screen.
void click(int x, int y, int button = 1, int count = 1);

// ---- keys lost on purpose ----------------------------------------------------------

// Stands between the hands and the X server: given the window the keys are
// for and the xdotool arguments that send them, true when it has sent them
// astray itself (the program never gets them). A walk that loses keys on
// purpose installs one; an empty one lets every key through.
using KeyDetour = std::function<bool(const std::string& window, const std::string& xdotoolArguments)>;
void detour_keys(KeyDetour detour);

}  // namespace walk
