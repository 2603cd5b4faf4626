// A window holding one chart (layout kind "Chart"), shown on the offscreen
// platform, and the folder the tests write chart pictures to.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "toolkit/core/res.h"
#include "toolkit/gui/tkit_chart.h"
#include "toolkit/gui/vgm_app.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"

class ChartWindow {
 public:
  ChartWindow(int width = 640, int height = 420) {
    Res_SetModuleFolder(VARNOK_TEST_SERVER_DIR);
    ResNode chart;
    chart.kind = "Chart";
    chart.name = "Chart";
    chart.attributes = {{"x", "0"}, {"y", "0"}, {"width", std::to_string(width)}, {"height", std::to_string(height)}};
    ResNode window;
    window.kind = "window";
    window.name = "ChartTest";
    window.attributes = {{"width", std::to_string(width)}, {"height", std::to_string(height)}};
    window.children.push_back(chart);
    window_ = Vgm_CreateWindow(window);
    chart_ = Vgm_Child(window_, 0);
    Vgm_ShowWindow(window_);
    Vgm_ProcessEvents();
  }
  // Closed by its close box, as a user closes it.
  ~ChartWindow() {
    Vgm_RequestClose(window_);
    Vgm_ProcessEvents();
  }
  ChartWindow(const ChartWindow&) = delete;
  ChartWindow& operator=(const ChartWindow&) = delete;

  VgmWidget* chart() const { return chart_; }
  VgmWidget* window() const { return window_; }
  // Draws the chart anew and lets the layout settle.
  void update() const {
    Tkit_ChartUpdate(chart_);
    Vgm_ProcessEvents();
  }

 private:
  VgmWidget* window_ = nullptr;
  VgmWidget* chart_ = nullptr;
};

// build/test/chart_pictures/NAME.png
inline std::string chart_picture_path(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(VARNOK_BIN_DIR) / "chart_pictures";
  std::filesystem::create_directories(folder);
  return (folder / (name + ".png")).string();
}
