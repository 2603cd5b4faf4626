// The program running with a project open, for the cases of "unchanged
// means unchanged": a window opened as a user opens it and closed with
// Cancel asks nothing; closed with OK it leaves the project as saving would
// have written it before, byte for byte, and the calculated results valid.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "startup_fixture.h"

struct InputItem;
struct VgmWidget;

namespace unchanged {

inline constexpr const char* okButton = "OkBut";
inline constexpr const char* cancelButton = "CancelBut";

// The key of an item as a text ("10.1.5.1": kind, then the key bytes).
std::string key_text(const InputItem* item);
// The item of the key text in the slot's input tree; null when none.
InputItem* item_of_key(const std::string& key, int slot);
// A click in the middle of a button.
void click_button(VgmWidget* button);

}  // namespace unchanged

class UnchangedTest : public StartupTest {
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

  // How a window is opened: the steps that open it, as a user does.
  using Opener = std::function<bool()>;
  // Opens a window with the opener and closes it with the button (a window
  // or dialog without Cancel by its close box); false with the failure
  // reported when no window opened or it did not close.
  bool open_and_close(const Opener& opener, const char* button, const std::string& what);
  // Opened with forCancel and closed with Cancel, the window asks nothing;
  // opened with forOk and closed with OK, it changes nothing and leaves the
  // results valid. A case that changed the project opens it again.
  void check_unchanged(const Opener& forCancel, const Opener& forOk, const std::string& what);
  // The item's window opened by a double click on its outline line for
  // Cancel and by Return on it for OK, checked as above.
  void check_item(InputItem* item);

  int slot = -1;
  std::string path;        // of the project file
  std::string original;    // the file's bytes
  std::string opened;      // what saving would write just after opening
  std::vector<int> boxes;  // the message boxes shown since the last clear
};
