// The chart tests run inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "toolkit/gui/vgm_app.h"
#include "toolkit/gui/vgm_window.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  Vgm_Start(argc, argv);
  int status = RUN_ALL_TESTS();
  // Windows closed by the tests go when events are processed.
  Vgm_ProcessEvents();
  Vgm_Stop();
  return status;
}
