// The program running with a project open, for the cases of "unchanged
// means unchanged": a window opened as a user opens it and closed with
// Cancel asks nothing; closed with OK it leaves the project as saving would
// have written it before, byte for byte, and the calculated results valid.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "startup_fixture.h"

struct InputItem;
struct VgmWidget;

namespace unchanged {

inline constexpr const char* okButton = "OkBut";
inline constexpr const char* cancelButton = "CancelBut";
inline constexpr const char* closeButton = "CloseBut";

// The key of an item as a text ("10.1.5.1": kind, then the key bytes).
std::string key_text(const InputItem* item);
// The item of the key text in the slot's input tree; null when none.
InputItem* item_of_key(const std::string& key, int slot);
// An economic area (the outputs, the investment's or the costs' inputs)
// without a valued item: its line has nothing to open until the items'
// counterparts are added.
bool empty_economic_area(const InputItem* item);
// The window's button clicked; for an OK it has not its Close button, for a
// Cancel it has not its close box; false when it has neither.
bool close_with(VgmWidget* window, const char* button);
// The command chosen from the window's menu bar as a user chooses it;
// false when the menu has no such command or it is dimmed.
bool choose_menu_command(VgmWidget* window, int command);

}  // namespace unchanged

class UnchangedTest : public StartupTest {
 public:
  // How a window is reached: the steps a user takes to open it, false when
  // one of them cannot be taken.
  using Opener = std::function<bool()>;
  // What the user does in the document window that opened before closing
  // it (opens a dialog); false when a step cannot be taken.
  using InWindow = std::function<bool(VgmWidget* window)>;
  // What is done in a modal dialog as its run starts, given the button the
  // case closes with. A dialog that opens when no step is left is closed
  // with that button.
  using ModalStep = std::function<void(VgmWidget* dialog, const char* button)>;

 protected:
  // Runs the program, answers every message box by recording it (a
  // question with Cancel or No, so that nothing is stored), opens the
  // project file (below the source folder) and runs the steps.
  void run(const std::string& file, const std::function<void()>& steps);
  // Opens the project file, which the program calculates; opened holds
  // what saving it now would write.
  void open(const std::string& file);
  // Closes the project without saving and opens it again.
  void reopen();

  struct Way {
    Opener forCancel;
    Opener forOk;
    InWindow inWindow;               // none: nothing is done in the window
    std::vector<ModalStep> dialogs;  // one for each modal run the way must pass
  };
  // Opened the way for Cancel and closed with Cancel, the window asks
  // nothing; opened the way for OK and closed with OK, at once and after
  // Tab went through its fields, it changes nothing and leaves the results
  // valid. A document window that opens is closed
  // with the button, every dialog by its step. A case that changed the
  // project opens it again.
  void check_unchanged(const Way& way, const std::string& what);
  // The item's window opened by a double click on its outline line for
  // Cancel and by a click and Return for OK, checked as above, with what
  // is done in it and in its dialogs.
  void check_item(const std::string& key, const InWindow& inWindow = {}, std::vector<ModalStep> dialogs = {});
  // The opener of an item's window by a double click on its outline line,
  // and by a click and Return.
  Opener double_click_on(const std::string& key);
  Opener return_on(const std::string& key);

  int slot = -1;
  std::string path;        // of the project file
  std::string original;    // the file's bytes
  std::string opened;      // what saving would write just after opening
  std::vector<int> boxes;  // the message boxes shown since the last clear

 private:
  bool open_and_close(const Opener& opener, const Way& way, const char* button, bool tabbed, const std::string& what);
};
