#include "shell/screen_scale.h"

#include "toolkit/gui/vgm_app.h"
#include "toolkit/gui/vgm_window.h"

int screenWidth = 0;
int screenHeight = 0;

int screen_scale_for_density(int dotsPerInch) {
  const int x = (dotsPerInch - 96) * 5 / 12 + 96;
  // A density far below the usual would give no divisor; such a screen is
  // taken at the size of the layouts.
  return x > 0 ? 9600 / x : 100;
}

void scale_screen() {
  const int density = Vgm_ScreenDensity();
  Vgm_ScreenSize(&screenWidth, &screenHeight);
  Vgm_SetScreenScale(0, screen_scale_for_density(density));
}
