// A field of one value (TEd) shows it on one line in every window the
// layouts define: a field laid out without the single-line option became a
// box of several lines whose scroll arrows did nothing (the tax brackets'
// number, the distribution's name). Texts of several lines are text areas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "gui_test_support.h"

#include "gui_fixture.h"
#include "toolkit/gui/tkit_edit.h"
#include "toolkit/gui/vgm_types.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

struct LayoutWindow {
  std::string module;
  std::string name;
};

std::vector<LayoutWindow> layout_windows() {
  std::vector<LayoutWindow> windows;
  const std::regex moduleLine(R"(^module (\S+))");
  const std::regex windowLine(R"(^window (\S+))");
  const std::filesystem::path folder = std::filesystem::path(VARNOK_SOURCE_DIR) / "resources" / "modules";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".res") continue;
    std::ifstream in(entry.path());
    std::string line, module;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, moduleLine)) module = m[1];
      if (std::regex_search(line, m, windowLine)) windows.push_back({module, m[1]});
    }
  }
  return windows;
}

// The names of the one-value fields below the widget that show several lines.
void fields_of_several_lines(VgmWidget* parent, std::vector<std::string>& found) {
  for (int i = 0; i < Vgm_ChildCount(parent); ++i) {
    VgmWidget* child = Vgm_Child(parent, i);
    if (Vgm_WidgetClass(child) == VgmClass_Edit && Tkit_EditType(child) != 1) found.push_back(Vgm_WidgetName(child));
    fields_of_several_lines(child, found);
  }
}

class OneLineFields : public FrameworkTest {};

TEST_F(OneLineFields, EveryFieldOfOneValueShowsOneLine) {
  const std::vector<LayoutWindow> windows = layout_windows();
  ASSERT_GT(windows.size(), 20u);
  for (const LayoutWindow& l : windows) {
    VgmWidget* w = Vgm_LoadWindow(l.module.c_str(), l.name.c_str());
    ASSERT_NE(w, nullptr) << l.module << ":" << l.name;
    std::vector<std::string> found;
    fields_of_several_lines(w, found);
    for (const std::string& name : found) ADD_FAILURE() << l.module << ":" << l.name << ": " << name;
    tear_down_window(w);
  }
}

}  // namespace
