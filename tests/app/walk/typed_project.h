// A project typed from nothing on the walk's desktop: the user's hands on
// the program's windows, by keys and clicks only. Places are given as the
// window's layout (resources/modules/*.res) gives them: a document window
// from its own top left corner inside the main window, a dialog from its
// own area. Keys and clicks reach the program in the order they are sent,
// so that keys after the one that opens a document window reach that
// window; a dialog (a window of its own) is waited for before it is touched.
#pragma once

#include <string>
#include <vector>

#include "desktop.h"
#include "support/temp_folder.h"

namespace walk {

class TypedProject {
 public:
  // The hands of the walk whose folder the program writes its log into.
  explicit TypedProject(const TempFolder& folder) : folder_(folder) {}

  // The main window, once it is there ("" when it never came).
  std::string main_window() const;

  // ---- the outline and the document windows ----

  // Keys to the main window ("Down Return", "ctrl+Return"), which has the
  // focus.
  void press(const std::string& keys, Where where = Where::current()) const;
  // The main window takes the focus again, as after a dialog.
  void back_to_main(Where where = Where::current()) const;
  void type(const std::string& text, Where where = Where::current()) const;
  // A click (or double click) at a point of the document window.
  void click(int x, int y, int count = 1) const;
  // The field at a point takes the text in place of what it held, read
  // back, and Tab leaves it.
  void enter(int x, int y, const std::string& text, Where where = Where::current()) const;
  // The grid's cursor cell takes the value: typed, Return, and read back
  // (Ctrl+C), typed again where it does not hold it.
  void cell_value(const std::string& value, Where where = Where::current()) const;
  // The combo box at a point: its entry `index` (0 the first).
  void choose(int x, int y, int index) const;
  // From the focus cell of a grid down its column: each value taken into
  // its cell (cell_value), then Down.
  void fill_down(const std::vector<std::string>& values, Where where = Where::current()) const;
  // OK (Ctrl+Return) on the open window, then the outline's keys that
  // lead to the next line, and Return on it.
  void store_and_open(const std::string& outlineKeys) const;

  // ---- dialogs ----

  // Waits for the dialog whose title matches the pattern; its id.
  std::string dialog(const std::string& pattern, Where where = Where::current()) const;
  void click_in(const std::string& dialog, int x, int y) const;
  void enter_in(const std::string& dialog, int x, int y, const std::string& text, Where where = Where::current()) const;
  void choose_in(const std::string& dialog, int x, int y, int index) const;

  // ---- commands ----

  // Edit > Structure... on the current outline line: new sub-items of
  // these names.
  void add_sub_items(const std::vector<std::string>& names) const;
  // Edit > Add economic counterparts on the current outline line, the
  // menu's last entry.
  void add_economic_counterparts() const;
  // F9 and Start; true once the calculation has ended.
  bool calculate() const;
  // File > Save as... under the path; true once the file is there.
  bool save_as(const std::string& path) const;

 private:
  const TempFolder& folder_;
  mutable std::string main_;
  mutable Geometry mainArea_;
};

}  // namespace walk
