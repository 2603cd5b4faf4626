// The project comparison opened as a user opens it, from a project
// window's menu. It runs modally, so what a test does in it runs from the
// modal hook; its OK then ends it.
#pragma once

#include <functional>

#include "startup_fixture.h"

struct VgmWidget;

class ComparisonTest : public StartupTest {
 protected:
  // Runs the body with the comparison's modal hook set; the body loads
  // the projects and opens the comparison as it needs.
  void with_comparison_hook(const std::function<void()>& body);
  // The comparison opened from projectWindow's menu, the steps done in
  // it, then closed by its OK.
  void compare(const std::function<void(VgmWidget*)>& steps);

  VgmWidget* projectWindow = nullptr;
};
