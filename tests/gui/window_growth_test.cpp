// Every document window grows with the container (they open maximised):
// its widgets follow their stretch shares, and none grows or moves over a
// neighbour it stood clear of at the layout's size. A list that grows over
// the buttons below it hides them (the product list once hid its whole
// entry panel that way).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "gui_fixture.h"
#include "gui_test_support.h"
#include "toolkit/gui/vgm_types.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

namespace {

// How much larger than its layout a maximised window typically is.
constexpr int grownWidth = 500;
constexpr int grownHeight = 300;

struct DocumentWindow {
  std::string module;
  std::string name;
};

// The document windows the layouts define, print layouts left out (they
// are never shown on the screen).
std::vector<DocumentWindow> document_windows() {
  std::vector<DocumentWindow> windows;
  const std::regex moduleLine(R"(^module (\S+))");
  const std::regex windowLine(R"(^window (\S+) type=document\b)");
  const std::filesystem::path folder = std::filesystem::path(VARNOK_SOURCE_DIR) / "resources" / "modules";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".res") continue;
    std::ifstream in(entry.path());
    std::string line, module;
    std::smatch m;
    while (std::getline(in, line)) {
      if (std::regex_search(line, m, moduleLine)) module = m[1];
      if (std::regex_search(line, m, windowLine) && m[1].str().rfind("WinPrint", 0) != 0) {
        windows.push_back({module, m[1]});
      }
    }
  }
  return windows;
}

bool overlap(const VgmRect& a, const VgmRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<VgmRect> child_rects(VgmWidget* window) {
  std::vector<VgmRect> rects;
  for (int i = 0; i < Vgm_ChildCount(window); ++i) {
    VgmRect r;
    Vgm_GetRect(Vgm_Child(window, i), &r);
    rects.push_back(r);
  }
  return rects;
}

class WindowGrowth : public FrameworkTest {};

TEST_F(WindowGrowth, NoWidgetGrowsOverANeighbour) {
  const std::vector<DocumentWindow> windows = document_windows();
  ASSERT_GT(windows.size(), 20u);
  for (const DocumentWindow& d : windows) {
    VgmWidget* w = Vgm_LoadWindow(d.module.c_str(), d.name.c_str());
    ASSERT_NE(w, nullptr) << d.module << ":" << d.name;
    Vgm_ShowWindow(w);
    VgmRect area;
    Vgm_GetRect(w, &area);
    const std::vector<VgmRect> before = child_rects(w);
    Vgm_SetWindowRect(w, area.x, area.y, area.width + grownWidth, area.height + grownHeight);
    Vgm_ProcessEvents();
    const std::vector<VgmRect> after = child_rects(w);
    for (std::size_t i = 0; i < before.size(); ++i) {
      for (std::size_t j = i + 1; j < before.size(); ++j) {
        if (overlap(before[i], before[j])) continue;
        EXPECT_FALSE(overlap(after[i], after[j]))
            << d.module << ":" << d.name << ": " << Vgm_WidgetName(Vgm_Child(w, static_cast<int>(i))) << " and "
            << Vgm_WidgetName(Vgm_Child(w, static_cast<int>(j)));
      }
    }
    tear_down_window(w);
  }
}

}  // namespace
