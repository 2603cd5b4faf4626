// The start every walk shares, in one place so that it waits rightly: the
// shipped samples copied into the walk's own folder (which the program may
// change), the desktop started, the program started on it, and its start
// screen closed once the program has taken its picture (its OK can be used
// then) and gone; a sample named on the command line is open once its
// outline shows its current line and the program has settled, the list of
// warnings its silent calculation may bring closed. A walk derives from it
// and starts in its SetUp:
//
//   class MyWalk : public walk::WalkTest {
//    protected:
//     void SetUp() override { ASSERT_NO_FATAL_FAILURE(start({"brick_plant.Q30"}, {"brick_plant.Q30"})); }
//   };
//
// On a failure the screen is kept as SUITE-TEST-at-the-end.png under
// VARNOK_TEST_PICTURES (when the run asks for pictures).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop.h"
#include "support/temp_folder.h"

namespace walk {

// The walks' screen.
inline constexpr int screenWidth = 1600, screenHeight = 1000;

class WalkTest : public ::testing::Test {
 protected:
  void TearDown() override;

  // The samples (shipped names) copied, the desktop started and the
  // program started on it with the arguments.
  void start_program(const std::vector<std::string>& samples, const std::vector<std::string>& arguments = {});
  // start_program with the copies of the samples named in `opened` on the
  // command line, then the start screen closed; with a sample opened, once
  // its outline shows and the program has settled.
  void start(const std::vector<std::string>& samples, const std::vector<std::string>& opened = {},
             Where where = Where::current());
  // The start screen closed by Return once its OK can be used.
  void close_start_screen(Where where = Where::current());
  // The project named on the command line open: its outline shows its
  // current line once the program has settled and a list of warnings its
  // calculation brought is closed.
  void wait_for_opened_project(Where where = Where::current());

  // The walk's copy of a sample.
  std::string sample(const std::string& name) const { return folder.path("samples/" + name); }
  // What the program wrote to its error output.
  std::string errors() const { return text_of(folder.path("stderr.txt")); }
  // The screen kept as NAME.png when the run asks for pictures.
  void keep_picture(const std::string& name) const;

  TempFolder folder;
  Desktop desktop;
  std::string pictures = kept_pictures_folder();
};

}  // namespace walk
