#include "shell/splash_window.h"

#include "toolkit/gui/vgm_splash.h"

namespace {

// The picture "SBM". It is shown before any resource module or language
// can be read, so its texts are part of the program, as a bitmap's would be.
VgmSplashPicture splash_picture() {
  VgmSplashPicture sbm;
  sbm.width = 480;
  sbm.height = 280;
  sbm.title = "Varnok";
  sbm.subtitle = "Financial and economic analysis of investment projects";
  sbm.footer = "Starting...";
  return sbm;
}

}  // namespace

void show_splash_window() { Vgm_ShowSplash(splash_picture()); }

void close_splash_window() { Vgm_CloseSplash(); }
