// The splash window: a borderless window in the middle of the screen that
// shows one picture while the program starts. The picture is the program's
// own, described here and drawn by the toolkit, because it is shown before
// any resource module can be read.
#pragma once

#include "toolkit/gui/vgm_types.h"

struct VgmSplashPicture {
  int width = 480;
  int height = 280;
  const char* title = "";      // large, on the band at the top
  const char* subtitle = "";   // below the title
  const char* footer = "";     // small, at the bottom
  VgmColor band = 0x1A5A9E;    // the band behind title and subtitle
  VgmColor accent = 0xF2D27A;  // the thin line under the band
  VgmColor text = 0xFFFFFF;    // title and subtitle
};

// Shows the picture at its natural size, centred on the screen ((screen
// width - picture width) / 2, the same for the height), and paints it at
// once. Nothing when a splash window is shown already.
void Vgm_ShowSplash(const VgmSplashPicture& picture);
// 1 while the splash window is shown.
int Vgm_SplashShown();
// The splash window's place on the screen (tests).
void Vgm_SplashRect(VgmRect* rect);
void Vgm_CloseSplash();
