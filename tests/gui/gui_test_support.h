// Helpers of the GUI tests: resource modules held in memory and simulated
// user input.
#pragma once

#include <string>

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

// A key press sent to the widget that has the focus in the widget (Qt key
// code, Qt modifiers, the character typed).
void press_key(VgmWidget* widget, int key, int modifiers = 0, const std::string& text = "");
// A left click at a point of a list's drawing area or of another widget.
void click_at(VgmWidget* widget, int x, int y, int modifiers = 0);
// Saves a picture of the window (offscreen rendering) as a PNG file.
bool grab_to_png(VgmWidget* window, const std::string& path);
