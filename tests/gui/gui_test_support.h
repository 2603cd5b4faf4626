// Helpers of the GUI tests: resource modules held in memory and simulated
// user input.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/gui/vgm_types.h"

struct ResFile;
struct VgmWidget;

// Opens resource text (one or more modules) from memory; the modules stay
// known until the object goes.
class MemoryModules {
 public:
  explicit MemoryModules(const std::string& text);
  ~MemoryModules();
  MemoryModules(const MemoryModules&) = delete;
  MemoryModules& operator=(const MemoryModules&) = delete;
  bool ok() const { return file_ != nullptr; }

 private:
  ResFile* file_;
};

// Runs the program's events until the condition holds or the test's
// patience is spent (support/state/test_patience.h): what a thread of Qt's
// or a child process brings comes in its own time, late on a busy machine.
// True when it held.
bool events_until(const std::function<bool()>& condition);

// Key codes and modifiers for press_key (Qt's numbers), so that tests that
// also include model headers need no Qt header (Qt's "slots" keyword would
// clash with the model's slot table).
namespace keys {
constexpr int Escape = 0x01000000, Tab = 0x01000001, Backtab = 0x01000002, Backspace = 0x01000003;
constexpr int Delete = 0x01000007;
constexpr int Return = 0x01000004, Home = 0x01000010, End = 0x01000011, Left = 0x01000012;
constexpr int Up = 0x01000013, Right = 0x01000014, Down = 0x01000015, F1 = 0x01000030;
constexpr int PageUp = 0x01000016, PageDown = 0x01000017, Space = 0x20;
constexpr int Plus = 0x2b, Comma = 0x2c, Minus = 0x2d, Period = 0x2e;
constexpr int Digit1 = 0x31, A = 0x41, B = 0x42, C = 0x43, N = 0x4e, V = 0x56, X = 0x58, Y = 0x59;
constexpr int Shift = 0x02000000, Control = 0x04000000, Alt = 0x08000000, Keypad = 0x20000000;
}  // namespace keys

// A key press sent to the widget that has the focus in the widget (Qt key
// code, Qt modifiers, the character typed).
void press_key(VgmWidget* widget, int key, int modifiers = 0, const std::string& text = "");
// The widget's top-level window becomes the active one, as a window
// manager makes it (the offscreen platform may not on its own).
void activate_window(VgmWidget* widget);
// A key typed by the user on the widget's window: the window becomes the
// active one, the widget takes the focus, and the key goes the whole way a
// real one does, menu shortcuts first (press_key hands it to the widget).
void type_key(VgmWidget* widget, int key, int modifiers = 0);
// Why the focus moves (Qt's numbers): a menu opened or closed over the
// widget, the menu bar took the keys, or anything else.
namespace focus_reason {
constexpr int Popup = 4, MenuBar = 6, Other = 7;
}
// The focus leaves (in = false) or comes back to the widget's focus target
// as Qt tells it, with the reason given.
void send_focus_change(VgmWidget* widget, bool in, int reason);
// A left click at a point of a list's drawing area or of another widget.
void click_at(VgmWidget* widget, int x, int y, int modifiers = 0);
// Turns the mouse wheel by whole notches towards the user over a widget (a
// scroll area's visible part).
void wheel_down(VgmWidget* widget, int notches);
// The colour (0xRRGGBB) of a point of a widget as drawn (a list's or other
// scroll area's point of its visible part).
unsigned pixel_at(VgmWidget* widget, int x, int y);
// The colours of the points of a rectangle of the widget as drawn, row by
// row (0 for a point outside it), from one picture of it.
std::vector<unsigned> pixels_in(VgmWidget* widget, const VgmRect& rect);
// Gives a shown window a new size as a window manager would, after it has
// laid itself out, and returns where its visible widgets reach then: x and
// y the top left, width and height the right and bottom edges.
VgmRect grow_and_measure(VgmWidget* window, int width, int height);
// True once the window's modal run has been told to end.
bool modal_run_ended(const VgmWidget* window);
// Closes a window as its close box does (events 205, then 171).
void system_close(VgmWidget* window);
// Closes a window no user meets: one a fixture made and never showed (a
// printed page, a layout measured), or the stand-in main window a fixture
// set up. The program's own close, without a question.
void tear_down_window(VgmWidget* window);
// Saves a picture of the window (offscreen rendering) as a PNG file.
bool grab_to_png(VgmWidget* window, const std::string& path);
// Renders the window into a PNG; with VARNOK_TEST_PICTURES set the picture
// is kept in that folder, else it is written to the temporary folder and
// removed again. 1 when it was written.
bool render_test_picture(VgmWidget* window, const std::string& name);
