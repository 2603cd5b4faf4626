// The frame of a sample typed from nothing: the desktop and the program
// started on it, File > New, and at the end the calculation, the save and
// the comparison of every table with the shipped sample's.
//
// The comparison is by tables, not by bytes: a project typed into the
// windows differs from the generator's file only in bytes that reach no
// result and that no window makes as the generator does (the padding after
// a text, which a window's store clears and the generator leaves as the
// new record had it; the stock days of a cost that keeps no stock, which no
// window shows; the economic tax rate of a project without the economic
// analysis; the horizon's reserved byte, 1 as a new project's record holds
// it).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "typed_project.h"
#include "walk_test.h"

namespace walk {

class TypedSampleWalk : public WalkTest {
 protected:
  void SetUp() override;

  // The start screen closed and a new project of the industrial template
  // open on its outline.
  void start_new_project();
  // A picture of the screen under VARNOK_TEST_PICTURES, when set.
  void keep_picture(const std::string& name) const;
  // F9, the save under the name in the test's folder, and the end of the
  // program, which must end cleanly.
  void calculate_save_and_quit(const std::string& fileName);
  // Every table varnok-tables prints for the saved file is the one it
  // prints for the sample of that name in examples/.
  void expect_tables_of_the_sample(const std::string& fileName) const;

  TypedProject hands{folder};
};

}  // namespace walk
