#include "comparison_fixture.h"

#include <QTimer>

#include "framework/commands.h"
#include "framework/window_context.h"
#include "gui_test_support.h"
#include "toolkit/gui/vgm_widget.h"
#include "toolkit/gui/vgm_window.h"
#include "user_driver.h"

namespace {

// What the test does inside the comparison while it runs modally; the
// modal hook is a plain function, so it finds them here.
std::function<void(VgmWidget*)> inside;
bool seen = false;

void on_modal_run(VgmWidget* w) {
  const WindowContext* ctx = context_of_window(w);
  if (!ctx || ctx->kind != WindowKind::comparison) return;
  QTimer::singleShot(0, [w] {
    seen = true;
    if (inside) inside(w);
    if (Vgm_WindowExists(w) && !modal_run_ended(w)) user::ok(w);
    user::end_left_open(w, "OK");
  });
}

}  // namespace

void ComparisonTest::with_comparison_hook(const std::function<void()>& body) {
  Vgm_SetModalHook(on_modal_run);
  body();
  Vgm_SetModalHook(nullptr);
  inside = nullptr;
}

void ComparisonTest::compare(const std::function<void(VgmWidget*)>& steps) {
  Vgm_ActivateWindow(projectWindow);
  inside = steps;
  seen = false;
  user::choose_command(projectWindow, commandCompareProjects);
  EXPECT_TRUE(seen) << "the comparison did not open";
}
