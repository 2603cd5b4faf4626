// The GUI tests run inside one QApplication on the offscreen platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/items/product_rows.h"
#include "engine/items/share_tree.h"
#include "toolkit/gui/vgm_app.h"
#include "toolkit/gui/vgm_window.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  Vgm_Start(argc, argv);
  // Calculations run as the program's do: a derived product's share tree is
  // recomputed.
  set_share_tree_recompute(recompute_share_tree);
  int status = RUN_ALL_TESTS();
  // Windows closed by the tests go when events are processed.
  Vgm_ProcessEvents();
  Vgm_Stop();
  return status;
}
